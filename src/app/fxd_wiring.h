#pragma once
// Where the comprehensive page hands its series on: 指标剖析 through the
// indicator management page, custom filter indicators to the combination
// page, and the formula input dialog of its indicator edits.

#include <string>

namespace tesmira {

class Tf_fxd;
class Tf_zbpx;
class Tf_zh;
class Tf_fzsr;

void wire_fxd_hand_overs(Tf_fxd& page, Tf_zbpx& management, Tf_zh& combination, Tf_fzsr& formula_dialog);

}  // namespace tesmira

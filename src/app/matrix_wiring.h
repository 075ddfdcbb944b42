#pragma once
// Where the 行列式 tab of the comprehensive page hands its work: its layout
// editor and save dialogs, the combination page's self-set conditions and
// custom indicators (the editor opened as by the menu's 超强组号), and the
// analysis window.

#include <functional>

#include "core/hand_over.h"

namespace tesmira {

class Tf_fxd;
class Tf_jzset;
class Tf_hns_save;
class Tf_zh;

void attach_matrix_tab(Tf_fxd& w, Tf_jzset* jzset, Tf_hns_save* hns_save, Tf_zh* zh,
                       std::function<void()> open_combination_page, analysis_window_port analysis);

}  // namespace tesmira

#pragma once
// The comprehensive page's frame and the windows made after it: the dialogs
// of its common combination lists (with 辅助输入) and the combination page
// that "过滤条件" of its display menu adds a self-set condition to.

namespace tesmira {

class Tf_fxd;
class Tf_regularzbzhset;
class Tf_regularzbzh;
class Tf_fzsr;
class Tf_zh;

void wire_fxd_frame(Tf_fxd& page, Tf_regularzbzhset& lists, Tf_regularzbzh& entry, Tf_fzsr& formula_dialog,
                    Tf_zh& combination);

}  // namespace tesmira

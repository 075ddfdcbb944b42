#pragma once
// 尾数设置 (f_wsset): a group of last digits, the allowed counts of main
// numbers ending in them and the 容错 and "相同尾数仅计算一次" boxes, for a
// tail condition of the combination page. The caller resets it, fills it for
// 修改, shows it modally and reads cb1, count_list, cb_selfcond_ws_rc and
// cb_onlyone after OK.

#include "conditions/qt/group_condition_dialog.h"

namespace tesmira {

class Tf_wsset : public group_condition_dialog {
  Q_OBJECT
 public:
  Tf_wsset(app_context& ctx, shell_state& shell, dialogs& d);

  void b_resetClick();
  void b_okClick();

  QListWidget* cb1 = nullptr;
  check_box* cb_selfcond_ws_rc = nullptr;
  check_box* cb_onlyone = nullptr;

 protected:
  handover_request filter_handover(const std::vector<int>& ticked) const override;
};

}  // namespace tesmira

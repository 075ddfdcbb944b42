#pragma once
// 自设条件 (f_selfcond): a group of main numbers, the allowed counts of them
// in a draw and the 容错 box, for a self-set condition of the combination
// page. The caller resets it, fills it for 修改, shows it modally and reads
// the ticked numbers, count_list and cb_selfcondrc after OK.

#include "conditions/qt/group_condition_dialog.h"

namespace tesmira {

class Tf_selfcond : public group_condition_dialog {
  Q_OBJECT
 public:
  Tf_selfcond(app_context& ctx, shell_state& shell, dialogs& d);

  // Set by the caller: 确定 then demands at least one count.
  bool counts_required = false;

  // Builds the number list "1" .. main_max of the current kind again when the
  // kind has another range (the list is made for the kind current at start).
  void refresh_kind();

  void b_allnotClick();
  void b_resetClick();
  void cb_quickchooseChange();
  void b_okClick();

  QListWidget* clb_selfcond = nullptr;
  combo_box* cb_quickchoose = nullptr;
  check_box* cb_selfcondrc = nullptr;
  button* b_allnot = nullptr;

 protected:
  handover_request filter_handover(const std::vector<int>& ticked) const override;

 private:
  int built_for_ = 0;
};

}  // namespace tesmira

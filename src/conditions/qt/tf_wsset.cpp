/*
 * Collects a group of last digits and how many main numbers of a draw may end in them. It arranges
 * the controls inherited from group_condition_dialog and adds the box that counts equal tails
 * once. OK closes the dialog just when a digit is ticked and a count is present.
 */
#include "conditions/qt/tf_wsset.h"

#include "conditions/list_conditions.h"

namespace tesmira {

Tf_wsset::Tf_wsset(app_context& ctx, shell_state& shell, dialogs& d)
    : group_condition_dialog(ctx, shell, d, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint) {
  setObjectName("f_wsset");
  setWindowTitle("尾数设置");
  setFixedSize(251, 351);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 220, 192));  // clMoneyGreen
  setPalette(pal);
  setAutoFillBackground(true);

  auto* digits = new QLabel("尾数选择", this);
  digits->setGeometry(8, 8, 80, 20);
  cb1 = members;
  cb1->setObjectName("cb1");
  cb1->setGeometry(8, 30, 80, 200);
  // Ten items, 0 to 9, for each kind, so this list needs no rebuilding when the number range
  // changes.
  fill_members(0, 9);
  cb_selfcond_ws_rc = tolerance;
  cb_selfcond_ws_rc->setObjectName("cb_selfcond_ws_rc");
  cb_selfcond_ws_rc->setGeometry(96, 30, 150, 22);
  cb_onlyone = new check_box("相同尾数仅计算一次", this);
  cb_onlyone->setObjectName("cb_onlyone");
  cb_onlyone->setGeometry(96, 56, 152, 22);
  cb_onlyone->setChecked(true);
  b_selall->setGeometry(96, 90, 80, 26);
  b_reset->setGeometry(96, 122, 80, 26);
  b_filterzs->setGeometry(96, 154, 80, 26);

  label_choosegs->setGeometry(8, 240, 100, 20);
  e_choosegs->setGeometry(8, 262, 180, 22);
  b_choosegs->setGeometry(192, 262, 50, 22);
  b_ok->setGeometry(85, 305, 80, 28);
  b_reset->on_click = [this] { b_resetClick(); };
  b_ok->on_click = [this] { b_okClick(); };
  on_show = [this] { centre(); };
}

// cb_onlyone is left as it stands: the constructor ticks it once, and a caller that needs a
// certain state sets it after the reset.
void Tf_wsset::b_resetClick() {
  untick_members();
  e_choosegs->set_text_u8(std::string());
  count_list.clear();
  cb_selfcond_ws_rc->set_checked(false);
}

// With both parts missing, the message about the digits comes first and the one about counts
// follows at the next OK.
void Tf_wsset::b_okClick() {
  if (checked_members().empty()) {
    get_dialogs().message("未选择号码");
    return;
  }
  if (count_list.count() == 0) {
    get_dialogs().message("未选择尾号组应出现的次数");
    return;
  }
  set_modal_result(modal_result::ok);
}

handover_request Tf_wsset::filter_handover(const std::vector<int>& ticked) const {
  return tail_group_handover(ctx_, ticked, cb_onlyone->checked());
}

}  // namespace tesmira

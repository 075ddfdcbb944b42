/*
 * Lets the user tick a group of main numbers and say how often they may occur in a draw. The tick
 * list, count entry and tolerance box come from group_condition_dialog; the constructor gives them
 * this form's names and places and adds quick choice and 全不选. Ticks and count_list are the state
 * that b_okClick checks before it closes the dialog, and they stay readable afterwards.
 */
#include "conditions/qt/tf_selfcond.h"

#include "conditions/list_conditions.h"
#include "core/app_context.h"

namespace tesmira {

Tf_selfcond::Tf_selfcond(app_context& ctx, shell_state& shell, dialogs& d)
    : group_condition_dialog(ctx, shell, d, Qt::Dialog) {
  setObjectName("f_selfcond");
  setWindowTitle("自设条件");
  setFixedSize(409, 314);
  clb_selfcond = members;
  clb_selfcond->setObjectName("clb_selfcond");
  clb_selfcond->setGeometry(8, 8, 393, 170);
  // Six numbers a row.
  clb_selfcond->setFlow(QListView::LeftToRight);
  clb_selfcond->setWrapping(true);
  clb_selfcond->setResizeMode(QListView::Adjust);
  clb_selfcond->setGridSize(QSize(62, 20));
  cb_selfcondrc = tolerance;
  cb_selfcondrc->setObjectName("cb_selfcondrc");

  auto* quick = new QLabel("快速选号", this);
  quick->setGeometry(8, 188, 60, 22);
  cb_quickchoose = new combo_box(this, false);
  cb_quickchoose->setObjectName("cb_quickchoose");
  cb_quickchoose->setGeometry(72, 188, 130, 22);
  for (const std::string& item : quick_choice_items()) cb_quickchoose->add_item_u8(item);
  cb_quickchoose->setCurrentIndex(-1);
  cb_quickchoose->on_change = [this] { cb_quickchooseChange(); };
  cb_selfcondrc->setGeometry(220, 188, 80, 22);

  label_choosegs->setGeometry(8, 220, 84, 22);
  e_choosegs->setGeometry(96, 220, 250, 22);
  b_choosegs->setGeometry(350, 220, 50, 22);

  b_allnot = new button("全不选", this);
  b_allnot->setObjectName("b_allnot");
  button* row[] = {b_selall, b_allnot, b_reset, b_filterzs, b_ok};
  // Steps of 80 with a width of 74 leave gaps of 6: the lefts are 8, 88, 168, 248 and 328, and the
  // last button ends at 402, inside the fixed width of 409.
  for (int i = 0; i < 5; ++i) row[i]->setGeometry(8 + i * 80, 270, 74, 28);
  b_allnot->on_click = [this] { b_allnotClick(); };
  b_reset->on_click = [this] { b_resetClick(); };
  b_ok->on_click = [this] { b_okClick(); };
  on_show = [this] { centre(); };
  refresh_kind();
}

void Tf_selfcond::refresh_kind() {
  // An unchanged range returns early and so keeps the ticks. The item count is compared too, so a
  // list whose length no longer fits the range is rebuilt even when built_for_ matches.
  if (built_for_ == ctx_.kind.main_max && clb_selfcond->count() == ctx_.kind.main_max) return;
  built_for_ = ctx_.kind.main_max;
  fill_members(1, ctx_.kind.main_max);
}

void Tf_selfcond::b_allnotClick() { untick_members(); }

void Tf_selfcond::b_resetClick() {
  // The list must fit the current kind before its ticks are cleared, because a caller fills in
  // numbers right after the reset.
  refresh_kind();
  untick_members();
  cb_selfcondrc->set_checked(false);
  e_choosegs->set_text_u8(std::string());
  cb_quickchoose->setCurrentIndex(-1);
  cb_quickchoose->set_text_u8(std::string());
  count_list.clear();
}

void Tf_selfcond::cb_quickchooseChange() {
  // A quick choice replaces the ticks instead of adding to them, so two choices in a row leave
  // just the numbers of the second.
  untick_members();
  set_checked_members(quick_choice_numbers(cb_quickchoose->text_u8(), ctx_.kind.main_max));
}

void Tf_selfcond::b_okClick() {
  // Counts are checked before numbers: with both missing, the user sees the message about counts
  // first.
  if (counts_required && count_list.count() == 0) {
    get_dialogs().message("未选择号码组应出现的次数");
    return;
  }
  if (checked_members().empty()) {
    get_dialogs().message("未选择号码");
    return;
  }
  set_modal_result(modal_result::ok);
}

handover_request Tf_selfcond::filter_handover(const std::vector<int>& ticked) const {
  return self_group_handover(ctx_, ticked);
}

}  // namespace tesmira

/*
 * Chooses one indicator, either from a list of built-in ones or as a typed formula, together with
 * a value range. Picking a list entry writes that indicator's range into the two range combos,
 * while b_fzsr fetches a formula through the formula_input callback. Both sources keep their
 * contents side by side, and the radio button decides in chosen_indicator which one counts.
 */
#include "conditions/qt/tf_selfsh_set.h"

#include "platform/qt/control_rows.h"
#include "platform/qt/number_items.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "conditions/indicator_choice.h"
#include "core/app_context.h"

namespace tesmira {

Tf_selfsh_set::Tf_selfsh_set(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Dialog), ctx_(ctx) {
  setObjectName("f_selfsh_set");
  setWindowTitle("自定义杀号设置");
  resize(582, 231);
  auto* g = new QGridLayout(this);

  rb_xtzb = new radio_button("系统已有指标", this);
  rb_xtzb->setObjectName("rb_xtzb");
  cb_gszb = new combo_box(this, false);
  cb_gszb->setObjectName("cb_gszb");
  QFont small = cb_gszb->font();
  small.setPixelSize(13);
  cb_gszb->setFont(small);
  rb_selfzb = new radio_button("用户自定义指标", this);
  rb_selfzb->setObjectName("rb_selfzb");
  e_selfzb = new edit(this);
  e_selfzb->setObjectName("e_selfzb");
  QFont large = e_selfzb->font();
  large.setPixelSize(16);
  e_selfzb->setFont(large);
  b_fzsr = new button("辅助输入", this);
  b_fzsr->setObjectName("b_fzsr");
  cb_qzfrom = new combo_box(this, true);
  cb_qzfrom->setObjectName("cb_qzfrom");
  Label53 = new QLabel("<=指标取值范围<=", this);
  Label53->setObjectName("Label53");
  cb_qzto = new combo_box(this, true);
  cb_qzto->setObjectName("cb_qzto");
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;

  g->addWidget(rb_xtzb, 0, 0);
  g->addWidget(cb_gszb, 0, 1, 1, 3);
  g->addWidget(rb_selfzb, 1, 0);
  g->addWidget(e_selfzb, 1, 1, 1, 2);
  g->addWidget(b_fzsr, 1, 3);
  auto* range = new QHBoxLayout;
  range->addWidget(cb_qzfrom);
  range->addWidget(Label53);
  range->addWidget(cb_qzto);
  range->addStretch(1);
  g->addLayout(range, 2, 1, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_cancel.add_to(buttons);
  g->addLayout(buttons, 3, 0, 1, 4);

  for (std::string_view code : selfsh_indicator_codes()) cb_gszb->add_item_u8(selfsh_entry_text(ctx_, code));
  // The first entry is selected before on_change is attached, so cb_gszbChange does not run here
  // and the range starts with the texts of FormCreate.
  cb_gszb->set_item_index(0);  // the entry of z_hw
  rb_xtzb->set_checked(true);
  cb_gszb->on_change = [this] { cb_gszbChange(); };
  b_fzsr->on_click = [this] { b_fzsrClick(); };
  bind_modal_button(b_ok, modal_result::ok);
  bind_modal_button(b_cancel, modal_result::cancel);
  on_show = [this] { FormShow(); };
  FormCreate();
}

void Tf_selfsh_set::FormCreate() {
  // Both ends offer 0 to 999. The start texts are set after the filling, since clearing and
  // refilling a combo can change its text.
  for (combo_box* c : {cb_qzfrom, cb_qzto}) {
    c->clear();
    c->addItems(number_items(0, 999));
  }
  cb_qzfrom->set_text_u8("0");
  cb_qzto->set_text_u8("9");
}

void Tf_selfsh_set::FormShow() {
  // Runs at each showing: the range goes back to 0 and 9 while the chosen entry, radio button and
  // formula stay as they were.
  cb_qzfrom->set_text_u8("0");
  cb_qzto->set_text_u8("9");
}

void Tf_selfsh_set::cb_gszbChange() {
  // The list holds display texts, so the code is first taken out of the entry and then looked up.
  // A range of 2 to 8 would put "2" and "8" into the combos.
  const value_range r = selfsh_key_range(ctx_, selfsh_entry_code(cb_gszb->text_u8()));
  cb_qzfrom->set_text_u8(std::to_string(r.low));
  cb_qzto->set_text_u8(std::to_string(r.high));
}

void Tf_selfsh_set::b_fzsrClick() {
  if (!formula_input) return;
  // A cancelled input returns no value and leaves the old formula in place; an accepted empty one
  // has a value and does clear the field.
  if (const std::optional<std::string> f = formula_input()) e_selfzb->set_text_u8(*f);
}

std::string Tf_selfsh_set::chosen_indicator() const {
  return selfsh_chosen_indicator(rb_xtzb->checked(), cb_gszb->text_u8(), e_selfzb->text_u8());
}

}  // namespace tesmira

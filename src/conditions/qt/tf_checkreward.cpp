/*
 * Dialog that collects the drawn numbers of one issue, typed by hand or filled in from the draw
 * store once a full issue number stands in me_qs. The masks start out for 6 and 1 numbers, and
 * set_kind_rows refits them and the labels to the current kind, so it belongs before the showing.
 * Each showing starts with empty fields. OK closes the dialog only when the numbers pass, and they
 * remain as text in e_zh and e_spec for the caller to read.
 */
#include "conditions/qt/tf_checkreward.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "conditions/number_entry.h"
#include "core/app_context.h"
#include "platform/qt/control_rows.h"
#include "platform/conversion.h"
#include "platform/qt/control_label.h"

namespace tesmira {

namespace {

// Numbers of one zone typed into a masked edit: every field converted (a
// blank one raises the conversion error naming its place) and within the
// kind's range.
bool zone_numbers_ok(dialogs& d, const masked_edit* e, int count, std::int32_t low, std::int32_t high) {
  const std::string message = out_of_range_message(field_numbers(e->text_u8(), count, label_of(e)), low, high);
  if (message.empty()) return true;
  d.message(message);
  return false;
}

}  // namespace

Tf_checkreward::Tf_checkreward(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
  setObjectName("f_checkreward");
  setWindowTitle("对奖");
  resize(479, 220);
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel("对奖期数", this);
  Label1->setObjectName("Label1");
  me_qs = new masked_edit("!9999999;1;_", this);
  me_qs->setObjectName("me_qs");
  l_zh = new QLabel("红号:", this);
  l_zh->setObjectName("l_zh");
  e_zh = new masked_edit(number_mask(6), this);
  e_zh->setObjectName("e_zh");
  l_spec = new QLabel("蓝号:", this);
  l_spec->setObjectName("l_spec");
  e_spec = new masked_edit(number_mask(1), this);
  e_spec->setObjectName("e_spec");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(me_qs, 0, 1);
  grid->addWidget(l_zh, 1, 0);
  grid->addWidget(e_zh, 1, 1);
  grid->addWidget(l_spec, 2, 0);
  grid->addWidget(e_spec, 2, 1);
  auto* buttons = new QHBoxLayout;
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  buttons->addStretch(1);
  ok_cancel.add_to(buttons);
  grid->addLayout(buttons, 3, 0, 1, 2);

  me_qs->on_change = [this] { me_qsChange(); };
  b_ok->on_click = [this] { b_okClick(); };
  // Cancel carries its result directly and runs no number check, so it works with fields that are
  // blank or half filled.
  b_cancel->set_modal_result(modal_result::cancel);
  on_show = [this] { FormShow(); };
}

void Tf_checkreward::set_kind_rows(const std::string& main_label, const std::string& special_label) {
  // The counts are read at the time of the call, so a later change of kind needs another call.
  e_zh->set_edit_mask(number_mask(ctx_.kind.main_count));
  e_spec->set_edit_mask(number_mask(ctx_.kind.special_count));
  l_zh->setText(QString::fromStdString(main_label));
  l_spec->setText(QString::fromStdString(special_label));
}

void Tf_checkreward::FormShow() {
  me_qs->clear_text();
  e_zh->clear_text();
  e_spec->clear_text();
  me_qs->setFocus();
}

void Tf_checkreward::me_qsChange() {
  const std::string issue = trim_blanks(me_qs->text_u8());
  // The mask has seven places, so the lookup waits for a text of seven characters: "123456"
  // returns here and "1234567" goes on. Partly typed issues are thus neither converted nor
  // searched for.
  if (issue.size() <= 6) return;
  t_s_dm& ds = ctx_.draw_store;
  // An unknown issue leaves both number fields as they are. On success the store stands on that
  // issue, which the field reads below depend on.
  if (!ds.locate_issue(control_int(me_qs, issue))) return;
  std::vector<std::int32_t> main, special;
  // Field numbers start at 1 with the main zone, and the special zone follows directly: with 6 and
  // 1 numbers, fields 1 to 6 are main and field 7 is special.
  for (int i = 1; i <= ctx_.kind.main_count; ++i) main.push_back(ds.field(i));
  for (int i = 1; i <= ctx_.kind.special_count; ++i) special.push_back(ds.field(ctx_.kind.main_count + i));
  e_zh->set_text_u8(join_two_digits(main));
  e_spec->set_text_u8(join_two_digits(special));
}

void Tf_checkreward::b_okClick() {
  // The prize check reads these texts as numbers; refusing a bad one here
  // keeps the user's entry for correction.
  if (!zone_numbers_ok(get_dialogs(), e_zh, ctx_.kind.main_count, ctx_.kind.main_min, ctx_.kind.main_max)) return;
  // A kind without special numbers skips this test, since its field has nothing to convert.
  if (ctx_.kind.special_count > 0 && !zone_numbers_ok(get_dialogs(), e_spec, ctx_.kind.special_count, ctx_.kind.special_min, ctx_.kind.special_max)) return;
  set_modal_result(modal_result::ok);
}

}  // namespace tesmira

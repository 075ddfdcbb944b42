/*
 * Edits an issue, main numbers and special numbers in three masked fields, of which hidden ones
 * are neither focused nor checked. OK passes the texts to the taker given by the caller, or to
 * shown_texts_refusal when there is none. An empty answer closes the dialog, and a refusal is
 * shown while the typed texts stay. set_kind_rows must run when the kind changes, because the
 * masks depend on its number counts.
 */
#include "conditions/qt/tf_xgzh.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "combine/result_list.h"
#include "conditions/number_entry.h"
#include "core/app_context.h"
#include "platform/qt/control_rows.h"
#include "platform/conversion.h"
#include "platform/qt/control_label.h"

namespace tesmira {

Tf_xgzh::Tf_xgzh(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), ctx_(ctx) {
  setObjectName("f_xgzh");
  setWindowTitle("修改组号");
  resize(285, 225);
  QFont f = font();
  f.setPixelSize(16);
  setFont(f);
  auto* grid = new QGridLayout(this);
  // Each row holds the addresses of the member pointers, so the loop below creates the controls
  // and stores them in the members at once.
  struct row_design {
    QLabel** label;
    masked_edit** edit;
    const char* label_name;
    const char* caption;
    const char* edit_name;
    std::string mask;
  };
  const row_design rows[] = {{&l_qs, &e_qs, "l_qs", "期数", "e_qs", "!9999999;1;_"},
                             {&l_zh, &e_zh, "l_zh", "红号:", "e_zh", number_mask(6)},
                             {&l_spec, &e_spec, "l_spec", "蓝号:", "e_spec", number_mask(1)}};
  int r = 0;
  for (const row_design& row : rows) {
    *row.label = new QLabel(row.caption, this);
    (*row.label)->setObjectName(row.label_name);
    *row.edit = new masked_edit(row.mask, this);
    (*row.edit)->setObjectName(row.edit_name);
    grid->addWidget(*row.label, r, 0);
    grid->addWidget(*row.edit, r, 1);
    ++r;
  }
  auto* buttons = new QHBoxLayout;
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  buttons->addStretch(1);
  ok_cancel.add_to(buttons);
  grid->addLayout(buttons, r, 0, 1, 2);

  b_ok->on_click = [this] { b_okClick(); };
  b_cancel->set_modal_result(modal_result::cancel);
  on_show = [this] { FormShow(); };
}

void Tf_xgzh::set_kind_rows(const std::string& main_label, const std::string& special_label) {
  // The constructor's masks are for 6 and 1 numbers; these follow the current kind, so 5 main and
  // 2 special numbers give masks for 5 and 2.
  e_zh->set_edit_mask(number_mask(ctx_.kind.main_count));
  e_spec->set_edit_mask(number_mask(ctx_.kind.special_count));
  l_zh->setText(QString::fromStdString(main_label));
  l_spec->setText(QString::fromStdString(special_label));
}

modal_result Tf_xgzh::show_taking_modal(texts_taker take) {
  take_ = std::move(take);
  // Its destructor empties take_ on return and also when an exception leaves show_modal. A later
  // plain show_modal then cannot call a taker whose captures may be gone.
  struct reset {
    texts_taker& t;
    ~reset() { t = nullptr; }
  } r{take_};
  return show_modal();
}

modal_result Tf_xgzh::show_ticket_modal() {
  return show_taking_modal([this] { return shown_texts_refusal(true); });
}

void Tf_xgzh::FormShow() {
  for (masked_edit* e : {e_qs, e_zh, e_spec}) {
    // isHidden tells whether the caller hid the row itself. isVisible would also depend on the
    // parent already being on screen.
    if (e->isHidden()) continue;
    e->setFocus();
    return;
  }
}

std::string Tf_xgzh::shown_texts_refusal(bool ticket) const {
  if (!e_qs->isHidden()) {
    const std::string issue = e_qs->text_u8();
    if (std::string m = issue_error(issue); !m.empty()) return m;
    // The value is dropped; the call is there for the error it raises when the trimmed text is no
    // number.
    to_int(trim_blanks(issue), "期号");
  }
  struct zone {
    const masked_edit* edit;
    int count;
    std::int32_t low, high;
  };
  const zone zones[] = {{e_zh, ctx_.kind.main_count, ctx_.kind.main_min, ctx_.kind.main_max},
                        {e_spec, ctx_.kind.special_count, ctx_.kind.special_min, ctx_.kind.special_max}};
  for (const zone& z : zones) {
    // A kind without special numbers has a count of 0, so that zone is skipped even if its row was
    // left showing.
    if (z.edit->isHidden() || z.count == 0) continue;
    const std::string label = label_of(z.edit);
    const std::vector<std::int32_t> numbers = field_numbers(z.edit->text_u8(), z.count, label);
    // The main zone is judged first and the first message ends the check. With ticket set, a
    // number standing twice is refused as well as one outside low to high.
    std::string m = ticket ? ticket_message(numbers, z.low, z.high, label) : out_of_range_message(numbers, z.low, z.high);
    if (!m.empty()) return m;
  }
  return {};
}

void Tf_xgzh::b_okClick() {
  // Every caller converts the shown texts and stores them at once; a text it
  // could not use is refused here, so the user can correct it and nothing
  // half-read is stored.
  if (const std::string m = take_ ? take_() : shown_texts_refusal(false); !m.empty()) {
    get_dialogs().message(m);
    return;
  }
  set_modal_result(modal_result::ok);
}

}  // namespace tesmira

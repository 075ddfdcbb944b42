/*
 * Edits the three thresholds of one zone: how many recent issues count, and the limits for cold
 * and hot. edit_settings drives it: it fills the edits with the offered values, runs the dialog,
 * and after OK hands those values and the typed texts to coldhot_store. b_okClick stands between,
 * ending the dialog only when all three texts are integers and the issue window is at least 1.
 */
#include "shell/qt/tf_coldhotset.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/app_context.h"
#include "platform/qt/control_rows.h"
#include "platform/conversion.h"
#include "platform/qt/control_label.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"

namespace tesmira {

Tf_coldhotset::Tf_coldhotset(app_context& ctx, dialogs& d, settings_store& settings)
    : form(d, nullptr, Qt::Dialog), ctx_(ctx), settings_(settings) {
  setObjectName("f_coldhotset");
  setWindowTitle("冷热号设置");
  auto* grid = new QGridLayout(this);
  // target points at the member itself, so the loop below can create each edit and store it in its
  // member in one step.
  struct row_design {
    edit** target;
    const char* name;
    const char* before;
    const char* after;
  };
  const row_design rows[] = {{&e_qsfield, "e_qsfield", "设定期数范围 :   最近", "期以内"},
                             {&e_cold, "e_cold", "冷号的定义:   在规定期数内出现次数", "次以下"},
                             {&e_hot, "e_hot", "热号的定义:   在规定期数内出现次数", "次以上"}};
  int r = 0;
  for (const row_design& row : rows) {
    grid->addWidget(new QLabel(row.before, this), r, 0);
    *row.target = new edit(this);
    (*row.target)->setObjectName(row.name);
    grid->addWidget(*row.target, r, 1);
    grid->addWidget(new QLabel(row.after, this), r, 2);
    ++r;
  }
  // r is 3 here, so the note takes row 3 and the increment leaves row 4 for the buttons.
  grid->addWidget(new QLabel("温号介于冷号与热号之间", this), r++, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  buttons->addStretch(1);
  ok_cancel.add_to(buttons);
  grid->addLayout(buttons, r, 0, 1, 3);

  b_ok->on_click = [this] { b_okClick(); };
  // Cancel carries its result directly and runs no check, so a bad text never blocks it.
  b_cancel->set_modal_result(modal_result::cancel);
}

coldhot_texts Tf_coldhotset::texts() const { return {e_qsfield->text_u8(), e_cold->text_u8(), e_hot->text_u8()}; }

void Tf_coldhotset::b_okClick() {
  // A text that is no integer raises the conversion error here, naming its
  // row, and the dialog stays open with what the user typed.
  for (const edit* e : {e_qsfield, e_cold, e_hot}) control_int(e, e->text_u8());
  // "0" is an integer and passes the loop above, but a window needs at least one issue. The throw
  // skips set_modal_result, so the dialog stays open.
  if (control_int(e_qsfield, e_qsfield->text_u8()) < 1)
    throw coldhot_window_error(coldhot_window_message(label_of(e_qsfield), trimmed(e_qsfield->text_u8())));
  set_modal_result(modal_result::ok);
}

bool Tf_coldhotset::edit_settings(coldhot_zone zone) {
  // Read as the dialog opens, not as the run started: the file may have
  // been edited since.
  const coldhot_values v = coldhot_offered(ctx_, settings_, zone);
  e_qsfield->set_text_u8(std::to_string(v[0]));
  e_cold->set_text_u8(std::to_string(v[1]));
  e_hot->set_text_u8(std::to_string(v[2]));
  if (show_modal() != modal_result::ok) return false;
  if (const std::string unwritten = coldhot_store(ctx_, settings_, zone, v, texts()); !unwritten.empty())
    get_dialogs().error(unwritten);
  return true;
}

}  // namespace tesmira

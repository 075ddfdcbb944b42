/*
 * Builds named controls from UTF-8 captions and puts them in a row. The add_ functions create and
 * place a control in one step, while make_ok_cancel only creates its pair: the caller places it
 * with add_to and may call close_with_results to make it close the dialog.
 */
#include "platform/qt/control_rows.h"

namespace tesmira {

button* add_button(QWidget* parent, QBoxLayout* row, const char* name, const char* caption) {
  auto* b = new button(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  row->addWidget(b);
  return b;
}

radio_button* add_radio(QWidget* parent, QBoxLayout* row, QButtonGroup* group, const char* name,
                        const char* caption) {
  auto* r = new radio_button(QString::fromUtf8(caption), parent);
  r->setObjectName(name);
  // Without a group, Qt's own exclusivity among radio buttons of the same parent applies.
  if (group) group->addButton(r);
  row->addWidget(r);
  return r;
}

combo_box* add_combo(QWidget* parent, QBoxLayout* row, const char* name, int width_chars, bool editable) {
  auto* c = new combo_box(parent, editable);
  c->setObjectName(name);
  c->setMinimumContentsLength(width_chars);
  row->addWidget(c);
  return c;
}

void ok_cancel_row::add_to(QBoxLayout* row) const {
  row->addWidget(ok);
  row->addWidget(cancel);
}

void ok_cancel_row::close_with_results() const {
  ok->set_modal_result(modal_result::ok);
  ok->setDefault(true);
  cancel->set_modal_result(modal_result::cancel);
}

// The returned struct only points to the buttons; parent owns them, so copying it is harmless.
ok_cancel_row make_ok_cancel(QWidget* parent, const char* ok_name, const char* cancel_name) {
  ok_cancel_row r;
  r.ok = new button(QString::fromUtf8("确定"), parent);
  r.ok->setObjectName(ok_name);
  r.cancel = new button(QString::fromUtf8("取消"), parent);
  r.cancel->setObjectName(cancel_name);
  return r;
}

}  // namespace tesmira

#pragma once
// Controls the pages and dialogs build alike: a named button, radio button
// or combo box put in a row, and the 确定 / 取消 pair of a dialog.

#include <QBoxLayout>
#include <QButtonGroup>

#include "platform/qt/controls.h"

namespace tesmira {

button* add_button(QWidget* parent, QBoxLayout* row, const char* name, const char* caption);
radio_button* add_radio(QWidget* parent, QBoxLayout* row, QButtonGroup* group, const char* name,
                        const char* caption);
// A box at least `width_chars` characters wide.
combo_box* add_combo(QWidget* parent, QBoxLayout* row, const char* name, int width_chars, bool editable = true);

// 确定 and 取消 of a dialog, named b_ok and b_cancel unless told otherwise;
// what they do is the dialog's.
struct ok_cancel_row {
  button* ok = nullptr;
  button* cancel = nullptr;
  // Both into the row, 确定 first.
  void add_to(QBoxLayout* row) const;
  // 确定 (the default button) closes with ok, 取消 with cancel.
  void close_with_results() const;
};
ok_cancel_row make_ok_cancel(QWidget* parent, const char* ok_name = "b_ok", const char* cancel_name = "b_cancel");

}  // namespace tesmira

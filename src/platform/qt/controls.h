#pragma once
// The standard controls with the event rules the windows are written for:
// - check_box / radio_button: a user click and a change of the checked
//   state in code both run on_click (a radio button only when it becomes
//   checked);
// - combo_box: on_change runs for the user only, never when code sets the
//   item index or the text: a pick from the list runs it at once; typed text
//   runs it once the user commits it (Enter, or leaving the box), so a page
//   never acts on a half-typed value. A handler that moves the focus (to the
//   page's grid) moves it after a pick only: after typed text the focus stays
//   where the user has it (the box after Enter, where the user went after
//   leaving it);
// - edit, memo: on_change runs on every change of the text, by the user or
//   by code;
// - scroll_bar: on_change runs on every change of the position, by the user
//   or by code;
// - button: run_click() runs on_click (and the modal result) as a click does.
// Handlers started by the user are guarded (see guarded.h); handlers that
// code starts run directly, so their exceptions reach that code.
// Texts are UTF-8 std::string in the _u8 accessors.

#include <functional>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/qt/dialogs.h"

namespace tesmira {

class button : public QPushButton {
  Q_OBJECT
 public:
  explicit button(const QString& caption = {}, QWidget* parent = nullptr);
  std::function<void()> on_click;
  // A button with a modal result sets it on the form it lies on when clicked,
  // before its click handler runs (which may set the form's result back).
  void set_modal_result(modal_result r) { modal_result_ = r; }
  modal_result get_modal_result() const { return modal_result_; }
  // A click by code: runs even when the button is disabled.
  void run_click();

 private:
  modal_result modal_result_ = modal_result::none;
};

class check_box : public QCheckBox {
  Q_OBJECT
 public:
  explicit check_box(const QString& caption = {}, QWidget* parent = nullptr);
  std::function<void()> on_click;
  // Runs on_click when the state changes, also when the box is disabled.
  void set_checked(bool checked);
  bool checked() const { return isChecked(); }
};

class radio_button : public QRadioButton {
  Q_OBJECT
 public:
  explicit radio_button(const QString& caption = {}, QWidget* parent = nullptr);
  std::function<void()> on_click;
  // Checking runs on_click when the button was not checked; the other
  // buttons of its group are unchecked without a click. Unchecking runs nothing.
  void set_checked(bool checked);
  bool checked() const { return isChecked(); }

 private:
  bool in_code_ = false;
  bool user_checked_ = false;
};

class combo_box : public QComboBox {
  Q_OBJECT
 public:
  // Editable by default: most combo boxes of the program also take a typed value.
  explicit combo_box(QWidget* parent = nullptr, bool editable = true);
  std::function<void()> on_change;
  int item_index() const { return currentIndex(); }
  void set_item_index(int i);
  std::string text_u8() const;
  // An editable box takes the text as it is; a list-only box selects the item
  // with that text (none when there is none).
  void set_text_u8(const std::string& text);
  void add_item_u8(const std::string& text);
  std::string item_u8(int i) const;

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void picked();
  void commit_typed();
  bool in_code_ = false;
  bool typed_ = false;        // edited by the user since the last commit
  bool finishing_ = false;    // the line edit reports the end of editing
  bool to_own_list_ = false;  // the focus goes to the box's own list
};

// An edit holds at most box_text_limit characters and never cuts one off:
// code that gives it a longer text gets box_text_too_long and the edit keeps
// what it had; typing stops at the limit, and a paste or drop that would go
// beyond it is not taken (the edit says so at its side), where a plain line
// edit would take its first part without a word.
class edit : public QLineEdit {
  Q_OBJECT
 public:
  explicit edit(QWidget* parent = nullptr);
  std::function<void()> on_change;
  std::string text_u8() const { return text().toStdString(); }
  // Runs on_change when the text changes; its exception reaches the caller.
  void set_text_u8(const std::string& text);

 private:
  bool in_code_ = false;
};

class memo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit memo(QWidget* parent = nullptr);
  std::function<void()> on_change;
  std::string text_u8() const { return toPlainText().toStdString(); }
  void set_text_u8(const std::string& text);
  void append_line_u8(const std::string& line);

 private:
  bool in_code_ = false;
};

class scroll_bar : public QScrollBar {
  Q_OBJECT
 public:
  explicit scroll_bar(Qt::Orientation o = Qt::Horizontal, QWidget* parent = nullptr);
  std::function<void()> on_change;
  int position() const { return value(); }
  // Runs on_change when the position changes (also when a new range moves
  // it); its exception reaches the caller.
  void set_position(int p);
  void set_range(int min, int max);

 private:
  template <class F>
  void in_code(F f);
  bool in_code_ = false;
};

}  // namespace tesmira

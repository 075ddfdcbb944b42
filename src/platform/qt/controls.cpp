#include "platform/qt/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>
#include <QValidator>

#include <limits>

#include "platform/box_text.h"
#include "platform/qt/form.h"
#include "platform/qt/guarded.h"

namespace tesmira {
namespace {

form* form_of(QObject* o) {
  for (; o; o = o->parent()) {
    if (auto* f = qobject_cast<form*>(o)) return f;
  }
  return nullptr;
}

// The line of an editable box. Its completion, with the box's text selected
// (as a dialog opens on it) or the rest of the item a typed start names,
// takes Enter as the end of that selection and keeps it from the window: a
// dialog's first Enter only deselected the issue it showed, and a second one
// was needed. Enter commits what the box shows and goes on to the window,
// as it does in a line with nothing selected.
class box_line : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    QLineEdit::keyPressEvent(e);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) e->ignore();
  }
};

}  // namespace

button::button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  connect(this, &QPushButton::clicked, this, [this] { run_guarded(this, [this] { run_click(); }); });
}

void button::run_click() {
  if (modal_result_ != modal_result::none) {
    if (form* f = form_of(this)) f->set_modal_result(modal_result_);
  }
  if (on_click) on_click();
}

check_box::check_box(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  connect(this, &QCheckBox::clicked, this, [this] { run_guarded(this, on_click); });
}

void check_box::set_checked(bool checked) {
  if (isChecked() == checked) return;
  setChecked(checked);
  if (on_click) on_click();
}

radio_button::radio_button(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
  // Qt reports a click on a button that is checked already; the handlers
  // switch controls on and off and must run only when the click checks it.
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !in_code_) user_checked_ = true;
  });
  connect(this, &QRadioButton::clicked, this, [this] {
    if (!user_checked_) return;
    user_checked_ = false;
    run_guarded(this, on_click);
  });
}

void radio_button::set_checked(bool checked) {
  if (isChecked() == checked) return;
  in_code_ = true;
  if (checked) {
    setChecked(true);
  } else {
    // An exclusive button cannot be unchecked directly.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
  }
  in_code_ = false;
  if (checked && on_click) on_click();
}

combo_box::combo_box(QWidget* parent, bool editable) : QComboBox(parent) {
  if (editable) {
    auto* line = new box_line(this);
    // The box's own handlers of Enter and of the end of editing make an item
    // that the typed text names current and report it as activated: that is
    // the typed text's commit, not a pick. Connected before them, the commit
    // runs first; the activation during the end of editing runs nothing.
    connect(line, &QLineEdit::returnPressed, this, [this] { commit_typed(); });
    connect(line, &QLineEdit::editingFinished, this, [this] {
      finishing_ = true;
      // Opening the list is no leaving: the text waits for a pick or its commit.
      if (!to_own_list_) commit_typed();
    });
    setLineEdit(line);
    connect(line, &QLineEdit::editingFinished, this, [this] { finishing_ = false; });
    connect(line, &QLineEdit::textEdited, this, [this] {
      if (!in_code_) typed_ = true;
    });
  }
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::activated, this, [this] {
    if (!finishing_) picked();
  });
}

void combo_box::picked() {
  typed_ = false;
  run_guarded(this, on_change);
}

void combo_box::commit_typed() {
  if (!typed_) return;
  typed_ = false;
  // Left by the tear-down of its window: nothing of the page is there to act.
  if (form::in_going_form(this)) return;
  // Typed text that names an item chooses it: the handler reads the item
  // index with the text.
  const int named = findText(currentText());
  if (named >= 0 && named != currentIndex()) set_item_index(named);
  // Where the user has the focus now: this box after Enter, the widget the
  // user went to after leaving it.
  const QPointer<QWidget> user_focus = QApplication::focusWidget();
  run_guarded(this, on_change);
  if (user_focus && user_focus->isVisible() && QApplication::focusWidget() != user_focus)
    user_focus->setFocus(Qt::OtherFocusReason);
}

void combo_box::focusOutEvent(QFocusEvent* e) {
  to_own_list_ = e->reason() == Qt::PopupFocusReason;
  QComboBox::focusOutEvent(e);
  to_own_list_ = false;
}

void combo_box::set_item_index(int i) {
  in_code_ = true;
  typed_ = false;
  setCurrentIndex(i);
  in_code_ = false;
}

std::string combo_box::text_u8() const { return currentText().toStdString(); }

void combo_box::set_text_u8(const std::string& text) {
  const QString t = QString::fromStdString(text);
  in_code_ = true;
  typed_ = false;
  if (isEditable()) {
    const int i = findText(t);
    if (i >= 0) setCurrentIndex(i);
    setEditText(t);
  } else {
    setCurrentIndex(findText(t));
  }
  in_code_ = false;
}

void combo_box::add_item_u8(const std::string& text) { addItem(QString::fromStdString(text)); }

std::string combo_box::item_u8(int i) const { return itemText(i).toStdString(); }

namespace {

// The edit's limit, kept by refusing a change whole: the line edit's own
// limit would take the part of a paste that fits and drop the rest unseen.
class box_length_validator : public QValidator {
 public:
  explicit box_length_validator(QLineEdit* owner) : QValidator(owner), owner_(owner) {
    // The edit's own text is already the changed one when it asks.
    connect(owner, &QLineEdit::textChanged, this, [this](const QString& t) { held_ = t.size(); });
  }
  State validate(QString& input, int&) const override {
    if (static_cast<std::size_t>(input.size()) <= box_text_limit) return Acceptable;
    // A key typed at the limit is stopped as a full box stops it; more than
    // one character at once is a paste or a drop the user is told about.
    if (input.size() - held_ > 1) {
      const QString why = QString::fromStdString("这次放入的文字使输入框中的文字" +
                                                 too_long_for_box(static_cast<std::size_t>(input.size())) +
                                                 "，没有放入");
      QToolTip::showText(owner_->mapToGlobal(QPoint(0, owner_->height())), why, owner_);
    }
    return Invalid;
  }

 private:
  QLineEdit* owner_;
  qsizetype held_ = 0;
};

}  // namespace

edit::edit(QWidget* parent) : QLineEdit(parent) {
  // Beyond the limit the validator answers first; a change it refuses is
  // undone whole.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new box_length_validator(this));
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!in_code_) run_guarded(this, on_change);
  });
}

void edit::set_text_u8(const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (static_cast<std::size_t>(t.size()) > box_text_limit) throw box_text_too_long(static_cast<std::size_t>(t.size()));
  if (t == this->text()) return;
  in_code_ = true;
  setText(t);
  in_code_ = false;
  if (on_change) on_change();
}

memo::memo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!in_code_) run_guarded(this, on_change);
  });
}

void memo::set_text_u8(const std::string& text) {
  in_code_ = true;
  setPlainText(QString::fromStdString(text));
  in_code_ = false;
  if (on_change) on_change();
}

void memo::append_line_u8(const std::string& line) {
  in_code_ = true;
  appendPlainText(QString::fromStdString(line));
  in_code_ = false;
  if (on_change) on_change();
}

scroll_bar::scroll_bar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {
  connect(this, &QScrollBar::valueChanged, this, [this] {
    if (!in_code_) run_guarded(this, on_change);
  });
}

template <class F>
void scroll_bar::in_code(F f) {
  const int before = value();
  in_code_ = true;
  f();
  in_code_ = false;
  if (value() != before && on_change) on_change();
}

void scroll_bar::set_position(int p) {
  in_code([&] { setValue(p); });
}

void scroll_bar::set_range(int min, int max) {
  in_code([&] { setRange(min, max); });
}

}  // namespace tesmira

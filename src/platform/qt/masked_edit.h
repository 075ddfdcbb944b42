#pragma once
// An edit with an edit mask, e.g. "!9999999;1;_" (seven
// optional digits), "!99-99-99;1;_" (three two-digit fields joined by "-").
// The mask is: characters, then ";" and 1 or 0 (whether text_u8() keeps the
// literals), then ";" and the character shown in empty places.
//   9 optional digit, 0 required digit, # digit or sign, L/l letter, A/a
//   letter or digit, C/c any character (upper case = required), \x the
//   literal x, ! > < flags; anything else is a literal shown as it is.
// text_u8() returns what the readers of these edits expect: every place of
// the mask, the empty ones as blanks, the literals kept (with ";1"), so that
// "split at '-', trim each piece, convert" works and an empty issue edit
// trims to "". Like an edit, every change of the text runs on_change.

#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>

namespace tesmira {

class masked_edit : public QLineEdit {
  Q_OBJECT
 public:
  explicit masked_edit(QWidget* parent = nullptr);
  explicit masked_edit(const std::string& mask, QWidget* parent = nullptr);

  std::function<void()> on_change;

  // An empty mask (also ";1;_" alone) makes a plain edit.
  void set_edit_mask(const std::string& mask);
  const std::string& edit_mask() const { return mask_; }

  std::string text_u8() const;
  // The text is laid into the mask place by place, a literal in the text
  // matching a literal of the mask; runs on_change when the text changes.
  void set_text_u8(const std::string& text);
  // Every place emptied (the text then reads as blanks and literals).
  void clear_text() { set_text_u8(std::string()); }

  // The first place still empty (the end when none is): where typing goes
  // when the edit gets the focus by code or its text is set,
  // and after a click beyond the typed text.
  int first_free_position() const;

  // The Qt input mask made of a mask string (exposed for tests).
  static QString qt_input_mask(const std::string& mask, bool* keep_literals = nullptr, QChar* blank = nullptr);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  struct place {
    bool editable;
    QChar literal;
  };
  std::string mask_;
  std::vector<place> places_;
  bool keep_literals_ = true;
  QChar blank_ = QLatin1Char('_');
  bool in_code_ = false;

  // One past the last place the user has filled (0 when none is).
  int typed_end() const;
};

}  // namespace tesmira

#include "platform/qt/masked_edit.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <QString>

#include <algorithm>

#include "platform/qt/guarded.h"

namespace tesmira {
namespace {

bool is_edit_char(QChar c) {
  switch (c.unicode()) {
    case '9': case '0': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
      return true;
    default:
      return false;
  }
}

QChar qt_edit_char(QChar c) {
  switch (c.unicode()) {
    case '9': return QLatin1Char('0');  // optional digit
    case '0': return QLatin1Char('9');  // required digit
    case '#': return QLatin1Char('#');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    default: return QLatin1Char('x');
  }
}

bool qt_special(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;").contains(c); }

// Splits "chars;1;_" into its three fields; a mask without the fields keeps
// literals and shows '_'.
void split_mask(const QString& all, QString& chars, bool& keep, QChar& blank) {
  chars = all;
  keep = true;
  blank = QLatin1Char('_');
  const int last = all.lastIndexOf(QLatin1Char(';'));
  if (last < 0) return;
  const int prev = last > 0 ? all.lastIndexOf(QLatin1Char(';'), last - 1) : -1;
  if (prev >= 0 && (prev == 0 || all[prev - 1] != QLatin1Char('\\'))) {
    chars = all.left(prev);
    keep = all.mid(prev + 1, last - prev - 1).trimmed() != QStringLiteral("0");
    if (last + 1 < all.size()) blank = all[last + 1];
  } else if (last == 0 || all[last - 1] != QLatin1Char('\\')) {
    chars = all.left(last);
    keep = all.mid(last + 1).trimmed() != QStringLiteral("0");
  }
}

}  // namespace

masked_edit::masked_edit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!in_code_) run_guarded(this, on_change);
  });
}

masked_edit::masked_edit(const std::string& mask, QWidget* parent) : masked_edit(parent) { set_edit_mask(mask); }

QString masked_edit::qt_input_mask(const std::string& mask, bool* keep_literals, QChar* blank_out) {
  QString chars;
  bool keep = true;
  QChar blank;
  split_mask(QString::fromStdString(mask), chars, keep, blank);
  if (keep_literals) *keep_literals = keep;
  if (blank_out) *blank_out = blank;
  QString out;
  bool any = false;
  for (int i = 0; i < chars.size(); ++i) {
    const QChar c = chars[i];
    if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<')) continue;
    if (c == QLatin1Char('\\') && i + 1 < chars.size()) {
      const QChar lit = chars[++i];
      if (qt_special(lit)) out += QLatin1Char('\\');
      out += lit;
      continue;
    }
    if (is_edit_char(c)) {
      out += qt_edit_char(c);
      any = true;
      continue;
    }
    if (qt_special(c)) out += QLatin1Char('\\');
    out += c;
  }
  if (!any) return QString();
  return out + QLatin1Char(';') + blank;
}

void masked_edit::set_edit_mask(const std::string& mask) {
  mask_ = mask;
  places_.clear();
  const QString qt_mask = qt_input_mask(mask, &keep_literals_, &blank_);
  QString chars;
  bool keep = true;
  QChar blank;
  split_mask(QString::fromStdString(mask), chars, keep, blank);
  if (!qt_mask.isEmpty()) {
    for (int i = 0; i < chars.size(); ++i) {
      const QChar c = chars[i];
      if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<')) continue;
      if (c == QLatin1Char('\\') && i + 1 < chars.size()) {
        places_.push_back({false, chars[++i]});
      } else {
        places_.push_back({is_edit_char(c), c});
      }
    }
  }
  const QString before = text();
  in_code_ = true;
  setInputMask(qt_mask);
  in_code_ = false;
  if (text() != before && on_change) on_change();
}

std::string masked_edit::text_u8() const {
  if (places_.empty()) return text().toStdString();
  // displayText shows every place, the empty ones as the blank character.
  const QString shown = displayText();
  QString out;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const QChar c = static_cast<int>(i) < shown.size() ? shown[static_cast<int>(i)] : blank_;
    if (places_[i].editable) {
      out += c == blank_ ? QLatin1Char(' ') : c;
    } else if (keep_literals_) {
      out += places_[i].literal;
    }
  }
  return out.toStdString();
}

void masked_edit::set_text_u8(const std::string& text_utf8) {
  const std::string before = text_u8();
  in_code_ = true;
  setText(QString::fromStdString(text_utf8));
  // Qt leaves the caret after the last place, where typing is lost.
  if (!places_.empty()) setCursorPosition(first_free_position());
  in_code_ = false;
  if (text_u8() != before && on_change) on_change();
}

int masked_edit::first_free_position() const {
  const QString shown = displayText();
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const int at = static_cast<int>(i);
    if (places_[i].editable && (at >= shown.size() || shown[at] == blank_)) return at;
  }
  return static_cast<int>(places_.size());
}

int masked_edit::typed_end() const {
  const QString shown = displayText();
  int end = 0;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const int at = static_cast<int>(i);
    if (places_[i].editable && at < shown.size() && shown[at] != blank_) end = at + 1;
  }
  return end;
}

void masked_edit::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  // A click inside the typed text puts the caret there, to mend a digit; a
  // click past it would leave blanks in front of what is typed next
  // ("__20200" for 2020001), so typing starts at the first free place.
  if (places_.empty() || e->button() != Qt::LeftButton || hasSelectedText()) return;
  if (cursorPosition() > typed_end()) setCursorPosition(std::min(cursorPosition(), first_free_position()));
}

void masked_edit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // The focus put here by code starts at the first empty place. A click puts
  // the caret where the user clicked (mousePressEvent keeps it within the
  // typed text); the window coming back to the front (its dialog just
  // opened, a box over it gone) keeps the caret and the selection the edit
  // had; the keyboard's way in selects the text whole, as every input's
  // (the form's rule).
  if (!places_.empty() && e->reason() == Qt::OtherFocusReason) {
    deselect();
    setCursorPosition(first_free_position());
  }
}

}  // namespace tesmira

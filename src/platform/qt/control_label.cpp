/*
 * Finds the caption a user would connect with a control, and uses it to name the field in
 * conversion errors. label_of tries the sources from nearest to widest: the control's own caption,
 * a buddy label, the widget before it in its layout, then an enclosing group box. Each caption
 * found passes through tidy.
 */
#include "platform/qt/control_label.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

#include "platform/conversion.h"

namespace tesmira {
namespace {

QString tidy(QString text) {
  text.remove(QLatin1Char('&'));
  // Collapsing blanks first exposes a colon followed by spaces; the last trim drops a blank that
  // stood before the colon, so "期数 : " becomes "期数".
  text = text.simplified();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

// The layout among `layout` and its nested layouts that holds `w` directly.
QLayout* layout_holding(QLayout* layout, const QWidget* w, int& index) {
  if (!layout) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) {
      index = i;
      return layout;
    }
    if (QLayout* inner = item->layout())
      if (QLayout* found = layout_holding(inner, w, index)) return found;
  }
  return nullptr;
}

// A label, or a radio button or check box whose caption says what the
// control beside it holds.
QString caption_of(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

// Returns whatever widget comes before, label or not; caption_of gives an empty text for other
// kinds, and label_of then goes on to the group box.
const QWidget* label_before(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  if (!parent) return nullptr;
  int index = -1;
  QLayout* layout = layout_holding(parent->layout(), control, index);
  if (!layout) return nullptr;
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row = 0, col = 0, rows = 0, cols = 0;
    grid->getItemPosition(index, &row, &col, &rows, &cols);
    for (int c = col - 1; c >= 0; --c) {
      QLayoutItem* item = grid->itemAtPosition(row, c);
      // Empty cells and nested layouts are passed over, so the nearest widget to the left counts.
      if (!item || !item->widget()) continue;
      return item->widget();
    }
    return nullptr;
  }
  // A row or column of widgets: the widget just before, when it is a label.
  for (int i = index - 1; i >= 0; --i) {
    QLayoutItem* item = layout->itemAt(i);
    // Only spacers are skipped here: a nested layout just before the control has no widget, and
    // the result is null.
    if (item->spacerItem()) continue;
    return item->widget();
  }
  return nullptr;
}

}  // namespace

std::string label_of(const QWidget* control) {
  if (!control) return {};
  if (auto* b = qobject_cast<const QAbstractButton*>(control)) return tidy(b->text()).toStdString();
  if (const QWidget* window = control->window()) {
    // Searched from the window, since a buddy label may have a different parent from the control.
    for (const QLabel* l : window->findChildren<QLabel*>())
      if (l->buddy() == control) return tidy(l->text()).toStdString();
  }
  if (const QWidget* before = label_before(control)) {
    const QString t = tidy(caption_of(before));
    if (!t.isEmpty()) return t.toStdString();
  }
  for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
    // The innermost group box decides, even when its title is empty.
    if (auto* g = qobject_cast<const QGroupBox*>(p)) return tidy(g->title()).toStdString();
    if (p->isWindow()) break;
  }
  return {};
}

std::int32_t control_int(const QWidget* control, std::string_view text) {
  // Trimmed here so that the error quotes the text without its blanks.
  return to_int(trimmed_view(text), label_of(control));
}

}  // namespace tesmira

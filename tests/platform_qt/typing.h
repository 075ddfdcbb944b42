#pragma once
// A user's typing into an editable combo box: key by key into its line edit
// (Ctrl+A first, so the typing replaces the text), then the commit the user
// makes: Enter, leaving the box, or none yet.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace tesmira::testing {

enum class commit { enter, leave, none };

inline void leave_box(QComboBox* c) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(c, &out);
}

// Key by key; a character no key of the keyboard names (汉字) arrives as the
// input method hands it over, as the text of an unnamed key.
inline void type_keys(QWidget* w, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 128) QTest::keyClick(w, ch.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

inline void commit_box(QComboBox* c, commit how) {
  if (how == commit::enter) QTest::keyClick(c->lineEdit(), Qt::Key_Return);
  if (how == commit::leave) leave_box(c);
}

inline void type_into(QComboBox* c, const QString& text, commit how = commit::enter) {
  QLineEdit* line = c->lineEdit();
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  type_keys(line, text);
  commit_box(c, how);
}

inline void type_into(QComboBox* c, const char* utf8, commit how = commit::enter) {
  type_into(c, QString::fromUtf8(utf8), how);
}

// A pick from the open list with the keyboard: the highlight on the item, Enter.
inline void pick_from_list(QComboBox* c, int index) {
  c->showPopup();
  QAbstractItemView* list = c->view();
  list->setCurrentIndex(list->model()->index(index, c->modelColumn()));
  QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace tesmira::testing

#include "platform/qt/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <utility>

namespace tesmira {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }


}  // namespace

std::string qt_file_filter(const std::string& old_filter) {
  const QStringList parts = q(old_filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns = patterns.simplified();
    // Qt reads the patterns from the last parentheses of each entry; a
    // description that ends in them already is shown as it stands.
    const QString description = parts[i].trimmed();
    const int open = description.lastIndexOf(QLatin1Char('('));
    QString shown = open >= 0 && description.endsWith(QLatin1Char(')'))
                        ? description.mid(open + 1, description.size() - open - 2)
                        : QString();
    shown.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (!patterns.isEmpty() && shown.simplified() == patterns)
      out << description;
    else
      out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;")).toStdString();
}

QWidget* qt_dialogs::opener() const {
  // The window the user is working in: the modal one when there is one (the
  // draw-data window, a dialog over a page), else the active window. A box
  // owned by the main window would raise the main window over the window
  // that asked.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) {
    const Qt::WindowType type = active->windowType();
    if (type == Qt::Window || type == Qt::Dialog) return active;
  }
  return owner_;
}

namespace {

// The boxes speak the program's language whatever translation Qt found, and
// answer Return (the first button) and Escape (the refusing one).
void caption_buttons(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}, {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}};
  for (const auto& [b, caption] : captions)
    if (QAbstractButton* button = box.button(b)) button->setText(QString::fromUtf8(caption));
}

void show_notice(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
  caption_buttons(box);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace

QString qt_dialogs::caption() const {
  // The program's caption is its main window's, the kind's Chinese name.
  if (owner_ && !owner_->windowTitle().isEmpty()) return owner_->windowTitle();
  return QString::fromUtf8(untitled_caption);
}

void qt_dialogs::message(const std::string& text) {
  show_notice(opener(), QMessageBox::Information, caption(), q(text));
}

void qt_dialogs::error(const std::string& text) { show_notice(opener(), QMessageBox::Critical, caption(), q(text)); }

modal_result qt_dialogs::ask(const std::string& text, const std::string& title, question_buttons buttons) {
  QMessageBox::StandardButtons offered = QMessageBox::Yes | QMessageBox::No;
  if (buttons == question_buttons::ok_cancel) offered = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == question_buttons::yes_no_cancel) offered = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QMessageBox box(QMessageBox::Question, q(title), q(text), offered, opener());
  caption_buttons(box);
  box.setDefaultButton(buttons == question_buttons::ok_cancel ? QMessageBox::Ok : QMessageBox::Yes);
  box.setEscapeButton(buttons == question_buttons::ok_cancel ? QMessageBox::Cancel
                      : buttons == question_buttons::yes_no  ? QMessageBox::No
                                                             : QMessageBox::Cancel);
  const int r = box.exec();
  switch (r) {
    case QMessageBox::Yes: return modal_result::yes;
    case QMessageBox::No: return modal_result::no;
    case QMessageBox::Ok: return modal_result::ok;
    default:
      // Escape or the close box: the refusing button of what was offered.
      return buttons == question_buttons::yes_no ? modal_result::no : modal_result::cancel;
  }
}

std::optional<std::string> qt_dialogs::open_file(const file_dialog_options& o) {
  // Qt's own dialog, not the desktop's: it follows the program's Chinese
  // translation and its owner on every desktop.
  const QString path = QFileDialog::getOpenFileName(opener(), q(o.title), q(o.initial_dir), q(qt_file_filter(o.filter)),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> qt_dialogs::save_file(const file_dialog_options& o) {
  // No overwrite question: every caller rewrites the chosen file whole, and
  // choosing an existing name to replace it is the usual way to update an
  // export.
  const QString path = QFileDialog::getSaveFileName(opener(), q(o.title), q(o.initial_dir), q(qt_file_filter(o.filter)),
                                                    nullptr,
                                                    QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace tesmira

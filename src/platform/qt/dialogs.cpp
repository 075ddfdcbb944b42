#include "platform/qt/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace tesmira {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString app_title() {
  const QString t = QApplication::applicationDisplayName();
  return t.isEmpty() ? QStringLiteral("Tesmira") : t;
}

}  // namespace

std::string qt_file_filter(const std::string& old_filter) {
  const QStringList parts = q(old_filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the last parentheses of each entry.
    out << parts[i].trimmed() + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;")).toStdString();
}

void qt_dialogs::message(const std::string& text) {
  QMessageBox::information(owner_, app_title(), q(text), QMessageBox::Ok);
}

void qt_dialogs::error(const std::string& text) {
  QMessageBox::critical(owner_, app_title(), q(text), QMessageBox::Ok);
}

modal_result qt_dialogs::ask(const std::string& text, const std::string& title, question_buttons buttons) {
  QMessageBox::StandardButtons offered = QMessageBox::Yes | QMessageBox::No;
  if (buttons == question_buttons::ok_cancel) offered = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == question_buttons::yes_no_cancel) offered = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QMessageBox box(QMessageBox::Question, q(title), q(text), offered, owner_);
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
  const QString path = QFileDialog::getOpenFileName(owner_, q(o.title), q(o.initial_dir), q(qt_file_filter(o.filter)));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> qt_dialogs::save_file(const file_dialog_options& o) {
  // No overwrite question: every caller rewrites the chosen file whole, and
  // choosing an existing name to replace it is the usual way to update an
  // export.
  const QString path = QFileDialog::getSaveFileName(owner_, q(o.title), q(o.initial_dir), q(qt_file_filter(o.filter)),
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace tesmira

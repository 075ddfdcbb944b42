#include "platform/qt/dialogs.h"

#include "platform/record_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <algorithm>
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

// A box sizes itself to its text, and the window manager cuts a caption
// wider than the box ("超级大…数据)"): the box is made at least as wide as
// its caption in a title bar's (bold) font, with room for the title bar's
// icon and buttons, within the screen.
void fit_caption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont title_font = box.font();
  title_font.setBold(true);
  const int title_bar_room = 160;
  int wanted = QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) + title_bar_room;
  if (const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen())
    wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
  grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

void show_notice(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
  caption_buttons(box);
  fit_caption(box);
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

void qt_dialogs::box_message(const std::string& text) {
  show_notice(opener(), QMessageBox::Information, caption(), q(text));
}

void qt_dialogs::box_error(const std::string& text) { show_notice(opener(), QMessageBox::Critical, caption(), q(text)); }

namespace {

// A 是/否 question is answered by one of its two buttons: both answers go on
// (with or without the special numbers, say), and Escape or the close box
// would pick one for the user unseen. The box asks the window manager for
// no close box, and Escape and a close asked all the same (the close box of
// a window manager that draws one, Alt+F4) leave it standing. A box with 取消
// takes them as 取消.
class question_box : public QMessageBox {
 public:
  question_box(const QString& title, const QString& text, StandardButtons offered, QWidget* owner, bool answered_only)
      : QMessageBox(QMessageBox::Question, title, text, offered, owner), answered_only_(answered_only) {
    if (answered_only_)
      setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (answered_only_ && e->matches(QKeySequence::Cancel)) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (answered_only_) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }

 private:
  bool answered_only_;
};

}  // namespace

modal_result qt_dialogs::box_question(const std::string& text, const std::string& title, question_buttons buttons) {
  QMessageBox::StandardButtons offered = QMessageBox::Yes | QMessageBox::No;
  if (buttons == question_buttons::ok_cancel) offered = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == question_buttons::yes_no_cancel) offered = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  const bool answered_only = buttons == question_buttons::yes_no;
  question_box box(q(title), q(text), offered, opener(), answered_only);
  caption_buttons(box);
  fit_caption(box);
  box.setDefaultButton(buttons == question_buttons::ok_cancel ? QMessageBox::Ok : QMessageBox::Yes);
  if (!answered_only) box.setEscapeButton(QMessageBox::Cancel);
  const int r = box.exec();
  switch (r) {
    case QMessageBox::Yes: return modal_result::yes;
    case QMessageBox::No: return modal_result::no;
    case QMessageBox::Ok: return modal_result::ok;
    default:
      // Escape or the close box of a box with 取消; a 是/否 box ends so only
      // when the program itself closes it.
      return buttons == question_buttons::yes_no ? modal_result::no : modal_result::cancel;
  }
}

std::string file_size_text(std::int64_t bytes) {
  // Qt writes "MiB" and, under an English desktop, "bytes"; a Chinese
  // desktop says "KB", "MB" and "字节".
  QString text =
      QLocale(QLocale::Chinese, QLocale::China).formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
  // As the desktop writes it: "KB" beside "MB" and "GB".
  text.replace(QLatin1String("kB"), QLatin1String("KB"));
  return text.toStdString();
}

std::string file_type_text(const std::string& suffix, bool folder) {
  if (folder) return "文件夹";
  // The program's own files by their names in its dialogs; the rest as a
  // Chinese desktop names a type it does not know.
  static const struct {
    const char* suffix;
    const char* name;
  } known[] = {{"txt", "文本文件"},          {"zh", "过滤条件文件"}, {"scs", "自定义杀号文件"},
               {"jz", "矩阵文件"},           {"zbz", "指标组合格式文件"}, {"rec", "开奖数据文件"},
               {"ini", "配置设置"},          {"jpg", "JPEG 图像"}, {"jpeg", "JPEG 图像"},
               {"png", "PNG 图像"},          {"bmp", "BMP 图像"}, {"htm", "网页文件"},
               {"html", "网页文件"}};
  const QString lower = q(suffix).toLower();
  for (const auto& k : known)
    if (lower == QLatin1String(k.suffix)) return k.name;
  if (suffix.empty()) return "文件";
  return q(suffix).toUpper().toStdString() + " 文件";
}

namespace {

// The dialog's size and type columns in the program's words; the model
// beneath (Qt's file system model) still sorts and filters.
class chinese_file_columns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && (index.column() == 1 || index.column() == 2)) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        if (index.column() == 1) return folder ? QString() : q(file_size_text(files->size(source)));
        return q(file_type_text(files->fileInfo(source).suffix().toStdString(), folder));
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

std::unique_ptr<QFileDialog> make_file_dialog(QWidget* owner, const file_dialog_options& o,
                                              file_dialog_purpose purpose) {
  auto dialog = std::make_unique<QFileDialog>(owner, q(o.title), q(o.initial_dir));
  // Qt's own dialog, not the desktop's: it follows the program's Chinese
  // translation and its owner on every desktop.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setProxyModel(new chinese_file_columns(dialog.get()));
  // Qt's column widths cut "52.63 MB", "过滤条件文件" and the date to "52…MB",
  // "过…件", "2026/1…": each column takes the width of its longest text.
  if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    const QFontMetrics fm(details->font());
    const int padding = 3 * fm.averageCharWidth();
    const QString date = QLocale::system().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
    const int widths[] = {fm.horizontalAdvance(QStringLiteral("9999.99 MB")),
                          fm.horizontalAdvance(QString::fromUtf8("指标组合格式文件")), fm.horizontalAdvance(date)};
    for (int column = 1; column <= 3; ++column)
      details->header()->resizeSection(column, std::max(details->header()->sectionSize(column),
                                                        widths[column - 1] + padding));
    dialog->resize(std::max(dialog->width(), 820), std::max(dialog->height(), 480));
  }
  const QString filter = q(qt_file_filter(o.filter));
  if (!filter.isEmpty()) dialog->setNameFilters(filter.split(QStringLiteral(";;")));
  if (purpose == file_dialog_purpose::open) {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The question comes from dialogs::save_file, about the name the save
    // writes (its extension added), for the real and the scripted dialogs alike.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
  }
  return dialog;
}

namespace {

std::optional<std::string> run_file_dialog(QWidget* owner, const file_dialog_options& o, file_dialog_purpose purpose) {
  const auto dialog = make_file_dialog(owner, o, purpose);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

}  // namespace

std::optional<std::string> qt_dialogs::choose_open_file(const file_dialog_options& o) {
  return run_file_dialog(opener(), o, file_dialog_purpose::open);
}

std::optional<std::string> qt_dialogs::choose_save_file(const file_dialog_options& o) {
  return run_file_dialog(opener(), o, file_dialog_purpose::save);
}

std::function<void(const std::string&)> error_box_from_any_thread(dialogs& d) {
  return [&d](const std::string& text) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&d, text] { d.error(text); }, Qt::QueuedConnection);
  };
}

std::string replace_file_question(const std::string& path) { return path + " 已经存在。\n要替换它吗？"; }

std::optional<std::string> dialogs::open_file(const file_dialog_options& options) {
  const std::optional<std::string> chosen = choose_open_file(options);
  if (!chosen) return std::nullopt;
  return by_own_name(*chosen);
}

std::optional<std::string> dialogs::save_file(const file_dialog_options& options) {
  file_dialog_options o = options;
  for (;;) {
    const std::optional<std::string> chosen = choose_save_file(o);
    if (!chosen) return std::nullopt;
    if (names_a_folder(*chosen)) {
      error(folder_name_refusal(*chosen));
      return std::nullopt;
    }
    const std::string wanted = name_with_extension(*chosen, o.extension);
    const std::string name = by_own_name(wanted);
    // Asked here, about the name the save writes: the dialog saw the name
    // before its extension was added.
    if (!file_exists(name) || ask_yes_no(replace_file_question(name), replace_file_title)) return name;
    // Shown again on the name refused, as the user chose it, for another one.
    o.initial_dir = wanted;
  }
}

}  // namespace tesmira

#include "platform/qt/desktop.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QMenu>
#include <QScreen>
#include <QUrl>

#include "platform/qt/guarded.h"

namespace tesmira {

timer::timer(QObject* parent, int interval_ms) : QObject(parent), interval_(interval_ms) {
  qt_.setInterval(interval_);
  connect(&qt_, &QTimer::timeout, this, [this] {
    if (enabled_) run_guarded(this, on_timer);
  });
}

void timer::set_interval(int ms) {
  interval_ = ms;
  qt_.setInterval(ms);
  // A new interval starts the count again, and 0 stops the ticks.
  if (enabled_) set_enabled(true);
}

void timer::set_enabled(bool on) {
  enabled_ = on;
  if (on && interval_ > 0) {
    qt_.start();
  } else {
    qt_.stop();
  }
}

void popup_at_cursor(QMenu* menu, int dx, int dy) { menu->popup(QCursor::pos() + QPoint(dx, dy)); }

point cursor_position() {
  const QPoint p = QCursor::pos();
  return point{p.x(), p.y()};
}

int screen_width() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int screen_height() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

bool open_with_default_program(const std::string& path_or_url) {
  const QString s = QString::fromStdString(path_or_url);
  if (s.isEmpty()) return false;
  const QUrl url = s.contains(QStringLiteral("://")) ? QUrl(s) : QUrl::fromLocalFile(QFileInfo(s).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}

void apply_default_font(QApplication& app, int point_size) {
  QFont f(QString::fromLatin1(default_font_name), point_size);
  app.setFont(f);
}

bool load_chinese_translation(QApplication& app) {
  // One translator for the whole run: the application keeps a pointer to it.
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* t = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!t->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
  return true;
}

}  // namespace tesmira

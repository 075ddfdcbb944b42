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
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/qt/guarded.h"

namespace tesmira {

timer::timer(QObject* parent, int interval_ms) : QObject(parent), interval_(interval_ms) {
  qt_.setInterval(interval_);
  connect(&qt_, &QTimer::timeout, this, [this] {
    if (enabled_) run_guarded_tick(this, [this] { set_enabled(false); }, on_timer);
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

QRect free_screen_area(const QWidget& window) {
  const QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool frame_known(const QWidget& window) {
  // A window manager frames a window before it shows it; only then is the
  // frame the toolkit reports its own (the window manager's extents).
  const QWindow* handle = window.windowHandle();
  if (!handle || !handle->isExposed()) return false;
  const QRect frame = window.frameGeometry(), inside = window.geometry();
  return frame != inside && frame.contains(inside);
}

namespace {
constexpr const char* kept_margins_property = "tesmira_frame_margins";
QMargins margins_now(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inside = window.geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}
}  // namespace

QMargins frame_margins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!handle || !handle->isExposed()) return {};
  const QVariant kept = window.property(kept_margins_property);
  if (kept.canConvert<QMargins>()) return kept.value<QMargins>();
  return frame_known(window) ? margins_now(window) : QMargins();
}

void keep_frame_margins(QWidget& window) {
  if (frame_known(window)) window.setProperty(kept_margins_property, QVariant::fromValue(margins_now(window)));
}

QSize frame_extent(const QWidget& window) {
  const QMargins m = frame_margins(window);
  return {m.left() + m.right(), m.top() + m.bottom()};
}

QSize room_for_inside(const QWidget& window) {
  return (free_screen_area(window).size() - frame_extent(window)).expandedTo(QSize(1, 1));
}

QRect place_window(QWidget& window, QPoint frame_at, QSize inside) {
  const QRect area = free_screen_area(window);
  const QSize frame = frame_extent(window);
  // The place asked for is kept and the window made smaller to fit below
  // and right of it; only a least size that does not fit moves it back.
  int x = std::clamp(frame_at.x(), area.left(), area.right());
  int y = std::clamp(frame_at.y(), area.top(), area.bottom());
  const QSize room(area.right() + 1 - x - frame.width(), area.bottom() + 1 - y - frame.height());
  const QSize size = inside.boundedTo(room).expandedTo(window.minimumSize());
  x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width() - frame.width()));
  y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height() - frame.height()));
  window.resize(size);
  // A window on screen is moved by its frame outright: the widget's move
  // takes the place for the inside while the frame is not known yet.
  QWindow* handle = window.windowHandle();
  if (handle && window.testAttribute(Qt::WA_WState_Created)) handle->setFramePosition(QPoint(x, y));
  else window.move(x, y);
  return {QPoint(x, y), size};
}

void place_window_over(QWidget& window, const QWidget& over) {
  const QRect area = free_screen_area(window);
  const QRect o = over.window()->frameGeometry();
  // Before its first showing a window is not laid out yet: the size it will take.
  const QSize inside = window.size().expandedTo(window.minimumSizeHint()).boundedTo(room_for_inside(window));
  place_window(window, frame_over(inside + frame_extent(window), o, area), inside);
}

QPoint frame_over(QSize frame, const QRect& over, const QRect& area) {
  const QPoint centred(over.left() + (over.width() - frame.width()) / 2,
                       over.top() + (over.height() - frame.height()) / 2);
  return frame_onto_area(QRect(centred, frame), area);
}

QPoint frame_onto_area(const QRect& frame, const QRect& area) {
  const auto onto = [](int at, int length, int first, int end) {
    // The far edge first, so that a frame longer than the area keeps its near edge on it.
    return std::max(first, std::min(at, end - length));
  };
  return {onto(frame.x(), frame.width(), area.left(), area.left() + area.width()),
          onto(frame.y(), frame.height(), area.top(), area.top() + area.height())};
}

QPoint frame_centred_on(QSize frame, const QRect& area) { return frame_over(frame, area, area); }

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

namespace {

// The texts of the file dialog that Qt's Chinese translation leaves in
// English: the type column ("Folder", "txt File") and the computer entry.
class file_dialog_texts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    (void)disambiguation;
    (void)n;
    static const struct {
      const char* context;
      const char* source;
      const char* chinese;
    } texts[] = {
        {"QAbstractFileIconProvider", "Folder", "文件夹"},
        {"QAbstractFileIconProvider", "File", "文件"},
        {"QAbstractFileIconProvider", "%1 File", "%1 文件"},
        {"QAbstractFileIconProvider", "Drive", "驱动器"},
        {"QAbstractFileIconProvider", "Unknown", "未知"},
        {"QFileDialog", "Computer", "计算机"},
    };
    if (!context || !source) return {};
    for (const auto& t : texts)
      if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0) return QString::fromUtf8(t.chinese);
    return {};
  }
};

}  // namespace

bool load_chinese_translation(QApplication& app) {
  // One translator for the whole run: the application keeps a pointer to it.
  static QTranslator* translator = nullptr;
  if (translator) return true;
  // Asked first (the last installed is), it answers only its own texts.
  static file_dialog_texts* fallback = nullptr;
  auto* t = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!t->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
  if (!fallback) {
    fallback = new file_dialog_texts(&app);
    QCoreApplication::installTranslator(fallback);
  }
  return true;
}

void prefer_chinese_dates() {
  // Qt reads the date format of its windows from LC_TIME (unless LC_ALL
  // says otherwise) when it first needs it, before any setting could change
  // it afterwards.
  if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_TIME", "zh_CN.UTF-8");
}

}  // namespace tesmira

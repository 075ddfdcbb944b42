#include "platform/qt/painted_window.h"

#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace tesmira {

namespace {

// Counts the window's paints that happen while it is exposed.
class paint_watch : public QObject {
 public:
  explicit paint_watch(QWidget& w) : w_(w) { w_.installEventFilter(this); }
  ~paint_watch() override { w_.removeEventFilter(this); }
  bool painted() const { return painted_; }
  bool exposed() const { return w_.windowHandle() && w_.windowHandle()->isExposed(); }
  QEventLoop* loop = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &w_ && e->type() == QEvent::Paint && exposed()) {
      painted_ = true;
      if (loop) loop->quit();
    }
    return false;
  }

 private:
  QWidget& w_;
  bool painted_ = false;
};

// The drawing requests are sent, but the X server may not have carried them
// out when the work starts; a request with a reply is answered only after
// every request before it, so one round trip makes the picture real.
void wait_for_window_system() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool is_user_input(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    case QEvent::Close:
      // The window manager's close box; a close by the program itself passes.
      return e->spontaneous();
    default:
      return false;
  }
}

class input_dropper : public QObject {
 public:
  explicit input_dropper(QObject* parent) : QObject(parent) {}
  int depth = 0;
  int dropped = 0;
  QPointer<QWidget> modal_at_start;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!is_user_input(e) || in_new_box(o)) return false;
    ++dropped;
    if (e->type() == QEvent::Close) e->ignore();
    return true;
  }

 private:
  // A box opened during the wait (an error the work could not keep for
  // later) must still be answerable; the windows the wait began over are not.
  bool in_new_box(QObject* o) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == modal_at_start) return false;
    QWidget* w = qobject_cast<QWidget*>(o);
    if (!w)
      if (auto* window = qobject_cast<QWindow*>(o))
        for (QWidget* top : QApplication::topLevelWidgets())
          if (top->windowHandle() == window) w = top;
    return w && (w == modal || modal->isAncestorOf(w));
  }
};

QPointer<input_dropper>& dropper() {
  static QPointer<input_dropper> d;
  return d;
}

// Input the wait held back (a nested loop that left user input for later)
// or that the X server had not sent yet comes in now, while it is still dropped.
void drop_held_input() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  wait_for_window_system();
  QEventLoop loop;
  QTimer::singleShot(30, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

input_block::input_block() {
  if (!qApp) return;
  QPointer<input_dropper>& d = dropper();
  if (!d) d = new input_dropper(qApp);
  if (d->depth++ == 0) {
    d->modal_at_start = QApplication::activeModalWidget();
    qApp->installEventFilter(d);
  }
}

input_block::~input_block() {
  QPointer<input_dropper>& d = dropper();
  if (!d || d->depth == 0) return;
  if (d->depth == 1) drop_held_input();
  if (--d->depth == 0) qApp->removeEventFilter(d);
}

bool input_block::active() { return dropper() && dropper()->depth > 0; }
int input_block::dropped() { return dropper() ? dropper()->dropped : 0; }

void show_painted(QWidget& w, int wait_ms) {
  paint_watch watch(w);
  w.show();
  w.raise();
  // Already on screen (a new text on a shown banner): paint it now.
  if (watch.exposed()) w.repaint();
  QElapsedTimer waited;
  waited.start();
  while (!watch.painted() && waited.elapsed() < wait_ms) {
    // Waits for the window system's expose (Qt paints the window when it
    // comes) without spinning; the timer ends the wait in any case.
    QEventLoop loop;
    watch.loop = &loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    watch.loop = nullptr;
    if (!watch.painted() && watch.exposed()) w.repaint();
  }
  // The last frame goes out, then the server has drawn it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  wait_for_window_system();
}

}  // namespace tesmira

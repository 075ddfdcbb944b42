#include "platform/qt/painted_window.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QElapsedTimer>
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

}  // namespace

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

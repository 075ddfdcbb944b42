#include "platform/qt/painted_window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <poll.h>

#include "platform/qt/wait_gate.h"
#include "platform/qt/x_link.h"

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

// Notes when a window (or any widget in it) was painted while on screen,
// and at which size of the window; a resize makes the picture old.
class drawn_watch : public QObject {
 public:
  explicit drawn_watch(QWidget& w) : w_(w) { qApp->installEventFilter(this); }
  ~drawn_watch() override { qApp->removeEventFilter(this); }
  bool drawn_at_its_size() const { return drawn_.isValid() && drawn_ == w_.size(); }
  QEventLoop* loop = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const bool own = o == &w_ || o == w_.windowHandle();
    switch (e->type()) {
      case QEvent::Paint: {
        const auto* widget = qobject_cast<QWidget*>(o);
        if (!widget || widget->window() != &w_) return false;
        if (w_.windowHandle() && w_.windowHandle()->isExposed()) drawn_ = w_.size();
        break;
      }
      case QEvent::Resize:
        if (!own) return false;
        drawn_ = QSize();
        break;
      case QEvent::Expose:
      case QEvent::WindowStateChange:
      case QEvent::Move:
        if (!own) return false;
        break;
      default:
        return false;
    }
    if (loop) loop->quit();
    return false;
  }

 private:
  QWidget& w_;
  QSize drawn_;
};

}  // namespace

void show_painted(QWidget& w, int wait_ms) {
  const input_held_while_drawing queued;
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

namespace {

// The window manager's frame round a top-level window of ours (the window
// itself when none framed it): the child of the root it stands in.
xcb_window_t frame_round(xcb_connection_t* c, xcb_window_t w) {
  for (;;) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!t) return w;
    const xcb_window_t parent = t->parent, root = t->root;
    std::free(t);
    if (parent == root || parent == XCB_WINDOW_NONE) return w;
    w = parent;
  }
}

// Waits until the window is no longer viewable (unmapped or destroyed),
// on a connection of its own so that nothing of the program's queue is
// read meanwhile; a window manager that never takes its frame off is given
// up on after `bound_ms`.
void wait_until_not_viewable(xcb_connection_t* c, xcb_window_t w, int bound_ms) {
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
  if (!viewable(c, w)) return;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      const std::uint8_t type = e->response_type & 0x7f;
      std::free(e);
      if (type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY) return;
    }
    if (xcb_connection_has_error(c)) return;
    const qint64 left = bound_ms - waited.elapsed();
    if (left <= 0) return;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(left));
  }
}

}  // namespace

void wait_until_uncovered(QWidget& hidden) {
  if (!x_connection()) return;
  const input_held_while_drawing queued;
  // The window manager takes its frame off (and with it the banner's
  // picture: the server leaves it where it was until what is beneath
  // draws itself) only once it has heard of the unmap, in its own time.
  QRect covered;
  if (xcb_connection_t* own = xcb_connect(nullptr, nullptr); !xcb_connection_has_error(own)) {
    const xcb_window_t frame = frame_round(own, static_cast<xcb_window_t>(hidden.winId()));
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(own, xcb_get_geometry(own, frame), nullptr);
    if (g) covered = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    wait_until_not_viewable(own, frame, 5000);
    xcb_disconnect(own);
  } else {
    xcb_disconnect(own);
  }
  // The exposures the unmap made may still be on their way through the
  // toolkit's reader; what it covered is drawn now. The wait's end is
  // marked right behind the drawing, on the same connection, so that the
  // server takes its time as it puts the last of the banner off the screen:
  // a round trip more would only push the end past input given meanwhile.
  wait_for_window_system();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &hidden && top->isVisible() && (covered.isNull() || top->frameGeometry().intersects(covered)))
      top->repaint();
}

void wait_until_drawn(QWidget& w, const std::function<bool()>& standing, int wait_ms) {
  drawn_watch watch(w);
  // Drawn before the watch began: drawn again, so that the watch sees it.
  if (w.windowHandle() && w.windowHandle()->isExposed()) w.update();
  QElapsedTimer waited;
  waited.start();
  while (!(standing() && watch.drawn_at_its_size()) && waited.elapsed() < wait_ms) {
    QEventLoop loop;
    watch.loop = &loop;
    QTimer::singleShot(static_cast<int>(std::max<qint64>(1, wait_ms - waited.elapsed())), &loop, &QEventLoop::quit);
    loop.exec();
    watch.loop = nullptr;
  }
  // The last frame goes out, then the server has drawn it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  wait_for_window_system();
}

}  // namespace tesmira

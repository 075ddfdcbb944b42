#include "platform/qt/painted_window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <bitset>
#include <deque>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QInputEvent>
#include <QKeyEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <poll.h>

#include "platform/late_input.h"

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

// The drawing requests are sent, but the X server may not have carried them
// out when the work starts; a request with a reply is answered only after
// every request before it, so one round trip makes the picture real.
void wait_for_window_system() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool is_pointer_input(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

bool is_user_input(const QEvent* e) {
  if (is_pointer_input(e)) return true;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      return true;
    case QEvent::Close:
      // The window manager's close box; a close by the program itself passes.
      return e->spontaneous();
    default:
      return false;
  }
}

// What marks a wait's end in the X server's stream of events: a property
// changed on a window of our own, whose notification carries the server's
// time and comes after every event the server sent before it.
class x_wait_end {
 public:
  explicit x_wait_end(xcb_connection_t* c) : c_(c) {
    const char* names[] = {"_TESMIRA_WAIT_END", "WM_PROTOCOLS", "WM_DELETE_WINDOW"};
    xcb_intern_atom_cookie_t cookies[3];
    for (int i = 0; i < 3; ++i)
      cookies[i] = xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t* atoms[] = {&mark_, &protocols_, &delete_window_};
    for (int i = 0; i < 3; ++i) {
      xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, cookies[i], nullptr);
      if (r) *atoms[i] = r->atom;
      std::free(r);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    if (!screen || !mark_) return;
    window_ = xcb_generate_id(c_);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, 0, window_, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
  }
  ~x_wait_end() {
    if (window_) xcb_destroy_window(c_, window_);
  }
  x_wait_end(const x_wait_end&) = delete;
  x_wait_end& operator=(const x_wait_end&) = delete;
  bool ok() const { return window_ != 0; }
  // Sent after the requests of the wait's end (the banner's unmap among
  // them), so the server carries it out after them.
  void mark() {
    const std::uint32_t value = ++count_;
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, mark_, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(c_);
  }
  bool is_mark(const xcb_property_notify_event_t& e) const { return e.window == window_ && e.atom == mark_; }
  // The window manager's close box, as it asks a program to close a window.
  bool is_close(const xcb_client_message_event_t& e) const {
    return e.format == 32 && e.type == protocols_ && e.data.data32[0] == delete_window_;
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t window_ = 0;
  xcb_atom_t mark_ = 0, protocols_ = 0, delete_window_ = 0;
  std::uint32_t count_ = 0;
};

xcb_connection_t* x_connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}


// Keys typed ahead of the dialog they are for: a menu item chosen by the
// keyboard closes the menu and opens a dialog modally, while the keys typed
// at once after it are already on their way. The toolkit has read them from
// the server as one burst and holds them for the closed menu or the window
// under the dialog; once the dialog is shown that window is blocked, and
// keys for it are dropped before they become events; and until the window
// manager gives the dialog the focus the server sends further keys to the
// blocked window too. So when a modal window is about to be shown, what the
// toolkit holds is delivered first, its keys kept (a click on a window the
// dialog will block is dropped, as it would be); from the show until the
// dialog has the focus every key is kept; then they go to the dialog, as the
// server sends typed keys, in the order typed, and keys typed meanwhile
// wait behind them.
class typed_ahead_keys {
 public:
  explicit typed_ahead_keys(xcb_connection_t* c) : c_(c) {
    if (const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data) root_ = screen->root;
  }
  int dropped = 0;

  // A key came in this pass of the event loop: the rest of its burst may
  // be waiting with the toolkit.
  void key_came() { key_in_this_pass_ = true; }
  void next_pass() { key_in_this_pass_ = false; }

  // A modal window's show, before it blocks the others.
  void modal_showing(QWidget& w) {
    awaited_ = &w;
    // Handing on runs what is posted too; only a show a key made (the menu's
    // Return, a button's) may have keys behind it.
    if (flushing_ || !key_in_this_pass_) return;
    flushing_ = true;
    // What the toolkit has read from the server, handed on now; timers and
    // the network wait for the dialog's own loop.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers);
    flushing_ = false;
    for (const xcb_key_press_event_t& k : read_during_flush_) hold(k);
    read_during_flush_.clear();
  }
  void hidden(QObject* o) {
    // Shown and closed before it had the focus: the keys were typed at no
    // window that stood.
    if (!awaited_ || o != awaited_.data()) return;
    awaited_ = nullptr;
    forget_held();
  }
  // The server gave a window of ours the focus: the keys typed from now on
  // go there. The toolkit may call the dialog active before that, and keys
  // handed on to it then would reach none of its controls.
  void focus_in(xcb_window_t to) {
    if (!awaited_ || !awaited_->windowHandle() || static_cast<xcb_window_t>(awaited_->winId()) != to) return;
    awaited_ = nullptr;
    hand_on(to);
  }
  // A wait begins: what is still held is of before it and goes with it.
  void wait_begins() { forget_held(); }

  // The user's input the toolkit delivers while the show hands on what it
  // holds: true when it is taken.
  bool during_flush(QEvent* e) {
    if (!flushing_) return false;
    switch (e->type()) {
      case QEvent::ShortcutOverride:
        // No shortcut of a window about to be blocked: the key is the dialog's.
        e->accept();
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const auto* k = static_cast<const QKeyEvent*>(e);
        xcb_key_press_event_t x{};
        x.response_type = e->type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        x.detail = static_cast<xcb_keycode_t>(k->nativeScanCode());
        x.time = static_cast<xcb_timestamp_t>(k->timestamp());
        x.state = static_cast<std::uint16_t>(k->nativeModifiers());
        hold(x);
        return true;
      }
      default:
        if (e->type() == QEvent::Close) e->ignore();
        return true;
    }
  }

  // A key that is one of ours handed on; counted in as it comes back.
  bool came_back(const xcb_key_press_event_t& k) {
    if (!(k.response_type & 0x80) || k.pad0 != handed_on_tag) return false;
    if (in_flight_ > 0) --in_flight_;
    return true;
  }
  // A key from the server (after the gate let it through): true when it is kept.
  bool key(const xcb_key_press_event_t& k, bool handed_on) {
    if (handed_on) {
      // Handed on to a dialog closed meanwhile, with another one to come.
      if (awaited_) {
        held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(returned_++), k);
        return true;
      }
      if (in_flight_ == 0) {
        returned_ = 0;
        hand_on();
      }
      return false;
    }
    // Read from the server while the toolkit hands on what it had read
    // before: typed after all of that, though it comes to us first (the
    // toolkit takes in what the server sent before it delivers its queue).
    // Kept ahead of it, the Return that ends the typing reached the dialog
    // before the text it ends.
    if (flushing_) {
      read_during_flush_.push_back(k);
      return true;
    }
    if (!awaited_ && held_.empty() && in_flight_ == 0) return false;
    hold(k);
    return true;
  }

 private:
  static constexpr std::uint8_t handed_on_tag = 0x7e;

  void hold(xcb_key_press_event_t k) {
    // A release whose press went elsewhere (the key that chose the item)
    // has nothing to end in the dialog.
    const bool press = (k.response_type & 0x7f) == XCB_KEY_PRESS;
    if (press) pressed_.set(k.detail);
    else if (!pressed_.test(k.detail)) return;
    else pressed_.reset(k.detail);
    held_.push_back(k);
  }
  void forget_held() {
    dropped += static_cast<int>(held_.size() + read_during_flush_.size());
    held_.clear();
    read_during_flush_.clear();
    pressed_.reset();
    returned_ = 0;
  }
  // To the window that has the focus now, through the server, so that they
  // come to the toolkit as typed keys do, after this focus.
  void hand_on(xcb_window_t to = XCB_NONE) {
    if (held_.empty() || awaited_ || in_flight_ > 0) return;
    if (to == XCB_NONE)
      if (QWindow* focus = QGuiApplication::focusWindow()) to = static_cast<xcb_window_t>(focus->winId());
    if (to == XCB_NONE) {
      forget_held();
      return;
    }
    for (xcb_key_press_event_t k : held_) {
      k.response_type &= 0x7f;
      k.root = root_;
      k.event = to;
      k.child = XCB_NONE;
      k.same_screen = 1;
      k.pad0 = handed_on_tag;
      xcb_send_event(c_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&k));
      ++in_flight_;
    }
    held_.clear();
    returned_ = 0;
    xcb_flush(c_);
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
  QPointer<QWidget> awaited_;
  bool flushing_ = false;
  bool key_in_this_pass_ = false;
  std::deque<xcb_key_press_event_t> held_;
  std::vector<xcb_key_press_event_t> read_during_flush_;
  std::size_t returned_ = 0;
  std::bitset<256> pressed_;
  int in_flight_ = 0;
};

class input_dropper : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit input_dropper(QObject* parent) : QObject(parent) {
    if (xcb_connection_t* c = x_connection()) {
      x_end_ = std::make_unique<x_wait_end>(c);
      if (!x_end_->ok()) x_end_.reset();
      else typed_ = std::make_unique<typed_ahead_keys>(c);
    }
    if (typed_)
      if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::awake, this, [this] { typed_->next_pass(); });
    // For good, not only while a wait stands: its input may come in long
    // after it ended.
    qApp->installEventFilter(this);
    if (x_end_) qApp->installNativeEventFilter(this);
  }
  ~input_dropper() override {
    if (x_end_ && qApp) qApp->removeNativeEventFilter(this);
  }
  int depth = 0;
  int dropped_here = 0;
  int dropped() const { return dropped_here + (typed_ ? typed_->dropped : 0); }
  QPointer<QWidget> modal_at_start;

  // The X server is asked for its time at the end; what it stamped before
  // that is dropped as it comes in, what it stamped after runs, and nothing
  // waits. Without an X server (the offscreen platform of the tests) no
  // window system holds input back, and its stamps are no clock's: a test's
  // clicks count up from 0, its keys carry none.
  void wait_begins() {
    if (typed_) typed_->wait_begins();
  }
  void wait_ended() {
    if (!x_end_) return;
    gate_.wait_ended();
    x_end_->mark();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (typed_ && depth == 0) {
      if (e->type() == QEvent::Show && !e->spontaneous()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow() && w->isModal()) typed_->modal_showing(*w);
      } else if (e->type() == QEvent::Hide) {
        typed_->hidden(o);
      }
    }
    if (!is_user_input(e)) return false;
    if (depth > 0) return !in_new_box(o) && drop(e);
    if (typed_ && e->spontaneous()) {
      if (typed_->during_flush(e)) return true;
      if (e->type() == QEvent::KeyPress) typed_->key_came();
    }
    // Keys and the close box were judged as they came from the server. A
    // wheel turned during the wait comes as a wheel event of Qt's only.
    if (!gate_.judging() || !is_pointer_input(e) || !e->spontaneous()) return false;
    const auto stamp = static_cast<const QInputEvent*>(e)->timestamp();
    if (stamp == 0) return false;  // not from the window system
    if (gate_.given_before_end(static_cast<std::uint32_t>(stamp))) return drop(e);
    gate_.caught_up();
    return false;
  }

  // Keys are judged before Qt makes them a menu's or a button's shortcut,
  // the close box before Qt makes it a close of the window.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (!x_end_->is_mark(*p)) return false;
        gate_.end_time(p->time);
        return true;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE: {
        const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
        // A key held and handed on was judged when it first came.
        const bool handed_on = typed_ && typed_->came_back(*k);
        if (depth > 0) return false;
        if (!handed_on && gate_.judging() && gate_.given_before_end(k->time)) return drop(nullptr);
        return typed_ && typed_->key(*k, handed_on);
      }
      case XCB_FOCUS_IN: {
        // As the toolkit takes it: a grab's focus and the pointer's are none.
        const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
        if (typed_ && f->mode != XCB_NOTIFY_MODE_GRAB && f->detail != XCB_NOTIFY_DETAIL_POINTER)
          typed_->focus_in(f->event);
        return false;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (depth > 0 || !gate_.judging() || !x_end_->is_close(*m)) return false;
        // The time of the click on the close box (0 from a window manager
        // that gives none).
        return gate_.given_before_end(m->data.data32[1]) && drop(nullptr);
      }
      default:
        return false;
    }
  }

 private:
  bool drop(QEvent* e) {
    ++dropped_here;
    if (e && e->type() == QEvent::Close) e->ignore();
    return true;
  }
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

  late_input_gate gate_;
  std::unique_ptr<x_wait_end> x_end_;
  std::unique_ptr<typed_ahead_keys> typed_;
};

QPointer<input_dropper>& dropper() {
  static QPointer<input_dropper> d;
  return d;
}

}  // namespace

void watch_user_input() {
  if (!qApp) return;
  QPointer<input_dropper>& d = dropper();
  if (!d) d = new input_dropper(qApp);
}

input_block::input_block() {
  if (!qApp) return;
  watch_user_input();
  QPointer<input_dropper>& d = dropper();
  if (d->depth++ == 0) {
    d->modal_at_start = QApplication::activeModalWidget();
    d->wait_begins();
  }
}

input_block::~input_block() {
  QPointer<input_dropper>& d = dropper();
  if (!d || d->depth == 0) return;
  if (--d->depth == 0) d->wait_ended();
}

bool input_block::active() { return dropper() && dropper()->depth > 0; }
int input_block::dropped() { return dropper() ? dropper()->dropped() : 0; }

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
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  if (!viewable) return;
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

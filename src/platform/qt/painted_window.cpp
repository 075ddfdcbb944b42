#include "platform/qt/painted_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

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
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <poll.h>

#include "platform/late_input.h"
#include "platform/qt/input_trace.h"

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


// The toolkit takes a window it has asked the window manager to activate
// for the focused one at once: it hears its own request as a notice of
// activation. A window manager that declines the request (openbox guards
// the window the user works in against a window that asks for the focus,
// and on a busy desktop its judgement of who asked first varies) leaves
// the server's focus where it was, and the keys still reach the dialog
// through the toolkit's own focus. Once that window goes, no focus event
// follows (the server's focus never moved), and every key after it would
// go to the hidden window for good. The same notice comes late for a
// dialog answered before the program read of its map: it asks for the
// focus once it reads it, after its going. So when a window goes while the
// toolkit's focus is on a window no longer shown (or on none), and when a
// hidden window is made active (the notice is then dropped), the server is
// asked where its focus is, and a window of ours that has it is made the
// toolkit's focus the toolkit's own way: by the same notice, sent to that
// window alone, behind every event the server sent before.
class focus_follows_server {
 public:
  explicit focus_follows_server(xcb_connection_t* c) : c_(c) {
    static const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr);
    if (r) active_ = r->atom;
    std::free(r);
  }
  // A window gone: the toolkit's focus is put where the server has it
  // when it stands on no window shown.
  void window_gone() {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || !focus->isVisible()) follow(focus);
  }
  // A hidden window was made active, and the notice dropped: the toolkit's
  // own record of the focused window (where it sends the keys) is put back
  // too, even on the window the toolkit still takes for focused.
  void hidden_made_active() { follow(nullptr); }

 private:
  void follow(const QWindow* except) {
    if (!active_) return;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    const xcb_window_t has = r ? r->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(r);
    if (has == XCB_WINDOW_NONE || has == XCB_INPUT_FOCUS_POINTER_ROOT) return;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
      if (w == except || !w->handle() || !w->isVisible() || static_cast<xcb_window_t>(w->winId()) != has) continue;
      xcb_client_message_event_t m{};
      m.response_type = XCB_CLIENT_MESSAGE;
      m.format = 32;
      m.window = has;
      m.type = active_;
      m.data.data32[0] = 1;
      m.data.data32[1] = XCB_CURRENT_TIME;
      // No mask: to the window's own client alone, not the window manager.
      xcb_send_event(c_, 0, has, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
      xcb_flush(c_);
      return;
    }
  }

  xcb_connection_t* c_;
  xcb_atom_t active_ = XCB_ATOM_NONE;
};

// The program's input queue: what the user types and clicks is carried out
// one input after the other, each once the one before it is done, so that
// what follows a key goes where that key left the focus. The toolkit reads
// a burst at once and would hand it on at once: keys after the Return that
// closes a dialog would reach the hidden dialog before its caller read it,
// keys typed ahead of a dialog the window manager has not yet given the
// focus would go to the window it blocks (and be dropped), a click would
// overtake the keys typed before it. So an input the program cannot take
// yet waits here, in the order given, keys and clicks alike, as the toolkit
// made it from the window system's event (a key with its text, as the
// keyboard map gave it then), and is given again from the queue once
//  - no wait stands (its input is dropped, not kept: input_block),
//  - nothing is being carried out, or what is being carried out has opened
//    a dialog, a message box or a menu (a loop of its own) that is now
//    shown: a dialog once it has the focus, since the window manager may
//    give it later than the toolkit shows it,
//  - and the input has a window to go to: a key the window that has the
//    focus (the dialog or menu in front), a click the window under it.
// An input that finds the queue empty and its window ready goes at once.
class input_queue : public QObject, public QWindowSystemEventHandler {
 public:
  using ws_event = QWindowSystemInterfacePrivate::WindowSystemEvent;
  using key_event = QWindowSystemInterfacePrivate::KeyEvent;
  using mouse_event = QWindowSystemInterfacePrivate::MouseEvent;

  input_queue(late_input_gate& gate, const int& depth, focus_follows_server& focus)
      : gate_(gate), depth_(depth), focus_(focus) {
    bound_.setSingleShot(true);
    connect(&bound_, &QTimer::timeout, this, &input_queue::kick);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &input_queue::kick);
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
  }
  ~input_queue() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
  input_queue(const input_queue&) = delete;
  input_queue& operator=(const input_queue&) = delete;

  // Loops that only draw (a window waited for on the screen) carry out no
  // input of the queue.
  int drawing = 0;

  // A dialog or menu shown: input carried out before it cannot have opened it.
  void window_shown(QWidget& w) {
    if (w.isWindow() && (w.isModal() || w.windowType() == Qt::Popup)) w.setProperty(shown_property, ++shown_);
    kick();
  }
  // A click given again from the queue, seen by the application's filter:
  // judged by the wait's gate as it first came.
  bool given_again(const QEvent* e) {
    if (!again_ || e->type() != again_type_) return false;
    again_ = false;
    return true;
  }

  bool idle() const { return queue_.empty() && carrying_.empty(); }
  // Whether the queue can go on: asked again (from the event loop, so that
  // it runs within a dialog's loop too) after every input carried out,
  // every window shown or hidden, every change of the focus and the end
  // of a wait.
  void kick() {
    if (queue_.empty()) return;
    QCoreApplication::postEvent(this, new drain_event(++kicks_));
  }

 protected:
  bool sendEvent(ws_event* e) override {
    if (e->type == QWindowSystemInterfacePrivate::ActivatedWindow) {
      const QWindow* w = static_cast<QWindowSystemInterfacePrivate::ActivatedWindowEvent*>(e)->activated.data();
      if (w && !w->isVisible()) {
        focus_.hidden_made_active();
        return true;
      }
    }
    if (!is_queued_kind(e) || depth_ > 0 || late_click(e)) return QWindowSystemEventHandler::sendEvent(e);
    std::unique_ptr<ws_event> input = copy(e);
    // Right behind an input carried out, what it posted (the close of the
    // dialog its key or click answered) has still to run.
    if (queue_.empty() && !settling_) {
      if (is_move(e)) return QWindowSystemEventHandler::sendEvent(e);
      if (can_go(*input) == state::go) {
        carry_out(std::move(input), false);
        return true;
      }
    }
    queue_.push_back(std::move(input));
    kick();
    return true;
  }
  bool event(QEvent* e) override {
    if (e->type() != drain_type()) return QObject::event(e);
    // Posted after the input before it was carried out, so behind what
    // that input posted (a dialog's close its button asked for, say).
    if (static_cast<drain_event*>(e)->kick == kicks_) {
      settling_ = false;
      drain();
    }
    return true;
  }

 private:
  static constexpr const char* shown_property = "tesmira_shown";
  // An input the window manager has not made way for: given to the window
  // in front after this (a window manager that never gives the focus).
  static constexpr int focus_bound_ms = 3000;
  enum class state { go, later, focus };
  struct carried {
    quint64 shown_before;
  };
  struct drain_event : QEvent {
    explicit drain_event(quint64 k) : QEvent(drain_type()), kick(k) {}
    quint64 kick;
  };
  static QEvent::Type drain_type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  static bool is_move(const ws_event* e) {
    return e->type == QWindowSystemInterfacePrivate::Mouse &&
           static_cast<const mouse_event*>(e)->buttonType == QEvent::MouseMove;
  }
  static bool is_key(const ws_event* e) { return e->type == QWindowSystemInterfacePrivate::Key; }
  // Keys and the mouse's buttons (and its moves between them, so that a
  // drag keeps its order); the wheel, the window manager's close and what
  // the window system tells of windows go as they come.
  static bool is_queued_kind(const ws_event* e) {
    if (is_key(e)) return true;
    if (e->type != QWindowSystemInterfacePrivate::Mouse) return false;
    return !static_cast<const mouse_event*>(e)->nonClientArea;
  }
  static std::unique_ptr<ws_event> copy(const ws_event* e) {
    if (is_key(e)) return std::make_unique<key_event>(*static_cast<const key_event*>(e));
    return std::make_unique<mouse_event>(*static_cast<const mouse_event*>(e));
  }
  // A click given while a wait stood, read after it: the application's
  // filter drops it as it comes.
  bool late_click(const ws_event* e) const {
    if (is_key(e) || is_move(e) || !gate_.judging()) return false;
    const auto stamp = static_cast<const mouse_event*>(e)->timestamp;
    return stamp != 0 && gate_.given_before_end(static_cast<std::uint32_t>(stamp));
  }

  static quint64 shown_serial(const QWidget* w) { return w ? w->property(shown_property).toULongLong() : 0; }
  // The window in front that takes the keys: an open menu, else the
  // dialog shown modally.
  static QWidget* in_front() {
    if (QWidget* p = QApplication::activePopupWidget()) return p;
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
  }
  static bool blocked(QWindow* w) { return QGuiApplicationPrivate::instance()->isWindowBlocked(w); }

  state can_go(const ws_event& next) const {
    if (depth_ > 0 || drawing > 0) return state::later;
    QWidget* front = in_front();
    // The input carried out now has not returned: only a dialog or a menu
    // it opened since it began takes input meanwhile. Once that has gone,
    // what comes next waits until the input that opened it has returned
    // (the caller of the dialog has read it and done its work).
    if (!carrying_.empty() && (!front || shown_serial(front) <= carrying_.back().shown_before)) return state::later;
    if (!is_key(&next)) {
      if (!front) return state::go;
      return front->windowHandle() && front->windowHandle()->isExposed() ? state::go : state::focus;
    }
    if (front && front->windowType() == Qt::Popup) return state::go;
    QWindow* focus = QGuiApplication::focusWindow();
    if (front) return focus && focus == front->windowHandle() ? state::go : state::focus;
    if (takes_keys(focus)) return state::go;
    // No window of ours has the toolkit's focus (a desktop without a window
    // manager sends keys to the window under the pointer): the window the
    // key was typed into, while it stands and is not blocked.
    return takes_keys(static_cast<const key_event&>(next).window) ? state::go : state::focus;
  }
  static bool takes_keys(QWindow* w) { return w && w->isVisible() && !blocked(w); }

  void drain() {
    if (queue_.empty()) return;
    switch (can_go(*queue_.front())) {
      case state::later:
        focus_wait_.invalidate();
        return;
      case state::focus: {
        // Given up on once, a window the window manager never gave the
        // focus takes what follows at once: each key need not wait anew.
        QWindow* awaited = awaited_by(*queue_.front());
        if (awaited && awaited == given_up_on_) break;
        if (!focus_wait_.isValid()) focus_wait_.start();
        if (const qint64 left = focus_bound_ms - focus_wait_.elapsed(); left > 0) {
          bound_.start(static_cast<int>(left));
          return;
        }
        given_up_on_ = awaited;
        break;
      }
      case state::go:
        break;
    }
    focus_wait_.invalidate();
    bound_.stop();
    std::unique_ptr<ws_event> next = std::move(queue_.front());
    queue_.pop_front();
    carry_out(std::move(next), true);
  }

  // The window an input waits on to be shown with the focus.
  static QWindow* awaited_by(const ws_event& next) {
    if (QWidget* front = in_front()) return front->windowHandle();
    return is_key(&next) ? static_cast<const key_event&>(next).window.data() : nullptr;
  }

  // The window a key goes to now: the menu or dialog in front, else the
  // window with the focus.
  static QWindow* key_window() {
    if (QWidget* front = in_front()) return front->windowHandle();
    QWindow* focus = QGuiApplication::focusWindow();
    return takes_keys(focus) ? focus : nullptr;
  }

  void carry_out(std::unique_ptr<ws_event> input, bool from_queue) {
    if (!aim(*input, from_queue)) {
      kick();
      return;
    }
    carrying_.push_back({shown_});
    if (from_queue && !is_key(input.get())) {
      again_ = true;
      again_type_ = static_cast<const mouse_event&>(*input).buttonType;
    }
    // Synchronously: when it returns, the input has been carried out (a
    // dialog it opened has been answered and its caller has gone on).
    QGuiApplicationPrivate::processWindowSystemEvent(input.get());
    again_ = false;
    carrying_.pop_back();
    settling_ = true;
    QCoreApplication::postEvent(this, new drain_event(++kicks_));
  }

  // Gives the input the window it goes to now; false when it has none
  // (a key release whose press went to another window: the key that chose
  // a menu item has nothing to end in the dialog it opened).
  bool aim(ws_event& e, bool from_queue) {
    if (is_key(&e)) {
      auto& k = static_cast<key_event&>(e);
      QWindow* to = key_window();
      if (!to) to = k.window;
      if (!to) return false;
      k.window = to;
      k.flags &= ~ws_event::NullWindow;
      QPointer<QWindow>& pressed = pressed_[k.nativeScanCode & 0xff];
      if (k.keyType != QEvent::KeyRelease) {
        pressed = to;
        return true;
      }
      const bool same = !pressed || pressed == to;
      pressed = nullptr;
      return same;
    }
    auto& m = static_cast<mouse_event&>(e);
    if (from_queue) {
      // A press goes to what lies under the pointer now; what follows it
      // until the buttons are up goes where the press went, as the window
      // system's grab sends it.
      QWindow* to = m.buttonType == QEvent::MouseButtonPress ? QGuiApplication::topLevelAt(m.globalPos.toPoint())
                    : press_window_                          ? press_window_.data()
                                                             : m.window.data();
      if (!to) return false;
      m.window = to;
      m.localPos = to->mapFromGlobal(m.globalPos);
    }
    if (m.buttonType == QEvent::MouseButtonPress) press_window_ = m.window;
    else if (m.buttons == Qt::NoButton) press_window_ = nullptr;
    return true;
  }

  late_input_gate& gate_;
  const int& depth_;
  focus_follows_server& focus_;
  std::deque<std::unique_ptr<ws_event>> queue_;
  std::vector<carried> carrying_;
  quint64 shown_ = 0;
  quint64 kicks_ = 0;
  QElapsedTimer focus_wait_;
  QTimer bound_;
  QPointer<QWindow> given_up_on_;
  std::array<QPointer<QWindow>, 256> pressed_;
  QPointer<QWindow> press_window_;
  bool again_ = false;
  QEvent::Type again_type_ = QEvent::None;
  bool settling_ = false;
};

class input_dropper : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit input_dropper(QObject* parent) : QObject(parent) {
    if (xcb_connection_t* c = x_connection()) {
      x_end_ = std::make_unique<x_wait_end>(c);
      if (!x_end_->ok()) {
        x_end_.reset();
      } else {
        focus_ = std::make_unique<focus_follows_server>(c);
        queue_ = std::make_unique<input_queue>(gate_, depth, *focus_);
      }
    }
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
  long keys_read = 0;
  int dropped() const { return dropped_here; }
  QPointer<QWidget> modal_at_start;
  input_queue* queue() const { return queue_.get(); }

  // The X server is asked for its time at the end; what it stamped before
  // that is dropped as it comes in, what it stamped after runs, and nothing
  // waits. Without an X server (the offscreen platform of the tests) no
  // window system holds input back, and its stamps are no clock's: a test's
  // clicks count up from 0, its keys carry none.
  void wait_ended() {
    if (!x_end_) return;
    gate_.wait_ended();
    x_end_->mark();
    // What was queued before the wait began goes on after it.
    queue_->kick();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (queue_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous())
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) {
        if (e->type() == QEvent::Show) {
          queue_->window_shown(*w);
        } else {
          focus_->window_gone();
          queue_->kick();
        }
      }
    if (!is_user_input(e)) return false;
    if (depth > 0) return !in_new_box(o) && drop(e);
    // Keys and the close box were judged as they came from the server, a
    // click given again from the queue as it came to it. A wheel turned
    // during the wait comes as a wheel event of Qt's only.
    if (queue_ && queue_->given_again(e)) return false;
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
        ++keys_read;
        const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
        if (depth > 0) return false;
        return gate_.judging() && gate_.given_before_end(k->time) && drop(nullptr);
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
  std::unique_ptr<focus_follows_server> focus_;
  std::unique_ptr<input_queue> queue_;
};

QPointer<input_dropper>& dropper() {
  static QPointer<input_dropper> d;
  return d;
}

// While the program waits for the screen, what the user gives stays queued.
class input_stays_queued {
 public:
  input_stays_queued() : q_(dropper() ? dropper()->queue() : nullptr) {
    if (q_) ++q_->drawing;
  }
  ~input_stays_queued() {
    if (q_ && --q_->drawing == 0) q_->kick();
  }
  input_stays_queued(const input_stays_queued&) = delete;
  input_stays_queued& operator=(const input_stays_queued&) = delete;

 private:
  input_queue* q_;
};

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
  if (d->depth++ == 0) d->modal_at_start = QApplication::activeModalWidget();
}

input_block::~input_block() {
  QPointer<input_dropper>& d = dropper();
  if (!d || d->depth == 0) return;
  if (--d->depth == 0) d->wait_ended();
}

bool input_stands_idle() {
  return !dropper() || !dropper()->queue() || dropper()->queue()->idle();
}
long keys_read() { return dropper() ? dropper()->keys_read : 0; }
bool input_goes_through_the_queue() { return dropper() && dropper()->queue(); }

bool input_block::active() { return dropper() && dropper()->depth > 0; }
int input_block::dropped() { return dropper() ? dropper()->dropped() : 0; }

void show_painted(QWidget& w, int wait_ms) {
  const input_stays_queued queued;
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
  const input_stays_queued queued;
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

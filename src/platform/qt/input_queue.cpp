#include "platform/qt/input_queue.h"
#include "platform/qt/wait_gate.h"

#include <algorithm>
#include <bit>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformwindow.h>

#include "platform/late_input.h"
#include "platform/qt/focus_follower.h"
#include "platform/qt/form.h"
#include "platform/qt/x_link.h"

namespace tesmira {

namespace {

using wsi = QWindowSystemInterfacePrivate;
using ws_event = wsi::WindowSystemEvent;
using key_event = wsi::KeyEvent;
using mouse_event = wsi::MouseEvent;
using wheel_event = wsi::WheelEvent;

constexpr const char* shown_property = "tesmira_shown";
// An input the window manager has not made way for: given to the window
// in front after this (a window manager that never gives the focus).
constexpr int focus_bound_ms = 3000;
// What the native filter told of keys and closes, kept until the toolkit's
// events for them come (an input method keeps some for good).
constexpr std::size_t seen_kept = 512;

struct drain_event : QEvent {
  explicit drain_event(quint64 k) : QEvent(type()), kick(k) {}
  static QEvent::Type type() {
    static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
    return t;
  }
  quint64 kick;
};

bool is_key(const ws_event* e) { return e->type == wsi::Key; }
bool is_mouse(const ws_event* e) { return e->type == wsi::Mouse; }
// What goes to the point the pointer is at: a button, a move, the wheel.
bool is_pointer(const ws_event* e) { return e->type == wsi::Mouse || e->type == wsi::Wheel; }

// What the user gives; what the window system tells of windows (exposures,
// the focus, geometry) goes as it comes, and so does the window manager's
// frame (a non-client press is its own).
bool is_queued_kind(const ws_event* e) {
  switch (e->type) {
    case wsi::Key:
    case wsi::Wheel:
    case wsi::Enter:
    case wsi::Leave:
    case wsi::Close:
    case wsi::ContextMenu:
      return true;
    case wsi::Mouse:
      return !static_cast<const mouse_event*>(e)->nonClientArea;
    default:
      return false;
  }
}

std::unique_ptr<ws_event> copy(const ws_event* e) {
  switch (e->type) {
    case wsi::Key:
      return std::make_unique<key_event>(*static_cast<const key_event*>(e));
    case wsi::Mouse:
      return std::make_unique<mouse_event>(*static_cast<const mouse_event*>(e));
    case wsi::Wheel:
      return std::make_unique<wheel_event>(*static_cast<const wheel_event*>(e));
    case wsi::Enter:
      return std::make_unique<wsi::EnterEvent>(*static_cast<const wsi::EnterEvent*>(e));
    case wsi::Leave:
      return std::make_unique<wsi::LeaveEvent>(*static_cast<const wsi::LeaveEvent*>(e));
    case wsi::Close:
      return std::make_unique<wsi::CloseEvent>(*static_cast<const wsi::CloseEvent*>(e));
    default:
      return std::make_unique<wsi::ContextMenuEvent>(*static_cast<const wsi::ContextMenuEvent*>(e));
  }
}

QWindow* window_of(const ws_event* e) {
  switch (e->type) {
    case wsi::Enter:
      return static_cast<const wsi::EnterEvent*>(e)->enter.data();
    case wsi::Leave:
      return static_cast<const wsi::LeaveEvent*>(e)->leave.data();
    case wsi::Close:
      return static_cast<const wsi::CloseEvent*>(e)->window.data();
    case wsi::ContextMenu:
      return static_cast<const wsi::ContextMenuEvent*>(e)->window.data();
    default:
      return static_cast<const wsi::UserEvent*>(e)->window.data();
  }
}

bool is_window_close_key(const ws_event& e) {
  if (!is_key(&e)) return false;
  const auto& k = static_cast<const key_event&>(e);
  return k.keyType == QEvent::KeyPress && k.key == Qt::Key_F4 &&
         (k.modifiers & ~Qt::KeypadModifier) == Qt::AltModifier;
}

quint64 shown_serial(const QWidget* w) { return w ? w->property(shown_property).toULongLong() : 0; }

// The window in front that takes the keys: an open menu, else the dialog
// shown modally.
QWidget* in_front() {
  if (QWidget* p = QApplication::activePopupWidget()) return p;
  QWidget* m = QApplication::activeModalWidget();
  return m && m->isVisible() ? m : nullptr;
}
// A click or the wheel for a window the program is still moving into place
// is for the place it will stand at, where the user saw it.
bool being_placed(QWidget& w) {
  auto* f = qobject_cast<form*>(&w);
  return f && f->placement_on_its_way();
}
// Where a point of the screen lies in the window now, as the server would
// have reported it for input given there now.
QPointF where_in(QWindow& w, QPointF on_screen) {
  const qreal ratio = w.devicePixelRatio();
  if (w.handle())
    if (const std::optional<QPoint> at =
            point_in_window(static_cast<xcb_window_t>(w.winId()), (on_screen * ratio).toPoint()))
      return QPointF(*at) / ratio + (on_screen - on_screen.toPoint());
  return w.mapFromGlobal(on_screen);
}
// Whether the window in front is on the screen and every window shown
// stands on the server where and as large as the toolkit has it. The
// toolkit lays out a window by the place and size it has heard of; while
// the window manager frames and places a dialog just shown, or a window is
// moved or sized, the server has it otherwise for a while, and a click
// given ahead would land on what stands there only then.
bool windows_stand_where_the_toolkit_has_them() {
  // The window in front, which takes the click, stands on the screen.
  if (QWidget* front = in_front(); front && front->windowHandle() && front->windowHandle()->handle() &&
                                   !viewable(static_cast<xcb_window_t>(front->winId())))
    return false;
  std::vector<QWindow*> shown;
  std::vector<xcb_window_t> ids;
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->isVisible() && w->handle()) {
      shown.push_back(w);
      ids.push_back(static_cast<xcb_window_t>(w->winId()));
    }
  const std::vector<std::optional<QRect>> at = places_on_screen(ids);
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (at[i] && *at[i] != shown[i]->handle()->geometry()) return false;
  return true;
}
bool blocked(QWindow* w) { return QGuiApplicationPrivate::instance()->isWindowBlocked(w); }
bool takes_keys(QWindow* w) { return w && w->isVisible() && !blocked(w); }

// The window a key goes to now: the menu or dialog in front, else the
// window with the focus.
QWindow* key_window() {
  if (QWidget* front = in_front()) return front->windowHandle();
  QWindow* focus = QGuiApplication::focusWindow();
  return takes_keys(focus) ? focus : nullptr;
}

std::string name_of(QWindow* w) {
  if (!w) return {};
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == w) return top->objectName().toStdString();
  return w->objectName().toStdString();
}
std::string name_of(const QWidget* w) { return w ? w->objectName().toStdString() : std::string(); }

std::string label_of(const ws_event* e) {
  switch (e->type) {
    case wsi::Key: {
      const auto* k = static_cast<const key_event*>(e);
      const std::string what = k->keyType == QEvent::KeyRelease ? "key release " : "key press ";
      const QString text = k->unicode.isEmpty() || !k->unicode.at(0).isPrint()
                               ? QStringLiteral("0x%1").arg(k->key, 0, 16)
                               : k->unicode;
      return what + text.toStdString();
    }
    case wsi::Mouse: {
      const auto* m = static_cast<const mouse_event*>(e);
      switch (m->buttonType) {
        case QEvent::MouseMove:
          return "move";
        case QEvent::MouseButtonPress:
          return "button press " + std::to_string(static_cast<int>(m->button));
        case QEvent::MouseButtonDblClick:
          return "button double " + std::to_string(static_cast<int>(m->button));
        default:
          return "button release " + std::to_string(static_cast<int>(m->button));
      }
    }
    case wsi::Wheel:
      return "wheel";
    case wsi::Enter:
      return "enter";
    case wsi::Leave:
      return "leave";
    case wsi::Close:
      return "close";
    default:
      return "context menu";
  }
}

QPlatformInputContext* input_context() {
  QPlatformIntegration* p = QGuiApplicationPrivate::platformIntegration();
  QPlatformInputContext* ic = p ? p->inputContext() : nullptr;
  return ic && ic->isValid() ? ic : nullptr;
}

}  // namespace

void input_method_in_order() {
  // The toolkit's ibus context otherwise hands a key to the daemon and
  // goes on: its answer (the text, or the key given back) came after the
  // inputs behind it, a click on 确定 before the name typed.
  if (!qEnvironmentVariableIsSet("IBUS_ENABLE_SYNC_MODE")) qputenv("IBUS_ENABLE_SYNC_MODE", "1");
}

input_queue::input_queue(late_input_gate& gate, const int& depth, const QPointer<QWidget>& modal_at_start,
                         focus_follows_server& focus)
    : gate_(gate), depth_(depth), modal_at_start_(modal_at_start), focus_(focus), window_manager_(x_connection()) {
  connect(&window_manager_, &window_manager_keys::done, this, &input_queue::kick);
  bound_.setSingleShot(true);
  connect(&bound_, &QTimer::timeout, this, &input_queue::kick);
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &input_queue::kick);
  // It installs nothing where another handler stands.
  QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
  installed_ = QWindowSystemInterfacePrivate::eventHandler == this;
}

input_queue::~input_queue() {
  if (installed_) QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
}

void input_queue::window_shown(QWidget& w) {
  ++windows_shown_;
  standing_given_up_ = false;
  if (w.isWindow() && (w.isModal() || w.windowType() == Qt::Popup)) w.setProperty(shown_property, ++shown_);
  kick();
}

void input_queue::window_hidden() {
  ++hidden_;
  standing_given_up_ = false;
  kick();
}

void input_queue::close_asked(xcb_window_t window, std::uint32_t time) {
  closes_.emplace_back(window, time);
  if (closes_.size() > seen_kept) closes_.pop_front();
}

void input_queue::key_read(std::uint32_t time, std::uint8_t code, bool press) {
  // The key before it has been handled by the toolkit by now.
  let_method_take_keys();
  // The toolkit hands every key to the input method as it reads it, and it
  // reads a burst at once: keys typed ahead of a dialog would go through
  // the method of the box that has the focus now, before the keys before
  // them were carried out. So no key reaches the method as it is read (for
  // this one key, the box with the focus says it takes none); each goes
  // through the method of the box it reaches when its turn comes, as typed
  // slowly.
  if (method_takes_keys()) {
    method_held_ = true;
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    QMetaObject::invokeMethod(this, &input_queue::let_method_take_keys, Qt::QueuedConnection);
  }
  seen(time, code, press, method_takes_keys());
}

void input_queue::seen(std::uint32_t time, std::uint8_t code, bool press, bool method_saw) {
  keys_seen_.push_back({time, code, press, method_saw});
  if (keys_seen_.size() > seen_kept) keys_seen_.pop_front();
}

void input_queue::let_method_take_keys() {
  if (!method_held_) return;
  method_held_ = false;
  QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

bool input_queue::method_takes_keys() {
  QPlatformInputContext* ic = input_context();
  return ic && ic->inputMethodAccepted();
}

void input_queue::kick() {
  if (queue_.empty()) return;
  QCoreApplication::postEvent(this, new drain_event(++kicks_));
}

input_queue::entry input_queue::take(ws_event* e) {
  entry in;
  in.e = copy(e);
  if (e->type == wsi::Close) {
    // The time the window manager gave with its request, in the order the
    // requests came.
    const QWindow* w = window_of(e);
    const auto id = w && w->handle() ? static_cast<xcb_window_t>(w->winId()) : xcb_window_t{0};
    for (auto it = closes_.begin(); it != closes_.end(); ++it)
      if (it->first == id) {
        in.stamp = it->second;
        closes_.erase(closes_.begin(), it + 1);
        break;
      }
    // A close box clicked takes no keyboard from us: a close that follows
    // a key the window manager took is that key's.
    in.by_key = std::exchange(close_key_taken_, false);
  } else if (e->type != wsi::Enter && e->type != wsi::Leave && e->type != wsi::ContextMenu) {
    in.stamp = static_cast<std::uint32_t>(static_cast<const wsi::UserEvent*>(e)->timestamp);
  }
  if (is_key(e)) {
    const auto* k = static_cast<const key_event*>(e);
    const bool press = k->keyType != QEvent::KeyRelease;
    for (auto it = keys_seen_.begin(); it != keys_seen_.end(); ++it)
      if (it->time == in.stamp && it->code == (k->nativeScanCode & 0xff) && it->press == press) {
        in.method_saw = it->method_saw;
        // Those before it never came: an input method kept them.
        keys_seen_.erase(keys_seen_.begin(), it + 1);
        break;
      }
  }
  return in;
}

bool input_queue::sendEvent(ws_event* e) {
  if (e->type == wsi::ActivatedWindow) {
    const QWindow* w = static_cast<wsi::ActivatedWindowEvent*>(e)->activated.data();
    if (w && !w->isVisible()) {
      focus_.hidden_made_active();
      return true;
    }
  }
  if (!is_queued_kind(e)) return QWindowSystemEventHandler::sendEvent(e);
  entry in = take(e);
  if (drop_if_late(in)) return true;
  if (queue_.empty() && !settling_ && can_go(in) == state::go) {
    carry_out(std::move(in));
    return true;
  }
  in.waited = true;
  // The window manager's close comes in its own time, behind input given
  // after the key it closed for: it goes before that input.
  auto at = queue_.end();
  if (in.e->type == wsi::Close && in.stamp)
    at = std::find_if(queue_.begin(), queue_.end(),
                      [&](const entry& q) { return q.stamp && static_cast<std::int32_t>(q.stamp - in.stamp) > 0; });
  queue_.insert(at, std::move(in));
  kick();
  return true;
}

bool input_queue::event(QEvent* e) {
  if (e->type() != drain_event::type()) return QObject::event(e);
  // Posted after the input before it was carried out, so behind what that
  // input posted and what the window system told meanwhile.
  if (static_cast<drain_event*>(e)->kick == kicks_) {
    settling_ = false;
    drain();
  }
  return true;
}

// Given once the wait's banner had stood long enough to be seen: the user
// gave it to a program they saw busy.
// A release goes as its press went: a click whose press was carried out
// ends where it began, one whose press was dropped leaves nothing behind.
bool input_queue::drop_if_late(entry& in) {
  const ws_event* e = in.e.get();
  bool* dropped_press = nullptr;
  bool release = false;
  if (is_key(e)) {
    const auto& k = static_cast<const key_event&>(*e);
    dropped_press = &dropped_keys_[k.nativeScanCode & 0xff];
    release = k.keyType == QEvent::KeyRelease;
  } else if (is_mouse(e) && static_cast<const mouse_event&>(*e).buttonType != QEvent::MouseMove) {
    const auto& m = static_cast<const mouse_event&>(*e);
    const int b = std::countr_zero(static_cast<unsigned>(m.button)) & 31;
    dropped_press = &dropped_buttons_[static_cast<std::size_t>(b)];
    release = m.buttonType == QEvent::MouseButtonRelease;
  }
  if (release) {
    if (!*dropped_press) return false;
    *dropped_press = false;
  } else {
    if (!gate_.given_to_a_seen_banner(in.stamp)) return false;
    if (dropped_press) *dropped_press = true;
  }
  record(in, false, "given while the wait's banner stood");
  return true;
}

input_queue::state input_queue::can_go(const entry& next) const {
  return can_go_to_focus(is_key(next.e.get()), window_of(next.e.get()));
}

input_queue::state input_queue::can_go_to_focus(bool key, QWindow* given_to) const {
  if (drawing > 0 || window_manager_.pending()) return state::later;
  QWidget* front = in_front();
  // A wait stands: only a box it opened takes input meanwhile.
  if (depth_ > 0 && (!front || front == modal_at_start_.data())) return state::later;
  // The input carried out now has not returned: only a dialog or a menu it
  // opened since it began takes input meanwhile. Once that has gone, what
  // comes next waits until the input that opened it has returned (the
  // caller of the dialog has read it and done its work).
  if (!carrying_.empty() && (!front || shown_serial(front) <= carrying_.back().shown_before)) return state::later;
  if (!key) {
    if (!front) return state::go;
    return front->windowHandle() && front->windowHandle()->isExposed() && !being_placed(*front) ? state::go
                                                                                                 : state::focus;
  }
  if (front && front->windowType() == Qt::Popup) return state::go;
  QWindow* focus = QGuiApplication::focusWindow();
  if (front) return focus && focus == front->windowHandle() ? state::go : state::focus;
  if (QWindow* coming = focus_.focus_on_its_way(); coming != focus && takes_keys(coming)) return state::focus;
  if (takes_keys(focus)) return state::go;
  // No window of ours has the toolkit's focus (a desktop without a window
  // manager sends keys to the window under the pointer): the window the
  // key was typed into, while it stands and is not blocked.
  return takes_keys(given_to) ? state::go : state::focus;
}

void input_queue::drain() {
  while (!queue_.empty()) {
    if (drop_if_late(queue_.front())) {
      queue_.pop_front();
      continue;
    }
    switch (can_go(queue_.front())) {
      case state::later:
        focus_wait_.invalidate();
        return;
      case state::focus: {
        // Given up on once, a window the window manager never gave the
        // focus takes what follows at once: each key need not wait anew.
        QWidget* front = in_front();
        QWindow* awaited = front ? front->windowHandle() : nullptr;
        if (!front && is_key(queue_.front().e.get())) {
          awaited = focus_.focus_on_its_way();
          if (!awaited) awaited = window_of(queue_.front().e.get());
        }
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
        if (!is_pointer(queue_.front().e.get()) || standing_given_up_ || windows_stand_where_the_toolkit_has_them()) {
          standing_wait_.invalidate();
          break;
        }
        // Given up on once (a window manager that never tells a window
        // where its frame put it), until the windows shown change.
        if (!standing_wait_.isValid()) standing_wait_.start();
        if (const qint64 left = focus_bound_ms - standing_wait_.elapsed(); left > 0) {
          bound_.start(static_cast<int>(left));
          return;
        }
        standing_given_up_ = true;
        break;
    }
    focus_wait_.invalidate();
    bound_.stop();
    entry next = std::move(queue_.front());
    queue_.pop_front();
    carry_out(std::move(next));
    // What it did to the windows is for the event loop to settle first.
    if (settling_) return;
  }
}

// What decides where the next input goes.
quint64 input_queue::topology() const {
  quint64 h = windows_shown_ * 1000003u + hidden_;
  h = h * 31 + reinterpret_cast<quintptr>(QGuiApplication::focusWindow());
  h = h * 31 + reinterpret_cast<quintptr>(QApplication::activePopupWidget());
  h = h * 31 + reinterpret_cast<quintptr>(QApplication::activeModalWidget());
  return h;
}

void input_queue::carry_out(entry in) {
  std::string why;
  if (!aim(in, why)) {
    record(in, false, why);
    kick();
    return;
  }
  let_method_take_keys();
  record(in, true, {});
  const quint64 before = topology();
  carrying_.push_back({shown_});
  // Synchronously: when it returns, the input has been carried out (a
  // dialog it opened has been answered and its caller has gone on).
  if (is_window_close_key(*in.e)) {
    // Alt+F4 is the window manager's, and reaches the program only where
    // none takes it, or where a menu of the program still held the
    // keyboard when it was typed (the menu's item chosen by a key before
    // it, not yet carried out): it closes the window in front, as the
    // window manager would have once the keys before it were carried out.
    wsi::CloseEvent close(static_cast<key_event&>(*in.e).window);
    QGuiApplicationPrivate::processWindowSystemEvent(&close);
  } else if (!give_to_input_method(in)) {
    QGuiApplicationPrivate::processWindowSystemEvent(in.e.get());
  }
  // What it posted for later (the close its 确定 asks for, an input
  // method's text) runs before the next input, while it still counts as
  // being carried out: a box a queued call opens is its.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  carrying_.pop_back();
  // A window shown or gone, the focus moved: the event loop hears what the
  // window system makes of it before the next input goes.
  if (topology() != before) {
    settling_ = true;
    QCoreApplication::postEvent(this, new drain_event(++kicks_));
  }
}

// A key the input method of the box it reaches has not seen (typed ahead,
// while a window without one had the focus) goes through it, as it would
// have typed slowly.
bool input_queue::give_to_input_method(entry& in) {
  if (!is_key(in.e.get()) || in.method_saw) return false;
  QPlatformInputContext* ic = input_context();
  if (!ic || !ic->inputMethodAccepted()) return false;
  const auto& k = static_cast<const key_event&>(*in.e);
  QKeyEvent ev(k.keyType, k.key, k.modifiers, k.nativeScanCode, k.nativeVirtualKey, k.nativeModifiers, k.unicode,
               k.repeat, k.repeatCount);
  ev.setTimestamp(k.timestamp);
  // A key the method gives back comes again as the toolkit's: it has seen it.
  seen(in.stamp, static_cast<std::uint8_t>(k.nativeScanCode & 0xff), k.keyType != QEvent::KeyRelease, true);
  return ic->filterEvent(&ev);
}

// Gives the input the window it goes to now; false (with why) when it has
// none, or when it is a key release whose press went to another window
// (the key that chose a menu item has nothing to end in the dialog it
// opened).
bool input_queue::aim(entry& in, std::string& why) {
  ws_event& e = *in.e;
  switch (e.type) {
    case wsi::Key: {
      auto& k = static_cast<key_event&>(e);
      QWindow* to = key_window();
      if (!to) to = k.window;
      const auto code = static_cast<std::size_t>(k.nativeScanCode & 0xff);
      QPointer<QWindow>& pressed = pressed_[code];
      const bool release = k.keyType == QEvent::KeyRelease;
      if (!to) {
        // Its press went to a window gone since (the dialog the press
        // closed, where nothing gives another window the focus after it).
        if (release && down_[code]) {
          down_[code] = false;
          pressed = nullptr;
          why = "a key release whose press went elsewhere";
        } else {
          why = "no window takes keys";
        }
        return false;
      }
      k.window = to;
      k.flags &= ~ws_event::NullWindow;
      down_[code] = !release;
      if (!release) {
        pressed = to;
        return true;
      }
      const bool same = !pressed || pressed == to;
      pressed = nullptr;
      if (!same) why = "a key release whose press went elsewhere";
      return same;
    }
    case wsi::Mouse: {
      auto& m = static_cast<mouse_event&>(e);
      if (in.waited) {
        // A press goes to what lies under the pointer now; what follows it
        // until the buttons are up goes where the press went, as the window
        // system's grab sends it.
        QWindow* to = press_window_ && m.buttonType != QEvent::MouseButtonPress ? press_window_.data() : nullptr;
        if (!to) to = QGuiApplication::topLevelAt(m.globalPos.toPoint());
        if (!to) to = m.window.data();
        if (!to) {
          why = "no window under the pointer";
          return false;
        }
        m.window = to;
        m.localPos = where_in(*to, m.globalPos);
      }
      if (m.buttonType == QEvent::MouseButtonPress) press_window_ = m.window;
      else if (m.buttons == Qt::NoButton) press_window_ = nullptr;
      if (!m.window) why = "no window under the pointer";
      return m.window;
    }
    case wsi::Wheel: {
      auto& w = static_cast<wheel_event&>(e);
      if (in.waited) {
        if (QWindow* to = QGuiApplication::topLevelAt(w.globalPos.toPoint())) {
          w.window = to;
          w.localPos = where_in(*to, w.globalPos);
        }
      }
      if (!w.window) why = "no window under the pointer";
      return w.window;
    }
    case wsi::Close: {
      // The window manager closes the window it has active when it reads
      // the key: a dialog the keys before it opened since stands in front
      // of it, and is the one closed.
      auto& c = static_cast<wsi::CloseEvent&>(e);
      // Its key closes what takes the keys at its turn (a window the
      // program gave them since the key was typed included), not what the
      // window manager had active as it read the key.
      if (in.by_key) {
        QWindow* coming = focus_.focus_on_its_way();
        if (QWindow* keys = !in_front() && takes_keys(coming) ? coming : key_window()) c.window = keys;
      }
      if (!c.window || !c.window->isVisible() || blocked(c.window)) {
        QWidget* front = in_front();
        c.window = front ? front->windowHandle() : key_window();
      }
      if (!c.window) why = "no window to close";
      return c.window;
    }
    case wsi::ContextMenu:
      if (!window_of(&e)) why = "its window is gone";
      return window_of(&e);
    default:
      // The pointer's entering and leaving: the toolkit keeps track of
      // where it is, a window since gone included.
      return true;
  }
}

void input_queue::record(const entry& in, bool carried_out, const std::string& why) const {
  if (!detail::tracing()) return;
  input_fate f;
  f.input = label_of(in.e.get());
  f.server_time = in.stamp;
  f.waited = in.waited;
  f.carried_out = carried_out;
  f.why = why;
  QWindow* w = window_of(in.e.get());
  f.window = name_of(w);
  if (is_key(in.e.get())) {
    f.control = name_of(QApplication::focusWidget());
  } else if (is_mouse(in.e.get()) || in.e->type == wsi::Wheel) {
    const QPointF at = is_mouse(in.e.get()) ? static_cast<const mouse_event&>(*in.e).globalPos
                                            : static_cast<const wheel_event&>(*in.e).globalPos;
    f.control = name_of(QApplication::widgetAt(at.toPoint()));
  }
  detail::trace(f);
}

}  // namespace tesmira

#include "platform/qt/wait_gate.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QInputEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/late_input.h"
#include "platform/qt/focus_follower.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/input_trace.h"
#include "platform/qt/stray_input.h"
#include "platform/qt/x_link.h"

namespace tesmira {

namespace {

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

// Marks in the X server's stream of events: a property changed on a window
// of our own, whose notification carries the server's time and comes after
// every event the server sent before it.
class x_marks {
 public:
  explicit x_marks(xcb_connection_t* c) : c_(c) {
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
  ~x_marks() {
    if (window_) xcb_destroy_window(c_, window_);
  }
  x_marks(const x_marks&) = delete;
  x_marks& operator=(const x_marks&) = delete;
  bool ok() const { return window_ != 0; }
  // Sent after the requests before it (the banner's drawing, its unmap),
  // so the server carries it out after them.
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

class input_dropper : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit input_dropper(QObject* parent) : QObject(parent) {
    if (xcb_connection_t* c = x_connection()) {
      marks_ = std::make_unique<x_marks>(c);
      if (!marks_->ok()) {
        marks_.reset();
      } else {
        focus_ = std::make_unique<focus_follows_server>(c);
        if (std::strcmp(qVersion(), QT_VERSION_STR) != 0) {
          say_toolkit_delivers("Qt " + std::string(qVersion()) + " 不是编译时的 Qt " QT_VERSION_STR);
        } else {
          queue_ = std::make_unique<input_queue>(gate_, depth, modal_at_start, *focus_);
          if (!queue_->installed()) {
            queue_.reset();
            say_toolkit_delivers("工具包的窗口系统事件已有别的处理者");
          } else {
            stray_ = std::make_unique<stray_input>(c);
          }
        }
      }
    }
    // For good, not only while a wait stands: its input may come in long
    // after it ended.
    qApp->installEventFilter(this);
    if (marks_) qApp->installNativeEventFilter(this);
  }
  ~input_dropper() override {
    if (marks_ && qApp) qApp->removeNativeEventFilter(this);
  }
  int depth = 0;
  int dropped_here = 0;
  long keys_read = 0;
  QPointer<QWidget> modal_at_start;
  input_queue* queue() const { return queue_.get(); }
  focus_follows_server* focus() const { return queue_ ? focus_.get() : nullptr; }

  void wait_began() {
    modal_at_start = QApplication::activeModalWidget();
    if (marks_) gate_.wait_began();
  }
  void banner_on_screen() {
    if (marks_ && depth > 0 && gate_.banner_shown()) marks_->mark();
  }
  // The X server is told of the end, and its time comes back in its
  // stream; what it stamped before runs but for what was given once the
  // banner stood long enough, and nothing waits. Without an X server (the
  // offscreen platform of the tests) no window system holds input back,
  // and its stamps are no clock's.
  void wait_ended() {
    if (!marks_) return;
    gate_.wait_ended();
    marks_->mark();
    // What was queued meanwhile goes on after it.
    if (queue_) queue_->kick();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && focus_)
      if (auto* w = qobject_cast<QWindow*>(o); w && w->isTopLevel()) focus_->watch(*w);
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous())
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) {
        if (e->type() == QEvent::Show) {
          if (queue_) queue_->window_shown(*w);
        } else {
          if (focus_) focus_->window_gone();
          if (queue_) queue_->window_hidden();
        }
      }
    // A window come to where it was being placed may take the click that
    // waits for it.
    if (queue_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) queue_->kick();
    if (queue_ && queue_->method_held() && e->type() == QEvent::InputMethodQuery) {
      auto* q = static_cast<QInputMethodQueryEvent*>(e);
      if (q->queries() & Qt::ImEnabled) {
        // The box answers the rest as ever; it takes no key for now.
        o->event(e);
        q->setValue(Qt::ImEnabled, false);
        q->accept();
        return true;
      }
    }
    // The queue judges every input as it comes from the window system.
    if (queue_ || !is_user_input(e)) return false;
    // As the toolkit delivers: what comes during the wait cannot be held.
    if (depth > 0) return !in_new_box(o) && drop(e);
    if (!marks_ || !is_pointer_input(e) || !e->spontaneous()) return false;
    const auto stamp = static_cast<const QInputEvent*>(e)->timestamp();
    return gate_.given_to_a_seen_banner(static_cast<std::uint32_t>(stamp)) && drop(e);
  }

  // Keys are judged before an input method or the toolkit's shortcuts have
  // them, the close box before the toolkit makes it a close of the window.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
      case XCB_GE_GENERIC:
        if (queue_) stray_->pointer_to_a_window_of_ours(*static_cast<xcb_generic_event_t*>(message));
        return false;
      case XCB_FOCUS_OUT: {
        // Taken by another program's grab of the keyboard: a window
        // manager's key (a menu of ours grabs it too, and is no such key).
        const auto* f = reinterpret_cast<const xcb_focus_out_event_t*>(e);
        if (queue_ && f->mode == XCB_NOTIFY_MODE_GRAB && f->detail != XCB_NOTIFY_DETAIL_POINTER &&
            !QApplication::activePopupWidget())
          queue_->keyboard_taken(f->event);
        return false;
      }
      case XCB_CONFIGURE_NOTIFY:
        if (!queue_) return false;
        if (e->response_type & 0x80)
          queue_->configure_sent(reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window);
        // A window come to stand where the toolkit has it (told by the
        // window manager where its frame put it) may take the click that
        // waits for it.
        queue_->kick();
        return false;
      case XCB_EXPOSE:
        // Its frame shown, a window is on the screen.
        if (queue_) queue_->kick();
        return false;
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (!marks_->is_mark(*p)) return false;
        gate_.mark_time(p->time);
        if (queue_) queue_->kick();
        return true;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE: {
        const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
        const bool press = (e->response_type & 0x7f) == XCB_KEY_PRESS;
        ++keys_read;
        if (queue_) stray_->key_to_a_window_of_ours(*static_cast<xcb_key_press_event_t*>(message));
        if (!queue_ && depth > 0) return false;
        // A release goes as its press went.
        bool& dropped_press = dropped_keys_[k->detail];
        const bool drop_it = press ? gate_.given_to_a_seen_banner(k->time) : dropped_press;
        dropped_press = press && drop_it;
        if (drop_it)
          return dropped_read(std::string(press ? "key press" : "key release") + " code " + std::to_string(k->detail),
                              k->time);
        if (queue_) queue_->key_read(k->time, k->detail, press);
        return false;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (!marks_->is_close(*m)) return false;
        // The time of the key or the click on the close box (0 from a
        // window manager that gives none).
        const std::uint32_t time = m->data.data32[1];
        if (!queue_ && depth > 0) return false;
        if (gate_.given_to_a_seen_banner(time)) return dropped_read("close", time);
        if (queue_) queue_->close_asked(m->window, time);
        return false;
      }
      default:
        return false;
    }
  }

 private:
  static void say_toolkit_delivers(const std::string& why) {
    std::fprintf(stderr, "Tesmira: %s，输入按工具包自己的方式送达，没有程序的输入队列\n", why.c_str());
  }
  bool drop(QEvent* e) {
    ++dropped_here;
    if (e && e->type() == QEvent::Close) e->ignore();
    return true;
  }
  bool dropped_read(const std::string& what, std::uint32_t time) {
    if (detail::tracing()) {
      input_fate f;
      f.input = what;
      f.server_time = time;
      f.why = "given while the wait's banner stood";
      detail::trace(f);
    }
    return drop(nullptr);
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
  std::array<bool, 256> dropped_keys_{};
  std::unique_ptr<x_marks> marks_;
  std::unique_ptr<focus_follows_server> focus_;
  std::unique_ptr<input_queue> queue_;
  std::unique_ptr<stray_input> stray_;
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
  if (d->depth++ == 0) d->wait_began();
}

input_block::~input_block() {
  QPointer<input_dropper>& d = dropper();
  if (!d || d->depth == 0) return;
  if (--d->depth == 0) d->wait_ended();
}

bool input_block::active() { return dropper() && dropper()->depth > 0; }
int input_block::dropped() { return dropper() ? dropper()->dropped_here : 0; }
void input_block::banner_on_screen() {
  if (dropper()) dropper()->banner_on_screen();
}

input_held_while_drawing::input_held_while_drawing() : q_(dropper() ? dropper()->queue() : nullptr) {
  if (q_) ++q_->drawing;
}
input_held_while_drawing::~input_held_while_drawing() {
  if (q_ && --q_->drawing == 0) q_->kick();
}

void give_the_keys_to(QWidget& window) {
  window.raise();
  window.activateWindow();
  if (dropper() && dropper()->focus() && window.windowHandle())
    dropper()->focus()->activation_asked(*window.windowHandle());
}

bool input_stands_idle() { return !dropper() || !dropper()->queue() || dropper()->queue()->idle(); }
bool input_waits() { return dropper() && dropper()->queue() && dropper()->queue()->waits(); }
long keys_read() { return dropper() ? dropper()->keys_read : 0; }
bool input_goes_through_the_queue() { return dropper() && dropper()->queue(); }

}  // namespace tesmira

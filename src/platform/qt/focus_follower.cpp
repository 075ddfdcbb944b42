/*
 * Moves the X server's input focus and the toolkit's record of it into step through raw xcb calls.
 * When a watched window hides, the server's focus is set at once on the next window; follow works
 * the other way, reading the server's focus and sending the matching window of ours an activation
 * message. Both leave their target in on_its_way_, which stands until focus_on_its_way finds it
 * focused or hidden.
 */
#include "platform/qt/focus_follower.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>

namespace tesmira {

focus_follows_server::focus_follows_server(xcb_connection_t* c) : c_(c) {
  static const char name[] = "_NET_ACTIVE_WINDOW";
  // Without a reply active_ stays XCB_ATOM_NONE, and follow then does nothing.
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr);
  if (r) active_ = r->atom;
  std::free(r);
}

void focus_follows_server::window_gone() {
  QWindow* focus = QGuiApplication::focusWindow();
  if (!focus || !focus->isVisible()) follow(focus);
}

void focus_follows_server::keys_stay_with_us(const QWindow& going) {
  if (QGuiApplication::focusWindow() != &going) return;
  QWindow* next = QGuiApplication::modalWindow();
  // The modal window may be the very one going; its transient parent is then the next choice.
  if (!next || next == &going) next = going.transientParent();
  // The handle is checked first because winId would create a native window for one that has none.
  if (!next || next == &going || !next->isVisible() || !next->handle()) return;
  xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(next->winId()), XCB_CURRENT_TIME);
  xcb_flush(c_);
  on_its_way_ = next;
}

QWindow* focus_follows_server::focus_on_its_way() {
  if (on_its_way_ && (!on_its_way_->isVisible() || QGuiApplication::focusWindow() == on_its_way_))
    on_its_way_ = nullptr;
  return on_its_way_;
}

void focus_follows_server::watch(QWindow& w) {
  static const char watched[] = "tesmira_focus_watched";
  // The mark keeps a window watched twice from getting a second connection.
  if (w.property(watched).toBool()) return;
  w.setProperty(watched, true);
  QObject::connect(&w, &QWindow::visibleChanged, &watches_, [this, &w](bool visible) {
    if (!visible) keys_stay_with_us(w);
  });
}

void focus_follows_server::follow(const QWindow* except) {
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
    // xcb only queues requests, so without a flush the message could wait for some later call.
    xcb_flush(c_);
    on_its_way_ = w;
    return;
  }
}

}  // namespace tesmira

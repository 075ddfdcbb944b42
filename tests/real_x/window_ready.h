#pragma once
// A test's own window, shown on the real X server, before the test clicks
// at a point of it or types into it: on the screen, with the focus, and
// standing where the toolkit believes it stands. The window manager frames
// and places a window in its own time (seconds on a loaded machine), and a
// click given at a place read before the toolkit heard of the move landed
// beside the button.

#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform_qt/qt_test_app.h"
#include "x_session.h"

namespace tesmira::testing {

// What the program's own connection to the X server hears of one of its
// windows, counted as the toolkit takes each event in: once the events pass
// that took one in has returned, the toolkit has handled it and every event
// before it.
struct program_hears : QAbstractNativeEventFilter {
  explicit program_hears(std::uint32_t window, std::uint32_t mark_atom = 0) : window(window), mark_atom(mark_atom) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~program_hears() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
      case XCB_REPARENT_NOTIFY: {
        const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
        if (r->event == window && r->window == window) ++reparented;
        break;
      }
      case XCB_MAP_NOTIFY: {
        const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
        if (m->event == window && m->window == window) ++mapped;
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window == window && p->atom == mark_atom) ++marks;
        break;
      }
      case XCB_FOCUS_IN:
        if (reinterpret_cast<const xcb_focus_in_event_t*>(e)->event == window) ++focused;
        break;
      case XCB_CLIENT_MESSAGE:
        if (reinterpret_cast<const xcb_client_message_event_t*>(e)->window == window) ++messages;
        break;
      default: break;
    }
    return false;
  }
  const std::uint32_t window, mark_atom;
  int reparented = 0, mapped = 0, marks = 0, focused = 0, messages = 0;
};


inline bool stands_ready(QWidget& w, screen_reader& screen) {
  return run_events_until(
      [&] {
        if (!w.windowHandle() || !w.windowHandle()->isExposed()) return false;
        // Without a window manager no one gives a window the focus: the
        // keys go to the window under the pointer.
        if (session->has_window_manager() && QGuiApplication::focusWindow() != w.windowHandle()) return false;
        const box inside = screen.inside_of(static_cast<std::uint32_t>(w.winId()));
        return inside.width > 0 && QPoint(inside.x, inside.y) == w.mapToGlobal(QPoint(0, 0));
      },
      hang_bound_ms);
}

// Returns once the X server has carried out every request the program sent
// (a wait's end marked among them): a request with a reply is answered
// only after every request before it. Input a test gives after this comes
// after them in the server's stream.
inline void program_requests_carried_out() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace tesmira::testing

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

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform_qt/qt_test_app.h"
#include "x_session.h"

namespace tesmira::testing {

inline bool stands_ready(QWidget& w, screen_reader& screen) {
  return run_events_until(
      [&] {
        if (!w.windowHandle() || !w.windowHandle()->isExposed() || QGuiApplication::focusWindow() != w.windowHandle())
          return false;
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

/*
 * Asks the X server directly over the toolkit's connection, and blocks until the replies are in.
 * Without a connection the queries come back empty or false and the wait returns at once, so
 * callers need no check of their own. Replies and errors are malloc'ed by xcb and freed here.
 */
#include "platform/qt/x_link.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QtGui/qguiapplication_platform.h>

namespace tesmira {

// Also null before the application object exists; the connection stays the toolkit's, so never
// disconnect it.
xcb_connection_t* x_connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

void wait_for_window_system() {
  xcb_connection_t* c = x_connection();
  if (!c) return;
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}


std::optional<QPoint> point_in_window(xcb_window_t window, QPoint on_screen) {
  if (!window) return std::nullopt;
  // front() is valid even without a connection: the result has one entry per window asked.
  const std::optional<QRect> place = places_on_screen({window}).front();
  if (!place) return std::nullopt;
  // With the inside's corner at (100, 130), screen point (110, 150) becomes (10, 20).
  return on_screen - place->topLeft();
}

std::vector<std::optional<QRect>> places_on_screen(const std::vector<xcb_window_t>& windows) {
  std::vector<std::optional<QRect>> out(windows.size());
  xcb_connection_t* c = x_connection();
  if (!c) return out;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return out;
  std::vector<std::pair<xcb_translate_coordinates_cookie_t, xcb_get_geometry_cookie_t>> asked;
  asked.reserve(windows.size());
  // Send all requests before reading a reply; reading inside this loop would cost a round trip per
  // window.
  for (const xcb_window_t w : windows)
    asked.emplace_back(xcb_translate_coordinates(c, w, screen->root, 0, 0), xcb_get_geometry(c, w));
  for (std::size_t i = 0; i < asked.size(); ++i) {
    // A window gone meanwhile is no error of the program's.
    xcb_generic_error_t* error = nullptr;
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(c, asked[i].first, &error);
    std::free(error);
    error = nullptr;
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, asked[i].second, &error);
    std::free(error);
    // The geometry's own x and y are relative to the parent, perhaps a frame, so only its size is
    // used.
    if (at && size) out[i] = QRect(at->dst_x, at->dst_y, size->width, size->height);
    std::free(at);
    std::free(size);
  }
  return out;
}

bool viewable(xcb_window_t window) { return viewable(x_connection(), window); }

bool viewable(xcb_connection_t* c, xcb_window_t window) {
  if (!c || !window) return false;
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* r =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
  std::free(error);
  // A mapped window under an unmapped ancestor reports UNVIEWABLE, hence false; a failed request
  // leaves r null, also false.
  const bool on_screen = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(r);
  return on_screen;
}

}  // namespace tesmira

#include "platform/qt/x_link.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QPoint>
#include <QtGui/qguiapplication_platform.h>

namespace tesmira {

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
  xcb_connection_t* c = x_connection();
  if (!c || !window) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return std::nullopt;
  xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
      c,
      xcb_translate_coordinates(c, screen->root, window, static_cast<std::int16_t>(on_screen.x()),
                                static_cast<std::int16_t>(on_screen.y())),
      nullptr);
  if (!r) return std::nullopt;
  const QPoint at(r->dst_x, r->dst_y);
  std::free(r);
  return at;
}

}  // namespace tesmira

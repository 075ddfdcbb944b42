/*
 * Rewrites key and pointer events in place so that they name one of the toolkit's own windows. The
 * constructor asks the server for the input extension's opcode, and the pointer path does nothing
 * while that opcode is zero. An event already aimed at a known window, or one for which no window
 * is found, passes unchanged.
 */
#include "platform/qt/stray_input.h"

#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QPoint>
#include <QWindow>

#include "platform/qt/x_link.h"

namespace tesmira {

namespace {

// The fixed part of the input extension's (XI 2) device events as xcb
// lays them out: the full sequence number stands behind `child`.
struct xi2_device_event {
  std::uint8_t response_type, extension;
  std::uint16_t sequence;
  std::uint32_t length;
  std::uint16_t event_type, deviceid;
  std::uint32_t time, detail, root, event, child, full_sequence;
  std::int32_t root_x, root_y, event_x, event_y;  // 16.16 fixed point
};
constexpr std::uint16_t xi_button_press = 4, xi_motion = 6;

// The handle is tested first, since winId() would create a native window for a QWindow that has
// none yet.
bool known(xcb_window_t id) {
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id) return true;
  return false;
}

}  // namespace

stray_input::stray_input(xcb_connection_t* c) {
  const char name[] = "XInputExtension";
  xcb_query_extension_reply_t* r =
      xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
  if (r && r->present) input_extension_ = r->major_opcode;
  std::free(r);
}

void stray_input::key_to_a_window_of_ours(xcb_key_press_event_t& k) const {
  if (known(k.event)) return;
  QWindow* any = nullptr;
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() && w->isVisible() && w->isTopLevel()) {
      any = w;
      break;
    }
  QWindow* focus = QGuiApplication::focusWindow();
  if (focus && focus->handle()) any = focus;
  if (any) k.event = static_cast<xcb_window_t>(any->winId());
}

void stray_input::pointer_to_a_window_of_ours(xcb_generic_event_t& e) const {
  if (!input_extension_ || (e.response_type & 0x7f) != XCB_GE_GENERIC) return;
  auto* d = reinterpret_cast<xi2_device_event*>(&e);
  // The range also takes in 5, the button release.
  if (d->extension != input_extension_ || d->event_type < xi_button_press || d->event_type > xi_motion) return;
  if (known(d->event)) return;
  const QPoint at(d->root_x >> 16, d->root_y >> 16);
  QWindow* to = QGuiApplication::topLevelAt(at);
  if (!to || !to->handle()) return;
  const auto id = static_cast<xcb_window_t>(to->winId());
  const std::optional<QPoint> inside = point_in_window(id, at);
  if (!inside) return;
  d->event = id;
  d->child = XCB_NONE;
  // The whole pixels are shifted as unsigned because a place may be negative, and the fraction
  // comes from the root position: root 100.5 with 60 inside the window gives 60.5.
  d->event_x = static_cast<std::int32_t>(static_cast<std::uint32_t>(inside->x()) << 16) | (d->root_x & 0xffff);
  d->event_y = static_cast<std::int32_t>(static_cast<std::uint32_t>(inside->y()) << 16) | (d->root_y & 0xffff);
}

}  // namespace tesmira

#include "platform/qt/x_link.h"

#include <cstdlib>

#include <QGuiApplication>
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

}  // namespace tesmira

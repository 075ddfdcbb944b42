#include "platform/qt/window_manager_keys.h"

#include <cstdlib>

namespace tesmira {

namespace {
// A window manager that takes the keyboard and never answers a request.
constexpr int answer_bound_ms = 3000;
}  // namespace

window_manager_keys::window_manager_keys(xcb_connection_t* c) : c_(c) {
  bound_.setSingleShot(true);
  connect(&bound_, &QTimer::timeout, this, [this] {
    asked_ = XCB_WINDOW_NONE;
    emit done();
  });
}

bool window_manager_keys::managed(xcb_window_t window) const {
  // A window the window manager frames has the frame for its parent.
  xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, window), nullptr);
  const bool framed = r && r->parent != r->root;
  std::free(r);
  return framed;
}

void window_manager_keys::keyboard_taken(xcb_window_t window) {
  if (pending() || !managed(window)) return;
  // Redirected to the window manager, which answers it behind what it did
  // for the key it had before.
  const std::uint32_t border = 0;
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_BORDER_WIDTH, &border);
  xcb_flush(c_);
  asked_ = window;
  bound_.start(answer_bound_ms);
}

void window_manager_keys::answered(xcb_window_t window) {
  if (!pending() || window != asked_) return;
  asked_ = XCB_WINDOW_NONE;
  bound_.stop();
  emit done();
}

}  // namespace tesmira

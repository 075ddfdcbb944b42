#pragma once
// A window that long work on the user-interface thread must show before the
// work starts (the wait banner, the splash). The work holds the event loop,
// so the window would stay as the window system first maps it: blank.

#include <functional>

class QWidget;

namespace tesmira {

// While one stands, what the user does to the program's windows (clicks,
// keys, the wheel, a window's close box) is dropped, not kept for later: a
// wait runs the event loop to paint and fetch, and a click given meanwhile
// would otherwise run in the middle of the work or once it ends, long after
// the user gave up on it. A box that opens while it stands (over the windows
// of its start) still takes input. Blocks nest; the last one to go first
// drops what the window system still holds of the wait.
class input_block {
 public:
  input_block();
  ~input_block();
  input_block(const input_block&) = delete;
  input_block& operator=(const input_block&) = delete;
  static bool active();
  // User events dropped since the program started.
  static int dropped();
};

// Watches what the user types and clicks from the program's first window
// on: the input of a wait is dropped (input_block), and input given before
// a window can take it waits in one queue, keys and clicks in the order
// given, each carried out once the one before it is done (a dialog it
// opened stands with the focus, or it has returned), so that keys typed
// ahead of a dialog reach it and keys after its closing key reach the
// window that has the focus then.
void watch_user_input();

// Shows `w` (a top-level window), raises it and returns once the window
// system has it on screen with its contents drawn: a new window is mapped,
// and on a desktop with a window manager exposed, some time after show(),
// and a repaint before that draws nothing. User input stays queued
// meanwhile. Gives up after `wait_ms` (a window system that never exposes
// the window must not hold the program).
void show_painted(QWidget& w, int wait_ms = 2000);

// Returns once the window system has taken a top-level window just hidden
// off the screen (the window manager's frame round it too) and the
// program's windows it covered are drawn again (user input stays queued
// meanwhile).
void wait_until_uncovered(QWidget& hidden);

// Runs the event loop until `w` (a shown top-level window) stands as
// `standing` says (maximised by the window manager, say) and the window
// system has it drawn at the size it has then: until then the screen shows
// it at its old size, blank. Checked at the window's own events (resize,
// expose, state change, paint); gives up after `wait_ms` (a window manager
// that never does what was asked must not hold the program).
void wait_until_drawn(QWidget& w, const std::function<bool()>& standing, int wait_ms = 3000);

}  // namespace tesmira

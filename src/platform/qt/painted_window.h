#pragma once
// A window that long work on the user-interface thread must show before the
// work starts (the wait banner, the splash). The work holds the event loop,
// so the window would stay as the window system first maps it: blank.

#include <functional>

class QWidget;

namespace tesmira {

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

#pragma once
// A window that long work on the user-interface thread must show before the
// work starts (the wait banner, the splash). The work holds the event loop,
// so the window would stay as the window system first maps it: blank.

class QWidget;

namespace tesmira {

// Shows `w` (a top-level window), raises it and returns once the window
// system has it on screen with its contents drawn: a new window is mapped,
// and on a desktop with a window manager exposed, some time after show(),
// and a repaint before that draws nothing. User input stays queued
// meanwhile. Gives up after `wait_ms` (a window system that never exposes
// the window must not hold the program).
void show_painted(QWidget& w, int wait_ms = 2000);

}  // namespace tesmira

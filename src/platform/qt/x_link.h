#pragma once
// The program's own connection to the X server, where it runs on one.

#include <optional>
#include <vector>

#include <xcb/xcb.h>

class QPoint;
class QRect;

namespace tesmira {

// The toolkit's connection; none on another window system.
xcb_connection_t* x_connection();

// Requests sent are carried out by the server in order, and one with a
// reply is answered only after every request before it: one round trip
// makes what was sent real on the server.
void wait_for_window_system();


// Where a point of the screen lies in the window as the server has it now:
// the toolkit hears of a window's moves later (a window manager's frame
// puts a dialog's inside a title bar lower than the toolkit yet knows).
std::optional<QPoint> point_in_window(xcb_window_t window, QPoint on_screen);

// Where each window's inside stands on the screen and how large it is, as
// the server has it now, in one round trip; none for a window the server
// no longer has.
std::vector<std::optional<QRect>> places_on_screen(const std::vector<xcb_window_t>& windows);

// Whether the window is on the screen: mapped, in a frame that is mapped
// too (the toolkit takes a window for exposed once the window manager has
// mapped it inside a frame not yet shown).
bool viewable(xcb_window_t window);
// The same, asked on another connection to the server.
bool viewable(xcb_connection_t* c, xcb_window_t window);

}  // namespace tesmira

#pragma once
// The program's own connection to the X server, where it runs on one.

#include <xcb/xcb.h>

namespace tesmira {

// The toolkit's connection; none on another window system.
xcb_connection_t* x_connection();

// Requests sent are carried out by the server in order, and one with a
// reply is answered only after every request before it: one round trip
// makes what was sent real on the server.
void wait_for_window_system();

}  // namespace tesmira

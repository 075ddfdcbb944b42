#pragma once
// Keeps the toolkit's focused window where the X server has the focus.
//
// The toolkit takes a window it has asked the window manager to activate
// for the focused one at once: it hears its own request as a notice of
// activation. A window manager that declines the request (openbox guards
// the window the user works in against a window that asks for the focus,
// and on a busy desktop its judgement of who asked first varies) leaves
// the server's focus where it was, and the keys still reach the dialog
// through the toolkit's own focus. Once that window goes, no focus event
// follows (the server's focus never moved), and every key after it would
// go to the hidden window for good. The same notice comes late for a
// dialog answered before the program read of its map: it asks for the
// focus once it reads it, after its going. So when a window goes while the
// toolkit's focus is on a window no longer shown (or on none), and when a
// hidden window is made active (the notice is then dropped), the server is
// asked where its focus is, and a window of ours that has it is made the
// toolkit's focus the toolkit's own way: by the same notice, sent to that
// window alone, behind every event the server sent before.

#include <xcb/xcb.h>

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace tesmira {

class focus_follows_server {
 public:
  explicit focus_follows_server(xcb_connection_t* c);
  // A window gone: the toolkit's focus is put where the server has it
  // when it stands on no window shown.
  void window_gone();
  // A window that had the keys is going: the server's focus is put on the
  // window that takes them after it (the dialog in front, else the window
  // it stood over) at once. The window manager moves it there in its own
  // time, and meanwhile the server gave what was typed to the window
  // manager's own window: those keys never reached the program.
  void keys_stay_with_us(const QWindow& going);
  // Watches a window shown for its going: it is told as the toolkit takes
  // the window down, before the window system hears of it, so the keys
  // have their next window before the server has none of ours to give
  // them to (a window's focus goes to its parent, the window manager's
  // frame, as it goes).
  void watch(QWindow& w);
  // A hidden window was made active, and the notice dropped: the toolkit's
  // own record of the focused window (where it sends the keys) is put back
  // too, even on the window the toolkit still takes for focused.
  void hidden_made_active() { follow(nullptr); }
  // The program asked the window system to give a window the keys.
  void activation_asked(QWindow& w) { on_its_way_ = &w; }
  // The window the server's focus was put on (or asked for) that the
  // toolkit has not yet heard of as focused: keys typed meanwhile are for
  // it as the toolkit will have it (its focused control back), not as it
  // stands now.
  QWindow* focus_on_its_way();

 private:
  void follow(const QWindow* except);

  xcb_connection_t* c_;
  xcb_atom_t active_ = XCB_ATOM_NONE;
  QPointer<QWindow> on_its_way_;
  // The watches end with it, or with their window.
  QObject watches_;
};

}  // namespace tesmira

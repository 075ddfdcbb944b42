#pragma once
// A key the window manager takes for itself (Alt+F4): the server gives it
// to the window manager, which carries it out in its own time, and keys
// typed behind it reach the program first. Its close of a window came
// after them: the keys meant for the window in front once it closed went
// to the window it was to close, and the close then closed the window
// behind. So once the window manager has taken the keyboard, the program
// asks it something it must answer (a configure request that changes
// nothing: the window manager answers with a configure notice of its
// own), and what the window manager did for the key before comes ahead of
// that answer. Input given meanwhile waits for it; a window manager that
// never answers is waited for a bounded time.

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace tesmira {

class window_manager_keys : public QObject {
  Q_OBJECT

 public:
  explicit window_manager_keys(xcb_connection_t* c);
  // The window of ours that had the keyboard lost it to a grab of another
  // program's (the window manager's binding).
  void keyboard_taken(xcb_window_t window);
  // A configure notice the window manager sent (the answer, where it is
  // for the window asked of).
  void answered(xcb_window_t window);
  bool pending() const { return asked_ != XCB_WINDOW_NONE; }

 signals:
  // The answer came, or was given up on.
  void done();

 private:
  bool managed(xcb_window_t window) const;

  xcb_connection_t* c_;
  xcb_window_t asked_ = XCB_WINDOW_NONE;
  QTimer bound_;
};

}  // namespace tesmira

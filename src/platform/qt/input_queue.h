#pragma once
// The program's input queue: what the user gives (keys with their text,
// the mouse's buttons, moves and wheel, the pointer's entering and leaving
// a window, the window manager's close, an input method's text) is carried
// out one input after the other, in the order given, each by what has the
// focus (a key) or lies under the pointer (a click, the wheel) when its
// turn comes. The toolkit reads a burst at once and would hand it on at
// once: keys after the Return that closes a dialog would reach the hidden
// dialog before its caller read it, keys typed ahead of a dialog the window
// manager has not yet given the focus would go to the window it blocks, a
// click or the pointer's leave would overtake the keys before it. So an
// input the program cannot take yet waits here, as the toolkit made it
// from the window system's event, and is given again once
//  - no wait stands (a box it opened takes input meanwhile),
//  - nothing is being carried out, or what is being carried out has opened
//    a dialog, a message box or a menu that now stands: a dialog once it
//    has the focus, since the window manager may give it later than the
//    toolkit shows it,
//  - what the input before it posted has run (the close its 确定 asks for
//    through a queued call, an input method's text),
//  - and the input has a window to go to.
// An input that finds the queue empty and its window ready goes at once;
// inputs for a window that can take them go together, as the toolkit gives
// them, and the window is drawn once for them.
//
// It stands on the toolkit's private window-system interface: it is put in
// place only where the program runs on the toolkit it was built against,
// and where no other handler of that interface stands.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include "platform/qt/input_trace.h"
#include "platform/qt/window_manager_keys.h"

class QWidget;
class QWindow;

namespace tesmira {

class late_input_gate;
class focus_follows_server;

class input_queue : public QObject, public QWindowSystemEventHandler {
 public:
  using ws_event = QWindowSystemInterfacePrivate::WindowSystemEvent;

  // `depth` counts the waits standing, `modal_at_start` is the box in front
  // as the outermost began (a box opened since takes input).
  input_queue(late_input_gate& gate, const int& depth, const QPointer<QWidget>& modal_at_start,
              focus_follows_server& focus);
  ~input_queue() override;
  input_queue(const input_queue&) = delete;
  input_queue& operator=(const input_queue&) = delete;

  // Whether it stands between the window system and the toolkit.
  bool installed() const { return installed_; }
  // Nothing waits (no answer of the window manager to a key it took is
  // awaited, no loop that only draws runs) and nothing is being carried out.
  bool idle() const { return !waits() && carrying_.empty(); }
  bool waits() const { return !queue_.empty() || window_manager_.pending() || drawing > 0; }

  // Loops that only draw (a window waited for on the screen) carry out no
  // input of the queue.
  int drawing = 0;

  // A dialog or menu shown: input carried out before it cannot have opened it.
  void window_shown(QWidget& w);
  void window_hidden();
  // What the native filter read of an input before the toolkit made it an
  // event: the window manager's close (its time: the toolkit's close event
  // carries none), and whether an input method saw a key as it came.
  void close_asked(xcb_window_t window, std::uint32_t time);
  void key_read(std::uint32_t time, std::uint8_t code, bool press);
  // The window manager took the keyboard from a window of ours, and sent a
  // configure notice (what it did for its key comes before the answer).
  void keyboard_taken(xcb_window_t window) {
    window_manager_.keyboard_taken(window);
    close_key_taken_ = true;
  }
  void configure_sent(xcb_window_t window) { window_manager_.answered(window); }
  // While a key read is held from the input method, the box with the focus
  // says it takes none.
  bool method_held() const { return method_held_; }
  // Whether the queue can go on: asked again (from the event loop, so that
  // it runs within a dialog's loop too) after every input carried out,
  // every window shown or hidden, every change of the focus and the end
  // of a wait.
  void kick();

 protected:
  bool sendEvent(ws_event* e) override;
  bool event(QEvent* e) override;

 private:
  enum class state { go, later, focus };
  struct entry {
    std::unique_ptr<ws_event> e;
    std::uint32_t stamp = 0;
    bool waited = false;
    bool method_saw = false;  // an input method had the key as it came
    bool by_key = false;      // a close the window manager made for a key it took
  };
  struct carried {
    quint64 shown_before;
  };
  struct key_seen {
    std::uint32_t time;
    std::uint8_t code;
    bool press;
    bool method_saw;
  };

  entry take(ws_event* e);
  bool drop_if_late(entry& in);
  state can_go(const entry& next) const;
  state can_go_to_focus(bool key, QWindow* given_to) const;
  void seen(std::uint32_t time, std::uint8_t code, bool press, bool method_saw);
  void let_method_take_keys();
  static bool method_takes_keys();
  void drain();
  void carry_out(entry in);
  bool aim(entry& in, std::string& why);
  bool give_to_input_method(entry& in);
  void record(const entry& in, bool carried_out, const std::string& why) const;
  quint64 topology() const;

  late_input_gate& gate_;
  const int& depth_;
  const QPointer<QWidget>& modal_at_start_;
  focus_follows_server& focus_;
  bool installed_ = false;
  std::deque<entry> queue_;
  std::vector<carried> carrying_;
  quint64 shown_ = 0, windows_shown_ = 0, hidden_ = 0;
  quint64 kicks_ = 0;
  QElapsedTimer focus_wait_;
  QTimer bound_;
  QPointer<QWindow> given_up_on_;
  QElapsedTimer standing_wait_;
  bool standing_given_up_ = false;
  std::vector<QPointer<QWindow>> pressed_ = std::vector<QPointer<QWindow>>(256);
  std::array<bool, 256> down_{};  // a key's press was carried out, its release not yet
  QPointer<QWindow> press_window_;
  bool settling_ = false;
  bool method_held_ = false;
  std::array<bool, 256> dropped_keys_{};
  std::array<bool, 32> dropped_buttons_{};
  std::deque<std::pair<xcb_window_t, std::uint32_t>> closes_;
  // The window manager took a key from us, and no close has come since.
  bool close_key_taken_ = false;
  std::deque<key_seen> keys_seen_;
  window_manager_keys window_manager_;
};

}  // namespace tesmira

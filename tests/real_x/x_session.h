#pragma once
// A private X server with a window manager for the tests that must see what
// a real desktop shows: Xvfb on a display it picks itself, openbox on it
// (which a test may end for a while, to see a desktop without one).
// Offscreen tests cannot see whether a window was drawn before the
// user-interface thread went to long work. Users run the program on
// desktops without a window manager too: under
// TESMIRA_TEST_WINDOW_MANAGER=none the session has none.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

#include <xcb/xcb.h>

namespace tesmira::testing {

class x_session {
 public:
  // Starts what the session runs; ok() is false (and why() says why) when
  // any of it is missing or does not come up.
  x_session();
  ~x_session();
  x_session(const x_session&) = delete;
  x_session& operator=(const x_session&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  // ":N".
  const std::string& display() const { return display_; }
  // The server's and the window manager's processes (-1 when not running).
  pid_t server_pid() const { return server_; }
  pid_t manager_pid() const { return manager_; }
  // Whether a window manager runs (tests that stop it or wait for its
  // frames skip without one).
  bool has_window_manager() const { return manager_ > 0; }
  // For a test of a desktop with no window manager: openbox ended (its
  // frames gone with it) and started again, each returning once it is done.
  bool stop_window_manager();
  bool start_window_manager();

 private:
  bool wait_for_window_manager(std::chrono::seconds bound);
  pid_t server_ = -1;
  pid_t manager_ = -1;
  bool ok_ = false;
  std::string why_;
  std::string display_;
};

// The session of the test program (started by its main before any test).
extern x_session* session;

// An input method on the session's X server, as a user who types Chinese
// runs one: ibus with libpinyin, which the toolkit's own ibus plugin talks
// to, over a session bus of the test program's own; both end with it. Made
// before the toolkit starts (it reads what it talks to from the
// environment), where the run asks for it (TESMIRA_TEST_INPUT_METHOD).
class input_method_session {
 public:
  explicit input_method_session(const std::string& display);
  ~input_method_session();
  input_method_session(const input_method_session&) = delete;
  input_method_session& operator=(const input_method_session&) = delete;
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }

 private:
  pid_t bus_ = -1;
  pid_t daemon_ = -1;
  bool ok_ = false;
  std::string why_;
  std::string home_;
};

// The run's input method (none where the run did not ask for one).
extern input_method_session* input_method;

// A test's desktop with the window manager or without it: without, openbox
// is ended for the object's life and started again after it; ready() says
// whether the desktop is as asked.
class desktop_for_test {
 public:
  // A session made without one (TESMIRA_TEST_WINDOW_MANAGER=none) stays so.
  explicit desktop_for_test(bool with_manager)
      : with_manager_(with_manager), had_manager_(session->has_window_manager()) {
    if (!with_manager_ && had_manager_) ready_ = session->stop_window_manager();
    if (with_manager_) ready_ = had_manager_;
  }
  ~desktop_for_test() {
    if (!with_manager_ && had_manager_) session->start_window_manager();
  }
  desktop_for_test(const desktop_for_test&) = delete;
  desktop_for_test& operator=(const desktop_for_test&) = delete;
  bool ready() const { return ready_; }
  bool with_manager() const { return with_manager_; }

 private:
  bool with_manager_;
  bool had_manager_;
  bool ready_ = true;
};

// The bound of a wait in these tests that only catches a hang: each wait
// ends as soon as its event comes, and a loaded machine may take seconds
// for what takes milliseconds alone.
constexpr int hang_bound_ms = 240000;

// Waits (on a thread that runs no event loop: the user's, or the program's
// while it works) until another thread sets `flag`, or the bound for a hang
// has passed by the clock; whether it was set.
inline bool waited_for(const std::atomic<bool>& flag) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(hang_bound_ms);
  while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return flag;
}

// What the X server shows: a connection of its own, so that it can read
// the screen while the program's thread is busy.
struct screen_pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};

struct box {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool operator==(const box&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const box& b) {
  return o << b.width << "x" << b.height << " at " << b.x << "," << b.y;
}

// Whether two pictures are (all but a few pixels) the same.
bool same_picture(const screen_pixels& a, const screen_pixels& b);

class screen_reader {
 public:
  explicit screen_reader(const std::string& display);
  ~screen_reader();
  screen_reader(const screen_reader&) = delete;
  screen_reader& operator=(const screen_reader&) = delete;
  bool ok() const { return c_ != nullptr; }
  // Whether the window is mapped and viewable now.
  bool viewable(std::uint32_t window);
  // Whether the window is mapped now, on screen or in a parent that is not.
  bool mapped(std::uint32_t window);
  // A property of the test's own set on the window: the program hears of it
  // (a PropertyNotify of mark_atom()) behind every event the server sent it
  // before, so once it has handled that one it has handled them all.
  void mark(std::uint32_t window);
  std::uint32_t mark_atom();
  // The window's inside as the screen shows it (empty when it is not on screen).
  screen_pixels read_window(std::uint32_t window);
  // The frame the window manager put round the window, on the root window
  // (the window itself when it has none): its id, and where it stands.
  std::uint32_t frame_window(std::uint32_t window);
  box frame_of(std::uint32_t window);
  // Where the window's inside stands on the screen, as the server has it.
  box inside_of(std::uint32_t window);
  // What the screen shows in a box of it (empty where the box leaves it).
  screen_pixels read_screen(box b);
  // What a user's tool (xdotool windowmove, windowsize) asks of the window
  // manager for a program's window.
  void move_window(std::uint32_t window, int x, int y);
  void resize_window(std::uint32_t window, int width, int height);
  // What a window manager does first when it frames a window: a frame of
  // 1 x 1 made and the window put in it, sized later. A window manager slow
  // to go on (a loaded machine) leaves the window so for a while; a window
  // shown there is mapped in it, not yet on screen. Returns the frame.
  std::uint32_t put_in_unsized_frame(std::uint32_t window);
  // Back on the root window at its place, the frame gone: a window shown
  // meanwhile goes to the window manager to be framed.
  void take_out_of_frame(std::uint32_t window, std::uint32_t frame);
  // What the user does, given at once through the server's test extension
  // (xdotool's own start takes milliseconds, more on a loaded machine):
  // a click of the first button at a point of the screen, a key of the
  // keyboard by its symbol (a lower-case letter, say). Returns once the
  // server has carried it out.
  void click(int x, int y);
  void key(std::uint32_t keysym);
  // The pointer's parts of a click, given one by one: moved to a point,
  // its first button pressed or released there, the wheel turned a notch
  // (up or down).
  void move_pointer(int x, int y);
  void press(bool down);
  void wheel(bool up);
  // A key sent to a window as typing tools and on-screen keyboards send it
  // (XSendEvent): stamped 0, no time of the server's.
  void send_key(std::uint32_t window, std::uint32_t keysym);
  // The window that has the keyboard's focus, as the server has it (0 for
  // none, 1 for the window under the pointer).
  std::uint32_t focused();
  // A key of the keyboard that the map gives no symbol (0 when none), the
  // symbol the map gives it from now (0: none again), and a key pressed by
  // its code, as a typing tool does with a spare key it mapped for a
  // character the map lacks.
  std::uint8_t spare_key();
  void map_key(std::uint8_t code, std::uint32_t keysym);
  void key_by_code(std::uint8_t code);
  // Returns once no client holds the pointer (or the bound for a hang has
  // passed): a window manager that holds a click on a window by its grab
  // (to raise and focus it) has let it go on to that window, press and
  // release. The keyboard is not held meanwhile, so keys typed at once
  // after such a click reach the program before it; this program has no
  // sign of a click the window manager holds.
  bool wait_until_pointer_free();
  // What a window manager does when it gives a window the keyboard's focus.
  void focus(std::uint32_t window);
  // The server's time now (milliseconds of its clock, the stamps of its events).
  std::uint32_t server_time();
  // Returns once the server's clock stands at `ms` past `since` (or the
  // bound for a hang has passed): a banner shown at `since` has stood long
  // enough for a person to see it, and input given now is given to a
  // program seen busy.
  bool wait_until_server_time_past(std::uint32_t since, std::uint32_t ms);
  // What the window manager sends a window when its close box is clicked,
  // stamped with the click's time.
  void ask_to_close(std::uint32_t window, std::uint32_t time);

 private:
  std::uint8_t keycode_of(std::uint32_t keysym);
  std::uint8_t key_where(const std::function<bool(const std::uint32_t*, int)>& takes, bool from_top);
  void fake(std::uint8_t type, std::uint8_t detail, int x, int y);
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_window_t clock_window_ = 0;
  xcb_atom_t mark_atom_ = 0;
};

// xdotool on the session's display, its commands chained in one run (keys
// go to the window that has the focus, as a user's keyboard's do); false
// when it failed or is not installed.
bool xdotool(const std::string& args);

// Of the pixels, how many are this colour, and how many are dark (text).
int count_colour(const screen_pixels& p, std::uint32_t rgb);
int count_dark(const screen_pixels& p);

}  // namespace tesmira::testing

/*
 * Starts a virtual X server and, unless the environment turns it off, a window manager as child
 * processes, then looks at the screen and gives input over a connection separate from the tested
 * program's. The session's constructor goes step by step: server, display number, manager, proof
 * that the manager frames windows; a step that fails leaves its reason in `why_` and `ok_` unset.
 * The reader sends plain X requests, and its input calls end with a request that has a reply, so
 * the server has handled the input before they return. The input method session changes this
 * process's own environment, which its daemons and commands inherit. The destructors stop the
 * children, a client before the server or bus it depends on.
 */
#include "x_session.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcbext.h>

extern char** environ;

namespace tesmira::testing {

namespace {

// Walks the colon-separated folders by hand. Where no colon is left, `find` gives `npos` and `min`
// turns it into the length: for "/a:/b" (5 characters) `e` is 2, then 5, and `b` becomes 3, then
// 6, which ends the loop.
bool program_exists(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t b = 0;
  while (b <= dirs.size()) {
    const std::size_t e = std::min(dirs.find(':', b), dirs.size());
    const std::string candidate = dirs.substr(b, e - b) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    b = e + 1;
  }
  return false;
}

// Returns the child's pid, or -1 if the fork failed. A program that could not be executed shows
// only as a child that ended with 127, so callers must find out by other means whether it works.
// Both pointer arrays are built before the fork, which leaves the child only a few system calls to
// make before the new program takes over.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    // Compares up to and including the equals sign: "DISPLAY=:5" is matched on its first 8
    // characters, so a variable whose name merely begins with DISPLAY is kept.
    for (const std::string& x : extra_env)
      if (std::strncmp(*e, x.c_str(), x.find('=') + 1) == 0) replaced = true;
    if (!replaced) env_strings.emplace_back(*e);
  }
  for (const std::string& x : extra_env) env_strings.push_back(x);
  std::vector<char*> envp;
  // The pointers are taken only once `env_strings` is complete: a later `push_back` could move the
  // strings and leave the pointers dangling.
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  // Read before the fork so the child can compare: if the parent ended before the child had asked
  // for its death signal, that signal would never come, but `getppid` then gives another pid.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // The child ends with the test program however that ends: a crash, a
  // sanitizer's abort or a kill -9 runs no destructor, and the server and
  // the window manager stood on for good.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
  // Quiet children; the display number comes through the kept pipe.
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  ::execvpe(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

// Asked to end first (an X server asked leaves no socket behind), killed if
// it still stands after a while by the clock: a count of looks ended a
// loaded server before it had removed its socket.
void stop(pid_t& pid) {
  // A pid of 0 or -1 must not reach `kill`, where it means a whole process group or every process
  // that may be signalled. As a stopped child's pid is set to -1, a second stop does nothing.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // With `WNOHANG` the call gives 0 while the child still runs; its pid means that it has ended
    // and is now reaped.
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

// The 0 after the connection lets the server create the name if no client has used it yet. A
// failed request gives `XCB_ATOM_NONE`.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// Maps a small window and waits until the manager has framed it and it
// stayed on screen for a while (200 ms by the clock); one mapped too early
// in the manager's start stays unmapped, so a new one is tried after half a
// second by the clock. Counts of looks lasted longer or shorter with the
// load.
bool manager_frames_windows(xcb_connection_t* c, xcb_window_t root, std::chrono::steady_clock::time_point deadline) {
  using clock = std::chrono::steady_clock;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  // Each round tries a fresh probe window, and the caller's deadline bounds all rounds together.
  while (clock::now() < deadline) {
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_map_window(c, probe);
    xcb_flush(c);
    const auto tried_until = clock::now() + std::chrono::milliseconds(500);
    std::optional<clock::time_point> on_screen_since;
    bool stayed = false;
    // The half second limits only a probe that is not on screen at the moment. One first seen
    // framed at 480 ms may go on to about 680 ms to complete its 200; if it drops out at 600 ms,
    // its start is cleared, the loop ends and a new probe is made.
    while (!stayed && (on_screen_since || clock::now() < tried_until) && clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, probe), nullptr);
      // A manager that frames a window reparents it, so a parent other than the root is the sign
      // of a frame.
      const bool framed = t && t->parent != root;
      std::free(t);
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, probe), nullptr);
      const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(a);
      if (!(framed && shown))
        on_screen_since.reset();
      else if (!on_screen_since)
        on_screen_since = clock::now();
      // The 200 ms must be unbroken, since a look that finds the probe unframed or hidden clears
      // the start.
      stayed = on_screen_since && clock::now() - *on_screen_since >= std::chrono::milliseconds(200);
    }
    // Destroyed whether it stayed or not, so that no probe is left among the windows of the test.
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    if (stayed) return true;
  }
  return false;
}

}  // namespace

x_session::x_session() {
  const char* manager = std::getenv("TESMIRA_TEST_WINDOW_MANAGER");
  // Only the exact value "none" goes without a manager; unset or any other value means openbox is
  // needed.
  const bool with_manager = !(manager && std::string(manager) == "none");
  if (!program_exists("Xvfb") || (with_manager && !program_exists("openbox"))) {
    why_ = "Xvfb or openbox is not installed";
    return;
  }
  // Xvfb picks a free display and writes its number to the pipe.
  int fds[2];
  if (::pipe(fds) != 0) {
    why_ = "no pipe";
    return;
  }
  // The child inherits the pipe's write end under the same descriptor number, which is why the
  // number can go on the command line. The parent must close its own copy afterwards: otherwise
  // the read below would never see the end of the pipe if Xvfb ended without writing.
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                  {});
  ::close(fds[1]);
  if (server_ < 0) {
    ::close(fds[0]);
    why_ = "Xvfb did not start";
    return;
  }
  std::string number;
  char ch = 0;
  while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
  ::close(fds[0]);
  // The read blocks until a newline or the end of the pipe, so an empty number means the server
  // closed its end without giving one. The constructor still returns normally, and the destructor
  // stops whatever was started.
  if (number.empty()) {
    why_ = "Xvfb gave no display number";
    return;
  }
  display_ = ":" + number;
  if (with_manager && !start_window_manager()) {
    why_ = "openbox did not come up on " + display_;
    return;
  }
  ok_ = true;
}

bool x_session::start_window_manager() {
  // A manager already started is kept. After `stop_window_manager` the pid is negative, so a new
  // one can be started on the same display.
  if (manager_ > 0) return true;
  // Not registered with the desktop's session manager, which it waits for
  // at its start (a busy one answered late or never).
  manager_ = spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display_});
  // A bound for a hang, not a timing of the machine: the wait ends as soon
  // as the manager frames windows (or has ended).
  return manager_ > 0 && wait_for_window_manager(std::chrono::minutes(4));
}

bool x_session::stop_window_manager() {
  // Asked to end, it takes its frames away and leaves the windows on the
  // root window; it has ended once it is reaped.
  stop(manager_);
  return manager_ < 0;
}

// The manager announces itself by a property of the root window.
bool x_session::wait_for_window_manager(std::chrono::seconds bound) {
  // One deadline covers both waits, for the property and then for the framed probe.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
  // A connection that failed is still an object that has to be given back with `xcb_disconnect`.
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
  bool up = false;
  while (!up && std::chrono::steady_clock::now() < deadline) {
    // A manager that ended early is reaped here and its pid cleared, so a later stop neither waits
    // for it nor signals a pid that may by then belong to another process.
    if (::waitpid(manager_, nullptr, WNOHANG) == manager_) {
      manager_ = -1;
      break;
    }
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // A property that is not set still brings a reply, with a length of 0, so the length decides
    // and not the reply alone.
    up = r && xcb_get_property_value_length(r) > 0;
    std::free(r);
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The property comes early in the manager's start: a window mapped before
  // it manages windows may be left unmapped for good. A probe window it has
  // framed, and that stays on screen a while, says it does.
  if (up) up = manager_frames_windows(c, root, deadline);
  xcb_disconnect(c);
  return up;
}

x_session::~x_session() {
  // The manager is a client of the server, so it is stopped while the server still stands.
  stop(manager_);
  stop(server_);
}

screen_reader::screen_reader(const std::string& display) {
  c_ = xcb_connect(display.c_str(), nullptr);
  if (!c_ || xcb_connection_has_error(c_)) {
    if (c_) xcb_disconnect(c_);
    // Null marks a connection that failed, and the destructor relies on it not to disconnect
    // twice.
    c_ = nullptr;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

screen_reader::~screen_reader() {
  if (c_) xcb_disconnect(c_);
}

// Viewable means that the window and all its ancestors are mapped; other windows may still cover
// it. A window that no longer exists gives no reply and counts as not viewable.
bool screen_reader::viewable(std::uint32_t window) {
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
  const bool v = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return v;
}

// Weaker than `viewable`: a window that is itself mapped inside an unmapped frame counts here, but
// not there.
bool screen_reader::mapped(std::uint32_t window) {
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
  const bool m = a && a->map_state != XCB_MAP_STATE_UNMAPPED;
  std::free(a);
  return m;
}

// Interned on first use, then kept. An atom has the same number for all clients of a server, so
// this one can be given to `program_hears`, which counts the marks on the program's side.
std::uint32_t screen_reader::mark_atom() {
  if (!mark_atom_) mark_atom_ = atom(c_, "_TESMIRA_TEST_MARK");
  return mark_atom_;
}

// Changing a property notifies the clients that watch the window, even when the value stays the
// same, so each call makes a new event. A program that has taken the mark in has also been sent
// the events the server made for it before.
void screen_reader::mark(std::uint32_t window) {
  const std::uint32_t value = 0;
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, mark_atom(), XCB_ATOM_CARDINAL, 32, 1, &value);
  // The focus itself is of no interest. The reply comes only after the server has handled this
  // connection's earlier requests, and waiting for it also flushes them; the input calls below end
  // the same way.
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// A step that fails gives an empty picture. Because the pixels come from the root window, whatever
// covers the window is in the picture too, and a window partly off the screen makes the server
// refuse the image.
screen_pixels screen_reader::read_window(std::uint32_t window) {
  screen_pixels out;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
  if (!g) return out;
  const int w = g->width, h = g->height;
  std::free(g);
  // The geometry's own position is relative to the parent, which may be a frame; translating the
  // window's origin gives the place on the root.
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr);
  if (!t) return out;
  const int x = t->dst_x, y = t->dst_y;
  std::free(t);
  // The root window's picture at the window's place: what the user sees there.
  xcb_get_image_reply_t* img = xcb_get_image_reply(
      c_,
      xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                    static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), ~0u),
      nullptr);
  if (!img) return out;
  const std::uint8_t* data = xcb_get_image_data(img);
  const int length = xcb_get_image_data_length(img);
  // The copy expects 4 bytes a pixel. A shorter image leaves the result empty instead of being
  // read past its end.
  if (length >= w * h * 4) {
    out.width = w;
    out.height = h;
    out.rgb.resize(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i) {
      std::uint32_t v;
      std::memcpy(&v, data + 4 * i, 4);
      // The top byte carries no colour at depth 24 and is dropped, so pixels compare as plain
      // 0xRRGGBB values.
      out.rgb[static_cast<std::size_t>(i)] = v & 0xFFFFFF;
    }
  }
  std::free(img);
  return out;
}

// Climbs parent by parent, since a manager may nest more than one window around the program's. An
// unframed window is its own answer, and a failed query ends the climb at the last window known.
std::uint32_t screen_reader::frame_window(std::uint32_t window) {
  // Up to the child of the root: the window manager's frame.
  xcb_window_t w = window;
  for (;;) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
    if (!t) return w;
    const xcb_window_t parent = t->parent;
    std::free(t);
    if (parent == root_ || parent == XCB_WINDOW_NONE) return w;
    w = parent;
  }
}

box screen_reader::frame_of(std::uint32_t window) {
  box out;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, frame_window(window)), nullptr);
  if (!g) return out;
  // X gives the outer corner but a size without the border, which is added on both sides: width
  // 100 with a border of 1 makes 102. The frame is a child of the root, so its position is already
  // a place on the screen.
  out = box{g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
  std::free(g);
  return out;
}

box screen_reader::inside_of(std::uint32_t window) {
  box out;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
  if (!g) return out;
  out.width = g->width;
  out.height = g->height;
  std::free(g);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr);
  // A fresh box, because the size is already filled in: `stands_ready` takes a width above 0 as a
  // sign that the position holds as well.
  if (!t) return box{};
  out.x = t->dst_x;
  out.y = t->dst_y;
  std::free(t);
  return out;
}

screen_pixels screen_reader::read_screen(box b) {
  const screen_pixels all = read_window(root_);
  screen_pixels out;
  // A box that reaches past the screen gives an empty picture, not a clipped one: on a screen 1280
  // wide, a box from 1200 with width 100 ends at 1300 and is refused. A failed read of the root
  // has width 0 and ends here for such boxes too.
  if (b.x < 0 || b.y < 0 || all.width < b.right() || all.height < b.bottom()) return out;
  out.width = b.width;
  out.height = b.height;
  for (int y = b.y; y < b.bottom(); ++y)
    for (int x = b.x; x < b.right(); ++x) out.rgb.push_back(all.at(x, y));
  return out;
}

bool same_picture(const screen_pixels& a, const screen_pixels& b) {
  // An empty picture matches nothing, not even another empty one, so two failed reads do not pass
  // as equal.
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return false;
  std::size_t same = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) same += a.rgb[i] == b.rgb[i];
  // At least 98 in 100 pixels must be exactly equal, reckoned in integers: of 1000 pixels, 980 are
  // enough (98000 against 98000) and 979 are not.
  return same * 100 >= a.rgb.size() * 98;
}

// Sends the request without waiting for its effect. Where a window manager handles such requests
// for its windows, it decides what becomes of them, so callers must wait for the result.
void screen_reader::move_window(std::uint32_t window, int x, int y) {
  // The values must stand in the order of the mask's bits, x before y. A negative place survives
  // the cast, as the server reads the bits back as signed.
  const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  xcb_flush(c_);
}

void screen_reader::resize_window(std::uint32_t window, int width, int height) {
  const std::uint32_t values[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(c_);
}

// Plays the window manager's first step: a 1x1 frame that is not mapped, so the window inside
// cannot be viewable yet. The frame belongs to this connection and its id is needed by
// `take_out_of_frame`, which must run before the connection closes, because the server then
// destroys the frame with what it holds.
std::uint32_t screen_reader::put_in_unsized_frame(std::uint32_t window) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  const xcb_window_t frame = xcb_generate_id(c_);
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, frame, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, 0, nullptr);
  xcb_reparent_window(c_, window, frame, 0, 0);
  // Where the title bar will leave room for it: the window hears of this move.
  const std::uint32_t at[] = {1, 20};
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
  xcb_flush(c_);
  return frame;
}

void screen_reader::take_out_of_frame(std::uint32_t window, std::uint32_t frame) {
  // The frame stands at the root's corner: the window's place in it is its place on the screen.
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
  const std::int16_t x = g ? g->x : 0, y = g ? g->y : 0;
  std::free(g);
  // The window must leave first: destroying a frame destroys its children too.
  xcb_reparent_window(c_, window, root_, x, y);
  xcb_destroy_window(c_, frame);
  xcb_flush(c_);
}

namespace {
// The test extension's FakeInput request (XTEST, minor opcode 2), laid out
// as the protocol has it: the header that names the extension and the
// request, the event's type and detail, its time (0: the server's now), the
// root window and the place.
struct fake_input_request {
  std::uint8_t major = 0, minor = 2;
  // Counted in units of 4 bytes: 9 times 4 is the 36 bytes checked below.
  std::uint16_t length = 9;
  std::uint8_t type = 0, detail = 0;
  std::uint16_t pad0 = 0;
  std::uint32_t time = 0;
  std::uint32_t root = 0;
  std::uint32_t pad1[2] = {0, 0};
  std::int16_t x = 0, y = 0;
  std::uint8_t pad2[7] = {};
  std::uint8_t device = 0;
};
// The structure is sent byte for byte, so padding added by the compiler would shift the fields the
// server reads.
static_assert(sizeof(fake_input_request) == 36);
// Not constant, and one object for the whole run: xcb keeps its own number for the extension in
// the second field.
xcb_extension_t xtest_extension = {"XTEST", 0};
}  // namespace

// Only queues the event; the caller's closing round trip sends it, so several events can go out
// together and in order. The place matters for motion alone, while buttons act where the pointer
// stands.
void screen_reader::fake(std::uint8_t type, std::uint8_t detail, int x, int y) {
  fake_input_request r;
  r.type = type;
  r.detail = detail;
  r.root = root_;
  r.x = static_cast<std::int16_t>(x);
  r.y = static_cast<std::int16_t>(y);
  // One part, the extension, its request 2, and no reply expected. With an extension named, xcb
  // itself writes the major opcode into the header, which is why that field stays 0.
  static const xcb_protocol_request_t request = {1, &xtest_extension, 2, 1};
  // `xcb_send_request` may use the two entries before the one it is given, so the request sits in
  // the third.
  iovec parts[3];
  parts[2].iov_base = &r;
  parts[2].iov_len = sizeof r;
  xcb_send_request(c_, 0, parts + 2, &request);
}

// The pointer must move first, since the press and the release carry no place of their own. Detail
// 0 makes the motion absolute, in root coordinates.
void screen_reader::click(int x, int y) {
  fake(XCB_MOTION_NOTIFY, 0, x, y);
  fake(XCB_BUTTON_PRESS, 1, 0, 0);
  fake(XCB_BUTTON_RELEASE, 1, 0, 0);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void screen_reader::move_pointer(int x, int y) {
  fake(XCB_MOTION_NOTIFY, 0, x, y);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// A press holds until the matching call with false, which lets a test move the pointer in between
// for a drag.
void screen_reader::press(bool down) {
  fake(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, 0, 0);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void screen_reader::wheel(bool up) {
  // X reports a wheel as buttons, 4 for up and 5 for down, and one notch is a press with its
  // release.
  const std::uint8_t button = up ? 4 : 5;
  fake(XCB_BUTTON_PRESS, button, 0, 0);
  fake(XCB_BUTTON_RELEASE, button, 0, 0);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// The first key (from the top, or from the bottom) whose symbols the test takes.
std::uint8_t screen_reader::key_where(const std::function<bool(const std::uint32_t*, int)>& takes, bool from_top) {
  const xcb_setup_t* setup = xcb_get_setup(c_);
  // Both ends count: codes 8 to 255 make 248 keys.
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
  std::uint8_t code = 0;
  if (map) {
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int per = map->keysyms_per_keycode;
    for (int i = 0; i < count && code == 0; ++i) {
      // From the top the index runs backwards: with 248 keys from code 8, the first look is at
      // index 247, which is code 255. A result of 0 means none was found, since X key codes begin
      // at 8.
      const int k = from_top ? count - 1 - i : i;
      if (takes(syms + k * per, per)) code = static_cast<std::uint8_t>(setup->min_keycode + k);
    }
    std::free(map);
  }
  return code;
}

// Looks at a key's first symbol only, the one without Shift, so a symbol that needs a modifier is
// not found and gives 0.
std::uint8_t screen_reader::keycode_of(std::uint32_t keysym) {
  return key_where([keysym](const std::uint32_t* syms, int) { return syms[0] == keysym; }, false);
}

// A key without any symbol can be given one with `map_key` without taking a key from the layout.
// The result is 0 if no key is free.
std::uint8_t screen_reader::spare_key() {
  return key_where([](const std::uint32_t* syms, int n) { return std::all_of(syms, syms + n, [](std::uint32_t s) { return s == 0; }); },
                   true);
}

void screen_reader::map_key(std::uint8_t code, std::uint32_t keysym) {
  // The same symbol with and without Shift. The server tells its clients of the change, and a
  // program has to take that in before it reads the key the new way.
  const xcb_keysym_t syms[2] = {keysym, keysym};
  xcb_change_keyboard_mapping(c_, 1, code, 2, syms);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void screen_reader::key_by_code(std::uint8_t code) {
  fake(XCB_KEY_PRESS, code, 0, 0);
  fake(XCB_KEY_RELEASE, code, 0, 0);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// Goes through the server's input, so it reaches the window that has the focus. A symbol that
// `keycode_of` does not find presses nothing, and no error is reported.
void screen_reader::key(std::uint32_t keysym) {
  const std::uint8_t code = keycode_of(keysym);
  if (code == 0) return;
  fake(XCB_KEY_PRESS, code, 0, 0);
  fake(XCB_KEY_RELEASE, code, 0, 0);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// Sends the events straight to the window, whatever has the focus. They arrive with the top bit of
// their type set, the mark of a sent event, which `program_hears` masks off with 0x7f.
void screen_reader::send_key(std::uint32_t window, std::uint32_t keysym) {
  const std::uint8_t code = keycode_of(keysym);
  if (code == 0) return;
  for (const std::uint8_t type : {std::uint8_t{XCB_KEY_PRESS}, std::uint8_t{XCB_KEY_RELEASE}}) {
    xcb_key_press_event_t k{};
    k.response_type = type;
    k.detail = code;
    k.time = XCB_CURRENT_TIME;
    k.root = root_;
    k.event = window;
    k.same_screen = 1;
    xcb_send_event(c_, 1, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&k));
  }
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

std::uint32_t screen_reader::focused() {
  xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
  // Not necessarily a window's id: 0 stands for no focus or a failed reply, and 1 for the focus
  // following the pointer.
  const std::uint32_t w = r ? r->focus : 0;
  std::free(r);
  return w;
}

// Finds out by trying: the server refuses the grab while another client holds the pointer, as an
// open menu may. False means the bound for a hang ran out.
bool screen_reader::wait_until_pointer_free() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(hang_bound_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    xcb_grab_pointer_reply_t* r = xcb_grab_pointer_reply(
        c_, xcb_grab_pointer(c_, 0, root_, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    const bool free = r && r->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(r);
    if (free) {
      xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
      // The grab is known to be released before this returns; otherwise the test's next click
      // could still meet it.
      std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void screen_reader::focus(std::uint32_t window) {
  // The server accepts only a viewable window here. Should that window later vanish, the focus
  // reverts to following the pointer.
  xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

std::uint32_t screen_reader::server_time() {
  // A property changed on a window of our own: its notification carries the time.
  if (!clock_window_) {
    clock_window_ = xcb_generate_id(c_);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // An input-only window must have depth 0. It is not mapped and asks for property changes
    // alone, which is enough for the clock.
    xcb_create_window(c_, 0, clock_window_, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  }
  const std::uint32_t value = 0;
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, clock_window_, XCB_ATOM_WM_NAME, XCB_ATOM_CARDINAL, 32, 1, &value);
  xcb_flush(c_);
  std::uint32_t time = 0;
  // Other events on this connection are read and dropped on the way. A broken connection ends the
  // loop with a null event, and the time returned is then 0.
  while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
    const bool mine = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                      reinterpret_cast<xcb_property_notify_event_t*>(e)->window == clock_window_;
    if (mine) time = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
    std::free(e);
    if (mine) break;
  }
  return time;
}

bool screen_reader::wait_until_server_time_past(std::uint32_t since, std::uint32_t ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(hang_bound_ms);
  // Unsigned subtraction stays right when the server's 32-bit millisecond clock wraps: from
  // 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
  while (server_time() - since < ms) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Sends what a window manager sends when the user closes a window: a request the program may
// answer as it likes, so the window need not be gone on return.
void screen_reader::ask_to_close(std::uint32_t window, std::uint32_t time) {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  m.type = atom(c_, "WM_PROTOCOLS");
  m.data.data32[0] = atom(c_, "WM_DELETE_WINDOW");
  m.data.data32[1] = time;
  // With an empty event mask the message goes to the client that created the window, whatever
  // events it has selected.
  xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

int count_colour(const screen_pixels& p, std::uint32_t rgb) {
  int n = 0;
  for (std::uint32_t v : p.rgb)
    if (v == rgb) ++n;
  return n;
}

int count_dark(const screen_pixels& p) {
  int n = 0;
  for (std::uint32_t v : p.rgb) {
    const int r = static_cast<int>((v >> 16) & 0xFF), g = static_cast<int>((v >> 8) & 0xFF),
              b = static_cast<int>(v & 0xFF);
    // The sum runs from 0 to 765. Grey 0x606060 gives 288 and counts as dark; 0x646464 gives
    // exactly 300 and does not.
    if (r + g + b < 300) ++n;
  }
  return n;
}

// The arguments pass through a shell, so the caller must quote them. The UTF-8 locale lets xdotool
// read text beyond ASCII. True needs a session and an exit status of 0.
bool xdotool(const std::string& args) {
  return session && std::system(("DISPLAY=" + session->display() + " LC_ALL=C.UTF-8 xdotool " + args).c_str()) == 0;
}

namespace {

// What a command prints (its first line), run with the program's environment.
std::string first_line_of(const std::string& command) {
  std::string line;
  if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[256];
    if (std::fgets(buf, sizeof buf, p)) line = buf;
    ::pclose(p);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// Waits by the clock until `done`, or the bound for a hang has passed.
bool until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(hang_bound_ms);
  // The condition is asked before the clock, so it is tried at least once; a slow one can run past
  // the bound, as its call is not cut short.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

// Must run before the toolkit starts in this process, as the toolkit reads its input method from
// the environment at its start. The order inside matters too: variables first, then the bus, then
// the daemon that connects to it, then the engine.
input_method_session::input_method_session(const std::string& display) {
  for (const char* p : {"dbus-daemon", "ibus-daemon", "ibus"})
    if (!program_exists(p)) {
      why_ = std::string(p) + " is not installed (Debian: ibus ibus-libpinyin dbus-x11)";
      return;
    }
  // An array and not a pointer to a literal, because `mkdtemp` writes the folder's real name into
  // it.
  char dir[] = "/tmp/tesmira-im-XXXXXX";
  if (!::mkdtemp(dir)) {
    why_ = "no folder for the input method";
    return;
  }
  home_ = dir;
  const std::string config = home_ + "/.config", bus = home_ + "/bus";
  ::setenv("HOME", home_.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).c_str(), 1);
  ::setenv("DISPLAY", display.c_str(), 1);
  // Kept in the foreground, so the pid from `spawn` stays that of the bus and `stop` can end it.
  bus_ = spawn({"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + bus}, {});
  if (!until([&] { return std::filesystem::exists(bus); })) {
    why_ = "the session bus did not start";
    return;
  }
  daemon_ = spawn({"ibus-daemon", "--panel=disable", "--replace"}, {});
  // The daemon writes where it listens for the display's programs.
  const std::string tail = "-unix-" + display.substr(display.find(':') + 1);
  std::string address_file;
  const bool listening = until([&] {
    // The folder may not exist yet; with an error code the iteration is then empty instead of
    // throwing, and the next look tries again.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(config + "/ibus/bus", ec)) {
      const std::string name = e.path().filename().string();
      // Only the end of the name is compared: for display ":99" the file must end in "-unix-99".
      if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        address_file = e.path().string();
    }
    return !address_file.empty();
  });
  if (!listening) {
    why_ = "ibus-daemon did not start";
    return;
  }
  ::setenv("IBUS_ADDRESS_FILE", address_file.c_str(), 1);
  // The engine is set once the daemon has loaded its engines.
  if (!until([] {
        // Set anew at each look, since the daemon may not know the engine yet. The daemon's own
        // answer decides, not the command's exit status.
        std::system("ibus engine libpinyin >/dev/null 2>&1");
        return first_line_of("ibus engine") == "libpinyin";
      })) {
    why_ = "the libpinyin engine could not be set (Debian: ibus-libpinyin)";
    return;
  }
  ::setenv("QT_IM_MODULE", "ibus", 1);
  ok_ = true;
}

input_method_session::~input_method_session() {
  // The daemon goes before the bus it is connected to, and the folder last, since both use it. The
  // error code keeps a failed removal from throwing out of the destructor.
  stop(daemon_);
  stop(bus_);
  if (!home_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
}

}  // namespace tesmira::testing

#pragma once
// A chain of the user's input given two ways, each on fresh windows of the
// program: one input at a time, each once the program has carried out the
// one before and stands idle, and at full speed, the whole chain in one
// burst that the program reads at once. Input carried out once each, in
// the order given, each by what can take it when its turn comes, ends the
// same both ways: the same files byte for byte, the same kind and draws,
// the same windows standing, the same values in their controls. And every
// input given reaches the program: each key the server was sent is read,
// and none is left but the two the program may leave (a key release whose
// press went elsewhere, input stamped once a wait banner had stood on the
// screen for a while).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "platform/qt/input_trace.h"

namespace tesmira {
struct app_context;
}

namespace tesmira::testing {

// One input of the user's.
struct user_input {
  // A pause is no input: at full speed the burst ends there, and what
  // follows is given once the program stands idle, as a user gives it who
  // waits to see a window before clicking into it.
  enum class kind { key, click, move, wheel, pause };
  kind what = kind::key;
  // A key by xdotool's name ("Return", "2", "alt+F4"): each of its keys is
  // pressed and released.
  std::string key;
  // Where a click, a move or the wheel goes: a control by the object names
  // of its window and its own (the window itself when empty), an item of
  // a menu, a tab of a bar, a cell of a grid ("c,r") by its text in it;
  // else, or where the control does not stand when its turn comes, `at`.
  std::string window, control, item;
  QPoint at{-1, -1};
  int button = 1;  // 4 and 5: the wheel up and down
  std::string describe() const;
};
using input_chain = std::vector<user_input>;

input_chain operator+(input_chain a, const input_chain& b);
// Keys by xdotool's names, one input each.
input_chain press(std::initializer_list<const char*> names);
input_chain press(const std::vector<std::string>& names);
// Text key by key: digits, letters, '/', '.', '-', '_', a blank; any
// other character through a key the keyboard map is given for it.
input_chain type_text(const std::string& text);
input_chain click_on_control(const std::string& window, const std::string& control, const std::string& item = {});
input_chain click_at_point(QPoint p);
input_chain move_pointer(QPoint p);
input_chain turn_wheel(const std::string& window, const std::string& control, bool up);
// What closes the window in front: Alt+F4, read by the window manager
// where one runs.
input_chain close_in_front();
input_chain until_idle();

// The windows a chain is given to, made afresh for each way on a folder
// of their own, on screen with the focus when made.
class oracle_world {
 public:
  virtual ~oracle_world() = default;
  // A window that stands throughout: what the server sends behind the
  // input is marked on it.
  virtual QWidget& anchor() = 0;
  // Its kind and draws (none: nothing to compare there).
  virtual const app_context* context() const { return nullptr; }
  // What its dialogs answered, where the world keeps that.
  virtual std::vector<std::string> answers() const { return {}; }
};
using world_maker = std::function<std::unique_ptr<oracle_world>(const std::string& folder)>;

// What a chain left.
struct end_state {
  std::vector<std::string> files;    // path under the folder: its bytes
  std::vector<std::string> data;     // the kind, the draws
  std::vector<std::string> windows;  // standing, and the one in front
  std::vector<std::string> values;   // of the controls of every window
  bool operator==(const end_state&) const = default;
};

struct way_outcome {
  end_state state;
  std::vector<input_fate> fates;
  long key_events_sent = 0, key_events_read = 0;
  // Faults seen on the way: an input left for a reason not allowed, a key
  // never read, a program that never stood idle.
  std::vector<std::string> faults;
  // Input the program left for a wait's banner: at full speed a step that
  // runs long may take what was given meanwhile, and the ways may then
  // differ without a fault.
  int left_for_a_banner = 0;
  // Where the chain strayed from the dialogs it was made for: clicks whose
  // control did not stand when their turn came one at a time (given at
  // their point, or at a corner of the screen), keys typed where no window
  // of the program stood.
  std::vector<std::string> strays;
  // Key events given that the program never read, by the input (or burst).
  std::vector<std::string> unread;
};

// How a chain is given at full speed: by a typing tool while the program
// runs and reads what comes (each input right behind the one before, or
// `between_ms` apart, as a fast typist gives it), or the whole of it while
// the program reads nothing (busy for a moment), so that it reads the
// burst at once when it goes on.
struct full_speed {
  int between_ms = 0;
  bool program_busy = false;
  std::string describe() const;
};

struct oracle_verdict {
  struct full_speed given_so;
  way_outcome one_at_a_time, at_full_speed;
  bool same() const { return one_at_a_time.state == at_full_speed.state; }
  bool faultless() const { return one_at_a_time.faults.empty() && at_full_speed.faults.empty(); }
  // The chain, both states where they differ, the faults and each input's
  // fate both ways.
  std::string report(const input_chain& chain) const;
};

// Gives the chain one input at a time, then at full speed, each on a world
// made afresh on `folder` (emptied before each and given its files by
// `prepare`). A click on a control goes both ways to the point the control
// stood at when its turn came in the first way: the same input, given at
// other times.
oracle_verdict run_both_ways(const world_maker& make, const input_chain& chain, const std::string& folder,
                             const std::function<void(const std::string&)>& prepare = {}, full_speed so = {});

// Whether the program's trace names the input it was given (the fate of
// every input): where it does not, the fates are not checked.
bool fates_are_traced();

}  // namespace tesmira::testing

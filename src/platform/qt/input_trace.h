#pragma once
// What became of each input the user gave: under TESMIRA_INPUT_TRACE=1 the
// program writes a line for each to its standard error (the window system's time, whether it
// waited in the queue, where it went or why it was not carried out), and a
// test may take the same records as they come.

#include <cstdint>
#include <functional>
#include <string>

namespace tesmira {

struct input_fate {
  std::string input;              // "key press Return", "button press 1", "wheel", "enter", "leave", "close" ...
  std::uint32_t server_time = 0;  // 0: the window system gave none
  bool waited = false;            // queued before it was carried out
  bool carried_out = false;
  std::string window;             // the top-level window it went to (its object name)
  std::string control;            // the control that took it (its object name)
  std::string why;                // why it was not carried out
};

// Called for every input's fate from the user-interface thread; an empty
// function ends it.
void set_input_trace(std::function<void(const input_fate&)> sink);

// Nothing waits in the input queue and no input of it is being carried out.
bool input_stands_idle();
// Input waits for its turn: in the queue, behind a key the window manager
// took, or held while the program waits for the screen (the toolkit keeps
// what comes meanwhile to itself).
bool input_waits();

// Keys (presses and releases) the program has read from the window system.
long keys_read();

// Whether input goes through the program's queue (on X, with the toolkit
// it was built against) or as the toolkit itself delivers it.
bool input_goes_through_the_queue();

namespace detail {
void trace(const input_fate& f);
bool tracing();
}  // namespace detail

}  // namespace tesmira

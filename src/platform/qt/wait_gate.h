#pragma once
// The gate of a wait: what the user gives while long work holds the
// program behind its banner.

class QWidget;

namespace tesmira {

class input_queue;

// While one stands, input waits in the program's queue and is carried out
// once it ends, but for input given once the wait's banner has stood on
// the screen long enough for a person to see it (late_input_gate): that is
// dropped, not kept for later, since the user gave it to a program they saw
// busy and has given up on it by the time the wait ends. A box that opens
// while it stands (over the windows of its start) takes input. Blocks nest.
// Where the input cannot be held (no X server, or the toolkit's own
// delivery), what comes while one stands is dropped.
class input_block {
 public:
  input_block();
  ~input_block();
  input_block(const input_block&) = delete;
  input_block& operator=(const input_block&) = delete;
  static bool active();
  // User events dropped since the program started.
  static int dropped();
  // The wait's banner stands drawn on the screen from now on.
  static void banner_on_screen();
};

// Watches what the user gives from the program's first window on: the
// input of a wait (input_block), and the queue that carries input out in
// the order given (input_queue.h).
void watch_user_input();

// Called before the application is made: an input method answers a key
// given to it before the next input goes (the toolkit's own switch for it).
void input_method_in_order();

// Raises a window shown and asks the window system to give it the keys:
// keys typed meanwhile are for it, as they would reach it once it stands in
// front with the focus, and wait for it to have them (not for the window
// that has them a moment longer).
void give_the_keys_to(QWidget& window);

// While the program waits for the screen (a window drawn, a window taken
// off), what the user gives stays queued.
class input_held_while_drawing {
 public:
  input_held_while_drawing();
  ~input_held_while_drawing();
  input_held_while_drawing(const input_held_while_drawing&) = delete;
  input_held_while_drawing& operator=(const input_held_while_drawing&) = delete;

 private:
  input_queue* q_;
};

}  // namespace tesmira

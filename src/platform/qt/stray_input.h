#pragma once
// Input the X server reports on a window the toolkit no longer knows, or
// never knew, and the toolkit drops without a word: keys on the window
// manager's frames as dialogs come and go in a burst; a click given while
// a menu still held the pointer, reported on the menu's window after the
// key before it chose an item and the menu's window went. The queue gives
// every input to what takes it when its turn comes, so such input is
// handed to the toolkit as input for a window of ours.

#include <cstdint>

#include <xcb/xcb.h>

namespace tesmira {

class stray_input {
 public:
  explicit stray_input(xcb_connection_t* c);
  // To the window with the focus (else one shown) where the key's own is
  // not the toolkit's.
  void key_to_a_window_of_ours(xcb_key_press_event_t& k) const;
  // A button or a move of the input extension's: to the window of ours
  // that lies under the pointer, at the place there the server gives.
  void pointer_to_a_window_of_ours(xcb_generic_event_t& e) const;

 private:
  std::uint8_t input_extension_ = 0;
};

}  // namespace tesmira

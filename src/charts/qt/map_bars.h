#pragma once
// The two scroll bars of a number map tied to its controller: the bars show
// the controller's ranges and positions, a move of either (by the user, by
// the wheel or by automatic scrolling) goes to the controller and redraws the
// map once. Setting the bars from the controller (sync) redraws nothing.

#include <functional>

#include "charts/map_controller.h"

class QScrollBar;

namespace tesmira {

enum class mouse_button;
// The map controller's button for a click on the map's image.
map_controller::button map_button_of(mouse_button b);

class map_bars {
 public:
  map_bars(map_controller& map, QScrollBar& vertical, QScrollBar& horizontal, std::function<void()> redraw);
  map_bars(const map_bars&) = delete;
  map_bars& operator=(const map_bars&) = delete;

  // Ranges, steps and positions from the controller.
  void sync();
  // A wheel turn (negative delta: later draws) or one step of automatic
  // scrolling; false when the map did not move (held at an end). A failed
  // redraw raises to the caller, whose handler reports it.
  bool wheel(int delta);
  bool step(int direction);

 private:
  void vertical_changed(int position);
  void horizontal_changed(int position);
  void move_vertical(int position);

  map_controller& map_;
  QScrollBar& vertical_;
  QScrollBar& horizontal_;
  std::function<void()> redraw_;
  bool syncing_ = false;
};

}  // namespace tesmira

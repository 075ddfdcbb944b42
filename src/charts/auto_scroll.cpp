/*
 * Keeps automatic scrolling as plain state that the owner of the real timers reads back. Menu
 * choices and ticks meet in two parallel lists, one entry per timer and one per menu, linked by
 * the bindings. The caller names the tab in front each time, because the class does not remember
 * it.
 */
#include "charts/auto_scroll.h"

#include <utility>

namespace tesmira {

// The state lists are sized from the members, since the parameters are already moved from;
// designs_ and bindings_ must stay declared before them.
auto_scroller::auto_scroller(std::vector<scroll_menu_design> menus, std::vector<scroll_binding> timers)
    : designs_(std::move(menus)), bindings_(std::move(timers)), timers_(bindings_.size()), menus_(designs_.size()) {}

std::int32_t auto_scroller::interval_of(int menu, int speed) const {
  switch (speed) {
    case speed_mid: return 800;
    case speed_quick: return 500;
    case speed_very_quick: return designs_.at(static_cast<std::size_t>(menu)).very_quick_ms;
    default: return 1000;
  }
}

int auto_scroller::timer_on_tab(int menu, int tab) const {
  for (std::size_t t = 0; t < bindings_.size(); ++t)
    if (bindings_[t].menu == menu && bindings_[t].tab == tab) return static_cast<int>(t);
  return -1;
}

void auto_scroller::start(int m, int active_tab) {
  // The menu reads started even when it has no timer on this tab.
  menus_.at(static_cast<std::size_t>(m)).started = true;
  const int t = timer_on_tab(m, active_tab);
  if (t >= 0) timers_[static_cast<std::size_t>(t)].enabled = true;
}

void auto_scroller::stop(int m, int active_tab) {
  menus_.at(static_cast<std::size_t>(m)).started = false;
  const int t = timer_on_tab(m, active_tab);
  if (t >= 0) timers_[static_cast<std::size_t>(t)].enabled = false;
}

void auto_scroller::set_direction(int m, bool forward) { menus_.at(static_cast<std::size_t>(m)).forward = forward; }

void auto_scroller::set_speed(int m, int speed, int active_tab) {
  if (speed < speed_slow || speed > speed_very_quick) speed = speed_slow;
  menus_.at(static_cast<std::size_t>(m)).speed = speed;
  const int t = timer_on_tab(m, active_tab);
  if (t >= 0) timers_[static_cast<std::size_t>(t)].interval_ms = interval_of(m, speed);
}

int auto_scroller::tick(int t, int active_tab) {
  scroll_timer_state& timer = timers_.at(static_cast<std::size_t>(t));
  scroll_menu_state& m = menus_.at(static_cast<std::size_t>(menu_of(t)));
  // A disabled timer whose tab is still in front gives 0 and leaves its menu's mark alone.
  if (tab_of(t) != active_tab || !timer.enabled) {
    timer.enabled = false;
    if (tab_of(t) != active_tab) m.started = false;
    return 0;
  }
  return m.forward ? 1 : -1;
}

void auto_scroller::stop_all() {
  for (scroll_timer_state& t : timers_) t.enabled = false;
  for (scroll_menu_state& m : menus_) m.started = false;
}

int grid_scroll_top(int top, int row_count, int fixed_rows, bool down) {
  // With 10 rows the top stops at 9 going down.
  if (down) return top < row_count - 1 ? top + 1 : top;
  return top > fixed_rows ? top - 1 : top;
}

}  // namespace tesmira

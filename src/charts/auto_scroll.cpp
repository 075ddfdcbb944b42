#include "indicators/auto_scroll.h"

namespace tesmira {

namespace {

struct timer_binding {
  int tab;
  scroll_menu menu;
};

constexpr std::array<timer_binding, scroll_timer_count> bindings = {{
    {tab_ylfbd, scroll_menu::grid},
    {tab_txd, scroll_menu::grid},
    {tab_jzzs, scroll_menu::chart},
    {tab_mlsjfbd, scroll_menu::chart},
    {tab_mlsjtyzsd, scroll_menu::chart},
    {tab_ylzzs, scroll_menu::chart},
    {tab_ftc, scroll_menu::chart},
}};

}  // namespace

std::int32_t auto_scroller::interval_of(scroll_menu m, int speed) {
  switch (speed) {
    case speed_mid: return 800;
    case speed_quick: return 500;
    case speed_very_quick: return m == scroll_menu::grid ? 200 : 300;
    default: return 1000;
  }
}

int auto_scroller::tab_of(scroll_timer_id t) { return bindings[static_cast<std::size_t>(t)].tab; }
scroll_menu auto_scroller::menu_of(scroll_timer_id t) { return bindings[static_cast<std::size_t>(t)].menu; }

int auto_scroller::timer_on_tab(scroll_menu m, int tab) {
  for (int t = 0; t < scroll_timer_count; ++t)
    if (bindings[static_cast<std::size_t>(t)].menu == m && bindings[static_cast<std::size_t>(t)].tab == tab) return t;
  return -1;
}

void auto_scroller::start(scroll_menu m, int active_tab) {
  menu_ref(m).started = true;
  const int t = timer_on_tab(m, active_tab);
  if (t >= 0) timers_[static_cast<std::size_t>(t)].enabled = true;
}

void auto_scroller::stop(scroll_menu m, int active_tab) {
  menu_ref(m).started = false;
  const int t = timer_on_tab(m, active_tab);
  if (t >= 0) timers_[static_cast<std::size_t>(t)].enabled = false;
}

void auto_scroller::set_direction(scroll_menu m, bool forward) { menu_ref(m).forward = forward; }

void auto_scroller::set_speed(scroll_menu m, int speed, int active_tab) {
  if (speed < speed_slow || speed > speed_very_quick) speed = speed_slow;
  menu_ref(m).speed = speed;
  const int t = timer_on_tab(m, active_tab);
  if (t >= 0) timers_[static_cast<std::size_t>(t)].interval_ms = interval_of(m, speed);
}

int auto_scroller::tick(scroll_timer_id t, int active_tab) {
  scroll_timer_state& timer = timers_[static_cast<std::size_t>(t)];
  const scroll_menu m = menu_of(t);
  if (tab_of(t) != active_tab) {
    timer.enabled = false;
    menu_ref(m).started = false;
    return 0;
  }
  return menu(m).forward ? 1 : -1;
}

int grid_scroll_top(int top, int row_count, int fixed_rows, bool down) {
  if (down) return top < row_count - 1 ? top + 1 : top;
  return top > fixed_rows ? top - 1 : top;
}

}  // namespace tesmira

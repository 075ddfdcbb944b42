#pragma once
// The automatic scrolling of the analysis window: two popup menus (one for
// the two owner-drawn grids, one for the chart images), each with its start /
// stop, direction and speed check marks, and seven timers, each bound to one
// tab. A choice acts on the timer of the tab that is active when it is made;
// a timer whose tab has been left stops itself at its next tick and the menu
// reads "停止滚动" again. The window owns the real timers and mirrors
// enabled/interval from here.

#include <array>
#include <cstdint>

#include "indicators/analysis_frame.h"

namespace tesmira {

enum class scroll_menu : std::uint8_t { grid, chart };

enum scroll_timer_id : int {
  t_ylfbd_scroll = 0,
  t_txd_scroll,
  t_jzzs_scroll,
  t_sjfbd_scroll,
  t_tyzsd_scroll,
  t_ylzzs_scroll,
  t_ftc_scroll,
  scroll_timer_count
};

enum scroll_speed : int { speed_slow = 0, speed_mid, speed_quick, speed_very_quick };

struct scroll_timer_state {
  bool enabled = false;
  std::int32_t interval_ms = 1000;
};

// The check marks of one menu.
struct scroll_menu_state {
  bool started = false;  // "开始滚动" ticked (else "停止滚动")
  bool forward = true;   // "向下滚动" / "向右滚动" ticked
  int speed = speed_slow;
};

class auto_scroller {
 public:
  // 慢速 1000, 中速 800, 快速 500; 特快 200 on the grid menu, 300 on the chart menu.
  static std::int32_t interval_of(scroll_menu m, int speed);
  // The tab a timer serves and the menu that drives it.
  static int tab_of(scroll_timer_id t);
  static scroll_menu menu_of(scroll_timer_id t);
  // The timer of the menu on that tab, or -1 when the tab has none.
  static int timer_on_tab(scroll_menu m, int tab);

  void start(scroll_menu m, int active_tab);
  void stop(scroll_menu m, int active_tab);
  void set_direction(scroll_menu m, bool forward);
  void set_speed(scroll_menu m, int speed, int active_tab);

  // One tick of a timer with `active_tab` in front: +1 or -1 (the direction
  // of its menu), or 0 when its tab is not active, in which case the timer
  // has disabled itself and its menu reads stopped.
  int tick(scroll_timer_id t, int active_tab);

  const scroll_timer_state& timer(scroll_timer_id t) const { return timers_[static_cast<std::size_t>(t)]; }
  const scroll_menu_state& menu(scroll_menu m) const { return menus_[m == scroll_menu::grid ? 0 : 1]; }

 private:
  scroll_menu_state& menu_ref(scroll_menu m) { return menus_[m == scroll_menu::grid ? 0 : 1]; }
  std::array<scroll_timer_state, scroll_timer_count> timers_{};
  std::array<scroll_menu_state, 2> menus_{};
};

// A grid's new top row after one tick: down while top < row_count - 1, up
// while top > fixed_rows (the first scrollable row); else unchanged.
int grid_scroll_top(int top, int row_count, int fixed_rows, bool down);

}  // namespace tesmira

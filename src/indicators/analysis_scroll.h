#pragma once
// The automatic scrolling of the analysis window: its two popup menus (pm1
// for the two owner-drawn grids, pm_zsd for the chart images) and its seven
// timers, each bound to one tab, as the table the scroll state machine runs.

#include "charts/auto_scroll.h"
#include "indicators/analysis_frame.h"

namespace tesmira {

// The menus, in the order of the scroller's menu table.
enum scroll_menu : int { scroll_menu_grid = 0, scroll_menu_chart, scroll_menu_count };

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

// 特快 is 200 ms on the grid menu and 300 ms on the chart menu.
auto_scroller analysis_scroller();

}  // namespace tesmira

#pragma once
// Automatic scrolling of a window's grids and charts: popup menus, each with
// its start / stop, direction and speed check marks, and timers, each bound
// to one tab and driven by one menu. The page gives the table of its menus
// and timers; a choice acts on the timer of the tab that is active when it is
// made; a timer whose tab has been left stops itself at its next tick and its
// menu reads "停止滚动" again. The window owns the real timers and mirrors
// enabled/interval from here.

#include <cstdint>
#include <vector>

namespace tesmira {

enum scroll_speed : int { speed_slow = 0, speed_mid, speed_quick, speed_very_quick };

// What sets one menu apart: the interval of its 特快 (慢速 1000, 中速 800 and
// 快速 500 ms are common to all).
struct scroll_menu_design {
  std::int32_t very_quick_ms = 300;
};

// One timer: the tab it scrolls and the menu (index into the menus) that
// drives it.
struct scroll_binding {
  int tab = -1;
  int menu = 0;
};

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
  auto_scroller(std::vector<scroll_menu_design> menus, std::vector<scroll_binding> timers);

  std::int32_t interval_of(int menu, int speed) const;
  int timer_count() const { return static_cast<int>(bindings_.size()); }
  int tab_of(int timer) const { return bindings_.at(static_cast<std::size_t>(timer)).tab; }
  int menu_of(int timer) const { return bindings_.at(static_cast<std::size_t>(timer)).menu; }
  // The timer of the menu on that tab, or -1 when the tab has none.
  int timer_on_tab(int menu, int tab) const;

  void start(int menu, int active_tab);
  void stop(int menu, int active_tab);
  void set_direction(int menu, bool forward);
  void set_speed(int menu, int speed, int active_tab);

  // One tick of a timer with `active_tab` in front: +1 or -1 (the direction
  // of its menu), or 0 when its tab is not active, in which case the timer
  // has disabled itself and its menu reads stopped.
  int tick(int timer, int active_tab);

  // The window closed, hid or the kind changed: every timer stops and every
  // menu reads "停止滚动"; directions, speeds and intervals stay.
  void stop_all();

  const scroll_timer_state& timer(int t) const { return timers_.at(static_cast<std::size_t>(t)); }
  const scroll_menu_state& menu(int m) const { return menus_.at(static_cast<std::size_t>(m)); }

 private:
  std::vector<scroll_menu_design> designs_;
  std::vector<scroll_binding> bindings_;
  std::vector<scroll_timer_state> timers_;
  std::vector<scroll_menu_state> menus_;
};

// A grid's new top row after one tick: down while top < row_count - 1, up
// while top > fixed_rows (the first scrollable row); else unchanged.
int grid_scroll_top(int top, int row_count, int fixed_rows, bool down);

}  // namespace tesmira

#pragma once
// What a window's popup menus and timers show of the automatic-scrolling
// state machine: the check marks of a menu and each timer's interval and
// run, set from the state after every step of it.

#include <array>
#include <cstdint>
#include <span>

#include <QAction>

#include "charts/auto_scroll.h"
#include "platform/qt/desktop.h"

namespace tesmira {

struct scroll_menu_actions {
  QAction* start;
  QAction* stop;
  QAction* forward;
  QAction* back;
  std::array<QAction*, 4> speeds;  // 慢速, 中速, 快速, 特快
};

// The mark of the display mode (0 球+数字 .. 3 方块; any other mode marks 0).
void show_display_mode(const std::array<QAction*, 4>& modes, std::uint8_t mode);
void show_scroll_menu(const scroll_menu_actions& a, const scroll_menu_state& s);
// Timer t of `timers` takes timer t of the state machine; only what changed is set.
void apply_scroll_timers(const auto_scroller& scroller, std::span<timer* const> timers);

}  // namespace tesmira

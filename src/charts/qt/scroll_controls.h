#pragma once
// What a window's popup menus and timers show of the automatic-scrolling
// state machine: the check marks of a menu and each timer's interval and
// run, set from the state after every step of it.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include <QAction>
#include <QMenu>

#include "charts/auto_scroll.h"
#include "platform/qt/desktop.h"
#include "platform/qt/dialogs.h"

namespace tesmira {

struct scroll_menu_actions {
  QAction* start;
  QAction* stop;
  QAction* forward;
  QAction* back;
  std::array<QAction*, 4> speeds;  // 慢速, 中速, 快速, 特快
};

// One item of a popup menu: its object name, caption and what choosing it does.
struct menu_item {
  const char* name;
  const char* caption;
  std::function<void()> choose;
};

// The items of a scrolling menu: 开始滚动 and 停止滚动, then the submenus
// 滚动方向 and 滚动速度 (慢速, 中速, 快速, 特快) by their object names.
struct scroll_menu_items {
  menu_item start, stop;
  const char* direction_menu;
  menu_item forward, back;
  const char* speed_menu;
  std::array<menu_item, 4> speeds;
  // Whether 开始滚动 and 停止滚动 are one exclusive group (radio marks) or two
  // check marks that the state sets one against the other.
  bool run_exclusive = true;
};

// Adds the item to `menu`, its choice run through the error box of `d`; a
// grouped item is checkable and its group's marks exclude each other.
QAction* add_menu_item(QMenu* menu, dialogs& d, const menu_item& item, QActionGroup* group = nullptr);
// The 显示模式 submenu N1: 球+数字, 球, 方块+数字, 方块, one of them marked.
std::array<QAction*, 4> add_display_mode_menu(QMenu* menu, dialogs& d, const std::array<std::function<void()>, 4>& choose);
scroll_menu_actions add_scroll_menu(QMenu* menu, dialogs& d, const scroll_menu_items& items);

// The mark of the display mode (0 球+数字 .. 3 方块; any other mode marks 0).
void show_display_mode(const std::array<QAction*, 4>& modes, std::uint8_t mode);
void show_scroll_menu(const scroll_menu_actions& a, const scroll_menu_state& s);
// Timer t of `timers` takes timer t of the state machine; only what changed is set.
void apply_scroll_timers(const auto_scroller& scroller, std::span<timer* const> timers);

}  // namespace tesmira

#pragma once
// The automatic scrolling and display menus of a tabbed page (综合分析,
// 指标剖析, 更多图表): the page gives its scroller table, the tab in front
// and the step of a tab; the host makes the menus' items and the timers,
// runs every choice and tick through the scroller and shows its state on the
// check marks and the timers afterwards.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <QAction>
#include <QMenu>

#include "charts/auto_scroll.h"
#include "charts/qt/scroll_controls.h"

class QObject;

namespace tesmira {

class dialogs;
class timer;

// The object names and direction captions of one scrolling menu; a null
// submenu name leaves that submenu unnamed.
struct scroll_menu_names {
  const char* start;
  const char* stop;
  const char* direction_menu;
  const char* forward;
  const char* forward_caption;
  const char* back;
  const char* back_caption;
  const char* speed_menu;
  std::array<const char*, 4> speeds;  // 慢速, 中速, 快速, 特快
  bool run_exclusive = true;          // 开始滚动 / 停止滚动 as one radio group
};

class page_scroll_host {
 public:
  // scroll(tab, step): one step of that tab's automatic scrolling, +1 down or
  // right, -1 up or left.
  page_scroll_host(QObject* owner, dialogs& d, auto_scroller scroller, std::function<int()> active_tab,
                   std::function<void(int tab, int step)> scroll);
  page_scroll_host(const page_scroll_host&) = delete;
  page_scroll_host& operator=(const page_scroll_host&) = delete;

  // The 显示模式 submenu over the page's mode: a choice sets it, marks it and
  // then runs changed.
  std::array<QAction*, 4> add_display_modes(QMenu* menu, std::uint8_t& mode, std::function<void()> changed);
  // The items of scroller menu m on `menu`.
  scroll_menu_actions add_scroll_menu(QMenu* menu, int m, const scroll_menu_names& names);
  // One timer per timer of the scroller, in its order, named so and stopped
  // at 1000 ms. A failed step ends all scrolling before its box.
  void add_timers(std::span<const char* const> names);

  // A display mode chosen (also by code): set, marked, then changed run.
  void set_display_mode(std::uint8_t m);
  void start(int m);
  void stop(int m);
  void set_direction(int m, bool forward);
  void set_speed(int m, int speed);
  void tick(int timer);
  // Every timer off and every menu on "停止滚动".
  void stop_all();

  const auto_scroller& scroller() const { return scroller_; }
  timer* timer_at(int t) const { return timers_.at(static_cast<std::size_t>(t)); }
  std::span<timer* const> timers() const { return timers_; }

 private:
  void sync();

  QObject* owner_;
  dialogs& dialogs_;
  auto_scroller scroller_;
  std::function<int()> active_tab_;
  std::function<void(int, int)> scroll_;
  std::uint8_t* mode_ = nullptr;
  std::function<void()> mode_changed_;
  std::array<QAction*, 4> modes_{};
  std::vector<std::pair<int, scroll_menu_actions>> menus_;
  std::vector<timer*> timers_;
};

}  // namespace tesmira

/*
 * Checks the automatic scrolling of the analysis tabs without a clock: the tests call tick by
 * hand. A choice on the grid or chart menu is passed with the current tab; the menu keeps the
 * speed, direction and started marks, and the tab's timer, if it has one, takes the interval and
 * the enabled state. tick then returns the step to move, 1, -1 or 0. The last test covers
 * grid_scroll_top, which needs no scroller.
 */
#include "indicators/analysis_scroll.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

TEST(AutoScroll, VeryQuickIs200OnTheGridMenuAnd300OnTheChartMenu) {
  auto_scroller s = analysis_scroller();
  s.set_speed(scroll_menu_grid, speed_very_quick, tab_ylfbd);
  EXPECT_EQ(s.timer(t_ylfbd_scroll).interval_ms, 200);
  s.set_speed(scroll_menu_chart, speed_very_quick, tab_jzzs);
  EXPECT_EQ(s.timer(t_jzzs_scroll).interval_ms, 300);
  // Only the very quick speed differs between the two menus; these three intervals are shared.
  const int speeds[] = {speed_slow, speed_mid, speed_quick};
  const int want[] = {1000, 800, 500};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.interval_of(scroll_menu_grid, speeds[i]), want[i]);
    EXPECT_EQ(s.interval_of(scroll_menu_chart, speeds[i]), want[i]);
  }
}

// The scroller is not told of a tab change. It learns of it from the tab passed to tick, which
// then returns 0 and clears both the timer and the menu's mark.
TEST(AutoScroll, ATimerStopsAtItsFirstTickAfterItsTabWasLeft) {
  auto_scroller s = analysis_scroller();
  s.start(scroll_menu_grid, tab_ylfbd);
  EXPECT_TRUE(s.timer(t_ylfbd_scroll).enabled);
  EXPECT_TRUE(s.menu(scroll_menu_grid).started);
  EXPECT_EQ(s.tick(t_ylfbd_scroll, tab_ylfbd), 1);
  // The user switches to 特性图表.
  EXPECT_EQ(s.tick(t_ylfbd_scroll, tab_txd), 0);
  EXPECT_FALSE(s.timer(t_ylfbd_scroll).enabled);
  EXPECT_FALSE(s.menu(scroll_menu_grid).started);
  EXPECT_FALSE(s.timer(t_txd_scroll).enabled);  // 特性图表 does not start by itself
}

TEST(AutoScroll, ChoicesOnATabWithoutTimerOnlyMoveTheCheckMarks) {
  auto_scroller s = analysis_scroller();
  s.set_speed(scroll_menu_grid, speed_quick, tab_ylfbd);
  s.set_speed(scroll_menu_grid, speed_very_quick, tab_fxtj);
  EXPECT_EQ(s.menu(scroll_menu_grid).speed, speed_very_quick);
  // The second choice changed the menu's speed only: this timer keeps the 500 from the first one.
  EXPECT_EQ(s.timer(t_ylfbd_scroll).interval_ms, 500);
  EXPECT_EQ(s.timer(t_txd_scroll).interval_ms, 1000);
  s.start(scroll_menu_chart, tab_fxtj);
  EXPECT_TRUE(s.menu(scroll_menu_chart).started);
  for (int t = 0; t < scroll_timer_count; ++t) EXPECT_FALSE(s.timer(t).enabled);
}

TEST(AutoScroll, DirectionAndTheSignalChartTimer) {
  auto_scroller s = analysis_scroller();
  s.start(scroll_menu_chart, tab_ftc);
  EXPECT_TRUE(s.timer(t_ftc_scroll).enabled);
  // Direction belongs to the menu, so changing it after the start turns the very next tick.
  s.set_direction(scroll_menu_chart, false);
  EXPECT_EQ(s.tick(t_ftc_scroll, tab_ftc), -1);
  s.stop(scroll_menu_chart, tab_ftc);
  EXPECT_FALSE(s.timer(t_ftc_scroll).enabled);
}

TEST(AutoScroll, ClosingStopsEveryTimerAndResetsTheMarksButKeepsSpeedAndDirection) {
  auto_scroller s = analysis_scroller();
  s.set_speed(scroll_menu_chart, speed_very_quick, tab_jzzs);
  s.set_direction(scroll_menu_chart, false);
  s.start(scroll_menu_chart, tab_jzzs);
  s.start(scroll_menu_grid, tab_txd);
  s.stop_all();
  for (int t = 0; t < scroll_timer_count; ++t) EXPECT_FALSE(s.timer(t).enabled) << t;
  EXPECT_FALSE(s.menu(scroll_menu_chart).started);
  EXPECT_FALSE(s.menu(scroll_menu_grid).started);
  EXPECT_EQ(s.timer(t_jzzs_scroll).interval_ms, 300);
  EXPECT_FALSE(s.menu(scroll_menu_chart).forward);
  // A tick already queued when the window closed moves nothing.
  EXPECT_EQ(s.tick(t_jzzs_scroll, tab_jzzs), 0);
}

TEST(AutoScroll, GridTopRowStopsAtTheLastRowAndTheFirstScrollableRow) {
  EXPECT_EQ(grid_scroll_top(5, 10, 1, true), 6);
  // With 10 rows the last is row 9, so a grid already there stays put.
  EXPECT_EQ(grid_scroll_top(9, 10, 1, true), 9);
  EXPECT_EQ(grid_scroll_top(2, 10, 1, false), 1);
  EXPECT_EQ(grid_scroll_top(1, 10, 1, false), 1);  // 遗漏分布图表: row 1 at the top
  EXPECT_EQ(grid_scroll_top(2, 10, 2, false), 2);  // 特性图表: row 2
}

}  // namespace
}  // namespace tesmira

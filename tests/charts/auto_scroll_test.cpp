#include "charts/auto_scroll.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

// A page with one menu (特快 200 ms) and four timers on tabs 0, 1, 3 and 5,
// as the comprehensive page has them.
auto_scroller one_menu_page() { return auto_scroller({{200}}, {{0, 0}, {1, 0}, {3, 0}, {5, 0}}); }

TEST(ScrollStateMachine, ChoicesActOnTheActiveTabsTimerOnly) {
  auto_scroller s = one_menu_page();
  EXPECT_EQ(s.timer_count(), 4);
  s.set_speed(0, speed_very_quick, 5);
  EXPECT_EQ(s.timer(3).interval_ms, 200);
  for (int t : {0, 1, 2}) EXPECT_EQ(s.timer(t).interval_ms, 1000) << t;
  s.start(0, 2);  // a tab without a timer: the marks only
  EXPECT_TRUE(s.menu(0).started);
  for (int t = 0; t < 4; ++t) EXPECT_FALSE(s.timer(t).enabled) << t;
  s.start(0, 1);
  EXPECT_TRUE(s.timer(1).enabled);
  EXPECT_EQ(s.timer_on_tab(0, 3), 2);
  EXPECT_EQ(s.timer_on_tab(0, 4), -1);
}

TEST(ScrollStateMachine, ATickMovesByTheDirectionOrStopsOffItsTab) {
  auto_scroller s = one_menu_page();
  s.start(0, 3);
  EXPECT_EQ(s.tick(2, 3), 1);
  s.set_direction(0, false);
  EXPECT_EQ(s.tick(2, 3), -1);
  EXPECT_EQ(s.tick(2, 0), 0);  // the tab was left
  EXPECT_FALSE(s.timer(2).enabled);
  EXPECT_FALSE(s.menu(0).started);
  EXPECT_EQ(s.tick(2, 3), 0);  // coming back does not restart it
}

TEST(ScrollStateMachine, StopAllStopsEveryTimerOfEveryMenu) {
  auto_scroller s({{200}, {300}}, {{0, 0}, {1, 1}});
  s.start(0, 0);
  s.start(1, 1);
  s.set_speed(1, speed_mid, 1);
  s.stop_all();
  EXPECT_FALSE(s.timer(0).enabled);
  EXPECT_FALSE(s.timer(1).enabled);
  EXPECT_FALSE(s.menu(0).started);
  EXPECT_FALSE(s.menu(1).started);
  EXPECT_EQ(s.timer(1).interval_ms, 800);
  EXPECT_EQ(s.menu(1).speed, speed_mid);
}

}  // namespace
}  // namespace tesmira

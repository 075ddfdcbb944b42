/*
 * Tests the object that ties a page's menus to its scroll timers and display modes. Menu actions
 * change the timer of the tab in front, and a tick then calls the page's step function with the
 * tab and a direction. The tests trigger actions and call ticks directly, so no real time passes.
 * The check marks are compared with the timers throughout, because leaving a tab or a failing step
 * must stop the timer and also put the mark back on stop.
 */
#include "charts/qt/page_host.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <QMenu>
#include <QObject>

#include "platform/qt/desktop.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

// A page of three tabs: one menu drives the timers of tabs 1 and 2, 特快 at
// 300 ms. Steps are recorded, and a step may be made to fail.
struct page_host_fixture : ::testing::Test, testing::with_qt_app {
  page_host_fixture() {
    static constexpr const char* names[] = {"t_one", "t_two"};
    modes = host.add_display_modes(&menu, mode, [this] { ++mode_changes; });
    actions = host.add_scroll_menu(&menu, 0,
                                   {"start", "stop", "dir", "down", "向下滚动", "up", "向上滚动", nullptr,
                                    {"slow", "mid", "quick", "very_quick"}});
    host.add_timers(names);
  }
  QObject owner;
  scripted_dialogs dialogs_;
  int tab = 1;
  std::vector<std::pair<int, int>> steps;
  bool fail = false;
  // Timer 0 serves tab 1 and timer 1 serves tab 2, both under menu 0. The two functions read tab
  // and fail at each call, so a test changes tabs or makes steps fail by setting a member.
  page_scroll_host host{&owner, dialogs_, auto_scroller({{300}}, {{1, 0}, {2, 0}}), [this] { return tab; },
                        [this](int t, int step) {
                          if (fail) throw std::runtime_error("步进失败");
                          steps.emplace_back(t, step);
                        }};
  QMenu menu;
  // The host writes the chosen mode straight into this variable, which is how the tests see it
  // change.
  std::uint8_t mode = 0;
  int mode_changes = 0;
  std::array<QAction*, 4> modes{};
  scroll_menu_actions actions{};
};

TEST_F(page_host_fixture, at_start_nothing_scrolls_and_the_marks_say_so) {
  EXPECT_TRUE(actions.stop->isChecked());
  EXPECT_FALSE(actions.start->isChecked());
  EXPECT_TRUE(actions.forward->isChecked());
  EXPECT_TRUE(actions.speeds[0]->isChecked());
  EXPECT_TRUE(modes[0]->isChecked());
  ASSERT_EQ(host.timers().size(), 2u);
  // The timers are found under the owner by the names given to add_timers, in the same order as
  // their indexes.
  EXPECT_EQ(owner.findChild<timer*>("t_two"), host.timer_at(1));
  for (timer* t : host.timers()) {
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->interval(), 1000);
  }
}

TEST_F(page_host_fixture, the_menu_acts_on_the_timer_of_the_tab_in_front_only) {
  // The fourth speed is the 300 ms one; the timers begin at 1000 ms.
  actions.speeds[3]->trigger();
  EXPECT_EQ(host.timer_at(0)->interval(), 300);
  EXPECT_EQ(host.timer_at(1)->interval(), 1000) << "the other timer keeps its speed";
  actions.start->trigger();
  EXPECT_TRUE(host.timer_at(0)->enabled());
  EXPECT_FALSE(host.timer_at(1)->enabled());
  EXPECT_TRUE(actions.start->isChecked());
  EXPECT_FALSE(actions.stop->isChecked());
  actions.back->trigger();
  host.tick(0);
  host.tick(1);  // its tab is not in front and it was never started
  // The step is -1 because the direction was set to back; a single entry shows that the tick of
  // timer 1 did nothing.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, -1}}));
  // On a tab without a timer the marks change and nothing runs.
  tab = 0;
  actions.stop->trigger();
  EXPECT_TRUE(actions.stop->isChecked());
  // Stop looks for the timer of the tab in front. Tab 0 has none, so the timer of tab 1 runs on
  // until its own next tick.
  EXPECT_TRUE(host.timer_at(0)->enabled());
}

TEST_F(page_host_fixture, leaving_the_tab_ends_its_scrolling_at_the_next_tick) {
  actions.start->trigger();
  tab = 2;
  // The tick finds tab 2 in front, so it switches its timer off and resets the marks before any
  // step is made. Changing the tab did nothing by itself.
  host.tick(0);
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(host.timer_at(0)->enabled());
  EXPECT_TRUE(actions.stop->isChecked());
  EXPECT_FALSE(actions.start->isChecked());
}

TEST_F(page_host_fixture, a_failed_step_ends_all_scrolling_and_is_reported) {
  actions.start->trigger();
  fail = true;
  // The exception still reaches whoever runs the timer, but the timer is already off by then, so
  // the same failure cannot repeat at every tick.
  EXPECT_THROW(host.timer_at(0)->on_timer(), std::runtime_error);
  EXPECT_FALSE(host.timer_at(0)->enabled());
  EXPECT_TRUE(actions.stop->isChecked());
}

TEST_F(page_host_fixture, run_marks_outside_a_group_are_set_one_against_the_other) {
  QMenu other;
  scroll_menu_actions marks = host.add_scroll_menu(
      &other, 0, {"start2", "stop2", nullptr, "down2", "向下滚动", "up2", "向上滚动", nullptr, {"a", "b", "c", "d"}, false});
  // Without an action group Qt does not keep the two marks exclusive, and triggering a ticked
  // action would untick it. The host therefore has to set both marks itself after each choice.
  EXPECT_EQ(marks.start->actionGroup(), nullptr);
  EXPECT_TRUE(marks.stop->isChecked());
  marks.start->trigger();
  EXPECT_TRUE(marks.start->isChecked());
  EXPECT_FALSE(marks.stop->isChecked());
  // Choosing the ticked mark again leaves it ticked.
  marks.start->trigger();
  EXPECT_TRUE(marks.start->isChecked());
  EXPECT_FALSE(marks.stop->isChecked());
  marks.stop->trigger();
  EXPECT_FALSE(marks.start->isChecked());
  EXPECT_TRUE(marks.stop->isChecked());
  // Both menus show the one state.
  EXPECT_TRUE(actions.stop->isChecked());
}

TEST_F(page_host_fixture, a_display_mode_is_set_marked_and_announced) {
  modes[2]->trigger();
  EXPECT_EQ(mode, 2);
  EXPECT_TRUE(modes[2]->isChecked());
  EXPECT_EQ(mode_changes, 1);
  // Setting the mode from code has the same effects as the menu: value, mark and one announcement.
  host.set_display_mode(3);
  EXPECT_EQ(mode, 3);
  EXPECT_TRUE(modes[3]->isChecked());
  EXPECT_EQ(mode_changes, 2);
}

}  // namespace
}  // namespace tesmira

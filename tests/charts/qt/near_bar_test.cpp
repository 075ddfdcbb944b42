/*
 * Exercises a scroll bar that runs over a number of draws and reports its moves through a
 * callback. The tests change its range, move it by code or act on the inner control as a user
 * would, then compare the recorded moves. A call may be made quiet, which silences that call
 * alone.
 */
#include "charts/qt/near_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/controls.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct near_bar_fixture : ::testing::Test, testing::with_qt_app {
  QWidget host;
  near_bar* bar = near_bar::make(&host, "sb_near");
  std::vector<std::int32_t> moves;

  void SetUp() override {
    bar->on_move = [this](std::int32_t n) { moves.push_back(n); };
  }
  scroll_bar* control() const { return host.findChild<scroll_bar*>("sb_near"); }
};

TEST_F(near_bar_fixture, the_bar_runs_from_one_to_the_draws_a_draw_a_step) {
  ASSERT_NE(control(), nullptr);
  EXPECT_EQ(control()->pageStep(), 10);
  bar->set_draws(0);
  // With no draws the range is still 1 to 1, so the position never becomes 0.
  EXPECT_EQ(control()->minimum(), 1);
  EXPECT_EQ(bar->most(), 1);
  bar->set_draws(250);
  EXPECT_EQ(bar->most(), 250);
}

TEST_F(near_bar_fixture, a_move_reports_whether_it_moved_and_stays_within_the_range) {
  bar->set_draws(250);
  moves.clear();
  EXPECT_TRUE(bar->move_to(100));
  EXPECT_FALSE(bar->move_to(100));
  // 9999 is cut to 250. That still differs from 100, so it counts as a move, while the repeated
  // 100 did not.
  EXPECT_TRUE(bar->move_to(9999));
  EXPECT_EQ(bar->position(), 250);
  EXPECT_EQ(moves, (std::vector<std::int32_t>{100, 250}));
}

TEST_F(near_bar_fixture, a_range_that_moves_the_bar_reports_the_move) {
  bar->set_draws(250);
  bar->move_to(200);
  moves.clear();
  bar->set_draws(50);
  // Shrinking the range to 50 pushes the bar down from 200, and the callback hears the place it
  // landed on.
  EXPECT_EQ(moves, std::vector<std::int32_t>{50});
}

TEST_F(near_bar_fixture, quiet_moves_report_nothing_and_leave_later_moves_heard) {
  bar->set_draws(250, true);
  EXPECT_TRUE(bar->move_to(30, true));
  bar->set_draws(20, true);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(bar->position(), 20);
  bar->move_to(6);
  EXPECT_EQ(moves, std::vector<std::int32_t>{6});
}

TEST_F(near_bar_fixture, the_user_moving_the_bar_is_heard) {
  bar->set_draws(250);
  bar->move_to(100, true);
  moves.clear();
  control()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // One page is 10 draws, so the bar goes from 100 to 110; the quiet move before it left no entry.
  EXPECT_EQ(moves, std::vector<std::int32_t>{110});
}

}  // namespace
}  // namespace tesmira

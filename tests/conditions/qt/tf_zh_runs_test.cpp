// The combination page's 继续过滤, 机选组号 and 旋转矩阵 through its buttons:
// the grid always lists what the result store holds.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "combine/filter_run.h"
#include "combine/wheels.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_zh.h"
#include "platform/qt/string_grid.h"
#include "zh_fixture.h"

namespace tesmira {
namespace {

using test::value_range;
using outcome = filter_run_result::outcome;

struct tf_zh_runs_test : test::zh_fixture {
  QTemporaryDir dir;
  void SetUp() override {
    make_page();
    ctx.app_dir = dir.path().toStdString() + "/";
    test::fill_history(ctx, test::random_rows(ctx, 40));
    page->show_window();
  }
  void select(int low, int high) {
    answers.push_back(value_range(low, high));
    click("b_zqkxhm");
  }
  // Rows the grid lists (its header row aside).
  int grid_rows() { return find<string_grid>("sg_zqresult")->row_count() - 1; }
};

TEST_F(tf_zh_runs_test, continued_filtering_thins_the_list_the_grid_shows) {
  EXPECT_FALSE(find<button>("b_contfilter")->isEnabled());
  select(1, 10);
  click("b_filter");
  ASSERT_EQ(page->engine().main_result_count(), 210);
  EXPECT_EQ(grid_rows(), 210);
  ASSERT_TRUE(find<button>("b_contfilter")->isEnabled());
  choose("jsgs", {3});
  click("b_contfilter");
  EXPECT_EQ(page->last_run().result, outcome::completed);
  // C(5,3) x C(5,3) rows with three odd numbers of 1 .. 10.
  EXPECT_EQ(page->engine().main_result_count(), 100);
  EXPECT_EQ(grid_rows(), 100);
  EXPECT_NE(statuses.back().find("系统保留的记录个数100"), std::string::npos) << statuses.back();
  EXPECT_EQ(banners.back(), "正在过滤中，请稍候.");
  EXPECT_TRUE(page->isEnabled());
}

TEST_F(tf_zh_runs_test, random_picks_fill_the_grid) {
  select(1, 10);
  click("b_filter");
  page->random = random_source(11);
  click("rb_jxzh");
  click("b_filter");
  EXPECT_EQ(page->last_run().result, outcome::completed);
  EXPECT_EQ(page->engine().main_result_count(), 10);
  EXPECT_EQ(grid_rows(), 10);
  // 过滤后机选: ten of the filtered rows.
  click("b_xzsgl");
  EXPECT_EQ(grid_rows(), 10);
  for (std::int32_t i = 1; i <= 10; ++i) EXPECT_LE(page->engine().main_results.number(i, 6), 10);
}

TEST_F(tf_zh_runs_test, a_wheel_lists_its_tickets_and_says_what_it_covers) {
  select(1, 7);
  click("rb_xzjz");
  ASSERT_TRUE(find<button>("b_xzsgl")->isEnabled());
  boxes.expect_message("旋转矩阵未能覆盖全部目标组合：已覆盖6个，共21个（1注）。中六保五的保证成立：选号中的任意6个号码开出时，至少有一注含其中5个。");
  click("b_filter");
  EXPECT_EQ(page->last_run().result, outcome::completed);
  EXPECT_EQ(grid_rows(), 1);
  EXPECT_EQ(page->engine().main_results.number(1, 1), 2);
  find<combo_box>("cb_xzjz")->set_text_u8("中五保五");
  click("b_filter");
  EXPECT_EQ(grid_rows(), 6);
}

TEST_F(tf_zh_runs_test, a_wide_wheel_that_is_not_wanted_leaves_the_grid_showing_the_empty_store) {
  select(1, 10);
  click("b_filter");
  ASSERT_EQ(grid_rows(), 210);
  select(1, 21);
  click("rb_xzjz");
  boxes.expect_question(modal_result::cancel, std::string(wide_wheel_question), "提示");
  const int draws = ctx.draw_store.count();
  click("b_filter");
  EXPECT_EQ(page->last_run().result, outcome::cancelled);
  EXPECT_EQ(page->engine().main_result_count(), 0);
  EXPECT_EQ(grid_rows(), 0);
  EXPECT_EQ(ctx.draw_store.count(), draws);
  EXPECT_TRUE(page->isEnabled());
}

TEST_F(tf_zh_runs_test, batch_filtering_runs_the_conventional_filter_whatever_the_run_kind) {
  select(1, 10);
  click("rb_jxzh");
  page->batch_filterClick();
  EXPECT_EQ(page->engine().main_result_count(), 210);
  EXPECT_EQ(grid_rows(), 210);
  // The radio button still chooses random picks for the user's own press.
  click("b_filter");
  EXPECT_EQ(page->engine().main_result_count(), 10);
}

}  // namespace
}  // namespace tesmira

// The combination page's 继续过滤, 机选组号 and 旋转矩阵 through its buttons:
// the grid always lists what the result store holds.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "combine/filter_run.h"
#include "combine/wheels.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_zh.h"
#include "platform/qt/string_grid.h"
#include "platform/temp_folder.h"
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

// Before any run the empty list already has a column for each number of the kind.
TEST(tf_zh_columns, a_new_page_titles_a_column_for_each_number_of_the_kind) {
  for (const int k : {5, 6, 7}) {
    SCOPED_TRACE(k);
    struct page_of_kind : test::zh_fixture {
      void TestBody() override {}
    } f;
    f.make_page(k, 35, 0, 0);
    f.page->show_window();
    auto* grid = f.find<string_grid>("sg_zqresult");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->col_count(), k + 1);
    EXPECT_EQ(grid->cell(k, 0), std::to_string(k));  // the fixture's kind names its group ""
  }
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

TEST_F(tf_zh_runs_test, a_wheel_that_keeps_its_guarantee_lists_its_tickets_without_a_box) {
  select(1, 7);
  click("rb_xzjz");
  ASSERT_TRUE(find<button>("b_xzsgl")->isEnabled());
  // 中六保五 covers 6 of the 21 five-number targets and still keeps its promise.
  click("b_filter");
  EXPECT_EQ(page->last_run().result, outcome::completed);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_NE(statuses.back().find("覆盖目标6/21"), std::string::npos) << statuses.back();
  EXPECT_EQ(grid_rows(), 1);
  EXPECT_EQ(page->engine().main_results.number(1, 1), 2);
  find<combo_box>("cb_xzjz")->set_text_u8("中五保五");
  click("b_filter");
  EXPECT_EQ(grid_rows(), 6);
}

TEST_F(tf_zh_runs_test, a_wide_wheel_that_is_not_wanted_keeps_the_list_and_shows_no_banner) {
  select(1, 10);
  click("b_filter");
  ASSERT_EQ(grid_rows(), 210);
  select(1, 21);
  click("rb_xzjz");
  boxes.expect_question(modal_result::cancel, std::string(wide_wheel_question), "提示");
  const int draws = ctx.draw_store.count();
  banners.clear();
  click("b_filter");
  EXPECT_EQ(page->last_run().result, outcome::cancelled);
  EXPECT_EQ(page->engine().main_result_count(), 210);
  EXPECT_EQ(grid_rows(), 210);
  EXPECT_TRUE(banners.empty());
  EXPECT_EQ(ctx.draw_store.count(), draws);
  EXPECT_TRUE(page->isEnabled());
}

// A refused run leaves the list it found, whichever check refuses it, and
// its box comes with no banner over it.
TEST_F(tf_zh_runs_test, a_refused_run_keeps_the_grid_and_shows_its_box_without_the_banner) {
  select(1, 10);
  click("b_filter");
  ASSERT_EQ(grid_rows(), 210);
  struct refusal {
    const char* name;
    void (*set)(tf_zh_runs_test&);
    const char* button;
    std::string box;  // empty: any text
  };
  const refusal cases[] = {
      {"wheel type naming none",
       [](tf_zh_runs_test& t) {
         t.click("rb_xzjz");
         t.find<combo_box>("cb_xzjz")->set_text_u8("中七保六");
       },
       "b_filter", std::string(wheel_type_message)},
      {"pick count that is no integer",
       [](tf_zh_runs_test& t) {
         t.click("rb_jxzh");
         // A blank place left between two typed digits.
         masked_edit* e = t.find<masked_edit>("me_jxzh");
         e->clear_text();
         e->setCursorPosition(0);
         e->insert("1");
         e->setCursorPosition(2);
         e->insert("2");
         ASSERT_EQ(e->text_u8().substr(0, 3), "1 2");
       },
       "b_filter", {}},
      {"filtered picks with that count", [](tf_zh_runs_test& t) { t.click("rb_jxzh"); }, "b_xzsgl", {}},
      {"blank bound of 标准差",
       [](tf_zh_runs_test& t) {
         t.click("rb_cgzh");
         t.click("cb_bzc");
       },
       "b_filter", std::string(deviation_bounds_message)},
      {"blank bound in 继续过滤", [](tf_zh_runs_test&) {}, "b_contfilter", std::string(deviation_bounds_message)},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(*this);
    banners.clear();
    boxes.expect_message(c.box);
    click(c.button);
    EXPECT_NE(page->last_run().result, outcome::completed);
    EXPECT_TRUE(banners.empty()) << banners.front();
    EXPECT_EQ(page->engine().main_result_count(), 210);
    EXPECT_EQ(grid_rows(), 210);
    EXPECT_TRUE(page->isEnabled());
  }
}

// A box that comes once the work has started (here a restore point that
// cannot be written) takes the banner away first.
TEST_F(tf_zh_runs_test, a_box_during_a_run_comes_after_the_banner_is_hidden) {
  struct banner_watch : message_sink {
    bool up = false;
    std::vector<bool> up_at_box;
    message_sink* next = nullptr;
    void show_message(const std::string& t) override {
      up_at_box.push_back(up);
      next->show_message(t);
    }
  } watch;
  watch.next = ctx.messages;
  ctx.messages = &watch;
  page->show_banner = [&](const std::string&) { watch.up = true; };
  page->hide_banner = [&] { watch.up = false; };
  testing::write_bytes(dir.path().toStdString() + "/a-file", "x");
  ctx.app_dir = dir.path().toStdString() + "/a-file/";
  select(1, 7);
  boxes.expect_message();
  click("b_filter");
  EXPECT_EQ(page->last_run().result, outcome::completed);
  ASSERT_EQ(watch.up_at_box.size(), 1u);
  EXPECT_FALSE(watch.up_at_box[0]);
  EXPECT_FALSE(watch.up);
  ctx.messages = watch.next;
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

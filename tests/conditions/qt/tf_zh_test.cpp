/*
 * Runs the combination page through its buttons and checks the filter's results, its status and
 * banner texts, and the state of its controls. A click on a picking button takes the next queued
 * entry of answers, choose sets a condition, and b_filter starts a run whose outcome is read from
 * last_run, the engine and the recorded statuses. Answers and expected boxes therefore have to be
 * queued before the click that uses them. The last test builds its own page and runs only when an
 * environment variable names an output file.
 */
#include "conditions/qt/tf_zh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QPixmap>
#include <QTemporaryDir>

#include "combine/filter_run.h"
#include "core/draw_store.h"
#include "zh_fixture.h"

namespace tesmira {
namespace {

using test::value_range;

// The history is filled before the first showing because the page then offers an entry for each
// issue in cb_glqh. The temporary folder serves as app_dir, so files written there disappear with
// the fixture.
struct tf_zh_test : test::zh_fixture {
  QTemporaryDir dir;
  void SetUp() override {
    make_page();
    ctx.app_dir = dir.path().toStdString() + "/";
    test::fill_history(ctx, test::random_rows(ctx, 60));
    page->show_window();
  }
  // Combinations of `selectable` (K = 6) with sum in low..high and `odd` odd numbers.
  static int brute_count(const std::vector<int>& selectable, int low, int high, int odd) {
    int count = 0;
    const int n = static_cast<int>(selectable.size());
    std::vector<int> idx = {0, 1, 2, 3, 4, 5};
    // idx starts at the first six positions, which a shorter list does not have.
    if (n < 6) return 0;
    while (true) {
      int sum = 0, odds = 0;
      for (int i : idx) {
        sum += selectable[static_cast<std::size_t>(i)];
        odds += selectable[static_cast<std::size_t>(i)] % 2;
      }
      if (sum >= low && sum <= high && odds == odd) ++count;
      // Steps to the next index set in ascending order: find the rightmost index not yet at its
      // last place n - 6 + p, raise it and restart those after it. With n = 20, {0,1,2,3,4,19}
      // stops at p = 4 and becomes {0,1,2,3,5,6}. When p falls below 0 the last set has already
      // been counted.
      int p = 5;
      while (p >= 0 && idx[static_cast<std::size_t>(p)] == n - 6 + p) --p;
      if (p < 0) break;
      ++idx[static_cast<std::size_t>(p)];
      for (int q = p + 1; q < 6; ++q) idx[static_cast<std::size_t>(q)] = idx[static_cast<std::size_t>(q - 1)] + 1;
    }
    return count;
  }
};

TEST_F(tf_zh_test, regular_filter_counts_what_the_engine_counts) {
  answers.push_back(value_range(1, 20));
  click("b_zqkxhm");
  choose("hmhz", value_range(100, 120));
  choose("jsgs", {3});
  // brute_count knows only the sum and the odd count, so a further limit left on would spoil the
  // comparison.
  ASSERT_FALSE(find<check_box>("cb_rcnumlimit")->checked());

  // The same conditions through the reference test on an engine of its own.
  combination_engine reference_engine{7u};
  run_options o;
  // This run uses the conditions the page gathered from its controls, so a wrongly gathered
  // condition would reach both engines alike; only the independent brute count below can reveal
  // it.
  const filter_run_result expected = run_filter(ctx, reference_engine, page->conditions(), o);
  ASSERT_EQ(expected.result, filter_run_result::outcome::completed);
  EXPECT_EQ(expected.kept, brute_count(value_range(1, 20), 100, 120, 3));

  const int draws = ctx.draw_store.count();
  click("b_filter");
  EXPECT_EQ(page->last_run().result, filter_run_result::outcome::completed);
  EXPECT_EQ(page->engine().main_result_count(), expected.kept);
  // Guards against agreement on an empty result.
  EXPECT_GT(expected.kept, 0);
  ASSERT_FALSE(statuses.empty());
  const std::string want = "已得到符合条件的红号组有" + std::to_string(expected.kept) + "个";
  EXPECT_NE(statuses.back().find(want), std::string::npos) << statuses.back();
  EXPECT_NE(statuses.back().find("毫秒"), std::string::npos);
  EXPECT_EQ(statuses.back().find("微秒"), std::string::npos);
  // The banner came with the run's text and went again; the history is whole.
  EXPECT_EQ(banners, std::vector<std::string>{std::string(filtering_banner_text)});
  EXPECT_EQ(banner_hides, 1);
  EXPECT_EQ(ctx.draw_store.count(), draws);
  EXPECT_TRUE(find<button>("b_contfilter")->isEnabled());
  EXPECT_TRUE(page->isEnabled());
}

TEST_F(tf_zh_test, a_press_during_a_run_starts_no_second_run) {
  answers.push_back(value_range(1, 12));
  click("b_zqkxhm");
  // Both start at values the checks below reject, so the test also fails if the banner callback is
  // never called.
  bool enabled_during_run = true;
  int nested_statuses = -1;
  page->show_banner = [&](const std::string& t) {
    banners.push_back(t);
    enabled_during_run = page->isEnabled();
    const std::size_t before = statuses.size();
    // Input that the banner's repaint lets through.
    page->b_filterClick(page->panel()->b_filter);
    nested_statuses = static_cast<int>(statuses.size() - before);
  };
  click("b_filter");
  EXPECT_FALSE(enabled_during_run);
  EXPECT_EQ(nested_statuses, 0);
  EXPECT_EQ(banners.size(), 1u);
  EXPECT_EQ(page->engine().main_result_count(), 924);  // C(12, 6)
  EXPECT_TRUE(page->isEnabled());
  EXPECT_FALSE(page->running());
}

TEST_F(tf_zh_test, a_forecast_row_is_removed_and_refused) {
  answers.push_back(value_range(1, 10));
  click("b_zqkxhm");
  click("b_filter");
  const int kept = page->engine().main_result_count();
  ASSERT_EQ(kept, 210);
  const int draws = ctx.draw_store.count();
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  statuses.clear();
  banners.clear();
  boxes.expect_message(std::string(forecast_refusal_message));
  click("b_filter");
  EXPECT_EQ(page->last_run().result, filter_run_result::outcome::forecast_refused);
  // The refused press has taken the forecast row out again, which is why the count is back to its
  // value before append_draw and the next press can complete.
  EXPECT_EQ(ctx.draw_store.count(), draws);
  EXPECT_EQ(page->engine().main_result_count(), kept);
  EXPECT_TRUE(banners.empty());
  for (const std::string& s : statuses) EXPECT_EQ(s.find("筛选耗时"), std::string::npos);
  // The next press runs.
  click("b_filter");
  EXPECT_EQ(page->last_run().result, filter_run_result::outcome::completed);
}

TEST_F(tf_zh_test, show_offers_every_issue_then_no_cut) {
  auto* glqh = find<combo_box>("cb_glqh");
  // One entry more than there are draws: the last one, 未开奖期, stands for no cut.
  ASSERT_EQ(glqh->count(), ctx.draw_store.count() + 1);
  EXPECT_EQ(glqh->item_u8(0), std::to_string(test::default_first_issue));
  EXPECT_EQ(glqh->text_u8(), "未开奖期");
  // The back-test issue returns to 未开奖期 on every showing.
  glqh->set_item_index(3);
  page->hide_window();
  page->show_window();
  EXPECT_EQ(glqh->text_u8(), "未开奖期");
}

TEST_F(tf_zh_test, the_reset_keeps_two_exclusions_only) {
  for (const char* name : {"cb_notequaldist", "cb_specnext", "cb_nothistory", "cb_rcnumlimit"}) click(name);
  choose("jsgs", {2, 3});
  answers.push_back(std::vector<int>{1, 2});
  click("b_zqdm");
  page->reset_main_conditions();
  // Controls and stored conditions are checked side by side, since a reset that changed only one
  // would leave the page showing something other than what it filters by.
  const main_conditions& m = page->conditions().main;
  EXPECT_TRUE(find<check_box>("cb_notequaldist")->checked());
  EXPECT_TRUE(find<check_box>("cb_specnext")->checked());
  EXPECT_TRUE(m.not_equal_dist);
  EXPECT_TRUE(m.spec_next);
  EXPECT_FALSE(find<check_box>("cb_nothistory")->checked());
  EXPECT_FALSE(find<check_box>("cb_rcnumlimit")->checked());
  EXPECT_FALSE(m.not_history);
  EXPECT_FALSE(m.rcnum_limit);
  EXPECT_FALSE(find<combo_box>("combo_rcnum_from")->isEnabled());
  EXPECT_FALSE(find<check_box>("cb_jsgs")->checked());
  EXPECT_EQ(find<edit>("e_jsgs")->text_u8(), "");
  EXPECT_EQ(page->conditions().classic_values(2)->count(), 0);
  EXPECT_EQ(find<memo>("m_zqdm")->text_u8(), "");
  EXPECT_EQ(m.main_banker[1], 0);
  // The selectable numbers begin with 1 and 2, the very numbers picked as bankers before the
  // reset.
  EXPECT_EQ(find<memo>("m_zqkxhm")->text_u8().substr(0, 8), "01  02  ");
}

TEST_F(tf_zh_test, position_seven_rows_follow_the_kind) {
  // isHidden reports a control's own hidden state, so the checks do not depend on whether its
  // parent is on screen.
  const char* seventh[] = {"cb_red7", "cb_red7zf", "cb_red7yl", "cb_jgsix", "cb_cz75", "cb_hz71"};
  for (const char* name : seventh) EXPECT_TRUE(find<check_box>(name)->isHidden()) << name;
  EXPECT_FALSE(find<check_box>("cb_red6")->isHidden());
  test::use_kind(ctx, 7, 1, 35, 0, 0, 0);
  // The page is shown anew so that its rows are set for the changed kind.
  page->hide_window();
  page->show_window();
  for (const char* name : seventh) EXPECT_FALSE(find<check_box>(name)->isHidden()) << name;
  EXPECT_FALSE(find<button>("b_red7")->isHidden());
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  page->hide_window();
  page->show_window();
  for (const char* name : seventh) EXPECT_TRUE(find<check_box>(name)->isHidden()) << name;
}

// Writes the page after a real run on the ssq history to TESMIRA_ZH_SCREENSHOT.
TEST(tf_zh_screenshot, page_after_a_real_run) {
  const char* out = std::getenv("TESMIRA_ZH_SCREENSHOT");
  if (!out) GTEST_SKIP() << "TESMIRA_ZH_SCREENSHOT not set";
  // Qt needs its application object before a widget is created, and this test has no fixture to
  // provide it.
  testing::qt_app();
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  ctx.kind_table[0].main_group_name = "红号";
  ctx.kind_table[0].special_group_name = "蓝号";
  scripted_dialogs boxes;
  dialogs_message_sink sink{boxes};
  ctx.messages = &sink;
  QTemporaryDir dir;
  ctx.app_dir = dir.path().toStdString() + "/";
  const auto h = test::read_history_file(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt");
  ASSERT_EQ(h.rows.size(), 2054u);
  test::fill_history_file(ctx, h);
  shell_state shell;
  Tf_zh page(ctx, shell, boxes);
  std::string status;
  page.set_status = [&](const std::string& t) { status = t; };
  // The first request gets the sums 100 to 120 and later ones get {3}, so b_hmhz must be clicked
  // before b_jsgs.
  int pick = 0;
  page.panel()->pick_values = [&](const value_pick_request&) -> std::optional<std::vector<int>> {
    return ++pick == 1 ? value_range(100, 120) : std::vector<int>{3};
  };
  page.resize(1280, 820);
  page.show_window();
  page.findChild<check_box*>("cb_hmhz")->click();
  page.findChild<button*>("b_hmhz")->click();
  page.findChild<check_box*>("cb_jsgs")->click();
  page.findChild<button*>("b_jsgs")->click();
  page.findChild<check_box*>("cb_nothistory")->click();
  page.findChild<button*>("b_filter")->click();
  ASSERT_EQ(page.last_run().result, filter_run_result::outcome::completed);
  page.setWindowTitle(QString::fromStdString(status));
  // Lets pending layout and paint events finish before the picture is taken.
  QCoreApplication::processEvents();
  EXPECT_TRUE(page.grab().save(QString::fromUtf8(out)));
  std::printf("%s\n", status.c_str());
}

}  // namespace
}  // namespace tesmira

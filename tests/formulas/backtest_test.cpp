/*
 * Runs small hand-written histories through run_backtest and compares the returned grid of text
 * cells with the rows expected. A grid holds the headings, one row per judged draw, the forecast
 * row, the headings again and the accuracy row, so the last index moves with the start issue. The
 * first three columns are fixed, the formulas follow in their order, and the result list and
 * counts come after them. Each test on the fixture fills the history before it runs a tab, as both
 * work on the same context. The accuracy text and the default start are checked without a history.
 */
#include "formulas/backtest.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

using row = std::vector<std::string>;

struct backtest_fixture : ::testing::Test {
  app_context ctx;
  void history(const test::history_rows& rows, int specials = 1) {
    // Six main numbers from 1 to 33 come first in each row, then `specials` numbers from 1 to 16,
    // so a row needs 6 + specials values.
    test::use_kind(ctx, 6, 1, 33, specials, 1, 16);
    test::fill_history(ctx, rows);
  }
  backtest_grid run(scheme_tab tab, std::vector<std::string> formulas, std::int32_t start, int order = 0) {
    return run_backtest(ctx, {tab, std::move(formulas), start, order});
  }
  static std::string at(const backtest_grid& g, int r, int c) {
    return g.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
};

TEST(hit_rate_text, is_the_permille_rounded_half_up_in_its_shortest_form) {
  // The permille is rounded before the point is set: 1/16 is 62.5, so 63 and "6.3"; 1/2000 is 0.5,
  // so 1 and "0.1". A zero decimal is dropped (1000 gives "100"), and nothing judged gives an
  // empty text, not a division by zero.
  const struct {
    int right, judged;
    const char* text;
  } cases[] = {{2, 3, "66.7"}, {1, 7, "14.3"}, {3, 3, "100"}, {0, 5, "0"}, {1, 8, "12.5"}, {1, 16, "6.3"},
               {1, 2000, "0.1"}, {0, 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(hit_rate_text(c.right, c.judged), c.text) << c.right << "/" << c.judged;
}

TEST_F(backtest_fixture, two_bankers_on_the_special_numbers) {
  // The last two values of each row are the specials. 5 is among 5 and 9 but not among 3 and 4, so
  // each formula is right once in two draws: 50.
  history({{1, 2, 3, 4, 5, 6, 5, 9}, {7, 8, 9, 10, 11, 12, 3, 4}}, 2);
  const backtest_grid g = run(scheme_tab::fqtd, {"5", "5"}, 2020001);
  ASSERT_EQ(g.history_rows, 2);
  ASSERT_EQ(g.cells.size(), 6u);
  EXPECT_EQ(g.cells[0], (row{"序号", "期号", "副区号码", "公式1", "公式2", "提胆列表", "胆对的公式个数",
                             "胆对的公式序号", "胆对的号码个数", "胆对的号码"}));
  // Both formulas say 5: the list holds it once, two formulas count as right, but only one number
  // does.
  EXPECT_EQ(g.cells[1], (row{"1", "2020001", "05 09 ", "05    正确", "05    正确", " 05", "2", "01 02 ", "1", "05 "}));
  EXPECT_EQ(g.cells[2], (row{"2", "2020002", "03 04 ", "05", "05", " 05", "0", "", "0", ""}));
  EXPECT_EQ(g.cells[3], (row{"", "预测期", "", "05", "05", " 05", "", "", "", ""}));
  EXPECT_EQ(g.cells[4], g.cells[0]);
  EXPECT_EQ(g.cells[5], (row{"", "正确率", "", "50", "50", "", "", "", "", ""}));
  EXPECT_EQ(g.message, "");
}

TEST_F(backtest_fixture, a_start_at_the_last_draw_judges_one_row) {
  history({{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 13}});
  // z_num1 has no offset and reads the row being judged, here the 7 that opens the second draw.
  // With one judged row the accuracy row is at index 4.
  const backtest_grid g = run(scheme_tab::hmtd, {"z_num1"}, 2020002);
  ASSERT_EQ(g.cells.size(), 5u);
  EXPECT_EQ(at(g, 1, 3), "07    正确");
  EXPECT_EQ(at(g, 2, 1), "预测期");
  EXPECT_EQ(at(g, 4, 3), "100");
}

TEST_F(backtest_fixture, kills_count_the_wrong_formulas_and_numbers) {
  // A kill is right when its number is absent from the six main numbers. 30 is in neither draw; 12
  // is in the second, so it is right once in two. The list is sorted by number, not by formula.
  history({{1, 2, 3, 4, 5, 6, 7}, {10, 12, 14, 16, 18, 20, 7}});
  const backtest_grid g = run(scheme_tab::hmsh, {"30", "12"}, 2020001);
  EXPECT_EQ(g.cells[0][5], "杀号列表");
  EXPECT_EQ(g.cells[1], (row{"1", "2020001", "01 02 03 04 05 06 ", "30    正确", "12    正确", " 12 30", "0", "", "0", ""}));
  EXPECT_EQ(g.cells[2], (row{"2", "2020002", "10 12 14 16 18 20 ", "30    正确", "12", " 12 30", "1", "02 ", "1", "12 "}));
  EXPECT_EQ(at(g, 5, 3), "100");
  EXPECT_EQ(at(g, 5, 4), "50");
}

TEST_F(backtest_fixture, tail_kills_are_judged_by_the_set_of_tails) {
  // 03 12 25 leave the tails 3, 2, 5 ("325" holds the text "32" as well).
  history({{3, 12, 25, 31, 30, 20, 7}});
  // Three formulas put the list in column 6. 32 is no single tail: it counts as right, since no
  // number drawn ends so, yet it stays out of the list.
  const backtest_grid g = run(scheme_tab::hmsw, {"5", "7", "32"}, 2020001);
  EXPECT_EQ(at(g, 1, 3), "5");
  EXPECT_EQ(at(g, 1, 4), "7    正确");
  EXPECT_EQ(at(g, 1, 5), "32    正确");
  EXPECT_EQ(at(g, 1, 6), " 5 7");
  EXPECT_EQ(at(g, 1, 7), "1");
  EXPECT_EQ(at(g, 1, 8), "01 ");
  EXPECT_EQ(at(g, 1, 9), "1");
  EXPECT_EQ(at(g, 1, 10), "5 ");
}

TEST_F(backtest_fixture, a_failed_formula_is_never_right) {
  history({{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 13}});
  // The failed formula shows -1, a number no draw holds. Judged as a plain kill it would be right
  // every time, so its accuracy of 0 shows that failure is decided first.
  const backtest_grid g = run(scheme_tab::hmsh, {"30", "1+"}, 2020001);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(at(g, r, 4), "-1") << r;
  EXPECT_EQ(at(g, 1, 6), "1");
  EXPECT_EQ(at(g, 1, 7), "02 ");
  EXPECT_EQ(at(g, 1, 8), "0");  // it flags no number
  EXPECT_EQ(at(g, 1, 5), " 30");
  EXPECT_EQ(at(g, 5, 4), "0");
  // rfind with position 0 tests for a beginning. The next check asks for more text after it, the
  // cause of the failure.
  EXPECT_EQ(g.message.rfind("第2条公式有误：", 0), 0u) << g.message;
  EXPECT_GT(g.message.size(), std::string("第2条公式有误：").size());
  // The banker tabs put the message with an ASCII colon.
  EXPECT_EQ(run(scheme_tab::hmtd, {"1+"}, 2020001).message.rfind("第1条公式有误:", 0), 0u);
}

TEST_F(backtest_fixture, the_forecast_row_the_user_made_is_back_after_the_run) {
  history({{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 13}});
  // A forecast row with numbers and a cursor away from the end give the run something to put back.
  test::append_draw(ctx, forecast_issue, {3, 6, 9, 12, 15, 18, 1});
  ctx.draw_store.go_to(1);
  const backtest_grid g = run(scheme_tab::hmtd, {"z_num2"}, 2020001);
  // The run judged the real draws only and read its own forecast row.
  EXPECT_EQ(g.history_rows, 2);
  // The user's row holds 6 as its second number; "00" shows that the formula read an empty
  // forecast row instead.
  EXPECT_EQ(at(g, 3, 3), "00");
  // The count must hold before record 3 is read. Field 0 of a record is its issue, so field 2 is
  // the second number.
  ASSERT_EQ(ctx.draw_store.count(), 3);
  EXPECT_EQ(ctx.draw_store.record(3)[0], forecast_issue);
  EXPECT_EQ(ctx.draw_store.record(3)[2], 6);
  EXPECT_EQ(ctx.draw_store.recno(), 1);
  EXPECT_EQ(backtest_start_issues(ctx.draw_store), (std::vector<std::int32_t>{2020001, 2020002}));
}

TEST_F(backtest_fixture, frequency_orders_rank_the_results) {
  history({{1, 2, 3, 4, 5, 6, 7}});
  // 9 comes three times, 4 twice and 60 once; the failed formula adds nothing. Order 0 sorts by
  // number and leaves out 60, which is past 33; order 1 puts the rarest first, order 2 the most
  // frequent, and both keep 60. Seven formulas put the list in column 10.
  const std::vector<std::string> f = {"9", "4", "9", "1+", "4", "9", "60"};
  EXPECT_EQ(at(run(scheme_tab::hmsh, f, 2020001, 0), 1, 10), " 04 09");
  EXPECT_EQ(at(run(scheme_tab::hmsh, f, 2020001, 1), 1, 10), "60 04 09 ");
  EXPECT_EQ(at(run(scheme_tab::hmsh, f, 2020001, 2), 1, 10), "09 04 60 ");
}

TEST_F(backtest_fixture, refuses_a_start_that_is_no_draw) {
  history({{1, 2, 3, 4, 5, 6, 7}});
  EXPECT_THROW(run(scheme_tab::hmsh, {"1"}, 2019001), std::invalid_argument);
  // No formula: the fixed columns only.
  EXPECT_EQ(run(scheme_tab::hmsh, {}, 2020001).columns(), 8);
  // Neither the refused run nor the one without formulas leaves a forecast row behind.
  EXPECT_EQ(ctx.draw_store.count(), 1);
}

TEST(backtest_start_index, is_the_fiftieth_draw_from_the_end) {
  EXPECT_EQ(backtest_start_index(30), 0);
  EXPECT_EQ(backtest_start_index(50), 0);
  // 2054 - 50 = 2004, counted from 0. With 50 draws or fewer the start stays at 0, the first draw.
  EXPECT_EQ(backtest_start_index(2054), 2004);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

TEST_F(backtest_fixture, blue_kills_have_no_number_columns) {
  history({{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 13}});
  // These kills are judged by the special number: 7 fails on the first draw and 13 on the second.
  // Three fixed columns, two formulas, the list and the two formula columns make eight.
  const backtest_grid g = run(scheme_tab::lmsh, {"7", "13"}, 2020001);
  ASSERT_EQ(g.columns(), 8);
  EXPECT_EQ(g.cells[0][2], "副区号码");
  EXPECT_EQ(g.cells[0][7], "杀错的公式序号");
  EXPECT_EQ(g.cells[1], (row{"1", "2020001", "07 ", "07", "13    正确", " 07 13", "1", "01 "}));
  EXPECT_EQ(g.cells[2], (row{"2", "2020002", "13 ", "07    正确", "13", " 07 13", "1", "02 "}));
  EXPECT_EQ(g.cells[5][3], "50");
}

}  // namespace
}  // namespace tesmira

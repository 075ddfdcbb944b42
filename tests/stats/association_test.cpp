// 关联分析's table: the selectors, the formulas with and without allowed
// values, the next-draw half and its count, the export with and without the
// special numbers and the rows a column hands over.

#include "stats/association.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// Google Test builds a new fixture object for each test, so a test that changes the kind, the
// history or the cursor in ctx leaves the next one untouched.
struct association : ::testing::Test {
  app_context ctx;
  void SetUp() override {
    // Six main numbers from 1 to 33 and one special number from 1 to 16, so a draw is seven fields
    // and the special number is field 7, at index 6 in balls.
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    // The table headers are made from these names: a main ball gets its position added, as in 红号1,
    // while a lone special ball keeps the bare name 蓝号.
    ctx.kind_table[ctx.kind.index].main_group_name = "红号";
    ctx.kind_table[ctx.kind.index].special_group_name = "蓝号";
    // Issues 2020001 .. 2020005.
    test::fill_history(ctx, {{5, 9, 15, 21, 28, 33, 8},
                             {1, 5, 12, 20, 28, 33, 9},
                             {5, 6, 7, 8, 9, 10, 8},
                             {2, 4, 6, 8, 10, 12, 3},
                             {3, 5, 7, 9, 11, 13, 1}});
  }
  // Row 0 of the table is the header, so data rows run from 1 to t.rows. Column 0 gives the issues
  // of the matching draws, and t.half gives those of the draws after them.
  std::vector<std::string> issues(const association_table& t, int col) {
    std::vector<std::string> out;
    for (int r = 1; r <= t.rows; ++r) out.push_back(t.cell(col, r));
    return out;
  }
};

// With balls[0] = 5 only draws 1 and 3 match, because 5 must be their first number. With
// any_position draws 2 and 5 join them, where 5 stands second.
TEST_F(association, selectors_by_position_or_anywhere_and_the_issue_tail) {
  association_conditions c;
  c.balls[0] = 5;
  EXPECT_EQ(issues(build_association_table(ctx, c), 0), (std::vector<std::string>{"2020001", "2020003"}));
  c.any_position = true;
  const association_table any = build_association_table(ctx, c);
  EXPECT_EQ(issues(any, 0), (std::vector<std::string>{"2020001", "2020002", "2020003", "2020005"}));
  // The blue selector compares field 7 either way.
  c.balls[6] = 8;
  // any_position is still on here. Of the four draws holding a 5, draws 1 and 3 have the special
  // number 8, while draws 2 and 5 have 9 and 1.
  EXPECT_EQ(issues(build_association_table(ctx, c), 0), (std::vector<std::string>{"2020001", "2020003"}));
  association_conditions tail;
  tail.issue_tail = 4;
  EXPECT_EQ(issues(build_association_table(ctx, tail), 0), (std::vector<std::string>{"2020004"}));
}

TEST_F(association, each_row_stands_beside_the_next_draw_and_the_last_draw_has_none) {
  association_conditions c;
  c.balls[1] = 5;
  c.any_position = true;
  const association_table t = build_association_table(ctx, c);
  // Each half is the issue plus seven numbers, 8 columns, so column c of a draw has its
  // counterpart for the next draw at c + 8.
  ASSERT_EQ(t.half, 8);
  ASSERT_EQ(t.cols(), 16);
  EXPECT_EQ(t.cell(0, 0), "本期期号");
  EXPECT_EQ(t.cell(7, 0), "蓝号");
  EXPECT_EQ(t.cell(8, 0), "下期期号");
  EXPECT_EQ(t.cell(9, 0), "红号1");
  // Draws 1, 2, 3 and 5 hold a 5. Row 2 is therefore draw 2 beside draw 3, and row 4 is draw 5,
  // which ends the history. That is why next_rows is one less than rows.
  ASSERT_EQ(t.rows, 4);
  EXPECT_EQ(t.cell(1, 2), "01");
  EXPECT_EQ(t.cell(8, 2), "2020003");
  EXPECT_EQ(t.cell(15, 2), "08");
  EXPECT_EQ(t.cell(8, 4), "");  // the last draw of the history
  EXPECT_EQ(t.next_rows, 3);
  EXPECT_EQ(t.count_label(), "本期系列一共有4条;下期系列一共有3条");
  // Every draw matches with nothing chosen: the history beside itself.
  const association_table all = build_association_table(ctx, {});
  EXPECT_EQ(all.count_label(), "本期系列一共有5条;下期系列一共有4条");
}

TEST_F(association, formulas_filter_by_their_values_or_only_by_evaluating) {
  association_conditions c;
  // The flag decides whether the value list filters. The first formula keeps the draws whose first
  // number is 5, while the second only adds a column and is accepted with blanks around its name.
  c.indicators.push_back({"z_num1", true, {5}});
  c.indicators.push_back({" z_num2 ", false, {}});
  const association_table t = build_association_table(ctx, c);
  // Two formulas add two columns to each half: 1 issue + 7 numbers + 2 indicators = 10. Indicator
  // cells start at column 8 in the first half and at 10 + 8 = 18 in the second.
  EXPECT_EQ(t.half, 10);
  EXPECT_EQ(t.cell(8, 0), "指标1");
  EXPECT_EQ(t.cell(9, 0), "指标2");
  ASSERT_EQ(issues(t, 0), (std::vector<std::string>{"2020001", "2020003"}));
  EXPECT_EQ(t.cell(8, 1), "5");
  EXPECT_EQ(t.cell(9, 1), "9");
  // The next draw's values in the next half.
  EXPECT_EQ(t.cell(10 + 8, 1), "1");
  EXPECT_EQ(t.cell(10 + 9, 2), "4");
  // A formula that fails everywhere gives an empty grid.
  association_conditions failing;
  failing.indicators.push_back({"", false, {}});
  const association_table none = build_association_table(ctx, failing);
  EXPECT_EQ(none.rows, 0);
  EXPECT_EQ(none.count_label(), "本期系列一共有0条;下期系列一共有0条");
}

// A line is built from the next draw's half, not from the matching draw. Both draws match here,
// but only the first has a successor, so each case expects the single line for 2020002.
TEST_F(association, the_export_writes_the_main_numbers_and_with_special_ones_the_special_numbers_too) {
  struct kind_case {
    const char* what;
    int m, s, main_max, special_max;
    std::vector<std::vector<std::int32_t>> draws;
    bool with_special;
    std::vector<std::string> lines;
  };
  // A formula in force puts indicator cells after the numbers: they are
  // never written, whatever the answer.
  const kind_case cases[] = {
      {"6 + 1, yes", 6, 1, 33, 16, {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 2}}, true, {"2020002 08 09 10 11 12 13 02 "}},
      {"6 + 1, no", 6, 1, 33, 16, {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 2}}, false, {"2020002 08 09 10 11 12 13 "}},
      {"5 + 2, yes", 5, 2, 35, 12, {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 1, 2}}, true, {"2020002 08 09 10 11 12 01 02 "}},
      {"5 + 2, no", 5, 2, 35, 12, {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 1, 2}}, false, {"2020002 08 09 10 11 12 "}},
      {"6 + 0, yes", 6, 0, 33, 0, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, true, {"2020002 07 08 09 10 11 12 "}},
  };
  association_conditions with_formula;
  with_formula.indicators.push_back({"z_num1", false, {}});
  for (const kind_case& k : cases) {
    SCOPED_TRACE(k.what);
    // The kind is set before the history is filled, since the number of fields in a draw follows
    // from it. A kind without special numbers passes 0 for their count and both limits.
    test::use_kind(ctx, k.m, 1, k.main_max, k.s, k.s > 0 ? 1 : 0, k.special_max);
    test::fill_history(ctx, k.draws);
    EXPECT_EQ(association_export_lines(build_association_table(ctx, with_formula), k.with_special), k.lines);
  }
}

TEST_F(association, the_export_stops_at_the_first_row_without_a_next_draw) {
  association_conditions c;
  c.balls[0] = 5;
  // Draws 1 and 3 begin with 5, so the lines carry their successors, draws 2 and 4. Numbers are
  // padded to two digits and each is followed by a blank, the last one included.
  EXPECT_EQ(association_export_lines(build_association_table(ctx, c), true),
            (std::vector<std::string>{"2020002 01 05 12 20 28 33 09 ", "2020004 02 04 06 08 10 12 03 "}));
}

TEST_F(association, a_column_hands_over_its_half_rows_and_the_issue_columns_nothing) {
  association_conditions c;
  c.balls[0] = 5;
  c.any_position = true;
  const association_table t = build_association_table(ctx, c);
  EXPECT_FALSE(association_column_rows(t, 0));
  EXPECT_FALSE(association_column_rows(t, t.half));
  // Column 2 is the second ball. The matching draws are 1, 2, 3 and 5, so here[1] is draw 2: its
  // value is 5, and numbers holds the whole draw rather than the chosen column alone.
  const scratch_rows here = *association_column_rows(t, 2);
  ASSERT_EQ(here.size(), 4u);
  EXPECT_EQ(here[1].issue, 2020002);
  EXPECT_EQ(here[1].value, 5);
  EXPECT_EQ(here[1].numbers, (std::vector<std::int32_t>{1, 5, 12, 20, 28, 33, 9}));
  // The next half stops before the last draw's empty row: one row fewer.
  const scratch_rows next = *association_column_rows(t, t.half + 7);
  ASSERT_EQ(next.size(), 3u);
  // Rows from the second half carry the next draw's own issue: the first match is draw 1, yet the
  // row says 2020002 and its special number 9.
  EXPECT_EQ(next[0].issue, 2020002);
  EXPECT_EQ(next[0].value, 9);
}

TEST_F(association, an_empty_grid_hands_nothing_over) {
  association_conditions none;
  // 49 lies above the kind's highest main number, 33, so no draw can match.
  none.balls[0] = 49;
  const association_table t = build_association_table(ctx, none);
  ASSERT_EQ(t.rows, 0);
  for (int c = 0; c < t.cols(); ++c) EXPECT_FALSE(association_column_rows(t, c)) << c;
}

TEST_F(association, the_cursor_stays_where_it_was) {
  // The store has one current record, which the rest of the program reads through ctx. A build
  // that left it elsewhere would change what its caller sees as the current draw.
  ctx.draw_store.go_to(3);
  association_conditions c;
  c.indicators.push_back({"z_num1", false, {}});
  build_association_table(ctx, c);
  EXPECT_EQ(ctx.draw_store.recno(), 3);
}

}  // namespace
}  // namespace tesmira

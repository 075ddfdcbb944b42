// 综合形态's table: codes and gaps of a draw under each rule, the columns of
// both modes, the hidden gap text.

#include "stats/shape_codes.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// Builds the shape code table from two fixed draws of a 6 of 33 + 1 of 16 kind and compares its
// cells with values worked out by hand. SetUp chooses the kind before filling the history, and the
// group names it sets reappear in the column headers. The tests go from the gaps of one draw
// through whole tables in both modes to the code of a single value under each rule. One test
// replaces the kind and the history to cover draws without a special number.
struct shape_codes : ::testing::Test {
  app_context ctx;
  void SetUp() override {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.kind_table[ctx.kind.index].main_group_name = "红号";
    ctx.kind_table[ctx.kind.index].special_group_name = "蓝号";
    test::fill_history(ctx, {{1, 5, 12, 20, 28, 33, 9}, {3, 10, 11, 21, 30, 31, 16}});
  }
  // Collects the cells of one row from column from to column to, both included. Row 0 gives the
  // headers.
  std::vector<std::string> row(const shape_code_table& t, int r, int from, int to) {
    std::vector<std::string> out;
    for (int c = from; c <= to; ++c) out.push_back(t.cell(c, r));
    return out;
  }
};

TEST_F(shape_codes, gaps_of_the_example_draw_end_with_the_wrap_around_gap) {
  const std::vector<std::int32_t> mains = {1, 5, 12, 20, 28, 33};
  // A gap counts the numbers strictly between two neighbours: 5 - 1 - 1 = 3. The last one wraps
  // from the last number to the first: (33 - 33) + (1 - 1) = 0.
  EXPECT_EQ(draw_gaps(mains, 1, 33), (std::vector<std::int32_t>{3, 6, 7, 7, 4, 0}));
  // Stored order, not sorted: the distance either way.
  const std::vector<std::int32_t> unsorted = {20, 5, 33};
  // From 20 to 5 lie 14 numbers and from 5 to 33 lie 27. The wrap uses the last and first stored
  // values: (33 - 33) + (20 - 1) = 19.
  EXPECT_EQ(draw_gaps(unsorted, 1, 33), (std::vector<std::int32_t>{14, 27, 19}));
}

TEST_F(shape_codes, the_example_draw_without_tail_mode) {
  shape_code_options o;
  o.tail = false;
  const shape_code_table t = build_shape_code_table(ctx, o);
  ASSERT_EQ(t.cols, 15);
  EXPECT_EQ(t.rows, 2);
  EXPECT_EQ(row(t, 0, 0, 2), (std::vector<std::string>{"期号", "开奖号码", "红号1"}));
  EXPECT_EQ(t.cell(8, 0), "间隔数");
  EXPECT_EQ(t.cell(9, 0), "红号间1");
  EXPECT_EQ(t.cell(14, 0), "红号间6");
  EXPECT_EQ(t.cell(1, 1), "01 05 12 20 28 33 -09 ");
  EXPECT_EQ(t.cell(8, 1), "03 06 07 07 04 00 ");
  // The limit for whole values is 16: 1, 5 and 12 give 0, while 20, 28 and 33 give 1. The gaps
  // reach 7 at most, so all six of their codes are 0.
  EXPECT_EQ(row(t, 1, 2, 7), (std::vector<std::string>{"0", "0", "0", "1", "1", "1"}));
  EXPECT_EQ(row(t, 1, 9, 14), (std::vector<std::string>(6, "0")));
  EXPECT_EQ(t.code(2, 1), 0);
  // Text columns report -1, which keeps them apart from a real code of 0.
  EXPECT_EQ(t.code(1, 1), -1);
  EXPECT_EQ(t.code(8, 1), -1);

  o.rule = shape_code_rule::jo;
  const shape_code_table odd = build_shape_code_table(ctx, o);
  // gaps 3 6 7 7 4 0: odd → 0, even → 1, so the zero gap is "1".
  EXPECT_EQ(row(odd, 1, 9, 14), (std::vector<std::string>{"0", "1", "0", "0", "1", "1"}));
}

TEST_F(shape_codes, tail_mode_codes_the_special_number_and_the_gaps_last_digits) {
  const shape_code_table t = build_shape_code_table(ctx, {});
  ASSERT_EQ(t.cols, 16);
  EXPECT_EQ(t.cell(2, 0), "红号1尾");
  EXPECT_EQ(t.cell(8, 0), "蓝号尾");
  EXPECT_EQ(t.cell(9, 0), "间隔数的尾");
  EXPECT_EQ(t.cell(10, 0), "红号间1尾");
  // Tail mode shows the gaps as single digits with two spaces after each, where the other mode
  // shows two digits and one space.
  EXPECT_EQ(t.cell(9, 1), "3  6  7  7  4  0  ");
  // 大小 on tails 1 5 2 0 8 3 and 9.
  EXPECT_EQ(row(t, 1, 2, 8), (std::vector<std::string>{"0", "1", "0", "0", "1", "0", "1"}));
  // Draw 2: gaps 6 0 9 8 0 (31 - 31 + 3 - 1 =) 2.
  EXPECT_EQ(row(t, 2, 10, 15), (std::vector<std::string>{"1", "0", "1", "1", "0", "0"}));
}

TEST_F(shape_codes, each_rule_on_values_and_tails) {
  const shape_code_bounds b;  // 16; 11 and 22 for 1 .. 33
  struct row {
    shape_code_rule rule;
    bool tail;
    int divisor;
    std::int32_t value;
    int code;
  };
  // The values sit on both sides of each limit. Under zh primes give 0 and composites 1, with 1
  // treated as prime and 0 as composite. The divisor matters to cn alone: tail 7 under c4 gives 7
  // % 4 = 3, although the divisor is 6. With tail on, 29 under cn is first cut to 9, and 9 % 7 =
  // 2.
  const row cases[] = {
      {shape_code_rule::dx, false, 6, 16, 0},  {shape_code_rule::dx, false, 6, 17, 1},
      {shape_code_rule::dx, true, 6, 14, 0},   {shape_code_rule::dx, true, 6, 25, 1},
      {shape_code_rule::dzx, false, 6, 11, 0}, {shape_code_rule::dzx, false, 6, 22, 1},
      {shape_code_rule::dzx, false, 6, 23, 2}, {shape_code_rule::dzx, true, 6, 32, 0},
      {shape_code_rule::dzx, true, 6, 15, 1},  {shape_code_rule::dzx, true, 6, 26, 2},
      {shape_code_rule::zh, true, 6, 21, 0},   {shape_code_rule::zh, true, 6, 30, 1},
      {shape_code_rule::zh, false, 6, 1, 0},   {shape_code_rule::zh, false, 6, 0, 1},
      {shape_code_rule::zh, false, 6, 9, 1},   {shape_code_rule::zh, false, 6, 31, 0},
      {shape_code_rule::c3, false, 6, 32, 2},  {shape_code_rule::c4, true, 6, 27, 3},
      {shape_code_rule::c5, false, 6, 33, 3},  {shape_code_rule::cn, false, 10, 29, 9},
      {shape_code_rule::cn, true, 7, 29, 2},
  };
  for (const row& c : cases) {
    shape_code_options o;
    o.rule = c.rule;
    o.tail = c.tail;
    o.divisor = c.divisor;
    EXPECT_EQ(shape_code(o, b, c.value), c.code) << static_cast<int>(c.rule) << " " << c.tail << " " << c.value;
  }
}

TEST_F(shape_codes, hiding_the_gaps_empties_only_their_text_column) {
  shape_code_options o;
  o.hide_gaps = true;
  const shape_code_table t = build_shape_code_table(ctx, o);
  // The default options are in tail mode, so the gap text is column 9.
  EXPECT_EQ(t.cell(9, 1), "");
  EXPECT_EQ(t.cell(9, 0), "间隔数的尾");
  EXPECT_EQ(t.cell(10, 1), "0");  // the gap codes stay
}

TEST_F(shape_codes, the_cursor_stays_and_a_kind_without_special_numbers_has_no_dash) {
  test::use_kind(ctx, 5, 1, 35, 0, 0, 0);
  test::fill_history(ctx, {{1, 2, 3, 4, 35}, {7, 8, 9, 10, 11}, {12, 13, 14, 15, 16}});
  // The cursor is put on the middle draw, so a build that left it at either end would show.
  ctx.draw_store.go_to(2);
  const shape_code_table t = build_shape_code_table(ctx, {});
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  // Five number codes, five gap codes and the three columns for issue, numbers and gap text. Tail
  // mode adds no column here, as there is no special number to code.
  EXPECT_EQ(t.cols, 5 + 5 + 3);
  EXPECT_EQ(t.cell(1, 1), "01 02 03 04 35 ");
  // Gaps 0 0 0 30 0, the last (35 - 35) + (1 - 1).
  EXPECT_EQ(t.cell(7, 1), "0  0  0  0  0  ");
}

}  // namespace
}  // namespace tesmira

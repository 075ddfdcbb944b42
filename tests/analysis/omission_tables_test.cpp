/*
 * Checks the omission tables for red numbers and for last digits, whose cells show either a hit or
 * how many draws a value has been missed. Most red table tests share a four-draw history small
 * enough to count by hand, while others build their own context. The tables are checked through
 * their texts, statistics and hit slices, and the helpers behind them (the issue range, the number
 * texts and the slice lookup) are also tested directly. In each context the kind has to be set
 * before the history is filled.
 */
#include "analysis/omission_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forecast_row.h"
#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// Two main numbers of 1 .. 6 and one special of 1 .. 6, four draws:
// 1 only in the first, 2 in the first two, 4 in the last three, 6 never.
struct small_history : ::testing::Test {
  app_context ctx;
  void SetUp() override {
    test::use_kind(ctx, 2, 1, 6, 1, 1, 6);
    test::fill_history(ctx, {{1, 2, 3}, {2, 4, 1}, {3, 4, 2}, {4, 5, 6}});
  }
  // The defaults span all four draws in natural order with three zones, so a test names only what
  // it changes.
  omission_table red(red_hits hits = red_hits::main, std::int32_t from = test::default_first_issue,
                     std::int32_t to = test::default_first_issue + 3) {
    return build_red_omission_table(ctx, {.from_issue = from, .to_issue = to, .order = 0, .zone_count = 3}, hits);
  }
};

// The statistics of the column of value v: 出现次数 .. 本次遗漏.
std::vector<std::int32_t> stats_of(const omission_table& t, std::int32_t v) {
  // Looks the column up by its value, because the order of the columns depends on the table's
  // order setting.
  for (int k = 0; k < t.value_count(); ++k)
    if (t.values[static_cast<std::size_t>(k)] == v)
      return {t.stats[omission_table::hit_count][static_cast<std::size_t>(k)],
              t.stats[omission_table::largest][static_cast<std::size_t>(k)],
              t.stats[omission_table::average][static_cast<std::size_t>(k)],
              t.stats[omission_table::last][static_cast<std::size_t>(k)],
              t.stats[omission_table::current][static_cast<std::size_t>(k)]};
  // A value without a column gives an empty list, which fails a comparison with five expected
  // figures.
  return {};
}

// text takes the column first and counts draw rows from 1, while hit_slice and is_hit take the
// draw and the value column, both from 0.
std::vector<std::string> column_texts(const omission_table& t, std::int32_t v) {
  std::vector<std::string> out;
  for (int k = 0; k < t.value_count(); ++k)
    if (t.values[static_cast<std::size_t>(k)] == v)
      for (int r = 1; r <= t.draw_rows(); ++r) out.push_back(t.text(t.first_value_col() + k, r));
  return out;
}

TEST_F(small_history, red_table_statistics_of_each_kind_of_column) {
  const omission_table t = red();
  using s = std::vector<std::int32_t>;
  struct expected {
    std::int32_t v;
    s stats;
  };
  // 9999 stands where no omission has ended yet. A hit in the first row ends none, so 1 keeps
  // 9999, while 2, hit again in row 2, ends one of length 0. Value 5 misses three draws before its
  // hit, so largest, average and last are all 3.
  const expected cases[] = {
      {1, {1, 9999, 9999, 9999, 3}},  // hit only in row 1: no omission ended
      {2, {2, 0, 0, 0, 2}},           // two rows in a row: an omission of 0
      {4, {3, 1, 0, 0, 0}},           // 1 + 0 + 0 over three hits rounds to 0
      {5, {1, 3, 3, 3, 0}},           // hit in the last row: 本次遗漏 0
      {6, {0, 9999, 9999, 9999, 4}},  // never hit: 本次遗漏 the row count
  };
  for (const expected& e : cases) EXPECT_EQ(stats_of(t, e.v), e.stats) << e.v;
  // A hit cell shows the value itself and a missed cell the running count. For 4 that is one miss,
  // then three hits; for 1 it is a hit, then misses 1, 2, 3.
  EXPECT_EQ(column_texts(t, 4), (std::vector<std::string>{"1", "4", "4", "4"}));
  EXPECT_EQ(column_texts(t, 1), (std::vector<std::string>{"1", "1", "2", "3"}));
}

TEST_F(small_history, counts_start_at_the_first_issue_of_the_range) {
  // The range leaves out draw 1, the only one holding 1. Its count therefore begins at 1 in the
  // first row shown, and the column has no hits.
  const omission_table t = red(red_hits::main, test::default_first_issue + 1);
  EXPECT_EQ(t.draw_rows(), 3);
  EXPECT_EQ(column_texts(t, 1), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(stats_of(t, 1), (std::vector<std::int32_t>{0, 9999, 9999, 9999, 3}));
  EXPECT_EQ(t.text(0, 1), std::to_string(test::default_first_issue + 1));
  // The last column holds the draw's own numbers, here the main ones of draw 2.
  EXPECT_EQ(t.text(t.grid_cols() - 1, 1), "02 04 ");
  EXPECT_EQ(t.text(0, t.pick_row()), "选号区");
  // The five statistics rows follow the pick row directly, with 本次遗漏 as the fifth.
  EXPECT_EQ(t.text(0, t.pick_row() + 5), "本次遗漏");
}

TEST_F(small_history, issues_given_backwards_or_not_held_still_give_the_draws_between) {
  const std::int32_t first = test::default_first_issue;
  struct range_case {
    std::int32_t from, to;
    int first, last;
  };
  // Issues given backwards are exchanged, and ends outside the history shrink to the draws held. A
  // range wholly after the last draw gives 5 to 4: last below first means no draws.
  const range_case cases[] = {
      {first, first + 3, 1, 4},      {first + 3, first + 1, 2, 4}, {first - 50, first + 1, 1, 2},
      {first + 2, first + 90, 3, 4}, {first + 90, first + 99, 5, 4},
  };
  for (const range_case& c : cases) {
    const record_range r = issue_range(ctx.draw_store, c.from, c.to);
    EXPECT_EQ(r.first, c.first) << c.from << ".." << c.to;
    EXPECT_EQ(r.last, c.last) << c.from << ".." << c.to;
  }
  EXPECT_EQ(red(red_hits::main, first + 90, first + 99).draw_rows(), 0);
}

TEST_F(small_history, special_hits_and_the_forecast_row_label) {
  // Adds a fifth record after the four draws. Ending the range at forecast_issue below is what
  // brings it into the table.
  ASSERT_TRUE(write_forecast_row(ctx, {5, 6}));
  const omission_table t = red(red_hits::special, test::default_first_issue, forecast_issue);
  ASSERT_EQ(t.draw_rows(), 5);
  EXPECT_EQ(t.text(0, 5), "预测区");
  EXPECT_EQ(t.text(t.grid_cols() - 1, 1), "03 ");
  // 蓝号 paints every hit as a special number.
  EXPECT_EQ(t.hit_slice(0, 2), 1);  // column of 3
  // Value 1 is a main number of draw 1, and main numbers are no hits in special mode.
  EXPECT_FALSE(t.is_hit(0, 0));
}

TEST(red_hit_slice, main_special_and_both) {
  struct hit_case {
    const char* text;
    std::int32_t v;
    red_hits hits;
    int slice;
  };
  // Slice 0 is a main hit, 1 a special hit and -1 no hit. Values are compared as two-digit texts,
  // so 2 is not found inside 12, nor 1 inside 10.
  const hit_case cases[] = {
      {"01 12 ", 12, red_hits::main, 0},
      {"01 12 ", 2, red_hits::main, -1},          // no match across two numbers
      {"10 12 ", 1, red_hits::main, -1},
      {"07 ", 7, red_hits::special, 1},
      {"01 02 | 02,", 2, red_hits::both, 1},      // main and special at once: painted as special
      {"01 02 | 03,", 2, red_hits::both, 0},
      {"01 02 | 03,12,", 12, red_hits::both, 1},  // a second special number
      {"01 12 | 03,02,", 12, red_hits::both, 0},
      {"01 02 | 03,", 4, red_hits::both, -1},
  };
  for (const hit_case& c : cases) EXPECT_EQ(red_hit_slice(c.text, c.v, c.hits), c.slice) << c.text << " " << c.v;
}

TEST(tail_hit_slice, counts_how_often_the_digit_ends_a_number) {
  // The slice is the number of occurrences less one, held at 2: one gives 0, two give 1, three or
  // more give 2, and none gives -1.
  EXPECT_EQ(tail_hit_slice("3 3 3 4 5 6 ", 3), 2);
  EXPECT_EQ(tail_hit_slice("3 3 3 3 5 6 ", 3), 2);
  EXPECT_EQ(tail_hit_slice("3 3 4 5 6 7 ", 3), 1);
  // The bar between main and special digits is passed over, so a 3 on each side counts as two.
  EXPECT_EQ(tail_hit_slice("3 4 5 | 3 ", 3), 1);
  EXPECT_EQ(tail_hit_slice("3 4 5 6 7 8 ", 4), 0);
  EXPECT_EQ(tail_hit_slice("3 4 5 6 7 8 ", 0), -1);
}

TEST(number_texts, of_each_hit_mode) {
  kind_values k;
  k.main_count = 2;
  k.special_count = 2;
  // Field 0 is left alone here; the main numbers start at field 1 and the special ones follow
  // directly after them.
  draw_record d;
  d[1] = 3;
  d[2] = 17;
  d[3] = 5;
  d[4] = 12;
  EXPECT_EQ(red_number_text(d, k, red_hits::main), "03 17 ");
  EXPECT_EQ(red_number_text(d, k, red_hits::special), "05 12 ");
  // The separators differ by part: a blank after each main number, a comma after each special one.
  // The slice lookup has to read both.
  EXPECT_EQ(red_number_text(d, k, red_hits::both), "03 17 | 05,12,");
  EXPECT_EQ(tail_number_text(d, k, false), "3 7 ");
  // Only the last digit is kept, so 17 becomes 7 and 12 becomes 2.
  EXPECT_EQ(tail_number_text(d, k, true), "3 7 | 5 2 ");
}

TEST(omission_columns, orders_and_bands) {
  app_context ctx;
  test::use_kind(ctx, 2, 1, 10, 1, 1, 6);
  test::fill_history(ctx, {{1, 2, 3}});
  const std::int32_t i = test::default_first_issue;
  const omission_table natural = build_red_omission_table(ctx, {i, i, 0, 3}, red_hits::main);
  EXPECT_EQ(natural.values, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Ten values in three zones give 10 div 3 = 3 for each, and the last zone takes the one left
  // over.
  EXPECT_EQ(natural.bands, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
  const omission_table parity = build_red_omission_table(ctx, {i, i, 2, 3}, red_hits::main);
  // Order 2 puts even values before odd ones. The bands then follow the parity, so there are two
  // of them although three zones were asked for.
  EXPECT_EQ(parity.values, (std::vector<std::int32_t>{2, 4, 6, 8, 10, 1, 3, 5, 7, 9}));
  EXPECT_EQ(parity.bands, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
  const omission_table tails = build_tail_omission_table(ctx, {i, i, 0, 2}, false);
  EXPECT_EQ(tails.values, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(tails.bands, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
  const omission_table tails_mod3 = build_tail_omission_table(ctx, {i, i, 3, 2}, false);
  // Order 3 groups the digits by their remainder on division by 3: first 0, then 1, then 2. Again
  // the bands follow the groups, not the zone count of 2.
  EXPECT_EQ(tails_mod3.values, (std::vector<std::int32_t>{0, 3, 6, 9, 1, 4, 7, 2, 5, 8}));
  EXPECT_EQ(tails_mod3.bands, (std::vector<std::int32_t>{1, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

TEST(tail_table, hits_by_digit_with_and_without_special_numbers) {
  app_context ctx;
  test::use_kind(ctx, 3, 1, 33, 1, 1, 16);
  test::fill_history(ctx, {{3, 13, 23, 10}, {4, 5, 6, 14}});
  const std::int32_t i = test::default_first_issue;
  const omission_table t = build_tail_omission_table(ctx, {i, i + 1, 0, 2}, false);
  EXPECT_EQ(t.hit_slice(0, 3), 2);  // 03 13 23: three times
  EXPECT_FALSE(t.is_hit(0, 0));     // the special 10 does not count
  EXPECT_EQ(t.text(t.grid_cols() - 1, 1), "3 3 3 ");
  const omission_table both = build_tail_omission_table(ctx, {i, i + 1, 0, 2}, true);
  // Digit 0 comes only from the special 10, so it is a single hit here and none in the table
  // without special numbers.
  EXPECT_EQ(both.hit_slice(0, 0), 0);
  EXPECT_EQ(both.hit_slice(1, 4), 1);  // 04 and the special 14
  EXPECT_EQ(both.text(both.grid_cols() - 1, 2), "4 5 6 | 4 ");
}

}  // namespace
}  // namespace tesmira

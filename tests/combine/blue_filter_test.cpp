/*
 * Checks the filter for the special number, which measures candidates on a forecast row and keeps
 * those that meet the ticked conditions. The fixture's helpers build a history, tick numbered
 * condition slots and give them value lists or text bounds; run then calls the filter and returns
 * the kept numbers. The forecast row is temporary, so several tests also check the length of the
 * store afterwards. Two tests cover the rounding and the bounds of means without a store.
 */
#include "combine/blue_filter.h"

#include <gtest/gtest.h>

#include "combine/condition_file.h"
#include "filter_fixture.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

std::vector<int> kept_of(const blue_filter_outcome& o) { return {o.kept.begin(), o.kept.end()}; }

// Both ends are included.
std::vector<int> range(int lo, int hi) {
  std::vector<int> v;
  for (int i = lo; i <= hi; ++i) v.push_back(i);
  return v;
}

TEST(blue_means, tenths_round_to_nearest_with_quarter_ties_down) {
  struct row {
    std::int64_t sum;
    int k;
    std::int32_t tenths;
  };
  // Of these divisors just 4 can end on half a tenth, and those ties go down: 33 / 4 is 82.5
  // tenths and gives 82, 35 / 4 is 87.5 and gives 87.
  const row table[] = {
      {33, 4, 82},  // 8.25
      {35, 4, 87},  // 8.75
      {34, 4, 85},  // 8.5 exactly
      {17, 2, 85},  // 8.5
      {25, 3, 83},  // 8.333
      {26, 3, 87},  // 8.667
      {41, 5, 82},  // 8.2
      {82, 10, 82},
      {83, 10, 83},
      {2, 10, 2},   // two draws of a history that short
      {0, 4, 0},
  };
  for (const row& r : table) EXPECT_EQ(mean_tenths(r.sum, r.k), r.tenths) << r.sum << "/" << r.k;
}

TEST(blue_means, bounds_are_inclusive_and_exact_in_tenths) {
  EXPECT_TRUE(mean_in_bounds(82, "8.2", "8.2"));
  EXPECT_TRUE(mean_in_bounds(82, " 8.2 ", "8.20"));
  // A lower bound goes up to the next tenth and an upper one down: 8.21 becomes 83 and shuts out
  // 82, while 8.19999 becomes 82 as a lower bound and 81 as an upper one.
  EXPECT_FALSE(mean_in_bounds(82, "8.21", "9"));
  EXPECT_TRUE(mean_in_bounds(82, "8.19999", "8.2"));
  EXPECT_FALSE(mean_in_bounds(82, "1", "8.19999"));
  EXPECT_TRUE(mean_in_bounds(80, "8", "8"));
  EXPECT_TRUE(mean_in_bounds(5, "-1", "0.5"));
  EXPECT_TRUE(mean_in_bounds(82, "0.82e1", "82e-1"));
  const tenths_bound neg = parse_tenths_bound("-0.25");
  // Floor and ceiling hold for negative numbers too: -2.5 tenths gives -3 and -2, where cutting
  // off the fraction would give -2 for both.
  EXPECT_EQ(neg.floor10, -3);
  EXPECT_EQ(neg.ceil10, -2);
  // Blanks alone, a decimal comma, a half-written exponent or a lone sign are refused, not read up
  // to the bad character.
  for (const char* bad : {"", "  ", "8,2", "abc", "1.2.3", "1e", "+"})
    EXPECT_THROW(parse_tenths_bound(bad), float_conversion_error) << bad;
}

struct blue_run : ::testing::Test, test::filter_fixture {
  blue_run() : filter_fixture(6, 1, 33, 1, 1, 16) {}
  // Histories whose special numbers are the given ones (main numbers fixed).
  void specials(std::initializer_list<int> blues) {
    test::history_rows rows;
    for (int b : blues) rows.push_back({1, 2, 3, 4, 5, 6, b});
    test::fill_history(ctx, rows);
  }
  void tick(int slot, bool tolerance = false) {
    model.set_blue_condition(slot, true, ctx.kind.special_max);
    model.blue.conditions[static_cast<std::size_t>(slot)].tolerance = tolerance;
  }
  void list(int slot, std::initializer_list<int> values, bool tolerance = false) {
    tick(slot, tolerance);
    for (int v : values) model.blue_values(slot)->add(v);
  }
  // Bounds go in as text, so a test can also pass one that is no number.
  void mean(int slot, const char* from, const char* to) {
    tick(slot);
    model.blue.mean_from[static_cast<std::size_t>(slot)] = from;
    model.blue.mean_to[static_cast<std::size_t>(slot)] = to;
  }
  std::vector<int> run() {
    // Counted before the run, so that a forecast row left in the store shows up as one record too
    // many.
    const int count = ctx.draw_store.count();
    const blue_filter_outcome o = run_blue_filter(ctx, model);
    EXPECT_FALSE(o.refused);
    EXPECT_EQ(ctx.draw_store.count(), count) << "the forecast row stays behind";
    return kept_of(o);
  }
};

TEST_F(blue_run, with_nothing_ticked_every_number_passes) {
  specials({3, 9});
  EXPECT_EQ(run(), range(1, 16));
  EXPECT_EQ(blue_result_label(16), "过滤结果：共16个");
  EXPECT_EQ(blue_result_line(3), "03");
  EXPECT_EQ(blue_result_line(12), "12");
}

TEST_F(blue_run, fixed_choices_and_their_tolerance) {
  specials({3, 9});
  tick(1);
  model.blue.combo_index[1] = 1;  // 偶数
  EXPECT_EQ(run(), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16}));
  // With tolerance a failed condition is counted and no longer rejects the number, so the odd
  // numbers come back.
  model.blue.conditions[1].tolerance = true;
  EXPECT_EQ(run(), range(1, 16));
  // ... but a band of at most 0 tolerated failures rejects the odd ones again.
  model.blue.rcnum_limit = true;
  model.blue.rcnum_from = "0";
  model.blue.rcnum_to = "0";
  EXPECT_EQ(run(), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16}));
  // A band from 1 to 3 asks for at least one tolerated failure: the even numbers have none and
  // drop out.
  model.blue.rcnum_from = "1";
  model.blue.rcnum_to = "3";
  EXPECT_EQ(run(), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15}));

  model.reset_blue_conditions();
  model.blue.rcnum_limit = false;  // the reset leaves the band as it was
  tick(2);  // 质数 (1 counts as prime)
  EXPECT_EQ(run(), (std::vector<int>{1, 2, 3, 5, 7, 11, 13}));
  model.reset_blue_conditions();
  tick(3);  // 小数区
  EXPECT_EQ(run(), range(1, 8));
  // The lower half ends at special_max / 2 in whole numbers: 8 for 16, 7 for 15.
  ctx.kind.special_max = 15;
  EXPECT_EQ(run(), range(1, 7));
}

TEST_F(blue_run, remainders_amplitude_and_omission_are_measured_on_the_forecast_row) {
  specials({5, 9, 2, 7});
  list(4, {1});  // s mod 3 = 1
  EXPECT_EQ(run(), (std::vector<int>{1, 4, 7, 10, 13, 16}));
  model.reset_blue_conditions();
  // The latest special number is 7, so the distances 0 and 1 leave 6, 7 and 8.
  list(7, {0, 1});  // |s − 7|
  EXPECT_EQ(run(), (std::vector<int>{6, 7, 8}));
  model.reset_blue_conditions();
  list(8, {0, 1});  // 7 drawn last, 2 one draw before it
  EXPECT_EQ(run(), (std::vector<int>{2, 7}));
}

TEST_F(blue_run, two_draw_mean_with_a_bound_equal_to_it) {
  specials({4, 9});
  mean(9, "8", "8");
  EXPECT_EQ(run(), (std::vector<int>{7}));  // 7 gives 8.0, 8 gives 8.5
  // A four-draw mean of 8.25 shows as 8.2 and passes 8.2 .. 8.2.
  specials({8, 8, 9});  // + s: (25 + s) / 4
  // Slot 9 has to be cleared first, or its bound of 8 would apply beside the new one.
  model.reset_blue_conditions();
  mean(11, "8.2", "8.2");
  EXPECT_EQ(run(), (std::vector<int>{8}));  // 33 / 4 = 8.25
  model.reset_blue_conditions();
  mean(11, "8.7", "8.7");
  EXPECT_EQ(run(), (std::vector<int>{10}));  // 35 / 4 = 8.75
}

TEST_F(blue_run, ten_draw_mean_at_the_start_of_a_history_divides_by_ten) {
  specials({4});
  mean(13, "1", "1");  // (4 + s) / 10 = 1.0 for s = 6
  EXPECT_EQ(run(), (std::vector<int>{6}));
}

TEST_F(blue_run, custom_indicators_and_a_node_without_values) {
  specials({4, 9});
  model.blue.custom_on = true;
  tfqgl_selfzb& t = model.blue.blue_custom_indicators;
  t.count = 1;
  // Blanks around the formula are accepted. A number passes when its remainder by 4 is in the
  // node's value list, here just 0.
  t.node(1).formula = " f_num1%4 ";
  t.node_values(1).add(0);
  EXPECT_EQ(run(), (std::vector<int>{4, 8, 12, 16}));
  // An earlier node without values switches the later ones off.
  t.count = 2;
  // Node 2 takes over the working condition before node 1 is overwritten. Were it still evaluated,
  // the multiples of 4 alone would remain.
  t.node(2) = t.node(1);
  t.node_values(2) = t.node_values(1);
  t.node(1).formula = "f_num1";
  t.node_values(1).clear();
  EXPECT_EQ(run(), range(1, 16));
}

TEST_F(blue_run, a_forecast_row_present_is_removed_and_refused) {
  specials({4, 9});
  ctx.draw_store.append();
  ctx.draw_store.set_field(0, forecast_issue);
  const int count = ctx.draw_store.count();
  const blue_filter_outcome o = run_blue_filter(ctx, model);
  EXPECT_TRUE(o.refused);
  EXPECT_TRUE(o.kept.empty());
  // The refused run takes out the row that was already there, so the count falls by one.
  EXPECT_EQ(ctx.draw_store.count(), count - 1);
}

TEST_F(blue_run, a_bound_that_is_not_a_number_ends_the_run_and_takes_the_row_away) {
  specials({4, 9});
  // With the cursor away from the end, the check after the exception can tell that it was put back
  // on record 1.
  ctx.draw_store.go_to(1);
  mean(10, "x", "9");
  EXPECT_THROW(run_blue_filter(ctx, model), float_conversion_error);
  EXPECT_EQ(ctx.draw_store.count(), 2);
  // Record 2 must still be the second draw: what was removed is the forecast row, not a draw.
  EXPECT_EQ(ctx.draw_store.record(2)[0], test::default_first_issue + 1);
  EXPECT_EQ(ctx.draw_store.recno(), 1);
  model.reset_blue_conditions();
  model.blue.rcnum_limit = true;
  // The bounds of the band are text as well; a bad one fails with conversion_error, again without
  // leaving the forecast row behind.
  model.blue.rcnum_to = "three";
  EXPECT_THROW(run_blue_filter(ctx, model), conversion_error);
  EXPECT_EQ(ctx.draw_store.count(), 2);
}

TEST_F(blue_run, forecast_row_of_the_result_menu) {
  specials({4, 9});
  put_blue_forecast_row(ctx, 7);
  put_blue_forecast_row(ctx, 11);  // overwrites
  // Two draws and one forecast row: the second call changed the row made by the first and added
  // none.
  ASSERT_EQ(ctx.draw_store.count(), 3);
  const draw_record& r = ctx.draw_store.record(3);
  EXPECT_EQ(r[0], forecast_issue);
  EXPECT_EQ((std::vector<int>{r[1], r[2], r[3], r[4], r[5], r[6], r[7]}), (std::vector<int>{1, 2, 3, 4, 5, 6, 11}));
}

}  // namespace
}  // namespace tesmira

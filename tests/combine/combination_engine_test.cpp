/*
 * Runs the combination generator and the test of single combinations through a small fixture and
 * compares what they keep, count and leave behind. Generator tests start whole runs and look at
 * the order of the rows and at the counters; the others hand one combination at a time to keeps(),
 * which tells whether the conditions let it through. Conditions stay set on the fixture until
 * changed, so later expectations in a test build on earlier ticks. A combination is judged as the
 * row that follows the last draw of the history.
 */
#include "combine/combination_engine.h"

#include <gtest/gtest.h>

#include "filter_fixture.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

using test::filter_fixture;
using rows = std::vector<std::vector<int>>;

// A small history of the default kind, the last draw 02 09 15 21 28 33 + 05.
void default_history(filter_fixture& f) {
  // Each row is six main numbers and then the special one, oldest draw first; tests that look at
  // the previous draw need the third row to stay last.
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30, 3}, {4, 8, 16, 22, 27, 31, 9}, {2, 9, 15, 21, 28, 33, 5}});
}

// Rows with the larger number come before those without it: six rows with 5, three with 4 but not
// 5, then {1, 2, 3}. Nothing is ticked, so the C(5,3) = 10 rows tested are also the ten kept.
TEST(generator, numbers_1_to_5_come_out_largest_first_with_before_without) {
  filter_fixture f(3, 1, 5);
  const filter_run_result r = f.run();
  EXPECT_EQ(r.result, filter_run_result::outcome::completed);
  EXPECT_EQ(f.results(), (rows{{3, 4, 5}, {2, 4, 5}, {1, 4, 5}, {2, 3, 5}, {1, 3, 5},
                               {1, 2, 5}, {2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}}));
  EXPECT_EQ(r.tested, 10);
  EXPECT_EQ(r.kept, 10);
  EXPECT_EQ(f.engine.pass_count, 10);
}

TEST(generator, a_banker_is_in_every_combination_and_never_chosen_twice) {
  filter_fixture f(3, 1, 6);
  f.select_only({1, 2, 3, 4, 5, 6});
  f.bankers({2});
  f.run();
  const rows got = f.results();
  ASSERT_EQ(got.size(), 10u);  // C(5,2)
  for (const auto& row : got) {
    EXPECT_EQ(std::count(row.begin(), row.end(), 2), 1);
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
  }
  // The banker takes one of three places and the other two come from 1, 3, 4, 5, 6: first 6 and 5,
  // last 3 and 1.
  EXPECT_EQ(got.front(), (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(got.back(), (std::vector<int>{1, 2, 3}));
}

TEST(generator, a_banker_that_is_not_selectable_is_still_in_every_combination) {
  filter_fixture f(3, 1, 6);
  f.select_only({1, 3, 4});
  f.bankers({6});
  f.run();
  EXPECT_EQ(f.results(), (rows{{3, 4, 6}, {1, 4, 6}, {1, 3, 6}}));
}

TEST(generator, more_bankers_than_k_or_fewer_selectable_than_k_give_nothing) {
  filter_fixture f(3, 1, 6);
  f.bankers({1, 2, 3, 4});
  EXPECT_EQ(f.run().kept, 0);
  f.bankers({});
  f.select_only({1, 2});
  // Two selectable numbers cannot fill three places, so no combination even reaches the test and
  // tested stays 0 as well.
  const filter_run_result r = f.run();
  EXPECT_EQ(r.kept, 0);
  EXPECT_EQ(r.tested, 0);
  EXPECT_NE(r.status.find("已得到符合条件的红号组有0个"), std::string::npos);
}

TEST(generator, leaves_the_work_combination_with_the_bankers_only) {
  filter_fixture f(3, 1, 6);
  f.bankers({4});
  f.run();
  // What the generator chose on its way is taken back by the end of the run, so only the banker
  // still counts.
  EXPECT_EQ(f.engine.work_count, 1);
  EXPECT_EQ(f.engine.work_combination[0], 4);
}

// --- the test --------------------------------------------------------------------

TEST(combination_test, standard_deviation_bounds_are_inclusive) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.tick(34, {});
  // Slot 34 has its bounds in two text fields, hence the empty list in the tick. The deviation
  // divides by n: 01 to 06 have the mean 3.5 and the root of 17.5 / 6 is 1.71.
  f.model.main.bzc_from = "0";
  f.model.main.bzc_to = "9";
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));       // about 1.71
  EXPECT_FALSE(f.keeps({1, 2, 3, 31, 32, 33}));  // about 15.0
  f.model.main.classic[34].tolerance = true;
  EXPECT_TRUE(f.keeps({1, 2, 3, 31, 32, 33}));
  EXPECT_EQ(f.engine.tolerance_marker, 34);

  // Exactly on a bound: 01 07 has the deviation 3.
  filter_fixture g(2, 1, 33);
  g.tick(34, {});
  // The mean of 01 and 07 is 4 and both lie 3 away from it; 01 08 gives 3.5 and 01 09 gives 4.
  g.model.main.bzc_from = "3";
  g.model.main.bzc_to = "3";
  EXPECT_TRUE(g.keeps({1, 7}));
  EXPECT_FALSE(g.keeps({1, 8}));
  g.model.main.bzc_from = "0";
  EXPECT_TRUE(g.keeps({1, 7}));
  EXPECT_FALSE(g.keeps({1, 9}));
}

TEST(combination_test, variation_coefficient_is_a_single_float_so_0_29_gives_exactly_29) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.tick(35, {});
  // deviation / mean = 2.7538 / 9.5 = 0.28987 -> 0.29; 0.29 x 100 in double
  // is 28.999999999999996, below the bound 29.
  f.model.main.lsxs_from = "29";
  f.model.main.lsxs_to = "29";
  EXPECT_TRUE(f.keeps({5, 8, 9, 10, 11, 14}));
  f.model.main.lsxs_from = "30";
  f.model.main.lsxs_to = "99";
  EXPECT_FALSE(f.keeps({5, 8, 9, 10, 11, 14}));
}

TEST(combination_test, a_ticked_condition_with_an_empty_list_is_skipped) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.tick(25, {});  // 和值
  f.tick(14, {});  // 不同间距个数
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));
  // 01 to 06 add up to 21, the second row to exactly 100. Slot 14 is still ticked with its empty
  // list and still has no say.
  f.tick(25, {100});
  EXPECT_FALSE(f.keeps({1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(f.keeps({10, 12, 15, 18, 20, 25}));
}

TEST(combination_test, distinct_gap_count_is_tested_on_the_sorted_numbers) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  // Steps of 5 throughout are one distinct gap; ending in 29 adds a gap of 6 and makes two.
  f.tick(14, {1});
  EXPECT_TRUE(f.keeps({3, 8, 13, 18, 23, 28}));
  EXPECT_FALSE(f.keeps({3, 8, 13, 18, 23, 29}));
}

TEST(combination_test, a_custom_indicator_with_an_empty_list_or_a_failing_formula_ends_the_custom_checks) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.add_custom("z_hz", {21});
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(f.keeps({1, 2, 3, 4, 5, 7}));

  filter_fixture g(6, 1, 33, 1, 1, 16);
  default_history(g);
  g.add_custom("z_hz", {});    // ends the checks
  g.add_custom("z_hz", {999});  // would reject everything
  EXPECT_TRUE(g.keeps({1, 2, 3, 4, 5, 7}));

  filter_fixture h(6, 1, 33, 1, 1, 16);
  default_history(h);
  // A formula that cannot be evaluated neither rejects nor throws; it stops the loop as an empty
  // list does, so the 999 below is not compared.
  h.add_custom("1+", {1});      // the evaluation fails
  h.add_custom("z_hz", {999});
  EXPECT_TRUE(h.keeps({1, 2, 3, 4, 5, 7}));
}

TEST(combination_test, custom_indicators_see_the_test_row_after_the_history) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  // 重号个数 against the last draw 02 09 15 21 28 33, through the evaluator.
  f.add_custom("z_cmgs", {2});
  EXPECT_TRUE(f.keeps({2, 9, 10, 11, 12, 13}));
  EXPECT_FALSE(f.keeps({2, 10, 11, 12, 13, 14}));
}

TEST(combination_test, the_tolerance_band) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  // 01 02 03 04 05 06 fails all three, each with 容错.
  f.tick(25, {100}, true);  // 和值 is 21
  f.tick(2, {0}, true);     // 奇数个数 is 3
  f.tick(1, {6}, true);     // 大数个数 is 0
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.engine.tolerance_marker, 25);  // the last tolerated failure in slot order

  struct band_case {
    const char* from;
    const char* to;
    std::vector<int> numbers;
    bool kept;
  };
  const band_case cases[] = {
      {"0", "3", {1, 2, 3, 4, 5, 6}, true},
      {"0", "2", {1, 2, 3, 4, 5, 6}, false},
      {" 3 ", " 3", {1, 2, 3, 4, 5, 6}, true},
      // Bounds no failure count reaches: no limit on that side, or nothing passes.
      {"-5", "1000", {1, 2, 3, 4, 5, 6}, true},
      {"-2147483648", "2147483647", {1, 2, 3, 4, 5, 6}, true},
      {"1000", "2147483647", {1, 2, 3, 4, 5, 6}, false},
      {"-1", "2", {1, 2, 3, 4, 5, 6}, false},
  };
  // Until this switch is on, the number of tolerated failures is not limited. From here on the
  // three failures have to lie within from and to, both included.
  f.model.main.rcnum_limit = true;
  for (const band_case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    f.model.main.rcnum_from = c.from;
    f.model.main.rcnum_to = c.to;
    EXPECT_EQ(f.keeps(c.numbers), c.kept);
  }
  // A combination without a failure is rejected by 1 .. 3.
  filter_fixture g(6, 1, 33, 1, 1, 16);
  default_history(g);
  g.model.main.rcnum_limit = true;
  g.model.main.rcnum_from = "1";
  g.model.main.rcnum_to = "3";
  EXPECT_FALSE(g.keeps({1, 2, 3, 4, 5, 6}));
  // 0 means that no failure was tolerated; slots start at 1.
  EXPECT_EQ(g.engine.tolerance_marker, 0);
  g.model.main.rcnum_from = "0";
  EXPECT_TRUE(g.keeps({1, 2, 3, 4, 5, 6}));
}

TEST(combination_test, special_runs_and_equal_gaps_reject_without_tolerance) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.model.main.spec_next = true;
  struct spec_case {
    std::vector<int> numbers;
    bool kept;
  };
  const spec_case runs[] = {
      {{1, 2, 3, 10, 11, 12}, false},  // two runs of three
      {{1, 2, 5, 6, 9, 10}, false},    // three pairs
      {{5, 6, 7, 8, 20, 30}, false},   // four in a row
      {{1, 2, 3, 10, 20, 30}, true},
      {{1, 2, 10, 11, 20, 30}, true},  // two pairs only
  };
  for (const spec_case& c : runs) EXPECT_EQ(f.keeps(c.numbers), c.kept) << ::testing::PrintToString(c.numbers);
  f.model.main.spec_next = false;
  // Equal steps of 5 are refused outright; one gap of 6 at the end is enough to pass.
  f.model.main.not_equal_dist = true;
  EXPECT_FALSE(f.keeps({3, 8, 13, 18, 23, 28}));
  EXPECT_TRUE(f.keeps({3, 8, 13, 18, 23, 29}));
}

TEST(combination_test, mode_1_keeps_only_rows_of_selectable_numbers_with_every_banker) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.model.main.main_selectable[33] = 0;
  EXPECT_FALSE(f.keeps({1, 2, 3, 4, 5, 33}, 1));
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 33}, 0));  // mode 0 does not ask
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}, 1));
  f.bankers({7});
  EXPECT_FALSE(f.keeps({1, 2, 3, 4, 5, 6}, 1));
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 7}, 1));
  f.bankers({7, 8});
  EXPECT_FALSE(f.keeps({1, 2, 3, 4, 5, 7}, 1));
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 7, 8}, 1));
}

TEST(combination_test, the_test_row_is_gone_after_every_test) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  const auto before = f.records();
  f.tick(25, {21});
  // One combination is kept, one rejected (sums 21 and 22), and a third throws: its sum of 21
  // passes slot 25, so the custom check is reached with the row in place. The row has to be gone
  // after each of these three ways out.
  f.keeps({1, 2, 3, 4, 5, 6});
  f.keeps({1, 2, 3, 4, 5, 7});
  f.add_custom("2147483648", {1});  // raises the conversion error
  EXPECT_THROW(f.keeps({1, 2, 3, 4, 5, 6}), conversion_error);
  EXPECT_FALSE(f.holds_test_row());
  EXPECT_EQ(f.ctx.draw_store.count(), 3);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.records()[i].f, before[i].f);
}

TEST(combination_test, the_test_row_holds_zeros_beyond_its_numbers) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  // The slot after the last record still holds a dropped draw's numbers.
  test::append_draw(f.ctx, 2020004, {3, 6, 9, 12, 15, 18, 11});
  f.ctx.draw_store.set_work_field(test_column, 77);
  // Lowering the count drops the draw but leaves its numbers in the slot. A test row that took the
  // slot over uncleared would show 11 for f_num1 and 77 for test, and neither is in a list of 0.
  f.ctx.draw_store.set_count(3);
  f.add_custom("f_num1", {0});
  f.add_custom("test", {0});
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));
}

TEST(combination_test, position_7_slots_apply_only_to_kinds_of_seven_main_numbers) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  // Six numbers have no seventh place, so both slots are passed over instead of failing.
  f.tick(94, {5});  // 主号七
  f.tick(33, {1});  // 差值7_6
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));

  filter_fixture g(7, 1, 35);
  test::fill_history(g.ctx, {{1, 2, 3, 4, 5, 6, 7}});
  g.tick(94, {9});
  EXPECT_TRUE(g.keeps({1, 2, 3, 4, 5, 6, 9}));
  EXPECT_FALSE(g.keeps({1, 2, 3, 4, 5, 6, 8}));
}

TEST(combination_test, self_set_and_tail_conditions_count_the_numbers) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.model.set_self_conditions_on(true);
  self_condition& s = f.model.main.self_conditions.entry(1);
  // Entries count from 1, the numbers inside an entry from 0. This one wants exactly two hits
  // among 01, 02 and 30: the first row has two, the other only 01.
  f.model.main.self_conditions.count = 1;
  s.count = 3;
  s.numbers[0] = 1;
  s.numbers[1] = 2;
  s.numbers[2] = 30;
  s.counts.add(2);
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(f.keeps({1, 3, 4, 5, 6, 7}));

  f.model.set_tail_conditions_on(true);
  tail_condition& t = f.model.main.tail_conditions.entry(1);
  f.model.main.tail_conditions.count = 1;
  t.count = 1;
  t.digits[0] = 1;
  // The self-set entry above stays on. The row below holds 01 and 02 and still meets it, so only
  // the tail entry decides.
  t.counts.add(3);
  EXPECT_TRUE(f.keeps({1, 2, 11, 21, 5, 6}));  // 01, 11, 21 end in 1
  t.once = 1;
  EXPECT_FALSE(f.keeps({1, 2, 11, 21, 5, 6}));  // the tail 1 counts once
  t.counts.clear();
  t.counts.add(1);
  EXPECT_TRUE(f.keeps({1, 2, 11, 21, 5, 6}));
}

}  // namespace
}  // namespace tesmira

/*
 * Checks the draw indicators against worked examples, against slow step-by-step walks over a real
 * history, and against extreme values. A test sets the lottery kind, loads rows into the context's
 * draw store, places the cursor and calls indicators that read the record under it. That cursor is
 * shared state: fill_history leaves it on the last draw, several indicators walk back from it, and
 * many tests check that it returns. Field 0 of a record is the issue, the main numbers start at
 * field 1, and the specials follow them.
 */
#include "core/indicators.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/indicator_keys.h"
#include "test_history.h"

namespace tesmira {
namespace {

using test::fill_history;
using test::use_kind;

struct fn_case {
  const char* name;
  indicator_fn fn;
  std::int32_t expected;
};

// The cases run one after another on the same context, so an indicator that moved the cursor
// without returning could spoil the rows after it as well. EXPECT_EQ carries on after a mismatch,
// and the streamed name tells which indicator failed.
void expect_all(app_context& ctx, const std::vector<fn_case>& cases) {
  for (const fn_case& c : cases) EXPECT_EQ(c.fn(ctx), c.expected) << c.name;
}

class indicators_test : public ::testing::Test {
 protected:
  // Six main numbers of 1 .. 33 and one special of 1 .. 16; the arguments are count, lowest and
  // highest, first for the main numbers. Googletest builds a new fixture for each test, so a kind
  // or cold/hot setting changed in one test does not reach the next.
  void SetUp() override { use_kind(ctx, 6, 1, 33, 1, 1, 16); }
  app_context ctx;
};

// The two halves split at 33 div 2 = 16, so 21 and 33 are big and 3, 8, 9, 10 small. The last
// digits are 3 8 9 0 1 3: five distinct ones with sum 24, of which 8 and 9 are the two high tails
// with sum 17.
TEST_F(indicators_test, reference_draw_values) {
  // Stored neighbours differ by 5 1 1 11 12: the largest gap is 12, the smallest 1, and four are
  // distinct. The spread of 12 is the distance from 33 to 21, its nearest other number, not 33 - 3
  // = 30.
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 7}});
  // The 15 pairs of main numbers have 13 distinct differences, and the ac value takes off 6 - 1
  // from that: 8. The remainders by 3 are 0 2 0 1 0 0, which gives the counts 4, 1, 1 and the sum
  // 3.
  expect_all(ctx, {
                      {"big", &zb_big_count, 2},
                      {"odd", &zb_odd_count, 4},
                      {"prime", &zb_prime_count, 1},
                      {"consecutive pairs", &zb_consecutive_pair_count, 2},
                      {"longest run", &zb_longest_run, 3},
                      {"max gap", &zb_max_gap, 12},
                      {"min gap", &zb_min_gap, 1},
                      {"distinct gaps", &zb_distinct_gap_count, 4},
                      {"ac", &zb_ac_value, 8},
                      {"tail groups", &zb_tail_group_count, 5},
                      {"tail sum", &zb_tail_sum, 24},
                      {"high tails", &zb_high_tail_count, 2},
                      {"high tail sum", &zb_high_tail_sum, 17},
                      {"sum", &zb_main_sum, 84},
                      {"sum tail", &zb_main_sum_tail, 4},
                      {"average", &zb_main_average, 14},
                      {"spread", &zb_main_spread, 12},
                      {"mod3 r0", &zb_mod3_r0_count, 4},
                      {"mod3 r1", &zb_mod3_r1_count, 1},
                      {"mod3 r2", &zb_mod3_r2_count, 1},
                      {"mod3 sum", &zb_mod3_sum, 3},
                      {"0 road sum", &zb_mod3_r0_sum, 3 + 9 + 21 + 33},
                      {"odd sum", &zb_odd_sum, 3 + 9 + 21 + 33},
                      {"even sum", &zb_even_sum, 18},
                      {"odd pairs", &zb_odd_pair_count, 1},
                      {"even pairs", &zb_even_pair_count, 0},
                      // three zones of 1 .. 33: 1 .. 11, 12 .. 22, 23 .. 33
                      {"zone3 1", &zb_zone3_1_count, 4},
                      {"zone3 2", &zb_zone3_2_count, 1},
                      {"zone3 3", &zb_zone3_3_count, 1},
                      {"zone3 small", &zb_zone3_small_sum, 30},
                      {"zone3 middle", &zb_zone3_middle_sum, 21},
                      {"zone3 big", &zb_zone3_big_sum, 33},
                      // two zones: 1 .. 16, 17 .. 33
                      {"zone2 big", &zb_zone2_big_sum, 54},
                      {"zone2 small", &zb_zone2_small_sum, 30},
                      {"small odd", &zb_small_odd_sum, 12},
                      {"big odd", &zb_big_odd_sum, 54},
                      {"small even", &zb_small_even_sum, 18},
                      {"big even", &zb_big_even_sum, 0},
                      {"small prime", &zb_small_prime_sum, 3},
                      {"small composite", &zb_small_composite_sum, 27},
                      {"big composite", &zb_big_composite_sum, 54},
                      {"special 1", &zb_special1, 7},
                      {"special sum", &zb_special_sum, 7},
                      {"special average", &zb_special_average, 7},
                  });
}

TEST_F(indicators_test, reference_draw_after_its_predecessor) {
  // Repeated are 9, 21 and 33. Neighbours are current numbers one away from a previous one: 3
  // beside 2, and 8 and 10 beside 9. The deviation takes each current number's distance to the
  // nearest previous one and keeps the largest, here 1. The direction matters: measured from the
  // previous draw, 15 would be 5 away from 10.
  fill_history(ctx, {{2, 9, 15, 21, 28, 33, 4}, {3, 8, 9, 10, 21, 33, 7}});
  expect_all(ctx, {
                      {"repeat", &zb_repeat_count, 3},
                      {"neighbour", &zb_neighbour_count, 3},
                      {"deviation", &zb_main_deviation, 1},
                      {"special deviation", &zb_special_deviation, 3},
                  });
  // Each stepped to the previous draw and back.
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST_F(indicators_test, one_counts_as_a_prime) {
  // 1, 2, 7 and 13 count as prime and add up to 23; 12 and 30 are composite and add up to 42.
  // Pairs are stored neighbours: 1 2 and 2 7 are prime pairs, while 13 stands between 12 and 30,
  // so there is no composite pair.
  fill_history(ctx, {{1, 2, 7, 12, 13, 30, 1}});
  expect_all(ctx, {
                      {"prime count", &zb_prime_count, 4},
                      {"prime pairs", &zb_prime_pair_count, 2},
                      {"composite pairs", &zb_composite_pair_count, 0},
                      {"prime sum", &zb_prime_sum, 23},
                      {"composite sum", &zb_composite_sum, 42},
                  });
  // Besides zero and a negative value, the list has products of odd primes, such as 49 = 7 * 7, 91
  // = 7 * 13 and 121 = 11 * 11, which a trial division that stopped too early would take for
  // primes.
  const std::vector<std::pair<std::int32_t, std::int32_t>> primes = {
      {-7, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {9, 0}, {47, 1}, {49, 0}, {91, 0}, {97, 1}, {121, 0}, {127, 1}};
  for (const auto& [n, p] : primes) EXPECT_EQ(zb_is_prime(n), p) << n;
}

TEST_F(indicators_test, single_main_number) {
  use_kind(ctx, 1, 1, 33, 0, 0, 0);
  fill_history(ctx, {{17}});
  // A single number has no neighbour to compare with, so 999 for the smallest gap and 255 for the
  // spread mean that nothing was compared; they are not distances. The largest gap, the distinct
  // gaps and the longest run are 1 in this case, not 0.
  expect_all(ctx, {
                      {"max gap", &zb_max_gap, 1},
                      {"min gap", &zb_min_gap, 999},
                      {"distinct gaps", &zb_distinct_gap_count, 1},
                      {"longest run", &zb_longest_run, 1},
                      {"spread", &zb_main_spread, 255},
                      {"ac", &zb_ac_value, 0},
                      {"consecutive pairs", &zb_consecutive_pair_count, 0},
                      {"odd pairs", &zb_odd_pair_count, 0},
                      {"even pairs", &zb_even_pair_count, 0},
                      {"prime pairs", &zb_prime_pair_count, 0},
                      {"composite pairs", &zb_composite_pair_count, 0},
                      {"average", &zb_main_average, 17},
                  });
}

TEST_F(indicators_test, two_main_numbers_have_one_distinct_gap) {
  use_kind(ctx, 2, 1, 33, 0, 0, 0);
  // Two numbers have exactly one difference, so the count is 1 whatever its sign or size: 1, 25,
  // -25, and 0 for the repeated 7.
  for (const auto& row : test::history_rows{{1, 2}, {5, 30}, {30, 5}, {7, 7}}) {
    fill_history(ctx, {row});
    EXPECT_EQ(zb_distinct_gap_count(ctx), 1) << row[0] << " " << row[1];
    // The array form reads its numbers from index 1, so slot 0 is only a placeholder and the array
    // is one longer than the count passed. It has to agree with the form that reads the record.
    const std::array<std::uint8_t, 3> c = {0, static_cast<std::uint8_t>(row[0]), static_cast<std::uint8_t>(row[1])};
    EXPECT_EQ(zb_distinct_gap_count_array(ctx, c.data(), 2), 1);
  }
}

// The same six numbers stored unsorted: every neighbour measure follows the
// stored order and its signed differences, the order-free ones do not change.
TEST_F(indicators_test, stored_order_is_not_sorted) {
  struct order_case {
    const char* name;
    indicator_fn fn;
    std::int32_t sorted, stored;
  };
  // The neighbour differences change from 5 1 1 11 12 to -1 -1 13 12 -30. A consecutive pair needs
  // +1, so the descending 10 9 8 gives neither a pair nor a run, and the smallest gap becomes the
  // most negative one.
  const std::vector<order_case> cases = {
      {"consecutive pairs", &zb_consecutive_pair_count, 2, 0},
      {"longest run", &zb_longest_run, 3, 1},
      {"max gap", &zb_max_gap, 12, 13},
      {"min gap", &zb_min_gap, 1, -30},
      {"distinct gaps", &zb_distinct_gap_count, 4, 4},  // -1 -1 13 12 -30
      {"odd pairs", &zb_odd_pair_count, 1, 2},          // 21 33, 33 3
      {"ac", &zb_ac_value, 8, 8},
      {"spread", &zb_main_spread, 12, 12},
      {"sum", &zb_main_sum, 84, 84},
  };
  // Both orders sit in one history as records 1 and 2, so moving the cursor selects the order and
  // the same case list serves both.
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 1}, {10, 9, 8, 21, 33, 3, 1}});
  ctx.draw_store.go_to(1);
  for (const auto& c : cases) EXPECT_EQ(c.fn(ctx), c.sorted) << c.name;
  ctx.draw_store.go_to(2);
  for (const auto& c : cases) EXPECT_EQ(c.fn(ctx), c.stored) << c.name;
}

TEST_F(indicators_test, first_record) {
  // Numbers drawn at most twice in the window are cold. Before the first draw there is nothing to
  // count, so all six stand at 0 and are cold.
  ctx.coldhot.cold_max = 2;
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 7}, {2, 9, 15, 21, 28, 33, 4}});
  // The later draw must not influence the results, since omissions look only backwards. Repeat is
  // 0 here, although comparing the draw with itself, as the neighbour count does, would give 6.
  ctx.draw_store.first();
  expect_all(ctx, {
                      {"repeat", &zb_repeat_count, 0},
                      {"deviation", &zb_main_deviation, 0},
                      {"special deviation", &zb_special_deviation, 0},
                      {"omission sum", &zb_omission_sum, 0},
                      {"global omission 1", &zb_main1_global_omission, 0},
                      {"cold", &zb_cold_count, 6},
                      {"warm", &zb_warm_count, 0},
                      {"hot", &zb_hot_count, 0},
                      // compared with itself: 8 9 10 lie next to one another
                      {"neighbour", &zb_neighbour_count, 3},
                  });
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(indicators_test, omissions) {
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1},
                     {7, 8, 9, 10, 11, 12, 1},
                     {1, 8, 13, 14, 15, 16, 1},
                     {17, 18, 19, 20, 21, 22, 1},
                     {1, 12, 23, 24, 25, 26, 1}});
  // At the last draw: 1 last in draw 3 (omission 1), 12 in draw 2 (2), the
  // four others never (4 = all earlier draws).
  EXPECT_EQ(zb_main_number_omission(ctx, 1), 1);
  EXPECT_EQ(zb_main_number_omission(ctx, 12), 2);
  EXPECT_EQ(zb_main_number_omission(ctx, 33), 4);
  EXPECT_EQ(zb_omission_sum(ctx), 1 + 2 + 4 * 4);
  EXPECT_EQ(zb_main1_global_omission(ctx), 1);
  // 12 is at position 2 here but was at position 6 in draw 2. A search of position 2 alone would
  // never meet it and would give 4 instead of 2.
  EXPECT_EQ(zb_main2_global_omission(ctx), 2);
  EXPECT_EQ(zb_main3_global_omission(ctx), 4);
  // Counted at any main position: 8 is at position 2 in draws 2 and 3.
  ctx.draw_store.go_to(3);
  // Seen from draw 3, the draw just before holds 8, so no draw was skipped and the omission is 0.
  // 1 is missing from draw 2 and present in draw 1, hence 1. Draws 4 and 5 lie ahead of the cursor
  // and do not count.
  EXPECT_EQ(zb_main2_global_omission(ctx), 0);
  EXPECT_EQ(zb_main1_global_omission(ctx), 1);
}

TEST_F(indicators_test, cold_warm_hot_window_excludes_the_current_draw) {
  // Counts up to cold_max are cold, counts from hot_min on are hot, and what lies between is warm.
  // With 0 and 2 that makes 0 cold, 1 warm, and 2 or more hot.
  ctx.coldhot.cold_hot_window = 3;
  ctx.coldhot.cold_max = 0;
  ctx.coldhot.hot_min = 2;
  // The rows make a wrong window visible. If draw 1 were let in, 3 would turn warm and 2 hot; if
  // draw 5 counted itself, no number would stay at 0 and none would be cold.
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1},    // outside the window of draw 5
                     {1, 7, 8, 9, 10, 11, 1},
                     {1, 7, 12, 13, 14, 15, 1},
                     {2, 16, 17, 18, 19, 20, 1},
                     {1, 2, 3, 7, 16, 30, 1}});
  // Window = draws 2 .. 4: 1 twice, 7 twice (hot); 2 and 16 once (warm); 3, 30 never (cold).
  EXPECT_EQ(zb_hot_count(ctx), 2);
  EXPECT_EQ(zb_warm_count(ctx), 2);
  EXPECT_EQ(zb_cold_count(ctx), 2);
  // A window of no draws leaves the six counts at 0, so all are cold. The setting takes effect at
  // the next call without loading the history again.
  ctx.coldhot.cold_hot_window = 0;
  EXPECT_EQ(zb_cold_count(ctx), 6);
  EXPECT_EQ(zb_hot_count(ctx), 0);
}

TEST_F(indicators_test, walks_relocate_by_issue_and_leave_the_key_state) {
  fill_history(ctx, test::random_rows(ctx, 40, 7));
  const std::vector<std::pair<const char*, indicator_fn>> walks = {
      {"cold", &zb_cold_count},           {"warm", &zb_warm_count},
      {"hot", &zb_hot_count},             {"omission sum", &zb_omission_sum},
      {"global 1", &zb_main1_global_omission}, {"global 3", &zb_main3_global_omission},
  };
  for (const auto& [name, fn] : walks) {
    // edit() is called again for each walk because the walk before left the store in the key
    // state. Without it the state check below would pass even if a walk changed nothing.
    ctx.draw_store.edit();
    ctx.draw_store.go_to(25);
    const std::int32_t issue = ctx.draw_store.field(0);
    fn(ctx);
    EXPECT_EQ(ctx.draw_store.recno(), 25) << name;
    EXPECT_EQ(ctx.draw_store.state(), state_key) << name;
    // A write without edit only sets the key; the record keeps its number.
    const std::int32_t before = ctx.draw_store.field(1);
    ctx.draw_store.set_field(1, 99);
    EXPECT_EQ(ctx.draw_store.field(1), before) << name;
    EXPECT_EQ(ctx.draw_store.field(0), issue) << name;
  }
  // The previous-draw steps leave the state alone.
  ctx.draw_store.edit();
  ctx.draw_store.go_to(25);
  // These compare with the draw before without giving up the edit state. The walks above do give
  // it up, so a caller that runs one in the middle of an edit must call edit() again before
  // set_field can reach the record.
  zb_repeat_count(ctx);
  zb_neighbour_count(ctx);
  zb_main_deviation(ctx);
  EXPECT_EQ(ctx.draw_store.recno(), 25);
  EXPECT_EQ(ctx.draw_store.state(), state_edit);
}

TEST_F(indicators_test, walk_on_an_unsorted_store_keeps_its_draw) {
  // The lookup by issue cannot find a draw in a store out of issue order; the
  // walk must not leave the cursor where it stopped.
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1}, {7, 8, 9, 10, 11, 12, 1}, {1, 8, 13, 14, 15, 16, 1}, {1, 2, 3, 4, 5, 6, 1}});
  // After record 2 the issues fall instead of rising, so a search that relies on ascending issues
  // can miss record 3, where the cursor is placed below.
  const std::array<std::int32_t, 4> issues = {2010001, 2040001, 2030001, 2020001};
  // One edit() covers the whole loop: go_to keeps the edit state, so each set_field writes to the
  // record just reached.
  ctx.draw_store.edit();
  for (int r = 1; r <= 4; ++r) {
    ctx.draw_store.go_to(r);
    ctx.draw_store.set_field(0, issues[static_cast<std::size_t>(r - 1)]);
  }
  ctx.draw_store.go_to(3);
  // 1 one draw back, 8 none, 13 .. 16 never (2 each).
  EXPECT_EQ(zb_omission_sum(ctx), 1 + 0 + 4 * 2);
  EXPECT_EQ(ctx.draw_store.recno(), 3);
}

TEST_F(indicators_test, first_draw_steps_leave_the_cursor_alone) {
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 7}, {2, 9, 15, 21, 28, 33, 4}});
  // There is no record before this one to step to, so a step forward made regardless would end on
  // record 2. Checking the cursor after each call shows which indicator did it.
  ctx.draw_store.go_to(1);
  EXPECT_EQ(zb_repeat_count(ctx), 0);
  EXPECT_EQ(ctx.draw_store.recno(), 1);
  EXPECT_EQ(zb_neighbour_count(ctx), 3);
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(indicators_test, no_special_numbers) {
  use_kind(ctx, 6, 1, 33, 0, 0, 0);
  // The kind has no specials, yet the rows carry two more values in fields 7 and 8. Sum, deviation
  // and average go by the special count and give 0, while the readers of single specials and their
  // difference use the fields themselves: 52 - 50 = 2.
  fill_history(ctx, {{2, 9, 15, 21, 28, 33, 40, 41}, {3, 8, 9, 10, 21, 33, 50, 52}});
  EXPECT_EQ(zb_special_sum(ctx), 0);
  EXPECT_EQ(zb_special_deviation(ctx), 0);
  EXPECT_EQ(zb_special_average(ctx), 0);
  // The fields after the main numbers are read whatever they hold.
  EXPECT_EQ(zb_special1(ctx), 50);
  EXPECT_EQ(zb_special2(ctx), 52);
  EXPECT_EQ(zb_special_diff(ctx), 2);
}

TEST_F(indicators_test, two_special_numbers) {
  use_kind(ctx, 5, 1, 35, 2, 1, 12);
  // The second row is the current draw, and with five main numbers the specials are in fields 6
  // and 7. Only 15 is not above 17, hence four big numbers. Special 9 lies 4 from 5 and 3 from 12,
  // and the nearer one counts.
  fill_history(ctx, {{1, 5, 7, 13, 35, 5, 12}, {15, 22, 23, 25, 31, 1, 9}});
  EXPECT_EQ(zb_special_sum(ctx), 10);
  EXPECT_EQ(zb_special_diff(ctx), 8);
  EXPECT_EQ(zb_special_average(ctx), 5);  // 5.0
  EXPECT_EQ(zb_special_deviation(ctx), 4);  // 1 -> 5, 9 -> 12: max(4, 3)
  // 35 numbers: big means above (35 - 1 + 1) div 2 = 17
  EXPECT_EQ(zb_big_count(ctx), 4);
  EXPECT_EQ(zb_main_average(ctx), 23);  // 116 / 5 = 23.2
}

TEST_F(indicators_test, average_rounds_half_up) {
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1}});  // 21 / 6 = 3.5
  EXPECT_EQ(zb_main_average(ctx), 4);
  // A single special has no fractional average, so the kind gets a second one. Cutting off the
  // fraction would give 1 here and 3 for the main numbers above.
  use_kind(ctx, 6, 1, 33, 2, 1, 16);
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1, 2}});  // specials 1.5
  EXPECT_EQ(zb_special_average(ctx), 2);
}

TEST_F(indicators_test, numbers_outside_the_range_are_not_counted) {
  ctx.coldhot.cold_max = 0;
  ctx.coldhot.hot_min = 1;
  // The same row twice means that all six values were in the draw before. The values outside the
  // range still come out cold, because a value without a counter reads as 0, which cold_max = 0
  // accepts.
  fill_history(ctx, {{0, 60, -4, 200, 3, 4, 1}, {0, 60, -4, 200, 3, 4, 1}});
  // 3 and 4 were drawn before (hot); the four values outside 1 .. 33 have no counter.
  EXPECT_EQ(zb_hot_count(ctx), 2);
  EXPECT_EQ(zb_cold_count(ctx), 4);
  std::array<std::uint8_t, 34> t{};
  // 77 marks the slots the call does not write. Zero could not serve as the mark, since it is a
  // regular entry of the table.
  t.fill(77);
  zb_main_omission_table(ctx, t);
  EXPECT_EQ(t[3], 0);
  EXPECT_EQ(t[33], 0);
  EXPECT_EQ(t[0], 77);  // index 0 is no number of the table
  // A table shorter than the range is written only as far as it reaches.
  std::array<std::uint8_t, 3> small{};
  // Three slots reach only the numbers 1 and 2 out of 33, as slot 0 is not used.
  zb_main_omission_table(ctx, small);
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST_F(indicators_test, omission_tables) {
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 9},
                     {7, 8, 9, 10, 11, 12, 3},
                     {1, 8, 13, 14, 15, 16, 3},
                     {17, 18, 19, 20, 21, 22, 5}});
  // The number itself is the index, so 1 .. 33 needs 34 slots and the specials 1 .. 16 need 17.
  std::array<std::uint8_t, 34> t{};
  // An entry tells how many draws back the number was last seen, with 0 for the current draw and 1
  // for the one before. That is one more than zb_main_number_omission, which counts the draws in
  // between.
  zb_main_omission_table(ctx, t);
  EXPECT_EQ(t[17], 0);
  EXPECT_EQ(t[1], 1);
  EXPECT_EQ(t[8], 1);
  EXPECT_EQ(t[7], 2);
  EXPECT_EQ(t[2], 3);
  // Zero also stands for a number in the current draw, such as 17 above, so the entry alone cannot
  // tell the two apart.
  EXPECT_EQ(t[33], 0);  // never seen
  std::array<std::uint8_t, 17> s{};
  zb_special_omission_table(ctx, s);
  EXPECT_EQ(s[5], 0);
  EXPECT_EQ(s[3], 1);
  EXPECT_EQ(s[9], 3);
  EXPECT_EQ(ctx.draw_store.recno(), 4);
  EXPECT_EQ(ctx.draw_store.state(), state_key);
}

TEST_F(indicators_test, omission_table_draws_back_wrap_as_a_byte) {
  test::history_rows rows;
  // 33 is only in record 1, and 300 rows follow, so the cursor ends on record 301. The table entry
  // is a byte and keeps 300 - 256 = 44, while the omission returned as a 32-bit value gives the
  // 299 draws in between.
  rows.push_back({33, 2, 3, 4, 5, 6, 1});
  for (int i = 0; i < 300; ++i) rows.push_back({1, 2, 3, 4, 5, 6, 1});
  fill_history(ctx, rows);
  std::array<std::uint8_t, 34> t{};
  zb_main_omission_table(ctx, t);
  EXPECT_EQ(t[33], 44);  // 300 draws back
  EXPECT_EQ(zb_main_number_omission(ctx, 33), 299);
}

TEST_F(indicators_test, mean_and_standard_deviation) {
  // The six values from index 1 add up to 24, so the mean is 4. The squares are divided by the
  // count 6, not by 5, which gives a deviation of 1 rather than about 1.1.
  const std::array<std::uint8_t, 7> c = {0, 2, 4, 4, 4, 5, 5};
  float mean = 0, dev = 0;
  use_kind(ctx, 6, 1, 33, 1, 1, 16);
  zb_mean_stddev(ctx, mean, dev, c.data(), 6);
  EXPECT_FLOAT_EQ(mean, 4.0f);
  EXPECT_FLOAT_EQ(dev, std::sqrt(6.0f / 6.0f));  // squares 4 0 0 0 1 1
  const std::array<std::uint8_t, 7> d = {0, 3, 8, 9, 10, 21, 33};
  EXPECT_EQ(zb_distinct_gap_count_array(ctx, d.data(), 6), 4);
}

// The optimised walks against the described step-by-step walks (prior until
// the begin flag), on every draw of the real history.
std::int32_t stepwise_omission(app_context& ctx, std::int32_t v) {
  t_s_dm& ds = ctx.draw_store;
  const int saved = ds.recno();
  std::int32_t k = 0;
  for (;;) {
    // bof() turns true when prior() is tried on the first record, not on arriving there, so record
    // 1 is examined too. From draw 5 with the number last in draw 3, draw 4 raises k to 1 and draw
    // 3 ends the loop. A number never found gives the count of all earlier draws.
    ds.prior();
    if (ds.bof()) break;
    bool has = false;
    for (int i = 1; i <= ctx.kind.main_count; ++i) has = has || ds.field(i) == v;
    if (has) break;
    ++k;
  }
  ds.go_to(saved);
  return k;
}

std::int32_t stepwise_hot(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  const int saved = ds.recno();
  // The drawn value is used as the index, so this helper needs main numbers within 0 .. 49.
  std::array<int, 50> counter{};
  std::vector<std::int32_t> cur;
  for (int i = 1; i <= ctx.kind.main_count; ++i) cur.push_back(ds.field(i));
  // Stepping back once before the loop keeps the current draw out of the count, which is why its
  // numbers were copied first. Near the start of the history bof() ends the loop with fewer draws
  // than the window asks for.
  ds.prior();
  for (int t = 0; t < ctx.coldhot.cold_hot_window; ++t) {
    if (ds.bof()) break;
    for (int i = 1; i <= ctx.kind.main_count; ++i) ++counter[static_cast<std::size_t>(ds.field(i))];
    ds.prior();
  }
  ds.go_to(saved);
  int hot = 0;
  for (std::int32_t v : cur) hot += counter[static_cast<std::size_t>(v)] >= ctx.coldhot.hot_min;
  return hot;
}

TEST_F(indicators_test, walks_match_the_stepwise_walks_on_the_real_history) {
  const test::history_file h = test::read_history_file(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt");
  ASSERT_EQ(h.rows.size(), 2054u);
  test::fill_history_file(ctx, h);
  // Records 1 to 30 have fewer than 30 draws behind them, so the loop below meets both shortened
  // and full windows.
  ctx.coldhot.cold_hot_window = 30;
  ctx.coldhot.cold_max = 2;
  ctx.coldhot.hot_min = 8;
  t_s_dm& ds = ctx.draw_store;
  // Every seventh record is compared: 1, 8, 15 and so on. The helpers must put the cursor back,
  // because the next field read and the indicator calls depend on it. ASSERT ends the test at the
  // first difference instead of reporting it for hundreds of records.
  for (int r = 1; r <= ds.count(); r += 7) {
    ds.go_to(r);
    std::int32_t sum = 0;
    for (int i = 1; i <= 6; ++i) sum += stepwise_omission(ctx, ds.field(i));
    const std::int32_t om1 = stepwise_omission(ctx, ds.field(1));
    const std::int32_t hot = stepwise_hot(ctx);
    ASSERT_EQ(zb_omission_sum(ctx), sum) << r;
    ASSERT_EQ(zb_main1_global_omission(ctx), om1) << r;
    ASSERT_EQ(zb_hot_count(ctx), hot) << r;
    ASSERT_EQ(ds.recno(), r);
  }
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// A corrupt file may hold any 32-bit value in a number field: sums and
// differences of record values wrap at 32 bits (computed wider), never
// overflowing; distances to such a value are exact.
TEST(indicators_extremes, sums_and_line_keys_wrap_and_distances_stay_exact) {
  // The lowest value is computed because 2147483648 on its own does not fit a 32-bit int, even
  // with a minus sign in front.
  constexpr std::int32_t max = 2147483647, min = -max - 1;
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 2, 1, 16);
  test::fill_history(ctx, {{min, max, -5, 3, 4, 5, min, max}, {max, max, 1, 2, 3, 4, max, max}});
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(2);
  struct expect {
    const char* key;
    std::int32_t value;
  };
  // Added in 64 bits so that the test itself does not overflow: 2 * max + 10 = 4294967304, which
  // is 2^32 + 8 and narrows to 8.
  const std::int64_t sum = std::int64_t{max} + max + 1 + 2 + 3 + 4;
  // 2 * max narrows to -2 and max + 1 to -2147483648. Both xc32 and xc31 set 1 against max but are
  // expected with opposite signs, -2147483646 and 2147483646; neither of them wraps.
  const expect cases[] = {
      {"z_hz", static_cast<std::int32_t>(sum)},
      {"xh21", static_cast<std::int32_t>(std::int64_t{max} + max)},
      {"xh31", static_cast<std::int32_t>(std::int64_t{1} + max)},
      {"xc21", 0},
      {"xc32", static_cast<std::int32_t>(std::int64_t{1} - max)},
      {"xc31", static_cast<std::int32_t>(std::uint32_t{max} - 1u)},
      {"f_hz", static_cast<std::int32_t>(std::int64_t{max} + max)},
      {"f_cz", 0},
      {"z_hshe", 4},  // 2147483647 is prime, and so is 1 here
      {"z_zdjj", 1},
  };
  for (const expect& e : cases) EXPECT_EQ(zb_value_by_key(ctx, e.key), e.value) << e.key;
  // Against the draw before: min is no neighbour of 1 (a 32-bit difference
  // would wrap to one), and the nearest distance stays below 255.
  EXPECT_EQ(zb_value_by_key(ctx, "z_nmzs"), 3);  // 2, 3 and 4; max - min would wrap to -1
  // The number 1 decides: the nearest value in the draw before is 3, two away. 2, 3 and 4 are at
  // most one away, and max finds itself there.
  EXPECT_EQ(zb_value_by_key(ctx, "z_pd"), 2);
}

}  // namespace
}  // namespace tesmira

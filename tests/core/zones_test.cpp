/*
 * Checks the splitting of a number range into zones, the regrouping of numbers by a mode, the
 * Chinese number names and the sorting of drawn numbers into cold, warm and hot lists. The zone
 * and grouping tests run partly on bare buffers and tables, partly on an app_context, whose tables
 * are rebuilt by explicit calls after the kind or mode changes. The cold/warm/hot tests first
 * append draws to the context's draw store, then set window and limits, and last call
 * zb_fill_coldhot_lists with an issue. Its results land in the same coldhot state that holds the
 * settings, while the store's cursor and records must come back unchanged.
 */
#include "core/zones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <ostream>
#include <vector>

#include "core/app_context.h"

namespace tesmira {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Copies the list in adding order, so a matcher compares the whole content and order at once and a
// failure prints the numbers.
std::vector<std::int32_t> values(const tseqlist& l) { return {l.begin(), l.end()}; }

// ---------------------------------------------------------------- zones ----

struct split_case {
  int k;
  // Both ends belong to the range; last below first means an empty range.
  std::int32_t first, last;
  // Holds k + 1 entries: bounds[0] is first - 1 and bounds[j] the last value of zone j, so zone j
  // covers bounds[j - 1] + 1 .. bounds[j].
  std::vector<std::int32_t> bounds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// split_case.
void PrintTo(const split_case& c, std::ostream* os) { *os << c.k << " zones of " << c.first << ".." << c.last; }

class zone_split_test : public ::testing::TestWithParam<split_case> {};

TEST_P(zone_split_test, gives_the_bounds) {
  const split_case& c = GetParam();
  // The filler is no expected bound, so an entry that zone_split leaves unwritten fails the
  // comparison; a buffer of zeros could pass by chance.
  std::vector<std::int32_t> b(c.bounds.size(), 12345);
  zone_split(c.k, c.first, c.last, b);
  EXPECT_EQ(b, c.bounds);
}

// The remainder widens the last zones by one. For 7 zones of 1 .. 33, 33 / 7 = 4 with 5 left over:
// two zones of 4 end at 4 and 8, then five zones of 5 end at 13, 18, 23, 28 and 33.
INSTANTIATE_TEST_SUITE_P(
    cases, zone_split_test,
    ::testing::Values(split_case{2, 1, 33, {0, 16, 33}}, split_case{3, 1, 33, {0, 11, 22, 33}},
                      split_case{7, 1, 33, {0, 4, 8, 13, 18, 23, 28, 33}},
                      // 12 zones of 2, then 3 of 3
                      split_case{15, 1, 33, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33}},
                      split_case{2, 1, 35, {0, 17, 35}}, split_case{3, 1, 35, {0, 11, 23, 35}},
                      split_case{7, 1, 35, {0, 5, 10, 15, 20, 25, 30, 35}},
                      split_case{15, 1, 35, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 23, 26, 29, 32, 35}},
                      // Fewer values than zones: the first zones are empty, the last ones hold one each.
                      split_case{5, 1, 3, {0, 0, 0, 1, 2, 3}}, split_case{2, 1, 1, {0, 0, 1}},
                      split_case{15, 1, 9, {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      // Another start: the pages split low .. high of an indicator.
                      split_case{3, 0, 9, {-1, 2, 5, 9}}, split_case{1, 1, 33, {0, 33}},
                      // An empty range gives empty zones, not bounds running backwards.
                      split_case{3, 5, 4, {4, 4, 4, 4}}, split_case{2, 1, -5, {0, 0, 0}},
                      split_case{4, 1, 0, {0, 0, 0, 0, 0}}));

TEST(zone_split, writes_no_further_than_the_bounds_reach) {
  std::vector<std::int32_t> b = {9, 9, 9, 9};
  // The short span cuts off the output but not the calculation: 0, 4, 8 are the first bounds of
  // the full 7-zone split, and the 9 behind the span must survive.
  zone_split(7, 1, 33, std::span<std::int32_t>(b.data(), 3));  // room for b[0 .. 2] only
  EXPECT_THAT(b, ElementsAre(0, 4, 8, 9));
  zone_split(0, 1, 33, b);  // no zone: only the start
  EXPECT_THAT(b, ElementsAre(0, 4, 8, 9));
  b = {9, 9};
  // A negative count acts like zero: b[0] becomes 5 - 1 = 4 and the second entry keeps its 9.
  zone_split(-2, 5, 33, b);
  EXPECT_THAT(b, ElementsAre(4, 9));
  zone_split(3, 1, 33, {});  // nothing to write into: no crash
}

TEST(zone_split, spans_the_whole_int32_range_without_overflow) {
  std::vector<std::int32_t> b(3);
  // The range starts one above the int32 minimum so that first - 1 still fits. It has 2^32 - 1
  // values, too many for an int32 count; the first zone takes 2,147,483,647 of them and ends at
  // -1, the second takes one more.
  zone_split(2, std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max(), b);
  EXPECT_EQ(b[0], std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(b[1], -1);
  EXPECT_EQ(b[2], std::numeric_limits<std::int32_t>::max());
}

TEST(zone_build_tables, follows_the_main_range_of_the_kind) {
  app_context ctx;
  // Usable before the first build: the start-up kind's 1 .. 33.
  EXPECT_THAT(std::vector<std::int32_t>(ctx.zones.zone_bounds[2].begin(), ctx.zones.zone_bounds[2].begin() + 3),
              ElementsAre(0, 16, 33));

  // Only the maximum changes, and zone_build_tables must run afterwards for the bounds to follow
  // it.
  ctx.kind.main_max = 35;
  zone_build_tables(ctx);
  const auto& z = ctx.zones.zone_bounds;
  EXPECT_THAT(std::vector<std::int32_t>(z[2].begin(), z[2].begin() + 3), ElementsAre(0, 17, 35));
  EXPECT_THAT(std::vector<std::int32_t>(z[3].begin(), z[3].begin() + 4), ElementsAre(0, 11, 23, 35));
  // Checks the tables for each k by rule instead of by listed bounds: they start at 0, end at 35,
  // and the widths between add up without gaps.
  for (int k = zone_min_k; k <= zone_max_k; ++k) {
    EXPECT_EQ(z[k][0], 0) << k;
    EXPECT_EQ(z[k][k], 35) << k;
    for (int j = 1; j <= k; ++j) {
      const int width = z[k][j] - z[k][j - 1];
      // The last 35 % k zones are one wider. For k = 15 the base width is 2 and 5 values remain,
      // so zones 11 .. 15 hold 3.
      EXPECT_EQ(width, 35 / k + (j > k - 35 % k ? 1 : 0)) << k << " zone " << j;
    }
  }

  ctx.kind.main_max = 3;  // a range smaller than most k
  zone_build_tables(ctx);
  EXPECT_THAT(std::vector<std::int32_t>(z[5].begin(), z[5].begin() + 6), ElementsAre(0, 0, 0, 1, 2, 3));
  // With 3 values in 15 zones the first 12 are empty and stay at 0; zones 13, 14 and 15 hold one
  // value each.
  EXPECT_EQ(z[15][12], 0);
  EXPECT_EQ(z[15][15], 3);
}

// -------------------------------------------------------- number groups ----

std::vector<std::vector<std::int32_t>> groups_of(const number_group_table& t) {
  // Group numbers run from 1 while transform_groups is indexed from 0, hence the g - 1.
  std::vector<std::vector<std::int32_t>> out;
  for (int g = 1; g <= t.transform_group_count; ++g) out.push_back(values(t.transform_groups[g - 1]));
  return out;
}

std::vector<std::int32_t> read_in_order(const number_group_table& t) {
  std::vector<std::int32_t> out;
  // Positions run from 1 straight through the groups, and the end of the last group is the number
  // of values held in all.
  for (int p = 1; p <= t.transform_group_ends[t.transform_group_count]; ++p) out.push_back(t.transform_value(p));
  return out;
}

TEST(transform_group, by_prime_puts_one_among_the_primes) {
  number_group_table t;
  t.transform_group(1, 1, 10);
  using v = std::vector<std::int32_t>;
  EXPECT_THAT(groups_of(t), ElementsAre(v{1, 2, 3, 5, 7}, v{4, 6, 8, 9, 10}));
  // Group 1 ends at position 5, so position 6 is the first value of group 2. The ends are
  // cumulative: 10 for group 2, not its own size of 5.
  EXPECT_EQ(t.transform_value(6), 4);
  EXPECT_EQ(t.transform_value(5), 7);
  EXPECT_EQ(t.transform_group_ends[1], 5);
  EXPECT_EQ(t.transform_group_ends[2], 10);
  // 0 and negatives are not prime.
  t.transform_group(1, -2, 2);
  // The same table is used again, so this also shows that a new grouping replaces the previous
  // one.
  EXPECT_THAT(groups_of(t), ElementsAre(v{1, 2}, v{-2, -1, 0}));
}

// A mode from 2 to 20 is the divisor and also the number of groups; group g takes the values with
// remainder g - 1.
TEST(transform_group, by_remainder_starts_with_remainder_zero) {
  number_group_table t;
  using v = std::vector<std::int32_t>;
  t.transform_group(3, 1, 10);
  EXPECT_THAT(groups_of(t), ElementsAre(v{3, 6, 9}, v{1, 4, 7, 10}, v{2, 5, 8}));
  EXPECT_EQ(t.transform_value(4), 1);
  EXPECT_EQ(t.transform_value(10), 8);
  t.transform_group(2, 0, 9);
  EXPECT_THAT(groups_of(t), ElementsAre(v{0, 2, 4, 6, 8}, v{1, 3, 5, 7, 9}));
  EXPECT_THAT(read_in_order(t), ElementsAre(0, 2, 4, 6, 8, 1, 3, 5, 7, 9));
  // A negative value joins the group of its non-negative remainder.
  t.transform_group(3, -4, 0);
  // In C++ -4 % 3 is -1, which has to be brought to 2 before it can pick a group; -4 therefore
  // joins -1 in the third group.
  EXPECT_THAT(groups_of(t), ElementsAre(v{-3, 0}, v{-2}, v{-4, -1}));
  // 20 groups, most of them empty for a short range; positions skip the empty ones.
  t.transform_group(20, 18, 22);
  EXPECT_EQ(t.transform_group_count, 20);
  // 20, 21 and 22 have remainders 0, 1 and 2 and come first; 18 and 19 fall into groups 19 and 20.
  EXPECT_THAT(read_in_order(t), ElementsAre(20, 21, 22, 18, 19));
  EXPECT_EQ(t.transform_group_ends[20], 5);
}

// Reading outside the positions gives -1 as long as groups exist; a table without groups answers
// differently, with 1.
TEST(transform_group, natural_order_unknown_modes_and_positions_outside) {
  number_group_table t;
  t.transform_group(0, 5, 9);
  EXPECT_EQ(t.transform_group_count, 1);
  EXPECT_THAT(read_in_order(t), ElementsAre(5, 6, 7, 8, 9));
  EXPECT_EQ(t.transform_value(0), -1);
  EXPECT_EQ(t.transform_value(6), -1);
  EXPECT_EQ(t.transform_value(-3), -1);

  // Any other mode leaves no group, and every position then reads 1.
  for (int mode : {21, 255, -1}) {
    t.transform_group(mode, 1, 10);
    EXPECT_EQ(t.transform_group_count, 0) << mode;
    // The natural-order call above left five values in this first group, so finding it empty
    // proves that an unknown mode clears old content too.
    EXPECT_THAT(values(t.transform_groups[0]), IsEmpty());
    EXPECT_EQ(t.transform_value(3), 1);
  }
  // A reversed range gives groups, all empty.
  t.transform_group(2, 10, 1);
  EXPECT_EQ(t.transform_group_count, 2);
  EXPECT_EQ(t.transform_group_ends[2], 0);
}

// The limit comes from the grouping, not the list: a tseqlist itself would take 2001 values.
// Values beyond the limit are dropped without an error.
TEST(transform_group, a_group_holds_at_most_2000_values) {
  number_group_table t;
  t.transform_group(0, 1, 5000);
  EXPECT_EQ(t.transform_group_ends[1], 2000);
  EXPECT_EQ(t.transform_value(2000), 2000);
  // Each remainder group fills on its own; the walk stops once all are full.
  t.transform_group(2, 0, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(t.transform_group_ends[1], 2000);
  EXPECT_EQ(t.transform_group_ends[2], 4000);
  // Group 1 holds the even numbers from 0, so its 2000th value is 2 * 1999 = 3998. Position 4000
  // is the 2000th odd number, 3999.
  EXPECT_EQ(t.transform_value(2000), 3998);
  EXPECT_EQ(t.transform_value(4000), 3999);
}

TEST(transform_group, the_context_functions_share_one_table) {
  app_context ctx;
  // The grouping is kept in ctx.number_groups, so a later call with another mode changes what
  // transform_value returns for everyone using this context.
  transform_group(ctx, 3, 1, 10);
  EXPECT_EQ(ctx.number_groups.transform_group_count, 3);
  EXPECT_EQ(transform_value(ctx, 4), 1);
}

TEST(num_chinese, names_0_to_15_and_leaves_others) {
  const char* expected[] = {"零", "一", "二", "三", "四", "五", "六", "七",
                            "八", "九", "十", "十一", "十二", "十三", "十四", "十五"};
  for (int n = 0; n <= 15; ++n) {
    // The starting text differs from all the names, so a number that is not handled shows up as a
    // leftover "x".
    std::string text = "x";
    num_chinese(n, text);
    EXPECT_EQ(text, expected[n]);
  }
  for (int n : {16, -1, 255}) {
    std::string text = "原样";
    num_chinese(n, text);
    EXPECT_EQ(text, "原样") << n;
  }
}

// ----------------------------------------------------- cold / warm / hot ----

class coldhot_test : public ::testing::Test {
 protected:
  // Three main numbers of 1 .. 7 and one special of 1 .. 3 per draw.
  void SetUp() override {
    ctx.kind.main_count = 3;
    ctx.kind.main_max = 7;
    ctx.kind.special_count = 1;
    ctx.kind.special_max = 3;
    // A count up to cold_max is cold and one from hot_min on is hot, with warm between. Here 3 is
    // the one warm count for main numbers, and 1 for specials.
    ctx.coldhot.cold_max = 2;
    ctx.coldhot.hot_min = 4;
    ctx.coldhot.special_cold_max = 0;
    ctx.coldhot.special_hot_min = 2;
  }

  // Appends a record and fills it from field 1 on. The caller gives main_count main numbers first
  // and the specials after them, since position alone tells the two apart.
  void add_draw(std::int32_t issue, std::initializer_list<std::int32_t> numbers) {
    t_s_dm& s = ctx.draw_store;
    s.append();
    s.set_field(0, issue);
    int i = 1;
    for (std::int32_t v : numbers) s.set_field(i++, v);
  }

  // Counting over records 3 .. 7 (window 5 ending with 2009007), main numbers:
  // 1 twice, 2 and 6 three times, 3 four times, 7 twice, 5 once, 4 never;
  // records 1, 2 and 8, outside the window, are full of 4s and 1s.
  // Specials over records 5 .. 7 (window 3): 1 twice, 2 once, 3 never (3
  // only in records 4 and 8).
  void add_history() {
    add_draw(2009001, {1, 4, 4, 2});
    add_draw(2009002, {4, 4, 1, 3});
    add_draw(2009003, {1, 2, 3, 2});
    add_draw(2009004, {1, 2, 3, 3});
    add_draw(2009005, {2, 3, 6, 1});
    add_draw(2009006, {3, 6, 7, 1});
    add_draw(2009007, {6, 7, 5, 2});
    add_draw(2009008, {4, 4, 4, 3});
  }

  app_context ctx;
  // Gives the tests a read-only view of the results; settings are changed through ctx.coldhot,
  // which is the same object.
  const coldhot_state& ch = ctx.coldhot;
};

TEST_F(coldhot_test, classes_at_the_bounds_over_a_window_ending_with_the_draw) {
  add_history();
  ctx.coldhot.cold_hot_window = 5;
  ctx.coldhot.special_cold_hot_window = 3;
  // Issue 2009007 is record 7, so the main window covers records 3 .. 7 and the special one 5 ..
  // 7. Counting record 8 as well would lift 4 to three hits and make it warm.
  zb_fill_coldhot_lists(ctx, 2009007);
  // Exactly cold_max (2) is cold, cold_max + 1 warm, hot_min - 1 warm, hot_min hot.
  EXPECT_THAT(values(ch.cold_numbers), ElementsAre(1, 4, 5, 7));
  EXPECT_THAT(values(ch.warm_numbers), ElementsAre(2, 6));
  EXPECT_THAT(values(ch.hot_numbers), ElementsAre(3));
  EXPECT_THAT(values(ch.special_cold_numbers), ElementsAre(3));
  EXPECT_THAT(values(ch.special_warm_numbers), ElementsAre(2));
  EXPECT_THAT(values(ch.special_hot_numbers), ElementsAre(1));
}

TEST_F(coldhot_test, the_window_stops_at_the_first_draw) {
  add_history();
  ctx.coldhot.cold_hot_window = 30;
  ctx.coldhot.special_cold_hot_window = 30;
  // The limits are not scaled down when fewer draws than the window exist: 4 is hot because it
  // reaches the full hot_min of 4 within three records.
  zb_fill_coldhot_lists(ctx, 2009003);
  // Only records 1 .. 3: 4 four times, 1 three times, 2 and 3 once.
  EXPECT_THAT(values(ch.cold_numbers), ElementsAre(2, 3, 5, 6, 7));
  EXPECT_THAT(values(ch.warm_numbers), ElementsAre(1));
  EXPECT_THAT(values(ch.hot_numbers), ElementsAre(4));
  // Specials 2, 3, 2: with cold at most 0 and hot from 2.
  EXPECT_THAT(values(ch.special_cold_numbers), ElementsAre(1));
  EXPECT_THAT(values(ch.special_warm_numbers), ElementsAre(3));
  EXPECT_THAT(values(ch.special_hot_numbers), ElementsAre(2));
}

TEST_F(coldhot_test, a_window_of_one_counts_the_given_draw_alone) {
  add_history();
  ctx.coldhot.cold_hot_window = 1;
  ctx.coldhot.cold_max = 0;
  // With cold at most 0 and hot from 1 no count is left for warm.
  ctx.coldhot.hot_min = 1;
  zb_fill_coldhot_lists(ctx, 2009008);
  EXPECT_THAT(values(ch.hot_numbers), ElementsAre(4));
  EXPECT_THAT(values(ch.warm_numbers), IsEmpty());
  EXPECT_THAT(values(ch.cold_numbers), ElementsAre(1, 2, 3, 5, 6, 7));
}

TEST_F(coldhot_test, a_window_of_zero_or_less_counts_nothing) {
  add_history();
  for (std::int32_t window : {0, -5}) {
    ctx.coldhot.cold_hot_window = window;
    ctx.coldhot.special_cold_hot_window = window;
    zb_fill_coldhot_lists(ctx, 2009007);
    // All counts are 0, which is within both cold limits, so every number in range is listed as
    // cold.
    EXPECT_THAT(values(ch.cold_numbers), ElementsAre(1, 2, 3, 4, 5, 6, 7)) << window;
    EXPECT_THAT(values(ch.special_cold_numbers), ElementsAre(1, 2, 3)) << window;
    EXPECT_THAT(values(ch.hot_numbers), IsEmpty());
  }
  // With a negative cold bound nothing is cold, even at a count of 0.
  ctx.coldhot.cold_max = -1;
  zb_fill_coldhot_lists(ctx, 2009007);
  EXPECT_THAT(values(ch.cold_numbers), IsEmpty());
  // The window is still -5 from the loop, so each count is 0: above the cold bound of -1 and below
  // hot_min, which makes it warm.
  EXPECT_THAT(values(ch.warm_numbers), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(coldhot_test, a_window_above_255_counts_every_draw_of_it) {
  // With one main number per draw, the second value passed to add_draw is the special.
  ctx.kind.main_count = 1;
  for (int i = 1; i <= 300; ++i) add_draw(2000000 + i, {1, 1});
  ctx.coldhot.cold_hot_window = 300;
  // The limit equals the exact count, so one missed draw gives warm. So would a count kept in 8
  // bits: 300 would wrap to 44.
  ctx.coldhot.hot_min = 300;
  ctx.coldhot.cold_max = 2;
  zb_fill_coldhot_lists(ctx, 2000300);
  EXPECT_THAT(values(ch.hot_numbers), ElementsAre(1));
  ctx.coldhot.cold_hot_window = 299;
  zb_fill_coldhot_lists(ctx, 2000300);
  EXPECT_THAT(values(ch.warm_numbers), ElementsAre(1));
}

TEST_F(coldhot_test, numbers_outside_the_range_are_not_counted) {
  // The last value is the special. If its 7 were counted with the main numbers, 7 would reach two
  // hits and turn hot instead of warm.
  add_draw(2009001, {0, 99, -3, 7});
  add_draw(2009002, {7, 8, 1, 0});
  ctx.coldhot.cold_max = 0;
  ctx.coldhot.hot_min = 2;
  ctx.coldhot.special_cold_max = 0;
  ctx.coldhot.special_hot_min = 1;
  zb_fill_coldhot_lists(ctx, 2009002);
  EXPECT_THAT(values(ch.cold_numbers), ElementsAre(2, 3, 4, 5, 6));
  EXPECT_THAT(values(ch.warm_numbers), ElementsAre(1, 7));
  EXPECT_THAT(values(ch.hot_numbers), IsEmpty());
  EXPECT_THAT(values(ch.special_cold_numbers), ElementsAre(1, 2, 3));
}

TEST_F(coldhot_test, an_unknown_issue_changes_nothing) {
  add_history();
  ctx.coldhot.cold_hot_window = 5;
  ctx.coldhot.special_cold_hot_window = 3;
  zb_fill_coldhot_lists(ctx, 2009007);
  // Moves the cursor away from the end, so a failed search that left it elsewhere would be
  // noticed.
  ctx.draw_store.go_to(2);
  zb_fill_coldhot_lists(ctx, 2009100);
  EXPECT_THAT(values(ch.cold_numbers), ElementsAre(1, 4, 5, 7));
  EXPECT_THAT(values(ch.hot_numbers), ElementsAre(3));
  EXPECT_THAT(values(ch.special_hot_numbers), ElementsAre(1));
  EXPECT_EQ(ctx.draw_store.recno(), 2);

  // An empty store has no issue at all.
  app_context empty;
  // A planted value shows that the lists are not cleared before the issue has been found.
  empty.coldhot.cold_numbers.add(42);
  zb_fill_coldhot_lists(empty, 2009001);
  EXPECT_THAT(values(empty.coldhot.cold_numbers), ElementsAre(42));
}

TEST_F(coldhot_test, the_cursor_returns_and_the_store_stays_in_key_state) {
  add_history();
  // Record 4 is neither the requested draw nor the first or last one. The default window of 30
  // reaches back to the first draw, so a cursor or begin flag left over from the walk would show
  // below.
  ctx.draw_store.go_to(4);
  zb_fill_coldhot_lists(ctx, 2009007);
  EXPECT_EQ(ctx.draw_store.recno(), 4);
  EXPECT_EQ(ctx.draw_store.field(0), 2009004);
  EXPECT_EQ(ctx.draw_store.state(), state_key);
  EXPECT_FALSE(ctx.draw_store.bof());
  EXPECT_FALSE(ctx.draw_store.eof());
  // The key state names the remembered draw, so a locate stays on it.
  EXPECT_TRUE(ctx.draw_store.locate());
  EXPECT_EQ(ctx.draw_store.recno(), 4);
  // Nothing of the history was written.
  EXPECT_EQ(ctx.draw_store.count(), 8);
  EXPECT_EQ(ctx.draw_store.record(7)[3], 5);
}

// Tests that set just some of the fields rely on these values; the out-of-range test, for one,
// counts with the default windows.
TEST(coldhot_state, starts_with_the_default_settings) {
  const coldhot_state ch;
  EXPECT_EQ(ch.cold_hot_window, 30);
  EXPECT_EQ(ch.cold_max, 2);
  EXPECT_EQ(ch.hot_min, 8);
  EXPECT_EQ(ch.special_cold_hot_window, 16);
  EXPECT_EQ(ch.special_cold_max, 0);
  EXPECT_EQ(ch.special_hot_min, 2);
  EXPECT_EQ(ch.cold_numbers.count(), 0);
}

}  // namespace
}  // namespace tesmira

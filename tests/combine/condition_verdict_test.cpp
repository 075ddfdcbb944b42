/*
 * Judges a draw condition by condition and requires the conclusion to match the one the
 * combination filter reaches for the same numbers. Each sample case edits the model of a fresh
 * fixture, stores its draw as the second history record and folds the separate verdicts into one,
 * after which the filter judges the same numbers. Further tests cover bounds that cannot be read,
 * which must raise the same text on both ways, and custom indicators, where testing can stop
 * early. The last two call the rule functions directly.
 */
#include "combine/condition_verdict.h"

#include <gtest/gtest.h>

#include "platform/conversion.h"

#include <functional>
#include <string>
#include <vector>

#include "filter_fixture.h"

namespace tesmira {
namespace {

using test::filter_fixture;

// One condition set on the model, a draw, and what the filter makes of it.
struct verdict_case {
  const char* what;
  std::function<void(filter_fixture&)> set;
  // The six main numbers in field order, which need not ascend; the test appends the special
  // number.
  std::vector<int> draw;
  bool right;
};

// Entries count from 1 and are read up to count, so both the switch and the count must be set
// before the returned entry is judged.
self_condition& first_self(filter_fixture& f) {
  f.model.set_self_conditions_on(true);
  f.model.main.self_conditions.count = 1;
  return f.model.main.self_conditions.entry(1);
}

// Asks for exactly two hits on the tails 1 and 6. The draw 1 11 16 20 25 33 has the tails 1 1 6 0
// 5 3: counted per number that is three hits and fails, counted once per tail it is two and
// passes.
tail_condition& first_tail(filter_fixture& f, bool once) {
  f.model.set_tail_conditions_on(true);
  f.model.main.tail_conditions.count = 1;
  tail_condition& t = f.model.main.tail_conditions.entry(1);
  t.digits[0] = 1;
  t.digits[1] = 6;
  t.count = 2;
  t.once = once ? 1 : 0;
  t.counts.clear();
  t.counts.add(2);
  return t;
}

void deviation_1_to_5(filter_fixture& f) {
  f.model.set_classic(standard_deviation_slot, true);
  f.model.main.bzc_from = "1";
  // The blanks must not hinder the conversion: both deviation cases expect a verdict, not an
  // error.
  f.model.main.bzc_to = " 5 ";
}

// The deviation divides by the number of values: for 1 to 6 the mean is 3.5 and the squared
// distances sum to 17.5, so it is the root of 17.5 / 6, about 1.708. The variation is the
// deviation over the mean in percent, 1.708 / 3.5 = 48.8.
const verdict_case cases[] = {
    {"equal gaps", [](filter_fixture& f) { f.model.main.not_equal_dist = true; }, {1, 3, 5, 7, 9, 11}, false},
    {"one gap differs", [](filter_fixture& f) { f.model.main.not_equal_dist = true; }, {1, 3, 5, 7, 9, 12}, true},
    {"two runs of three", [](filter_fixture& f) { f.model.main.spec_next = true; }, {1, 2, 3, 10, 11, 12}, false},
    {"three pairs", [](filter_fixture& f) { f.model.main.spec_next = true; }, {1, 2, 5, 6, 9, 10}, false},
    {"four in a row", [](filter_fixture& f) { f.model.main.spec_next = true; }, {1, 2, 3, 4, 20, 30}, false},
    {"no special run", [](filter_fixture& f) { f.model.main.spec_next = true; }, {1, 2, 5, 7, 20, 30}, true},
    // Stored out of order: the rule reads the six largest, not the fields.
    {"runs entered out of order",
     [](filter_fixture& f) { f.model.main.spec_next = true; },
     {12, 1, 11, 2, 10, 3},
     false},
    {"tails counted per number", [](filter_fixture& f) { first_tail(f, false); }, {1, 11, 16, 20, 25, 33}, false},
    {"tails counted once", [](filter_fixture& f) { first_tail(f, true); }, {1, 11, 16, 20, 25, 33}, true},
    {"group none of which occurs",
     [](filter_fixture& f) {
       self_condition& s = first_self(f);
       s.numbers[0] = 1;
       s.numbers[1] = 2;
       s.numbers[2] = 3;
       s.count = 3;
       s.counts.clear();
       // Zero is a count like any other: none of 1, 2, 3 is drawn and 0 is in the list, so the
       // draw passes.
       s.counts.add(0);
     },
     {10, 11, 12, 20, 21, 22},
     true},
    {"deviation 1.708 within 1..5", deviation_1_to_5, {1, 2, 3, 4, 5, 6}, true},
    {"deviation 10.25 outside 1..5", deviation_1_to_5, {1, 7, 13, 19, 25, 31}, false},
    {"odd count in the list",
     [](filter_fixture& f) {
       f.model.set_classic(2, true);
       // 1 to 6 holds three odd numbers, so a list with 3 passes and the list with 4 in the next
       // case does not.
       f.model.classic_values(2)->add(3);
     },
     {1, 2, 3, 4, 5, 6},
     true},
    {"odd count not in the list",
     [](filter_fixture& f) {
       f.model.set_classic(2, true);
       f.model.classic_values(2)->add(4);
     },
     {1, 2, 3, 4, 5, 6},
     false},
    {"variation 48.8 within 48..49",
     [](filter_fixture& f) {
       f.model.set_classic(variation_slot, true);
       f.model.main.lsxs_from = "48";
       f.model.main.lsxs_to = "49";
     },
     {1, 2, 3, 4, 5, 6}, true},
    {"variation 48.8 outside 10..20",
     [](filter_fixture& f) {
       f.model.set_classic(variation_slot, true);
       f.model.main.lsxs_from = "10";
       f.model.main.lsxs_to = "20";
     },
     {1, 2, 3, 4, 5, 6}, false},
    {"one distinct gap",
     [](filter_fixture& f) {
       f.model.set_classic(distinct_gap_slot, true);
       f.model.classic_values(distinct_gap_slot)->add(1);
     },
     {6, 5, 4, 3, 2, 1}, true},
    {"not two distinct gaps",
     [](filter_fixture& f) {
       f.model.set_classic(distinct_gap_slot, true);
       f.model.classic_values(distinct_gap_slot)->add(2);
     },
     {1, 2, 3, 4, 5, 6}, false},
    {"ticked with no values", [](filter_fixture& f) { f.model.set_classic(2, true); }, {1, 3, 5, 7, 9, 11}, true},
    {"a tail entry with no counts",
     [](filter_fixture& f) { first_tail(f, false).counts.clear(); },
     {1, 11, 21, 31, 16, 26},
     true},
};

// Joins the verdicts with a short-circuiting and, so after the first failure the later conditions
// are no longer asked; custom() is still called, and an entry that failed to evaluate counts
// against the draw.
bool verdict_of(filter_fixture& f, int row) {
  draw_verdicts v(f.ctx, f.model, row);
  const main_conditions& m = f.model.main;
  bool right = v.selectable() && v.bankers();
  for (int slot = 1; slot <= classic_slot_last; ++slot) {
    if (slot == unused_classic_slot || !m.classic[static_cast<std::size_t>(slot)].enabled) continue;
    // These two slots are bounded by a pair of texts instead of a value list, so they have calls
    // of their own.
    if (slot == standard_deviation_slot)
      right = right && v.deviation();
    else if (slot == variation_slot)
      right = right && v.variation();
    else
      right = right && v.classic(slot);
  }
  if (m.not_equal_dist) right = right && v.equal_distance();
  if (m.spec_next) right = right && v.special_consecutive();
  if (m.self_conditions_on)
    for (int e = 1; e <= m.self_conditions.count; ++e) right = right && v.self_condition(e);
  if (m.tail_conditions_on)
    for (int e = 1; e <= m.tail_conditions.count; ++e) right = right && v.tail_condition(e);
  for (const custom_verdict& c : v.custom()) right = right && c.right && !c.failed();
  return right;
}

TEST(draw_verdicts, sample_draws_judged_as_the_filter_keeps_them) {
  for (const verdict_case& c : cases) {
    filter_fixture f(6, 1, 33, 1, 1, 16);
    c.set(f);
    std::vector<std::int32_t> row(c.draw.begin(), c.draw.end());
    row.push_back(1);
    test::fill_history(f.ctx, {{5, 9, 14, 22, 27, 30, 3}, row});
    EXPECT_EQ(verdict_of(f, 2), c.right) << c.what;
    // The same conditions in the combination test keep exactly the right draws.
    EXPECT_EQ(f.keeps(c.draw), c.right) << c.what << " (filter)";
  }
}

TEST(draw_verdicts, a_bound_that_is_no_number_names_its_condition_in_the_verdict_and_the_filter) {
  const struct {
    int slot;
    const char* message;
  } cases[] = {{standard_deviation_slot, "标准差不能为空"},
               {variation_slot, "离散系数(%)不能为空"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    filter_fixture f(6, 1, 33, 1, 1, 16);
    f.model.set_classic(c.slot, true);  // both bounds left empty
    test::fill_history(f.ctx, {{1, 2, 3, 4, 5, 6, 1}});
    draw_verdicts v(f.ctx, f.model, 1);
    try {
      (void)(c.slot == standard_deviation_slot ? v.deviation() : v.variation());
      // Reached only when nothing was thrown; an exception of another type leaves the test body
      // and fails it too.
      ADD_FAILURE() << "judged";
    } catch (const conversion_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    try {
      (void)f.keeps({1, 2, 3, 4, 5, 6});
      ADD_FAILURE() << "filtered";
    } catch (const conversion_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(draw_verdicts, custom_indicators_stop_where_the_filter_stops) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  test::fill_history(f.ctx, {{1, 2, 3, 4, 5, 6, 1}});
  f.add_custom("z_hz", {21});
  f.add_custom("z_hz", {});    // no values: the filter tests no further custom indicator
  f.add_custom("z_hz", {99});  // would fail, but is never tested
  draw_verdicts v(f.ctx, f.model, 1);
  const std::vector<custom_verdict> out = v.custom();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(out[0].right);
  EXPECT_TRUE(out[1].right);
  // The sum is 21, not 99: the entry is right because it was not tested, and it still has its
  // place in the result.
  EXPECT_TRUE(out[2].right);
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));
}

TEST(draw_verdicts, a_broken_formula_carries_the_evaluators_text) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  test::fill_history(f.ctx, {{1, 2, 3, 4, 5, 6, 1}});
  f.add_custom("z_qqq(", {21});
  f.add_custom("z_hz", {99});
  draw_verdicts v(f.ctx, f.model, 1);
  const std::vector<custom_verdict> out = v.custom();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].failed());
  // A broken formula ends the testing as an empty list does: 21 is not in {99}, yet this entry
  // counts as right.
  EXPECT_TRUE(out[1].right);
  EXPECT_TRUE(f.keeps({1, 2, 3, 4, 5, 6}));
}

TEST(draw_verdicts, selectable_numbers_and_bankers) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  test::fill_history(f.ctx, {{1, 2, 3, 4, 5, 6, 1}});
  f.select_only({1, 2, 3, 4, 5, 6, 7});
  f.bankers({6});
  draw_verdicts v(f.ctx, f.model, 1);
  EXPECT_TRUE(v.selectable());
  EXPECT_TRUE(v.bankers());
  // Now 6 is drawn but not selectable, and the banker 7 is not drawn, so each of the two checks
  // has its own reason to fail.
  f.select_only({1, 2, 3, 4, 5});
  f.bankers({7});
  draw_verdicts w(f.ctx, f.model, 1);
  EXPECT_FALSE(w.selectable());
  EXPECT_FALSE(w.bankers());
}

TEST(condition_rules, variation_is_rounded_to_three_decimals_as_a_single) {
  EXPECT_EQ(coefficient_of_variation(0.0f, 3.0f), 0.0f);
  EXPECT_EQ(coefficient_of_variation(10.0f, 2.9f), 29.0f);
}

TEST(condition_rules, fewer_numbers_than_the_rules_need_pass) {
  // Element 0 is filler and the numbers start at index 1, in falling order. Two numbers have a
  // single gap, which leaves nothing to compare it with.
  const std::uint8_t two[] = {0, 5, 3};
  EXPECT_FALSE(is_equal_distance(two, 2));
  // Five in a row, but the rule needs six numbers and answers no below that.
  const std::uint8_t five[] = {0, 5, 4, 3, 2, 1};
  EXPECT_FALSE(is_special_consecutive(five, 5));
}

}  // namespace
}  // namespace tesmira

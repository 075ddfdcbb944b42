/*
 * Checks which values of a range the ticked tests of a choice_tests record let through.
 * choose_by_tests takes the record, the range and a current value, and gives back either the
 * values that passed or a message for a bound left empty. A bound that holds something other than
 * a number is thrown instead. clamp_choice_range is checked apart from these: it cuts a range to 0
 * up to a given maximum.
 */
#include "conditions/choice_rules.h"

#include <gtest/gtest.h>

#include "platform/conversion.h"

namespace tesmira {
namespace {

using values = std::vector<std::int32_t>;

TEST(choice_rules, each_test_over_a_range) {
  struct row {
    const char* what;
    choice_tests tests;
    std::int32_t low, high, current;
    values want;
  };
  choice_tests primes, composites, no_remainder, rem3, amplitude, mean, tail, odd, both;
  primes.prime_composite = true;
  // prime must be switched off here because it starts out on: the row above ticks only
  // prime_composite and gets the primes.
  composites.prime_composite = true;
  composites.prime = false;
  no_remainder.remainder[3].on = true;
  rem3.remainder[3].on = true;
  rem3.remainder[3].ticked[1] = true;
  // The distance from the current value counts: around 10, 8 and 12 are 2 away and pass, while 10
  // itself is 0 away and drops out. Blanks around a bound do no harm.
  amplitude.amplitude = true;
  amplitude.amplitude_from = " 1";
  amplitude.amplitude_to = "2 ";
  // The mean is (value + 10) / 2: 1 gives 5.5 and 2 gives 6, both on a bound and accepted, while 3
  // gives 6.5 and fails.
  mean.two_mean = true;
  mean.two_mean_from = "5.5";
  mean.two_mean_to = "6";
  tail.tail = true;
  tail.tail_text = "3 8";
  odd.odd_even = true;
  both = odd;  // odd and in 5 .. 9
  both.range = true;
  both.range_from = "5";
  both.range_to = "9";
  const row rows[] = {
      {"primes (1 counts)", primes, 0, 10, 0, {1, 2, 3, 5, 7}},
      {"composites (0 counts)", composites, 0, 10, 0, {0, 4, 6, 8, 9, 10}},
      {"remainder test with no box ticked", no_remainder, 0, 10, 0, {}},
      {"remainder 1 of 3", rem3, 0, 10, 0, {1, 4, 7, 10}},
      {"amplitude 1..2 around 10", amplitude, 0, 20, 10, {8, 9, 11, 12}},
      {"two-draw mean 5.5..6 around 10", mean, 0, 10, 10, {1, 2}},
      {"tails 3 and 8", tail, 0, 40, 0, {3, 8, 13, 18, 23, 28, 33, 38}},
      {"odd within a range", both, 0, 20, 0, {5, 7, 9}},
      {"nothing ticked takes every value", choice_tests{}, 3, 6, 0, {3, 4, 5, 6}},
  };
  for (const row& r : rows) {
    const choice_outcome out = choose_by_tests(r.tests, r.low, r.high, r.current);
    EXPECT_TRUE(out.message.empty()) << r.what;
    EXPECT_EQ(out.values, r.want) << r.what;
  }
}

TEST(choice_rules, an_empty_bound_stops_the_run_with_its_message) {
  choice_tests t;
  t.amplitude = true;
  // A bound of blanks alone counts as empty, just like one never set.
  t.amplitude_from = "  ";
  t.amplitude_to = "3";
  EXPECT_EQ(choose_by_tests(t, 0, 10, 5).message, amplitude_empty_message);
  EXPECT_TRUE(choose_by_tests(t, 0, 10, 5).values.empty());

  choice_tests r;
  r.range = true;
  r.range_from = "1";
  EXPECT_EQ(choose_by_tests(r, 0, 10, 0).message, range_empty_message);
  choice_tests m;
  m.two_mean = true;
  m.two_mean_to = "3";
  EXPECT_EQ(choose_by_tests(m, 0, 10, 0).message, two_mean_empty_message);
  // No value reaches the empty test: no message, nothing chosen.
  choice_tests unreachable = r;
  // No remainder is ticked, so each value fails before the range test is reached and its missing
  // upper bound goes unnoticed.
  unreachable.remainder[3].on = true;
  EXPECT_TRUE(choose_by_tests(unreachable, 0, 10, 0).message.empty());
}

TEST(choice_rules, a_bound_that_is_no_number_raises) {
  choice_tests t;
  t.range = true;
  t.range_from = "a";
  t.range_to = "3";
  // The error names the test whose bound is wrong.
  try {
    choose_by_tests(t, 0, 10, 0);
    // Without this line a call that does not throw would let the test pass.
    ADD_FAILURE() << "converted";
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "取值范围：'a' 不是有效的整数值");
  }
  choice_tests m;
  m.two_mean = true;
  m.two_mean_from = "5,5";
  m.two_mean_to = "6";
  try {
    choose_by_tests(m, 0, 10, 0);
    ADD_FAILURE() << "converted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("二期均值：'5,5' ", 0), 0u) << e.what();
  }
  EXPECT_DOUBLE_EQ(to_real(" 5.5 "), 5.5);
}

TEST(choice_rules, ranges_are_clamped_instead_of_wrapping) {
  // main_max − 6 for a kind of 1 .. 5 is −1: as a byte it became 255.
  const choice_range r = clamp_choice_range(-1, 5, choice_small_max);
  EXPECT_EQ(r.first, 0);
  EXPECT_EQ(r.last, 5);
  const choice_range big = clamp_choice_range(3, 300, choice_small_max);
  EXPECT_EQ(big.last, 180);
  EXPECT_EQ(clamp_choice_range(0, 2500, choice_plus_max).last, 2000);
  // A range wholly outside the limits has to come out empty; pulling both ends to the nearest
  // limit would leave a stray 0 or 180.
  EXPECT_TRUE(clamp_choice_range(-9, -3, choice_small_max).empty());
  EXPECT_TRUE(clamp_choice_range(190, 200, choice_small_max).empty());
}

}  // namespace
}  // namespace tesmira

/*
 * Random picks run through the filter fixture with a seeded generator, so each test repeats
 * exactly. With the plain filter button, rows come from the whole number range; with filter_then,
 * they come from the rows that passed the filter. The count arrives as text, and blank text means
 * the default.
 */
#include "combine/random_picks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "combine/filter_run.h"
#include "filter_fixture.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

using test::filter_fixture;
using outcome = filter_run_result::outcome;

// The generator stays the caller's and is passed by address, so successive calls with the same one
// continue its sequence.
filter_run_result pick(filter_fixture& f, random_source& rng, std::string count, run_button b = run_button::filter) {
  run_options o;
  o.kind = run_kind::random_pick;
  o.button = b;
  o.pick_count_text = std::move(count);
  o.random = &rng;
  return f.run(o);
}

TEST(random_picks, a_blank_count_gives_ten_rows_of_distinct_numbers_from_the_whole_range) {
  filter_fixture f(6, 1, 33);
  // Neither the selectable numbers nor the bankers nor the conditions count.
  f.select_only({1, 2, 3, 4, 5, 6});
  f.bankers({7});
  f.tick(1, {21});
  random_source rng(99);
  const filter_run_result r = pick(f, rng, "    ");
  ASSERT_EQ(r.result, outcome::completed);
  ASSERT_EQ(f.results().size(), 10u);
  bool outside = false;
  for (const auto& row : f.results()) {
    EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
    EXPECT_EQ(std::set<int>(row.begin(), row.end()).size(), 6u);
    for (int n : row) {
      EXPECT_TRUE(n >= 1 && n <= 33);
      outside = outside || n > 7;
    }
  }
  // 7 is the highest number selected or made a banker above, so a larger one shows that the draw
  // ignored both.
  EXPECT_TRUE(outside);
  random_source again(99);
  EXPECT_EQ(pick(f, again, "").kept, 10);
}

TEST(random_picks, the_same_seed_gives_the_same_rows) {
  filter_fixture f(6, 1, 33);
  random_source a(5), b(5), c(6);
  pick(f, a, "25");
  // A copy, because the next run replaces the fixture's rows.
  const auto first = f.results();
  pick(f, b, "25");
  EXPECT_EQ(f.results(), first);
  pick(f, c, "25");
  EXPECT_NE(f.results(), first);
  EXPECT_EQ(first.size(), 25u);
  // One generator keeps drawing: a second series differs from the first.
  pick(f, a, "25");
  EXPECT_NE(f.results(), first);
}

TEST(random_picks, zero_gives_none_and_a_count_that_is_no_number_is_refused) {
  filter_fixture f(6, 1, 33);
  random_source rng(1);
  EXPECT_EQ(pick(f, rng, "0").kept, 0);
  EXPECT_EQ(pick_count_of(" 12 "), 12);
  EXPECT_EQ(pick_count_of(""), default_pick_count);
  try {
    pick_count_of("1x");
    ADD_FAILURE() << "converted";
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "机选组号：'1x' 不是有效的整数值");
  }
  // pick_count_of throws on bad text, while a whole run reports the same failure as its outcome.
  EXPECT_EQ(pick(f, rng, "x").result, outcome::conversion_failed);
}

TEST(random_picks, after_filtering_a_count_above_the_results_keeps_them_all_shuffled) {
  filter_fixture f(6, 1, 33);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9});
  f.run();
  const auto all = f.results();
  // Six of nine numbers can be chosen in 84 ways.
  ASSERT_EQ(all.size(), 84u);
  random_source rng(3);
  EXPECT_EQ(pick(f, rng, "500", run_button::filter_then).kept, 84);
  const auto shuffled = f.results();
  EXPECT_NE(shuffled, all);
  // Multisets ignore row order but still notice a lost or doubled row.
  EXPECT_EQ(std::multiset(shuffled.begin(), shuffled.end()), std::multiset(all.begin(), all.end()));

  EXPECT_EQ(pick(f, rng, "7", run_button::filter_then).kept, 7);
  const std::set<std::vector<int>> pool(all.begin(), all.end());
  for (const auto& row : f.results()) EXPECT_TRUE(pool.count(row));
}

}  // namespace
}  // namespace tesmira

/*
 * Checks how often and at what intervals each value of a range occurs between two issues.
 * compute_value_omissions fills the statistics and the current omissions, and lookups, sorting,
 * paging and scenes then work from that object, so it has to run first. An omission is the number
 * of draws between two occurrences, counted from the start of the stretch for the first one. A
 * value that never occurs carries 9999 in its four figures and the stretch's length as its current
 * omission. The tests set first and page of the current table before they build a count chart.
 */
#include "indicators/value_omissions.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"

namespace tesmira {
namespace {

using test::fill;
using test::issue;

// One row of wanted figures: current is compared with current_of, the others with the value's
// stat.
struct expected_stat {
  std::int32_t v, count, largest, smallest, average, last, current;
};

// Value 2 averages (0 + 1 + 0 + 2) / 4 = 0.75, which rounds to 1, and one draw follows its last
// occurrence. Value 1 has the omissions 1 and 3, so its average is 2.
TEST(ValueOmissions, EachValueOverTheStretch) {
  app_context ctx;
  fill(ctx, {2, 1, 2, 2, 3, 1, 2, 4});
  ctx.draw_store.go_to(3);
  value_omissions o;
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(1), issue(8), 1, 5), omission_stretch_status::ok);
  EXPECT_EQ(o.draw_count, 8);
  const expected_stat cases[] = {
      // 2 at draws 1, 3, 4, 7: omissions 0 (the stretch's first draw), 1, 0 (two in a row), 2.
      {2, 4, 2, 0, 1, 2, 1},
      {1, 2, 3, 1, 2, 3, 2},
      {3, 1, 4, 4, 4, 4, 3},
      // Held by the last draw: current omission 0.
      {4, 1, 7, 7, 7, 7, 0},
      // Never: 9999 four times, current = the stretch's draws.
      {5, 0, 9999, 9999, 9999, 9999, 8},
  };
  for (const expected_stat& e : cases) {
    SCOPED_TRACE(e.v);
    const value_omission_stat& s = o.stat(e.v);
    EXPECT_EQ(s.count, e.count);
    EXPECT_EQ(s.largest, e.largest);
    EXPECT_EQ(s.smallest, e.smallest);
    EXPECT_EQ(s.average, e.average);
    EXPECT_EQ(s.last, e.last);
    EXPECT_EQ(o.current_of(e.v), e.current);
  }
  // The computation must leave the cursor where the caller had it.
  EXPECT_EQ(ctx.draw_store.recno(), 3);
}

// The stretch is draws 3 and 4. Value 1 also came in draw 1, which would give an omission of 1 if
// the count looked further back. Value 2 occurs only in draw 2 and therefore counts as never.
TEST(ValueOmissions, DrawsBeforeTheStretchAreNotLookedAt) {
  app_context ctx;
  fill(ctx, {1, 2, 1, 3});
  value_omissions o;
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(3), issue(4), 1, 3), omission_stretch_status::ok);
  // 1 only in the stretch's first draw: every omission 0.
  EXPECT_EQ(o.stat(1).count, 1);
  EXPECT_EQ(o.stat(1).largest, 0);
  EXPECT_EQ(o.stat(1).average, 0);
  EXPECT_EQ(o.stat(1).last, 0);
  EXPECT_EQ(o.current_of(1), 1);
  EXPECT_EQ(o.stat(2).count, 0);
  EXPECT_EQ(o.current_of(2), 2);
}

TEST(ValueOmissions, AveragesRoundHalvesToTheEvenNeighbour) {
  app_context ctx;
  // 7: omissions 2 and 3 (2.5 -> 2); 8: omissions 3 and 4 (3.5 -> 4).
  fill(ctx, {0, 0, 7, 8, 0, 0, 7, 0, 8});
  value_omissions o;
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(1), issue(9), 0, 8), omission_stretch_status::ok);
  EXPECT_EQ(o.stat(7).average, 2);
  EXPECT_EQ(o.stat(8).average, 4);
  const struct {
    std::int64_t sum, count, q;
  } rows[] = {{5, 2, 2}, {7, 2, 4}, {3, 4, 1}, {1, 4, 0}, {-5, 2, -2}, {-7, 2, -4}, {-1, 3, 0}, {10, 4, 2}};
  // The half rule holds on both sides of zero: -2.5 goes to -2 and -3.5 to -4. 3 / 4 is no half
  // and goes to the nearest integer, 1.
  for (const auto& r : rows) EXPECT_EQ(divide_half_even(r.sum, r.count), r.q) << r.sum << "/" << r.count;
}

// The tables hold 0 to 2000. Left out are four draws (-999, -1, 2001, 5000) and ten values of the
// requested range, -5 to -1 and 2001 to 2005, 14 in all. Skipped draws still count as draws: 3
// comes at draws 2 and 5 and so has an omission of 2.
TEST(ValueOmissions, ValuesTheTablesCannotHoldAreLeftOutAndNamed) {
  app_context ctx;
  fill(ctx, {-999, 3, -1, 2001, 3, 5000, 2000});
  value_omissions o;
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(1), issue(7), -5, 2005), omission_stretch_status::ok);
  EXPECT_EQ(o.skipped_draws, 4);
  EXPECT_EQ(o.skipped_range, 10);
  EXPECT_EQ(omission_skipped_text(o), "14 个值超出 0..2000，未计入");
  // The values it holds are counted as if the others were any other value.
  EXPECT_EQ(o.stat(3).count, 2);
  EXPECT_EQ(o.stat(3).largest, 2);
  EXPECT_EQ(o.stat(2000).count, 1);
  EXPECT_EQ(o.current_of(2000), 0);
  EXPECT_EQ(o.stat(-999).count, 0);
  EXPECT_EQ(o.stat(-999).largest, value_never);
  // Paging and sorting stay inside the table.
  o.current.sort(-5, 2005, false);
  // With the largest first, a value that never came leads with all 7 draws. The requested range is
  // cut to the table, so the order begins at position 0.
  EXPECT_EQ(o.current.at(0).figure, 7);
}

TEST(ValueOmissions, AStretchEndingBeforeItStartsIsRefused) {
  app_context ctx;
  fill(ctx, {1, 2, 3});
  value_omissions o;
  // A successful run comes first, so that the refusal is seen to clear earlier results.
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(1), issue(3), 1, 3), omission_stretch_status::ok);
  EXPECT_EQ(compute_value_omissions(ctx, o, issue(3), issue(1), 1, 3), omission_stretch_status::reversed);
  EXPECT_EQ(o.draw_count, 0);
  EXPECT_EQ(o.stat(1).count, 0);
  EXPECT_FALSE(reversed_stretch_message().empty());
}

// Sorting reorders the current table, and the scene must then show each value's own statistics at
// its new place. The current omissions of 1 to 4 are 0, 1, 3 and 6, which puts 4 in front and 3
// after it.
TEST(ValueOmissions, SortingCarriesEachValuesStatisticsAndNaturalOrderRestoresIt) {
  app_context ctx;
  fill(ctx, {1, 2, 3, 1, 2, 1});
  value_omissions o;
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(1), issue(6), 1, 4), omission_stretch_status::ok);
  o.current.sort(1, 4, false);
  EXPECT_EQ(o.current.at(1).key, 4);  // never: 6 draws
  EXPECT_EQ(o.current.at(1).figure, 6);
  EXPECT_EQ(o.current.at(2).key, 3);
  o.current.first = 1;
  o.current.page = 30;
  const chart_scene scene = omission_count_chart_scene(o, {1, 4, true}, 800, 400);
  // The first column's figures are 4's: 9999 in black, then its current 6.
  const auto& notes = scene.panels[0].notes;
  std::vector<std::string> first_column;
  for (const chart_note& n : notes)
    if (n.x == bar_column_x(1)) first_column.push_back(n.text);
  EXPECT_EQ(first_column, (std::vector<std::string>{"9999", "9999", "9999", "9999", "6"}));
  o.current.natural_order(1, 4);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(o.current.at(p).key, p);
}

TEST(ValueOmissions, ThirtyFourValuesPageTwentyNineAtATime) {
  app_context ctx;
  std::vector<std::int32_t> series;
  for (int v = 1; v <= 34; ++v) series.push_back(v);
  fill(ctx, series);
  value_omissions o;
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(1), issue(34), 1, 34), omission_stretch_status::ok);
  o.current.first = 1;
  o.current.page = 30;
  // Builds the scene anew on each call, so the bars follow the paging of o.
  auto bars = [&] { return omission_count_chart_scene(o, {1, 34, true}, 1000, 500).panels[0].bars; };
  ASSERT_EQ(bars().size(), 29u);
  EXPECT_EQ(omission_count_chart_scene(o, {1, 34, true}, 1000, 500).panels[0].x.labels.front(), "1");
  // A page of 30 shows 29 values and moves on by 29, from 1 to 30. The second page holds 30 to 34,
  // and a further step is refused.
  ASSERT_TRUE(o.current.next_page(34));
  // Copied, since the scene is a temporary that ends with this statement.
  const auto second = omission_count_chart_scene(o, {1, 34, true}, 1000, 500).panels[0];
  EXPECT_EQ(second.bars.size(), 5u);
  EXPECT_EQ(second.x.labels.front(), "30");
  EXPECT_EQ(second.x.labels.back(), "34");
  EXPECT_FALSE(o.current.next_page(34));
}

// The last option picks counts or shares. A share is the current omission over the draws of the
// stretch: value 1 has 2 / 3 = 66.7%, and value 2, held by the last draw, has 0%.
TEST(ValueOmissions, BarsShowCountsOrSharesOfTheStretch) {
  app_context ctx;
  fill(ctx, {1, 2, 2});
  value_omissions o;
  ASSERT_EQ(compute_value_omissions(ctx, o, issue(1), issue(3), 1, 3), omission_stretch_status::ok);
  o.current.first = 1;
  o.current.page = 30;
  const auto counts = omission_count_chart_scene(o, {1, 3, true}, 800, 400).panels[0];
  ASSERT_EQ(counts.bars.size(), 3u);
  EXPECT_EQ(counts.bars[0].text, "2");  // 1: two draws since
  EXPECT_EQ(counts.bars[0].parts[0].fill, rgb(0, 128, 0));
  const auto shares = omission_count_chart_scene(o, {1, 3, false}, 800, 400).panels[0];
  EXPECT_EQ(shares.bars[0].text, "66.7%");
  EXPECT_EQ(shares.bars[1].text, "0%");
  EXPECT_EQ(shares.bars[2].text, "100%");  // 3 never: the whole stretch
  EXPECT_EQ(counts.layout.x0, 30);
  EXPECT_EQ(counts.layout.y0, 400 - 120);
}

// The comparisons are strict and nested: the current omission has to pass the average first, then
// the last and then the largest. 4 against an average of 4 stays black, and so does 5 against an
// average of 8, though it passes the last omission 2 and the largest 3.
TEST(ValueOmissions, FiguresWarmAsTheCurrentOmissionPassesEachMark) {
  const struct {
    value_omission_stat s;
    std::int32_t current;
    color c;
  } rows[] = {
      {{1, 9, 1, 4, 6}, 4, colors::black},          // not above the average
      {{1, 9, 1, 4, 6}, 5, rgb(237, 160, 18)},      // above the average only
      {{1, 9, 1, 4, 6}, 7, rgb(236, 84, 19)},       // and above the last
      {{1, 9, 1, 4, 6}, 10, rgb(255, 0, 0)},        // and above the largest
      {{1, 3, 1, 8, 2}, 5, colors::black},          // above last and largest, not the average
      {value_omission_stat{}, 50, colors::black},   // never: 9999 everywhere
  };
  for (const auto& r : rows) EXPECT_EQ(omission_figure_colour(r.s, r.current), r.c) << r.current;
}

}  // namespace
}  // namespace tesmira

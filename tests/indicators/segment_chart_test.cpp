/*
 * Checks how a series of draw values is cut into fixed-length segments, how each segment gets its
 * statistic and how the result becomes a chart scene. The cut puts the newest segment first, while
 * the scene puts the oldest at the left, so indexes into segments and points run in opposite
 * directions. A view number says at which segment the left edge starts, counted back from the
 * newest, and the scroll position is its mirror image. One test compares with a separate statistic
 * over a filled draw store; the others use small series that can be worked out by hand.
 */
#include "indicators/segment_chart.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/test_history.h"
#include "core/test_stats.h"

namespace tesmira {
namespace {

std::vector<std::int32_t> issues_from(std::int32_t first, int n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), first);
  return v;
}

// The raw first length is k = length - adjustment. A positive k is taken modulo the length; where
// that leaves 0, or k is not positive, the newest segment holds a full length. For 5 and -3, k = 8
// leaves 3 draws, then come 19 x 5 = 95, and the last 2 form the oldest segment.
TEST(SegmentCut, TheNewestSegmentIsShortenedByThePositionAdjustment) {
  struct cut_case {
    std::int32_t length, adjustment;
    std::size_t segments;
    std::int32_t newest_draws, oldest_draws;
  };
  const cut_case cases[] = {
      {5, 1, 21, 4, 1},   // k = 4: 4 + 19 x 5 + 1
      {5, 0, 20, 5, 5},   // k = 0: all of L
      {5, 5, 20, 5, 5},   // k = 0
      {5, 7, 20, 5, 5},   // k = -2: the newest holds L
      {5, -3, 21, 3, 2},  // k = 8 rem 5 = 3
      {1, 1, 100, 1, 1},
  };
  const std::vector<std::int32_t> issues = issues_from(2020001, 100);
  // With every value 1 a segment's sum equals its number of draws, which the statistic check below
  // relies on.
  const std::vector<std::int32_t> values(100, 1);
  for (const cut_case& c : cases) {
    const std::vector<segment> s = cut_segments(issues, values, c.length, c.adjustment, "区段总和");
    ASSERT_EQ(s.size(), c.segments) << c.length << "/" << c.adjustment;
    EXPECT_EQ(s.front().draws, c.newest_draws) << c.length << "/" << c.adjustment;
    EXPECT_EQ(s.back().draws, c.oldest_draws) << c.length << "/" << c.adjustment;
    EXPECT_EQ(s.front().newest_issue, 2020100);
    EXPECT_EQ(s.back().oldest_issue, 2020001);
    int draws = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      draws += s[i].draws;
      EXPECT_EQ(s[i].statistic, s[i].draws);
      if (i > 0) {
        EXPECT_EQ(s[i].newest_issue + 1, s[i - 1].oldest_issue);
      }
      // Only the two end segments may be short.
      if (i > 0 && i + 1 < s.size()) {
        EXPECT_EQ(s[i].draws, c.length);
      }
    }
    EXPECT_EQ(draws, 100);
  }
  EXPECT_EQ(first_segment_length(5, 1), 4);
  EXPECT_EQ(first_segment_length(5, 7), -2);
}

// A length of 0 or less gives an empty cut, and the reason has to be asked for separately. An
// empty history with a valid length also gives no segments.
TEST(SegmentCut, NoLengthBelowOneIsCutAndItsMessageSaysWhy) {
  const std::vector<std::int32_t> issues = issues_from(2020001, 10);
  const std::vector<std::int32_t> values(10, 1);
  for (std::int32_t length : {0, -5}) {
    EXPECT_TRUE(cut_segments(issues, values, length, 1, "区段总和").empty());
    EXPECT_FALSE(segment_length_error(length).empty());
  }
  EXPECT_TRUE(segment_length_error(1).empty());
  EXPECT_TRUE(cut_segments({}, {}, 5, 1, "区段总和").empty());
}

// 相同个数 counts the draws whose value occurs more than once: 3, 5, 3, 5, 7 gives 2 + 2 = 4. 区段平均振幅
// averages the absolute steps between neighbours: 1, 4, 2 gives (3 + 2) / 2. A lone value has no
// step and gives 0, as does an unknown name.
TEST(SegmentStatistic, EachKindRoundsHalvesToEvenOnExactIntegers) {
  struct stat_case {
    std::vector<std::int32_t> values;
    const char* name;
    // 64 bits, because two values of 2000000000 already sum past the 32-bit range.
    std::int64_t want;
  };
  const stat_case cases[] = {
      {{3, 5, 3, 3, 7}, "相同个数", 3},
      {{3, 5, 3, 5, 7}, "相同个数", 4},
      {{1, 4, 2}, "区段平均振幅", 2},  // 5 / 2 = 2.5
      {{1, 4, 0, 4}, "区段平均振幅", 4},  // 11 / 3 = 3.67
      {{9}, "区段平均振幅", 0},
      {{2, 3}, "区段平均值", 2},   // 2.5
      {{3, 4}, "区段平均值", 4},   // 3.5
      {{-2, -3}, "区段平均值", -2},  // -2.5
      {{-999, -999, -999}, "区段最大值", -999},
      {{-999, 4, 7}, "区段最小值", -999},
      {{2000000000, 2000000000}, "区段总和", 4000000000},
      {{1, 2}, "其他", 0},
  };
  for (const stat_case& c : cases) EXPECT_EQ(segment_statistic(c.values, c.name), c.want) << c.name;
}

TEST(SegmentStatistic, MatchesTheSharedSegmentStatisticOnTheRealHistory) {
  app_context ctx;
  const test::history_file h = test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt");
  ASSERT_FALSE(h.rows.empty());
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::history_rows rows = h.rows;
  test::fill_history(ctx, rows);
  t_s_dm& ds = ctx.draw_store;
  for (int r = 1; r <= ds.count(); ++r) {
    ds.go_to(r);
    ds.set_work_field(test_column, ds.field(1) + ds.field(2));
  }
  ds.go_to(700);
  ds.set_key();
  for (const std::string& name : segment_statistic_names()) {
    const std::vector<segment> s = cut_segments_of_store(ctx, 7, 3, name);
    // The newest segment takes 7 - 3 = 4 draws and the rest is divided by 7 rounding up, hence the
    // + 6. 100 draws would give 1 + 102 / 7 = 15 segments.
    ASSERT_EQ(s.size(), 1u + (static_cast<std::size_t>(ds.count()) - 4 + 6) / 7);
    for (std::size_t i = 0; i < s.size(); i += 37)
      EXPECT_EQ(s[i].statistic, zb_test_segment_stat(ctx, s[i].oldest_issue, s[i].newest_issue, name))
          << name << " segment " << i + 1;
    EXPECT_EQ(ds.recno(), 700);
  }
}

std::vector<segment> hundred_draws_of(std::vector<std::int32_t> values) {
  return cut_segments(issues_from(2020001, static_cast<int>(values.size())), values, 5, 1, "区段总和");
}

TEST(SegmentChart, TheViewShowsTwentySegmentsOldestLeftWithTheirIssues) {
  std::vector<std::int32_t> values(100);
  std::iota(values.begin(), values.end(), 1);
  const std::vector<segment> s = hundred_draws_of(values);
  ASSERT_EQ(s.size(), 21u);
  // The window's show: view 20.
  const chart_scene scene = segment_chart_scene(s, 20, 1000, 500);
  ASSERT_EQ(scene.panels.size(), 1u);
  const chart_panel& p = scene.panels[0];
  EXPECT_EQ(p.layout.y0, 420);
  EXPECT_EQ(p.layout.width, 940);
  EXPECT_EQ(p.layout.height, 400);
  EXPECT_EQ(p.x.min, 1);
  EXPECT_EQ(p.x.max, 20);
  // The largest of all segments sets the scale: segment 2, 92 + .. + 96.
  EXPECT_EQ(s[1].statistic, 470);
  EXPECT_EQ(p.y.label_step, 48);
  EXPECT_EQ(p.y.ymax, 480);
  ASSERT_TRUE(p.middle.has_value());
  EXPECT_EQ(*p.middle, 240);
  // Also when the view shows the newest segment alone.
  EXPECT_EQ(segment_chart_scene(s, 1, 1000, 500).panels[0].y.ymax, 480);
  const std::vector<chart_point>& pts = p.lines.at(0).points;
  ASSERT_EQ(pts.size(), 20u);
  EXPECT_EQ(pts[0].x, 1);
  // Segment 20 holds the values 2 to 6, sum 20; segment 21, the single value 1, lies outside this
  // view.
  EXPECT_EQ(pts[0].y, s[19].statistic);  // segment 20
  EXPECT_EQ(pts[19].y, s[0].statistic);  // segment 1, the newest
  EXPECT_EQ(pts[19].text, "394");
  // Three texts under each point from the second on.
  ASSERT_EQ(p.notes.size(), 57u);
  // 19 points x 3 texts = 57, so indexes 54 to 56 belong to the newest segment: its oldest issue,
  // its newest issue and its draw count.
  EXPECT_EQ(p.notes[0].x, 2);
  EXPECT_EQ(p.notes[54].text, "2020097");
  EXPECT_EQ(p.notes[55].text, "2020100");
  EXPECT_EQ(p.notes[56].text, "(共4期)");
  EXPECT_EQ(p.notes[56].dy, 40);
}

TEST(SegmentChart, TheScrollBarsEndsShowTheOldestSegmentsAndTheNewestAlone) {
  std::vector<std::int32_t> values(100, 2);
  const std::vector<segment> s = hundred_draws_of(values);
  const auto n = static_cast<std::int32_t>(s.size());
  // Both conversions are n + 1 minus the argument: 22 - 20 = 2 here, 22 - 1 = 21 and 22 - 21 = 1
  // below.
  EXPECT_EQ(segment_scroll_position(n, 20), 2);
  const std::int32_t oldest = segment_view_of_position(n, 1);
  EXPECT_EQ(oldest, 21);
  const chart_scene left = segment_chart_scene(s, oldest, 1000, 500);
  // Starting at segment 21 the window still holds 20 points, so it ends at segment 2 and leaves
  // out the newest.
  ASSERT_EQ(left.panels[0].lines[0].points.size(), 20u);
  EXPECT_EQ(left.panels[0].lines[0].points[0].text, "2");  // the one-draw oldest segment
  const std::int32_t newest = segment_view_of_position(n, n);
  EXPECT_EQ(newest, 1);
  const chart_scene right = segment_chart_scene(s, newest, 1000, 500);
  ASSERT_EQ(right.panels[0].lines[0].points.size(), 1u);
  EXPECT_TRUE(right.panels[0].notes.empty());
  // A view beyond the cut starts at the oldest segment; no segments, no points.
  EXPECT_EQ(segment_chart_scene(s, 40, 1000, 500).panels[0].lines[0].points.size(), 20u);
  // The panel and its line are present even without segments; only the points are missing.
  EXPECT_TRUE(segment_chart_scene({}, 0, 1000, 500).panels[0].lines[0].points.empty());
}

}  // namespace
}  // namespace tesmira

/*
 * Follows a column of indicator values to two line charts and a statistics text. fill_trend_charts
 * turns values and issue numbers into two series, the indicator and a feature derived from it.
 * trend_window holds which points are shown, how the y axis is scaled and what the statistics
 * cover, and indicator_trend_scene joins series and window into frames. Points of a series are
 * counted from 1, but those of a frame sit in a vector counted from 0, so the two indexes differ
 * by one when the window starts at point 1.
 */
#include "analysis/indicator_trend.h"

#include <gtest/gtest.h>


namespace tesmira {
namespace {

std::vector<std::int32_t> issues_of(std::size_t n) {
  std::vector<std::int32_t> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(2020001 + static_cast<std::int32_t>(i));
  return v;
}

std::vector<std::int32_t> feature_values(const std::vector<std::int32_t>& values, const trend_feature& f) {
  trend_series a, b;
  fill_trend_charts(values, issues_of(values.size()), "和值", f, a, b);
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; i <= b.last; ++i) out.push_back(b.value(i));
  return out;
}

trend_feature listed(int item) { return {trend_feature_kind::listed, item}; }

TEST(indicator_trend, feature_values_of_each_feature) {
  // The sign is dropped before anything is derived. In the listed(4) row the third value is the
  // distance from 8 to 7, which is 1, and not 15 as from 8 to -7. The listed(6) row is the
  // distance between neighbouring values of the listed(5) row: 3, 2, 0, 6 there give 1, 2, 6 here.
  const std::vector<std::int32_t> values = {7, 8, -7, 13, 8, 8, 21};
  struct row {
    trend_feature f;
    std::vector<std::int32_t> expected;
  };
  trend_feature big{trend_feature_kind::big_small};
  big.middle = 8;
  trend_feature by5{trend_feature_kind::remainder};
  by5.divisor = 5;
  // Features with named values count from 1: in the listed(2) row 7 leaves 1 when divided by 3 and
  // is stored as 2. The by5 row keeps the plain remainder, so 7 gives 2 and 21 gives 1.
  const row rows[] = {
      // Negative values count as their absolute values: -7 is odd.
      {listed(0), {2, 1, 2, 2, 1, 1, 2}},
      {listed(1), {2, 1, 2, 2, 1, 1, 1}},  // 7 and 13 prime, 21 composite
      {listed(2), {2, 3, 2, 2, 3, 3, 1}},
      {listed(3), {7, 8, 7, 3, 8, 8, 1}},
      {listed(4), {7, 1, 1, 6, 5, 0, 13}},   // the first its own value
      {listed(5), {0, 1, 1, 3, 2, 0, 6}},    // points back to the same value
      {listed(6), {0, 1, 0, 2, 1, 2, 6}},
      {big, {1, 2, 1, 2, 2, 2, 2}},
      {by5, {2, 3, 2, 3, 3, 3, 1}},
  };
  for (const row& r : rows) EXPECT_EQ(feature_values(values, r.f), r.expected) << trend_feature_name(r.f);
}

TEST(indicator_trend, big_and_small_split_at_the_middle_value) {
  trend_feature big{trend_feature_kind::big_small};
  big.middle = 17;
  // The middle value itself belongs to the big half.
  EXPECT_EQ(feature_values({16, 17}, big), (std::vector<std::int32_t>{1, 2}));
}

// The frames of a scene of both charts on a 1000 x 800 image.
chart_scene scene_of(const trend_series& a, const trend_series& b, trend_window& w, trend_show show = trend_show::both) {
  // The window is opened on the series length before each scene. Opening again does not move a
  // position already set back to the right end, which the forecast test relies on. The window is
  // passed by reference so that callers can read the result.
  w.open(a.last);
  return indicator_trend_scene(a, b, w, show, 6, 1000, 800);
}

TEST(indicator_trend, titles_names_and_ranges_of_a_named_feature) {
  trend_series a, b;
  fill_trend_charts({7, 8, 9}, issues_of(3), "和值", listed(0), a, b);
  EXPECT_EQ(a.title, "和值");
  EXPECT_EQ(b.title, "和值的奇偶");
  EXPECT_EQ(b.value_names, (std::vector<std::string>{"偶", "奇"}));
  trend_window w;
  const chart_scene s = scene_of(a, b, w);
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_FALSE(trend_inaccessible(a, w, 6));
  // The named values are 1 and 2; the axis leaves one free row on either side of them.
  EXPECT_EQ(s.frames[1].ymin, 0);
  EXPECT_EQ(s.frames[1].ymax, 3);
  EXPECT_EQ(s.frames[1].value_names, b.value_names);
  EXPECT_EQ(s.frames[0].ymin, 7);
  EXPECT_EQ(s.frames[0].ymax, 9);
  // Each point's text is its value or its value's name.
  EXPECT_EQ(s.frames[0].points[0].text, "7");
  // Value v takes name v - 1 of the list: 7 is odd, stored as 2, and so shows the second name.
  EXPECT_EQ(s.frames[1].points[0].text, "奇");
  EXPECT_EQ(s.frames[1].points[1].text, "偶");
  EXPECT_EQ(s.frames[0].points[2].issue, "2020003");
  trend_feature by7{trend_feature_kind::remainder};
  by7.divisor = 7;
  // The same two series are filled again, so the names of the earlier feature must be gone
  // afterwards.
  fill_trend_charts({7, 8, 9}, issues_of(3), "和值", by7, a, b);
  EXPECT_EQ(b.title, "和值的除7余数");
  EXPECT_TRUE(b.value_names.empty());
}

TEST(indicator_trend, compact_display_of_a_constant_widens_by_the_main_count) {
  trend_series a, b;
  std::vector<std::int32_t> values(100, 5);
  values[0] = 40;  // outside the points shown
  fill_trend_charts(values, issues_of(values.size()), "x", listed(3), a, b);
  trend_window w;
  w.y_mode = 1;
  const chart_scene s = scene_of(a, b, w);
  // 100 - 61 + 1 = 40. The 40 at point 1 lies outside, so the compact range sees nothing but fives
  // and is widened to 5 .. 10 to keep some height.
  EXPECT_EQ(w.first_shown, 40);  // the last 61 points
  EXPECT_EQ(s.frames[0].ymin, 5);
  EXPECT_EQ(s.frames[0].ymax, 10);
  ASSERT_EQ(s.frames[0].points.size(), 61u);
  EXPECT_EQ(s.frames[0].points[0].issue, "2020040");
  // 常规显示 takes every point; 限制y轴最大值 the limit as its top.
  w.y_mode = 0;
  EXPECT_EQ(scene_of(a, b, w).frames[0].ymax, 40);
  w.y_mode = 2;
  w.y_limit = 20;
  EXPECT_EQ(scene_of(a, b, w).frames[0].ymin, 5);
  EXPECT_EQ(scene_of(a, b, w).frames[0].ymax, 20);
}

TEST(indicator_trend, a_short_history_starts_at_point_one_and_an_unknown_key_is_inaccessible) {
  trend_series a, b;
  // Three points are fewer than the 61 of the window, whose start would be 3 - 61 + 1 = -57; it is
  // held at 1. Values of -999 throughout mark the indicator as inaccessible, yet a scene with a
  // usable y range is still built.
  fill_trend_charts({-999, -999, -999}, issues_of(3), "x", listed(0), a, b);
  trend_window w;
  const chart_scene s = scene_of(a, b, w);
  EXPECT_TRUE(trend_inaccessible(a, w, 6));
  EXPECT_EQ(w.first_shown, 1);
  EXPECT_EQ(s.frames[0].ymin, 0);
  EXPECT_EQ(s.frames[0].ymax, 999);
}

TEST(indicator_trend, the_forecast_row_is_framed_only_at_the_right_end_of_the_window) {
  trend_series a, b;
  std::vector<std::int32_t> issues = issues_of(30);
  // The issue number 9999999 marks the forecast row; its point shows a caption in place of the
  // number.
  issues.back() = 9999999;
  fill_trend_charts(std::vector<std::int32_t>(30, 4), issues, "x", listed(0), a, b);
  trend_window w;
  chart_scene s = scene_of(a, b, w);
  EXPECT_TRUE(s.frames[0].forecast_last);
  EXPECT_EQ(s.frames[0].points.back().issue, "预测区");
  w.first_shown = 1;
  w.points_shown = 10;
  s = scene_of(a, b, w);
  EXPECT_FALSE(s.frames[0].forecast_last);
  EXPECT_EQ(s.frames[0].points.size(), 10u);
}

struct step_case {
  std::int32_t d;
  std::int32_t label_step;
  std::int32_t tick_step;
};

TEST(indicator_trend, y_steps_follow_the_value_range_and_x_labels_the_points_shown) {
  // Each limit is tried on both sides: a range of 20 still has labels at every value, 21 has them
  // at every fifth. The constant series with d = 0 gets steps of 1 as well.
  const step_case cases[] = {{0, 1, 1},      {20, 1, 1},     {21, 5, 1},     {50, 5, 1},    {51, 10, 2},
                             {100, 10, 2},   {101, 20, 4},   {200, 20, 4},   {201, 50, 10}, {500, 50, 10},
                             {501, 100, 50}, {2000, 100, 50}, {2001, 500, 250}};
  for (const step_case& c : cases) {
    trend_series a, b;
    fill_trend_charts({3, 3 + c.d}, issues_of(2), "x", listed(3), a, b);
    trend_window w;
    const chart_frame f = scene_of(a, b, w).frames[0];
    EXPECT_EQ(f.y_label_step, c.label_step) << c.d;
    EXPECT_EQ(f.y_tick_step, c.tick_step) << c.d;
  }
  // The series has two points throughout, so the label step comes from the window's points_shown
  // and not from the length of the history.
  for (auto [shown, step] : std::vector<std::pair<int, int>>{{2, 1}, {20, 1}, {21, 3}, {61, 3}, {150, 3}, {151, 5}}) {
    trend_series a, b;
    fill_trend_charts({1, 2}, issues_of(2), "x", listed(3), a, b);
    trend_window w;
    w.points_shown = shown;
    EXPECT_EQ(scene_of(a, b, w).frames[0].x_label_step, step) << shown;
  }
}

TEST(indicator_trend, the_tree_takes_key_and_name_of_every_item) {
  // The first blank after the key ends it, and the name is trimmed. Empty lists still get their
  // group, which keeps the later groups at their indexes.
  const std::vector<std::vector<std::string>> lists = {
      {"z_hz    和值", "  z_jo   奇偶  "}, {}, {}, {}, {}, {}, {}, {}, {"f_num1    蓝号"}, {"[z_hz]+1        我的"}};
  const auto tree = indicator_trend_tree(lists, "蓝号");
  ASSERT_EQ(tree.size(), 10u);
  EXPECT_EQ(tree[0].name, "常规系列");
  EXPECT_EQ(tree[8].name, "蓝号系列");
  EXPECT_EQ(tree[9].name, "保存的自定义指标");
  ASSERT_EQ(tree[0].items.size(), 2u);
  EXPECT_EQ(tree[0].items[1].key, "z_jo");
  EXPECT_EQ(tree[0].items[1].name, "奇偶");
  EXPECT_EQ(tree[9].items[0].key, "[z_hz]+1");
  EXPECT_EQ(tree[9].items[0].name, "我的");
}

TEST(indicator_trend, statistics_lines) {
  trend_series a, b;
  // A run counts steps, not points: the closing 2, 2, 2 is an equal run of 2. An equal step also
  // continues a fall but not a rise, so 6, 2, 2, 2 falls for 3 steps while 3, 3, 4, 6 rises for 2.
  fill_trend_charts({3, 3, 4, 6, 2, 2, 2}, issues_of(7), "和值", listed(0), a, b);
  trend_window w;
  const std::vector<std::string> lines = trend_statistics(a, b, w);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "和值统计结果：（最小值：2；最大值：6；中间值：4）；（最小遗传：0；最大遗传：2；当前遗传：2）；"
            "（最小升序：0；最大升序：2；当前升序：0）；（最小降序：0；最大降序：3；当前降序：3）；");
  EXPECT_EQ(lines[2], "（统计范围：从2020001至2020007）");
  // Over the points shown.
  w.statistics_range = 1;
  w.first_shown = 3;
  w.points_shown = 3;
  EXPECT_EQ(trend_statistics(a, b, w)[2], "（统计范围：从2020003至2020005）");
  // A stretch of points 2 .. 6, and one chosen on a longer history (5 .. 9)
  // that these seven points do not hold: it counts all of them.
  w.statistics_range = 2;
  w.statistics_from = 2;
  w.statistics_to = 6;
  EXPECT_EQ(trend_statistics(a, b, w)[2], "（统计范围：从2020002至2020006）");
  w.statistics_from = 5;
  w.statistics_to = 9;
  EXPECT_EQ(trend_statistics(a, b, w)[2], "（统计范围：从2020001至2020007）");
}

TEST(indicator_trend, run_statistics_of_5_5_5_7_3_3) {
  trend_series z, f;
  fill_trend_charts({5, 5, 5, 7, 3, 3}, issues_of(6), "x", listed(0), z, f);
  const trend_runs equal = z.equal_runs(1, 6);
  EXPECT_EQ(equal.max, 2);
  EXPECT_EQ(equal.min, 0);
  EXPECT_EQ(equal.current, 1);
  const trend_runs rise = z.rise_runs(1, 6);
  EXPECT_EQ(rise.max, 1);
  EXPECT_EQ(rise.min, 0);
  EXPECT_EQ(rise.current, 0);
  const trend_runs fall = z.fall_runs(1, 6);
  // Both 5, 5, 5 and 7, 3, 3 count as falls of 2 steps, so even the shortest fall is 2.
  EXPECT_EQ(fall.max, 2);
  EXPECT_EQ(fall.min, 2);
  EXPECT_EQ(fall.current, 2);
  std::int32_t mn = 0, mx = 0;
  z.min_max(1, 6, mn, mx);
  EXPECT_EQ(mn, 3);
  EXPECT_EQ(mx, 7);
  // A range with its end before its start holds no point. Both results are overwritten with a
  // minimum above the maximum, so a caller must not take them for values.
  z.min_max(4, 3, mn, mx);
  EXPECT_EQ(mn, 9999999);
  EXPECT_EQ(mx, -9999999);
}

TEST(indicator_trend, gap_gap_change_and_change) {
  trend_series z, f;
  fill_trend_charts({5, 5, 5, 7, 3, 3, 5}, issues_of(7), "x", listed(0), z, f);
  EXPECT_EQ(z.gap(4), 3);  // 7 never seen before: index - 1
  EXPECT_EQ(z.gap(2), 0);
  EXPECT_EQ(z.gap(7), 3);  // back over 3, 3, 7 to the 5 at point 3
  EXPECT_EQ(z.gap(1), 0);
  EXPECT_EQ(z.gap_change(1), 0);
  EXPECT_EQ(z.gap_change(4), 3);
  EXPECT_EQ(z.gap_change(5), 1);  // gap(5) = 4, gap(4) = 3
  // The first point has no predecessor and gives its own value; later ones give the distance
  // without a sign, as from 7 down to 3.
  EXPECT_EQ(z.change(1), 5);
  EXPECT_EQ(z.change(4), 2);
  EXPECT_EQ(z.change(5), 4);
}

TEST(indicator_trend, points_shown_change_keeps_the_right_edge) {
  trend_window w;
  w.points_shown = 61;
  w.first_shown = 140;  // right edge 200
  // The right edge is first + count - 1, here 140 + 61 - 1 = 200, so 100 points start at 200 - 100
  // + 1 = 101.
  EXPECT_TRUE(w.set_points_shown(100, 200));
  EXPECT_EQ(w.points_shown, 100);
  EXPECT_EQ(w.first_shown, 101);
  // A refused count, too small or beyond the history, leaves the window as it was.
  EXPECT_FALSE(w.set_points_shown(1, 200));
  EXPECT_FALSE(w.set_points_shown(201, 200));
  EXPECT_EQ(w.points_shown, 100);
  // Widened past the left edge, the window starts at the first point.
  w.points_shown = 20;
  w.first_shown = 10;  // right edge 29: 100 points would start at -70
  EXPECT_TRUE(w.set_points_shown(100, 200));
  EXPECT_EQ(w.first_shown, 1);
  EXPECT_EQ(w.points_shown, 100);
}

TEST(indicator_trend, places_follow_what_is_shown) {
  trend_series a, b;
  fill_trend_charts({3, 4}, issues_of(2), "x", listed(0), a, b);
  trend_window w;
  chart_scene s = scene_of(a, b, w);
  ASSERT_EQ(s.frames.size(), 2u);
  // The two charts share the height of 800: the upper one ends at 380 and the lower one starts at
  // 410. A chart shown alone takes 10 .. 780.
  EXPECT_EQ(s.frames[0].place, (rect{10, 10, 980, 380}));
  EXPECT_EQ(s.frames[1].place, (rect{10, 410, 980, 780}));
  EXPECT_EQ(s.frames[0].line, colors::blue);
  EXPECT_EQ(s.frames[0].marker, colors::blue);
  EXPECT_EQ(s.frames[1].line, colors::red);
  EXPECT_EQ(s.frames[1].marker, colors::red);
  // A single chart is always frame 0, whichever it is, so the title has to tell them apart.
  s = scene_of(a, b, w, trend_show::feature_only);
  ASSERT_EQ(s.frames.size(), 1u);
  EXPECT_EQ(s.frames[0].place, (rect{10, 10, 980, 780}));
  EXPECT_EQ(s.frames[0].title, "x的奇偶");
  s = scene_of(a, b, w, trend_show::indicator_only);
  ASSERT_EQ(s.frames.size(), 1u);
  EXPECT_EQ(s.frames[0].title, "x");
  // The settings reach both charts.
  w.grid = false;
  w.value_labels = false;
  s = scene_of(a, b, w);
  EXPECT_FALSE(s.frames[0].grid || s.frames[1].grid || s.frames[0].value_texts || s.frames[1].value_texts);
}

}  // namespace
}  // namespace tesmira

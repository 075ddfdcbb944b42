/*
 * Checks the series built from a key, a formula or ready values, and the two-panel chart made of
 * it. Reading a key or formula starts at the cursor of the shared draw store, takes at most
 * seventy draws and gives values, amplitudes and a range; series_chart_scene then puts the values
 * in the first panel and the amplitudes in the second. The history must be filled and the cursor
 * placed before a series is read, since both decide which draws it covers. Expected figures are
 * recounted from the records, taken from the single-draw functions or worked out by hand.
 */
#include "analysis/series_chart.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/test_history.h"
#include "core/app_context.h"
#include "core/indicator_keys.h"

namespace tesmira {
namespace {

struct series_chart_fixture : ::testing::Test {
  app_context ctx;
  void SetUp() override { test::use_kind(ctx, 6, 1, 33, 1, 1, 16); }
  void history(int n, unsigned seed = 7) { test::fill_history(ctx, test::random_rows(ctx, n, seed)); }
  // The same store the tested functions read, so go_to on it sets where their window begins.
  t_s_dm& ds() { return ctx.draw_store; }

  // Numbers of record r in 1 .. 8, the first of four zones of 1 .. 33.
  std::int32_t low_zone_count(int r) {
    std::int32_t n = 0;
    // Field 0 is the issue, so the count starts at field 1 and stops at 6, before the last field
    // of the row.
    for (int f = 1; f <= 6; ++f) n += ds().record(r)[static_cast<std::size_t>(f)] <= 8 ? 1 : 0;
    return n;
  }
};

TEST_F(series_chart_fixture, a_key_is_read_over_seventy_draws_from_the_cursor_with_its_amplitudes) {
  history(120);
  ds().go_to(20);
  const series_cycle c = series_cycle_of_key(ctx, "c_fq_0_4_1");
  // Reading seventy draws must leave the caller's cursor where it was.
  EXPECT_EQ(ds().recno(), 20);
  ASSERT_EQ(c.values.size(), 70u);
  EXPECT_EQ(c.first_record, 20);
  // Both starts lie outside the possible counts of 0 to 6, so the first draw replaces them.
  std::int32_t lo = 99, hi = -1;
  for (int i = 0; i < 70; ++i) {
    const int r = 20 + i;
    EXPECT_EQ(c.values[i], low_zone_count(r)) << r;
    // At the first index this needs draw 19, which lies before the window: amplitudes look one
    // draw further back than values.
    EXPECT_EQ(c.amplitudes[i], std::abs(low_zone_count(r) - low_zone_count(r - 1))) << r;
    EXPECT_EQ(c.issues[i], ds().record(r)[0]);
    lo = std::min(lo, c.values[i]);
    hi = std::max(hi, c.values[i]);
  }
  EXPECT_EQ(c.smallest, lo);
  // A series of equal values gets a range 5 wide, so one that is 2 throughout would span 2 to 7.
  EXPECT_EQ(c.largest, lo == hi ? lo + 5 : hi);
}

// Compares the bulk reading with the functions that work on one draw. Every seventh index is
// sampled, ten draws for each key, from draw 15 to draw 78.
TEST_F(series_chart_fixture, every_key_family_agrees_with_its_value_and_amplitude_draw_by_draw) {
  history(90, 3);
  for (const char* key : {"c_xw_cz_2", "c_xw_hz_34", "c_ylz_1_1_3", "c_hz_34", "c_cz_1", "c_ys_1_3_2", "c_lwr_30_0_2"}) {
    ds().go_to(15);
    const series_cycle c = series_cycle_of_key(ctx, key);
    ASSERT_EQ(c.values.size(), 70u) << key;
    for (int i = 0; i < 70; i += 7) {
      ds().go_to(15 + i);
      EXPECT_EQ(c.values[static_cast<std::size_t>(i)], zb_value_by_key(ctx, key)) << key << " at " << 15 + i;
      // The cursor is set again so that the amplitude does not depend on where the call for the
      // value left it.
      ds().go_to(15 + i);
      EXPECT_EQ(c.amplitudes[static_cast<std::size_t>(i)], gs_amplitude(ctx, key)) << key << " at " << 15 + i;
    }
  }
}

TEST_F(series_chart_fixture, the_first_draw_has_its_value_as_amplitude_and_the_window_ends_with_the_history) {
  test::fill_history(ctx, {{1, 2, 3, 10, 20, 30, 1}, {1, 2, 9, 10, 20, 30, 1}, {9, 10, 11, 12, 20, 30, 1}});
  ds().go_to(1);
  const series_cycle c = series_cycle_of_key(ctx, "c_fq_0_4_1");
  // The rows hold 3, 2 and 0 numbers up to 8. With no draw before the first, its amplitude is 3
  // itself; then come |2 - 3| = 1 and |0 - 2| = 2.
  EXPECT_EQ(c.values, (std::vector<std::int32_t>{3, 2, 0}));
  EXPECT_EQ(c.amplitudes, (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(c.smallest, 0);
  EXPECT_EQ(c.largest, 3);
}

TEST_F(series_chart_fixture, an_equal_series_is_widened_by_the_main_count_for_both_charts) {
  history(40);
  ds().go_to(3);
  const series_cycle c = series_cycle_of_key(ctx, "c_no_such_thing");
  // Draws 3 to 40 are 38, fewer than seventy, and the series is not padded.
  ASSERT_EQ(c.values.size(), 38u);
  EXPECT_EQ(c.values.front(), -999);
  EXPECT_EQ(c.smallest, -999);
  EXPECT_EQ(c.largest, -994);
  const chart_scene s = series_chart_scene(c, 36, "k", "k振幅", 800, 600);
  ASSERT_EQ(s.panels.size(), 2u);
  // The axis is the range times ten: -999 and -994 become -9990 and -9940.
  EXPECT_EQ(s.panels[0].y.ymin, -9990);
  EXPECT_EQ(s.panels[0].y.ymax, -9940);
  // A series below 0 would give its amplitudes a reversed range: they stand
  // over 0 .. the series' span instead.
  EXPECT_EQ(s.panels[1].y.ymin, 0);
  EXPECT_EQ(s.panels[1].y.ymax, 50);
  EXPECT_EQ(s.panels[1].title, "k振幅");
}

TEST_F(series_chart_fixture, the_range_covers_all_seventy_draws_though_fewer_are_drawn) {
  history(100);
  ds().go_to(1);
  std::vector<std::int32_t> v(70, 5);
  // Index 60 is read but not drawn, since a period of 36 draws the indexes 0 to 36. The peak must
  // widen the range all the same.
  v[60] = 500;
  const series_cycle c = series_cycle_of_values(ctx, v, 0);
  EXPECT_EQ(c.largest, 500);
  const chart_scene s = series_chart_scene(c, 36, "t", "t2", 900, 700);
  // The amplitudes over 0 .. the largest value of the series, not of the amplitudes.
  EXPECT_EQ(s.panels[1].y.ymin, 0);
  EXPECT_EQ(s.panels[1].y.ymax, 5000);
  const chart_panel& up = s.panels[0];
  ASSERT_EQ(up.lines.size(), 1u);
  EXPECT_EQ(up.lines[0].points.size(), 37u);
  // Wider than 100: the grid ticks fall on the label steps only.
  EXPECT_EQ(up.y.label_step, 500);
  EXPECT_EQ(up.y.grid_step, 500);
  // Halfway between the axis ends: (50 + 5000) / 2 = 2525.
  EXPECT_DOUBLE_EQ(*up.middle, 2525.0);
  EXPECT_EQ(up.x.min, 1);
  EXPECT_EQ(up.x.max, 37);
  // Every third point is labelled, starting with the fourth: draws 4, 7 and so on to 37 make 12
  // labels.
  ASSERT_EQ(up.x.labels.size(), 12u);
  EXPECT_EQ(up.x.labels[0], std::to_string(ds().record(4)[0]));
  EXPECT_EQ(up.x.labels[11], std::to_string(ds().record(37)[0]));
  // Values above every point but the first, ten times enlarged on the axis.
  EXPECT_EQ(up.lines[0].points[0].text, "");
  EXPECT_EQ(up.lines[0].points[1].text, "5");
  EXPECT_EQ(up.lines[0].points[1].y, 50);
  EXPECT_EQ(up.lines[0].radius, 5);
}

TEST_F(series_chart_fixture, the_last_draw_alone_and_a_period_of_zero_give_one_point) {
  // Filling leaves the cursor on the last draw, so without a go_to the window holds just that one.
  history(30);
  const series_cycle at_end = series_cycle_of_key(ctx, "c_cz_2");
  ASSERT_EQ(at_end.values.size(), 1u);
  const chart_scene s = series_chart_scene(at_end, 36, "t", "t2", 800, 600);
  ASSERT_EQ(s.panels[0].lines[0].points.size(), 1u);
  EXPECT_EQ(s.panels[0].lines[0].points[0].text, "");
  EXPECT_TRUE(s.panels[0].x.labels.empty());

  ds().go_to(1);
  // A period counts the steps between points, so 0 still draws the first draw.
  const chart_scene none = series_chart_scene(series_cycle_of_key(ctx, "c_cz_2"), 0, "t", "t2", 800, 600);
  EXPECT_EQ(none.panels[0].lines[0].points.size(), 1u);
  EXPECT_TRUE(none.panels[0].x.labels.empty());
}

// For a height of 600, y0 less the height gives 20 for the whole, 20 and 320 for the halves, and
// 20, 220 and 420 for the thirds. The width is 60 less than the image's.
TEST_F(series_chart_fixture, the_parts_of_the_image_follow_the_mode_table) {
  struct part_case {
    series_chart_part part;
    std::int32_t y0;
    float height;
  };
  const part_case cases[] = {{series_chart_part::whole, 560, 540},        {series_chart_part::upper_half, 270, 250},
                             {series_chart_part::lower_half, 570, 250},   {series_chart_part::upper_third, 170, 150},
                             {series_chart_part::middle_third, 370, 150}, {series_chart_part::lower_third, 570, 150}};
  for (const part_case& c : cases) {
    const chart_panel p = series_chart_panel(0, {}, {}, -1, c.part, "t", 0, 5, 700, 600, 36);
    EXPECT_EQ(p.layout.y0, c.y0);
    EXPECT_EQ(p.layout.height, c.height);
    EXPECT_EQ(p.layout.width, 640);
    EXPECT_TRUE(p.y.width_of_first_label);
  }
}

TEST_F(series_chart_fixture, the_forecast_row_is_framed_when_the_window_reaches_it) {
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1}, {7, 8, 9, 10, 11, 12, 2}});
  // The cursor moves to the appended row, so the set_field that follows marks this row as the
  // forecast and not a real draw.
  ds().append();
  ds().set_field(0, forecast_issue);
  ds().go_to(1);
  const series_cycle c = series_cycle_of_key(ctx, "c_fq_0_4_1");
  // The index counts from 0 and the chart's x from 1, so the third row is 2 here and 3 in the
  // panel.
  EXPECT_EQ(c.forecast_index, 2);
  EXPECT_EQ(series_chart_scene(c, 36, "t", "t2", 800, 600).panels[0].forecast_x, 3);
}

TEST_F(series_chart_fixture, a_formula_that_fails_is_refused_with_the_evaluators_text) {
  history(50);
  ds().go_to(10);
  series_cycle kept;
  // A marker value: it must survive each refusal, which shows that a failing formula leaves the
  // caller's series untouched.
  kept.values = {42};
  std::string error;
  EXPECT_FALSE(series_cycle_of_formula(ctx, "", kept, error));
  EXPECT_EQ(error, "你还未输入公式");
  EXPECT_FALSE(series_cycle_of_formula(ctx, "z_hz+(", kept, error));
  EXPECT_FALSE(error.empty());
  // A number no 32-bit integer holds is refused like any failure, not raised.
  EXPECT_FALSE(series_cycle_of_formula(ctx, "z_hz+99999999999", kept, error));
  EXPECT_NE(error.find("99999999999"), std::string::npos) << error;
  EXPECT_EQ(kept.values, std::vector<std::int32_t>{42});
  EXPECT_EQ(ds().recno(), 10);

  // getzb wraps a key as a formula, so both ways of reading must give the same series.
  ASSERT_TRUE(series_cycle_of_formula(ctx, "getzb(c_fq_0_4_1)", kept, error)) << error;
  EXPECT_EQ(kept.values, series_cycle_of_key(ctx, "c_fq_0_4_1").values);
  EXPECT_EQ(kept.amplitudes, series_cycle_of_key(ctx, "c_fq_0_4_1").amplitudes);
  EXPECT_EQ(ds().recno(), 10);
}

TEST_F(series_chart_fixture, a_failure_at_any_draw_of_the_window_counts_but_not_at_the_draw_before) {
  // 100 / (z_num1 - 1) divides by zero where the first red is 1: draws 2 and 5.
  test::fill_history(ctx, {{2, 5, 9, 20, 25, 33, 4}, {1, 3, 11, 19, 27, 30, 9}, {3, 13, 15, 22, 25, 33, 2},
                           {5, 6, 7, 8, 9, 10, 1}, {1, 2, 3, 4, 5, 6, 7}, {6, 7, 8, 9, 10, 11, 1}});
  series_cycle c;
  std::string error;
  // The window from draw 3 runs over draw 5, whose first red is 1, so the whole series is refused.
  ds().go_to(3);
  EXPECT_FALSE(series_cycle_of_formula(ctx, "100/(z_num1-1)", c, error));
  EXPECT_EQ(error, "除数不能为0");
  // The window is draw 6 alone, 100 / (6 - 1) = 20. Draw 5 is needed only for the amplitude, and
  // its division by zero does not refuse the series.
  ds().go_to(6);
  ASSERT_TRUE(series_cycle_of_formula(ctx, "100/(z_num1-1)", c, error)) << error;
  EXPECT_EQ(c.values, std::vector<std::int32_t>{20});
  EXPECT_EQ(ds().recno(), 6);
}

TEST_F(series_chart_fixture, an_empty_history_gives_axes_without_points) {
  const series_cycle c = series_cycle_of_key(ctx, "c_fq_0_4_1");
  EXPECT_TRUE(c.empty());
  // The range keeps a width even without draws, so the axes have something to span.
  EXPECT_LT(c.smallest, c.largest);
  const chart_scene s = series_chart_scene(c, 36, "t", "t2", 800, 600);
  // No line at all, whereas a single draw gives a line with one point.
  EXPECT_TRUE(s.panels[0].lines.empty());
}

}  // namespace
}  // namespace tesmira

/*
 * Checks three charts made from the draws of a history: bands or pairs of numbers, remainders with
 * a panel per position, and a line of dispersion values. The chart functions read the draw store
 * of the app_context from its cursor onwards and return a scene. A chart test therefore fills the
 * history and places the cursor first, then looks at the scene, or in one case at what render
 * paints from it on a recording canvas. The kind in the context has to fit the rows, so a test
 * that changes the kind fills the history again.
 */
#include "analysis/interval_charts.h"

#include <gtest/gtest.h>

#include "charts/chart_render.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

struct interval_charts : ::testing::Test {
  app_context ctx;
  // Six numbers from 1 to 33 and one from 1 to 16, hence seven entries in a row.
  void SetUp() override { test::use_kind(ctx, 6, 1, 33, 1, 1, 16); }
  // The draws, the cursor on the first.
  void history(const test::history_rows& rows) {
    test::fill_history(ctx, rows);
    ctx.draw_store.set_key();
    ctx.draw_store.go_to(1);
  }
};

std::vector<canvas_call> filled_rects(const recording_canvas& cv) { return cv.of(canvas_op::rectangle); }

TEST_F(interval_charts, gap_bands_of_a_draw_show_the_colour_of_each_upper_position_with_its_gap) {
  history({{1, 2, 3, 4, 5, 6, 1}, {3, 9, 15, 21, 27, 33, 1}});
  const chart_scene s = interval_chart_at_cursor(ctx, {}, 36, 1140, 660);
  recording_canvas cv;
  render(cv, s);
  // The cursor's own draw is the origin and is not plotted: six rectangles,
  // positions 6 down to 1, each from its number down to the axis.
  const std::vector<canvas_call> rects = filled_rects(cv);
  // The order matters because every rectangle reaches down to the axis: the tallest comes first
  // and each shorter one covers its lower part. What stays visible of each is the band between two
  // neighbouring numbers.
  ASSERT_EQ(rects.size(), 6u);
  const panel_scale c = panel_axes(cv, s.panels[0]);
  const std::int32_t numbers[] = {3, 9, 15, 21, 27, 33};
  for (int k = 0; k < 6; ++k) {
    const int g = 6 - k;
    EXPECT_EQ(rects[k].brush_state.colour, interval_colour(g)) << g;
    EXPECT_EQ(rects[k].pen_state.colour, colors::white);
    // Numbers are plotted at twice their value, so 33 stands at 66.
    EXPECT_EQ(rects[k].r.top, value_pixel(c, 2, 2.0 * numbers[g - 1]).y) << g;
    EXPECT_EQ(rects[k].r.bottom, c.y0);
    EXPECT_EQ(rects[k].r.right - rects[k].r.left, 16);
  }
  // The band under 03 is white: nothing shows below the first number.
  EXPECT_EQ(interval_colour(1), colors::white);
  std::vector<std::string> gaps;
  for (const canvas_call& t : cv.of(canvas_op::text_out))
    if (t.font_state.colour == colors::white) gaps.push_back(t.text);
  // Neighbouring numbers of the second draw are 6 apart, from 9 - 3 to 33 - 27, which gives five
  // texts.
  EXPECT_EQ(gaps, (std::vector<std::string>(5, "6")));
}

TEST_F(interval_charts, a_pair_in_number_marks_is_one_red_line_with_both_numbers_written) {
  history({{1, 2, 3, 4, 5, 6, 1}, {4, 9, 15, 21, 27, 33, 1}, {2, 5, 7, 8, 30, 31, 1}});
  interval_options o;
  o.number_marks = true;
  o.pair = interval_pair("3_1显示");
  ASSERT_TRUE(o.pair);
  const chart_scene s = interval_chart_at_cursor(ctx, o, 36, 1140, 660);
  const chart_panel& p = s.panels[0];
  // Three draws give two bars, as the cursor's draw is not plotted.
  ASSERT_EQ(p.bars.size(), 2u);
  for (const chart_bar& b : p.bars) {
    ASSERT_EQ(b.parts.size(), 1u);
    EXPECT_EQ(b.parts[0].fill, colors::red);
    EXPECT_EQ(b.outline, colors::red);
  }
  // From number 1 to number 3: 04 .. 15, then 02 .. 07 (twice enlarged).
  EXPECT_EQ(p.bars[0].base, 2 * 4 - 2);
  EXPECT_EQ(p.bars[0].parts[0].value, 2 * (15 - 4));
  EXPECT_EQ(p.bars[1].base, 2 * 2 - 2);
  std::vector<std::string> written;
  for (const chart_text& t : p.texts) written.push_back(t.text);
  EXPECT_EQ(written, (std::vector<std::string>{"15", "04", "07", "02"}));
  ASSERT_EQ(p.discs.size(), 4u);
  EXPECT_EQ(p.discs[0].fill, colors::blue);
  EXPECT_EQ(p.discs[0].outline, colors::blue);
}

TEST_F(interval_charts, styles_name_their_pairs) {
  EXPECT_FALSE(interval_pair("全部显示"));
  EXPECT_EQ(interval_pair(" 6_1显示"), std::make_pair(6, 1));
  EXPECT_FALSE(interval_pair("x_1显示"));
  // Item 0 stands for no pair; the other 15 are as many as the pairs that six positions allow.
  EXPECT_EQ(interval_styles().size(), 16u);
  for (std::size_t i = 1; i < interval_styles().size(); ++i) EXPECT_TRUE(interval_pair(interval_styles()[i]));
}

TEST_F(interval_charts, on_the_last_draw_the_interval_chart_has_axes_only_and_the_others_one_point) {
  history({{1, 2, 3, 4, 5, 6, 1}, {3, 9, 15, 21, 27, 33, 1}});
  ctx.draw_store.go_to(2);
  // The band chart leaves out the cursor's draw and has nothing after it to plot. The other two
  // include that draw and so keep one point.
  EXPECT_TRUE(interval_chart_at_cursor(ctx, {}, 36, 900, 600).panels[0].bars.empty());
  const chart_scene r = number_remainder_at_cursor(ctx, 3, 36, 900, 600);
  ASSERT_EQ(r.panels.size(), 6u);
  EXPECT_EQ(r.panels[5].lines[0].points.size(), 1u);
  // 33 by 3 is 0: the bottom line of its panel, the first point without text.
  EXPECT_EQ(r.panels[5].lines[0].points[0].y, 0);
  EXPECT_TRUE(r.panels[5].lines[0].points[0].text.empty());
  EXPECT_EQ(dispersion_chart_at_cursor(ctx, dispersion_mode::mean, 36, 900, 600).panels[0].lines[0].points.size(), 1u);
  // Building the charts must leave the cursor where the caller put it.
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST_F(interval_charts, remainder_panels_follow_the_positions_and_label_the_issues_once) {
  test::history_rows rows;
  for (int i = 0; i < 10; ++i) rows.push_back({1 + i, 5 + i, 9 + i, 13 + i, 17 + i, 30, 1});
  history(rows);
  const chart_scene s = number_remainder_at_cursor(ctx, 4, 36, 900, 640);
  ASSERT_EQ(s.panels.size(), 6u);
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(s.panels[n].title, "主号" + std::to_string(n + 1));
    // The largest remainder by 4 is 3.
    EXPECT_EQ(s.panels[n].y.ymax, 3);
    EXPECT_EQ(s.panels[n].x.labels.empty(), n != 5) << n;
  }
  // Position 2 of draw 2 is 6: remainder 2 by 4, written above it.
  EXPECT_EQ(s.panels[1].lines[0].points[1].y, 2);
  EXPECT_EQ(s.panels[1].lines[0].points[1].text, "2");
  EXPECT_EQ(s.panels[1].lines[0].points.size(), 10u);

  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  test::history_rows five;
  for (int i = 0; i < 10; ++i) five.push_back({1 + i, 5 + i, 9 + i, 13 + i, 17 + i, 1, 2});
  history(five);
  const chart_scene k5 = number_remainder_at_cursor(ctx, 5, 36, 900, 640);
  ASSERT_EQ(k5.panels.size(), 5u);
  // A kind of five numbers labels its issues under its last panel.
  EXPECT_FALSE(k5.panels[4].x.labels.empty());
  // The labels start at 1; remainder 0 lies on the bottom line without one.
  EXPECT_EQ(k5.panels[4].y.labels, (std::vector<std::string>{"1", "2", "3", "4"}));

  // Seven numbers: the seventh panel sits at the bottom edge, the issues under the sixth.
  test::use_kind(ctx, 7, 1, 35, 0, 0, 0);
  test::history_rows seven;
  for (int i = 0; i < 10; ++i) seven.push_back({1 + i, 5 + i, 9 + i, 13 + i, 17 + i, 21 + i, 30});
  history(seven);
  const chart_scene k7 = number_remainder_at_cursor(ctx, 3, 36, 900, 640);
  ASSERT_EQ(k7.panels.size(), 7u);
  EXPECT_FALSE(k7.panels[5].x.labels.empty());
  EXPECT_TRUE(k7.panels[6].x.labels.empty());
  EXPECT_EQ(k7.panels[6].layout.y0, 620);
}

TEST_F(interval_charts, dispersion_values_and_their_texts) {
  struct row {
    std::vector<std::int32_t> numbers;
    dispersion_mode mode;
    std::int32_t y;
    const char* text;
  };
  // For 1 .. 6 the mean is 3.5 and the deviation, with the squares divided by 6 and not 5, is
  // about 1.708. That is 48.8% of the mean, plotted at 49. Deviations are plotted tenfold, 1.7 at
  // 17, to keep a decimal in a whole y. A mean of zero gives 0% and not a division by zero.
  const row rows[] = {
      {{1, 2, 3, 4, 5, 6}, dispersion_mode::variation, 49, "48.8%"},
      {{1, 2, 3, 4, 5, 6}, dispersion_mode::mean, 4, "3.5"},  // halves go to the even neighbour
      {{1, 2, 3, 4, 5, 8}, dispersion_mode::mean, 4, "3.8"},
      {{1, 2, 3, 4, 5, 6}, dispersion_mode::deviation, 17, "1.7"},
      {{10, 10, 10, 10, 10, 10}, dispersion_mode::deviation, 0, "0"},
      {{3, 9, 15, 21, 27, 33}, dispersion_mode::mean, 18, "18"},
      {{0, 0, 0, 0, 0, 0}, dispersion_mode::variation, 0, "0%"},
  };
  for (const row& r : rows) {
    const dispersion_value v = dispersion_of(r.numbers, r.mode);
    EXPECT_EQ(v.y, r.y) << r.text;
    EXPECT_EQ(v.text, r.text);
  }
}

TEST_F(interval_charts, dispersion_axes_by_mode) {
  history({{1, 2, 3, 4, 5, 6, 1}, {3, 9, 15, 21, 27, 33, 1}, {1, 2, 3, 4, 5, 6, 1}});
  const chart_scene mean = dispersion_chart_at_cursor(ctx, dispersion_mode::mean, 36, 900, 600);
  const chart_panel& m = mean.panels[0];
  EXPECT_EQ(m.y.ymin, 4);
  EXPECT_EQ(m.y.ymax, 32);
  EXPECT_EQ(m.y.labels.front(), "8");
  EXPECT_EQ(m.middle, 17.5);
  EXPECT_EQ(m.middle_colour, colors::red);
  ASSERT_EQ(m.lines[0].points.size(), 3u);
  EXPECT_TRUE(m.lines[0].points[0].text.empty());
  // 3 + 9 + 15 + 21 + 27 + 33 = 108, and 108 / 6 = 18.
  EXPECT_EQ(m.lines[0].points[1].text, "18");
  EXPECT_EQ(m.lines[0].radius, 5);
  const chart_panel d = dispersion_chart_at_cursor(ctx, dispersion_mode::deviation, 36, 900, 600).panels[0];
  EXPECT_FALSE(d.middle);
  // The axis follows the tenfold values while its labels show the true ones: 210 is marked 21.
  EXPECT_EQ(d.y.ymax, 210);
  EXPECT_EQ(d.y.labels.back(), "21");
  const chart_panel v = dispersion_chart_at_cursor(ctx, dispersion_mode::variation, 36, 900, 600).panels[0];
  EXPECT_EQ(v.middle, 50.0);
  EXPECT_EQ(v.lines[0].text_anchor, "100%");
}

}  // namespace
}  // namespace tesmira

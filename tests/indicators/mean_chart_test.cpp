/*
 * Verifies the scene of the mean chart: the plain values of the draws from the cursor on, with
 * moving averages over several spans as further lines. Heights are stored at ten times the value,
 * so an average keeps one decimal as a whole number, while the labels carry the unscaled figure.
 * The tests pick a line by its colour, which is therefore part of what they pin. The cursor must
 * be placed before the scene is built, and building leaves it where it was.
 */
#include "indicators/mean_chart.h"

#include <gtest/gtest.h>

#include <climits>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "core/test_history.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using test::fill;

// The range is given in plain values; the scene scales it by ten.
mean_chart_options all_lines(std::int32_t low, std::int32_t high) {
  mean_chart_options o;
  o.range_low = low;
  o.range_high = high;
  o.lines.fill(true);
  return o;
}

// Returns a reference into the scene, so the scene must outlive it; passing a temporary would
// leave it dangling. A missing colour throws, which fails the test at the lookup.
const chart_line& line_in(const chart_scene& s, color c) {
  for (const chart_line& l : s.panels[0].lines)
    if (l.line == c) return l;
  throw std::runtime_error("no line of that colour");
}

// A range narrower than the values (the y-limit of 信号图 stays for every tab)
// must not draw above or below the image; huge values must not wrap on the way.
TEST(MeanChart, ValuesBeyondTheRangeStandOnItsEdgesWithTheirOwnLabels) {
  app_context ctx;
  fill(ctx, 12, {2000000000, -2000000000, 2000000000, 7});
  ctx.draw_store.go_to(1);
  const chart_scene s = mean_chart_at_cursor(ctx, all_lines(0, 10), 800, 400);
  const chart_line& values = line_in(s, colors::black);
  // The range 0 to 10 ends at height 100, so two billion is held there; ten times that value would
  // not fit 32 bits.
  EXPECT_EQ(values.points[0].y, 100);
  EXPECT_EQ(values.points[1].y, 0);
  EXPECT_EQ(values.points[1].text, "-2000000000");
  EXPECT_EQ(values.points[3].y, 70);
  EXPECT_EQ(values.points[3].text, "7");
  for (const chart_line& l : s.panels[0].lines)
    for (const chart_point& pt : l.points) {
      EXPECT_GE(pt.y, 0);
      EXPECT_LE(pt.y, 100);
    }
  EXPECT_EQ(line_in(s, colors::green).points[1].y, 0);  // (2e9 − 2e9) / 2
}

TEST(MeanChart, EveryLineFromTheCursorWithItsAveragesAndColours) {
  app_context ctx;
  fill(ctx, 60, {4, 9, 2, 7, 7, 1, 12, 3, 8, 5});
  ctx.draw_store.go_to(20);
  const chart_scene s = mean_chart_at_cursor(ctx, all_lines(0, 20), 1000, 500);
  ASSERT_EQ(s.panels.size(), 1u);
  const chart_panel& p = s.panels[0];
  ASSERT_EQ(p.lines.size(), 6u);
  const color want[] = {colors::black, colors::green, rgb(163, 64, 191), rgb(248, 134, 7), colors::red, colors::blue};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(p.lines[static_cast<std::size_t>(k)].line, want[k]);
    EXPECT_EQ(p.lines[static_cast<std::size_t>(k)].points.size(), 37u);  // n + 1 draws
    EXPECT_TRUE(p.lines[static_cast<std::size_t>(k)].points[0].text.empty());
  }
  // Record 21 holds 4 (21 = 2 * 10 + 1); the draws before it 5, 8, 3, 12, 1, 7, 7, 2, 9.
  const chart_point& regular = p.lines[0].points[1];
  EXPECT_EQ(regular.x, 21);
  EXPECT_EQ(regular.y, 40);
  EXPECT_EQ(regular.text, "4");
  EXPECT_EQ(p.lines[0].text_colour, colors::black);
  EXPECT_EQ(line_in(s, colors::green).points[1].text, "4.5");   // (4 + 5) / 2
  // The span is 3: 4 + 5 + 8 = 17, and the scaled 56.7 is rounded to 57.
  EXPECT_EQ(line_in(s, rgb(163, 64, 191)).points[1].y, 57);     // 17 / 3 = 5.67
  EXPECT_EQ(line_in(s, colors::blue).points[1].text, "5.8");    // 58 / 10
  EXPECT_EQ(line_in(s, colors::blue).text_colour, colors::blue);
  EXPECT_EQ(ctx.draw_store.recno(), 20);
  // Axes: x over the 36 draws from the cursor, y ten times enlarged.
  EXPECT_EQ(p.x.min, 20);
  EXPECT_EQ(p.x.max, 56);
  EXPECT_EQ(p.y.ymin, 0);
  EXPECT_EQ(p.y.ymax, 200);
  ASSERT_TRUE(p.middle.has_value());
  EXPECT_EQ(*p.middle, 100.0);
  EXPECT_EQ(p.layout.x0, 30);
  EXPECT_EQ(p.layout.y0, 460);
}

TEST(MeanChart, NearTheFirstDrawTheDivisorStaysTheSpan) {
  app_context ctx;
  fill(ctx, 30, {7});
  ctx.draw_store.go_to(1);
  const chart_scene s = mean_chart_at_cursor(ctx, all_lines(0, 10), 800, 400);
  EXPECT_EQ(line_in(s, colors::blue).points[0].y, 7);    // a tenth of 7, enlarged
  EXPECT_EQ(line_in(s, colors::green).points[0].y, 35);  // 7 / 2
  // Records 1 and 2 sum to 14, still divided by 10; at record 10 the span is full and the average
  // reaches 7.0.
  EXPECT_EQ(line_in(s, colors::blue).points[1].text, "1.4");
  EXPECT_EQ(line_in(s, colors::blue).points[9].text, "7.0");
}

TEST(MeanChart, LinesAndLabelsStopAtTheLastDraw) {
  app_context ctx;
  fill(ctx, 40, {3, 6});
  ctx.draw_store.go_to(30);
  recording_canvas cv;
  const chart_scene s = mean_chart_at_cursor(ctx, all_lines(0, 10), 800, 400);
  EXPECT_EQ(s.panels[0].lines[0].points.size(), 11u);  // records 30 .. 40
  // Labels stand three draws apart, starting three after the cursor: 33, 36 and 39. The next, 42,
  // would lie past the last record.
  EXPECT_EQ(s.panels[0].x.labels, (std::vector<std::string>{"2020033", "2020036", "2020039"}));
  render(cv, s);
  // Blue belongs to just one of the six lines, so counting blue segments isolates it: 11 points
  // give 10 joins.
  int segments = 0;
  for (const canvas_call& c : cv.of(canvas_op::line))
    if (c.pen_state.colour == colors::blue) ++segments;
  EXPECT_EQ(segments, 10);
}

TEST(MeanChart, YLabelsOfNarrowAndWideRanges) {
  app_context ctx;
  fill(ctx, 40, {3});
  ctx.draw_store.go_to(1);
  const chart_scene narrow = mean_chart_at_cursor(ctx, all_lines(2, 8), 800, 400);
  // Labels start one step above the minimum, so 2 is missing.
  EXPECT_EQ(narrow.panels[0].y.labels, (std::vector<std::string>{"3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(narrow.panels[0].y.grid_step, 10);
  EXPECT_EQ(narrow.panels[0].y.label_step, 10);
  // A maximum of 201 widens the step from 10 to 210, which is 21 in plain values; 200, checked
  // below, still keeps a grid step of 10.
  const chart_scene wide = mean_chart_at_cursor(ctx, all_lines(0, 201), 800, 400);
  EXPECT_EQ(wide.panels[0].y.label_step, 210);
  EXPECT_EQ(wide.panels[0].y.grid_step, 210);
  EXPECT_EQ(wide.panels[0].y.labels.front(), "21");
  const chart_scene just_below = mean_chart_at_cursor(ctx, all_lines(0, 200), 800, 400);
  EXPECT_EQ(just_below.panels[0].y.grid_step, 10);
}

TEST(MeanChart, NoLineCheckedLeavesTheAxesAndTheMiddleLine) {
  app_context ctx;
  fill(ctx, 40, {3, 5});
  ctx.draw_store.go_to(3);
  mean_chart_options o = all_lines(0, 10);
  o.lines.fill(false);
  recording_canvas cv;
  render(cv, mean_chart_at_cursor(ctx, o, 800, 400));
  EXPECT_TRUE(cv.of(canvas_op::ellipse).empty());
  int dashed = 0, coloured = 0;
  for (const canvas_call& c : cv.of(canvas_op::line)) {
    // The middle line is the one dashed purple line. The other pens have to be black, so a colour
    // left over would betray a data line.
    if (c.pen_state.style == pen_style::dash && c.pen_state.colour == colors::purple) ++dashed;
    else if (c.pen_state.colour != colors::black) ++coloured;
  }
  EXPECT_EQ(dashed, 1);
  EXPECT_EQ(coloured, 0);
  EXPECT_NE(cv.find_text("2020006"), nullptr);  // the issue axis stays
}

TEST(MeanChart, TheForecastRowGetsItsFrame) {
  app_context ctx;
  fill(ctx, 20, {4});
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  ctx.draw_store.go_to(9);
  const chart_scene s = mean_chart_at_cursor(ctx, all_lines(0, 10), 800, 400);
  // The forecast row is appended after 20 draws and so becomes record 21, inside the window that
  // starts at 9.
  EXPECT_EQ(s.panels[0].forecast_x, 21);
  recording_canvas cv;
  render(cv, s);
  EXPECT_NE(cv.find_text("预测区"), nullptr);
}

}  // namespace
}  // namespace tesmira

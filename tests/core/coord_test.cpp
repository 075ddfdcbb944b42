/*
 * Pins the pixel geometry of the charts, from rounding and scale computation through axes and
 * single points to the whole trend chart. The drawing tests send their output to a recording
 * canvas, then filter the recorded calls by operation and exact coordinates to count ticks, labels
 * and discs. A chart starts at the store's cursor and reads the chart column forward, so the tests
 * fill a store, place the cursor first and check afterwards that it has come back. Expected
 * positions are worked out from the canvas size, the margins and the canvas's own text metrics.
 */
#include "core/coord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// n draws, issues 2020001 .., chart column value(i); the cursor on record `at`.
void fill_store(t_s_dm& s, int n, const std::function<std::int32_t(int)>& value, int at) {
  for (int i = 1; i <= n; ++i) {
    s.append();
    // Record numbers start at 1, so record i has issue 2020000 + i and a label such as 2020013
    // names record 13 directly.
    s.set_field(0, 2020000 + i);
    s.set_work_field(chart_column, value(i));
  }
  s.go_to(at);
}

// Matches horizontal lines by both ends, because the y axis ticks share their start and differ
// just in length: 5 px for a grid tick, 10 px for a labelled one.
std::vector<canvas_call> lines_from_x(const recording_canvas& cv, std::int32_t x, std::int32_t to_x) {
  std::vector<canvas_call> out;
  for (const auto& c : cv.of(canvas_op::line))
    if (c.from.x == x && c.to.x == to_x && c.from.y == c.to.y) out.push_back(c);
  return out;
}

TEST(coord_round, rounds_halves_to_even) {
  // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; rounding halves up
  // would move some pixels by one.
  EXPECT_EQ(coord_round(2.5), 2);
  EXPECT_EQ(coord_round(3.5), 4);
  EXPECT_EQ(coord_round(-2.5), -2);
  EXPECT_EQ(coord_round(2.4999), 2);
  EXPECT_EQ(coord_round(2.51), 3);
}

TEST(coord_scale, computes_scales_steps_and_counts) {
  tcoordinate c;
  c.xmin = 10;
  c.xmax = 55;
  c.ymin = 0;
  c.ymax = 90;
  c.width = 450;
  c.height = 180;
  c.x_grid_step = 1;
  c.x_label_step = 3;
  c.y_grid_step = 10;
  c.y_label_step = 10;
  // The x range 45 over 450 px gives 10 px a unit, so a label step of 3 is 30 px and leaves 45 / 3
  // = 15 slots. On y, 180 / 90 = 2 px a unit and a grid step of 10 is 20 px.
  coord_scale(c);
  EXPECT_FLOAT_EQ(c.x_scale, 10.f);
  EXPECT_FLOAT_EQ(c.y_scale, 2.f);
  EXPECT_FLOAT_EQ(c.x_label_px, 30.f);
  EXPECT_FLOAT_EQ(c.y_grid_px, 20.f);
  EXPECT_EQ(c.x_grid_count, 45);
  EXPECT_EQ(c.x_label_slots, 15);
  EXPECT_EQ(c.y_grid_count, 9);
  EXPECT_EQ(c.y_label_slots, 9);
}

TEST(coord_scale, an_empty_range_or_a_zero_step_still_gives_finite_values) {
  tcoordinate c;
  // Equal bounds would make the scale divide by zero, and a zero step would do the same to the
  // counts; the scales must stay finite and such a count is 0.
  c.xmin = c.xmax = 7;
  c.ymin = c.ymax = 50;
  c.width = 100;
  c.height = 80;
  c.x_grid_step = 0;
  c.y_label_step = 0;
  coord_scale(c);
  EXPECT_TRUE(std::isfinite(c.x_scale));
  EXPECT_TRUE(std::isfinite(c.y_scale));
  EXPECT_EQ(c.x_grid_count, 0);
  EXPECT_EQ(c.y_label_slots, 0);
}

TEST(coord_draw_axes, writes_the_forecast_label_as_forecast_zone) {
  tcoordinate c;
  c.x0 = 40;
  c.y0 = 200;
  c.xmin = 0;
  c.xmax = 6;
  c.ymin = 0;
  c.ymax = 10;
  c.width = 300;
  c.height = 150;
  c.x_label_step = 3;
  c.y_label_step = 20;  // past the range: no y label slot
  // Label slots are used from index 1, in step with the labelled ticks. Each tick is 3 units of
  // 300 / 6 = 50 px, hence the 150 px between them.
  c.x_labels[1] = "2020003";
  c.x_labels[2] = "9999999";
  c.x_label_count = 2;
  c.x_label_width = 42;
  recording_canvas cv;
  coord_draw_axes(c, cv, "走势");
  const auto texts = cv.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "走势");
  EXPECT_EQ(texts[1], "2020003");
  EXPECT_EQ(texts[2], "预测区");
  // Labelled x tick 2 at x0 + 2 * 150, its label centred by the given width.
  EXPECT_EQ(cv.find_text("预测区")->from, (point{40 + 300 - 21, 205}));
  // The two axes come last.
  const auto lines = cv.of(canvas_op::line);
  // The size is unsigned, so with fewer than two lines the index size() - 2 would wrap; the
  // assertion stops the test before that.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].to, (point{40, 50}));
  EXPECT_EQ(lines.back().to, (point{340, 200}));
}

TEST(coord_plot_point, frames_the_forecast_row_and_keeps_the_cursor) {
  t_s_dm store;
  fill_store(store, 5, [](int) { return 1; }, 5);
  store.set_field(0, forecast_issue);
  tcoordinate c;
  c.x0 = 10;
  c.y0 = 100;
  c.xmin = 1;
  c.ymin = 0;
  c.height = 80;
  c.x_scale = 10;
  c.y_scale = 2;
  c.x_grid_px = 10;
  recording_canvas cv;
  // The point lies at x = 10 + (5 - 1) * 10 = 50 and y = 100 - 20 * 2 = 60. The frame reaches half
  // a grid step to either side, 45 to 55, and spans the plot height from 100 - 80 = 20 down to
  // 100.
  const point p = coord_plot_point(c, store, cv, 5, 20, 3);
  EXPECT_EQ(p, (point{50, 60}));
  const auto rects = cv.of(canvas_op::rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].r, (rect{45, 20, 55, 100}));
  EXPECT_EQ(rects[0].pen_state.style, pen_style::dot);
  EXPECT_EQ(rects[0].pen_state.colour, colors::red);
  EXPECT_EQ(rects[0].brush_state.style, brush_style::clear);
  const auto discs = cv.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 1u);
  // The last argument is the disc's radius: 3 px around (50, 60).
  EXPECT_EQ(discs[0].r, (rect{47, 57, 53, 63}));
  EXPECT_EQ(discs[0].brush_state, (brush{colors::blue, brush_style::solid}));
  EXPECT_EQ(cv.get_brush().colour, colors::white);

  // Any other record: no frame, and the cursor stays on it.
  store.go_to(3);
  // A fresh canvas is needed, since the first one still holds the frame of the forecast row.
  recording_canvas cv2;
  coord_plot_point(c, store, cv2, 3, 0, 3);
  EXPECT_TRUE(cv2.of(canvas_op::rectangle).empty());
  EXPECT_EQ(store.recno(), 3);
  EXPECT_FALSE(store.eof());
}

// The y labels of the trend chart are written at x0 - label width - 7.
std::vector<std::string> y_labels_of(const recording_canvas& cv, std::int32_t x) {
  std::vector<std::string> out;
  // Selects by x alone, so a value text that happened to start at the same x would be taken for a
  // label too.
  for (const auto& c : cv.of(canvas_op::text_out))
    if (c.from.x == x) out.push_back(c.text);
  return out;
}

TEST(coord_trend_chart, y_labels_of_a_wide_range_step_by_seventeen) {
  t_s_dm store;
  fill_store(store, 30, [](int i) { return 21 + i; }, 1);
  recording_canvas cv;
  // The axis runs over the bounds passed in, 21 to 183, not over the data, which spans 22 to 51.
  // Labels begin one step above the low bound, 21 + 17 = 38, and end at 21 + 9 * 17 = 174, as the
  // next, 191, lies past 183.
  coord_trend_chart(store, cv, 9, 0, "和值", 21, 183, 700, 400, 3);
  // The left margin follows the two-character width of the first label, although labels from 106
  // on have three characters.
  const std::int32_t label_w = recording_canvas::narrow_width(8) * 2;  // "38"
  const std::int32_t x0 = label_w + 10;
  EXPECT_EQ(y_labels_of(cv, x0 - label_w - 7),
            (std::vector<std::string>{"38", "55", "72", "89", "106", "123", "140", "157", "174"}));
  EXPECT_EQ(cv.find_text("191"), nullptr);
  // The grid step equals the label step: nine grid ticks and nine labelled ticks.
  EXPECT_EQ(lines_from_x(cv, x0, x0 + 5).size(), 9u);
  EXPECT_EQ(lines_from_x(cv, x0, x0 + 10).size(), 9u);
}

TEST(coord_trend_chart, y_labels_of_a_narrow_range_are_one_unit_apart) {
  t_s_dm store;
  fill_store(store, 30, [](int i) { return i % 10; }, 1);
  recording_canvas cv;
  coord_trend_chart(store, cv, 9, 0, "", 0, 9, 700, 400, 3);
  const std::int32_t label_w = recording_canvas::narrow_width(8);
  const std::int32_t x0 = label_w + 10;
  std::vector<canvas_call> labels;
  for (const auto& c : cv.of(canvas_op::text_out))
    if (c.from.x == x0 - label_w - 7) labels.push_back(c);
  ASSERT_EQ(labels.size(), 9u);
  // Nothing is written at the low edge, so label i shows i + 1. The first tick rises by 37.8 px,
  // rounded to 38, and lies at y = 322.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].text, std::to_string(i + 1));
    // One unit is (400 - 60) / 9 px.
    const std::int32_t tick_y = 360 - coord_round(340.0 / 90 * 10 * static_cast<double>(i + 1));
    // The text is raised by half a line height so that its middle meets the tick.
    EXPECT_EQ(labels[i].from.y, tick_y - recording_canvas::line_height(8) / 2);
  }
}

TEST(coord_trend_chart, stops_at_the_end_of_the_history_but_keeps_the_axis_span) {
  t_s_dm store;
  fill_store(store, 30, [](int i) { return i % 7; }, 10);  // 20 records after the cursor
  recording_canvas cv;
  coord_trend_chart(store, cv, 45, 0, "", 0, 9, 960, 400, 3);
  // The cursor's own record is plotted as well: records 10 to 30 make 21 discs.
  EXPECT_EQ(cv.of(canvas_op::ellipse).size(), 21u);
  // 45 grid ticks on the x axis (one per draw), x scale (960 - 60) / 45 = 20.
  const std::int32_t x0 = recording_canvas::narrow_width(8) + 10;
  int ticks = 0;
  // The x axis lies at 400 - 40 = 360 and its grid ticks rise 5 px from it; counting 45 shows that
  // the axis keeps its length when the records run out after 20 steps.
  for (const auto& c : cv.of(canvas_op::line))
    if (c.from.y == 360 && c.to.y == 355 && c.from.x == c.to.x) ++ticks;
  EXPECT_EQ(ticks, 45);
  // Issue labels every third draw while records last: 13, 16, .., 28.
  std::vector<std::string> issues;
  for (const auto& c : cv.of(canvas_op::text_out))
    if (c.from.y == 365) issues.push_back(c.text);
  EXPECT_EQ(issues, (std::vector<std::string>{"2020013", "2020016", "2020019", "2020022", "2020025", "2020028"}));
  // The last point sits at record 30: x0 + 20 * 20.
  EXPECT_EQ(cv.of(canvas_op::ellipse).back().r.left, x0 + 400 - 3);
  // 20 value texts (the first point has none) and the cursor back where it was.
  int values = 0;
  // Value texts are what is left after leaving out the issue labels at y 365, the y labels at
  // their fixed x, and empty strings such as the blank title.
  for (const auto& c : cv.of(canvas_op::text_out))
    if (c.from.y != 365 && c.from.x != x0 - recording_canvas::narrow_width(8) - 7 && !c.text.empty()) ++values;
  EXPECT_EQ(values, 20);
  EXPECT_EQ(store.recno(), 10);
  EXPECT_EQ(store.state(), state_key);
  // Region 0 clears the canvas first.
  ASSERT_FALSE(cv.calls.empty());
  EXPECT_EQ(cv.calls.front().op, canvas_op::fill_rect);
  EXPECT_EQ(cv.calls.front().r, (rect{0, 0, 960, 400}));
}

TEST(coord_trend_chart, lower_regions_draw_over_what_is_there) {
  // Region 0 clears the canvas; these regions must not, or they would wipe out charts already
  // drawn on it.
  for (std::uint8_t region : {2, 4, 5}) {
    t_s_dm store;
    fill_store(store, 10, [](int i) { return i; }, 1);
    recording_canvas cv;
    coord_trend_chart(store, cv, 9, region, "", 0, 9, 600, 600, 2);
    EXPECT_TRUE(cv.of(canvas_op::fill_rect).empty()) << int(region);
  }
}

TEST(coord_trend_chart, a_constant_series_draws_on_the_low_edge) {
  t_s_dm store;
  fill_store(store, 10, [](int) { return 4; }, 1);
  // Both bounds are 4, so the value range is empty; every point must land on the axis at y = 360,
  // with its disc's top 2 px higher.
  recording_canvas cv;
  coord_trend_chart(store, cv, 9, 0, "", 4, 4, 600, 400, 2);
  const auto discs = cv.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 10u);
  for (const auto& d : discs) EXPECT_EQ(d.r.top, 360 - 2);
}

TEST(coord_trend_chart, more_than_three_hundred_points_label_only_the_first_hundred_ticks) {
  t_s_dm store;
  // With 500 records the history outlasts the 401 points plotted, so the 100 issue labels come
  // from the label limit and not from missing draws.
  fill_store(store, 500, [](int i) { return i % 10; }, 1);
  recording_canvas cv;
  coord_trend_chart(store, cv, 400, 0, "", 0, 9, 1660, 400, 1);
  int issues = 0;
  for (const auto& c : cv.of(canvas_op::text_out))
    if (c.from.y == 365) ++issues;
  EXPECT_EQ(issues, 100);
  // 400 steps have 401 end points, and the label limit drops none of them.
  EXPECT_EQ(cv.of(canvas_op::ellipse).size(), 401u);
  EXPECT_EQ(store.recno(), 1);
}

}  // namespace
}  // namespace tesmira

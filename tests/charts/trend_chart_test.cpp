/*
 * Checks the trend chart through the calls it leaves on a recording canvas. A store is filled with
 * numbered draws, the chart is drawn from the cursor on, and the tests pick out ticks, labels,
 * discs and value texts by operation and position. The last test runs a hand-written drawing
 * routine over an equal store and compares the two recordings call by call, with pen, brush and
 * font colour. The order of calls and style changes in that routine is therefore part of what is
 * compared.
 */
#include "charts/trend_chart.h"

#include <gtest/gtest.h>

#include <functional>

#include "charts/coord.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// n draws, issues 2020001 .., chart column value(i); the cursor on record `at`.
void fill_store(t_s_dm& s, int n, const std::function<std::int32_t(int)>& value, int at) {
  // Each append leaves the cursor on the new record for the two setters, so the move to the wanted
  // record has to come last.
  for (int i = 1; i <= n; ++i) {
    s.append();
    s.set_field(0, 2020000 + i);
    s.set_work_field(chart_column, value(i));
  }
  s.go_to(at);
}

// Horizontal lines that run exactly from x to to_x. With x on the y axis, the length tells grid
// ticks (5 px) from labelled ticks (10 px).
std::vector<canvas_call> lines_from_x(const recording_canvas& cv, std::int32_t x, std::int32_t to_x) {
  std::vector<canvas_call> out;
  for (const auto& c : cv.of(canvas_op::line))
    if (c.from.x == x && c.to.x == to_x && c.from.y == c.to.y) out.push_back(c);
  return out;
}

// One point as the hand-drawn chart plotted it: a blue disc, and on the last
// record, when that is the forecast row, first a red dotted frame round its
// column. The cursor stays where it was.
point reference_plot_point(const tcoordinate& c, t_s_dm& store, canvas& cv, std::int32_t x, std::int32_t y,
                           std::int32_t radius) {
  const std::int32_t px = c.x0 + coord_round(std::abs(static_cast<double>(x) - c.xmin) * c.x_scale);
  // The distance from ymin is taken without its sign, so a value below ymin is mirrored above the
  // base line: 10 against a ymin of 210 is drawn 200 steps up. Canvas y grows downwards, hence the
  // subtraction.
  const std::int32_t py = c.y0 - coord_round(std::abs(static_cast<double>(y) - c.ymin) * c.y_scale);
  // Stepping ahead is how the last record is recognised. At the end the cursor still reads that
  // record's fields and eof stays set, which also ends the caller's loop; elsewhere prior undoes
  // the step.
  store.next();
  if (store.eof()) {
    if (store.field(0) == forecast_issue) {
      cv.set_pen_style(pen_style::dot);
      cv.set_pen_color(colors::red);
      cv.set_brush_style(brush_style::clear);
      // Half a grid step to either side makes the frame one draw wide, from the top of the plot
      // area down to the base line.
      const std::int32_t h = coord_round(c.x_grid_px / 2.0);
      cv.rectangle(px - h, coord_round(c.y0 - static_cast<double>(c.height)), px + h, c.y0);
    }
  } else {
    store.prior();
  }
  // The frame leaves a red dotted pen and a clear brush behind, so the disc needs its whole style
  // set again.
  cv.set_brush_style(brush_style::solid);
  cv.set_pen_style(pen_style::solid);
  cv.set_pen_color(colors::black);
  cv.set_brush_color(colors::blue);
  cv.ellipse(px - radius, py - radius, px + radius, py + radius);
  // White stays as the brush for the line and text calls that follow, whose recorded brush state
  // is compared too.
  cv.set_brush_color(colors::white);
  return {px, py};
}

// The trend chart as it was drawn by hand before it became a scene, kept to
// prove that the scene draws the very same primitives.
void reference_trend_chart(t_s_dm& store, canvas& cv, std::int32_t points, std::uint8_t region,
                       const std::string& title, std::int32_t ymin, std::int32_t ymax, std::int32_t width,
                       std::int32_t height, std::int32_t radius) {
  // Regions 0, 1 and 3 start at the top and clear the whole canvas; 2, 4 and 5 add a chart further
  // down and must keep what is there.
  if (region == 0 || region == 1 || region == 3) cv.fill_rect(0, 0, width, height);
  const std::int32_t issue = store.field(0);

  tcoordinate c;
  // y0 is the base line and height the plot above it, on the whole canvas, its halves (1, 2) or
  // its thirds (3 to 5). On a canvas 420 high, region 2 has y0 = 390 and height 160, region 4 has
  // y0 = 250 and height 90.
  switch (region) {
    case 1: c.y0 = height / 2 - 30; c.height = static_cast<float>(height / 2 - 50); break;
    case 2: c.y0 = height - 30; c.height = static_cast<float>(height / 2 - 50); break;
    case 3: c.y0 = height / 3 - 30; c.height = static_cast<float>(height / 3 - 50); break;
    case 4: c.y0 = 2 * (height / 3) - 30; c.height = static_cast<float>(height / 3 - 50); break;
    case 5: c.y0 = height - 30; c.height = static_cast<float>(height / 3 - 50); break;
    default: c.y0 = height - 40; c.height = static_cast<float>(height - 60); break;
  }
  c.width = static_cast<float>(width - 60);
  c.x_grid_step = 1;
  c.x_label_step = 3;
  c.grid_tick_length = 5;
  c.label_tick_length = 10;

  const std::int32_t d = ymax - ymin;
  // Steps are in tenths of a value, as the y axis runs from 10 * ymin to 10 * ymax. A range of 162
  // gives (16 + 1) * 10 = 170, so labels 17 apart and, being over 100, a grid of the same step; a
  // range of 20 gives labels 3 apart over a grid of single units.
  c.y_label_step = d < 10 ? 10 : ((d / 10) + 1) * 10;
  c.y_grid_step = d > 100 ? c.y_label_step : 10;
  if (d > 0 && d < 10) {
    for (std::int32_t i = 1; i <= d; ++i) c.y_labels[static_cast<std::size_t>(i)] = std::to_string(ymin + i);
    c.y_label_count = static_cast<std::uint16_t>(d);
  } else if (d >= 10) {
    // The step is a multiple of 10, so the division is exact. From 21 with step 170 the labels run
    // 38, 55 up to 191; the last ones may lie beyond ymax.
    for (std::int32_t i = 1; i <= 10; ++i)
      c.y_labels[static_cast<std::size_t>(i)] = std::to_string(i * c.y_label_step / 10 + ymin);
    c.y_label_count = 10;
  }

  // One issue label per three draws; the table holds 100, so a chart of more
  // than 300 points labels its first 300 and leaves the rest unlabelled.
  for (std::int32_t t = 0; t < points / 3; ++t) {
    if (store.eof() || c.x_label_count >= coord_label_capacity) break;
    // Three steps lead to the labelled draw; if the history ends on the way, no label is written.
    // Label indices start at 1, which is why the count goes up before the store.
    for (int m = 0; m < 3; ++m)
      if (!store.eof()) store.next();
    if (!store.eof()) {
      ++c.x_label_count;
      c.x_labels[c.x_label_count] = std::to_string(store.field(0));
    }
  }
  // The cursor has to be back on the first draw before recno is read as the left end of the axis.
  store.locate_issue(issue);

  c.xmin = store.recno();
  c.xmax = c.xmin + points;
  c.ymin = 10 * ymin;
  c.ymax = 10 * ymax;
  c.x_label_width = cv.text_width("2006001");
  c.x_label_height = cv.text_height("2006001");
  // The left margin follows the width of the first y label, so the labels must be filled in before
  // this.
  c.y_label_width = cv.text_width(c.y_labels[1]);
  c.y_label_height = cv.text_height("160");
  c.x0 = c.y_label_width + 10;

  cv.set_pen_color(colors::black);
  // The scales and the grid step in pixels are assigned nowhere in this function, yet the middle
  // line and the points read them, so the axes have to be drawn before both.
  coord_draw_axes(c, cv, title);

  cv.set_pen_color(colors::purple);
  cv.set_pen_style(pen_style::dash);
  // The dashed line marks the middle of the range: for 21 to 183 it lies 81 values, or 810 axis
  // steps, above the base line.
  const std::int32_t mid_y =
      coord_round(c.y0 - ((ymin + ymax) / 2.0 - ymin) * 10.0 * static_cast<double>(c.y_scale));
  cv.move_to(c.x0, mid_y);
  cv.line_to(coord_round(c.x0 + static_cast<double>(c.width)), mid_y);
  cv.set_pen_style(pen_style::solid);

  if (!store.eof()) {
    // The first point has neither line nor value text. The loop adds at most the requested number
    // of points, so a full window of 36 holds 37 discs.
    point prev = reference_plot_point(c, store, cv, store.recno(), 10 * store.work_field(chart_column), radius);
    store.next();
    for (std::int32_t i = 0; i < points && !store.eof(); ++i) {
      const std::int32_t value = store.work_field(chart_column);
      const point p = reference_plot_point(c, store, cv, store.recno(), 10 * value, radius);
      cv.set_pen_color(colors::black);
      cv.set_pen_style(pen_style::solid);
      cv.move_to(prev.x, prev.y);
      cv.line_to(p.x, p.y);
      const std::string text = std::to_string(value);
      // The offsets come from the fixed samples 16 and 100, so a one-digit value starts as far
      // left of its point as a two-digit one. The font colour set afterwards first applies to the
      // next text.
      cv.text_out(p.x - cv.text_width("16") / 2, p.y - cv.text_height("100") - 5, text);
      cv.set_font_color(colors::black);
      prev = p;
      store.next();
    }
  }
  store.locate_issue(issue);
}


// The y labels of the trend chart are written at x0 - label width - 7.
std::vector<std::string> y_labels_of(const recording_canvas& cv, std::int32_t x) {
  std::vector<std::string> out;
  for (const auto& c : cv.of(canvas_op::text_out))
    if (c.from.x == x) out.push_back(c.text);
  return out;
}

TEST(coord_trend_chart, y_labels_of_a_wide_range_step_by_seventeen) {
  t_s_dm store;
  fill_store(store, 30, [](int i) { return 21 + i; }, 1);
  recording_canvas cv;
  coord_trend_chart(store, cv, 9, 0, "和值", 21, 183, 700, 400, 3);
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
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].text, std::to_string(i + 1));
    // One unit is (400 - 60) / 9 px.
    const std::int32_t tick_y = 360 - coord_round(340.0 / 90 * 10 * static_cast<double>(i + 1));
    // The text is centred on its tick, which for label 1 lies 38 px above the base line, at y 322.
    EXPECT_EQ(labels[i].from.y, tick_y - recording_canvas::line_height(8) / 2);
  }
}

TEST(coord_trend_chart, stops_at_the_end_of_the_history_but_keeps_the_axis_span) {
  t_s_dm store;
  fill_store(store, 30, [](int i) { return i % 7; }, 10);  // 20 records after the cursor
  recording_canvas cv;
  coord_trend_chart(store, cv, 45, 0, "", 0, 9, 960, 400, 3);
  EXPECT_EQ(cv.of(canvas_op::ellipse).size(), 21u);
  // 45 grid ticks on the x axis (one per draw), x scale (960 - 60) / 45 = 20.
  const std::int32_t x0 = recording_canvas::narrow_width(8) + 10;
  int ticks = 0;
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
  // Issue labels sit at y 365, the y labels at a fixed x, and the title is empty; what remains are
  // the value texts.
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
  recording_canvas cv;
  coord_trend_chart(store, cv, 9, 0, "", 4, 4, 600, 400, 2);
  const auto discs = cv.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 10u);
  // Value and ymin are equal, so the height above the base line is zero and the disc's top is y0
  // minus the radius.
  for (const auto& d : discs) EXPECT_EQ(d.r.top, 360 - 2);
}

TEST(coord_trend_chart, more_than_three_hundred_points_label_only_the_first_hundred_ticks) {
  t_s_dm store;
  fill_store(store, 500, [](int i) { return i % 10; }, 1);
  recording_canvas cv;
  coord_trend_chart(store, cv, 400, 0, "", 0, 9, 1660, 400, 1);
  int issues = 0;
  for (const auto& c : cv.of(canvas_op::text_out))
    if (c.from.y == 365) ++issues;
  // 400 points would ask for 133 labels; the label table stops them at 100, while the discs run on
  // to 401.
  EXPECT_EQ(issues, 100);
  EXPECT_EQ(cv.of(canvas_op::ellipse).size(), 401u);
  EXPECT_EQ(store.recno(), 1);
}


// Of the font the colour alone is compared, while pen and brush count in full.
bool same_call(const canvas_call& a, const canvas_call& b) {
  return a.op == b.op && a.from == b.from && a.to == b.to && a.r == b.r && a.text == b.text &&
         a.pen_state == b.pen_state && a.brush_state == b.brush_state && a.font_state.colour == b.font_state.colour;
}

TEST(coord_trend_chart, draws_the_same_primitives_as_the_hand_drawn_chart) {
  struct row {
    const char* what;
    int count, at, points;
    std::uint8_t region;
    std::int32_t ymin, ymax;
    bool forecast;
  };
  const row rows[] = {
      {"whole, wide range", 60, 5, 36, 0, 21, 183, false},
      {"narrow range", 60, 1, 45, 0, 0, 9, false},
      {"stops at the end", 30, 20, 36, 0, 0, 33, false},
      {"forecast row in the window", 20, 5, 36, 0, 0, 16, true},
      {"top half", 40, 3, 9, 1, 0, 20, false},
      {"bottom half", 40, 3, 9, 2, 0, 20, false},
      {"middle third", 40, 3, 9, 4, 0, 150, false},
      {"flat", 15, 1, 9, 0, 4, 4, false},
      {"reversed", 15, 1, 9, 5, 9, 2, false},
  };
  for (const row& r : rows) {
    // Each routine gets a store of its own, since drawing moves the cursor and both cursors are
    // compared at the end.
    t_s_dm a, b;
    // The values run from 0 to 16. In the first row they all lie below ymin 21, so mirrored
    // heights are compared as well; in the narrow range some rise above ymax 9.
    auto value = [](int i) { return (i * 7) % 17; };
    fill_store(a, r.count, value, r.at);
    fill_store(b, r.count, value, r.at);
    if (r.forecast) {
      // The forecast row becomes record 21, inside the window that starts at record 5. Appending
      // moves the cursor, so it is placed again.
      for (t_s_dm* s : {&a, &b}) {
        s->append();
        s->set_field(0, forecast_issue);
        s->set_work_field(chart_column, 3);
        s->go_to(r.at);
      }
    }
    recording_canvas want, got;
    reference_trend_chart(a, want, r.points, r.region, "和值", r.ymin, r.ymax, 900, 420, 3);
    coord_trend_chart(b, got, r.points, r.region, "和值", r.ymin, r.ymax, 900, 420, 3);
    // Equal lengths are asserted first because the loop indexes both recordings with one counter.
    ASSERT_EQ(got.calls.size(), want.calls.size()) << r.what;
    for (std::size_t i = 0; i < want.calls.size(); ++i)
      EXPECT_TRUE(same_call(got.calls[i], want.calls[i])) << r.what << ": call " << i << " " << want.calls[i].text;
    EXPECT_EQ(b.recno(), a.recno()) << r.what;
    EXPECT_EQ(b.state(), a.state()) << r.what;
  }
}

}  // namespace
}  // namespace tesmira

/*
 * Maps data coordinates to canvas pixels and draws a line chart of one store column with them.
 * coord_trend_chart fills a tcoordinate with plot size, steps, labels and ranges; coord_draw_axes
 * derives the scales through coord_scale, and only then can points be placed, because the scales
 * start at zero. Values are charted in tenths, so y ranges and steps are ten times the data. Both
 * the label pass and the point pass walk the store's cursor, which is then sent back to the
 * starting issue.
 */
#include "core/coord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tesmira {

std::int32_t coord_round(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  double r = f;
  // An exact half moves up only from an odd floor: 2.5 stays at 2, 3.5 becomes 4. For negative
  // values fmod gives -1 on an odd floor, hence the test against zero: -0.5 has floor -1 and
  // becomes 0.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
  return static_cast<std::int32_t>(r);
}

namespace {

std::int32_t safe_div(std::int32_t a, std::int32_t b) { return b > 0 ? a / b : 0; }

}  // namespace

// Works from range, size and steps, so these must be set first. With width 540 and x from 1 to 31
// the range is 30 and a unit is 18 pixels; a label step of 3 then gives 54 pixels and 10 slots.
void coord_scale(tcoordinate& c) {
  const std::int32_t x_range = std::abs(c.xmax - c.xmin);
  const std::int32_t y_range = std::abs(c.ymax - c.ymin);
  // An empty range has no scale of its own; one unit keeps every point on the
  // plot (at its low edge) instead of dividing by zero.
  c.x_scale = c.width / static_cast<float>(std::max(x_range, 1));
  c.y_scale = c.height / static_cast<float>(std::max(y_range, 1));
  c.x_grid_px = static_cast<float>(c.x_grid_step) * c.x_scale;
  c.x_label_px = static_cast<float>(c.x_label_step) * c.x_scale;
  c.y_grid_px = static_cast<float>(c.y_grid_step) * c.y_scale;
  c.y_label_px = static_cast<float>(c.y_label_step) * c.y_scale;
  c.x_grid_count = safe_div(x_range, c.x_grid_step);
  c.y_grid_count = safe_div(y_range, c.y_grid_step);
  c.x_label_slots = safe_div(x_range, c.x_label_step);
  c.y_label_slots = safe_div(y_range, c.y_label_step);
}

point coord_plot_point(tcoordinate c, t_s_dm& store, canvas& cv, std::int32_t x, std::int32_t y,
                       std::int32_t radius) {
  const std::int32_t px = c.x0 + coord_round(std::abs(static_cast<double>(x) - c.xmin) * c.x_scale);
  // Pixel rows grow downwards, so a larger value is subtracted from the baseline y0.
  const std::int32_t py = c.y0 - coord_round(std::abs(static_cast<double>(y) - c.ymin) * c.y_scale);
  // The cursor stands on the last record exactly when next cannot move it.
  store.next();
  if (store.eof()) {
    if (store.field(0) == forecast_issue) {
      cv.set_pen_style(pen_style::dot);
      cv.set_pen_color(colors::red);
      cv.set_brush_style(brush_style::clear);
      // Half a grid step on either side makes the frame one grid step wide, centred on the point.
      const std::int32_t h = coord_round(c.x_grid_px / 2.0);
      cv.rectangle(px - h, coord_round(c.y0 - static_cast<double>(c.height)), px + h, c.y0);
    }
  } else {
    // The probe moved the cursor on, so it is undone here. On the last record there is nothing to
    // undo and eof stays set, which ends the caller's point loop.
    store.prior();
  }
  cv.set_brush_style(brush_style::solid);
  cv.set_pen_style(pen_style::solid);
  cv.set_pen_color(colors::black);
  cv.set_brush_color(colors::blue);
  cv.ellipse(px - radius, py - radius, px + radius, py + radius);
  cv.set_brush_color(colors::white);
  return {px, py};
}

void coord_draw_axes(tcoordinate& c, canvas& cv, const std::string& title) {
  // The scales are written into the caller's record, which needs them afterwards to place its
  // points.
  coord_scale(c);
  const std::int32_t top = c.y0 - coord_round(c.height);
  cv.text_out(c.x0 + coord_round(c.width / 2.0) - cv.text_width(title) / 2, top - 20, title);
  for (std::int32_t i = 1; i <= c.x_grid_count; ++i) {
    const std::int32_t x = c.x0 + coord_round(static_cast<double>(c.x_grid_px) * i);
    cv.move_to(x, c.y0);
    cv.line_to(x, c.y0 - c.grid_tick_length);
  }
  for (std::int32_t j = 1; j <= c.y_grid_count; ++j) {
    const std::int32_t y = c.y0 - coord_round(static_cast<double>(c.y_grid_px) * j);
    cv.move_to(c.x0, y);
    cv.line_to(c.x0 + c.grid_tick_length, y);
  }
  // Never read past the label tables, whatever count the caller left.
  const int x_labels = std::min<int>(c.x_label_count, coord_label_capacity);
  for (std::int32_t k = 1; k <= c.x_label_slots; ++k) {
    const std::int32_t x = c.x0 + coord_round(static_cast<double>(c.x_label_px) * k);
    cv.move_to(x, c.y0);
    cv.line_to(x, c.y0 - c.label_tick_length);
    // The test follows the tick, so one unlabelled tick can appear after the last label before the
    // loop ends.
    if (k > x_labels) break;
    const std::string& label = c.x_labels[static_cast<std::size_t>(k)];
    cv.text_out(x - c.x_label_width / 2, c.y0 + 5, label == "9999999" ? std::string("预测区") : label);
  }
  const int y_labels = std::min<int>(c.y_label_count, coord_label_capacity);
  for (std::int32_t k = 1; k <= c.y_label_slots; ++k) {
    const std::int32_t y = c.y0 - coord_round(static_cast<double>(c.y_label_px) * k);
    cv.move_to(c.x0, y);
    cv.line_to(c.x0 + c.label_tick_length, y);
    if (k > y_labels) break;
    cv.text_out(c.x0 - c.y_label_width - 7, y - c.y_label_height / 2, c.y_labels[static_cast<std::size_t>(k)]);
  }
  cv.move_to(c.x0, c.y0);
  cv.line_to(c.x0, top);
  cv.move_to(c.x0, c.y0);
  cv.line_to(c.x0 + coord_round(c.width), c.y0);
}

void coord_trend_chart(t_s_dm& store, canvas& cv, std::int32_t points, std::uint8_t region,
                       const std::string& title, std::int32_t ymin, std::int32_t ymax, std::int32_t width,
                       std::int32_t height, std::int32_t radius) {
  // Regions 1 and 3 start a new canvas of two or three stacked charts; 2, 4 and 5 draw beneath
  // what is already there and so must come later. At height 600, region 1 spans rows 20 to 270 and
  // region 2 rows 320 to 570.
  if (region == 0 || region == 1 || region == 3) cv.fill_rect(0, 0, width, height);
  const std::int32_t issue = store.field(0);

  tcoordinate c;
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
  // Steps are in tenths. A span of 9 gets step 10, a label for every value; a span of 25 gets (25
  // / 10 + 1) * 10 = 30, a label every 3 values. Above a span of 100 the grid uses the label step
  // too, which keeps its ticks from crowding.
  c.y_label_step = d < 10 ? 10 : ((d / 10) + 1) * 10;
  c.y_grid_step = d > 100 ? c.y_label_step : 10;
  if (d > 0 && d < 10) {
    for (std::int32_t i = 1; i <= d; ++i) c.y_labels[static_cast<std::size_t>(i)] = std::to_string(ymin + i);
    c.y_label_count = static_cast<std::uint16_t>(d);
  } else if (d >= 10) {
    // Ten labels are prepared, but the axis draws only those that fit: a span of 25 has 250 / 30 =
    // 8 slots.
    for (std::int32_t i = 1; i <= 10; ++i)
      c.y_labels[static_cast<std::size_t>(i)] = std::to_string(i * c.y_label_step / 10 + ymin);
    c.y_label_count = 10;
  }

  // One issue label per three draws; the table holds 100, so a chart of more
  // than 300 points labels its first 300 and leaves the rest unlabelled.
  for (std::int32_t t = 0; t < points / 3; ++t) {
    if (store.eof() || c.x_label_count >= coord_label_capacity) break;
    for (int m = 0; m < 3; ++m)
      if (!store.eof()) store.next();
    if (!store.eof()) {
      ++c.x_label_count;
      // The count is raised first, as index 0 is unused. Starting at record 1, label 1 comes from
      // record 4, which is where the first label tick (xmin + 3) stands.
      c.x_labels[c.x_label_count] = std::to_string(store.field(0));
    }
  }
  // Has to precede the reading of xmin, since the label pass has moved the cursor away from the
  // first record.
  store.locate_issue(issue);

  c.xmin = store.recno();
  c.xmax = c.xmin + points;
  c.ymin = 10 * ymin;
  c.ymax = 10 * ymax;
  c.x_label_width = cv.text_width("2006001");
  c.x_label_height = cv.text_height("2006001");
  c.y_label_width = cv.text_width(c.y_labels[1]);
  c.y_label_height = cv.text_height("160");
  c.x0 = c.y_label_width + 10;

  cv.set_pen_color(colors::black);
  coord_draw_axes(c, cv, title);

  cv.set_pen_color(colors::purple);
  cv.set_pen_style(pen_style::dash);
  // The dashed line marks the middle of the value range: for 0 to 9 that is 4.5, or 45 tenths
  // above the baseline.
  const std::int32_t mid_y =
      coord_round(c.y0 - ((ymin + ymax) / 2.0 - ymin) * 10.0 * static_cast<double>(c.y_scale));
  cv.move_to(c.x0, mid_y);
  cv.line_to(coord_round(c.x0 + static_cast<double>(c.width)), mid_y);
  cv.set_pen_style(pen_style::solid);

  if (!store.eof()) {
    // The first point is plotted apart because it has no predecessor to be joined to; up to
    // `points` more follow, each linked to the one before.
    point prev = coord_plot_point(c, store, cv, store.recno(), 10 * store.work_field(chart_column), radius);
    store.next();
    for (std::int32_t i = 0; i < points && !store.eof(); ++i) {
      const std::int32_t value = store.work_field(chart_column);
      const point p = coord_plot_point(c, store, cv, store.recno(), 10 * value, radius);
      cv.set_pen_color(colors::black);
      cv.set_pen_style(pen_style::solid);
      cv.move_to(prev.x, prev.y);
      cv.line_to(p.x, p.y);
      const std::string text = std::to_string(value);
      cv.text_out(p.x - cv.text_width("16") / 2, p.y - cv.text_height("100") - 5, text);
      cv.set_font_color(colors::black);
      prev = p;
      store.next();
    }
  }
  store.locate_issue(issue);
}

}  // namespace tesmira

/*
 * Turns axis ranges and a plot size into pixel scales and tick counts, then draws the title,
 * ticks, labels and axis lines on a canvas. The functions share one tcoordinate record:
 * coord_scale fills its derived fields, and coord_draw_axes calls it first, so origin, size,
 * ranges, steps and labels must be set before drawing. Pixel y grows downwards, so heights are
 * subtracted from y0. Fractional pixel positions go through coord_round, which keeps neighbouring
 * elements on the same grid.
 */
#include "charts/coord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tesmira {

std::int32_t coord_round(double v) {
  // A value far off the plot (a formula's huge series) lands far off the
  // image, never wraps, and leaves room to add an origin to it.
  if (std::isnan(v)) return 0;
  if (v >= coord_far) return coord_far;
  if (v <= -coord_far) return -coord_far;
  const double f = std::floor(v);
  const double diff = v - f;
  double r = f;
  // On an exact half the even neighbour wins: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
  // becomes 4, and -2.5 has floor -3 and becomes -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
  return static_cast<std::int32_t>(r);
}

namespace {

std::int32_t safe_div(std::int32_t a, std::int32_t b) { return b > 0 ? a / b : 0; }

}  // namespace

void coord_scale(tcoordinate& c) {
  const std::int32_t x_range = std::abs(c.xmax - c.xmin);
  const std::int32_t y_range = std::abs(c.ymax - c.ymin);
  // An empty range has no scale of its own; one unit keeps every point on the
  // plot (at its low edge) instead of dividing by zero.
  c.x_scale = c.width / static_cast<float>(std::max(x_range, 1));
  c.y_scale = c.height / static_cast<float>(std::max(y_range, 1));
  // Tick spacing stays fractional and is rounded only after multiplying by the tick number, so
  // errors don't add up: at 3.33 pixels a step, tick 3 lands on 10, not 9.
  c.x_grid_px = static_cast<float>(c.x_grid_step) * c.x_scale;
  c.x_label_px = static_cast<float>(c.x_label_step) * c.x_scale;
  c.y_grid_px = static_cast<float>(c.y_grid_step) * c.y_scale;
  c.y_label_px = static_cast<float>(c.y_label_step) * c.y_scale;
  // The division drops the remainder: a range of 10 with step 3 gives 3 ticks, the last at 9.
  c.x_grid_count = safe_div(x_range, c.x_grid_step);
  c.y_grid_count = safe_div(y_range, c.y_grid_step);
  c.x_label_slots = safe_div(x_range, c.x_label_step);
  c.y_label_slots = safe_div(y_range, c.y_label_step);
}

rect coord_title_rect(const tcoordinate& c, canvas& cv, const std::string& title) {
  if (title.empty()) return {};
  // Same placement arithmetic as in coord_draw_axes; change both together, or the rectangle no
  // longer matches the drawn title.
  const std::int32_t left = c.x0 + coord_round(c.width / 2.0) - cv.text_width(title) / 2;
  const std::int32_t top = c.y0 - coord_round(c.height) - 20;
  return {left, top, left + cv.text_width(title), top + cv.text_height(title)};
}

void coord_draw_axes(tcoordinate& c, canvas& cv, const std::string& title) {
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
  // Labels count from 1, so element 0 of the table is not read here.
  for (std::int32_t k = 1; k <= c.x_label_slots; ++k) {
    const std::int32_t x = c.x0 + coord_round(static_cast<double>(c.x_label_px) * k);
    cv.move_to(x, c.y0);
    cv.line_to(x, c.y0 - c.label_tick_length);
    // Checked after the tick is drawn: with 3 labels and 5 slots, ticks 1 to 4 appear and the
    // fourth has no text.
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
    // The shared y_label_width sets one left edge for the whole column, whatever each label's own
    // width.
    cv.text_out(c.x0 - c.y_label_width - 7, y - c.y_label_height / 2, c.y_labels[static_cast<std::size_t>(k)]);
  }
  cv.move_to(c.x0, c.y0);
  cv.line_to(c.x0, top);
  cv.move_to(c.x0, c.y0);
  cv.line_to(c.x0 + coord_round(c.width), c.y0);
}

}  // namespace tesmira

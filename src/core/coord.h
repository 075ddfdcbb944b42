#pragma once
// The chart-axis record of the hand-drawn charts, its scaling, point and axis
// routines (the trend chart of the chart column is drawn by charts/trend_chart.h).

#include <array>
#include <cstdint>
#include <string>

#include "core/draw_store.h"
#include "platform/canvas.h"

namespace tesmira {

// Label tables hold index 0 .. 100; index 0 is never drawn.
inline constexpr int coord_label_capacity = 100;

struct tcoordinate {
  std::int32_t x0 = 0, y0 = 0;
  std::int32_t x_grid_step = 1, x_label_step = 1;
  std::int32_t y_grid_step = 1, y_label_step = 1;
  float x_grid_px = 0, x_label_px = 0, y_grid_px = 0, y_label_px = 0;
  std::int32_t grid_tick_length = 0, label_tick_length = 0;
  std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  std::array<std::string, coord_label_capacity + 1> x_labels;
  std::array<std::string, coord_label_capacity + 1> y_labels;
  std::uint16_t x_label_count = 0, y_label_count = 0;
  float width = 0, height = 0;
  float x_scale = 0, y_scale = 0;
  std::int32_t x_grid_count = 0, y_grid_count = 0;
  std::int32_t x_label_slots = 0, y_label_slots = 0;
  std::int32_t x_label_width = 0, y_label_width = 0;
  std::int32_t x_label_height = 0, y_label_height = 0;
};

// The analysis pages' names of y values for their own charts: text v names
// value v. the trend chart of the chart column never names them.
struct chart_y_labels_record {
  std::int32_t named = 0;
  std::array<std::string, 51> texts;
};

// Rounding of the chart code: to the nearest integer, halves to even; held
// within -coord_far .. coord_far (0 for NaN).
inline constexpr std::int32_t coord_far = 1 << 30;
std::int32_t coord_round(double v);

// Scales, pixel steps and counts. An empty range (min = max) is scaled as a
// range of one unit, so a constant series still draws; a step of 0 or less
// gives no ticks of that kind.
void coord_scale(tcoordinate& c);

// Plots one point (a blue disc of the radius) and returns its pixel position.
// On the last record of the store, when that is the forecast row, first a red
// dotted frame marks the forecast column. The cursor stays where it was.
point coord_plot_point(tcoordinate c, t_s_dm& store, canvas& cv, std::int32_t x, std::int32_t y,
                       std::int32_t radius);

// Title, ticks, labels ("9999999" written as "预测区") and both axes.
void coord_draw_axes(tcoordinate& c, canvas& cv, const std::string& title);

// Where coord_draw_axes writes the title: centred over the plot, 20 pixels
// above its top (an empty rectangle for an empty title).
rect coord_title_rect(const tcoordinate& c, canvas& cv, const std::string& title);

}  // namespace tesmira

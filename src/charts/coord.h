#pragma once
// The renderer's axis record: what chart_render makes of a panel's layout
// and axes before it draws them, its scaling and the axis routine. Nothing
// outside the chart library sees it; pages describe their axes in the scene.

#include <array>
#include <cstdint>
#include <string>

#include "charts/chart_axes.h"
#include "platform/canvas.h"

namespace tesmira {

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

// Rounding of the chart code: to the nearest integer, halves to even; held
// within -coord_far .. coord_far (0 for NaN).
inline constexpr std::int32_t coord_far = 1 << 30;
std::int32_t coord_round(double v);

// Scales, pixel steps and counts. An empty range (min = max) is scaled as a
// range of one unit, so a constant series still draws; a step of 0 or less
// gives no ticks of that kind.
void coord_scale(tcoordinate& c);

// Title, ticks, labels ("9999999" written as "预测区") and both axes.
void coord_draw_axes(tcoordinate& c, canvas& cv, const std::string& title);

// Where coord_draw_axes writes the title: centred over the plot, 20 pixels
// above its top (an empty rectangle for an empty title).
rect coord_title_rect(const tcoordinate& c, canvas& cv, const std::string& title);

// Range, steps, labels and the label metrics (width of the widest label, or
// of the first, and the height of "160") into the axis record.
void apply_y_axis(tcoordinate& c, const y_axis& axis, canvas& cv);

// Origin and plot size of panel p (1 at the top) of `panels` stacked charts
// on a client area of width x height. One panel: origin y height - 40, plot
// height height - 60. Two or three: origin y (height div P) x p - 30 (the
// last panel's at height - 30), plot height height div P - 50. Always origin
// x 30 and plot width width - 60, tick lengths 5 and 10. Sizes never go
// below 1 pixel, so a tiny image still scales.
void panel_layout(tcoordinate& c, std::int32_t width, std::int32_t height, int panels, int p);

// Panel n (1 at the top) of the remainder charts, one panel per main number:
// origin y ((height - 20) div panels) x n, the seventh panel's at height - 20;
// plot height height div panels - 50. Origin x 30, plot width width - 60,
// tick lengths 5 and 10; sizes never below 1 pixel.
void remainder_panel_layout(tcoordinate& c, std::int32_t width, std::int32_t height, int panels, int n);

}  // namespace tesmira

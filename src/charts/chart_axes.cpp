/*
 * Works out ranges, steps and label texts of y axes as plain data, and the place of stacked panels
 * in a window. apply_y_axis is the bridge to the axis record: it copies such an axis in and
 * measures the labels on the canvas. The layout functions fill the plot geometry of the same
 * record.
 */
#include "charts/chart_axes.h"

#include <algorithm>
#include <cmath>

#include "charts/coord.h"

namespace tesmira {

// --- y axes ---------------------------------------------------------------------

namespace {

std::int32_t at_least_one(std::int32_t v) { return v < 1 ? 1 : v; }

void push_range_labels(y_axis& a, std::int32_t from, std::int32_t to) {
  for (std::int32_t v = from; v <= to && a.labels.size() < coord_label_capacity; ++v)
    a.labels.push_back(std::to_string(v));
}

}  // namespace

y_axis y_enlarged_tenths(std::int32_t low, std::int32_t high) {
  y_axis a;
  // Taken in 64 bits, since the difference of two 32-bit bounds may not fit in 32.
  const std::int64_t d = static_cast<std::int64_t>(high) - low;
  a.label_step = d < 10 ? 10 : static_cast<std::int32_t>((d / 10) * 10 + 10);
  a.grid_step = d < 201 ? 10 : a.label_step;
  if (d > 9) {
    for (int i = 1; i <= 10; ++i) a.labels.push_back(std::to_string(low + i * a.label_step / 10));
  } else if (d > 0) {
    push_range_labels(a, low + 1, high);
  }
  a.ymin = low * 10;
  a.ymax = high * 10;
  return a;
}

y_axis y_stepped(std::int32_t low, std::int32_t high) {
  y_axis a;
  const std::int64_t d = static_cast<std::int64_t>(high) - low;
  // For 5 to 30, s is 3 and the labels run 8, 11, .. 35.
  const std::int32_t s = d < 10 ? 1 : static_cast<std::int32_t>(d / 10 + 1);
  a.grid_step = a.label_step = s;
  if (d > 9) {
    for (int i = 1; i <= 10; ++i) a.labels.push_back(std::to_string(low + i * s));
  } else if (d > 0) {
    push_range_labels(a, low + 1, high);
  }
  a.ymin = low;
  a.ymax = high;
  return a;
}

y_axis y_tenths_of_max(std::int32_t largest) {
  y_axis a;
  // The top always lies above a non-negative largest value: 47 gives steps of 5 up to 50, and 50
  // gives steps of 6 up to 60.
  const std::int32_t s = at_least_one(largest / 10 + 1);
  a.grid_step = a.label_step = s;
  for (int i = 1; i <= 10; ++i) a.labels.push_back(std::to_string(i * s));
  a.ymin = 0;
  a.ymax = 10 * s;
  return a;
}

y_axis y_unit(std::int32_t low, std::int32_t high, std::vector<std::string> labels) {
  y_axis a;
  a.ymin = low;
  a.ymax = high;
  a.grid_step = a.label_step = 1;
  if (labels.size() > coord_label_capacity) labels.resize(coord_label_capacity);
  a.labels = std::move(labels);
  return a;
}

y_axis y_series_tenths(std::int32_t min, std::int32_t max) {
  y_axis a;
  const std::int64_t n = static_cast<std::int64_t>(max) - min;
  const std::int32_t s = n < 10 ? 1 : static_cast<std::int32_t>(n / 10 + 1);
  a.label_step = s * 10;
  // For 0 to 100 the grid step is 10 and the label step 110; for 0 to 120 both are 130.
  a.grid_step = (n <= 100 ? 1 : s) * 10;
  if (n > 0 && n < 10) push_range_labels(a, min + 1, max);
  else if (n >= 10)
    for (int i = 1; i <= 10; ++i) a.labels.push_back(std::to_string(min + i * s));
  a.ymin = min * 10;
  a.ymax = max * 10;
  return a;
}

void apply_y_axis(tcoordinate& c, const y_axis& axis, canvas& cv) {
  c.ymin = axis.ymin;
  c.ymax = axis.ymax;
  c.y_grid_step = at_least_one(axis.grid_step);
  c.y_label_step = at_least_one(axis.label_step);
  const std::size_t n = std::min<std::size_t>(axis.labels.size(), coord_label_capacity);
  std::int32_t widest = 0;
  for (std::size_t k = 0; k < n; ++k) {
    c.y_labels[k + 1] = axis.labels[k];
    widest = std::max(widest, cv.text_width(axis.labels[k]));
  }
  // Label texts left from an earlier axis are emptied, so a shorter one does not keep them.
  for (std::size_t k = n + 1; k <= coord_label_capacity; ++k) c.y_labels[k].clear();
  c.y_label_count = static_cast<std::uint16_t>(n);
  c.y_label_width = axis.width_of_first_label ? cv.text_width(c.y_labels[1]) : widest;
  c.y_label_height = cv.text_height("160");
}

std::string tenths_text(std::int32_t enlarged) {
  // Built from the magnitude, so a negative value reads -1.5, not -1.-5.
  const std::int64_t a = enlarged < 0 ? -static_cast<std::int64_t>(enlarged) : enlarged;
  return (enlarged < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// --- panels ---------------------------------------------------------------------

void panel_layout(tcoordinate& c, std::int32_t width, std::int32_t height, int panels, int p) {
  c.x0 = 30;
  c.width = static_cast<float>(std::max(width - 60, 1));
  if (panels <= 1) {
    c.y0 = height - 40;
    c.height = static_cast<float>(std::max(height - 60, 1));
  } else {
    p = std::clamp(p, 1, panels);
    // The last panel is placed from the full height, so the remainder of the division is not lost:
    // 400 pixels and 3 panels give bottoms at 103, 236 and 370, with plots 83 high.
    c.y0 = p == panels ? height - 30 : (height / panels) * p - 30;
    c.height = static_cast<float>(std::max(height / panels - 50, 1));
  }
  c.grid_tick_length = 5;
  c.label_tick_length = 10;
}

void remainder_panel_layout(tcoordinate& c, std::int32_t width, std::int32_t height, int panels, int n) {
  panels = std::max(panels, 1);
  n = std::clamp(n, 1, panels);
  c.x0 = 30;
  c.width = static_cast<float>(std::max(width - 60, 1));
  // Panel 7 takes the remainder of the division: at height 725 with 7 panels, panel 6 ends at 600
  // and panel 7 at 705.
  c.y0 = n == 7 ? height - 20 : ((height - 20) / panels) * n;
  c.height = static_cast<float>(std::max(height / panels - 50, 1));
  c.grid_tick_length = 5;
  c.label_tick_length = 10;
}

}  // namespace tesmira

#pragma once
// The axes of every chart: the named y-axis step policies and the label
// texts. The renderer (chart_render.h) turns them, with a panel's layout,
// into its axis record, so the axes of every chart look alike.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

// Label tables hold index 0 .. 100; index 0 is never drawn.
inline constexpr int coord_label_capacity = 100;

// --- y axes ---------------------------------------------------------------------

// A y axis before it goes into the axis record: range, steps and the label
// texts for label ticks 1, 2, ...
struct y_axis {
  std::int32_t ymin = 0;
  std::int32_t ymax = 0;
  std::int32_t grid_step = 1;
  std::int32_t label_step = 1;
  std::vector<std::string> labels;
  // The labels stand right-aligned on the widest of them; the trend chart of
  // the chart column measures its first label only.
  bool width_of_first_label = false;
};

// The named step policies of the charts. Every policy accepts any low/high:
// a reversed or empty range yields no labels and steps of at least 1, so that
// nothing divides by zero.
//
// enlarged_tenths: values plotted ten times enlarged (averages keep a
//   decimal). d = high - low; label step 10 when d < 10, else (d div 10) x 10 +
//   10; grid step 10 when d < 201, else the label step; labels low + i x step
//   / 10 for i = 1..10 when d > 9, else low + 1 .. high. Range low x 10 ..
//   high x 10. Labels above the top of the axis are not drawn.
y_axis y_enlarged_tenths(std::int32_t low, std::int32_t high);

// stepped: range low .. high; s = 1 when d < 10, else d div 10 + 1, grid and
//   label step s; labels low + i x s (i = 1..10) when d > 9, else low + 1 ..
//   high.
y_axis y_stepped(std::int32_t low, std::int32_t high);

// tenths_of_max: bar charts and omission trends. s = largest div 10 + 1 (at
//   least 1); range 0 .. 10 s, grid and label step s, labels s, 2s, .. 10s.
y_axis y_tenths_of_max(std::int32_t largest);

// unit: range low .. high with grid and label step 1 and the given labels
//   (label k at low + k).
y_axis y_unit(std::int32_t low, std::int32_t high, std::vector<std::string> labels);

// series_tenths: the series chart of the comprehensive page. n = max - min;
//   s = 1 when n < 10, else n div 10 + 1; grid step 1 when n <= 100, else s;
//   labels min + 1 .. max when 0 < n < 10, none when n <= 0, else min + i x s
//   (i = 1..10). The record holds every value times 10 (range and steps).
y_axis y_series_tenths(std::int32_t min, std::int32_t max);

// A value plotted ten times enlarged as its label: 70 gives "7.0", 123
// "12.3", -15 "-1.5".
std::string tenths_text(std::int32_t enlarged);

}  // namespace tesmira

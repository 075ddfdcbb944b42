#pragma once
// The axes of every chart: the issue axis walked from the cursor, the named
// y-axis step policies, the stacked panel layout and the binding of a scroll
// bar to the record at the cursor. The renderer (chart_render.h) turns them
// into the axis record of coord_draw_axes, so the axes of every chart look
// alike.

#include <cstdint>
#include <string>
#include <vector>

#include "core/coord.h"
#include "core/draw_store.h"
#include "platform/canvas.h"

namespace tesmira {

// --- the issue axis -------------------------------------------------------------

// The x axis of an image chart: from the record at the cursor over `shown`
// draws, a grid tick per draw, a label every third draw. Label k is the issue
// of the draw 3k draws after the cursor; the labels stop where the history
// ends (a step of three that cannot be made whole gives no label), and there
// are at most shown / 3 of them (and never more than the axis record holds).
struct issue_axis {
  std::int32_t first_record = 0;  // recno at the cursor (0 on an empty store)
  std::int32_t shown = 0;
  std::vector<std::string> labels;  // decimal issues; "9999999" is drawn as 预测区
};

// Walks forward from the cursor and returns to the draw it started on (by
// issue), the store's state as it was.
issue_axis walk_issue_axis(t_s_dm& store, std::int32_t shown);

// x from first_record to first_record + shown, grid step 1, label step 3, the
// labels, and the label metrics of a seven-digit issue.
void apply_issue_axis(tcoordinate& c, const issue_axis& axis, canvas& cv);

// Puts the cursor back on the draw of `issue` (bisection on the issue) and the
// store back into `state`. Nothing moves when no draw has the issue.
void return_to_issue(t_s_dm& store, std::int32_t issue, store_state state);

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

// Range, steps, labels and the label metrics (width of the widest label, or
// of the first, and the height of "160") into the axis record.
void apply_y_axis(tcoordinate& c, const y_axis& axis, canvas& cv);

// A value plotted ten times enlarged as its label: 70 gives "7.0", 123
// "12.3", -15 "-1.5".
std::string tenths_text(std::int32_t enlarged);

// --- panels ---------------------------------------------------------------------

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

// --- scroll bar and record -------------------------------------------------------

// The range and position a chart scroll bar takes from the store: minimum
// `minimum` (1, or 0 for the K-line chart), maximum the number of draws, the
// position the cursor's record number; large step 10. An empty store gives a
// maximum equal to the minimum.
struct record_scroll {
  std::int32_t minimum = 1;
  std::int32_t maximum = 1;
  std::int32_t position = 1;
  std::int32_t large_step = 10;
};
record_scroll scroll_for_store(const t_s_dm& store, std::int32_t minimum = 1);
// A scroll position moved back into the store: go_to, which leaves the cursor
// where it is for a position outside 1 .. count. True when the cursor moved.
bool cursor_from_scroll(t_s_dm& store, std::int32_t position);
// The position one timer step moves to, kept within minimum .. maximum.
std::int32_t scroll_step(const record_scroll& s, std::int32_t position, int direction);

}  // namespace tesmira

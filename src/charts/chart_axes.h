#pragma once
// The chart layer shared by the analysis window and the pages that draw
// series charts after it: the issue axis walked from the cursor, the named
// y-axis step policies, the stacked panel layout, the polyline, disc and band
// renderers on the abstract canvas, and the binding of a scroll bar to the
// record at the cursor. Everything here draws through tcoordinate and
// coord_draw_axes, so the axes of every chart look alike.

#include <cstdint>
#include <functional>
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

// Range, steps, labels and the label metrics (width of the widest label,
// height of "160") into the axis record.
void apply_y_axis(tcoordinate& c, const y_axis& axis, canvas& cv);

// --- panels ---------------------------------------------------------------------

// Origin and plot size of panel p (1 at the top) of `panels` stacked charts
// on a client area of width x height. One panel: origin y height - 40, plot
// height height - 60. Two or three: origin y (height div P) x p - 30 (the
// last panel's at height - 30), plot height height div P - 50. Always origin
// x 30 and plot width width - 60, tick lengths 5 and 10. Sizes never go
// below 1 pixel, so a tiny image still scales.
void panel_layout(tcoordinate& c, std::int32_t width, std::int32_t height, int panels, int p);

// --- renderers ------------------------------------------------------------------

// One point of a line: the record (x) and the value in the axis record's
// units (y), with the text written above it (empty for none).
struct chart_point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string text;
};

// A polyline from the first point on: each point a disc of the radius through
// coord_plot_point (which marks the forecast column), each segment from the
// previous point in the colour, and from the second point on the point's text
// centred above it, its bottom 5 pixels over the point, in text_colour. The
// store's cursor is walked from its current record, one record a point, and
// returned to that record. Pen black, font colour black afterwards.
struct polyline_style {
  color line = colors::black;
  color text_colour = colors::black;
  std::int32_t radius = 4;
  bool texts = true;
};
std::vector<point> draw_polyline(const tcoordinate& c, t_s_dm& store, canvas& cv,
                                 const std::vector<chart_point>& points, const polyline_style& style);

// The points of a chart from the cursor: the cursor's draw and up to `shown`
// draws after it (n + 1 in all, fewer at the end of the history), x the
// record number, y and text what `point_of` makes of the record at the
// cursor. The cursor is back on its draw afterwards (by issue), also when
// point_of throws.
std::vector<chart_point> points_from_cursor(t_s_dm& store, std::int32_t shown,
                                            const std::function<chart_point(t_s_dm&)>& point_of);

// A filled disc of the radius at a value position (no store involved).
point draw_disc(const tcoordinate& c, canvas& cv, std::int32_t x, std::int32_t y, std::int32_t radius,
                color fill);

// A vertical band from value x_from to x_to over the whole plot height (or a
// horizontal band between two y values), filled with the colour, no outline.
void draw_x_band(const tcoordinate& c, canvas& cv, std::int32_t x_from, std::int32_t x_to, color fill);
void draw_y_band(const tcoordinate& c, canvas& cv, std::int32_t y_from, std::int32_t y_to, color fill);

// A dashed horizontal line across the plot at a value (the middle line).
void draw_middle_line(const tcoordinate& c, canvas& cv, double y, color colour);

// The pixel of a value position (after coord_scale).
point value_pixel(const tcoordinate& c, double x, double y);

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

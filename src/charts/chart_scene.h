#pragma once
// A chart as data: what a page makes of the history at the cursor and hands
// to the renderer. Nothing here refers to a store, so a scene can be built and
// checked without a history, and drawn on any canvas.
//
// Coordinates: x and y of points, bars, bands and discs are in the units of
// the panel's axes (record numbers or positions on x, values - often ten times
// enlarged - on y); the renderer maps them to pixels: x0 + round(|x - xmin| *
// x scale), y0 - round(|y - ymin| * y scale).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_axes.h"
#include "platform/canvas.h"

namespace tesmira {

// Where the plot of a panel sits on the image (origin at the bottom left of
// the plot) and how long its ticks are.
struct chart_layout {
  std::int32_t x0 = 30;
  std::int32_t y0 = 0;
  float width = 0;
  float height = 0;
  std::int32_t grid_tick = 5;
  std::int32_t label_tick = 10;
  // x0 := width of the y labels + x0_label_gap (the trend chart of the chart
  // column; the field chart, whose labels are group lines, with a gap of 20).
  bool x0_after_y_labels = false;
  std::int32_t x0_label_gap = 10;
  // When above 0, the plot ends no further right than this pixel, and labels
  // wider than half of it do not push the origin further: labels of any
  // width keep the plot on the image.
  std::int32_t right_limit = 0;
};

// The layout of panel p (1 at the top) of `panels` stacked on a width x
// height image. One panel: origin y height - 40, plot height height - 60.
// Two or three: origin y (height div P) x p - 30 (the last panel's at
// height - 30), plot height height div P - 50. Always origin x 30 and plot
// width width - 60, tick lengths 5 and 10; sizes never below 1 pixel.
chart_layout stacked_layout(std::int32_t width, std::int32_t height, int panels = 1, int p = 1);

// Panel n (1 at the top) of the remainder charts, one panel per main number:
// origin y ((height - 20) div panels) x n, the seventh panel's at height - 20;
// plot height height div panels - 50; otherwise as stacked_layout.
chart_layout remainder_layout(std::int32_t width, std::int32_t height, int panels, int n);

struct chart_x_axis {
  std::int32_t min = 0;
  std::int32_t max = 0;
  std::int32_t grid_step = 1;
  std::int32_t label_step = 1;
  // Label k (k = 1, 2, ..) under the k-th label tick; "9999999" is drawn as 预测区.
  std::vector<std::string> labels;
  // The text whose size centres and places the labels.
  std::string label_metric = "2007001";
};

// One line of a chart: each point a disc (through the forecast frame when its
// x is the panel's forecast column), each point after the first joined to the
// one before in `line`, and its text written above it: centred on the point
// (on the width of `text_anchor` when that is given), its bottom 5 pixels
// above the point, in `text_colour`, on a white ground. A text that would
// stand on the panel's title (a point at the top of the plot) is written
// below its point instead, clear of its disc.
struct chart_point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string text;
};
struct chart_line {
  std::vector<chart_point> points;
  color line = colors::black;
  color text_colour = colors::black;
  color marker = colors::blue;
  std::int32_t radius = 4;
  bool join = true;
  std::string text_anchor;
  // The joining segment starts this many pixels along the way from the point
  // before (0: at it), so that it leaves that point's disc alone.
  std::int32_t join_from_px = 0;
};

// A bar from x_from to x_to (axis units, rounded to pixels at each edge),
// standing on the x axis (or `base` above it); its parts are stacked from
// the bottom, each up to the running sum of the values, outlined in
// `outline`, filled in its colour. The text ends 2 pixels before the bar's
// right edge and sits directly on its top (just inside it where it would
// stand on the panel's title).
struct bar_part {
  std::int32_t value = 0;
  color fill = colors::red;
};
struct chart_bar {
  double x_from = 0;
  double x_to = 0;
  std::vector<bar_part> parts;
  std::string text;
  color text_colour = colors::black;
  // How far above the bottom of the y range the parts start (a band between
  // two values).
  std::int32_t base = 0;
  color outline = colors::black;
  // The text starts 2 pixels after the bar's left edge instead (a bar whose
  // neighbour on the left carries a text of its own).
  bool text_at_left = false;
};

// A band over the whole plot: vertical between two x values, or horizontal
// between two y values; no outline.
struct chart_band {
  bool vertical = true;
  double from = 0;
  double to = 0;
  color fill = colors::white;
};

// A disc round a value position, outlined in `outline`; its text (a value
// written inside it) is centred horizontally on the width of `text_anchor`
// and vertically on the height of `text_height_anchor`, so that every disc
// of a chart places its text alike.
struct chart_disc {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t radius = 4;
  color fill = colors::red;
  color outline = colors::black;
  std::string text;
  color text_colour = colors::white;
  bool bold = false;
  std::string text_anchor = "16";
  std::string text_height_anchor = "100";
};

// A text at an x value (centred on it) and a pixel offset below the origin,
// such as the rows of figures under a bar chart.
struct chart_note {
  double x = 0;
  std::int32_t dy = 0;
  std::string text;
  color colour = colors::black;
  // Centred on the width of this text instead, when given (texts under one
  // point that start where a seven-digit issue would).
  std::string anchor;
};

// A text at a pixel position, its top left corner there.
struct chart_text {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string text;
  color colour = colors::black;
};

// A filled rectangle at pixel positions, outlined in black (a legend's key).
struct chart_rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  color fill = colors::white;
};

struct chart_panel {
  chart_layout layout;
  chart_x_axis x;
  y_axis y;
  std::string title;
  color axis_colour = colors::black;
  // A dashed horizontal line across the plot at this value.
  std::optional<double> middle;
  color middle_colour = colors::purple;
  // More dashed horizontal lines in that colour (the borders of bands).
  std::vector<double> rules;
  // The x of the forecast row, when it lies in the window.
  std::optional<std::int32_t> forecast_x;
  std::vector<chart_band> bands;
  std::vector<chart_bar> bars;
  std::vector<chart_line> lines;
  std::vector<chart_disc> discs;
  std::vector<chart_note> notes;
  std::vector<chart_text> texts;
  std::vector<chart_rect> rects;
  // Bar charts draw their axes over the bars.
  bool axes_over = false;
};

// A framed chart, the indicator trend's look: a box round the plot, grid
// lines at every tick, the values written left of the plot, the issues under
// it (or above it), each point a marker with its value over it. It is drawn
// on a surface of its own that is then placed at `place` on the image, so
// that nothing it draws reaches past that rectangle.
//
// The plot stands 30 pixels in from the left of `place`, 10 from its right,
// a line of text (two with the issues above) plus 10 (15) below its top and
// a line of text plus 10 above its bottom. Point j (0 at the left edge) is
// at plot.left + j * (plot width / (shown - 1)).
struct frame_point {
  std::int32_t value = 0;
  // The issue written under the point's label tick ("预测区" for the
  // forecast row); an issue written in digits is cut to four of them when
  // the labels stand too close for seven.
  std::string issue;
  // Written over the marker (when value texts are on); empty for none.
  std::string text;
};
struct chart_frame {
  rect place;
  std::int32_t shown = 61;  // points across the plot
  std::int32_t ymin = 0;
  std::int32_t ymax = 0;
  std::int32_t x_label_step = 1;
  std::int32_t y_label_step = 1;
  std::int32_t y_tick_step = 1;
  // The y labels: value v is written as value_names[v - 1] when there are
  // names (nothing for a value without one), else as its number.
  std::vector<std::string> value_names;
  std::vector<frame_point> points;  // from the left edge; at most `shown`
  // The last point is the forecast row: a red dotted frame round its column.
  bool forecast_last = false;
  std::string title;
  bool issues_above = false;
  bool axes = true;
  bool grid = true;
  bool value_texts = true;
  color line = colors::black;
  color marker = colors::blue;
  color axis = colors::black;
  color grid_colour = rgb(230, 230, 230);
  // 1 filled circle, 2 filled square, 3 hollow circle, 4 hollow square.
  std::uint8_t marker_style = 3;
  std::int32_t marker_size = 4;
};

struct chart_scene {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Fill the whole image white first (a lower panel of a split image keeps
  // what is there).
  bool clear = true;
  std::vector<chart_panel> panels;
  // Drawn after the panels.
  std::vector<chart_frame> frames;
};

}  // namespace tesmira

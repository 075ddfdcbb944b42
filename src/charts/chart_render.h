#pragma once
// Draws a chart scene on a canvas. It touches no store: whatever the chart
// shows has been read from the history before, into the scene.

#include "charts/chart_scene.h"
#include "platform/canvas.h"

namespace tesmira {

// Per panel, in this order: bands, axes (unless axes_over), middle line,
// bars, lines, axes (when axes_over), discs, rects, notes and texts. The lines are drawn a
// column at a time: every line's point i, then every line's segment and text
// to point i, so that the texts of a later point lie over the earlier lines.
// Pen, brush and font are black, white and black afterwards.
void render(canvas& cv, const chart_scene& scene);

// One framed chart drawn at the canvas' origin (render draws each on a
// surface of its own and copies that onto the frame's place).
void render_frame(canvas& cv, const chart_frame& frame);

// Where a panel's plot lies and how many pixels a unit of each axis takes,
// as render drew it (for the pixel of a value, or a mouse position back to
// a record).
struct panel_scale {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  float width = 0;
  float height = 0;
  std::int32_t xmin = 0;
  std::int32_t xmax = 0;
  std::int32_t ymin = 0;
  std::int32_t ymax = 0;
  float x_scale = 0;
  float y_scale = 0;
};
// With the labels measured on the canvas (they may move the origin).
panel_scale panel_axes(canvas& cv, const chart_panel& p);
// From the layout and the ranges alone, for a scene that places texts
// beside its points before any canvas is there.
panel_scale plot_scale(const chart_panel& p);

// A range narrowed below the values (the y-limit of 信号图 stays for every
// tab) would draw lines above the image: each line point beyond the panel's
// y range stands on its edge instead, its label keeping the real value.
void hold_points_on_plot(chart_panel& p);

// The pixel of a value position.
point value_pixel(const panel_scale& c, double x, double y);

}  // namespace tesmira

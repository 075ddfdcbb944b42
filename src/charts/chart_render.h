#pragma once
// Draws a chart scene on a canvas. It touches no store: whatever the chart
// shows has been read from the history before, into the scene.

#include "charts/chart_scene.h"
#include "core/coord.h"
#include "platform/canvas.h"

namespace tesmira {

// Per panel, in this order: bands, axes (unless axes_over), middle line,
// bars, lines, axes (when axes_over), discs, rects, notes and texts. The lines are drawn a
// column at a time: every line's point i, then every line's segment and text
// to point i, so that the texts of a later point lie over the earlier lines.
// Pen, brush and font are black, white and black afterwards.
void render(canvas& cv, const chart_scene& scene);

// The scaled axis record of a panel, as render drew it (for the pixel of a
// value, or a mouse position back to a record).
tcoordinate panel_axes(canvas& cv, const chart_panel& p);

// A range narrowed below the values (the y-limit of 信号图 stays for every
// tab) would draw lines above the image: each line point beyond the panel's
// y range stands on its edge instead, its label keeping the real value.
void hold_points_on_plot(chart_panel& p);

// Where values land on a panel, from its layout and ranges alone: the
// renderer's scales for a plot that does not follow its label sizes (no
// x0_after_y_labels, no right_limit), so that a scene can place its own
// shapes beside the points before anything is drawn.
struct panel_scale {
  std::int32_t x0 = 0, y0 = 0;
  double xmin = 0, ymin = 0;
  float x_scale = 0, y_scale = 0;
  point pixel(double x, double y) const;
};
panel_scale panel_scale_of(const chart_panel& p);

// The pixel of a value position in a scaled axis record.
point value_pixel(const tcoordinate& c, double x, double y);

}  // namespace tesmira

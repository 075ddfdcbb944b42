/*
 * Turns a window of the series into a single panel with the values and their moving averages, all
 * plotted as integers ten times enlarged. mean_chart_at_cursor reads the window with nine draws of
 * lead, and mean_chart_scene walks the line table, skips the lines switched off and averages back
 * into that lead. The axis, its middle and the points share the factor ten, so a change to it has
 * to reach all three.
 */
#include "indicators/mean_chart.h"

#include <algorithm>
#include <climits>

#include "charts/chart_render.h"
#include "core/test_stats.h"

namespace tesmira {

// The order is that of mean_line and of mean_chart_options::lines, which share one index; a span
// above 10 would need a longer lead.
const std::array<mean_line_design, mean_line_count>& mean_lines() {
  static const std::array<mean_line_design, mean_line_count> t = {{
      {1, colors::black},
      {2, colors::green},
      {3, rgb(163, 64, 191)},
      {4, rgb(248, 134, 7)},
      {5, colors::red},
      {10, colors::blue},
  }};
  return t;
}

chart_scene mean_chart_scene(const series_window& w, const mean_chart_options& o, std::int32_t width,
                           std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  chart_panel p;
  p.layout = stacked_layout(width, height);
  p.x = issue_x_axis(w);
  p.y = y_enlarged_tenths(o.range_low, o.range_high);
  p.middle = (static_cast<double>(o.range_low) + o.range_high) / 2.0 * 10.0;
  p.forecast_x = forecast_column(w);
  if (!w.values.empty()) {
    const std::vector<std::int32_t>& v = w.values[0];
    for (int k = 0; k < mean_line_count; ++k) {
      if (!o.lines[static_cast<std::size_t>(k)]) continue;
      const mean_line_design& d = mean_lines()[static_cast<std::size_t>(k)];
      chart_line line;
      line.line = d.colour;
      line.text_colour = d.colour;
      line.radius = 0;
      for (std::size_t i = 0; i < w.size(); ++i) {
        // The values begin with the lead draws, the records with the first charted one, hence the
        // shift.
        const std::size_t at = static_cast<std::size_t>(w.lead) + i;
        std::int32_t y;
        std::string text;
        if (d.span == 1) {
          // A formula's series may hold any 32-bit value: enlarged, it is
          // held at the ends of the range instead of wrapping.
          y = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v[at]} * 10, INT32_MIN, INT32_MAX));
          text = std::to_string(v[at]);
        } else {
          // Near the first draw the sum is short, the divisor stays the span.
          std::int64_t sum = 0;
          // At most at + 1 values are taken, so the start cannot fall below index 0: at = 12 with
          // span 10 sums 3..12, at = 2 sums 0..2.
          for (std::size_t j = at + 1 - std::min<std::size_t>(at + 1, static_cast<std::size_t>(d.span)); j <= at; ++j)
            sum += v[j];
          y = zb_test_enlarged_average(sum, d.span);
          text = tenths_text(y);
        }
        line.points.push_back({w.records[i], y, i == 0 ? std::string() : text});
      }
      p.lines.push_back(std::move(line));
    }
  }
  hold_points_on_plot(p);
  scene.panels.push_back(std::move(p));
  return scene;
}

chart_scene mean_chart_at_cursor(app_context& ctx, const mean_chart_options& o, std::int32_t width,
                                std::int32_t height) {
  return mean_chart_scene(walk_series_window(ctx, o.shown, {"test"}, 9), o, width, height);
}

}  // namespace tesmira

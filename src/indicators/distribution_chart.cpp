/*
 * Turns a value range and a step into an ordering of the y axis, and a window of draws into a
 * chart scene on that axis. The order is built once and passed in; the scene code only looks
 * positions up in it and turns its band sizes into separating rules. Position lookup is tolerant,
 * so a draw outside the accepted range is still plotted. The disc helper knows nothing of the
 * order and takes finished heights, which lets the field chart share it.
 */
#include "indicators/distribution_chart.h"

#include <algorithm>

#include "charts/chart_render.h"
#include "core/kinds.h"

namespace tesmira {

// For 0..7 with step 3 the values are 0 3 6 1 4 7 2 5 and the bands 3, 3, 2. Progressions of a
// single value merge into one run: 0..3 with step 3 gives 0 3 1 2 and bands 2, 2.
distribution_order build_distribution_order(std::int32_t min, std::int32_t max, std::int32_t step) {
  distribution_order o;
  const std::int64_t count = static_cast<std::int64_t>(max) - min + 1;
  if (count <= 0) return o;
  const std::int64_t s = std::max<std::int32_t>(step, 1);
  o.values.reserve(static_cast<std::size_t>(std::min<std::int64_t>(count, 1 << 20)));
  // 64-bit, so that a progression near the top of the range cannot wrap.
  std::int64_t start = min, v = min;
  while (static_cast<std::int64_t>(o.values.size()) < count) {
    o.values.push_back(static_cast<std::int32_t>(v));
    v += s;
    // Past the maximum, the next progression starts one above the last start. The count ends the
    // loop before a start could repeat values already placed.
    if (v > max) v = ++start;
  }
  std::int32_t run = 1;
  for (std::size_t i = 1; i < o.values.size(); ++i) {
    // Only a descent closes a band, so the band sizes add up to the number of values.
    if (o.values[i] < o.values[i - 1]) {
      o.bands.push_back(run);
      run = 0;
    }
    ++run;
  }
  o.bands.push_back(run);
  return o;
}

std::int32_t distribution_position(const distribution_order& o, std::int32_t value) {
  const auto it = std::find(o.values.begin(), o.values.end(), value);
  if (it == o.values.end()) return static_cast<std::int32_t>(o.values.size());
  return static_cast<std::int32_t>(it - o.values.begin()) + 1;
}

std::int32_t distribution_step(int style_index) {
  return style_index >= 0 && style_index < 15 ? style_index + 2 : 1;
}

// The difference is one less than the number of values: 0..99 fits, 0..100 is too wide. It is
// taken in 64 bits because two extreme 32-bit ends would overflow.
distribution_range_check check_distribution_range(std::int32_t min, std::int32_t max) {
  const std::int64_t d = static_cast<std::int64_t>(max) - min;
  if (d < 0) return distribution_range_check::reversed;
  return d < distribution_capacity ? distribution_range_check::fits : distribution_range_check::too_wide;
}

std::string distribution_range_message(distribution_range_check c) {
  switch (c) {
    case distribution_range_check::too_wide: return "数据分布图中，最大值与最小值之差不能大于100。";
    case distribution_range_check::reversed: return "数据分布图中，最大值不能小于最小值。";
    default: return {};
  }
}

std::string disc_text(std::int32_t value) { return num_two_digits(value); }

// Needs one height per draw, and a window that holds series 0 unless it has no draws.
void add_value_discs(chart_panel& p, const series_window& w, const std::vector<std::int32_t>& heights) {
  chart_line line;
  line.line = colors::black;
  line.marker = colors::blue;
  line.radius = 1;
  line.join_from_px = 10;
  for (std::size_t i = 0; i < w.size(); ++i) {
    line.points.push_back({w.records[i], heights[i], {}});
    if (i == 0) continue;
    chart_disc d;
    d.x = w.records[i];
    d.y = heights[i];
    d.radius = 10;
    d.fill = d.outline = colors::blue;
    d.text = disc_text(w.value(0, i));
    d.text_colour = colors::white;
    d.bold = true;
    p.discs.push_back(std::move(d));
  }
  p.lines.push_back(std::move(line));
}

chart_scene distribution_chart_scene(const series_window& w, const distribution_order& order, std::int32_t width,
                                   std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  chart_panel p;
  p.layout = stacked_layout(width, height);
  p.x = issue_x_axis(w);
  // The axis is that of the order last accepted: text typed into the edits
  // since counts only once 更新 has taken it.
  const std::int32_t top = std::max<std::int32_t>(1, static_cast<std::int32_t>(order.values.size()));
  std::vector<std::string> labels;
  // Labels begin with the value at position 2; the one at position 1 gets none.
  for (std::size_t k = 1; k < order.values.size() && static_cast<std::int32_t>(k) < top; ++k)
    labels.push_back(num_two_digits(order.values[k]));
  p.y = y_unit(1, top, std::move(labels));
  p.forecast_x = forecast_column(w);
  std::int32_t sum = 0;
  // The last band has no rule above it. Bands 3, 3, 2 give rules at 3.5 and 6.5, halfway between
  // neighbouring positions.
  for (std::size_t b = 0; b + 1 < order.bands.size(); ++b) {
    sum += order.bands[b];
    if (sum < top) p.rules.push_back(sum + 0.5);
  }
  if (!w.values.empty()) {
    std::vector<std::int32_t> heights;
    for (std::size_t i = 0; i < w.size(); ++i)
      heights.push_back(std::clamp(distribution_position(order, w.value(0, i)), 1, top));
    add_value_discs(p, w, heights);
  }
  scene.panels.push_back(std::move(p));
  return scene;
}

chart_scene distribution_chart_at_cursor(app_context& ctx, const distribution_order& order,
                                        const distribution_chart_options& o, std::int32_t width,
                                        std::int32_t height) {
  return distribution_chart_scene(walk_series_window(ctx, o.shown, {"test"}), order, width, height);
}

}  // namespace tesmira

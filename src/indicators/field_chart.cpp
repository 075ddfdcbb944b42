/*
 * Sorts each draw's value into one of k text-defined groups and charts the group number instead of
 * the value. The group lines of all charts for one k live in one text file, which loading creates
 * with defaults when it is absent. Drawing reads no file: the caller loads the groups and passes
 * them in, and the scene picks one chart's lines for both the axis labels and the band lookup.
 * Every entry point clamps k the same way, so file name, line layout and axis agree.
 */
#include "indicators/field_chart.h"

#include <algorithm>
#include <vector>

#include "charts/chart_render.h"
#include "core/kinds.h"
#include "indicators/distribution_chart.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

std::int32_t field_group_count(std::int32_t k) { return std::clamp<std::int32_t>(k, 2, field_group_max); }

// app_dir is joined as it stands, so it must already end in a separator. Each k has its own file,
// which keeps layouts of different k apart.
std::string field_group_file(const std::string& app_dir, std::int32_t k) {
  return app_dir + "database/tyzsd" + std::to_string(field_group_count(k)) + ".txt";
}

// Every chart starts alike, group j holding just the number j: "01", "02" and so on. Slots past k
// stay empty.
field_chart_groups default_field_groups(std::int32_t k) {
  k = field_group_count(k);
  field_chart_groups g;
  for (auto& chart : g)
    for (std::int32_t j = 0; j < k; ++j) chart[static_cast<std::size_t>(j)] = num_two_digits(j + 1);
  return g;
}

field_chart_groups load_field_groups(const std::string& app_dir, std::int32_t k) {
  k = field_group_count(k);
  const std::string path = field_group_file(app_dir, k);
  if (!file_exists(path)) save_field_groups(app_dir, k, default_field_groups(k));
  const std::vector<std::string> lines = read_gbk_lines(path);
  field_chart_groups g;
  for (int c = 0; c < field_chart_count; ++c)
    for (std::int32_t j = 0; j < k; ++j) {
      // The file is flat, k lines per chart: with k = 5 the second chart starts at index 5. A
      // short file leaves the remaining groups empty, and surplus lines are ignored.
      const std::size_t at = static_cast<std::size_t>(c * k + j);
      if (at < lines.size()) g[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)] = lines[at];
    }
  return g;
}

// Must write in the order the loader indexes, chart by chart. Only the first k slots of a chart
// are kept.
void save_field_groups(const std::string& app_dir, std::int32_t k, const field_chart_groups& groups) {
  k = field_group_count(k);
  std::vector<std::string> lines;
  for (const auto& chart : groups)
    for (std::int32_t j = 0; j < k; ++j) lines.push_back(chart[static_cast<std::size_t>(j)]);
  write_gbk_lines(field_group_file(app_dir, k), lines);
}

// The first line containing the value's two-digit text wins, so a value listed in two groups
// counts for the lower one. 5 is looked up as "05". An empty line matches nothing, and a value
// found nowhere goes to the extra band k + 1.
std::int32_t field_band(const std::array<std::string, field_group_max>& lines, std::int32_t k, std::int32_t value) {
  k = field_group_count(k);
  const std::string text = num_two_digits(value);
  for (std::int32_t j = 0; j < k; ++j)
    if (lines[static_cast<std::size_t>(j)].find(text) != std::string::npos) return j + 1;
  return k + 1;
}

chart_scene field_chart_scene(const series_window& w, const field_chart_groups& groups, const field_chart_options& o,
                            std::int32_t width, std::int32_t height) {
  const std::int32_t k = field_group_count(o.groups);
  const auto& lines = groups[static_cast<std::size_t>(std::clamp(o.chart, 0, field_chart_count - 1))];
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  chart_panel p;
  p.layout.y0 = height - 40;
  // The lower bound of 1 keeps the plot size positive in a very small image.
  p.layout.width = static_cast<float>(std::max(width - 220, 1));
  p.layout.height = static_cast<float>(std::max(height - 60, 1));
  // The origin stands 20 pixels right of the group lines' texts, measured on
  // the widest of them so that no line reaches off the left of the image; a
  // very long line may not push the plot off its right either.
  p.layout.x0_after_y_labels = true;
  p.layout.x0_label_gap = 20;
  p.layout.right_limit = std::max(width - 20, 2);
  p.x = issue_x_axis(w);
  // Groups occupy 1..k and the extra band k + 1, which has no label.
  p.y = y_unit(0, k + 1, std::vector<std::string>(lines.begin(), lines.begin() + k));
  p.forecast_x = forecast_column(w);
  // The band borders; those above the extra band would lie beyond the plot.
  for (std::int32_t j = 1; j <= 9 && j < k + 1; ++j) p.rules.push_back(j + 0.5);
  if (!w.values.empty()) {
    std::vector<std::int32_t> bands;
    // Bands are already within 1..k + 1, so unlike the distribution chart's heights they need no
    // clamp.
    for (std::size_t i = 0; i < w.size(); ++i) bands.push_back(field_band(lines, k, w.value(0, i)));
    add_value_discs(p, w, bands);
  }
  scene.panels.push_back(std::move(p));
  return scene;
}

chart_scene field_chart_at_cursor(app_context& ctx, const field_chart_groups& groups, const field_chart_options& o,
                                 std::int32_t width, std::int32_t height) {
  return field_chart_scene(walk_series_window(ctx, o.shown, {"test"}), groups, o, width, height);
}

}  // namespace tesmira

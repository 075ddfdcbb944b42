/*
 * Builds a scene of two stacked panels from a window of entries, the omissions above and the
 * absolute differences between neighbours below. Entry numbers are 1-based throughout, so entry e
 * sits at index e - 1.
 */
#include "charts/occurrence_trend.h"

#include <algorithm>
#include <cstdlib>

#include "charts/chart_axes.h"

namespace tesmira {

std::int32_t last_occurrence_view(std::size_t entries) {
  const auto size = static_cast<std::int64_t>(entries);
  // 100 entries give 65, so the view 65 to 100 holds exactly 36; 36 or fewer start at 1.
  return size > occurrence_trend_window ? static_cast<std::int32_t>(size - (occurrence_trend_window - 1)) : 1;
}

std::int32_t occurrence_amplitude(const std::vector<occurrence_entry>& entries, std::int32_t e) {
  if (e < 1 || static_cast<std::size_t>(e) > entries.size()) return 0;
  // Subtracting in 64 bits keeps extreme values from overflowing before the result is capped.
  const std::int64_t now = entries[static_cast<std::size_t>(e - 1)].omission;
  const std::int64_t before = e >= 2 ? entries[static_cast<std::size_t>(e - 2)].omission : 0;
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(now - before), INT32_MAX));
}

chart_scene occurrence_trend_scene(const std::vector<occurrence_entry>& entries, std::int32_t largest,
                                   std::int32_t first, const std::string& caption, std::int32_t width,
                                   std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  // Differences of values within 0 .. largest stay in that range, so one axis serves both panels.
  const y_axis y = y_tenths_of_max(largest);
  const auto count = static_cast<std::int64_t>(entries.size());
  const std::int32_t f = std::max(first, 1);
  // With 100 entries and f = 90 this is 11. A start past the end gives 0, leaving both panels
  // without points.
  const auto shown = static_cast<std::int32_t>(std::clamp<std::int64_t>(count - f + 1, 0, occurrence_trend_window));
  const char* titles[2] = {"的遗漏走势", "的遗漏振幅走势"};
  for (int panel = 0; panel < 2; ++panel) {
    const bool amplitudes = panel == 1;
    chart_panel p;
    p.layout.x0 = 30;
    // A height of 600 puts y0 at 265 and 565, with each panel 240 high.
    p.layout.y0 = amplitudes ? height - 35 : height / 2 - 35;
    p.layout.width = static_cast<float>(std::max(width - 60, 1));
    p.layout.height = static_cast<float>(std::max(height / 2 - 60, 1));
    p.x.min = 1;
    p.x.max = occurrence_trend_window;
    p.x.grid_step = 1;
    p.x.label_step = 1;
    p.y = y;
    p.title = caption + titles[panel];
    p.middle = 5.0 * y.label_step;
    chart_line line;
    line.radius = 5;
    for (std::int32_t k = 1; k <= shown; ++k) {
      // k is the place in the window, e the entry in the whole list, so the first amplitude shown
      // still compares with the entry before the window.
      const std::int32_t e = f + k - 1;
      const occurrence_entry& entry = entries[static_cast<std::size_t>(e - 1)];
      const std::int32_t v = amplitudes ? occurrence_amplitude(entries, e) : entry.omission;
      line.points.push_back({k, v, std::to_string(v)});
      const std::string issue = std::to_string(entry.issue);
      // Issue 2024123 is written as 2024 and 123. Digits after the seventh are left out, and an
      // issue of four digits or fewer gets no second line.
      p.notes.push_back({static_cast<double>(k), 5, issue.substr(0, 4)});
      if (issue.size() > 4) p.notes.push_back({static_cast<double>(k), 20, issue.substr(4, 3)});
    }
    p.lines.push_back(std::move(line));
    scene.panels.push_back(std::move(p));
  }
  return scene;
}

}  // namespace tesmira

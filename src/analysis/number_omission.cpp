#include "analysis/number_omission.h"

#include <algorithm>
#include <cstdlib>

#include "charts/chart_axes.h"
#include "core/draw_store.h"

namespace tesmira {

number_omissions collect_number_omissions(const t_s_dm& store, std::int32_t main_count, std::int32_t number) {
  number_omissions n;
  const int m = std::clamp<int>(main_count, 0, 14);
  const int count = store.count();
  int last_hit = 0;  // record of the draw that last held the number
  for (int r = 1; r <= count; ++r) {
    const draw_record& d = store.record(r);
    bool holds = false;
    for (int g = 1; g <= m && !holds; ++g) holds = d[g] == number;
    if (!holds) continue;
    n.entries.push_back({d[0], r - 1 - last_hit});
    last_hit = r;
  }
  // The omission now, when the last draw did not hold the number.
  if (count > 0 && (n.entries.empty() || n.entries.back().issue != store.record(count)[0]))
    n.entries.push_back({store.record(count)[0], count - last_hit});
  for (const number_omission_entry& e : n.entries) n.largest = std::max(n.largest, e.omission);
  const auto size = static_cast<std::int32_t>(n.entries.size());
  n.first_shown = size > number_omission_window ? size - (number_omission_window - 1) : 1;
  return n;
}

std::int32_t number_omission_amplitude(const number_omissions& n, std::size_t e) {
  if (e < 1 || e > n.entries.size()) return 0;
  const std::int32_t before = e >= 2 ? n.entries[e - 2].omission : 0;
  return std::abs(n.entries[e - 1].omission - before);
}

namespace {

chart_panel omission_panel(const number_omissions& n, std::int32_t first_shown, bool amplitudes,
                           const std::string& title, std::int32_t width, std::int32_t height) {
  chart_panel p;
  p.layout.x0 = 30;
  p.layout.y0 = amplitudes ? height - 35 : height / 2 - 35;
  p.layout.width = static_cast<float>(std::max(width - 60, 1));
  p.layout.height = static_cast<float>(std::max(height / 2 - 60, 1));
  p.x.min = 1;
  p.x.max = number_omission_window;
  p.x.grid_step = 1;
  p.x.label_step = 1;
  p.y = y_tenths_of_max(n.largest);
  p.title = title;
  p.middle = 5.0 * p.y.label_step;
  chart_line line;
  line.radius = 5;
  const auto size = static_cast<std::int32_t>(n.entries.size());
  for (std::int32_t k = 1; k <= number_omission_window; ++k) {
    const std::int32_t e = first_shown + k - 1;
    if (e < 1 || e > size) break;
    const std::int32_t v = amplitudes ? number_omission_amplitude(n, static_cast<std::size_t>(e))
                                      : n.entries[static_cast<std::size_t>(e - 1)].omission;
    line.points.push_back({k, v, std::to_string(v)});
    const std::string issue = std::to_string(n.entries[static_cast<std::size_t>(e - 1)].issue);
    p.notes.push_back({static_cast<double>(k), 5, issue.substr(0, 4)});
    if (issue.size() > 4) p.notes.push_back({static_cast<double>(k), 20, issue.substr(4, 3)});
  }
  p.lines.push_back(std::move(line));
  return p;
}

}  // namespace

chart_scene number_omission_scene(const number_omissions& n, std::int32_t first_shown,
                                  const std::string& number_text, std::int32_t width, std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  scene.panels.push_back(omission_panel(n, first_shown, false, number_text + "的遗漏走势", width, height));
  scene.panels.push_back(omission_panel(n, first_shown, true, number_text + "的遗漏振幅走势", width, height));
  return scene;
}

}  // namespace tesmira

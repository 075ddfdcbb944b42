/*
 * Counts how often each series value occurred in a stretch of draws and shows the counts as a bar
 * panel. count_occurrences fills the model and returns the divisor of the shares, which has to
 * reach occurrence_chart_scene through occurrence_options::draws.
 */
#include "indicators/occurrence_chart.h"

#include <algorithm>

#include "charts/chart_render.h"
#include "charts/series_window.h"
#include "core/app_context.h"
#include "core/series.h"

namespace tesmira {

std::int32_t stretch_draw_count(t_s_dm& store, std::int32_t from_issue, std::int32_t to_issue) {
  return record_of_issue(store, to_issue) - record_of_issue(store, from_issue) + 1;
}

std::int32_t count_occurrences(app_context& ctx, bar_chart_model& m, const occurrence_stretch& s) {
  t_s_dm& ds = ctx.draw_store;
  m.reset();
  std::int32_t n = 0;
  int first = 0, last = -1;
  if (s.custom) {
    const std::int32_t t = record_of_issue(ds, s.to_issue);
    const std::int32_t f = record_of_issue(ds, s.from_issue);
    n = t - f + 1;
    if (t >= f) {
      first = f;
      last = t;
    }
  } else {
    n = s.near;
    last = ds.count();
    // With 500 draws and near = 100 this gives 401..500. With only 30 draws it is held at 1, and
    // 100 is still returned as the divisor.
    first = static_cast<int>(std::max<std::int64_t>(1, static_cast<std::int64_t>(last) - n + 1));
  }
  // A custom stretch that ends before it starts has left last at -1 and is skipped here, while n
  // goes back as zero or less.
  if (n > 0 && last >= first && last >= 1)
    for (std::int32_t v : series_of(ctx, "test", first, last)) m.add(v);
  return n;
}

chart_scene occurrence_chart_scene(const bar_chart_model& m, const occurrence_options& o, std::int32_t width,
                                 std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  bar_chart_style st;
  st.fill = colors::red;
  st.shares = o.shares;
  st.draws = o.draws;
  st.skipped_note = skipped_values_text(m.skipped());
  scene.panels.push_back(bar_chart_panel(stacked_layout(width, height), m, o.range_high, m.largest(), st));
  return scene;
}

std::string skipped_values_text(int skipped) {
  if (skipped <= 0) return {};
  return std::to_string(skipped) + " 个值超出 0..1000，未计入";
}

}  // namespace tesmira

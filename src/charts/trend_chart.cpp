/*
 * Turns the chart column into a one-panel line scene and draws it. The scene builder only reads
 * the store, going by record number from the cursor; the drawing function remembers the issue at
 * the cursor and locates it again after rendering.
 */
#include "charts/trend_chart.h"

#include <algorithm>

#include "charts/chart_render.h"

namespace tesmira {

chart_scene trend_chart_scene(const t_s_dm& store, std::int32_t points, std::uint8_t region,
                            const std::string& title, std::int32_t ymin, std::int32_t ymax, std::int32_t width,
                            std::int32_t height, std::int32_t radius) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  scene.clear = region == 0 || region == 1 || region == 3;

  chart_panel p;
  chart_layout& l = p.layout;
  switch (region) {
    // Each half or third keeps y0 30 pixels above its lower edge and a plot height 50 below its
    // own. At a canvas height of 600, region 4 gets y0 370 and height 150.
    case 1: l.y0 = height / 2 - 30; l.height = static_cast<float>(height / 2 - 50); break;
    case 2: l.y0 = height - 30; l.height = static_cast<float>(height / 2 - 50); break;
    case 3: l.y0 = height / 3 - 30; l.height = static_cast<float>(height / 3 - 50); break;
    case 4: l.y0 = 2 * (height / 3) - 30; l.height = static_cast<float>(height / 3 - 50); break;
    case 5: l.y0 = height - 30; l.height = static_cast<float>(height / 3 - 50); break;
    default: l.y0 = height - 40; l.height = static_cast<float>(height - 60); break;
  }
  l.width = static_cast<float>(width - 60);
  l.x0_after_y_labels = true;
  p.title = title;

  // Its own y policy: ticks at the label step from 101 values on.
  const std::int32_t d = ymax - ymin;
  // Steps are in tenfold units. A range of 25 gives label step 30, which is 3 values; a range of
  // 120 gives 130 for labels and grid alike.
  p.y.label_step = d < 10 ? 10 : ((d / 10) + 1) * 10;
  p.y.grid_step = d > 100 ? p.y.label_step : 10;
  // A range of 7 gets seven labels one value apart. A range of 25 gets ten, from ymin + 3 to ymin
  // + 30, so the last may pass ymax. A range of zero or less gets none.
  if (d > 0 && d < 10)
    for (std::int32_t i = 1; i <= d; ++i) p.y.labels.push_back(std::to_string(ymin + i));
  else if (d >= 10)
    for (std::int32_t i = 1; i <= 10; ++i) p.y.labels.push_back(std::to_string(i * p.y.label_step / 10 + ymin));
  // Limits and middle must carry the same factor of ten as the plotted points.
  p.y.ymin = 10 * ymin;
  p.y.ymax = 10 * ymax;
  p.y.width_of_first_label = true;
  p.middle = (ymin + ymax) / 2.0 * 10.0;

  const int first = store.recno();
  // Past the end there is nothing to plot and no issue to label.
  const bool at_a_draw = !store.eof() && first >= 1 && first <= store.count();
  const int count = store.count();
  p.x.min = first;
  p.x.max = first + points;
  p.x.grid_step = 1;
  p.x.label_step = 3;
  p.x.label_metric = "2006001";
  if (at_a_draw) {
    // The label table holds 100: a chart of more than 300 points labels its
    // first 300 draws only.
    for (std::int32_t t = 1; t <= points / 3 && t <= coord_label_capacity && first + 3 * t <= count; ++t)
      p.x.labels.push_back(std::to_string(store.record(first + 3 * t)[0]));
    chart_line line;
    line.radius = radius;
    line.text_anchor = "16";
    // The sum is taken in 64 bits before being capped at the last record.
    const int last = static_cast<int>(std::min<std::int64_t>(count, static_cast<std::int64_t>(first) + points));
    for (int r = first; r <= last; ++r) {
      const std::int32_t v = store.work_at(r, chart_column);
      // The text shows the plain value, not the tenfold one, and the first point has none.
      line.points.push_back({r, 10 * v, r == first ? std::string() : std::to_string(v)});
    }
    if (store.record(count)[0] == forecast_issue && last == count) p.forecast_x = count;
    p.lines.push_back(std::move(line));
  }
  // The panel is added even without a line, so a cursor past the end still yields a chart frame.
  scene.panels.push_back(std::move(p));
  return scene;
}

void coord_trend_chart(t_s_dm& store, canvas& cv, std::int32_t points, std::uint8_t region,
                       const std::string& title, std::int32_t ymin, std::int32_t ymax, std::int32_t width,
                       std::int32_t height, std::int32_t radius) {
  const std::int32_t issue = store.field(0);
  render(cv, trend_chart_scene(store, points, region, title, ymin, ymax, width, height, radius));
  store.locate_issue(issue);
}

}  // namespace tesmira

/*
 * Computes how long values had been missing when they were drawn, in two forms. For all draws,
 * compute_omission_columns fills the store's work columns and copies the charted part into
 * omission_trend_data, which omission_trend_scene draws as two panels. For one value,
 * list_value_occurrences gathers the gaps between its occurrences, and the shared occurrence scene
 * draws them. The value_choice functions build the list of values to pick from and the note for a
 * list that was cut.
 */
#include "indicators/omission_trend.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "charts/chart_axes.h"
#include "core/app_context.h"
#include "core/series.h"

namespace tesmira {

namespace {

// The draws the work columns are filled for: two before the cursor, so that
// every charted draw has a freshly computed predecessor, and 69 more.
constexpr int lead_draws = 2;
constexpr int filled_draws = 71;
// The draws whose omission sets the dynamic y scale.
constexpr int scaled_draws = 67;

// The difference is taken in 64 bits and loses its direction: 3 after 10 and 10 after 3 both give
// 7.
std::int32_t change_of(std::int32_t now, std::int32_t before) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(std::int64_t{now} - before), INT32_MAX));
}

chart_line omission_line(const std::vector<std::int32_t>& records, const std::vector<std::int32_t>& ys) {
  chart_line line;
  line.radius = 4;
  line.text_anchor = "0";
  for (std::size_t i = 0; i < ys.size(); ++i)
    line.points.push_back({records[i], ys[i], i == 0 ? std::string() : std::to_string(ys[i])});
  return line;
}

}  // namespace

// One pass keeps the latest index of each value. The values 5, 7, 5, 5 give 0, 1, 1, 0; the 7 was
// not seen before and counts the one draw ahead of it.
std::vector<std::int32_t> omissions_of(const std::vector<std::int32_t>& values) {
  std::vector<std::int32_t> out(values.size());
  std::unordered_map<std::int32_t, std::size_t> last_seen;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto it = last_seen.find(values[i]);
    out[i] = static_cast<std::int32_t>(it == last_seen.end() ? i : i - it->second - 1);
    // Stored after the lookup, or each draw would find itself.
    last_seen[values[i]] = i;
  }
  return out;
}

omission_trend_data compute_omission_columns(app_context& ctx, std::int32_t shown) {
  t_s_dm& ds = ctx.draw_store;
  omission_trend_data d;
  d.window = walk_series_window(ctx, std::max(shown, 0), {"test"});
  const int count = ds.count();
  const int r = ds.recno();
  if (count < 1 || r < 1 || d.window.records.empty()) return d;
  // Reads the history from record 1, since an omission that began before the charted draws would
  // otherwise come out too short.
  const std::vector<std::int32_t> o = omissions_of(series_of(ctx, "test", 1, count));
  auto at = [&o](int record) { return o[static_cast<std::size_t>(record - 1)]; };
  // A cursor at 100 fills records 98..168, a cursor at 1 fills 1..71.
  const int from = std::max(1, r - lead_draws);
  for (int k = from; k < from + filled_draws && k <= count; ++k) {
    ds.work_ref(k, omission_column) = at(k);
    ds.work_ref(k, omission_change_column) = k == 1 ? at(k) : change_of(at(k), at(k - 1));
  }
  // Scans records r .. r + 66 rather than the window, so the number of draws shown does not change
  // the scale.
  for (int k = r; k < r + scaled_draws && k <= count; ++k) d.largest = std::max(d.largest, at(k));
  for (std::int32_t rec : d.window.records) {
    d.omission.push_back(at(rec));
    d.change.push_back(rec == 1 ? at(rec) : change_of(at(rec), at(rec - 1)));
  }
  return d;
}

chart_scene omission_trend_scene(const omission_trend_data& d, const omission_trend_options& o, std::int32_t width,
                               std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  y_axis y = y_tenths_of_max(o.limited ? o.y_max : d.largest);
  // The typed limit itself becomes the top of the axis, a negative one held at 0; the points are
  // cut at this same value below.
  if (o.limited) y.ymax = std::max(o.y_max, 0);
  const chart_x_axis x = issue_x_axis(d.window);
  const std::optional<std::int32_t> forecast = forecast_column(d.window);
  const char* titles[2] = {"遗漏值", "遗漏值振幅"};
  const std::vector<std::int32_t>* columns[2] = {&d.omission, &d.change};
  for (int k = 0; k < 2; ++k) {
    chart_panel p;
    p.layout.x0 = 30;
    // A height of 600 puts the origins at 270 and 570 with plots 250 high, which leaves 50 between
    // the panels.
    p.layout.y0 = k == 0 ? height / 2 - 30 : height - 30;
    p.layout.width = static_cast<float>(std::max(width - 60, 1));
    p.layout.height = static_cast<float>(std::max(height / 2 - 50, 1));
    p.x = x;
    p.y = y;
    p.title = titles[k];
    p.forecast_x = forecast;
    p.lines.push_back(omission_line(d.window.records, *columns[k]));
    // A limited axis cuts the peaks: a value beyond it stands on the plot's
    // edge with its own label, never over the other panel or off the image.
    if (o.limited)
      for (chart_point& pt : p.lines.back().points) pt.y = std::min(pt.y, p.y.ymax);
    scene.panels.push_back(std::move(p));
  }
  return scene;
}

value_occurrence_list list_value_occurrences(const std::vector<std::int32_t>& issues,
                                             const std::vector<std::int32_t>& values, std::int32_t v) {
  value_occurrence_list l;
  const std::size_t n = std::min(issues.size(), values.size());
  // Starting at -1 makes the first gap count the draws before the first occurrence. For v = 5 the
  // values 7, 5, 7, 7 give a gap of 1 and then a current omission of 2.
  std::int64_t previous = -1;  // index of the last draw holding v
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] != v) continue;
    const auto g = static_cast<std::int32_t>(static_cast<std::int64_t>(i) - previous - 1);
    l.entries.push_back({issues[i], g});
    previous = static_cast<std::int64_t>(i);
  }
  // When v never occurred, this is the sole entry and its omission is n.
  if (n > 0 && values[n - 1] != v)
    l.entries.push_back({issues[n - 1], static_cast<std::int32_t>(static_cast<std::int64_t>(n) - 1 - previous)});
  // The current omission counts towards the scale as well, so that its point
  // stays on the plot.
  for (const value_occurrence& e : l.entries) l.largest = std::max(l.largest, e.omission);
  l.first = last_occurrence_view(l.entries.size());
  return l;
}

value_occurrence_list list_value_occurrences_of_store(app_context& ctx, std::int32_t v) {
  const int count = ctx.draw_store.count();
  if (count < 1) return {};
  std::vector<std::int32_t> issues;
  issues.reserve(static_cast<std::size_t>(count));
  for (int r = 1; r <= count; ++r) issues.push_back(ctx.draw_store.record(r)[0]);
  return list_value_occurrences(issues, series_of(ctx, "test", 1, count), v);
}

chart_scene single_value_trend_scene(const value_occurrence_list& l, const std::string& caption, std::int32_t width,
                                   std::int32_t height) {
  return occurrence_trend_scene(l.entries, l.largest, l.first, caption, width, height);
}

std::vector<std::string> value_choice_items(std::int32_t low, std::int32_t high) {
  std::vector<std::string> items;
  // The sum and the loop run in 64 bits, so neither wraps near INT32_MAX. The range 0..5000 lists
  // 0..2000, and a high end below the low one lists nothing.
  const std::int64_t last = std::min<std::int64_t>(high, std::int64_t{low} + value_choice_capacity - 1);
  for (std::int64_t v = low; v <= last; ++v) items.push_back(std::to_string(v));
  return items;
}

std::string value_choice_note(std::int32_t low, std::int32_t high) {
  // Must agree with the cut in value_choice_items: 0..2000 fits and gives no note, 0..2001 gives
  // one.
  if (std::int64_t{high} - low + 1 <= value_choice_capacity) return {};
  return "取值范围 " + std::to_string(low) + ".." + std::to_string(high) + " 过大，取值选择只列出前 " +
         std::to_string(value_choice_capacity) + " 个取值";
}

}  // namespace tesmira

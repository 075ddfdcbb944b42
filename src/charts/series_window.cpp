/*
 * Cuts the draws from the cursor onward out of the store, together with the series values that
 * belong to them. The axis and forecast helpers then work from the finished window alone and need
 * no store.
 */
#include "charts/series_window.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/series.h"

namespace tesmira {

series_window walk_series_window(app_context& ctx, std::int32_t shown, const std::vector<std::string>& keys,
                                 std::int32_t lead) {
  t_s_dm& ds = ctx.draw_store;
  const cursor_guard keep(ds);
  series_window w;
  w.shown = std::max<std::int32_t>(shown, 0);
  w.first_record = ds.recno();
  // Sized before the early return, so even an empty window has one list per key.
  w.values.resize(keys.size());
  // A cursor past the end (after a walk that ran out) shows no draw.
  if (ds.eof() || w.first_record < 1 || w.first_record > ds.count()) return w;
  // With 100 records, the cursor at 95 and shown 10, last is 100 and the window holds six draws.
  const std::int32_t last = std::min<std::int32_t>(ds.count(), w.first_record + w.shown);
  // At record 3 a lead of 5 shrinks to 2, the number of draws before it.
  w.lead = std::min<std::int32_t>(std::max<std::int32_t>(lead, 0), w.first_record - 1);
  for (std::int32_t r = w.first_record; r <= last; ++r) {
    w.records.push_back(r);
    w.issues.push_back(ds.record(r)[0]);
    if (ds.record(r)[0] == forecast_issue && r == ds.count()) w.forecast_index = static_cast<int>(w.records.size()) - 1;
  }
  for (std::size_t k = 0; k < keys.size(); ++k) w.values[k] = series_of(ctx, keys[k], w.first_record - w.lead, last);
  return w;
}

chart_x_axis issue_x_axis(const series_window& w) {
  chart_x_axis x;
  x.min = w.first_record;
  x.max = w.first_record + w.shown;
  x.grid_step = 1;
  x.label_step = 3;
  // A shown of 10 gives 3 steps, labelling indexes 3, 6 and 9; a shorter window ends the loop
  // sooner.
  const std::size_t steps = std::min<std::size_t>(static_cast<std::size_t>(w.shown / 3), coord_label_capacity);
  for (std::size_t t = 1; t <= steps && 3 * t < w.issues.size(); ++t) x.labels.push_back(std::to_string(w.issues[3 * t]));
  return x;
}

std::int32_t record_of_issue(t_s_dm& store, std::int32_t issue) {
  const int r = record_with_issue(store, issue);
  return r != 0 ? r : store.recno();
}

std::optional<std::int32_t> forecast_column(const series_window& w) {
  if (w.forecast_index < 0) return std::nullopt;
  return w.records[static_cast<std::size_t>(w.forecast_index)];
}

}  // namespace tesmira

/*
 * Builds a table of the draws of a stretch against the values of the range.
 * build_omission_distribution refuses a range that is too wide, orders the values through the
 * context's number groups, reads the series and hands rows and a hit test to the shared table
 * builder. It then replaces four of the builder's statistics rows with the caller's figures, which
 * therefore have to be computed for the same stretch beforehand.
 */
#include "indicators/omission_distribution.h"

#include <algorithm>
#include <cstdlib>

#include "charts/series_window.h"
#include "core/app_context.h"
#include "core/kinds.h"
#include "core/series.h"
#include "core/zones.h"
#include "indicators/value_omissions.h"

namespace tesmira {

std::string omission_distribution_too_wide_message() {
  return "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标";
}

// Slot 0 of a record holds the issue, so the main numbers start at 1 and the special ones at m +
// 1. Main numbers 3 and 12 with special number 5 give "03 12 | 05 ", trailing blank included.
std::string drawn_numbers_text(const app_context& ctx, int record) {
  const draw_record& d = ctx.draw_store.record(record);
  std::string s;
  const int m = ctx.kind.main_count;
  for (int i = 1; i <= m; ++i) s += num_two_digits(d[static_cast<std::size_t>(i)]) + " ";
  s += "| ";
  for (int i = 1; i <= ctx.kind.special_count; ++i)
    s += num_two_digits(d[static_cast<std::size_t>(m + i)]) + " ";
  return s;
}

omission_distribution build_omission_distribution(app_context& ctx, const value_omissions& stats,
                                                  const omission_distribution_options& o) {
  omission_distribution out;
  // Taken in 64 bits so that a very wide range cannot wrap and pass the limit: 0..199 has 200
  // values and is drawn, 0..200 is refused. A high end below the low one leaves no value columns.
  const std::int64_t n = std::int64_t{o.range_high} - o.range_low + 1;
  if (n > omission_distribution_max_values) {
    out.too_wide = true;
    return out;
  }
  omission_table_input in;
  // Has to come before transform_value and group_bands, which read the order set here.
  ctx.number_groups.transform_group(o.order, o.range_low, o.range_high);
  const int count = static_cast<int>(std::max<std::int64_t>(n, 0));
  for (int k = 1; k <= count; ++k) in.values.push_back(ctx.number_groups.transform_value(k));
  in.bands = o.order == 0 ? zone_bands(count, o.zone_count) : group_bands(ctx.number_groups, count);
  in.lead_headers = {"期号", "开奖号", "指标值"};
  in.trail_headers = {"", ""};

  t_s_dm& ds = ctx.draw_store;
  std::vector<std::int32_t> series;
  std::int32_t first = 0;
  if (ds.count() > 0) {
    first = record_of_issue(ds, o.from_issue);
    const std::int32_t last = record_of_issue(ds, o.to_issue);
    if (first >= 1 && last >= first) series = series_of(ctx, "test", first, last);
  }
  for (std::size_t r = 0; r < series.size(); ++r) {
    const int record = first + static_cast<int>(r);
    const std::int32_t issue = ds.record(record)[0];
    omission_table_input::row row;
    row.lead = {issue == forecast_issue ? std::string("预测区") : std::to_string(issue),
                drawn_numbers_text(ctx, record), std::to_string(series[r])};
    row.trail = {std::string(), std::string()};
    for (int k = 0; k < count; ++k) {
      if (in.values[static_cast<std::size_t>(k)] == series[r]) {
        // Three lead columns stand before the values, so a hit at k = 4 is grid column 7. A draw
        // whose value lies outside the range keeps both hidden cells empty.
        row.trail = {std::to_string(3 + k), std::to_string(r + 1)};
        break;
      }
    }
    in.rows.push_back(std::move(row));
  }
  in.hit_slice = [&series](int row, std::int32_t v) { return series[static_cast<std::size_t>(row)] == v ? 0 : -1; };
  out.table = build_omission_table(std::move(in));

  // The statistics rows are the stretch's per-value omissions, which also
  // count the draws before a first hit as an omission; 本次遗漏 stays the
  // table's own.
  omission_table& t = out.table;
  // Looks the figures up by value in the table's own order, so each lands under its column however
  // the values were sorted.
  for (int k = 0; k < t.value_count(); ++k) {
    const auto i = static_cast<std::size_t>(k);
    const value_omission_stat& s = stats.stat(t.values[i]);
    t.stats[omission_table::hit_count][i] = s.count;
    t.stats[omission_table::largest][i] = s.largest;
    t.stats[omission_table::average][i] = s.average;
    t.stats[omission_table::last][i] = s.last;
  }
  return out;
}

}  // namespace tesmira

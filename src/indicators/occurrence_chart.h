#pragma once
// The chart of the tab 出现次数统计图: how often each value of the analysed
// series occurred in the last N draws or in a chosen stretch of issues, one
// bar per value, 35 values a page, sortable, as counts or shares of N.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/bar_chart.h"
#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;
class t_s_dm;

// Series values index the table directly: 0 .. 1000.
inline constexpr int occurrence_capacity = 1001;

struct occurrence_stretch {
  bool custom = false;           // "自定义": from_issue .. to_issue, else the last `near` draws
  std::int32_t near = 100;       // the number of draws asked for (the store's count for "所有")
  std::int32_t from_issue = 0;
  std::int32_t to_issue = 0;
};

// The number of draws of a custom stretch as its label counts them (record of
// the end issue - record of the start issue + 1).
std::int32_t stretch_draw_count(t_s_dm& store, std::int32_t from_issue, std::int32_t to_issue);

// Counts afresh (natural order, every count 0 first) and returns N, the
// divisor of the shares: the draws asked for ("近"), or the stretch's draws
// ("自定义", which counts nothing when the end lies before the start). "近"
// counts back from the last draw and stops after the first. The cursor stays.
std::int32_t count_occurrences(app_context& ctx, bar_chart_model& m, const occurrence_stretch& s);

struct occurrence_options {
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  bool shares = false;           // "显示百分比例"
  std::int32_t draws = 0;        // N
};

// The page from m.first; the y scale from the largest count of the whole
// table, so paging never rescales.
chart_scene occurrence_chart_scene(const bar_chart_model& m, const occurrence_options& o, std::int32_t width,
                                 std::int32_t height);

// "N 个值超出 0..1000，未计入" for values the table cannot hold, else empty.
std::string skipped_values_text(int skipped);

}  // namespace tesmira

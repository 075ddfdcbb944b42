#pragma once
// The indicator trend 指标走势 of the comprehensive page without its widgets:
// the indicator tree made from the management page's lists, the two series
// of a key or formula over the whole history (the value, and one feature of
// it), the window over them both charts share, the scene that draws them
// and the statistics written under them.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"

namespace tesmira {

// --- the tree -----------------------------------------------------------------------

struct trend_indicator {
  std::string name;  // display name
  std::string key;   // key or formula
};
struct trend_category {
  std::string name;
  std::vector<trend_indicator> items;
};

// `lists` holds the items of the management page's ten lists in its order
// (常规系列 .. the special numbers' list, then the saved custom indicators):
// key, blanks, display name. The ninth category is named after the special
// numbers (special_group_name + "系列"). Missing lists give empty categories.
std::vector<trend_category> indicator_trend_tree(const std::vector<std::vector<std::string>>& lists,
                                                 const std::string& special_group_name);

// --- the feature ----------------------------------------------------------------------

// The items of cb_zbzs_tz.
const std::vector<std::string>& trend_feature_items();

enum class trend_feature_kind { listed = 0, big_small, remainder };
struct trend_feature {
  trend_feature_kind kind = trend_feature_kind::listed;
  int item = 0;              // index into trend_feature_items() (listed)
  std::int32_t middle = 17;  // 中间值 (big_small)
  std::int32_t divisor = 4;  // 除 n 余数 (remainder)
};

// What the feature chart is titled after the indicator's name and "的".
std::string trend_feature_name(const trend_feature& f);

// --- the series -----------------------------------------------------------------------

struct trend_point {
  std::int32_t issue = 0;
  std::int32_t value = 0;
};

struct trend_runs {
  std::int32_t min = 0;
  std::int32_t max = 0;
  std::int32_t current = 0;
};

// One chart's points 1 .. last (index 0 holds none), its title and the names
// of its values (1 .. the count), when it has them.
struct trend_series {
  std::vector<trend_point> points;
  std::int32_t last = 0;
  std::string title;
  std::vector<std::string> value_names;

  // Value of point index, 0 for an index outside the points.
  std::int32_t value(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(points.size()) ? points[static_cast<std::size_t>(index)].value
                                                                          : 0;
  }
  // Statistics over points from .. to (indices outside the points are skipped).
  void min_max(std::int32_t from, std::int32_t to, std::int32_t& min, std::int32_t& max) const;
  trend_runs equal_runs(std::int32_t from, std::int32_t to) const;
  trend_runs rise_runs(std::int32_t from, std::int32_t to) const;
  trend_runs fall_runs(std::int32_t from, std::int32_t to) const;
  // Points back to the same value (index - 1 when it never came), its change
  // from the point before, and the value's change from the point before.
  std::int32_t gap(std::int32_t index) const;
  std::int32_t gap_change(std::int32_t index) const;
  std::int32_t change(std::int32_t index) const;
};

// Both series' points 1 .. n from the values of the history (one a draw, their
// absolute values charted) and the issues; the titles; the feature's value
// names (偶/奇, 合/质, 0/1/2, 小/大) or none.
void fill_trend_charts(const std::vector<std::int32_t>& values, const std::vector<std::int32_t>& issues,
                       const std::string& name, const trend_feature& feature, trend_series& indicator,
                       trend_series& feature_chart);

// --- the window and the settings both charts share -------------------------------------

struct trend_window {
  std::int32_t first_shown = 0;  // 0: not placed yet
  std::int32_t points_shown = 61;
  bool grid = true;
  bool mouse_tracking = true;
  bool value_labels = true;
  std::uint8_t y_mode = 0;  // 0 all points, 1 the points shown, 2 up to y_limit
  std::int32_t y_limit = 0;
  std::uint8_t statistics_range = 0;  // 0 all, 1 shown, 2 from .. to
  std::int32_t statistics_from = 0;
  std::int32_t statistics_to = 0;

  // A window not placed yet opens on the last points_shown of `last` points.
  void open(std::int32_t last);
  // Takes n as the count of points shown when 1 < n <= last, keeping the
  // point at the right edge of the window where it was; false otherwise.
  bool set_points_shown(std::int32_t n, std::int32_t last);
  // The last point shown of `last` points.
  std::int32_t last_shown(std::int32_t last) const;
};

// --- the scene ----------------------------------------------------------------------------

enum class trend_show { both = 0, indicator_only, feature_only };

// True when the indicator's values are all 999 (a key nothing computes): its
// range then starts at 0 and the page says "该指标不能访问".
bool trend_inaccessible(const trend_series& indicator, const trend_window& w, std::int32_t main_count);

// The y range of a series by the window's mode (a series with value names
// 0 .. count + 1; in compact display a constant widened by main_count - 1).
struct trend_range {
  std::int32_t ymin = 0;
  std::int32_t ymax = 0;
};
trend_range trend_y_range(const trend_series& s, const trend_window& w, std::int32_t main_count);

// The charts on a width x height image: both stacked, or the one `show`
// keeps; the indicator blue, the feature red. The window must be open.
chart_scene indicator_trend_scene(const trend_series& indicator, const trend_series& feature, const trend_window& w,
                                  trend_show show, std::int32_t main_count, std::int32_t width, std::int32_t height);

// --- statistics ---------------------------------------------------------------------------

// The records the statistics cover, by the window's statistics mode.
struct trend_span {
  std::int32_t from = 1;
  std::int32_t to = 0;
};
// A from .. to stretch the series does not hold reads as all points.
trend_span trend_statistics_span(const trend_series& indicator, const trend_window& w);
// One chart's line: minimum, maximum, middle, and the runs of equal, rising
// and non-rising values over the span.
std::string trend_statistics_line(const trend_series& chart, const trend_span& span);
// The three lines of m_zbzs_tj.
std::vector<std::string> trend_statistics(const trend_series& indicator, const trend_series& feature,
                                          const trend_window& w);

}  // namespace tesmira

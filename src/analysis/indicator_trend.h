#pragma once
// The indicator trend 指标走势 of the comprehensive page without its widgets:
// the indicator tree made from the management page's lists, the two line
// charts of a key or formula over the whole history (the value, and one
// feature of it), their y ranges, their places on the image and the
// statistics written under them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/line_chart.h"

namespace tesmira {

struct app_context;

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

// Both charts' points 1 .. n from the values of the history (one a draw, their
// absolute values charted) and the issues; last index n; the titles; the
// feature chart's value names (偶/奇, 合/质, 0/1/2, 小/大) or none.
void fill_trend_charts(const std::vector<std::int32_t>& values, const std::vector<std::int32_t>& issues,
                       const std::string& name, const trend_feature& feature, t_s_zsd& indicator,
                       t_s_zsd& feature_chart);

// --- painting ---------------------------------------------------------------------------

enum class trend_show { both = 0, indicator_only, feature_only };

// Before a paint: the first point shown of a chart painted for the first time
// (the last window of points), the feature chart following the indicator
// chart; each chart's y range by its mode; a feature chart with value names
// 0 .. count + 1. True when the indicator chart's values are all 999 (a key
// nothing computes): its range then starts at 0 and the page says
// "该指标不能访问".
bool prepare_trend_ranges(t_s_zsd& indicator, t_s_zsd& feature, std::int32_t main_count);

// The charts' places on a width x height image (width: the scroll bar's),
// text_height the height of a line of text; which is enabled follows `show`.
void place_trend_charts(t_s_zsd& indicator, t_s_zsd& feature, trend_show show, std::int32_t width,
                        std::int32_t height, std::int32_t text_height);

// --- statistics ---------------------------------------------------------------------------

// The records the statistics cover, by the indicator chart's statistics mode.
struct trend_span {
  std::int32_t from = 1;
  std::int32_t to = 0;
};
trend_span trend_statistics_span(const t_s_zsd& indicator);
// One chart's line: minimum, maximum, middle, and the runs of equal, rising
// and non-rising values over the span.
std::string trend_statistics_line(const t_s_zsd& chart, const trend_span& span);
// The three lines of m_zbzs_tj.
std::vector<std::string> trend_statistics(const t_s_zsd& indicator, const t_s_zsd& feature);

}  // namespace tesmira

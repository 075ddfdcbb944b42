#pragma once
// The three charts of the main numbers of a window of draws on the
// comprehensive page, each from the draw at the cursor:
// - 间隔分析: per draw, the gaps between neighbouring numbers as coloured
//   bands, or the numbers themselves joined by lines; all positions or one
//   pair of them;
// - 红号余数图: one small chart per position, its number's remainder by 3, 4
//   or 5, draw after draw;
// - 离中量: per draw, the mean, standard deviation or coefficient of
//   variation of the main numbers.
// Number G of a draw is its field G as stored.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "charts/chart_scene.h"
#include "charts/series_window.h"

namespace tesmira {

struct app_context;

// --- 间隔分析 ---------------------------------------------------------------------

// The items of cb_jjfx_showstyle, "全部显示" first.
const std::vector<std::string>& interval_styles();
// The pair of positions a style names ("3_1显示": 3 and 1), none for
// "全部显示" (and any text that names no pair of digits); trimmed first.
std::optional<std::pair<int, int>> interval_pair(const std::string& style);

// The colour of position G (1..7; position 7, which the 6-number game never
// has, is orange).
color interval_colour(int g);

struct interval_options {
  bool number_marks = false;  // 主号标识 (else 间距标识)
  std::optional<std::pair<int, int>> pair;
};

// A window read with the keys z_num1 .. z_num<main_count>. The y axis holds
// every value twice (so that a gap's label can sit half way up its band).
chart_scene interval_chart_scene(const series_window& w, std::int32_t main_count, std::int32_t main_max,
                                 const interval_options& o, std::int32_t width, std::int32_t height);
chart_scene interval_chart_at_cursor(app_context& ctx, const interval_options& o, std::int32_t shown,
                                     std::int32_t width, std::int32_t height);

// --- 红号余数图 --------------------------------------------------------------------

// One panel per position, remainders by `divisor` (3, 4 or 5). The issue
// labels go under the sixth panel, or under the last one of a kind with
// fewer numbers.
chart_scene number_remainder_scene(const series_window& w, std::int32_t main_count, std::int32_t divisor,
                                   std::int32_t width, std::int32_t height);
chart_scene number_remainder_at_cursor(app_context& ctx, std::int32_t divisor, std::int32_t shown,
                                       std::int32_t width, std::int32_t height);

// --- 离中量 -------------------------------------------------------------------------

enum class dispersion_mode { mean = 0, deviation, variation };

// What a draw's numbers plot at and the text above the point: the mean (to
// the nearest integer), the deviation x 10, the coefficient x 100; the text
// is the value to one decimal, the coefficient's followed by "%".
struct dispersion_value {
  std::int32_t y = 0;
  std::string text;
};
dispersion_value dispersion_of(const std::vector<std::int32_t>& numbers, dispersion_mode mode);

// A window read with the keys z_num1 .. z_num<main_count>.
chart_scene dispersion_chart_scene(const series_window& w, dispersion_mode mode, std::int32_t width,
                                   std::int32_t height);
chart_scene dispersion_chart_at_cursor(app_context& ctx, dispersion_mode mode, std::int32_t shown,
                                       std::int32_t width, std::int32_t height);

}  // namespace tesmira

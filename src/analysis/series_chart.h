#pragma once
// The series charts of the comprehensive page: one integer series per draw
// drawn as two line charts on one image, the series in the upper half and
// its amplitude (振幅, the absolute change from the draw before) in the lower
// half. 扩展系列一/二, 形态走势 and 指标组合 all chart this way; each gives a
// key or a formula and two titles.
//
// The cycle reads a window of 70 draws from the cursor (the series' range is
// taken over all of them, though at most shown + 1 are drawn), so that the
// range does not jump while the chart scrolls a few draws. The cursor is where
// it was afterwards; the store's records are not written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;

// How many draws the cycle reads from the cursor on.
inline constexpr std::int32_t series_cycle_draws = 70;

// The draws the cycle read and the values at each of them.
struct series_cycle {
  std::int32_t first_record = 0;         // the cursor's record; 0 when it stands on no draw
  std::vector<std::int32_t> issues;      // issues of first_record, first_record + 1, ..
  std::vector<std::int32_t> values;      // the series at each of them
  std::vector<std::int32_t> amplitudes;  // |value - value of the draw before|; |value| at draw 1
  // The range of both charts: the smallest and largest value, widened to
  // smallest + main_count - 1 when they are equal.
  std::int32_t smallest = 0;
  std::int32_t largest = 0;
  // Index into issues of the forecast row, or -1.
  int forecast_index = -1;

  bool empty() const { return values.empty(); }
};

// The cycle over an indicator key (any key zb_value_by_key takes; an unknown
// one is -999 at every draw and charted like any value).
series_cycle series_cycle_of_key(app_context& ctx, std::string_view key);

// The cycle over a formula, evaluated at each draw. False, with the
// evaluator's message in `error` and `out` untouched, when the evaluation
// fails at any draw of the window (an empty formula: "你还未输入公式").
bool series_cycle_of_formula(app_context& ctx, std::string_view formula, series_cycle& out, std::string& error);

// The cycle over values the caller computed, one per draw from the cursor
// (values[0] at the cursor's record); `before` is the value of the draw
// before the cursor's (ignored at draw 1). At most 70 values are used.
series_cycle series_cycle_of_values(app_context& ctx, std::vector<std::int32_t> values, std::int32_t before);

// The image parts of one chart (draw_series_chart's modes): whole image,
// upper or lower half, upper, middle or lower third.
enum class series_chart_part : std::uint8_t { whole = 0, upper_half, lower_half, upper_third, middle_third, lower_third };

// One chart of `values` (values[i] at record first_record + i, issues
// alike) over min .. max on a width x height image: at most shown + 1 points
// (shown 0: the first point only), a label every third draw, a purple dashed
// middle line at (max + min) / 2, each point after the first with its value
// above it. Plotted ten times enlarged, as the axis policy y_series_tenths.
chart_panel series_chart_panel(std::int32_t first_record, const std::vector<std::int32_t>& issues,
                               const std::vector<std::int32_t>& values, int forecast_index, series_chart_part part,
                               const std::string& title, std::int32_t min, std::int32_t max, std::int32_t width,
                               std::int32_t height, std::int32_t shown);

// The two charts of a cycle: the series over smallest .. largest titled
// `title` in the upper half, the amplitudes over 0 .. largest titled
// `amplitude_title` in the lower half (over 0 .. largest - smallest when the
// largest is not above 0). `shown` is the 显示N期 number.
chart_scene series_chart_scene(const series_cycle& c, std::int32_t shown, const std::string& title,
                               const std::string& amplitude_title, std::int32_t width, std::int32_t height);

}  // namespace tesmira

#pragma once
// The blue-number filter of the combination page (one special number): every
// number 1 .. special_max is tried as the special number of a forecast row
// appended to the history and kept when it passes the tab's conditions.
//
// The means of the last k draws are decimal numbers with one decimal; they and
// their bounds are compared in integer tenths, so that a mean equal to a bound
// is inside the range and no binary fraction decides a rounding.

#include <cstdint>
#include <string_view>
#include <vector>

#include "combine/condition_model.h"

namespace tesmira {

struct app_context;

inline constexpr std::string_view blue_forecast_refusal_message =
    "由于你未清除预测区，可能导至条件设置不对，现已将预测区清除，请重新设置条件，然后开始筛选。";

// The draws of each mean condition (slots 9 .. 13 of the blue tab).
inline constexpr int blue_mean_first_slot = 9;
int blue_mean_draws(int slot);  // 2, 3, 4, 5, 10; 0 for other slots

// sum / k in tenths, rounded to the nearest tenth with ties going down (the
// quarter values of the 4-draw mean: 33 / 4 = 8.25 gives 82, 35 / 4 = 8.75
// gives 87). k > 0.
std::int32_t mean_tenths(std::int64_t sum, int k);

// A typed decimal bound (trimmed; optional sign, digits with one optional
// point, optional exponent) as the tenths next to it: floor and ceiling of
// bound × 10, exact for any number of decimals. Anything else raises
// float_conversion_error. Magnitudes beyond 10^15 saturate.
struct tenths_bound {
  std::int64_t floor10 = 0;
  std::int64_t ceil10 = 0;
};
tenths_bound parse_tenths_bound(std::string_view text);
// from <= mean <= to, both bounds inclusive.
bool mean_in_bounds(std::int32_t mean10, std::string_view from, std::string_view to);

// The mean condition of slot 9 .. 13 for the record `row` of draw_store: the
// special numbers (field main_count + 1) of the k records ending at `row`
// (fewer at the start of the history), summed and divided by k.
std::int32_t blue_mean_at(const app_context& ctx, int row, int k);

// The custom indicators of the blue or secondary zone on the record under the
// cursor: each node's formula evaluated in history mode; a formula that does
// not evaluate, or a node without values, ends the checks without rejecting.
// A value outside a node's list adds a failure when the node is tolerant and
// rejects (false) otherwise.
bool zone_custom_checks(app_context& ctx, const tfqgl_selfzb& table, int& failures);

// 总容错 of a zone: with the band on, false when failures lies outside
// from .. to (their texts converted; conversion_error when not integers).
bool zone_band_passes(bool band_on, const std::string& from_text, const std::string& to_text, int failures);

struct blue_filter_outcome {
  // A forecast row was in the history: it has been removed, nothing ran.
  bool refused = false;
  // The kept numbers, ascending.
  std::vector<std::uint8_t> kept;
};

// Tf_zh.b_bluefilterClick without the window. The forecast row it appends is
// removed again on every path, also when a bound or band text that is not a
// number ends the run with its conversion error (then nothing is returned and
// the caller's results stay as they were). The cursor ends where it was.
blue_filter_outcome run_blue_filter(app_context& ctx, const condition_model& model);

// "过滤结果：共" + count + "个".
std::string blue_result_label(std::size_t count);
// A kept number as the run lists it: "03", "12".
std::string blue_result_line(int number);

// The forecast row of the blue tab's 加到预测区: placeholders 1 .. main_count
// in the main fields and `number` as the special number; an existing forecast
// row is overwritten, else one is appended. The cursor ends on it.
void put_blue_forecast_row(app_context& ctx, int number);

}  // namespace tesmira

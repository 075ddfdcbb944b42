#pragma once
// The tabs 遗漏值走势 and 单个取值遗漏走势: for each draw the omission of the
// value it holds (the draws since that value was last seen) with the change
// from the draw before, charted from the cursor; and for one chosen value the
// omission before each of its occurrences over the whole history.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"
#include "charts/occurrence_trend.h"
#include "charts/series_window.h"

namespace tesmira {

struct app_context;

// Element i: how many draws before i in a row differ from values[i] (0 when
// draw i - 1 holds it; all i earlier draws when none does).
std::vector<std::int32_t> omissions_of(const std::vector<std::int32_t>& values);

// --- 遗漏值走势 -------------------------------------------------------------------

struct omission_trend_options {
  std::int32_t shown = 36;        // 显示N期 (0 for a text that is none of them)
  bool limited = false;           // "限制y轴最大值"
  std::int32_t y_max = 100;       // its value
};

// The window of the chart and the two columns at its records.
struct omission_trend_data {
  series_window window;
  std::vector<std::int32_t> omission;  // at window.records[i]
  std::vector<std::int32_t> change;    // |omission - the draw before's|
  std::int32_t largest = 0;            // over up to 67 draws from the cursor
};

// Fills the omission and change work columns of up to 71 draws from two draws
// before the cursor (each from the whole history before it) and reads the
// window of `shown` draws from the cursor. The cursor stays.
omission_trend_data compute_omission_columns(app_context& ctx, std::int32_t shown);

// Upper panel "遗漏值", lower panel "遗漏值振幅", on one scale.
chart_scene omission_trend_scene(const omission_trend_data& d, const omission_trend_options& o, std::int32_t width,
                               std::int32_t height);

// --- 单个取值遗漏走势 -------------------------------------------------------------

using value_occurrence = occurrence_entry;

struct value_occurrence_list {
  // Oldest first; the last entry is the current omission at the last draw
  // when that draw does not hold the value.
  std::vector<value_occurrence> entries;
  std::int32_t largest = 0;
  // The first entry shown (1-based): the last 36 are shown first.
  std::int32_t first = 1;
};

inline constexpr int occurrences_per_view = occurrence_trend_window;

value_occurrence_list list_value_occurrences(const std::vector<std::int32_t>& issues,
                                             const std::vector<std::int32_t>& values, std::int32_t v);
value_occurrence_list list_value_occurrences_of_store(app_context& ctx, std::int32_t v);

// caption: the chosen value's text, the titles "的遗漏走势" and "的遗漏振幅走势"
// follow it.
chart_scene single_value_trend_scene(const value_occurrence_list& l, const std::string& caption, std::int32_t width,
                                   std::int32_t height);

// cb_dgqzylzs offers range_low .. range_high; a range wider than this offers
// its first values only (any other can still be typed).
inline constexpr std::int64_t value_choice_capacity = 2001;
std::vector<std::string> value_choice_items(std::int32_t low, std::int32_t high);
// The status note when the list was cut, else empty.
std::string value_choice_note(std::int32_t low, std::int32_t high);

}  // namespace tesmira

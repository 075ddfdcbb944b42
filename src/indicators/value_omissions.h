#pragma once
// Per-value omissions over a stretch of issues, as the tab 遗漏次数统计图 and
// the omission distribution table show them: for every value of the analysed
// range how often it occurred, its largest, smallest, average and last
// omission inside the stretch, and its current omission at the stretch's end.
// An omission is the number of draws between two occurrences of a value;
// draws before the stretch are not looked at, so the first occurrence's
// omission counts from the stretch's start.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/bar_chart.h"
#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;

// Values index the tables directly: 0 .. 2000.
inline constexpr int value_omission_capacity = 2001;
// Largest, smallest, average and last omission of a value the stretch lacks.
inline constexpr std::int32_t value_never = 9999;

struct value_omission_stat {
  std::int32_t count = 0;
  std::int32_t largest = value_never;
  std::int32_t smallest = value_never;
  std::int32_t average = value_never;
  std::int32_t last = value_never;
};

struct value_omissions {
  // Position p: key (the value) and current omission; sorting moves the
  // positions, the statistics stay with their value.
  bar_chart_model current{value_omission_capacity};
  std::vector<value_omission_stat> by_value = std::vector<value_omission_stat>(value_omission_capacity);
  // Record of the end issue - record of the start issue + 1.
  std::int32_t draw_count = 0;
  // Draws whose value the tables cannot hold, and range values outside them.
  int skipped_draws = 0;
  int skipped_range = 0;

  // The statistics of a value (a never-occurring value's for one outside the tables).
  const value_omission_stat& stat(std::int32_t v) const;
  std::int32_t current_of(std::int32_t v) const;
};

enum class omission_stretch_status { ok, reversed };

// Fills `out` for the values low .. high over the draws from the start issue
// to the end issue (an issue that no draw has stands for the cursor's draw).
// A stretch whose start lies after its end is refused and leaves `out` empty.
// The cursor stays where it is.
omission_stretch_status compute_value_omissions(app_context& ctx, value_omissions& out, std::int32_t from_issue,
                                                std::int32_t to_issue, std::int32_t low, std::int32_t high);

// The message of a refused stretch.
std::string reversed_stretch_message();
// "N 个值超出 0..2000，未计入" when values were left out, else empty.
std::string omission_skipped_text(const value_omissions& o);

// sum / count to the nearest integer, halves to the even neighbour, in
// integers (count > 0).
std::int64_t divide_half_even(std::int64_t sum, std::int64_t count);

struct omission_chart_options {
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  bool counts = true;  // figures as current omissions ("显示次数"), else shares of the stretch
};

// The bar chart 遗漏次数统计图 from the tables as they stand: the page from
// current.first, the bars the current omissions, the y scale from the
// largest current omission of low .. high, five rows of figures under it.
chart_scene omission_count_chart_scene(const value_omissions& o, const omission_chart_options& opt, std::int32_t width,
                                     std::int32_t height);

// The colour of a column's figures: black, or warmer the further the
// current omission passes the average, the last and the largest omission.
color omission_figure_colour(const value_omission_stat& s, std::int32_t current);

}  // namespace tesmira

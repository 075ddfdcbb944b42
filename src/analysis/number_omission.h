#pragma once
// The omission trend of one main number: every draw holding the number, with
// how many draws it had been missing before it, plus the current omission
// after the last draw that held it; charted 36 entries at a time as the
// omissions and their amplitudes, and handed to the analysis window as rows
// of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"
#include "charts/occurrence_trend.h"

namespace tesmira {

class t_s_dm;

using number_omission_entry = occurrence_entry;

// The entries of the chart of one number, however many: one per draw
// holding the number, and one more for the last draw when it does not.
struct number_omissions {
  std::vector<number_omission_entry> entries;
  std::int32_t largest = 0;
  // The entry shown first (1-based): the last 36 are shown.
  std::int32_t first_shown = 1;
};

inline constexpr std::int32_t number_omission_window = occurrence_trend_window;

// Over the main numbers (fields 1 .. main_count) of every record. The store
// is read, not moved.
number_omissions collect_number_omissions(const t_s_dm& store, std::int32_t main_count, std::int32_t number);

// The amplitude of entry e (1-based): |omission(e) - omission(e - 1)|, the
// omission itself at the first.
std::int32_t number_omission_amplitude(const number_omissions& n, std::size_t e);

// The two charts from entry first_shown on: the omissions titled
// number_text + "的遗漏走势" in the upper half, their amplitudes titled
// number_text + "的遗漏振幅走势" in the lower, both over 0 .. 10 s with s =
// largest div 10 + 1, each entry's issue written in two lines under it.
chart_scene number_omission_scene(const number_omissions& n, std::int32_t first_shown,
                                  const std::string& number_text, std::int32_t width, std::int32_t height);

}  // namespace tesmira

#pragma once
// The omission trend of one value over the draws that held it: for each
// occurrence the omission before it (the last entry may be the omission now,
// after the last draw), charted a window of entries at a time as the
// omissions over their amplitudes. The number omission trend of 综合分析 and
// the single-value omission trend of 指标剖析 are this one chart.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"

namespace tesmira {

struct occurrence_entry {
  std::int32_t issue = 0;
  std::int32_t omission = 0;
};

// Entries per view.
inline constexpr std::int32_t occurrence_trend_window = 36;

// The first entry (1-based) of the view that ends on the last entry.
std::int32_t last_occurrence_view(std::size_t entries);

// The amplitude of entry e (1-based): |omission(e) - omission(e - 1)|, the
// omission itself at the first; 0 outside the entries.
std::int32_t occurrence_amplitude(const std::vector<occurrence_entry>& entries, std::int32_t e);

// From entry first (below 1: from the first) on: the omissions titled
// caption + "的遗漏走势" in the upper half, their amplitudes titled caption +
// "的遗漏振幅走势" in the lower, both over 0 .. 10 s with s = largest div 10 + 1,
// each entry's issue written in two lines under it.
chart_scene occurrence_trend_scene(const std::vector<occurrence_entry>& entries, std::int32_t largest,
                                   std::int32_t first, const std::string& caption, std::int32_t width,
                                   std::int32_t height);

}  // namespace tesmira

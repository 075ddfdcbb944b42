/*
 * Scans the draws once in record order, turns the gaps between hits of one number into entries,
 * and hands them to the shared occurrence-trend functions for amplitudes and drawing.
 */
#include "analysis/number_omission.h"

#include <algorithm>

#include "core/draw_store.h"

namespace tesmira {

number_omissions collect_number_omissions(const t_s_dm& store, std::int32_t main_count, std::int32_t number) {
  number_omissions n;
  const int m = std::clamp<int>(main_count, 0, 14);
  const int count = store.count();
  int last_hit = 0;  // record of the draw that last held the number
  for (int r = 1; r <= count; ++r) {
    const draw_record& d = store.record(r);
    bool holds = false;
    // Stops at the first match, so a draw gives at most one entry.
    for (int g = 1; g <= m && !holds; ++g) holds = d[g] == number;
    if (!holds) continue;
    // With hits at records 3 and 5 of 7, this gives 3 - 1 - 0 = 2 and 5 - 1 - 3 = 1; the closing
    // entry after the loop gives 7 - 5 = 2.
    n.entries.push_back({d[0], r - 1 - last_hit});
    last_hit = r;
  }
  // The omission now, when the last draw did not hold the number.
  if (count > 0 && (n.entries.empty() || n.entries.back().issue != store.record(count)[0]))
    n.entries.push_back({store.record(count)[0], count - last_hit});
  for (const number_omission_entry& e : n.entries) n.largest = std::max(n.largest, e.omission);
  n.first_shown = last_occurrence_view(n.entries.size());
  return n;
}

std::int32_t number_omission_amplitude(const number_omissions& n, std::size_t e) {
  return e > n.entries.size() ? 0 : occurrence_amplitude(n.entries, static_cast<std::int32_t>(e));
}

chart_scene number_omission_scene(const number_omissions& n, std::int32_t first_shown,
                                  const std::string& number_text, std::int32_t width, std::int32_t height) {
  return occurrence_trend_scene(n.entries, n.largest, first_shown, number_text, width, height);
}

}  // namespace tesmira

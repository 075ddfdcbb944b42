/*
 * Counts how often two numbers fall in the same draw over a window of records, sorts the pairs
 * into two text lists by thresholds, and answers grid cells from the same matrix. count_pairs
 * fills the matrix and build_pair_table copies it in beside the thresholds. cell and cell_class
 * read that copy later, so the lists and the grid rest on the same counts.
 */
#include "stats/pair_matrix.h"

#include <algorithm>

#include "core/draw_store.h"
#include "core/kinds.h"

namespace tesmira {

std::int32_t pair_counts::at(int a, int b) const {
  if (a < 0 || a >= 50 || b < 0 || b >= 50) return 0;
  return counts[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

pair_counts count_pairs(const t_s_dm& store, int main_count, int last, int n) {
  pair_counts p;
  if (n <= 0 || last < 1 || last > store.count()) return p;
  const int m = std::clamp(main_count, 0, 14);
  // With last = 10 and n = 3 this reads records 10, 9 and 8. Both are positive here, so last - n
  // cannot overflow.
  for (int r = last; r >= 1 && r > last - n; --r) {
    const draw_record& d = store.record(r);
    // Both loops run over all positions, which keeps the matrix symmetric: a draw of 3 and 17 adds
    // one to [3][17], [17][3], [3][3] and [17][17].
    for (int i = 1; i <= m; ++i) {
      const std::int32_t a = d[i];
      if (a < 0 || a >= 50) continue;
      for (int j = 1; j <= m; ++j) {
        const std::int32_t b = d[j];
        if (b < 0 || b >= 50) continue;
        ++p.counts[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
      }
    }
  }
  return p;
}

std::string pair_line(int a, int b, std::int32_t count) {
  return num_two_digits(std::min(a, b)) + ":" + num_two_digits(std::max(a, b)) + "==>" + std::to_string(count) + "次";
}

pair_class classify_pair(std::int32_t count, std::int32_t xs, std::int32_t xk) {
  if (count > xs) return pair_class::together;
  if (count < xk) return pair_class::apart;
  return pair_class::plain;
}

pair_table build_pair_table(const pair_counts& counts, int main_max, std::int32_t xs, std::int32_t xk) {
  pair_table t;
  t.size = std::clamp(main_max, 0, 49);
  t.xs = xs;
  t.xk = xk;
  t.counts = counts;
  for (int b = 1; b <= t.size; ++b)
    for (int a = 1; a < b; ++a) {
      const std::int32_t c = counts.at(b, a);
      switch (classify_pair(c, xs, xk)) {
        case pair_class::together: t.together.push_back(pair_line(a, b, c)); break;
        case pair_class::apart: t.apart.push_back(pair_line(a, b, c)); break;
        case pair_class::plain: break;
      }
    }
  return t;
}

std::string pair_table::cell(int c, int r) const {
  if (c < 0 || r < 0 || c > size || r > size || (c == 0 && r == 0) || c == r) return {};
  if (r == 0) return std::to_string(c);
  if (c == 0) return std::to_string(r);
  return std::to_string(counts.at(c, r));
}

pair_class pair_table::cell_class(int c, int r) const {
  if (c <= 0 || r <= 0 || c > size || r > size || c == r) return pair_class::plain;
  return classify_pair(counts.at(c, r), xs, xk);
}

}  // namespace tesmira

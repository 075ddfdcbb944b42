/*
 * Turns value lists and past draws into lookup tables, so that testing a combination need not walk
 * the history again. A value_set answers whether a measured value is listed, a last_seen_table
 * gives the latest record at which a series had a value, and history_snapshot derives masks,
 * omissions, heat and distances from the draw store. The tables describe the draws present when
 * they were built, so they must be rebuilt after draws are added.
 */
#include "combine/fast_history.h"

#include <algorithm>
#include <cstdlib>

#include "core/app_context.h"

namespace tesmira {

namespace {
// A byte table beyond this many values is no longer worth its cache lines.
constexpr std::int64_t dense_limit = std::int64_t{1} << 16;
// Bounds the span of values, not the number of draws; wider series use sorted pairs, whose size
// follows the number of draws.
constexpr std::int64_t dense_series_limit = std::int64_t{1} << 20;
}  // namespace

// The range of the list picks one of three forms: 1 and 3 become the bits 10, -5 and 70 a table of
// 76 flags starting at -5, and 0 and 100000 a sorted list. Duplicates do no harm in any of them.
value_set::value_set(const tseqlist& list) {
  empty_ = list.count() == 0;
  if (empty_) return;
  std::int64_t lo = *std::min_element(list.begin(), list.end());
  std::int64_t hi = *std::max_element(list.begin(), list.end());
  small_ = lo >= 0 && hi < 64;
  if (small_) {
    for (const std::int32_t v : list) bits_ |= std::uint64_t{1} << v;
    return;
  }
  // The ends are held in 64 bits, so the difference cannot overflow even for extreme values.
  if (hi - lo < dense_limit) {
    dense_ = true;
    low_ = lo;
    flags_.assign(static_cast<std::size_t>(hi - lo + 1), 0);
    for (const std::int32_t v : list) flags_[static_cast<std::size_t>(v - lo)] = 1;
    return;
  }
  sorted_.assign(list.begin(), list.end());
  std::sort(sorted_.begin(), sorted_.end());
}

bool value_set::contains_sorted(std::int32_t v) const { return std::binary_search(sorted_.begin(), sorted_.end(), v); }

// Records count from 1, so 0 can stand for a value never seen. The series 5, 7, 5 gives low_ 5 and
// the entries 3, 0, 2.
void last_seen_table::build(const std::vector<std::int32_t>& series) {
  n_ = static_cast<std::int32_t>(series.size());
  last_.clear();
  sparse_.clear();
  dense_ = true;
  low_ = 0;
  if (series.empty()) return;
  const std::int64_t lo = *std::min_element(series.begin(), series.end());
  const std::int64_t hi = *std::max_element(series.begin(), series.end());
  if (hi - lo < dense_series_limit) {
    low_ = lo;
    last_.assign(static_cast<std::size_t>(hi - lo + 1), 0);
    // Walks forward, so a later record overwrites an earlier one with the same value.
    for (std::size_t j = 0; j < series.size(); ++j)
      last_[static_cast<std::size_t>(series[j] - lo)] = static_cast<std::int32_t>(j + 1);
    return;
  }
  dense_ = false;
  for (std::size_t j = 0; j < series.size(); ++j) sparse_.emplace_back(series[j], static_cast<std::int32_t>(j + 1));
  // Stable by value, so the last of equal values is the latest record.
  std::stable_sort(sparse_.begin(), sparse_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
}

// Steps back from the first greater value to the last pair not above v. With the pairs (5,1),
// (5,3), (9,2), looking up 5 gives 3, while 6 lands on the same pair, differs and gives 0.
std::int32_t last_seen_table::lookup_sparse(std::int32_t v) const {
  auto it = std::upper_bound(sparse_.begin(), sparse_.end(), v,
                             [](std::int32_t x, const auto& e) { return x < e.first; });
  if (it == sparse_.begin()) return 0;
  --it;
  return it->first == v ? it->second : 0;
}

void history_snapshot::build(const app_context& ctx) {
  const t_s_dm& ds = ctx.draw_store;
  history = ds.count();
  main_count = std::clamp(ctx.kind.main_count, 0, 7);
  const int m = main_count;
  // A single number outside 0 .. 63 in any draw clears this for the whole history, as a 64-bit
  // mask cannot hold it.
  numbers_in_range = true;
  for (int j = 1; j <= history; ++j)
    for (int i = 1; i <= m; ++i) {
      const std::int32_t v = ds.record(j)[i];
      if (v < 0 || v >= 64) numbers_in_range = false;
    }

  previous_mask = 0;
  neighbour_mask = 0;
  if (history > 0)
    for (int i = 1; i <= m; ++i) {
      const std::int64_t v = ds.record(history)[i];
      if (v >= 0 && v < 64) previous_mask |= std::uint64_t{1} << v;
      // Taken from the value itself, so that -1 and 64 still have a neighbour here.
      for (const std::int64_t n : {v - 1, v + 1})
        if (n >= 0 && n < 64) neighbour_mask |= std::uint64_t{1} << n;
    }

  // Omission: the first record met walking back from the last that holds v.
  omission.fill(history);
  // Each number leaves the pending set at its first hit, so older draws cannot overwrite its
  // omission. With 10 draws, a number last seen in record 8 gets 2, and one never seen keeps 10.
  std::uint64_t pending = ~std::uint64_t{0};
  for (int j = history, k = 0; j >= 1 && pending != 0; --j, ++k) {
    for (int i = 1; i <= m; ++i) {
      const std::int32_t v = ds.record(j)[i];
      if (v < 0 || v >= 64) continue;
      const std::uint64_t bit = std::uint64_t{1} << v;
      if (pending & bit) {
        omission[static_cast<std::size_t>(v)] = k;
        pending &= ~bit;
      }
    }
  }

  // Cold / warm / hot over the window of draws before the test row; a number
  // outside 1 .. main_max has no counter and counts as drawn 0 times.
  const std::int32_t max_v = std::min(ctx.kind.main_max, 63);
  std::array<std::int32_t, 64> counter{};
  // A history shorter than the window is simply counted whole.
  for (int t = 0, j = history; t < ctx.coldhot.cold_hot_window && j >= 1; ++t, --j)
    for (int i = 1; i <= m; ++i) {
      const std::int32_t v = ds.record(j)[i];
      if (v >= 1 && v <= max_v) ++counter[static_cast<std::size_t>(v)];
    }
  heat_mask = {};
  for (int v = 0; v < 64; ++v) {
    const std::int32_t c = (v >= 1 && v <= max_v) ? counter[static_cast<std::size_t>(v)] : 0;
    // The cold limit is tested first and wins if the limits overlap. With cold_max 2 and hot_min
    // 5, a count of 2 gives 0, 3 or 4 gives 1, and 5 gives 2.
    std::uint8_t h = 2;
    if (c <= ctx.coldhot.cold_max) h = 0;
    else if (c < ctx.coldhot.hot_min) h = 1;
    heat[static_cast<std::size_t>(v)] = h;
    heat_mask[h] |= std::uint64_t{1} << v;
  }

  for (int v = 0; v < 64; ++v) {
    // 255 stands when there is no previous draw and also caps larger distances. After a draw of 3
    // and 20, the number 10 gets 7.
    std::int32_t d = 255;
    if (history > 0)
      for (int i = 1; i <= m; ++i) {
        const std::int64_t e = std::abs(static_cast<std::int64_t>(v) - ds.record(history)[i]);
        if (e < d) d = static_cast<std::int32_t>(e);
      }
    distance[static_cast<std::size_t>(v)] = d;
  }
}

}  // namespace tesmira

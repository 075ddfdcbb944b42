/*
 * Computes the value of a prepared key for the combination held in cur, which must be filled in
 * beforehand. eval_key takes the key by index and switches on its kind: some forms need only the
 * ready sum or mask, others go over the numbers from position 1 to k, and a few run a function on
 * the scratch record. Walks go to eval_walk, which gets the base value from eval_key or
 * formula_value and measures it against stored history. The gap forms subtract each number from
 * the next and so rely on ascending order.
 */
#pragma once
// A key's fast form evaluated on the combination under test; inline, since
// the per-combination checks and the formula runner call it for every value.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "combine/fast_filter_parts.h"
#include "core/compound.h"

namespace tesmira {

inline std::int32_t fast_filter::impl::eval_walk(const fast_key& key) {
  std::int32_t v;
  if (key.base_key >= 0) {
    v = eval_key(key.base_key);
  } else {
    bool ok = false;
    v = formula_value(key.base_formula, ok);
  }
  switch (key.walk) {
    case walk_kind::omission: return key.seen.omission(v);
    case walk_kind::amplitude: return wrapped_abs_diff(v, key.previous);
    case walk_kind::omission_amplitude:
      // Without history the earlier omission counts as 0, so the new omission is compared with 0.
      return wrapped_abs_diff(key.seen.omission(v), hist.history > 0 ? key.previous_omission : 0);
    case walk_kind::amplitude_omission: return key.seen.omission(wrapped_abs_diff(v, key.previous));
  }
  return 0;
}

inline std::int32_t fast_filter::impl::eval_key(int index) {
  const fast_key& key = keys[static_cast<std::size_t>(index)];
  const auto& a = cur.a;
  const int m = cur.k;
  switch (key.kind) {
    case fk::constant: return key.value;
    case fk::sum: return cur.sum;
    case fk::sum_table: {
      std::int32_t s = 0;
      // The mask keeps the index inside the 64 entries that the key's table provides.
      for (int i = 1; i <= m; ++i) s += key.table[static_cast<std::size_t>(a[static_cast<std::size_t>(i)] & 63)];
      return s;
    }
    case fk::count_mask: return std::popcount(cur.mask & key.mask);
    case fk::sum_tail: return cur.sum % 10;
    case fk::average:
      if (m == 0) return 0;
      // Rounds to the nearest whole number: a sum of 101 over 6 numbers is 16.83, plus 0.5 is
      // 17.33, cut to 17.
      return static_cast<std::int32_t>(std::trunc(static_cast<double>(cur.sum) / m + 0.5));
    case fk::tail_groups: {
      std::uint32_t seen = 0;
      // One bit per last digit, so repeats fall together: 3, 13 and 24 set bits 3 and 4 and give
      // 2.
      for (int i = 1; i <= m; ++i) seen |= 1u << (a[static_cast<std::size_t>(i)] % 10);
      return std::popcount(seen);
    }
    case fk::field: return a[static_cast<std::size_t>(key.x)];
    case fk::field_tail: return a[static_cast<std::size_t>(key.x)] % 10;
    case fk::field_sum: return a[static_cast<std::size_t>(key.x)] + a[static_cast<std::size_t>(key.y)];
    case fk::field_diff: return a[static_cast<std::size_t>(key.x)] - a[static_cast<std::size_t>(key.y)];
    case fk::field_abs_diff: return std::abs(a[static_cast<std::size_t>(key.x)] - a[static_cast<std::size_t>(key.y)]);
    case fk::field_omission: return key.table[static_cast<std::size_t>(a[static_cast<std::size_t>(key.x)] & 63)];
    case fk::consecutive: {
      std::int32_t c = 0;
      for (int i = 2; i <= m; ++i) c += a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)] == 1;
      return c;
    }
    case fk::pairs_mask: {
      // Both of two neighbours in the class: neighbours of an ascending set are
      // consecutive members of its mask.
      std::int32_t c = 0;
      for (int i = 2; i <= m; ++i)
        c += ((key.mask >> a[static_cast<std::size_t>(i)]) & (key.mask >> a[static_cast<std::size_t>(i - 1)]) & 1u) != 0;
      return c;
    }
    case fk::longest_run: {
      std::int32_t best = 1, run = 1;
      for (int i = 2; i <= m; ++i) {
        run = a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)] == 1 ? run + 1 : 1;
        best = std::max(best, run);
      }
      return best;
    }
    case fk::max_gap: {
      std::int32_t r = 1;
      for (int i = 2; i <= m; ++i) r = std::max(r, a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]);
      return r;
    }
    case fk::min_gap: {
      // With fewer than two numbers there is no gap to lower this, and 999 is the result.
      std::int32_t r = 999;
      for (int i = 2; i <= m; ++i) r = std::min(r, a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]);
      return r;
    }
    case fk::distinct_gaps: {
      if (m < 3) return 1;
      std::uint64_t seen = 0;
      for (int i = 2; i <= m; ++i) seen |= bit((a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]) & 63);
      return std::popcount(seen);
    }
    case fk::ac: {
      if (m < 2) return 0;
      std::uint64_t seen = 0;
      for (int i = 1; i <= m; ++i)
        for (int j = i + 1; j <= m; ++j)
          seen |= bit((a[static_cast<std::size_t>(j)] - a[static_cast<std::size_t>(i)]) & 63);
      // Distinct differences less the count of numbers minus one. For 1, 2, 4, 7 the differences
      // are 1, 2, 3, 5 and 6, so 5 - 3 = 2.
      return std::popcount(seen) - (m - 1);
    }
    case fk::spread: {
      if (m == 0) return 0;
      if (m == 1) return 255;
      std::int32_t r = 0;
      for (int i = 1; i <= m; ++i) {
        // The distance to the nearer neighbour; the ends have only one. The largest of these is
        // the result: 3, 5, 12 give 2, 2 and 7, hence 7.
        std::int32_t d = 255;
        if (i > 1) d = std::min(d, a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]);
        if (i < m) d = std::min(d, a[static_cast<std::size_t>(i + 1)] - a[static_cast<std::size_t>(i)]);
        r = std::max(r, d);
      }
      return r;
    }
    case fk::neighbours: return std::popcount(cur.mask & key.mask);
    // Counts numbers with a direct neighbour in the same combination: 4, 5, 9 give 2.
    case fk::neighbours_self: return std::popcount(cur.mask & ((cur.mask << 1) | (cur.mask >> 1)));
    case fk::deviation: {
      std::int32_t r = 0;
      for (int i = 1; i <= m; ++i) r = std::max(r, key.table[static_cast<std::size_t>(a[static_cast<std::size_t>(i)] & 63)]);
      return r;
    }
    case fk::scratch_fn: ready_scratch(); return key.fn(*scratch);
    case fk::scratch_compound: {
      // The scratch record has to be made ready before the function reads it.
      ready_scratch();
      const auto v = zb_compound_by_key(*scratch, key.text);
      // A compound without a result gives the same value that key_for assigns to texts with no
      // known tag.
      return v ? *v : unknown_key_value;
    }
    case fk::walk: return eval_walk(key);
  }
  return 0;
}

}  // namespace tesmira

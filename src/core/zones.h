#pragma once
// Three shared classifications of the current kind's numbers: the zone tables
// (1 .. main_max cut into k equal zones, k = 2 .. 15), the number groups that
// order the columns of the omission tables, and the cold/warm/hot classes of
// the main and special numbers over a window of recent draws.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/value_lists.h"

namespace tesmira {

struct app_context;

inline constexpr int zone_min_k = 2;
inline constexpr int zone_max_k = 15;

// The equal partition of first .. last into k zones: b[0] = first - 1, zone j
// holds b[j - 1] + 1 .. b[j], b[k] = last; every zone is (last - first + 1)
// div k wide and the last (last - first + 1) mod k zones one wider. An empty
// range (last < first) gives k empty zones, every bound first - 1. Bounds are
// written to b[0 .. k] as far as b reaches; a k below 1 writes b[0] only.
void zone_split(int k, std::int32_t first, std::int32_t last, std::span<std::int32_t> b);

struct zone_tables {
  // zone_bounds[k][0 .. k] for k = 2 .. 15 (rows 0 and 1 unused). The middle
  // bound of k = 2 is the big/small bound, the inner bounds of k = 3 the
  // small/middle/big bounds.
  std::array<std::array<std::int32_t, zone_max_k + 1>, zone_max_k + 1> zone_bounds{};

  // Built for 1 .. 33, the range of the context's start-up kind, so the
  // tables are usable before the first zone_build_tables.
  zone_tables();
  void build(std::int32_t main_max);
};

// zone_split(k, 1, main_max) into ctx.zones.zone_bounds[k] for k = 2 .. 15;
// run at start and whenever main_max changes.
void zone_build_tables(app_context& ctx);

// Number groups: up to 20 groups of values (2000 each), read one after the other.
struct number_group_table {
  static constexpr int max_groups = 20;
  static constexpr int group_capacity = 2000;
  // Group g (1 .. transform_group_count) is transform_groups[g - 1].
  std::array<tseqlist, max_groups> transform_groups;
  std::uint8_t transform_group_count = 0;  // groups in use, 0 = none
  // transform_group_ends[i] = total size of groups 1 .. i (index 0 holds 0).
  std::array<std::int32_t, max_groups + 1> transform_group_ends{};

  // Groups the values first .. last by the item index of the pages' ordering
  // combo: 0 常规顺序 (one group), 1 按质合 (primes, 1 included, then the
  // others), 2 .. 20 by the remainder modulo mode (remainder 0 first; for 2
  // the even values come first). Any other mode leaves no group. A negative
  // value goes to the group of its non-negative remainder.
  void transform_group(int mode, std::int32_t first, std::int32_t last);
  // The value at a 1-based position of the groups read in order; 1 when no
  // group is in use, -1 for a position outside 1 .. total size.
  std::int32_t transform_value(std::int32_t position) const;
};

void transform_group(app_context& ctx, int mode, std::int32_t first, std::int32_t last);
std::int32_t transform_value(const app_context& ctx, std::int32_t position);

// The Chinese numeral of 0 .. 15 ("零" .. "十五") into text; any other n
// leaves text as it was.
void num_chinese(int n, std::string& text);

struct coldhot_state {
  // Settings (read from the settings store by the start-up; these are the
  // defaults it writes when a value is missing).
  std::int32_t cold_hot_window = 30;          // qs: main numbers, draws counted
  std::int32_t cold_max = 2;                  // coldcs: drawn at most this often -> cold
  std::int32_t hot_min = 8;                   // hotcs: at least this often -> hot
  std::int32_t special_cold_hot_window = 16;  // f_qs
  std::int32_t special_cold_max = 0;          // f_coldcs
  std::int32_t special_hot_min = 2;           // f_hotcs
  // The six values above as this run last read them from the settings store
  // or wrote them there: a value the store holds otherwise was changed by
  // someone else since (an editor, another copy of the program).
  std::array<std::int32_t, 6> stored = {30, 2, 8, 16, 0, 2};

  // The classes at the issue last passed to zb_fill_coldhot_lists, ascending.
  tseqlist cold_numbers;
  tseqlist warm_numbers;
  tseqlist hot_numbers;
  tseqlist special_cold_numbers;
  tseqlist special_warm_numbers;
  tseqlist special_hot_numbers;
};

// Refills the six class lists for the draw with that issue of ctx.draw_store:
// each number 1 .. main_max (1 .. special_max) is counted over the window of
// draws that ends with, and includes, that draw (fewer at the start of the
// history); at most cold_max -> cold, below hot_min -> warm, else hot. An
// issue the store does not hold changes nothing. The cursor is returned to
// the record that was current, and the store is left in its key state.
void zb_fill_coldhot_lists(app_context& ctx, std::int32_t issue);

}  // namespace tesmira

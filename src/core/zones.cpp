#include "core/zones.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/indicators.h"

namespace tesmira {

void zone_split(int k, std::int32_t first, std::int32_t last, std::span<std::int32_t> b) {
  if (b.empty()) return;
  b[0] = first - 1;
  if (k < 1) return;
  // Widened so that a range spanning most of int32 cannot overflow; a range
  // with last < first is empty, which the unguarded division would turn into
  // negative widths and bounds running backwards.
  const std::int64_t n = std::max<std::int64_t>(0, std::int64_t{last} - first + 1);
  const std::int64_t w = n / k;
  const std::int64_t r = n % k;
  std::int64_t bound = std::int64_t{first} - 1;
  const std::size_t reach = std::min<std::size_t>(static_cast<std::size_t>(k) + 1, b.size());
  for (std::size_t j = 1; j < reach; ++j) {
    bound += w + (static_cast<std::int64_t>(j) > k - r ? 1 : 0);
    b[j] = static_cast<std::int32_t>(bound);
  }
}

zone_tables::zone_tables() { build(33); }

void zone_tables::build(std::int32_t main_max) {
  for (int k = zone_min_k; k <= zone_max_k; ++k) zone_split(k, 1, main_max, zone_bounds[static_cast<std::size_t>(k)]);
}

void zone_build_tables(app_context& ctx) { ctx.zones.build(ctx.kind.main_max); }

void number_group_table::transform_group(int mode, std::int32_t first, std::int32_t last) {
  for (tseqlist& g : transform_groups) g.clear();
  transform_group_count = 0;
  transform_group_ends.fill(0);

  int groups = 0;
  if (mode == 0) groups = 1;
  else if (mode == 1) groups = 2;
  else if (mode >= 2 && mode <= max_groups) groups = mode;
  if (groups == 0) return;

  // Walked ascending, so every group is ascending. The walk ends early once
  // every group in use is full: nothing further could be stored.
  for (std::int64_t v = first; v <= last; ++v) {
    std::size_t g = 0;
    if (mode == 1) g = zb_is_prime(static_cast<std::int32_t>(v)) == 1 ? 0 : 1;
    else if (mode >= 2) g = static_cast<std::size_t>(((v % mode) + mode) % mode);
    if (transform_groups[g].count() < group_capacity) {
      transform_groups[g].add(static_cast<std::int32_t>(v));
    } else {
      bool all_full = true;
      for (int i = 0; i < groups; ++i)
        if (transform_groups[static_cast<std::size_t>(i)].count() < group_capacity) all_full = false;
      if (all_full) break;
    }
  }

  transform_group_count = static_cast<std::uint8_t>(groups);
  for (int i = 1; i <= groups; ++i)
    transform_group_ends[static_cast<std::size_t>(i)] =
        transform_group_ends[static_cast<std::size_t>(i - 1)] + transform_groups[static_cast<std::size_t>(i - 1)].count();
}

std::int32_t number_group_table::transform_value(std::int32_t position) const {
  if (transform_group_count == 0) return 1;
  for (int g = 1; g <= transform_group_count; ++g) {
    if (position <= transform_group_ends[static_cast<std::size_t>(g)])
      return transform_groups[static_cast<std::size_t>(g - 1)].item(position - transform_group_ends[static_cast<std::size_t>(g - 1)]);
  }
  return -1;
}

void transform_group(app_context& ctx, int mode, std::int32_t first, std::int32_t last) {
  ctx.number_groups.transform_group(mode, first, last);
}

std::int32_t transform_value(const app_context& ctx, std::int32_t position) {
  return ctx.number_groups.transform_value(position);
}

void num_chinese(int n, std::string& text) {
  static constexpr const char* numerals[] = {"零", "一", "二", "三", "四", "五", "六", "七",
                                             "八", "九", "十", "十一", "十二", "十三", "十四", "十五"};
  if (n >= 0 && n <= 15) text = numerals[n];
}

namespace {

constexpr int max_number = 255;

// Classifies 1 .. highest by their counters into the three lists.
void classify(const std::array<std::int32_t, max_number + 1>& counter, int highest, std::int32_t cold_max,
              std::int32_t hot_min, tseqlist& cold, tseqlist& warm, tseqlist& hot) {
  cold.clear();
  warm.clear();
  hot.clear();
  for (int v = 1; v <= highest; ++v) {
    const std::int32_t c = counter[static_cast<std::size_t>(v)];
    if (c <= cold_max) cold.add(v);
    else if (c < hot_min) warm.add(v);
    else hot.add(v);
  }
}

// Counts fields first_field .. first_field + fields - 1 of the `window` draws
// ending with record `at` (fewer when the history begins sooner). Numbers
// outside 1 .. highest have no counter and are skipped.
void count_window(const t_s_dm& store, int at, std::int32_t window, int first_field, int fields, int highest,
                  std::array<std::int32_t, max_number + 1>& counter) {
  counter.fill(0);
  const int oldest = window <= 0 ? at + 1 : static_cast<int>(std::max<std::int64_t>(1, std::int64_t{at} - window + 1));
  for (int n = at; n >= oldest; --n) {
    const draw_record& r = store.record(n);
    for (int i = first_field; i < first_field + fields; ++i) {
      const std::int32_t v = r[i];
      if (v >= 1 && v <= highest) ++counter[static_cast<std::size_t>(v)];
    }
  }
}

}  // namespace

void zb_fill_coldhot_lists(app_context& ctx, std::int32_t issue) {
  t_s_dm& store = ctx.draw_store;
  const int remembered_recno = store.recno();
  const std::int32_t remembered_issue = store.field(0);

  if (!store.locate_issue(issue)) {
    // Nothing moved; the key state names the remembered draw, as the lookup
    // idiom would leave it.
    store.set_field(0, remembered_issue);
    return;
  }
  const int at = store.recno();

  // The number fields end at 50; counts beyond that (never in a real kind)
  // are cut there rather than read past the record.
  const int m = std::clamp(ctx.kind.main_count, 0, draw_record_fields - 1);
  const int s = std::clamp(ctx.kind.special_count, 0, draw_record_fields - 1 - m);
  const int main_highest = std::clamp(ctx.kind.main_max, 0, max_number);
  const int special_highest = std::clamp(ctx.kind.special_max, 0, max_number);
  coldhot_state& ch = ctx.coldhot;

  std::array<std::int32_t, max_number + 1> counter{};
  count_window(store, at, ch.cold_hot_window, 1, m, main_highest, counter);
  classify(counter, main_highest, ch.cold_max, ch.hot_min, ch.cold_numbers, ch.warm_numbers, ch.hot_numbers);
  count_window(store, at, ch.special_cold_hot_window, m + 1, s, special_highest, counter);
  classify(counter, special_highest, ch.special_cold_max, ch.special_hot_min, ch.special_cold_numbers,
           ch.special_warm_numbers, ch.special_hot_numbers);

  // Back to the very record that was current (by its index, so duplicate
  // issues cannot send the cursor elsewhere), in the key state of the lookup.
  store.set_field(0, remembered_issue);
  if (remembered_recno >= 1) store.go_to(remembered_recno);
}

}  // namespace tesmira

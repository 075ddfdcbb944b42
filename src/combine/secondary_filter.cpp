/*
 * Finds the special-number pairs that meet the secondary zone's conditions. run_secondary_filter
 * settles the refusals first, then lets generate_secondary_pairs walk the candidates and call
 * test_secondary_pair on each. The test writes the pair into a temporary last record of the shared
 * draw_store, reads indicators there and drops the record, so the store's count and cursor are
 * working state throughout a run. The remaining functions turn pairs into captions, list lines and
 * the forecast row, and read saved lists back.
 */
#include "combine/secondary_filter.h"

#include <algorithm>

#include "combine/blue_filter.h"
#include "combine/filter_run.h"
#include "combine/forecast_refusal.h"
#include "combine/pairing.h"
#include "combine/result_list.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/kinds.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// The slot selects both the switch in zone.conditions and the value list from secondary_values;
// the key names the indicator to compute.
struct secondary_check {
  int slot;
  const char* key;
};
// In the order the test applies them (slot 4 is not offered).
constexpr secondary_check secondary_checks[] = {{1, "f_num1"}, {2, "f_num2"},   {3, "f_aver"},   {5, "f_hz"},
                                                {6, "f_cz"},   {7, "f_num1yl"}, {8, "f_num2yl"}};

bool in_list(const tseqlist& list, std::int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// The generator's state: the numbers chosen so far, bankers first.
struct pair_walk {
  // References to the caller's objects, which must outlive the walk.
  const secondary_conditions& zone;
  const tseqlist& list;
  const std::function<bool(special_pair)>& test;
  std::vector<special_pair>& out;
  int depth = 0;
  std::array<int, 3> chosen{};

  // Considers the list items below `index`, which counts from 1. For the list 1, 2, 3 without
  // bankers, run(4) yields (2, 3), (1, 3), (1, 2).
  void run(int index) {
    if (depth > 2) return;
    if (depth == 2) {
      // Free numbers arrive in falling order, but a banker sits in chosen[1] whatever its size:
      // banker 5 may be joined by 9 or by 3. Both must come out smaller first.
      const int a = std::min(chosen[1], chosen[2]);
      const int b = std::max(chosen[1], chosen[2]);
      const special_pair p{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
      if (test(p)) out.push_back(p);
      return;
    }
    // The list is used up with fewer than two numbers chosen, so no pair comes of this branch.
    if (index == 1) return;
    const int v = list.item(index - 1);
    // Bankers are already in `chosen`; taking one again would pair it with itself.
    if (v >= 1 && v <= number_capacity && zone.selectable[static_cast<std::size_t>(v)] != 0 &&
        zone.banker[static_cast<std::size_t>(v)] == 0) {
      chosen[static_cast<std::size_t>(++depth)] = v;
      run(index - 1);
      // Only the depth is undone; the old entry in `chosen` is overwritten by the next number
      // taken.
      --depth;
    }
    run(index - 1);
  }
};

}  // namespace

std::string secondary_kind_refusal_message(int special_count) {
  return "副区过滤只用于开出两个特别号的彩种，当前彩种开出" + std::to_string(special_count) + "个特别号。";
}

void generate_secondary_pairs(const secondary_conditions& zone, int special_max,
                              const std::function<bool(special_pair)>& test, std::vector<special_pair>& out) {
  // Keeps the indexes into `selectable` and `banker` within number_capacity.
  const int top = std::clamp(special_max, 0, number_capacity);
  tseqlist list;
  for (int n = 1; n <= top; ++n)
    if (zone.selectable[static_cast<std::size_t>(n)] != 0) list.add(n);
  pair_walk walk{zone, list, test, out};
  // Bankers take the first places before the walk begins. With one, the walk seeks a single
  // partner; with two, it starts at depth 2 and tests just that pair.
  for (int n = 1; n <= top; ++n) {
    if (zone.banker[static_cast<std::size_t>(n)] == 0) continue;
    if (++walk.depth > 2) return;  // more bankers than a pair holds
    walk.chosen[static_cast<std::size_t>(walk.depth)] = n;
  }
  // One past the last item, since run looks at index - 1.
  walk.run(list.count() + 1);
}

bool test_secondary_pair(app_context& ctx, const condition_model& model, special_pair pair) {
  t_s_dm& ds = ctx.draw_store;
  const int before = ds.count();
  // Drops the test row on early returns and exceptions. On the full path the row is already gone,
  // and the count check makes this do nothing.
  struct test_row_scope {
    t_s_dm& ds;
    int before;
    ~test_row_scope() {
      if (ds.count() > before) ds.set_count(before);
    }
  } scope{ds, before};
  ds.append();
  const int row = ds.recno();
  ds.record(row) = draw_record{};
  const int m = ctx.kind.main_count;
  // The special numbers follow the main ones: with six main numbers they are fields 7 and 8.
  ds.set_field(m + 1, pair.first);
  ds.set_field(m + 2, pair.second);
  ds.set_field(0, test_issue);

  const secondary_conditions& zone = model.secondary;
  int failures = 0;
  for (const secondary_check& c : secondary_checks) {
    const condition_switch& sw = zone.conditions[static_cast<std::size_t>(c.slot)];
    const tseqlist* list = model.secondary_values(c.slot);
    // A condition that is switched off or has no values to match counts neither for nor against
    // the pair.
    if (!sw.enabled || list == nullptr || list->count() == 0) continue;
    // Puts the cursor back on the test row for each indicator, wherever the last evaluation left
    // it.
    ds.go_to(row);
    const std::int32_t v = zb_value_by_key(ctx, c.key);
    if (in_list(*list, v)) continue;
    // A miss without tolerance rejects the pair at once; a tolerated one is only counted, for the
    // band at the end.
    if (!sw.tolerance) return false;
    ++failures;
  }
  if (zone.custom_on) {
    ds.go_to(row);
    if (!zone_custom_checks(ctx, zone.secondary_custom_indicators, failures)) return false;
  }
  ds.set_count(before);
  // Judges the tolerated misses together, when no condition has rejected the pair outright.
  return zone_band_passes(zone.rcnum_limit, zone.rcnum_from, zone.rcnum_to, failures);
}

secondary_filter_outcome run_secondary_filter(app_context& ctx, const condition_model& model) {
  secondary_filter_outcome out;
  t_s_dm& ds = ctx.draw_store;
  const int saved = ds.recno();
  // Comes before cursor_scope exists, so this path leaves the cursor to drop_forecast_row.
  if (drop_forecast_row(ctx, saved)) {
    out.outcome = secondary_filter_outcome::result::forecast_refused;
    out.message = std::string(forecast_refusal_message);
    return out;
  }
  if (ctx.kind.special_count != 2) {
    ds.go_to(saved);
    out.outcome = secondary_filter_outcome::result::kind_refused;
    out.message = secondary_kind_refusal_message(ctx.kind.special_count);
    return out;
  }
  // Each test moves the cursor, so it is returned on leaving, also when a test throws.
  struct cursor_scope {
    t_s_dm& ds;
    int saved;
    ~cursor_scope() { ds.go_to(saved); }
  } cursor{ds, saved};
  ds.last();
  std::vector<special_pair> pairs;
  generate_secondary_pairs(
      model.secondary, ctx.kind.special_max, [&](special_pair p) { return test_secondary_pair(ctx, model, p); },
      pairs);
  out.pairs = std::move(pairs);
  return out;
}

std::string secondary_caption_text(std::size_t count) {
  return "超强组号  已得到符合条件的副号组有" + std::to_string(count) + "个";
}

std::string zone_total_text(std::size_t count) { return "投注结果：共" + std::to_string(count) + "注"; }

// An existing forecast row keeps its main numbers and only its two special fields change. The
// change notice comes last, once the row is complete.
void put_pair_forecast_row(app_context& ctx, special_pair pair) {
  t_s_dm& ds = ctx.draw_store;
  const int m = ctx.kind.main_count;
  if (ds.locate_issue(forecast_issue)) {
    ds.edit();
  } else {
    ds.append();
    ds.record(ds.recno()) = draw_record{};
    for (int i = 1; i <= m; ++i) ds.set_field(i, i);
    ds.set_field(0, forecast_issue);
  }
  ds.set_field(m + 1, pair.first);
  ds.set_field(m + 2, pair.second);
  ds.on_store_changed();
}

std::vector<std::string> special_result_lines(const std::vector<special_pair>& pairs, int special_count) {
  std::vector<std::string> lines;
  lines.reserve(pairs.size());
  // A count of 1 writes only the first number: the pair (3, 11) gives "03 ", and with a count of 2
  // "03 11 ".
  const int k = std::clamp(special_count, 1, 2);
  for (const special_pair& p : pairs) {
    std::string line = num_two_digits(p.first) + " ";
    if (k == 2) line += num_two_digits(p.second) + " ";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<special_pair> parse_special_result_lines(const std::vector<std::string>& lines, int special_min,
                                                     int special_max, result_load_report* report) {
  // A pair is a ticket of the secondary zone alone: read and judged as the
  // two-zone lists read theirs, so a file an earlier build saved with a pair
  // of one number twice loads its sound pairs and names that line.
  std::vector<special_pair> out;
  for (const two_zone_row& row :
       parse_two_zone_lines(lines, 0, 0, 0, 2, special_min, special_max, report))
    out.push_back({row.numbers[0], row.numbers[1]});
  // Pairs keep the order of the parsed rows; nothing is sorted or merged here.
  return out;
}

// Does for a file what parse_special_result_lines does for lines in memory, with `row_limit`
// handed on to the loader.
std::vector<special_pair> load_special_result_file(const std::string& path, int special_min, int special_max,
                                                   result_load_report* report, std::int64_t row_limit) {
  std::vector<special_pair> out;
  for (const two_zone_row& row :
       load_two_zone_file(path, 0, 0, 0, 2, special_min, special_max, report, row_limit))
    out.push_back({row.numbers[0], row.numbers[1]});
  return out;
}

}  // namespace tesmira

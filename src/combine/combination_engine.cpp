/*
 * Builds combinations of main numbers and decides for each whether it passes the conditions.
 * enumerate_combinations branches on each selectable number, load_test_array puts a full pick into
 * test_array, and reference_test reads it from there and answers. prepare has to run before the
 * first test, because it fills the switches, bounds and check lists the test relies on.
 * test_combination makes its first checks on the array alone, then appends a test row to the draw
 * store for the indicators and formulas, and that row is gone again when it returns. A pass is
 * appended to main_results in ascending order.
 */
#include "combine/combination_engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>

#include "combine/condition_slots.h"
#include "combine/condition_verdict.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicators.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

bool list_has(const tseqlist& list, std::int32_t v) {
  for (const std::int32_t x : list)
    if (x == v) return true;
  return false;
}

// Drops the test row when the test leaves by any path, a formula's
// conversion error included.
struct test_row_scope {
  t_s_dm& ds;
  int row;
  ~test_row_scope() {
    // The count is compared first because a test that reaches its end has already removed the row;
    // there is then nothing left to drop.
    if (ds.count() >= row) ds.set_count(row - 1);
  }
};

}  // namespace

// --- test row ----------------------------------------------------------------------

int append_test_row(app_context& ctx, const std::uint8_t* ascending, int main_count) {
  t_s_dm& ds = ctx.draw_store;
  ds.append();
  const int row = ds.count();
  draw_record& r = ds.record(row);
  r.f.fill(0);
  // This issue marks the row as a test row, and remove_test_rows recognises it by nothing else.
  r[0] = test_issue;
  for (int p = 1; p <= main_count; ++p) r[p] = ascending[p - 1];
  for (int col = first_work_column; col <= last_work_column; ++col) ds.work_ref(row, col) = 0;
  return row;
}

// Works from the end and stops at the first row with another issue, so real draws stay, and so
// would a test row lying before one. The count check keeps an empty store from being read.
void remove_test_rows(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  while (ds.count() > 0 && ds.record(ds.count())[0] == test_issue) ds.set_count(ds.count() - 1);
}

// --- reference test ------------------------------------------------------------------

std::int32_t reference_test::bound::get() const {
  // The error waits until a check asks for the value, so a bad text in a condition that is
  // switched off raises nothing.
  if (!value) throw conversion_error(text, label);
  return *value;
}

// Does the work that is the same for each combination once: bounds are converted, keys resolved,
// formulas parsed. model_, gap_values_ and the values of the checks point into snapshot, so it
// must outlive the tests and its lists must not move meanwhile.
void reference_test::prepare(app_context& ctx, combination_engine& engine, const condition_model& snapshot) {
  ctx_ = &ctx;
  engine_ = &engine;
  model_ = &snapshot;
  k_ = ctx.kind.main_count;
  const main_conditions& m = snapshot.main;

  banker_flag_count_ = 0;
  // Clamped at both ends so that n stays a valid index. Mode 1 of the test compares the bankers of
  // a stored row with this count.
  for (int n = std::max(ctx.kind.main_min, 0); n <= std::min(ctx.kind.main_max, number_capacity); ++n)
    if (m.main_banker[static_cast<std::size_t>(n)] != 0) ++banker_flag_count_;

  auto make_bound = [](const std::string& text, int slot) {
    bound b;
    if (const condition_slot* s = find_condition_slot(slot)) b.label = std::string(s->caption);
    b.text = trimmed(text);
    b.value = try_to_int(b.text);
    return b;
  };
  bzc_ = m.classic[standard_deviation_slot].enabled;
  bzc_tolerance_ = m.classic[standard_deviation_slot].tolerance;
  lsxs_ = m.classic[variation_slot].enabled;
  lsxs_tolerance_ = m.classic[variation_slot].tolerance;
  bzc_from_ = make_bound(m.bzc_from, standard_deviation_slot);
  bzc_to_ = make_bound(m.bzc_to, standard_deviation_slot);
  lsxs_from_ = make_bound(m.lsxs_from, variation_slot);
  lsxs_to_ = make_bound(m.lsxs_to, variation_slot);

  gap_values_ = snapshot.classic_values(distinct_gap_slot);
  gap_ = m.classic[distinct_gap_slot].enabled && gap_values_ && gap_values_->count() > 0;
  gap_tolerance_ = m.classic[distinct_gap_slot].tolerance;

  not_equal_dist_ = m.not_equal_dist;
  spec_next_ = m.spec_next;
  not_history_ = m.not_history;

  // The order among the classic conditions changes nothing a caller reads;
  // ascending slot order.
  classic_.clear();
  for (const condition_slot& s : classic_condition_slots()) {
    if (s.slot == distinct_gap_slot || s.slot == standard_deviation_slot || s.slot == variation_slot) continue;
    const condition_switch& sw = m.classic[static_cast<std::size_t>(s.slot)];
    const tseqlist* values = snapshot.classic_values(s.slot);
    // An enabled condition without values is left out here; in the test an empty list would
    // contain no value and fail every combination.
    if (!sw.enabled || !values || values->count() == 0) continue;
    // A position-7 slot on a kind with fewer main numbers would read a
    // special number on real draws and nothing on the test row.
    if (!s.applies_to(k_)) continue;
    classic_check c;
    c.slot = s.slot;
    c.tolerance = sw.tolerance;
    c.kind = s.kind;
    c.values = values;
    // Amplitude and omission are measured through the name of a key, the other kinds call the key
    // itself, so a check carries one of the two and measure picks by kind.
    if (s.kind == slot_value_kind::amplitude || s.kind == slot_value_kind::omission)
      c.measured_key = std::string(s.measured_key);
    else
      c.key = resolved_key(s.key);
    classic_.push_back(std::move(c));
  }

  self_on_ = m.self_conditions_on;
  tail_on_ = m.tail_conditions_on;
  custom_on_ = m.custom_on && m.red_custom_indicators.count > 0;
  custom_.clear();
  if (custom_on_) {
    const int count = std::min<int>(m.red_custom_indicators.count, custom_indicator_capacity);
    for (int i = 1; i <= count; ++i) {
      const tselfzbnode& node = m.red_custom_indicators.node(i);
      custom_check c;
      c.program = ctx.formula_evaluator->parse(node.formula);
      c.label = custom_indicator_label(node.formula);
      c.tolerance = node.tolerance != 0;
      c.values = &snapshot.custom_values(i);
      custom_.push_back(std::move(c));
    }
  }

  band_ = m.rcnum_limit;
  band_from_ = make_bound(m.rcnum_from, 0);
  band_to_ = make_bound(m.rcnum_to, 0);
  // The band is not a condition slot, so its label for conversion errors is set by hand.
  band_from_.label = band_to_.label = "总容错";
}

std::int32_t reference_test::measure(const classic_check& check) {
  switch (check.kind) {
    case slot_value_kind::amplitude:
      return gs_amplitude(*ctx_, check.measured_key);
    case slot_value_kind::omission:
      return gs_omission(*ctx_, check.measured_key);
    default:
      return check.key(*ctx_);
  }
}

bool reference_test::test_combination(int mode) {
  combination_engine& e = *engine_;
  const main_conditions& m = model_->main;
  const std::uint8_t* d = e.test_array.data();
  const int k = k_;

  // A stored row must still be made of selectable numbers or bankers and hold every banker.
  if (mode == 1) {
    int bankers = 0;
    for (int i = 1; i <= k; ++i) {
      const int n = d[i];
      // A banker need not be selectable: generation puts it in every combination.
      if (n > number_capacity) return false;
      const bool banker = m.main_banker[static_cast<std::size_t>(n)] != 0;
      if (!banker && m.main_selectable[static_cast<std::size_t>(n)] == 0) return false;
      if (banker) ++bankers;
    }
    // With distinct numbers, equal counts mean that every banker is present: with bankers 5 and 9,
    // a row holding only 5 counts 1 against 2 and is rejected.
    if (bankers != banker_flag_count_) return false;
  }

  e.tolerance_marker = 0;
  int failures = 0;
  // A failed condition: counted when it is tolerated, otherwise the end.
  auto tolerated = [&](std::uint8_t code, bool tolerance) {
    // Called only after a check has failed, on the right of an &&, because it changes state: the
    // failure count, which stops at 255, and tolerance_marker, which keeps the code of the last
    // tolerated failure.
    if (!tolerance) return false;
    if (failures < 255) ++failures;
    e.tolerance_marker = code;
    return true;
  };

  // 3 - 5. Single floats, as the indicator of a draw computes them.
  float mean = 0.0f, deviation = 0.0f;
  zb_mean_stddev(*ctx_, mean, deviation, d, k);
  if (bzc_) {
    const float from = static_cast<float>(bzc_from_.get());
    const float to = static_cast<float>(bzc_to_.get());
    // Written as a negated range so that a deviation that is not a number counts as a failure too.
    if (!(from <= deviation && deviation <= to) && !tolerated(standard_deviation_slot, bzc_tolerance_)) return false;
  }
  if (lsxs_) {
    const float from = static_cast<float>(lsxs_from_.get());
    const float to = static_cast<float>(lsxs_to_.get());
    const float coefficient = coefficient_of_variation(mean, deviation);
    if (!(from <= coefficient && coefficient <= to) && !tolerated(variation_slot, lsxs_tolerance_)) return false;
  }

  if (gap_) {
    const std::int32_t v = zb_distinct_gap_count_array(*ctx_, d, k);
    if (!list_has(*gap_values_, v) && !tolerated(distinct_gap_slot, gap_tolerance_)) return false;
  }

  // 去除等间距组合 (no tolerance).
  if (not_equal_dist_ && is_equal_distance(d, k)) return false;

  // 去除特殊连号 on the six largest numbers; it needs six of them.
  if (spec_next_ && is_special_consecutive(d, k)) return false;

  // 不允许所有主号与历史完全相同 (no tolerance).
  if (not_history_ && e.history_hash_find(d + 1, k)) return false;

  // The test row.
  std::array<std::uint8_t, max_main_count> ascending{};
  // d runs from largest to smallest starting at index 1, so the copy is reversed: with k = 6,
  // ascending[0] takes d[6], the smallest number.
  for (int i = 0; i < k; ++i) ascending[static_cast<std::size_t>(i)] = d[k - i];
  t_s_dm& ds = ctx_->draw_store;
  const int row = append_test_row(*ctx_, ascending.data(), k);
  test_row_scope scope{ds, row};

  // The classic conditions, each on the test row (the walks find it
  // again by its issue, but nothing may rely on where a walk leaves the cursor).
  for (const classic_check& c : classic_) {
    ds.go_to(row);
    const std::int32_t v = measure(c);
    if (!list_has(*c.values, v) && !tolerated(static_cast<std::uint8_t>(c.slot), c.tolerance)) return false;
  }

  // 自设条件.
  if (self_on_) {
    const int count = std::min<int>(m.self_conditions.count, self_condition_capacity);
    for (int en = 1; en <= count; ++en) {
      const self_condition& s = m.self_conditions.entry(en);
      // An empty count list skips just this entry and the next one is still checked, unlike the
      // custom indicators, where it ends the loop.
      if (s.counts.count() == 0) continue;
      // The hits are counted on d alone, so the cursor need not be on the test row here.
      const std::int32_t v = self_condition_hits(s, d, k);
      if (!list_has(s.counts, v) && !tolerated(self_condition_marker, s.tolerance != 0)) return false;
    }
  }

  // 尾数设置.
  if (tail_on_) {
    const int count = std::min<int>(m.tail_conditions.count, tail_condition_capacity);
    for (int en = 1; en <= count; ++en) {
      const tail_condition& t = m.tail_conditions.entry(en);
      if (t.counts.count() == 0) continue;
      const std::int32_t v = tail_condition_hits(t, d, k);
      if (!list_has(t.counts, v) && !tolerated(tail_condition_marker, t.tolerance != 0)) return false;
    }
  }

  // Custom indicators: a failed evaluation or an empty list ends the
  // custom checks there, without a failure.
  if (custom_on_) {
    for (const custom_check& c : custom_) {
      ds.go_to(row);
      bool ok = true;
      const std::int32_t v =
          with_label(c.label, [&] { return ctx_->formula_evaluator->evaluate(c.program, ok); });
      if (!ok || c.values->count() == 0) break;
      if (!list_has(*c.values, v) && !tolerated(custom_indicator_marker, c.tolerance)) return false;
    }
  }

  ds.set_count(row - 1);

  // 总容错.
  if (band_) {
    const std::int32_t from = band_from_.get();
    const std::int32_t to = band_to_.get();
    // failures holds tolerated ones only, as any other has already returned. A band of 1 to 2
    // rejects a combination with three failures and also one with none.
    if (failures < from || failures > to) return false;
  }

  ++e.pass_count;
  return true;
}

// --- engine --------------------------------------------------------------------------

combination_engine::combination_engine()
    : combination_engine(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

combination_engine::combination_engine(std::uint32_t seed) { draw_weights(seed); }

// Index 0 of both tables is not drawn. A given seed repeats the same weights with the same
// standard library, as long as the two draws per number keep their order.
void combination_engine::draw_weights(std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<std::int32_t> weight(0, 199'999'999);
  for (int n = 1; n <= number_capacity; ++n) {
    slot_weight[static_cast<std::size_t>(n)] = weight(gen);
    key_weight[static_cast<std::size_t>(n)] = weight(gen);
  }
}

// Fills indexes 1 .. k and sorts them in descending order: 5, 12, 9 becomes 12, 9, 5 at indexes 1
// to 3. Entries above k keep their old values, so readers must stop at k.
void combination_engine::load_test_array(const std::uint8_t* numbers, int k) {
  for (int i = 0; i < k; ++i) test_array[static_cast<std::size_t>(i + 1)] = numbers[i];
  std::sort(test_array.begin() + 1, test_array.begin() + 1 + k, std::greater<>());
}

// index is one more than the number of list items still open, so a full walk starts at the list's
// count plus 1. The bankers must already be in work_combination and work_count.
void combination_engine::enumerate_combinations(int index, combination_test& test) {
  const int c = work_count;
  // Too many numbers, or too few candidates left.
  if (c > main_count || (index - 1) + c < main_count) return;
  if (c == main_count) {
    load_test_array(work_combination.data(), c);
    ++tested_count;
    if (test.test_combination(0)) {
      std::array<std::uint8_t, max_main_count> ascending{};
      // Reads test_array back to front, so a test must leave the array as it was loaded.
      for (int i = 0; i < c; ++i) ascending[static_cast<std::size_t>(i)] = test_array[static_cast<std::size_t>(c - i)];
      main_results.append(ascending.data());
    }
    return;
  }
  if (index == 1) return;
  // "With n" first; a banker is already in the combination.
  const std::int32_t n = selectable_list.item(index - 1);
  if (n >= 0 && n <= number_capacity && main_banker[static_cast<std::size_t>(n)] == 0) {
    work_combination[static_cast<std::size_t>(work_count++)] = static_cast<std::uint8_t>(n);
    enumerate_combinations(index - 1, test);
    // Takes n out again, so the branch without n starts from the same combination.
    --work_count;
  }
  enumerate_combinations(index - 1, test);
}

// Counts the ways to fill the places beside the bankers from the other selectable numbers. It
// gives 0 when the bankers exceed main_count or too few numbers remain, and 1 when the bankers
// fill every place.
std::int64_t combination_engine::combination_bound() const {
  int free_numbers = 0;
  for (const std::int32_t n : selectable_list)
    if (n >= 0 && n <= number_capacity && main_banker[static_cast<std::size_t>(n)] == 0) ++free_numbers;
  const int need = main_count - work_count;
  if (need < 0 || need > free_numbers) return 0;
  std::int64_t r = 1;
  // Multiplying before dividing keeps each step exact, since r is a binomial coefficient after
  // every round: 5 free numbers and 3 places give 3, then 3 * 4 / 2 = 6, then 6 * 5 / 3 = 10.
  for (int i = 1; i <= need; ++i) r = r * (free_numbers - need + i) / i;
  return r;
}

}  // namespace tesmira

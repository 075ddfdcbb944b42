/*
 * Judges one draw of the history against the main-zone conditions, using free functions for the
 * rules and `draw_verdicts` to apply them to a row. The constructor takes a descending copy of the
 * main numbers and their mean and deviation, and the array-based verdicts work from these.
 * `classic` and `custom` instead evaluate indicators and formulas at the cursor of `draw_store`,
 * so they place it on the row first and put it back afterwards. Most value conditions end in
 * `values_admit`, where an empty list lets the draw through.
 */
#include "combine/condition_verdict.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// Both bounds are parsed as integers and are inclusive, so 5 to 8 admits 8.0 but not 8.01. A lower
// bound above the upper one admits nothing.
bool between(const std::string& from_text, const std::string& to_text, float v, std::string_view label) {
  const float from = static_cast<float>(to_int(trimmed(from_text), label));
  const float to = static_cast<float>(to_int(trimmed(to_text), label));
  return from <= v && v <= to;
}

}  // namespace

bool values_admit(const tseqlist& values, std::int32_t v) {
  if (values.count() == 0) return true;
  for (const std::int32_t x : values)
    if (x == v) return true;
  return false;
}

// Each later gap is compared with the first: 21, 14, 7 has gaps 7 and 7 and gives true, while 21,
// 14, 8 gives false.
bool is_equal_distance(const std::uint8_t* d, int k) {
  if (k <= 2) return false;
  for (int i = 2; i < k; ++i)
    if (d[i] - d[i + 1] != d[1] - d[2]) return false;
  return true;
}

bool is_special_consecutive(const std::uint8_t* d, int k) {
  if (k < 6) return false;
  // Relies on strictly descending numbers: a difference of 2 across three places then forces a
  // run, as in 12, 11, 10.
  const bool two_triples = d[1] - d[3] == 2 && d[4] - d[6] == 2;
  const bool three_pairs = d[1] - d[2] == 1 && d[3] - d[4] == 1 && d[5] - d[6] == 1;
  const bool run_of_four = d[1] - d[4] == 3 || d[2] - d[5] == 3 || d[3] - d[6] == 3;
  return two_triples || three_pairs || run_of_four;
}

std::int32_t self_condition_hits(const self_condition& entry, const std::uint8_t* d, int k) {
  std::int32_t v = 0;
  for (int i = 1; i <= k; ++i)
    for (int j = 0; j < entry.count && j < number_capacity; ++j)
      if (entry.numbers[static_cast<std::size_t>(j)] == d[i]) {
        ++v;
        // A number listed twice in the group still counts once per drawn number.
        break;
      }
  return v;
}

std::int32_t tail_condition_hits(const tail_condition& entry, const std::uint8_t* d, int k) {
  std::array<bool, 10> tail_in_group{};
  // Entries above 9 are skipped, which keeps the index inside the ten-element table.
  for (int j = 0; j < entry.count && j < number_capacity; ++j)
    if (entry.digits[static_cast<std::size_t>(j)] <= 9) tail_in_group[entry.digits[static_cast<std::size_t>(j)]] = true;
  std::int32_t v = 0;
  // With digits 3 and 5 and the numbers 23, 13, 5, the count-once branch gives 2 and the other
  // gives 3.
  if (entry.once == 1) {
    std::array<bool, 10> seen{};
    for (int i = 1; i <= k; ++i) seen[static_cast<std::size_t>(d[i] % 10)] = true;
    for (int digit = 0; digit <= 9; ++digit)
      if (tail_in_group[static_cast<std::size_t>(digit)] && seen[static_cast<std::size_t>(digit)]) ++v;
  } else {
    for (int i = 1; i <= k; ++i)
      if (tail_in_group[static_cast<std::size_t>(d[i] % 10)]) ++v;
  }
  return v;
}

float coefficient_of_variation(float mean, float deviation) {
  if (mean == 0.0f) return 0.0f;
  // Rounded to three decimals, halves to even, then kept as a single:
  // 29 x 100 is 28.999999999999996 in double but exactly 29 in float.
  const double q = static_cast<double>(deviation) / static_cast<double>(mean);
  // A ratio of 0.28964 is 289.64 steps, rounded to 290, and ends as 29. The exact single matters
  // because `between` compares it with whole-number bounds, where a value just under 29 would miss
  // a lower bound of 29.
  const double r = std::nearbyint(q / 0.001) * 0.001;
  return static_cast<float>(r * 100.0);
}

// --- a real draw
// ------------------------------------------------------------------------

draw_verdicts::draw_verdicts(app_context& ctx, const condition_model& model, int row)
    : ctx_(ctx), model_(model), row_(row), k_(std::clamp(ctx.kind.main_count, 0, 7)) {
  const draw_record& r = ctx.draw_store.record(row);
  for (int i = 1; i <= k_; ++i) d_[i] = static_cast<std::uint8_t>(r[i]);
  // The gap and run tests index by rank, so they need this order whatever order the record holds.
  std::sort(d_ + 1, d_ + 1 + k_, std::greater<>());
  zb_mean_stddev(ctx, mean_, deviation_, d_, k_);
}

bool draw_verdicts::selectable() const {
  for (int i = 1; i <= k_; ++i)
    if (d_[i] > number_capacity || model_.main.main_selectable[d_[i]] == 0) return false;
  return true;
}

// Flags above the kind's highest main number are ignored, so they cannot reject a draw.
bool draw_verdicts::bankers() const {
  for (int n = 1; n <= std::min(ctx_.kind.main_max, number_capacity); ++n) {
    if (model_.main.main_banker[static_cast<std::size_t>(n)] == 0) continue;
    if (std::find(d_ + 1, d_ + 1 + k_, n) == d_ + 1 + k_) return false;
  }
  return true;
}

bool draw_verdicts::classic(int slot) {
  const condition_slot* s = find_condition_slot(slot);
  const tseqlist* values = model_.classic_values(slot);
  // A condition the filter leaves out lets the draw through.
  if (!s || !values || values->count() == 0 || !s->applies_to(k_)) return true;
  // This count comes from the sorted copy, so the cursor is not needed.
  if (slot == distinct_gap_slot) return values_admit(*values, zb_distinct_gap_count_array(ctx_, d_, k_));
  t_s_dm& ds = ctx_.draw_store;
  ds.go_to(row_);
  std::int32_t v = 0;
  switch (s->kind) {
    case slot_value_kind::amplitude:
      v = gs_amplitude(ctx_, s->measured_key);
      break;
    case slot_value_kind::omission:
      v = gs_omission(ctx_, s->measured_key);
      break;
    default:
      v = resolved_key(s->key)(ctx_);
      break;
  }
  // Whatever record the indicator left current, the caller finds the cursor on the row again.
  ds.go_to(row_);
  return values_admit(*values, v);
}

bool draw_verdicts::deviation() const { return between(model_.main.bzc_from, model_.main.bzc_to, deviation_, "标准差"); }

bool draw_verdicts::variation() const {
  return between(model_.main.lsxs_from, model_.main.lsxs_to, coefficient_of_variation(mean_, deviation_),
                 "离散系数(%)");
}

bool draw_verdicts::self_condition(int e) const {
  const tesmira::self_condition& s = model_.main.self_conditions.entry(e);
  return values_admit(s.counts, self_condition_hits(s, d_, k_));
}

bool draw_verdicts::tail_condition(int e) const {
  const tesmira::tail_condition& t = model_.main.tail_conditions.entry(e);
  return values_admit(t.counts, tail_condition_hits(t, d_, k_));
}

std::vector<custom_verdict> draw_verdicts::custom() {
  std::vector<custom_verdict> out;
  const main_conditions& m = model_.main;
  if (!m.custom_on) return out;
  const int count = std::clamp<int>(m.red_custom_indicators.count, 0, custom_indicator_capacity);
  // Sized before the loop so that entries after an early stop keep their default `right`: with
  // three indicators and no values for the second, the second and third both let the draw through.
  out.resize(static_cast<std::size_t>(count));
  t_s_dm& ds = ctx_.draw_store;
  for (int i = 1; i <= count; ++i) {
    // Repeated for each indicator, since the previous formula may have moved the cursor.
    ds.go_to(row_);
    bool ok = true;
    const std::int32_t v = ctx_.formula_evaluator->evaluate(m.red_custom_indicators.node(i).formula, ok);
    custom_verdict& verdict = out[static_cast<std::size_t>(i - 1)];
    if (!ok) {
      verdict.formula_error = ctx_.formula_evaluator->error_text;
      // `failed()` looks for a non-empty text, so an error without a message needs a placeholder
      // to be noticed.
      if (verdict.formula_error.empty()) verdict.formula_error = "?";
      break;
    }
    const tseqlist& values = model_.custom_values(i);
    // The filter tests no custom indicator after one without values.
    if (values.count() == 0) break;
    verdict.right = values_admit(values, v);
  }
  ds.go_to(row_);
  return out;
}

}  // namespace tesmira

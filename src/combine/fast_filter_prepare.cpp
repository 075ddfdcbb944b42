// Population counts carry the count conditions; without the instruction
// every one of them is a library call. Every x86-64 processor of the last
// fifteen years has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("popcnt")
#endif

#include "combine/fast_filter_parts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combine/fast_filter_parts.h"
#include "combine/fast_filter_keys.h"
#include "core/app_context.h"
#include "core/compound.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "core/series.h"
#include "platform/conversion.h"

namespace tesmira {

fast_filter::fast_filter(bool fused) : p_(std::make_unique<impl>()), fused_(fused) {}
fast_filter::~fast_filter() = default;

// Every call builds a fresh context with a single record, number 1, owned by the caller. It reads
// ctx, so prepare sets that pointer before calling. ready_scratch later writes the numbers of the
// combination into this same record.
std::unique_ptr<app_context> fast_filter::impl::make_scratch() const {
  auto made = std::make_unique<app_context>();
  app_context& s = *made;
  s.kind = ctx->kind;
  s.zones = ctx->zones;
  s.coldhot = ctx->coldhot;
  s.layout_order = ctx->layout_order;
  s.draw_store.set_number_fields(ctx->draw_store.number_fields());
  s.draw_store.reset();
  s.draw_store.append();
  s.draw_store.record(1).f.fill(0);
  // Written after the fill, which would otherwise wipe the issue.
  s.draw_store.record(1)[0] = test_issue;
  for (int col = first_work_column; col <= last_work_column; ++col) s.draw_store.work_ref(1, col) = 0;
  return made;
}

// The answer decides whether fold_walk_checks may tabulate a check: a key qualifies only if one
// number settles its value. A place outside 1 .. K yields -1, so the caller never indexes
// place_allowed with it.
int fast_filter::impl::sole_input(int index) const {
  const fast_key& key = keys[static_cast<std::size_t>(index)];
  switch (key.kind) {
    case fk::sum:
    case fk::sum_tail:
    case fk::average: return 0;
    case fk::field:
    case fk::field_tail:
    case fk::field_omission: return key.x >= 1 && key.x <= k ? key.x : -1;
    // A walk depends on the combination only through its base, so it has the same sole input. One
    // over a formula has base_key -1 and is left out.
    case fk::walk: return key.base_key >= 0 ? sole_input(key.base_key) : -1;
    default: return -1;
  }
}

// Tries each possible input through eval_key itself, so the tables agree with what the key yields
// in a real test. Only cur.sum or one entry of cur.a is set for each trial; that is enough because
// sole_input has ruled out keys that read more.
void fast_filter::impl::fold_walk_checks() {
  const combo saved = cur;
  cur.k = k;
  for (classic_check& c : classic) {
    // Reference checks have key -1 and would index keys out of range. A miss under tolerance does
    // not reject by itself, so it must not close a sum or a place.
    if (c.reference || c.tolerance) continue;
    const int input = sole_input(c.key);
    if (input < 0) continue;
    if (input == 0) {
      // The table starts with every sum allowed and each check only clears entries, so several
      // checks intersect. A sum list of 100 to 120 together with a sum tail list of 5 leaves 105
      // and 115.
      if (sum_allowed.empty()) sum_allowed.assign(sum_domain, 1);
      for (int s = 0; s < sum_domain; ++s) {
        cur.sum = s;
        if (!c.values.contains(eval_key(c.key))) sum_allowed[static_cast<std::size_t>(s)] = 0;
      }
      c.walk_enforced = classic_check::by_sum;
    } else {
      // Relies on prepare having filled the masks with ones; checks on the same place intersect
      // here too.
      std::uint64_t& allowed = place_allowed[static_cast<std::size_t>(input)];
      for (int n = 0; n < 64; ++n) {
        cur.a[static_cast<std::size_t>(input)] = n;
        if (!c.values.contains(eval_key(c.key))) allowed &= ~bit(n);
      }
      c.walk_enforced = classic_check::by_place;
      any_place_allowed = true;
    }
  }
  // The trials overwrote the sum and places of cur, so the caller's combination is put back.
  cur = saved;
  if (!sum_allowed.empty()) {
    // Entry s counts the allowed sums below s, so the allowed sums from a to b number sum_prefix[b
    // + 1] - sum_prefix[a]. With only 105 and 115 allowed, 106 to 114 gives 1 - 1 = 0, and a
    // subtree limited to those sums can be dropped.
    sum_prefix.assign(sum_domain + 1, 0);
    for (int s = 0; s < sum_domain; ++s)
      sum_prefix[static_cast<std::size_t>(s + 1)] =
          static_cast<std::uint16_t>(sum_prefix[static_cast<std::size_t>(s)] + sum_allowed[static_cast<std::size_t>(s)]);
  }
}

// -1 means the whole test was handed to the reference, as opposed to a count of single conditions
// without a fast form.
int fast_filter::fallback_count() const { return p_->delegate ? -1 : p_->fallbacks; }

// Rebuilds the checks from the snapshot and the present history. The addresses of ctx, engine and
// snapshot are kept, so all three must outlive the tests. The order matters: the history snapshot
// and memo come first because building keys reads them, and the folding needs finished keys.
void fast_filter::prepare(app_context& ctx, combination_engine& engine, const condition_model& snapshot) {
  impl& p = *p_;
  p.ctx = &ctx;
  p.engine = &engine;
  p.model = &snapshot;
  // The clamp keeps K within the place arrays, which are indexed 1 .. K.
  p.k = std::clamp(ctx.kind.main_count, 0, max_main_count);
  p.delegate = false;
  p.fallbacks = 0;
  p.tests = 0;
  p.keys.clear();
  p.key_index.clear();
  p.formulas.clear();
  p.classic.clear();
  p.masks.clear();
  p.counts.clear();
  p.prune_counts.clear();
  p.sum_allowed.clear();
  p.sum_prefix.clear();
  // All ones means no restriction, since folding only clears bits.
  p.place_allowed.fill(~std::uint64_t{0});
  p.any_place_allowed = false;
  p.custom.clear();
  p.stack.clear();
  p.mids.clear();
  const main_conditions& m = snapshot.main;
  t_s_dm& ds = ctx.draw_store;
  const int saved_recno = ds.recno();

  p.hist.build(ctx);
  p.memo = std::make_unique<series_memo>(ctx);
  // The evaluator holds a raw pointer to row_memo, so it is released first.
  p.row_evaluator.reset();
  p.row_memo.reset();
  p.row = p.hist.history + 1;

  p.banker_flag_count = 0;
  for (int n = std::max(ctx.kind.main_min, 0); n <= std::min(ctx.kind.main_max, number_capacity); ++n)
    if (m.main_banker[static_cast<std::size_t>(n)] != 0) ++p.banker_flag_count;

  // Texts that are no integers raise where the reference raises them; the
  // reference keeps that order exactly.
  auto bound = [&](const std::string& text, float& out) {
    const auto v = try_to_int(trimmed(text));
    if (!v) return false;
    out = static_cast<float>(*v);
    return true;
  };
  auto int_bound = [&](const std::string& text) { return try_to_int(trimmed(text)).value_or(0); };
  p.bzc = m.classic[standard_deviation_slot].enabled;
  p.bzc_tolerance = m.classic[standard_deviation_slot].tolerance;
  p.lsxs = m.classic[variation_slot].enabled;
  p.lsxs_tolerance = m.classic[variation_slot].tolerance;
  bool texts_ok = true;
  if (p.bzc) {
    texts_ok = bound(m.bzc_from, p.bzc_from) && bound(m.bzc_to, p.bzc_to) && texts_ok;
    // A text that is no integer gives 0 here, but bound has already rejected the same text, so
    // that 0 goes with the run being handed to the reference.
    p.bzc_from_i = int_bound(m.bzc_from);
    p.bzc_to_i = int_bound(m.bzc_to);
  }
  if (p.lsxs) texts_ok = bound(m.lsxs_from, p.lsxs_from) && bound(m.lsxs_to, p.lsxs_to) && texts_ok;
  p.band = m.rcnum_limit;
  if (p.band) {
    const auto from = try_to_int(trimmed(m.rcnum_from)), to = try_to_int(trimmed(m.rcnum_to));
    if (from && to) {
      p.band_from = *from;
      p.band_to = *to;
    } else {
      texts_ok = false;
    }
  }
  // One unreadable text hands over the entire run, not just its own condition, and no fast checks
  // are built.
  if (!texts_ok || p.k < 1) {
    p.delegate = true;
    p.reference.prepare(ctx, engine, snapshot);
    return;
  }

  // The scratch record: the kind's values, the combination in fields 1 .. K
  // and zeros elsewhere, as the test row.
  p.scratch = p.make_scratch();

  p.gap_values = value_set();
  const tseqlist* gap_list = snapshot.classic_values(distinct_gap_slot);
  // An enabled condition without any listed values restricts nothing, so it is switched off here;
  // the other kinds of condition below follow the same rule.
  p.gap = m.classic[distinct_gap_slot].enabled && gap_list && gap_list->count() > 0;
  p.gap_tolerance = m.classic[distinct_gap_slot].tolerance;
  if (p.gap) p.gap_values = value_set(*gap_list);
  p.not_equal_dist = m.not_equal_dist;
  p.spec_next = m.spec_next;
  p.not_history = m.not_history;
  if (p.not_history) {
    // The sets the run put into engine.history: every draw's fields 1 .. K.
    std::size_t size = 16;
    while (size < 4 * static_cast<std::size_t>(p.hist.history) + 16) size *= 2;
    // The size is a power of two and at least four times the number of draws, so free cells always
    // remain and the probe loop in past_has ends. With 100 draws the target is 416, the size 512
    // and the shift 64 - 9 = 55, which leaves a 9-bit index.
    p.past.assign(size, history_hash::no_set);
    p.past_shift = 64 - std::countr_zero(size);
    for (int j = 1; j <= p.hist.history; ++j) {
      const std::uint64_t mask = history_hash::mask_of(&ds.record(j).f[1], ctx.kind.main_count);
      // A mask equal to no_set would look like a free cell, and a repeated draw would only take a
      // second one.
      if (mask == history_hash::no_set || p.past_has(mask)) continue;
      // Must use the same multiplier, shift and step as past_has, or a lookup would stop at a free
      // cell before reaching the stored mask.
      std::size_t i = static_cast<std::size_t>((mask * 0x9E3779B97F4A7C15ull) >> p.past_shift);
      while (p.past[i] != history_hash::no_set) i = (i + 1) & (size - 1);
      p.past[i] = mask;
    }
  }

  for (const condition_slot& sl : classic_condition_slots()) {
    // These three have their own fields, filled above.
    if (sl.slot == distinct_gap_slot || sl.slot == standard_deviation_slot || sl.slot == variation_slot) continue;
    const condition_switch& sw = m.classic[static_cast<std::size_t>(sl.slot)];
    const tseqlist* values = snapshot.classic_values(sl.slot);
    if (!sw.enabled || !values || values->count() == 0) continue;
    if (!sl.applies_to(p.k)) continue;
    classic_check c;
    c.values = value_set(*values);
    c.tolerance = sw.tolerance;
    c.marker = static_cast<std::uint8_t>(sl.slot);
    std::string text(sl.key);
    if (sl.kind == slot_value_kind::amplitude || sl.kind == slot_value_kind::omission) {
      // gs_amplitude / gs_omission of an exact key are its walks.
      text = std::string(sl.measured_key) + (sl.kind == slot_value_kind::amplitude ? "zf" : "yl");
      // If the measured key does not resolve or has no direct form, c.key stays -1 and the slot is
      // measured by the reference.
      const int b = resolve_key(sl.measured_key) ? p.key_for(std::string(sl.measured_key)) : -1;
      c.key = -1;
      if (b >= 0) {
        // Walks are indexed under a prefixed name, so slots asking for the same walk share one key
        // and its series is not built again.
        if (const auto it = p.key_index.find("walk:" + text); it != p.key_index.end()) {
          c.key = it->second;
        } else {
          c.key = p.walk_over(sl.kind == slot_value_kind::amplitude ? walk_kind::amplitude : walk_kind::omission, b,
                              -1, p.series_of_key(std::string(sl.measured_key)));
          p.key_index.emplace("walk:" + text, c.key);
        }
      }
    } else {
      c.key = p.key_for(text);
    }
    if (c.key < 0) {
      c.reference = true;
      c.ref_kind = sl.kind;
      if (sl.kind == slot_value_kind::amplitude || sl.kind == slot_value_kind::omission)
        c.ref_measured = std::string(sl.measured_key);
      else
        c.ref_key = resolved_key(sl.key);
      // Far above the other costs, so these checks start last and reorder moves them forward only
      // if they reject far more often.
      c.cost = 1000;
      ++p.fallbacks;
    } else {
      const fk kind = p.keys[static_cast<std::size_t>(c.key)].kind;
      // The cost sets the starting order and later divides the rejections in reorder. With 100
      // rejections, cost 0 scores 6400 / 4 = 1600 and a walk 6400 / 24, about 267.
      c.cost = kind == fk::count_mask || kind == fk::sum || kind == fk::field || kind == fk::field_sum ||
                       kind == fk::field_diff || kind == fk::field_abs_diff || kind == fk::sum_tail
                   ? 0
               : kind == fk::walk ? 20
               : kind == fk::scratch_fn || kind == fk::scratch_compound ? 30
                                                                          : 10;
    }
    // Lists whose values all lie in 0 .. 63 fit one word, so the test becomes a population count
    // and a bit lookup: counts 2 and 3 give the bits 12. Such a check leaves the classic list
    // altogether.
    if (!c.reference && p.keys[static_cast<std::size_t>(c.key)].kind == fk::count_mask && c.values.is_small()) {
      // Only checks without tolerance may cut a subtree, because a tolerated miss can still pass.
      if (!c.tolerance) p.prune_counts.push_back({p.keys[static_cast<std::size_t>(c.key)].mask, c.values.bits()});
      p.counts.push_back({p.keys[static_cast<std::size_t>(c.key)].mask, c.values.bits(), c.tolerance, c.marker});
      continue;
    }
    p.classic.push_back(std::move(c));
  }
  // Cheap checks run first; equal costs keep the slot order.
  std::stable_sort(p.classic.begin(), p.classic.end(),
                   [](const classic_check& x, const classic_check& y) { return x.cost < y.cost; });
  p.fold_walk_checks();

  if (m.self_conditions_on) {
    const int count = std::min<int>(m.self_conditions.count, self_condition_capacity);
    for (int en = 1; en <= count; ++en) {
      const self_condition& sc = m.self_conditions.entry(en);
      if (sc.counts.count() == 0) continue;
      mask_check mc;
      // Numbers from 64 up have no bit and are dropped; repeated ones set the same bit again.
      for (int j = 0; j < sc.count && j < number_capacity; ++j)
        if (sc.numbers[static_cast<std::size_t>(j)] < 64) mc.mask |= bit(sc.numbers[static_cast<std::size_t>(j)]);
      mc.values = value_set(sc.counts);
      mc.tolerance = sc.tolerance != 0;
      mc.marker = self_condition_marker;
      p.masks.push_back(std::move(mc));
    }
  }
  if (m.tail_conditions_on) {
    const int count = std::min<int>(m.tail_conditions.count, tail_condition_capacity);
    for (int en = 1; en <= count; ++en) {
      const tail_condition& t = m.tail_conditions.entry(en);
      if (t.counts.count() == 0) continue;
      mask_check mc;
      for (int j = 0; j < t.count && j < number_capacity; ++j)
        if (t.digits[static_cast<std::size_t>(j)] <= 9) mc.digits |= static_cast<std::uint16_t>(1u << t.digits[static_cast<std::size_t>(j)]);
      // Tail 3 puts 3, 13, 23, 33, 43, 53 and 63 into the mask. The groups by last digit are
      // filled for all ten digits, whether listed or not.
      for (int n = 0; n < 64; ++n) {
        mc.digit_numbers[static_cast<std::size_t>(n % 10)] |= bit(n);
        if ((mc.digits >> (n % 10)) & 1u) mc.mask |= bit(n);
      }
      mc.tails_once = t.once == 1;
      mc.values = value_set(t.counts);
      mc.tolerance = t.tolerance != 0;
      mc.marker = tail_condition_marker;
      p.masks.push_back(std::move(mc));
    }
  }

  if (m.custom_on && m.red_custom_indicators.count > 0) {
    const int count = std::min<int>(m.red_custom_indicators.count, custom_indicator_capacity);
    for (int i = 1; i <= count; ++i) {
      const tselfzbnode& node = m.red_custom_indicators.node(i);
      custom_check c;
      c.formula = p.formula_for(node.formula);
      // An empty formula has nothing to analyse: formula_value reports it as not ok before running
      // it.
      if (!p.formulas[static_cast<std::size_t>(c.formula)].empty)
        p.analyse(p.formulas[static_cast<std::size_t>(c.formula)], 0);
      if (!p.formulas[static_cast<std::size_t>(c.formula)].fast) ++p.fallbacks;
      // Points into the snapshot, while c.values is built from the same list for lookups.
      c.list = &snapshot.custom_values(i);
      c.values = value_set(*c.list);
      c.tolerance = node.tolerance != 0;
      c.label = custom_indicator_label(node.formula);
      p.custom.push_back(std::move(c));
    }
  }
  // From here on memo_value must not be called for a walk key, as it would go through the dropped
  // memo.
  p.memo.reset();
  p.row_memo = std::make_unique<series_memo>(ctx);
  // The test row changes with each combination, so its values must not be kept like those of the
  // past draws.
  p.row_memo->set_changing_record(p.row);
  p.row_evaluator = std::make_unique<tgs>(ctx);
  p.row_evaluator->set_series_memo(p.row_memo.get());
  // Puts the store back on the record the caller had selected.
  ds.go_to(saved_recno);
}

}  // namespace tesmira

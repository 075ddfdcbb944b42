#pragma once
// The fast filter's pieces, shared by its files: the combination under test,
// the key forms, the parsed formulas and the checks of a prepared run.
//   fast_filter_keys.cpp       a key's direct form on the combination, and
//                              its omission / amplitude over the history
//   fast_filter_formula.cpp    the formula runner and the reference's own
//                              evaluation for what has no fast form
//   fast_filter_prepare.cpp    a condition set turned into checks
//   fast_filter_generator.cpp  the per-combination test and the fused generator

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combine/fast_filter.h"
#include "combine/fast_history.h"
#include "combine/condition_model.h"
#include "combine/condition_slots.h"
#include "core/app_context.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "core/series.h"

namespace tesmira {

namespace fast_filter_detail {

// --- small helpers --------------------------------------------------------------------

inline std::int32_t wrapped_abs_diff(std::int32_t a, std::int32_t b) {
  const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  return d < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(d)) : d;
}

inline std::uint64_t bit(int v) { return std::uint64_t{1} << v; }

// A text whose offsets could look forward: evaluated over the history it
// would read a draw that is the test row during the real run.
bool has_forward_offset(std::string_view text);

// A c_ key that reads the current draw alone (`any_tag` false: no c_ key at all).
bool compound_reads_row_only(std::string_view key, bool& any_tag);

// The text of an exact key by its function (base keys and their walks).
const std::unordered_map<indicator_fn, std::string>& key_text_by_function();

inline bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The combination under test.
struct combo {
  std::array<std::int32_t, 9> a{};  // a[1 .. K] ascending, zero after K (as the test row's fields)
  std::uint64_t mask = 0;
  std::int32_t sum = 0;
  int k = 0;
};

// --- fast keys --------------------------------------------------------------------------

enum class fk : std::uint8_t {
  constant,
  sum,                // Σ n
  sum_table,          // Σ table[n]
  count_mask,         // |combination ∩ mask|
  sum_tail,           // Σ n mod 10
  average,            // Trunc(Σ n / K + 0.5)
  tail_groups,        // distinct last digits
  field,              // a[x]
  field_tail,         // a[x] mod 10
  field_sum,          // a[x] + a[y]
  field_diff,         // a[x] - a[y]
  field_abs_diff,     // |a[x] - a[y]|
  field_omission,     // omission of a[x]
  consecutive,
  pairs_mask,         // neighbours both in mask
  longest_run,
  max_gap,
  min_gap,
  distinct_gaps,
  ac,
  spread,
  neighbours,         // |combination ∩ (previous ± 1)|
  neighbours_self,    // the first draw meets itself
  deviation,          // largest distance to the previous draw
  scratch_fn,         // the row function on a scratch record
  scratch_compound,   // a c_ key of the row alone, on the scratch record
  walk,               // an omission or amplitude of a base
};

enum class walk_kind : std::uint8_t { omission, amplitude, omission_amplitude, amplitude_omission };

struct fast_key {
  fk kind = fk::constant;
  int x = 0, y = 0;
  std::int32_t value = 0;
  std::uint64_t mask = 0;
  std::array<std::int32_t, 64> table{};
  indicator_fn fn = nullptr;
  std::string text;
  // walk: over key `base_key` or formula `base_formula` (the other is -1).
  walk_kind walk = walk_kind::omission;
  int base_key = -1, base_formula = -1;
  last_seen_table seen;          // of the base's series (amplitude_omission: of its amplitudes)
  std::int32_t previous = 0;     // the base at the last record (0 without one)
  std::int32_t previous_omission = 0;  // the base's omission at the last record
};

// A formula parsed once; `fast` false sends it to the reference evaluation.
struct fast_formula {
  tgs_program program;
  bool fast = true;
  bool empty = false;
  bool forward = false;  // offsets that could look past the draw they stand on
  std::vector<int> key_of_step;      // key steps and getzb calls: fast key
  std::vector<int> walk_of_call;     // walk calls: fast key of kind walk
  std::vector<std::int32_t> cached;  // steps evaluated at an earlier draw
  std::vector<std::uint8_t> has_cache;
};

struct classic_check {
  int key = -1;
  value_set values;
  bool tolerance = false;
  std::uint8_t marker = 0;
  int cost = 0;
  std::uint32_t rejects = 0;
  // Met by every combination the fused generator reaches: a check without
  // tolerance on the sum alone, or on one place's number alone (the latter
  // only where no banker shifts the places).
  enum : std::uint8_t { by_sum = 1, by_place = 2 };
  std::uint8_t walk_enforced = 0;
  // A slot whose key has no direct form: measured on the test row.
  bool reference = false;
  resolved_key ref_key;
  std::string ref_measured;
  slot_value_kind ref_kind = slot_value_kind::indicator;
};

struct mask_check {
  std::uint64_t mask = 0;
  bool tails_once = false;
  std::array<std::uint64_t, 10> digit_numbers{};  // once: numbers ending in each tail of the group
  std::uint16_t digits = 0;
  value_set values;
  bool tolerance = false;
  std::uint8_t marker = 0;
  std::uint32_t rejects = 0;
};

// A count over a class of numbers against a list of small counts: the
// commonest condition, kept flat.
struct count_check {
  std::uint64_t mask = 0;
  std::uint64_t allowed = 0;
  bool tolerance = false;
  std::uint8_t marker = 0;
  std::uint32_t rejects = 0;
};

struct custom_check {
  int formula = -1;
  const tseqlist* list = nullptr;
  value_set values;
  bool tolerance = false;
  std::string label;  // names the condition in an error its formula raises
};

// An owned object that a copy does not take along: a worker's copy of the
// prepared test builds its own (or goes without, where only the reference's
// single-threaded evaluation would use it).
template <class T>
struct not_shared : std::unique_ptr<T> {
  not_shared() = default;
  not_shared(std::unique_ptr<T> p) : std::unique_ptr<T>(std::move(p)) {}
  not_shared(const not_shared&) : std::unique_ptr<T>() {}
  not_shared(not_shared&&) noexcept = default;
  not_shared& operator=(const not_shared&) {
    this->reset();
    return *this;
  }
  not_shared& operator=(not_shared&&) noexcept = default;
  not_shared& operator=(std::unique_ptr<T> p) {
    std::unique_ptr<T>::operator=(std::move(p));
    return *this;
  }
};

}  // namespace fast_filter_detail

using namespace fast_filter_detail;

struct fast_filter::impl {
  app_context* ctx = nullptr;
  combination_engine* engine = nullptr;
  const condition_model* model = nullptr;
  int k = 6;
  int row = 1;  // record number the test row would take
  history_snapshot hist;

  // Everything in the reference's hands (bound or band texts that are no integers).
  bool delegate = false;
  reference_test reference;

  not_shared<app_context> scratch;
  bool scratch_ready = false;
  // The scratch record of the prepared run: the kind's values, zeros, the
  // test issue; the combination goes into fields 1 .. K.
  std::unique_ptr<app_context> make_scratch() const;
  // What the last test left for the engine: its tolerance marker, and the
  // passes since the count was last taken. Kept here so that workers on
  // copies of this test share nothing of the engine.
  std::uint8_t marker = 0;
  std::int32_t passes = 0;
  // What the preparation reads of the history, each walked series filled
  // once (dropped when the preparation ends: the run appends no rows, but
  // later work on the store may).
  not_shared<series_memo> memo;
  // For what is measured on a test row: the history's series kept over the
  // whole run, the test row's values computed at each combination.
  not_shared<series_memo> row_memo;
  not_shared<tgs> row_evaluator;
  std::int32_t memo_value(const resolved_key& k, int pos) {
    if (k.walk().walk != history_walk::none) return memo->value(k.function(), pos);
    return k(*ctx);
  }

  std::vector<fast_key> keys;
  std::unordered_map<std::string, int> key_index;
  std::vector<fast_formula> formulas;
  std::vector<std::int32_t> stack;
  std::vector<std::int32_t> mids;

  int banker_flag_count = 0;
  bool bzc = false, bzc_tolerance = false, lsxs = false, lsxs_tolerance = false;
  float bzc_from = 0, bzc_to = 0, lsxs_from = 0, lsxs_to = 0;
  std::int32_t bzc_from_i = 0, bzc_to_i = 0;
  bool gap = false, gap_tolerance = false;
  value_set gap_values;
  bool not_equal_dist = false, spec_next = false, not_history = false;
  // The past draws' sets, open-addressed by a multiplicative hash: a probe
  // that misses is one multiply and one load.
  std::vector<std::uint64_t> past;
  int past_shift = 64;
  bool past_has(std::uint64_t mask) const {
    std::size_t i = static_cast<std::size_t>((mask * 0x9E3779B97F4A7C15ull) >> past_shift);
    for (;;) {
      const std::uint64_t v = past[i];
      if (v == mask) return true;
      if (v == history_hash::no_set) return false;
      i = (i + 1) & (past.size() - 1);
    }
  }
  std::vector<classic_check> classic;
  std::vector<mask_check> masks;
  std::vector<count_check> counts;
  std::vector<custom_check> custom;
  bool band = false;
  std::int32_t band_from = 0, band_to = 0;
  int fallbacks = 0;
  // Subtree pruning of the fused generator by the conditions that reject
  // without tolerance: a count over a class, and the sum.
  struct prune_count {
    std::uint64_t mask, allowed;
  };
  std::vector<prune_count> prune_counts;
  // The checks without tolerance that read the sum alone, as one table:
  // sum_allowed[s] (empty when there are none) and its prefix counts.
  static constexpr int sum_domain = 512;  // above 7 × 49
  std::vector<std::uint8_t> sum_allowed;
  std::vector<std::uint16_t> sum_prefix;
  // Those that read one place's number alone: place_allowed[x] the numbers
  // a[x] may be (all where none reads it).
  std::array<std::uint64_t, max_main_count + 1> place_allowed{};
  bool any_place_allowed = false;
  // What a key reads of the combination when that is the sum alone (0) or
  // the number at one place (1 .. K); -1 otherwise.
  int sole_input(int index) const;
  // Folds the checks without tolerance on the sum or one place into the
  // tables above and marks them.
  void fold_walk_checks();
  // Tests since prepare: after the first few thousand the checks are put in
  // the order of how often each rejected.
  std::uint32_t tests = 0;
  void reorder() {
    auto by_rejects = [](const auto& x, const auto& y) { return x.rejects > y.rejects; };
    std::stable_sort(counts.begin(), counts.end(), by_rejects);
    std::stable_sort(masks.begin(), masks.end(), by_rejects);
    std::stable_sort(classic.begin(), classic.end(), [](const classic_check& x, const classic_check& y) {
      // Rejections per unit of cost, the reference's own measurements last.
      return x.rejects * 64.0 / (x.cost + 4) > y.rejects * 64.0 / (y.cost + 4);
    });
  }

  combo cur;
  // cur.a holds the numbers of cur.mask (the fused generator leaves them to
  // the test, which needs them only past the count checks).
  bool numbers_ready = true;

  // --- building keys ----------------------------------------------------------------------
  int add_key(fast_key key, const std::string& text) {
    keys.push_back(std::move(key));
    const int i = static_cast<int>(keys.size()) - 1;
    key_index.emplace(text, i);
    return i;
  }
  int key_for(const std::string& text);
  int direct_key(const std::string& text);
  int walk_over(walk_kind w, int base_key, int base_formula, const std::vector<std::int32_t>& series);
  std::vector<std::int32_t> series_of_key(const std::string& text);
  std::vector<std::int32_t> series_of_formula(const fast_formula& f, const std::string& text);
  int formula_for(const std::string& text);
  void analyse(fast_formula& f, int depth);
  int formula_walk(walk_kind w, const std::string& text, int depth);

  // --- evaluation -----------------------------------------------------------------------
  void ready_scratch() {
    if (scratch_ready) return;
    draw_record& r = scratch->draw_store.record(1);
    for (int i = 1; i <= k; ++i) r[i] = cur.a[static_cast<std::size_t>(i)];
    scratch_ready = true;
  }
  inline std::int32_t eval_key(int index);
  std::int32_t eval_walk(const fast_key& key);
  template <bool prep>
  std::int32_t run(fast_formula& f, std::int32_t begin, int start, bool& ok, bool away_context);
  template <bool prep>
  std::int32_t call(fast_formula& f, std::int32_t step, const tgs_call& c, int pos, bool away_context);
  std::int32_t formula_value(int index, bool& ok) {
    fast_formula& f = formulas[static_cast<std::size_t>(index)];
    if (f.empty) {
      ok = false;
      return 0;
    }
    return run<false>(f, f.program.entry, row, ok, false);
  }
  std::int32_t reference_formula(const fast_formula& f, bool& ok);
  std::int32_t reference_classic(const classic_check& c);

  void load(const std::uint8_t* descending) {
    numbers_ready = true;
    cur.k = k;
    cur.mask = 0;
    cur.sum = 0;
    for (int i = 1; i <= k; ++i) {
      const std::int32_t v = descending[k + 1 - i];
      cur.a[static_cast<std::size_t>(i)] = v;
      cur.mask |= bit(v & 63);
      cur.sum += v;
    }
    for (int i = k + 1; i <= 8; ++i) cur.a[static_cast<std::size_t>(i)] = 0;
  }
  bool test_loaded();
};

}  // namespace tesmira

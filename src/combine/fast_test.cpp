// Population counts carry the count conditions; without the instruction
// every one of them is a library call. Every x86-64 processor of the last
// fifteen years has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("popcnt")
#endif

#include "combine/fast_test.h"
#include "core/rounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combine/fast_history.h"
#include "core/app_context.h"
#include "core/compound.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// --- small helpers --------------------------------------------------------------------

std::string trimmed(const std::string& text) {
  // Strips blanks and tabs at both ends and no other character. A text of nothing but blanks
  // leaves through the npos return, so the backward search below has at least one character to
  // find.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The subtraction runs in unsigned arithmetic because a signed overflow would be undefined; the
// difference wraps instead. 3 and 10 give 7 in either order. A difference of exactly −2^31 negates
// to itself, so that one result stays negative.
inline std::int32_t wrapped_abs_diff(std::int32_t a, std::int32_t b) {
  const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  return d < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(d)) : d;
}

// v must lie in 0 .. 63, since a wider shift is undefined. Callers either mask with 63 first or
// have checked the range.
inline std::uint64_t bit(int v) { return std::uint64_t{1} << v; }

// Number of tests that reach the counting checks before test_loaded sorts them once by their
// rejections. The counter is compared for equality, so the sort runs as it passes this value and
// not on later tests.
constexpr std::uint32_t reorder_after = 4096;


// The formula language's arithmetic; a fault (a zero divisor, "!" below 1)
// stops the evaluation with ok false and leaves the result as it was.
inline bool apply_op(std::uint8_t op, std::int32_t a, std::int32_t b, std::int32_t& out) {
  return apply_operator(op, a, b, out).empty();
}

// A text whose offsets could look forward: evaluated over the history it
// would read a draw that is the test row during the real run.
bool has_forward_offset(std::string_view text) {
  // Errs on the side of refusing: an unclosed bracket and an offset that is no plain integer count
  // as forward too. "[-2]" and "[0]" pass, while "[1]", "[x]" and "[3" do not.
  for (std::size_t i = text.find('['); i != std::string_view::npos; i = text.find('[', i + 1)) {
    const std::size_t close = text.find(']', i);
    if (close == std::string_view::npos) return true;
    const std::string_view inside = text.substr(i + 1, close - i - 1);
    const auto v = try_to_int(inside);
    if (!v || *v > 0) return true;
  }
  return false;
}

// The c_ tags in the dispatcher's order; the first found anywhere decides.
constexpr std::string_view compound_tags[] = {"c_cz",      "c_hz",      "c_xw_cz", "c_xw_hz", "c_ylz",   "c_fq",
                                              "c_hnskhkn", "c_hnszhxt", "c_ys",    "c_2zbzh", "c_3zbzh", "c_zhfx"};
// Those that read the current draw alone.
bool compound_reads_row_only(std::string_view key, bool& any_tag) {
  // Two answers come back. any_tag false says the key holds no compound tag at all, and key_for
  // then treats it as an unknown key; a false return with any_tag true says the tag reads earlier
  // draws, and key_for refuses it.
  any_tag = false;
  for (const std::string_view tag : compound_tags) {
    if (key.find(tag) == std::string_view::npos) continue;
    any_tag = true;
    return tag == "c_cz" || tag == "c_hz" || tag == "c_fq" || tag == "c_ys" || tag == "c_hnskhkn" ||
           tag == "c_hnszhxt";
  }
  return false;
}

// Every exact key whose value is computed directly, by text.
const std::vector<std::string>& base_key_texts() {
  // Built on first use and kept for the life of the program. The list serves twice:
  // key_text_by_function adds the walk endings to its entries, and key_for accepts a walk when
  // what precedes the ending is found here.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"test", "f_num1", "f_num2"};
    for (int i = 1; i <= 7; ++i) {
      k.push_back("z_num" + std::to_string(i));
      k.push_back("z_num" + std::to_string(i) + "_w");
      k.push_back("z_num" + std::to_string(i) + "yl_toall");
    }
    // Pairs with y below x, 21 of them, from 21 up to 76, for both the sum and the difference
    // keys.
    for (int x = 2; x <= 7; ++x)
      for (int y = 1; y < x; ++y) {
        k.push_back("xh" + std::to_string(x) + std::to_string(y));
        k.push_back("xc" + std::to_string(x) + std::to_string(y));
      }
    for (const char* s :
         {"z_hz",       "z_hw",       "z_wh",       "z_gwgs",     "z_gwhe",     "z_wzgs",    "z_dsgs",   "z_jsgs",
          "z_zsgs",     "z_jshe",     "z_oshe",     "z_zshe",     "z_hshe",     "z_c3y0",    "z_c3y1",   "z_c3y2",
          "z_c4y0",     "z_c4y1",     "z_c4y2",     "z_c4y3",     "z_c5y0",     "z_c5y1",    "z_c5y2",   "z_c5y3",
          "z_c5y4",     "z_c3yshe",   "z_c4yshe",   "z_c5yshe",   "z_0lhe",     "z_1lhe",    "z_2lhe",   "z_3fq_1qgs",
          "z_3fq_2qgs", "z_3fq_3qgs", "z_dzxqxshe", "z_dzxqzshe", "z_dzxqdshe", "z_dxqdshe", "z_dxqxshe", "z_xjhe",
          "z_djhe",     "z_xohe",     "z_dohe",     "z_xzhe",     "z_dzhe",     "z_xhhe",    "z_dhhe",   "z_lmzs",
          "z_jhlx",     "z_ohlx",     "z_zhlx",     "z_hhlx",     "z_maxlh",    "z_zdjj",    "z_zxjj",   "z_jjgs",
          "z_ac",       "z_aver",     "z_sd",       "z_cmgs",     "z_nmzs",     "z_pd",      "z_lwr_lmgs",
          "z_lwr_wmgs", "z_lwr_rmgs", "z_ylhz",     "f_hz",       "f_cz",       "f_aver",    "f_pd"})
      k.emplace_back(s);
    return k;
  }();
  return keys;
}

// The text of an exact key by its function (base keys and their walks).
const std::unordered_map<indicator_fn, std::string>& key_text_by_function() {
  static const std::unordered_map<indicator_fn, std::string> map = [] {
    std::unordered_map<indicator_fn, std::string> m;
    for (const std::string& base : base_key_texts())
      for (const char* ending : {"", "ylzf", "zf", "yl"}) {
        const std::string key = base + ending;
        // Endings that resolve to nothing are skipped. emplace keeps the first text when two keys
        // share a function, which is enough here because equal functions measure equal values.
        if (const indicator_fn fn = resolve_key(key)) m.emplace(fn, key);
      }
    return m;
  }();
  return map;
}

bool ends_with(std::string_view s, std::string_view tail) {
  // The size test is strict, so a text that consists of the ending alone does not count as a walk
  // over an empty base.
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The combination under test.
struct combo {
  std::array<std::int32_t, 9> a{};  // a[1 .. K] ascending, zero after K (as the test row's fields)
  // The same numbers as a, one bit for each. mask, sum and a must describe one combination at any
  // time a key is evaluated, so load and the leaf step of enumerate set the three together.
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

// What is derived from the base value v at the test row: how long ago v last occurred, how far v
// lies from the base at the previous draw, the change of the omission since the previous draw, and
// how long ago the present amplitude last occurred.
enum class walk_kind : std::uint8_t { omission, amplitude, omission_amplitude, amplitude_omission };

// One measured value in the form eval_key can compute quickly. kind decides which of the other
// fields count: x and y are positions in the ascending combination, mask and table are indexed by
// number, and fn and text belong to the scratch kinds. The tables are filled during prepare and
// merely read during the tests.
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
  // Indices into keys and formulas rather than pointers, because both vectors grow while walks are
  // being built.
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
  std::vector<int> key_of_step;      // key steps and getzb calls: fast key
  // Indexed by call number, not by step. analyse stores the key of a getzb call here as well,
  // beside the walks, and call evaluates both through the same lookup.
  std::vector<int> walk_of_call;     // walk calls: fast key of kind walk
  // One value for a step suffices: offsets are fixed numbers and the test row's record number does
  // not change during a run, so a step that looks back meets the same draw for every combination.
  std::vector<std::int32_t> cached;  // steps evaluated at an earlier draw
  std::vector<std::uint8_t> has_cache;
};

// A single condition slot. Either key indexes keys and eval_key measures it, or reference is true
// and the ref_ fields tell reference_classic what to measure on an appended test row.
struct classic_check {
  int key = -1;
  value_set values;
  bool tolerance = false;
  std::uint8_t marker = 0;
  int cost = 0;
  // Counts combinations this check turned away; failures that tolerance absorbed are left out.
  // reorder sorts by it.
  std::uint32_t rejects = 0;
  // A slot whose key has no direct form: measured on the test row.
  bool reference = false;
  resolved_key ref_key;
  std::string ref_measured;
  slot_value_kind ref_kind = slot_value_kind::indicator;
};

// A count condition over a freely chosen group of numbers or tails. Normally the value is the size
// of the combination's overlap with mask; with tails_once it is the number of different tails of
// the group that occur.
struct mask_check {
  std::uint64_t mask = 0;
  bool tails_once = false;
  std::array<std::uint64_t, 10> digit_numbers{};  // once: numbers ending in each tail of the group
  // Bit d is set when tail d belongs to the group. digit_numbers is filled for all ten tails, and
  // this field selects which of them are counted.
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
  // Bit c is set when a count of c is accepted. The counts 2 and 3 make 12, binary 1100: for a
  // count of 2 the shift leaves 3, whose low bit is set, and for a count of 1 it leaves 6, whose
  // low bit is clear.
  std::uint64_t allowed = 0;
  bool tolerance = false;
  std::uint8_t marker = 0;
  std::uint32_t rejects = 0;
};

// list points into the condition snapshot given to prepare, so the snapshot has to outlive the
// tests. It is kept beside values because an empty list ends the run of custom conditions instead
// of rejecting.
struct custom_check {
  int formula = -1;
  const tseqlist* list = nullptr;
  value_set values;
  bool tolerance = false;
};

}  // namespace

// prepare fills this state once for a run. After that a test sets cur, through load or through the
// leaf step of enumerate, and test_loaded reads it against the prepared checks. What changes
// between tests is cur, the scratch record, the evaluation stacks, the counters and the order of
// the checks.
struct fast_test::impl {
  app_context* ctx = nullptr;
  combination_engine* engine = nullptr;
  const condition_model* model = nullptr;
  int k = 6;
  // One more than the number of records in the history. A formula position equal to row means the
  // combination under test; a smaller one means a past draw.
  int row = 1;  // record number the test row would take
  history_snapshot hist;

  // Everything in the reference's hands (invalid bounds, numbers outside 0 .. 63).
  bool delegate = false;
  reference_test reference;

  // A separate context whose store holds a single record. Key functions that want an app_context
  // run on it, which spares appending a row to the real store.
  std::unique_ptr<app_context> scratch;
  // Tells whether that record holds cur. test_loaded clears it at its start, so the copy is made
  // at most once for a combination, and not at all when no check asks for it.
  bool scratch_ready = false;

  std::vector<fast_key> keys;
  // Key text to index in keys. The walks of amplitude and omission slots are entered under a
  // "walk:" prefix, which keeps them apart from the exact keys.
  std::unordered_map<std::string, int> key_index;
  std::vector<fast_formula> formulas;
  // Shared by nested runs. A run notes the height on entry and cuts the stack back to it on the
  // way out, so a fault inside brackets leaves nothing behind for the caller.
  std::vector<std::int32_t> stack;
  std::vector<std::int32_t> mids;

  int banker_flag_count = 0;
  bool bzc = false, bzc_tolerance = false, lsxs = false, lsxs_tolerance = false;
  float bzc_from = 0, bzc_to = 0, lsxs_from = 0, lsxs_to = 0;
  // The bounds as integers, for the exact variance comparison; the float pair above serves when
  // that comparison cannot decide.
  std::int32_t bzc_from_i = 0, bzc_to_i = 0;
  bool gap = false, gap_tolerance = false;
  value_set gap_values;
  bool not_equal_dist = false, spec_next = false, not_history = false;
  // The past draws' sets, open-addressed by a multiplicative hash: a probe
  // that misses is one multiply and one load.
  std::vector<std::uint64_t> past;
  // 64 minus the base-2 logarithm of the table size, so that the top bits of the product become
  // the slot. 64 slots give a shift of 58 and six bits of index.
  int past_shift = 64;
  bool past_has(std::uint64_t mask) const {
    std::size_t i = static_cast<std::size_t>((mask * 0x9E3779B97F4A7C15ull) >> past_shift);
    // Linear probing. The loop ends because prepare makes the table at least four times as large
    // as the history, so empty slots remain. The wrap with size minus one relies on the size being
    // a power of two.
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
  // When on, the number of tolerated failures must itself lie between band_from and band_to, both
  // included.
  bool band = false;
  std::int32_t band_from = 0, band_to = 0;
  int fallbacks = 0;
  // Subtree pruning of the fused generator by the conditions that reject
  // without tolerance: a count over a class, and the sum.
  struct prune_count {
    std::uint64_t mask, allowed;
  };
  std::vector<prune_count> prune_counts;
  // Entry v holds how many allowed sums are below v, so the allowed sums in lo .. hi number entry
  // hi + 1 minus entry lo. Hence 513 entries for 512 sums.
  std::vector<std::vector<std::uint16_t>> prune_sums;  // prefix counts of allowed sums 0 .. 511
  // Tests since prepare: after the first few thousand the checks are put in
  // the order of how often each rejected.
  std::uint32_t tests = 0;
  // custom is left in its order on purpose: the first custom formula that fails to evaluate ends
  // the rest, so moving them could change the outcome. The sorts are stable and keep the earlier
  // order for equal scores.
  void reorder() {
    auto by_rejects = [](const auto& x, const auto& y) { return x.rejects > y.rejects; };
    std::stable_sort(counts.begin(), counts.end(), by_rejects);
    std::stable_sort(masks.begin(), masks.end(), by_rejects);
    // The 4 keeps checks of cost 0 from dividing by zero. 100 rejections at cost 0 score 1600,
    // while 5000 rejections at cost 1000 score about 319, so the cheap check still goes first.
    std::stable_sort(classic.begin(), classic.end(), [](const classic_check& x, const classic_check& y) {
      // Rejections per unit of cost, the reference's own measurements last.
      return x.rejects * 64.0 / (x.cost + 4) > y.rejects * 64.0 / (y.cost + 4);
    });
  }

  combo cur;

  // --- building keys ----------------------------------------------------------------------
  int add_key(fast_key key, const std::string& text) {
    // Adding a key may move the vector, so references to its elements must not be held across this
    // call; callers keep the returned index.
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
    // Copies just the fields 1 .. K. The rest of the record was zeroed in prepare and K does not
    // change within a run, so nothing stale can remain.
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
    // An empty formula reports failure rather than a value, and in test_loaded that ends the
    // custom conditions.
    if (f.empty) {
      ok = false;
      return 0;
    }
    return run<false>(f, f.program.entry, row, ok, false);
  }
  std::int32_t reference_formula(const fast_formula& f, bool& ok);
  std::int32_t reference_classic(const classic_check& c);

  // The input is 1-based and descending, the fields are ascending: with K = 6, a[1] comes from
  // descending[6]. Fields beyond K are zeroed because position keys up to 7 may read them, as they
  // would on the test row.
  void load(const std::uint8_t* descending) {
    cur.k = k;
    cur.mask = 0;
    cur.sum = 0;
    for (int i = 1; i <= k; ++i) {
      const std::int32_t v = descending[k + 1 - i];
      cur.a[static_cast<std::size_t>(i)] = v;
      // The mask with 63 keeps the shift defined. For numbers in 0 .. 63 it changes nothing.
      cur.mask |= bit(v & 63);
      cur.sum += v;
    }
    for (int i = k + 1; i <= 8; ++i) cur.a[static_cast<std::size_t>(i)] = 0;
  }
  bool test_loaded();
};

// --- keys ---------------------------------------------------------------------------------

int fast_test::impl::direct_key(const std::string& t) {
  // Returns the index of the new key, or −1 with keys unchanged when the text has no direct form.
  // Whatever depends on the kind, the zones or the history is worked out here, so hist must
  // already be built.
  const app_context& c = *ctx;
  fast_key key;
  auto table = [&](auto f) {
    key.kind = fk::sum_table;
    for (int n = 0; n < 64; ++n) key.table[static_cast<std::size_t>(n)] = f(n);
  };
  // Collects into a mask that starts at zero and sets the kind to count_mask. The pairs_mask cases
  // reuse it and overwrite the kind afterwards, so the order of those two statements matters.
  auto count = [&](auto pred) {
    key.kind = fk::count_mask;
    for (int n = 0; n < 64; ++n)
      if (pred(n)) key.mask |= bit(n);
  };
  auto prime = [](int n) { return zb_is_prime(n) != 0; };
  // Integer division: numbers 1 .. 33 give 16, so 17 and above count as large. An odd range thus
  // has one more large number than small ones.
  const std::int32_t half = (c.kind.main_max - c.kind.main_min + 1) / 2;
  // Upper bounds of the zones, each included in its zone: three zones end at b31, b32 and b33, and
  // two zones are split after b21.
  const auto& z = c.zones.zone_bounds;
  const std::int32_t b31 = z[3][1], b32 = z[3][2], b33 = z[3][3], b21 = z[2][1];
  const std::int32_t b = b21;

  // Matches the prefix followed by exactly one digit 1 .. 7, so longer keys with the same
  // beginning fall through to the tests below.
  auto position_key = [&](std::string_view prefix, fk kind) -> bool {
    if (t.size() == prefix.size() + 1 && t.compare(0, prefix.size(), prefix) == 0 && t.back() >= '1' &&
        t.back() <= '7') {
      key.kind = kind;
      key.x = t.back() - '0';
      return true;
    }
    return false;
  };
  if (position_key("z_num", fk::field)) return add_key(key, t);
  if (t.size() == 8 && t.compare(0, 5, "z_num") == 0 && t.compare(6, 2, "_w") == 0 && t[5] >= '1' && t[5] <= '7') {
    key.kind = fk::field_tail;
    key.x = t[5] - '0';
    return add_key(key, t);
  }
  if (t.size() == 14 && t.compare(0, 5, "z_num") == 0 && t.compare(6, 8, "yl_toall") == 0 && t[5] >= '1' &&
      t[5] <= '7') {
    key.kind = fk::field_omission;
    key.x = t[5] - '0';
    key.table = hist.omission;
    return add_key(key, t);
  }
  if (t.size() == 4 && (t[0] == 'x') && (t[1] == 'h' || t[1] == 'c') && t[2] >= '2' && t[2] <= '7' && t[3] >= '1' &&
      t[3] < t[2]) {
    // The first digit is the higher position, so with ascending fields a difference is positive as
    // long as both fields are filled.
    key.x = t[2] - '0';
    key.y = t[3] - '0';
    // xc21 and xc32 keep their sign, the other differences lose it. This shows when a field is
    // empty: with K = 2 the third field is 0, so xc32 gives −a[2] whereas xc31 gives a[1].
    if (t[1] == 'h') key.kind = fk::field_sum;
    else key.kind = (t == "xc21" || t == "xc32") ? fk::field_diff : fk::field_abs_diff;
    return add_key(key, t);
  }
  // A name's place in this list is its case number in the switch below. Inserting or moving a name
  // shifts the ones after it, so new names belong at the end, with a new case.
  static const std::unordered_map<std::string, int> names = [] {
    std::unordered_map<std::string, int> m;
    int i = 0;
    for (const char* s : {"z_hz",       "z_hw",       "z_wh",       "z_gwgs",     "z_gwhe",     "z_wzgs",
                          "z_dsgs",     "z_jsgs",     "z_zsgs",     "z_jshe",     "z_oshe",     "z_zshe",
                          "z_hshe",     "z_c3y0",     "z_c3y1",     "z_c3y2",     "z_c4y0",     "z_c4y1",
                          "z_c4y2",     "z_c4y3",     "z_c5y0",     "z_c5y1",     "z_c5y2",     "z_c5y3",
                          "z_c5y4",     "z_c3yshe",   "z_c4yshe",   "z_c5yshe",   "z_0lhe",     "z_1lhe",
                          "z_2lhe",     "z_3fq_1qgs", "z_3fq_2qgs", "z_3fq_3qgs", "z_dzxqxshe", "z_dzxqzshe",
                          "z_dzxqdshe", "z_dxqdshe",  "z_dxqxshe",  "z_xjhe",     "z_djhe",     "z_xohe",
                          "z_dohe",     "z_xzhe",     "z_dzhe",     "z_xhhe",     "z_dhhe",     "z_lmzs",
                          "z_jhlx",     "z_ohlx",     "z_zhlx",     "z_hhlx",     "z_maxlh",    "z_zdjj",
                          "z_zxjj",     "z_jjgs",     "z_ac",       "z_aver",     "z_sd",       "z_cmgs",
                          "z_nmzs",     "z_pd",       "z_lwr_lmgs", "z_lwr_wmgs", "z_lwr_rmgs", "z_ylhz"})
      m.emplace(s, i++);
    return m;
  }();
  const auto it = names.find(t);
  if (it == names.end()) return -1;
  switch (it->second) {
    case 0: key.kind = fk::sum; break;
    case 1: key.kind = fk::sum_tail; break;  // z_hw: Σ mod 10
    case 2: table([](int n) { return n % 10; }); break;
    case 3: count([](int n) { return n % 10 >= 5; }); break;
    case 4: table([](int n) { return n % 10 >= 5 ? n % 10 : 0; }); break;
    case 5: key.kind = fk::tail_groups; break;
    case 6: count([&](int n) { return n > half; }); break;
    case 7: count([](int n) { return n % 2 != 0; }); break;
    case 8: count(prime); break;
    case 9: table([](int n) { return n % 2 != 0 ? n : 0; }); break;
    case 10: table([](int n) { return n % 2 == 0 ? n : 0; }); break;
    case 11: table([&](int n) { return prime(n) ? n : 0; }); break;
    case 12: table([&](int n) { return prime(n) ? 0 : n; }); break;
    case 13: count([](int n) { return n % 3 == 0; }); break;
    case 14: count([](int n) { return n % 3 == 1; }); break;
    case 15: count([](int n) { return n % 3 == 2; }); break;
    case 16: count([](int n) { return n % 4 == 0; }); break;
    case 17: count([](int n) { return n % 4 == 1; }); break;
    case 18: count([](int n) { return n % 4 == 2; }); break;
    case 19: count([](int n) { return n % 4 == 3; }); break;
    case 20: count([](int n) { return n % 5 == 0; }); break;
    case 21: count([](int n) { return n % 5 == 1; }); break;
    case 22: count([](int n) { return n % 5 == 2; }); break;
    case 23: count([](int n) { return n % 5 == 3; }); break;
    case 24: count([](int n) { return n % 5 == 4; }); break;
    case 25: table([](int n) { return n % 3; }); break;
    case 26: table([](int n) { return n % 4; }); break;
    case 27: table([](int n) { return n % 5; }); break;
    case 28: table([](int n) { return n % 3 == 0 ? n : 0; }); break;
    case 29: table([](int n) { return n % 3 == 1 ? n : 0; }); break;
    case 30: table([](int n) { return n % 3 == 2 ? n : 0; }); break;
    case 31: count([&](int n) { return n <= b31; }); break;
    case 32: count([&](int n) { return n > b31 && n <= b32; }); break;
    case 33: count([&](int n) { return n > b32 && n <= b33; }); break;
    case 34: table([&](int n) { return n <= b31 ? n : 0; }); break;
    case 35: table([&](int n) { return n > b31 && n <= b32 ? n : 0; }); break;
    // The upper part has no bound of its own here, whereas the count in case 33 stops at b33.
    case 36: table([&](int n) { return n > b32 ? n : 0; }); break;
    case 37: table([&](int n) { return n > b21 ? n : 0; }); break;
    case 38: table([&](int n) { return n > b21 ? 0 : n; }); break;
    case 39: table([&](int n) { return n <= b && n % 2 != 0 ? n : 0; }); break;
    case 40: table([&](int n) { return n > b && n % 2 != 0 ? n : 0; }); break;
    case 41: table([&](int n) { return n <= b && n % 2 == 0 ? n : 0; }); break;
    case 42: table([&](int n) { return n > b && n % 2 == 0 ? n : 0; }); break;
    case 43: table([&](int n) { return n <= b && prime(n) ? n : 0; }); break;
    case 44: table([&](int n) { return n > b && prime(n) ? n : 0; }); break;
    case 45: table([&](int n) { return n <= b && !prime(n) ? n : 0; }); break;
    case 46: table([&](int n) { return n > b && !prime(n) ? n : 0; }); break;
    case 47: key.kind = fk::consecutive; break;
    // count has just set the kind to count_mask; the assignment after it turns the same class mask
    // into a test of neighbouring members.
    case 48: count([](int n) { return n % 2 != 0; }); key.kind = fk::pairs_mask; break;
    case 49: count([](int n) { return n % 2 == 0; }); key.kind = fk::pairs_mask; break;
    case 50: count(prime); key.kind = fk::pairs_mask; break;
    case 51: count([&](int n) { return !prime(n); }); key.kind = fk::pairs_mask; break;
    case 52: key.kind = fk::longest_run; break;
    case 53: key.kind = fk::max_gap; break;
    case 54: key.kind = fk::min_gap; break;
    case 55: key.kind = fk::distinct_gaps; break;
    case 56: key.kind = fk::ac; break;
    case 57: key.kind = fk::average; break;
    case 58: key.kind = fk::spread; break;
    case 59:
      key.kind = fk::count_mask;
      // Without a history the mask is empty and the key measures 0.
      key.mask = hist.history > 0 ? hist.previous_mask : 0;
      break;
    case 60:
      // Shifting both ways marks the numbers one away from the last draw: 5 and 9 give 4, 6, 8 and
      // 10. The kind is a plain class count, so such a condition can join the flat counts and the
      // pruning.
      if (hist.history > 0) {
        key.kind = fk::count_mask;
        key.mask = (hist.previous_mask << 1) | (hist.previous_mask >> 1);
      } else {
        key.kind = fk::neighbours_self;
      }
      break;
    case 61:
      // The largest of the tabled nearest distances is taken at test time. With no previous draw
      // there is nothing to measure against and the key is the constant 0.
      if (hist.history > 0) {
        key.kind = fk::deviation;
        key.table = hist.distance;
      } else {
        key.kind = fk::constant;
        key.value = 0;
      }
      break;
    case 62: key.kind = fk::count_mask; key.mask = hist.heat_mask[0]; break;
    case 63: key.kind = fk::count_mask; key.mask = hist.heat_mask[1]; break;
    case 64: key.kind = fk::count_mask; key.mask = hist.heat_mask[2]; break;
    case 65: key.kind = fk::sum_table; key.table = hist.omission; break;
    default: return -1;
  }
  return add_key(key, t);
}

// Values of an exact key at records 1 .. history, by the key's own function.
std::vector<std::int32_t> fast_test::impl::series_of_key(const std::string& text) {
  // Moves the store's cursor and leaves it on the last record read; prepare puts it back at its
  // end. The text must be an exact key, since the function is called without a null check, and the
  // callers test that first.
  t_s_dm& ds = ctx->draw_store;
  const indicator_fn fn = resolve_key(text);
  std::vector<std::int32_t> s(static_cast<std::size_t>(hist.history));
  for (int j = 1; j <= hist.history; ++j) {
    ds.go_to(j);
    // Record j lands at index j − 1, the layout that last_seen_table and walk_over expect.
    s[static_cast<std::size_t>(j - 1)] = fn(*ctx);
  }
  return s;
}

// Exactly one of base_key and base_formula is a valid index, the other is −1. series holds the
// base at records 1 .. history. The walk is not entered in key_index; callers that want it found
// again do that under their own name.
int fast_test::impl::walk_over(walk_kind w, int base_key, int base_formula, const std::vector<std::int32_t>& series) {
  fast_key key;
  key.kind = fk::walk;
  key.walk = w;
  key.base_key = base_key;
  key.base_formula = base_formula;
  const int h = hist.history;
  key.previous = h > 0 ? series[static_cast<std::size_t>(h - 1)] : 0;
  // The table must hold amplitudes here, not base values, because at test time the present
  // amplitude is looked up. The first record is measured against 0: the series 5, 8, 6 becomes 5,
  // 3, 2.
  if (w == walk_kind::amplitude_omission) {
    std::vector<std::int32_t> amplitudes(series.size());
    for (std::size_t j = 0; j < series.size(); ++j)
      amplitudes[j] = wrapped_abs_diff(series[j], j > 0 ? series[j - 1] : 0);
    key.seen.build(amplitudes);
  } else {
    key.seen.build(series);
  }
  if (w == walk_kind::omission_amplitude && h > 0) {
    // The omission at the last record: walked back from the record before it.
    std::int32_t om = h - 1;
    for (int j = h - 1; j >= 1; --j)
      if (series[static_cast<std::size_t>(j - 1)] == key.previous) {
        om = h - 1 - j;
        break;
      }
    key.previous_omission = om;
  }
  keys.push_back(std::move(key));
  return static_cast<int>(keys.size()) - 1;
}

// Finds or builds the fast form of a key text and returns its index; −1 means that only the
// reference can measure it. The order of attempts is the index, a direct form, the row functions,
// a walk over a base key, then the compound keys or the constant for an unknown key.
int fast_test::impl::key_for(const std::string& text) {
  if (const auto it = key_index.find(text); it != key_index.end()) return it->second;
  int i = direct_key(text);
  if (i >= 0) return i;
  const indicator_fn fn = resolve_key(text);
  if (fn != nullptr) {
    // The other row-only exact keys, on the scratch record.
    for (const char* s : {"test", "f_num1", "f_num2", "f_hz", "f_cz", "f_aver"})
      if (text == s) {
        fast_key key;
        key.kind = fk::scratch_fn;
        key.fn = fn;
        return add_key(key, text);
      }
    // A walk over a base key.
    for (const auto& [ending, w] : {std::pair<std::string_view, walk_kind>{"ylzf", walk_kind::omission_amplitude},
                                    {"zf", walk_kind::amplitude},
                                    {"yl", walk_kind::omission}}) {
      // The longest ending is tried first. Taken as "zf", the text "z_hzylzf" would leave the base
      // "z_hzyl", which is not in the list, and the key would be refused.
      if (!ends_with(text, ending)) continue;
      const std::string base = text.substr(0, text.size() - ending.size());
      // Bases come from the fixed list, which holds no walks of walks; any other base goes to the
      // reference.
      if (std::find(base_key_texts().begin(), base_key_texts().end(), base) == base_key_texts().end()) return -1;
      if (resolve_key(base) == nullptr) return -1;
      const int b = key_for(base);
      if (b < 0) return -1;
      // The base is measured twice over: through the store for the past records, and by the fast
      // form b for the combination. The walk is right only when both yield the same value for the
      // same numbers.
      const int w_index = walk_over(w, b, -1, series_of_key(base));
      key_index.emplace(text, w_index);
      return w_index;
    }
    return -1;
  }
  bool any_tag = false;
  const bool row_only = compound_reads_row_only(text, any_tag);
  if (!any_tag) {
    fast_key key;  // no such key: an ordinary value
    // Without a compound tag the key yields unknown_key_value whatever the combination is, so it
    // needs no evaluation.
    key.kind = fk::constant;
    key.value = unknown_key_value;
    return add_key(key, text);
  }
  // Any bracket at all sends a compound key to the reference, even one that looks back, because
  // the scratch store has no earlier draws to read.
  if (!row_only || has_forward_offset(text) || text.find('[') != std::string::npos) return -1;
  // The parameters must convert: a key that raises goes to the reference, where it raises in its turn.
  try {
    (void)zb_compound_by_key(*scratch, text);
  } catch (...) {
    return -1;
  }
  fast_key key;
  key.kind = fk::scratch_compound;
  key.text = text;
  return add_key(key, text);
}

// The formula's value at each past record, by its own function when the text is an exact key and
// by the evaluator otherwise. ok is dropped, so a formula that faults at some draw contributes the
// value evaluate returned. The cursor moves, as in series_of_key.
std::vector<std::int32_t> fast_test::impl::series_of_formula(const fast_formula& f, const std::string& text) {
  t_s_dm& ds = ctx->draw_store;
  std::vector<std::int32_t> s(static_cast<std::size_t>(hist.history));
  const indicator_fn fn = resolve_key(text);
  tgs evaluator(*ctx);
  for (int j = 1; j <= hist.history; ++j) {
    ds.go_to(j);
    bool ok = false;
    s[static_cast<std::size_t>(j - 1)] = fn ? fn(*ctx) : evaluator.evaluate(f.program, ok);
  }
  return s;
}

int fast_test::impl::formula_walk(walk_kind w, const std::string& text, int depth) {
  // At a past record a forward offset could reach the test row, whose numbers change with each
  // combination, so its series could not be tabled in advance.
  if (has_forward_offset(text)) return -1;
  const int fi = formula_for(text);
  // The depth grows by one for each walk inside a walk, and analyse gives up beyond 8, which
  // bounds the recursion.
  if (!formulas[static_cast<std::size_t>(fi)].empty) analyse(formulas[static_cast<std::size_t>(fi)], depth + 1);
  // Analysing may have added formulas: look the entry up again.
  const fast_formula& f = formulas[static_cast<std::size_t>(fi)];
  if (!f.fast) return -1;
  std::vector<std::int32_t> series;
  try {
    series = series_of_formula(f, text);
  } catch (...) {
    return -1;
  }
  return walk_over(w, -1, fi, series);
}

int fast_test::impl::formula_for(const std::string& text) {
  // Parses and appends without looking for an equal text, so the same formula used twice has two
  // entries, each with its own caches. The index is returned because later additions may move the
  // vector.
  fast_formula f;
  f.program = ctx->formula_evaluator->parse(text);
  f.empty = f.program.empty;
  formulas.push_back(std::move(f));
  return static_cast<int>(formulas.size()) - 1;
}

// Resolves a formula's keys and walks, and tables what it reads of earlier
// draws by running it once in the preparing mode.
void fast_test::impl::analyse(fast_formula& f0, int depth) {
  // f0 must be an element of formulas, as the index is taken from its address. f0 itself is not
  // used again, since the nested walks below can reallocate the vector.
  const std::size_t index = static_cast<std::size_t>(&f0 - formulas.data());
  auto F = [&]() -> fast_formula& { return formulas[index]; };  // formulas may grow below
  if (depth > 8) {
    F().fast = false;
    return;
  }
  // The arrays are sized to the program before any key is resolved; −1 marks steps and calls that
  // have no fast key.
  const std::size_t steps = F().program.code.size();
  F().key_of_step.assign(steps, -1);
  F().walk_of_call.assign(F().program.calls.size(), -1);
  F().cached.assign(steps, 0);
  F().has_cache.assign(steps, 0);
  for (std::size_t s = 0; s < steps && F().fast; ++s) {
    const tgs_step st = F().program.code[s];
    // Programs holding such a step go to the reference whole, so that the error arises there while
    // testing. A fail step is not among them: run handles it by clearing ok.
    if (st.code == tgs_step::raise || st.code == tgs_step::too_deep) F().fast = false;
  }
  if (!F().fast) return;
  const auto& by_fn = key_text_by_function();
  // Recovers a key's text, which key_for works from. A key without a function carries its text
  // itself; one with a function is looked up by that function, and an unknown function makes the
  // formula slow.
  auto key_text = [&](const resolved_key& rk, std::string& out) {
    if (rk.function() == nullptr) {
      out = rk.key();
      return true;
    }
    const auto it = by_fn.find(rk.function());
    if (it == by_fn.end()) return false;
    out = it->second;
    return true;
  };
  for (std::size_t s = 0; s < steps && F().fast; ++s) {
    const tgs_step st = F().program.code[s];
    if (st.code == tgs_step::key) {
      std::string text;
      if (!key_text(F().program.keys[static_cast<std::size_t>(st.index)], text)) {
        F().fast = false;
        break;
      }
      const int ki = key_for(text);
      if (ki < 0) F().fast = false;
      else F().key_of_step[s] = ki;
    }
  }
  for (std::size_t ci = 0; ci < F().program.calls.size() && F().fast; ++ci) {
    const tgs_call c = F().program.calls[ci];
    // For getzb, last indexes the program's keys; for the walk functions it indexes the texts. The
    // two must not be mixed up.
    if (c.function == fn_getzb) {
      std::string text;
      if (!key_text(F().program.keys[static_cast<std::size_t>(c.last)], text)) {
        F().fast = false;
        break;
      }
      const int ki = key_for(text);
      if (ki < 0) F().fast = false;
      else F().walk_of_call[ci] = ki;
    } else if (c.function >= fn_getylz) {
      const std::string text = F().program.texts[static_cast<std::size_t>(c.last)];
      walk_kind w = walk_kind::omission;
      if (c.function == fn_getzf) w = walk_kind::amplitude;
      else if (c.function == fn_getylzzf) w = walk_kind::omission_amplitude;
      else if (c.function == fn_getzfylz) w = walk_kind::amplitude_omission;
      const int ki = formula_walk(w, text, depth);
      if (ki < 0) F().fast = false;
      else F().walk_of_call[ci] = ki;
    }
  }
  if (!F().fast) return;
  // The preparing run tables every key and call met at an earlier draw.
  try {
    bool ok = false;
    (void)run<true>(F(), F().program.entry, row, ok, false);
  } catch (...) {
    // An error while tabling the earlier draws is not passed on from here; the formula goes to the
    // reference, which evaluates it anew for each combination that gets that far.
    F().fast = false;
  }
}

// --- evaluation -------------------------------------------------------------------------

std::int32_t fast_test::impl::eval_walk(const fast_key& key) {
  // Takes the base's value on the current combination first, then applies the tabled history to
  // it. The base may itself be a key or a formula, so this and eval_key can call each other.
  std::int32_t v;
  if (key.base_key >= 0) {
    v = eval_key(key.base_key);
  } else {
    bool ok = false;
    // ok is dropped here just as series_of_formula drops it, so both the past and the present
    // values of a faulting base are whatever the evaluation left.
    v = formula_value(key.base_formula, ok);
  }
  switch (key.walk) {
    case walk_kind::omission: return key.seen.omission(v);
    case walk_kind::amplitude: return wrapped_abs_diff(v, key.previous);
    case walk_kind::omission_amplitude:
      // With no history the previous omission counts as 0, so the result is the omission itself.
      return wrapped_abs_diff(key.seen.omission(v), hist.history > 0 ? key.previous_omission : 0);
    case walk_kind::amplitude_omission: return key.seen.omission(wrapped_abs_diff(v, key.previous));
  }
  return 0;
}

std::int32_t fast_test::impl::eval_key(int index) {
  // The index must be valid; −1 has to be filtered out during preparation. Results depend on cur
  // and the prepared tables, and the scratch kinds copy cur into their record first.
  const fast_key& key = keys[static_cast<std::size_t>(index)];
  const auto& a = cur.a;
  const int m = cur.k;
  switch (key.kind) {
    case fk::constant: return key.value;
    case fk::sum: return cur.sum;
    case fk::sum_table: {
      std::int32_t s = 0;
      for (int i = 1; i <= m; ++i) s += key.table[static_cast<std::size_t>(a[static_cast<std::size_t>(i)] & 63)];
      return s;
    }
    case fk::count_mask: return std::popcount(cur.mask & key.mask);
    case fk::sum_tail: return cur.sum % 10;
    case fk::average:
      if (m == 0) return 0;
      // Rounds halves up for sums that are not negative: 102 over six numbers gives 17, and 105
      // gives 17.5 and so 18.
      return static_cast<std::int32_t>(std::trunc(static_cast<double>(cur.sum) / m + 0.5));
    case fk::tail_groups: {
      std::uint32_t seen = 0;
      // One bit for each last digit, so repeated tails merge: 3, 13 and 21 have two groups.
      for (int i = 1; i <= m; ++i) seen |= 1u << (a[static_cast<std::size_t>(i)] % 10);
      return std::popcount(seen);
    }
    // A position beyond K reads the zero that load or enumerate stored there.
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
      // The two numbers need to be adjacent in the combination, not in value. For 3, 7, 8, 11 and
      // the odd class, 3 and 7 make a pair, while 7, 8 and 8, 11 do not, so the result is 1.
      for (int i = 2; i <= m; ++i)
        c += ((key.mask >> a[static_cast<std::size_t>(i)]) & (key.mask >> a[static_cast<std::size_t>(i - 1)]) & 1u) != 0;
      return c;
    }
    case fk::longest_run: {
      // Starts at 1, so a combination without consecutive numbers measures 1 and not 0. 4, 5, 6,
      // 10 measures 3.
      std::int32_t best = 1, run = 1;
      for (int i = 2; i <= m; ++i) {
        run = a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)] == 1 ? run + 1 : 1;
        best = std::max(best, run);
      }
      return best;
    }
    case fk::max_gap: {
      // 1 is the floor, which is also the answer when there are no two numbers to compare.
      std::int32_t r = 1;
      for (int i = 2; i <= m; ++i) r = std::max(r, a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]);
      return r;
    }
    case fk::min_gap: {
      // The start value 999 is returned unchanged for fewer than two numbers.
      std::int32_t r = 999;
      for (int i = 2; i <= m; ++i) r = std::min(r, a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]);
      return r;
    }
    case fk::distinct_gaps: {
      // Fewer than three numbers count as one gap. The separate gap check in test_loaded follows
      // the same rule.
      if (m < 3) return 1;
      std::uint64_t seen = 0;
      for (int i = 2; i <= m; ++i) seen |= bit((a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]) & 63);
      return std::popcount(seen);
    }
    case fk::ac: {
      // Counts the different pairwise differences and subtracts K − 1. For 1 .. 6 the differences
      // are 1 to 5, so the result is 5 − 5 = 0, the lowest possible value.
      if (m < 2) return 0;
      std::uint64_t seen = 0;
      for (int i = 1; i <= m; ++i)
        for (int j = i + 1; j <= m; ++j)
          seen |= bit((a[static_cast<std::size_t>(j)] - a[static_cast<std::size_t>(i)]) & 63);
      return std::popcount(seen) - (m - 1);
    }
    case fk::spread: {
      if (m == 0) return 0;
      if (m == 1) return 255;
      std::int32_t r = 0;
      // For each number the distance to its nearest neighbour, and of these the largest. 3, 5, 12
      // have nearest distances 2, 2 and 7, so the result is 7. The end numbers have a neighbour on
      // one side alone.
      for (int i = 1; i <= m; ++i) {
        std::int32_t d = 255;
        if (i > 1) d = std::min(d, a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]);
        if (i < m) d = std::min(d, a[static_cast<std::size_t>(i + 1)] - a[static_cast<std::size_t>(i)]);
        r = std::max(r, d);
      }
      return r;
    }
    case fk::neighbours: return std::popcount(cur.mask & key.mask);
    // Both members of a consecutive pair are counted: 4, 5, 9 gives 2.
    case fk::neighbours_self: return std::popcount(cur.mask & ((cur.mask << 1) | (cur.mask >> 1)));
    case fk::deviation: {
      std::int32_t r = 0;
      for (int i = 1; i <= m; ++i) r = std::max(r, key.table[static_cast<std::size_t>(a[static_cast<std::size_t>(i)] & 63)]);
      return r;
    }
    case fk::scratch_fn: ready_scratch(); return key.fn(*scratch);
    case fk::scratch_compound: {
      ready_scratch();
      const auto v = zb_compound_by_key(*scratch, key.text);
      // No value from the compound evaluation becomes the same unknown_key_value that a key
      // without a tag gets.
      return v ? *v : unknown_key_value;
    }
    case fk::walk: return eval_walk(key);
  }
  return 0;
}

// The evaluator's run over a parsed formula, with the cursor kept as a
// record number: at the test row every key is its fast form, at an earlier
// draw it is the value tabled by the preparing run (`prep`), which evaluates
// those through the store itself. In the preparing mode faults do not stop
// the run, so that every step is visited once.
template <bool prep>
std::int32_t fast_test::impl::run(fast_formula& f, std::int32_t begin, int start, bool& ok, bool away_context) {
  // The height is that of the caller's part of the stack. begin is the first step to execute and
  // start the draw to stand on, so call can use the same function for its arguments.
  const std::size_t height = stack.size();
  int pos = start;
  bool away = false;
  std::int32_t result = 0, operand = 0;
  ok = true;
  // An offset reaches no further than the next key or call: once that has been read, the position
  // returns to where this run started. Several offsets in a row add up, since nothing resets the
  // position between them.
  auto come_back = [&]() {
    if (away) pos = start;
    away = false;
  };
  for (std::int32_t s = begin;; ++s) {
    const tgs_step& st = f.program.code[static_cast<std::size_t>(s)];
    switch (st.code) {
      case tgs_step::number: operand = st.value; break;
      case tgs_step::key:
        if (pos == row) {
          if constexpr (prep) {
            // Inside a call taken at an earlier draw, a step that gets back to the test row would
            // make that call's value depend on the combination. Its cached result would then be
            // wrong for the next one, so the formula is given to the reference.
            if (away_context) f.fast = false;  // an earlier draw's value would read the test row
            operand = 0;
          } else {
            operand = eval_key(f.key_of_step[static_cast<std::size_t>(s)]);
          }
        } else if constexpr (prep) {
          ctx->draw_store.go_to(pos);
          operand = f.program.keys[static_cast<std::size_t>(st.index)](*ctx);
          f.cached[static_cast<std::size_t>(s)] = operand;
          f.has_cache[static_cast<std::size_t>(s)] = 1;
        } else {
          // The preparing run has filled this slot, because it goes through the same steps with
          // the same positions.
          operand = f.cached[static_cast<std::size_t>(s)];
        }
        come_back();
        break;
      case tgs_step::call:
        operand = call<prep>(f, s, f.program.calls[static_cast<std::size_t>(st.index)], pos, away_context);
        come_back();
        break;
      case tgs_step::apply:
        // A fault ends a real run with the value reached so far. The preparing run carries on, as
        // the placeholder zeros it uses at the test row can cause a division by zero that real
        // values would not, and later steps still need their caches.
        if (!apply_op(st.op, result, operand, result) && !prep) {
          ok = false;
          stack.resize(height);
          return result;
        }
        break;
      case tgs_step::open:
        // Saves the left value and then the operator; close takes them off in the reverse order.
        // The bracket's content starts again from 0.
        stack.push_back(result);
        stack.push_back(st.op);
        result = operand = 0;
        break;
      case tgs_step::close: {
        operand = result;
        const auto op = static_cast<std::uint8_t>(stack.back());
        stack.pop_back();
        const std::int32_t left = stack.back();
        stack.pop_back();
        if (!apply_op(op, left, operand, result) && !prep) {
          ok = false;
          stack.resize(height);
          return result;
        }
        break;
      }
      case tgs_step::offset: {
        // move_by stops at the first and the last record (the test row).
        const std::int64_t to = std::clamp<std::int64_t>(static_cast<std::int64_t>(pos) + st.value, 1, row);
        // The addition was done in 64 bits, so a huge offset clamps and does not overflow. With
        // the test row at 101, −3 leads to record 98 and −200 to record 1.
        pos = static_cast<int>(to);
        away = true;
        break;
      }
      case tgs_step::too_deep:
      case tgs_step::raise:
      case tgs_step::fail:
        ok = false;
        stack.resize(height);
        return result;
      case tgs_step::end: stack.resize(height); return result;
    }
  }
}

template <bool prep>
std::int32_t fast_test::impl::call(fast_formula& f, std::int32_t step, const tgs_call& c, int pos, bool away_context) {
  // c must be an element of the program's own call list, since its number is taken from its
  // address.
  const std::size_t ci = static_cast<std::size_t>(&c - f.program.calls.data());
  const bool here = pos == row;
  // In a real run an earlier draw costs one load; neither the arguments nor the store are touched.
  if (!prep && !here) return f.cached[static_cast<std::size_t>(step)];
  // Relies on the order of the function codes: getzb comes just before the walk functions, and the
  // functions with evaluated arguments lie below it.
  if (c.function >= fn_getzb) {
    if (here) {
      if constexpr (prep) {
        if (away_context) f.fast = false;
        return 0;
      } else {
        return eval_key(f.walk_of_call[ci]);
      }
    }
    // At an earlier draw, through the store (its texts hold no forward offset).
    t_s_dm& ds = ctx->draw_store;
    ds.go_to(pos);
    std::int32_t v = 0;
    // getzb must not read texts, because its last is an index into keys.
    const std::string& text = f.program.texts.empty() || c.function == fn_getzb ? std::string() : f.program.texts[static_cast<std::size_t>(c.last)];
    switch (c.function) {
      case fn_getzb: v = f.program.keys[static_cast<std::size_t>(c.last)](*ctx); break;
      case fn_getylz: v = gs_omission(*ctx, text); break;
      case fn_getzf: v = gs_amplitude(*ctx, text); break;
      case fn_getylzzf: v = gs_omission_amplitude(*ctx, text); break;
      default: v = gs_amplitude_omission(*ctx, text); break;
    }
    f.cached[static_cast<std::size_t>(step)] = v;
    f.has_cache[static_cast<std::size_t>(step)] = 1;
    return v;
  }
  // Once true it stays true for everything nested inside, so that a step deep in the arguments can
  // still notice that it has come back to the test row.
  const bool inner_away = away_context || !here;
  auto argument = [&](std::int32_t first, std::int32_t previous) {
    // A negative index stands for an argument left out, which repeats the value before it; for the
    // first argument that is 0.
    if (first < 0) return previous;
    // A fault in an argument does not fail the whole formula; the value it left goes into the
    // function.
    bool ignored = false;
    return run<prep>(f, first, pos, ignored, inner_away);
  };
  call_accumulator acc(static_cast<tgs_function>(c.function), mids);
  std::int32_t v = 0;
  for (std::int32_t i = 0; i < c.argument_count; ++i) {
    v = argument(f.program.arguments[static_cast<std::size_t>(c.first_argument + i)], v);
    acc.take(v);
  }
  // The final argument is handed over separately from the others, after them, and finish then
  // gives the result.
  acc.take_last(argument(c.last, v));
  const std::int32_t result = acc.finish();
  if constexpr (prep) {
    if (!here) {
      // Stored under the step that made the call, where the real run looks for it first.
      f.cached[static_cast<std::size_t>(step)] = result;
      f.has_cache[static_cast<std::size_t>(step)] = 1;
    }
  }
  return result;
}

// --- the reference's own evaluation, for what has no fast form ----------------------------

namespace {
// Puts the combination into the real store for as long as the object lives. The destructor takes
// it off again even when the evaluation raises, without which the next test would see an extra
// draw. The array holds eight bytes, so k may be at most 8.
struct scoped_test_row {
  app_context& ctx;
  int row;
  scoped_test_row(app_context& c, const std::int32_t* ascending, int k) : ctx(c) {
    std::array<std::uint8_t, 8> bytes{};
    for (int i = 0; i < k; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(ascending[i]);
    row = append_test_row(ctx, bytes.data(), k);
  }
  ~scoped_test_row() {
    // Cuts the store back to the record before the test row, and does nothing if the count is
    // already lower.
    if (ctx.draw_store.count() >= row) ctx.draw_store.set_count(row - 1);
  }
};
}  // namespace

std::int32_t fast_test::impl::reference_formula(const fast_formula& f, bool& ok) {
  const scoped_test_row r(*ctx, &cur.a[1], k);
  // The evaluation reads from the cursor, so it has to stand on the appended row.
  ctx->draw_store.go_to(r.row);
  return ctx->formula_evaluator->evaluate(f.program, ok);
}

std::int32_t fast_test::impl::reference_classic(const classic_check& c) {
  const scoped_test_row r(*ctx, &cur.a[1], k);
  ctx->draw_store.go_to(r.row);
  switch (c.ref_kind) {
    case slot_value_kind::amplitude: return gs_amplitude(*ctx, c.ref_measured);
    case slot_value_kind::omission: return gs_omission(*ctx, c.ref_measured);
    // ref_key was set in prepare for the slots that are neither amplitude nor omission.
    default: return c.ref_key(*ctx);
  }
}

// --- the test -------------------------------------------------------------------------------

bool fast_test::impl::test_loaded() {
  combination_engine& e = *engine;
  e.tolerance_marker = 0;
  int fails = 0;
  scratch_ready = false;
  // Decides what a failed check means. Without tolerance it returns false and the caller rejects;
  // with it the failure is counted and the marker set, the latest one winning. It must be called
  // only after a check has failed, which the short-circuit in the conditions below ensures.
  auto tolerated = [&](std::uint8_t code, bool tolerance) {
    if (!tolerance) return false;
    if (fails < 255) ++fails;
    e.tolerance_marker = code;
    return true;
  };
  const auto& a = cur.a;
  // The exclusions first: no tolerance, nothing to count.
  if (not_equal_dist && k > 2) {
    // Rejects combinations with one constant step, such as 2, 5, 8, 11. Two numbers have a single
    // step and would satisfy this trivially, hence K above 2.
    const std::int32_t d = a[2] - a[1];
    bool equal = true;
    for (int i = 3; i <= k && equal; ++i) equal = a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)] == d;
    if (equal) return false;
  }
  if (spec_next && k >= 6) {
    // On the six largest numbers, d1 > ... > d6.
    const std::int32_t d1 = a[static_cast<std::size_t>(k)], d2 = a[static_cast<std::size_t>(k - 1)],
                       d3 = a[static_cast<std::size_t>(k - 2)], d4 = a[static_cast<std::size_t>(k - 3)],
                       d5 = a[static_cast<std::size_t>(k - 4)], d6 = a[static_cast<std::size_t>(k - 5)];
    // The numbers are distinct, so a difference of 2 across three places means three in a row.
    // Refused are two triples (1, 2, 3, 10, 11, 12), three pairs (1, 2, 10, 11, 20, 21) and any
    // run of four among the six.
    if ((d1 - d3 == 2 && d4 - d6 == 2) || (d1 - d2 == 1 && d3 - d4 == 1 && d5 - d6 == 1) || d1 - d4 == 3 ||
        d2 - d5 == 3 || d3 - d6 == 3)
      return false;
  }

  // Cheapest first; the order changes neither the outcome nor the marker's
  // zero / non-zero.
  if (++tests == reorder_after) reorder();
  for (count_check& cc : counts) {
    const int v = std::popcount(cur.mask & cc.mask);
    if (((cc.allowed >> v) & 1u) == 0 && !tolerated(cc.marker, cc.tolerance)) {
      // Reached only on a rejection, as a tolerated failure makes the condition false.
      ++cc.rejects;
      return false;
    }
  }
  for (mask_check& mc : masks) {
    std::int32_t v;
    // Counts tails present and not numbers: for the tails 3 and 4, the numbers 3, 13, 24 give 2
    // here and 3 in the plain count.
    if (mc.tails_once) {
      v = 0;
      for (int d = 0; d <= 9; ++d)
        if ((mc.digits >> d) & 1u) v += (cur.mask & mc.digit_numbers[static_cast<std::size_t>(d)]) != 0;
    } else {
      v = std::popcount(cur.mask & mc.mask);
    }
    if (!mc.values.contains(v) && !tolerated(mc.marker, mc.tolerance)) {
      ++mc.rejects;
      return false;
    }
  }
  if (gap) {
    std::int32_t v = 1;
    // Fewer than three numbers keep the value 1, as in the distinct_gaps key.
    if (k >= 3) {
      std::uint64_t seen = 0;
      for (int i = 2; i <= k; ++i) seen |= bit((a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]) & 63);
      v = std::popcount(seen);
    }
    if (!gap_values.contains(v) && !tolerated(distinct_gap_slot, gap_tolerance)) return false;
  }
  for (classic_check& c : classic) {
    // The reference path appends a row to the real store and removes it again, which is why such
    // checks carry the highest cost and tend to come last.
    const std::int32_t v = c.reference ? reference_classic(c) : eval_key(c.key);
    if (!c.values.contains(v) && !tolerated(c.marker, c.tolerance)) {
      ++c.rejects;
      return false;
    }
  }
  if (bzc && !lsxs && k > 0) {
    // Away from the bounds the exact variance decides: Q / K² with Q = K·Σn² − (Σn)².
    // The single-float deviation differs from the exact one by far less than
    // one unit of Q near any two-digit bound, so only |Q − b²K²| <= 2 needs
    // the float arithmetic itself.
    std::int64_t squares = 0;
    for (int i = 1; i <= k; ++i) squares += static_cast<std::int64_t>(a[static_cast<std::size_t>(i)]) * a[static_cast<std::size_t>(i)];
    // K² times the variance, in whole numbers. For 1 .. 6 the squares add up to 91 and the sum is
    // 21, so q = 546 − 441 = 105. A lower bound of 2 needs 4 · 36 = 144; the difference of −39 is
    // clear of the margin, and the bound fails.
    const std::int64_t q = k * squares - static_cast<std::int64_t>(cur.sum) * cur.sum;
    const std::int64_t kk = static_cast<std::int64_t>(k) * k;
    int low = 1, high = 1;  // 1 holds, 0 fails, -1 undecided
    // A lower bound of 0 or less holds without a calculation, since a deviation is not negative.
    if (bzc_from_i > 0) {
      const std::int64_t d = q - static_cast<std::int64_t>(bzc_from_i) * bzc_from_i * kk;
      low = d > 2 ? 1 : d < -2 ? 0 : -1;
    }
    // For the same reason a negative upper bound cannot be met.
    if (bzc_to_i < 0) {
      high = 0;
    } else {
      const std::int64_t d = q - static_cast<std::int64_t>(bzc_to_i) * bzc_to_i * kk;
      high = d < -2 ? 1 : d > 2 ? 0 : -1;
    }
    // Both sides must be decided. If either is too close to call, control falls into the float
    // block, which then judges the two bounds together.
    if (low >= 0 && high >= 0) {
      if (!(low && high) && !tolerated(standard_deviation_slot, bzc_tolerance)) return false;
      goto deviation_done;
    }
  }
  if (bzc || lsxs) {
    // zb_mean_stddev's arithmetic on the same numbers.
    float mean = 0.0f, deviation = 0.0f;
    if (k > 0) {
      // The mean is narrowed to float before the squares are taken. Keeping it in double could
      // move a result across a bound.
      mean = static_cast<float>(static_cast<double>(cur.sum) / k);
      double sq = 0.0;
      for (int i = 1; i <= k; ++i) {
        const double d = a[static_cast<std::size_t>(i)] - static_cast<double>(mean);
        sq += d * d;
      }
      // Divides by K and not by K − 1.
      deviation = static_cast<float>(std::sqrt(sq / k));
    }
    if (bzc && !(bzc_from <= deviation && deviation <= bzc_to) && !tolerated(standard_deviation_slot, bzc_tolerance))
      return false;
    if (lsxs) {
      float coefficient = 0.0f;
      // A mean of zero leaves the coefficient at 0 and avoids the division.
      if (mean != 0.0f) {
        const double q = static_cast<double>(deviation) / static_cast<double>(mean);
        // Rounds the ratio to three decimals before turning it into a percentage: 0.51234 becomes
        // 0.512 and then 51.2.
        const double r = std::nearbyint(q / 0.001) * 0.001;
        coefficient = static_cast<float>(r * 100.0);
      }
      if (!(lsxs_from <= coefficient && coefficient <= lsxs_to) && !tolerated(variation_slot, lsxs_tolerance))
        return false;
    }
  }
deviation_done:
  // A probe costs more than the other checks, so it comes after them; but
  // before the custom indicators, whose evaluation may raise and must not
  // be reached by a combination the reference rejects here.
  if (not_history && past_has(cur.mask)) return false;
  // Custom indicators in their order: the first that fails to evaluate, or
  // has no values, ends them.
  for (const custom_check& c : custom) {
    const fast_formula& f = formulas[static_cast<std::size_t>(c.formula)];
    bool ok = true;
    const std::int32_t v = f.fast ? formula_value(c.formula, ok) : reference_formula(f, ok);
    // Leaves the loop without rejecting, so the later custom conditions go unchecked and the
    // combination passes as far as this group is concerned.
    if (!ok || c.list->count() == 0) break;
    if (!c.values.contains(v) && !tolerated(custom_indicator_marker, c.tolerance)) return false;
  }
  // fails holds the tolerated failures of the checks above, so this test has to come last. With a
  // band of 1 to 2, a combination that met every condition is refused too.
  if (band && (fails < band_from || fails > band_to)) return false;
  ++e.pass_count;
  return true;
}

// --- fast_test ----------------------------------------------------------------------------

fast_test::fast_test(bool fused) : p_(std::make_unique<impl>()), fused_(fused) {}
fast_test::~fast_test() = default;

// −1 says that the whole test went to the reference; otherwise it is the number of conditions that
// did.
int fast_test::fallback_count() const { return p_->delegate ? -1 : p_->fallbacks; }

// Has to run before any test and again whenever the history or the conditions change, because
// tables, caches and checks are all taken from their state at this moment. ctx, engine and
// snapshot are kept by address and must outlive the tests.
void fast_test::prepare(app_context& ctx, combination_engine& engine, const condition_model& snapshot) {
  impl& p = *p_;
  p.ctx = &ctx;
  p.engine = &engine;
  p.model = &snapshot;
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
  p.prune_sums.clear();
  p.custom.clear();
  p.stack.clear();
  p.mids.clear();
  const main_conditions& m = snapshot.main;
  t_s_dm& ds = ctx.draw_store;
  // Building series and caches moves the cursor; the last line restores it.
  const int saved_recno = ds.recno();

  // Must come before any key is built, since direct forms and walks copy from this snapshot.
  p.hist.build(ctx);
  p.row = p.hist.history + 1;

  // test_combination in mode 1 compares a combination's bankers with this number: equality means
  // that no banker is absent.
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
  // The fallback 0 has no effect on a result, because a text that is no integer also clears
  // texts_ok and the reference takes over.
  auto int_bound = [&](const std::string& text) { return try_to_int(trimmed(text)).value_or(0); };
  p.bzc = m.classic[standard_deviation_slot].enabled;
  p.bzc_tolerance = m.classic[standard_deviation_slot].tolerance;
  p.lsxs = m.classic[variation_slot].enabled;
  p.lsxs_tolerance = m.classic[variation_slot].tolerance;
  bool texts_ok = true;
  if (p.bzc) {
    texts_ok = bound(m.bzc_from, p.bzc_from) && bound(m.bzc_to, p.bzc_to) && texts_ok;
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
  // From here on, numbers are assumed to fit a 64-bit mask and K to be at least 1. Where that or a
  // bound's text does not hold, nothing below is built and the reference does the testing.
  if (!texts_ok || !p.hist.numbers_in_range || p.k < 1) {
    p.delegate = true;
    p.reference.prepare(ctx, engine, snapshot);
    return;
  }

  // The scratch record: the kind's values, the combination in fields 1 .. K
  // and zeros elsewhere, as the test row.
  p.scratch = std::make_unique<app_context>();
  app_context& s = *p.scratch;
  s.kind = ctx.kind;
  s.zones = ctx.zones;
  s.coldhot = ctx.coldhot;
  s.layout_order = ctx.layout_order;
  s.draw_store.set_number_fields(ds.number_fields());
  s.draw_store.reset();
  s.draw_store.append();
  // The zeros in the fields beyond K are relied on later: ready_scratch does not write them.
  s.draw_store.record(1).f.fill(0);
  s.draw_store.record(1)[0] = test_issue;
  for (int col = first_work_column; col <= last_work_column; ++col) s.draw_store.work_ref(1, col) = 0;

  p.gap_values = value_set();
  const tseqlist* gap_list = snapshot.classic_values(distinct_gap_slot);
  // A switch that is on with an empty list imposes no condition; the classic, self and tail
  // conditions below follow the same rule.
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
    // The size is a power of two and leaves the table at most a quarter full. 1000 draws need at
    // least 4016 slots, which makes 4096 and a shift of 52.
    p.past.assign(size, history_hash::no_set);
    p.past_shift = 64 - std::countr_zero(size);
    for (int j = 1; j <= p.hist.history; ++j) {
      const std::uint64_t mask = history_hash::mask_of(&ds.record(j).f[1], ctx.kind.main_count);
      // The marker for an empty slot cannot be stored as a set. It is tested before past_has,
      // which would take an empty slot for a match. Sets drawn more than once are entered once.
      if (mask == history_hash::no_set || p.past_has(mask)) continue;
      // The same hash and probing as past_has; if one is changed the other must follow.
      std::size_t i = static_cast<std::size_t>((mask * 0x9E3779B97F4A7C15ull) >> p.past_shift);
      while (p.past[i] != history_hash::no_set) i = (i + 1) & (size - 1);
      p.past[i] = mask;
    }
  }

  for (const condition_slot& sl : classic_condition_slots()) {
    // These three have checks of their own in test_loaded.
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
      // A measured key that is not an exact key leaves b at −1, and the slot goes to the
      // reference.
      const int b = resolve_key(sl.measured_key) ? p.key_for(std::string(sl.measured_key)) : -1;
      c.key = -1;
      if (b >= 0) {
        if (const auto it = p.key_index.find("walk:" + text); it != p.key_index.end()) {
          c.key = it->second;
        } else {
          c.key = p.walk_over(sl.kind == slot_value_kind::amplitude ? walk_kind::amplitude : walk_kind::omission, b,
                              -1, p.series_of_key(std::string(sl.measured_key)));
          // Registered by hand because walk_over does not do it, so a second slot with the same
          // walk reuses the tables.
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
      // Far above the other costs, which keeps such checks at the end of the first order and
      // weighs heavily against them in reorder.
      c.cost = 1000;
      ++p.fallbacks;
    } else {
      const fk kind = p.keys[static_cast<std::size_t>(c.key)].kind;
      // Rough ranks, not timings: 0 for a few machine operations, 10 for a loop over the numbers,
      // 20 for a walk, which includes its base, and 30 for a function on the scratch record.
      c.cost = kind == fk::count_mask || kind == fk::sum || kind == fk::field || kind == fk::field_sum ||
                       kind == fk::field_diff || kind == fk::field_abs_diff || kind == fk::sum_tail
                   ? 0
               : kind == fk::walk ? 20
               : kind == fk::scratch_fn || kind == fk::scratch_compound ? 30
                                                                          : 10;
    }
    // Only a condition without tolerance may prune, since a tolerated failure would not reject the
    // combinations below. The check itself also stays in classic, for the combinations that are
    // not cut off.
    if (!c.reference && !c.tolerance && p.keys[static_cast<std::size_t>(c.key)].kind == fk::sum) {
      std::vector<std::uint16_t> prefix(513, 0);
      // If the sums 90 .. 110 are allowed, entry 111 minus entry 90 is 21.
      for (int v = 0; v < 512; ++v) prefix[static_cast<std::size_t>(v + 1)] = static_cast<std::uint16_t>(prefix[static_cast<std::size_t>(v)] + (c.values.contains(v) ? 1 : 0));
      p.prune_sums.push_back(std::move(prefix));
    }
    // A list with a value outside 0 .. 63 has no mask form and stays an ordinary classic check.
    if (!c.reference && p.keys[static_cast<std::size_t>(c.key)].kind == fk::count_mask && c.values.is_small()) {
      if (!c.tolerance) p.prune_counts.push_back({p.keys[static_cast<std::size_t>(c.key)].mask, c.values.bits()});
      p.counts.push_back({p.keys[static_cast<std::size_t>(c.key)].mask, c.values.bits(), c.tolerance, c.marker});
      continue;
    }
    p.classic.push_back(std::move(c));
  }
  // Cheapest first until reorder has real figures to go by.
  std::stable_sort(p.classic.begin(), p.classic.end(),
                   [](const classic_check& x, const classic_check& y) { return x.cost < y.cost; });

  if (m.self_conditions_on) {
    const int count = std::min<int>(m.self_conditions.count, self_condition_capacity);
    for (int en = 1; en <= count; ++en) {
      const self_condition& sc = m.self_conditions.entry(en);
      if (sc.counts.count() == 0) continue;
      mask_check mc;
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
      for (int n = 0; n < 64; ++n) {
        // Sorts the numbers 0 .. 63 by tail for the once form and joins those of the group for the
        // plain form. For the tail 3 alone the mask holds 3, 13, 23, 33, 43, 53 and 63.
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
      // Empty formulas are not analysed, as they have no value to prepare. They still get a
      // custom_check, since reaching one ends the loop in test_loaded.
      if (!p.formulas[static_cast<std::size_t>(c.formula)].empty)
        p.analyse(p.formulas[static_cast<std::size_t>(c.formula)], 0);
      if (!p.formulas[static_cast<std::size_t>(c.formula)].fast) ++p.fallbacks;
      c.list = &snapshot.custom_values(i);
      c.values = value_set(*c.list);
      c.tolerance = node.tolerance != 0;
      p.custom.push_back(std::move(c));
    }
  }
  ds.go_to(saved_recno);
}

bool fast_test::test_combination(int mode) {
  impl& p = *p_;
  // In this state neither the checks nor the scratch record were built, so the call must not go
  // any further.
  if (p.delegate) return p.reference.test_combination(mode);
  combination_engine& e = *p.engine;
  const std::uint8_t* d = e.test_array.data();
  // Mode 1 checks first that the numbers may be chosen and that the bankers are complete; in other
  // modes the caller is expected to have seen to that. The array is read from index 1.
  if (mode == 1) {
    const main_conditions& m = p.model->main;
    int bankers = 0;
    for (int i = 1; i <= p.k; ++i) {
      const int n = d[i];
      // The range is tested before the number is used as an index.
      if (n > number_capacity || m.main_selectable[static_cast<std::size_t>(n)] == 0) return false;
      if (m.main_banker[static_cast<std::size_t>(n)] != 0) ++bankers;
    }
    if (bankers != p.banker_flag_count) return false;
  }
  p.load(d);
  return p.test_loaded();
}

// Generates the combinations and tests them in one loop, so that whole branches can be skipped.
// Bankers are fixed beforehand and the remaining places are filled from the free numbers. Unusual
// input goes to the engine's own generator, which calls back into this object.
void fast_test::enumerate(combination_engine& engine) {
  impl& p = *p_;
  const int k = engine.main_count;
  // The free numbers by their place in selectable_list, as the generator walks them.
  std::array<std::int32_t, number_capacity + 1> free_numbers{};
  int nf = 0;
  bool plain = !p.delegate && k == p.k;
  std::int32_t last = -1;
  for (const std::int32_t n : engine.selectable_list) {
    // The bounds in prunable read the smallest and largest free numbers from their places, which
    // presumes ascending order.
    if (n <= last) plain = false;  // not strictly ascending: leave it to the generator
    last = n;
    if (n >= 0 && n <= number_capacity && engine.main_banker[static_cast<std::size_t>(n)] == 0 && nf <= number_capacity)
      free_numbers[static_cast<std::size_t>(nf++)] = n;
  }
  std::uint64_t banker_mask = 0;
  std::int32_t banker_sum = 0;
  for (int i = 0; i < engine.work_count; ++i) {
    const int n = engine.work_combination[static_cast<std::size_t>(i)];
    // A banker beyond 63 or one given twice cannot be represented in the mask.
    if (n > 63 || (banker_mask & bit(n))) plain = false;
    banker_mask |= bit(n & 63);
    banker_sum += n;
  }
  if (!plain) {
    engine.enumerate_combinations(engine.selectable_list.count() + 1, *this);
    return;
  }
  const int r = k - engine.work_count;
  // More bankers than places, or too few free numbers: there is no combination, and the count of
  // tested ones stays as it was.
  if (r < 0 || r > nf) return;
  std::int64_t tested = 0;
  combo& c = p.cur;
  c.k = k;
  for (int i = k + 1; i <= 8; ++i) c.a[static_cast<std::size_t>(i)] = 0;
  std::array<std::uint8_t, max_main_count> ascending{};
  // Takes the place of load: the mask and sum were built up on the way down, and the fields are
  // recovered from the mask.
  auto leaf = [&](std::uint64_t mask, std::int32_t sum) {
    ++tested;
    c.mask = mask;
    c.sum = sum;
    std::uint64_t bits = mask;
    for (int i = 1; i <= k; ++i) {
      const int n = std::countr_zero(bits);
      // Clears the lowest set bit, the one just read, so the numbers come out ascending.
      bits &= bits - 1;
      c.a[static_cast<std::size_t>(i)] = n;
    }
    if (p.test_loaded()) {
      for (int i = 0; i < k; ++i) ascending[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.a[static_cast<std::size_t>(i + 1)]);
      engine.main_results.append(ascending.data());
    }
  };
  // below[i]: the free numbers before place i; low[i][q] / high[i][q]: the
  // least and most q of them can add.
  std::array<std::uint64_t, number_capacity + 2> below{};
  std::array<std::int32_t, number_capacity + 2> prefix{};
  for (int i = 0; i < nf; ++i) {
    below[static_cast<std::size_t>(i + 1)] = below[static_cast<std::size_t>(i)] | bit(free_numbers[static_cast<std::size_t>(i)]);
    // As the free numbers ascend, prefix[q] is the least that q of them can add up to.
    prefix[static_cast<std::size_t>(i + 1)] = prefix[static_cast<std::size_t>(i)] + free_numbers[static_cast<std::size_t>(i)];
  }
  std::array<std::array<std::int64_t, max_main_count + 1>, number_capacity + 2> binomial{};
  for (int i = 0; i <= number_capacity + 1; ++i) {
    binomial[static_cast<std::size_t>(i)][0] = 1;
    // Pascal's rule. binomial[i][q] tells how many ways q numbers can be taken from i free ones,
    // the size of a pruned branch: 10 numbers with 2 places left are 45 combinations.
    for (int q = 1; q <= max_main_count; ++q)
      binomial[static_cast<std::size_t>(i)][static_cast<std::size_t>(q)] =
          i == 0 ? 0 : binomial[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(q - 1)] +
                           binomial[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(q)];
  }
  const bool any_prune = !p.prune_counts.empty() || !p.prune_sums.empty();
  // True when no completion of the partial choice can meet some condition. mask and sum describe
  // what is chosen, bankers included; q more numbers are still to come from the first i free ones.
  auto prunable = [&](std::uint64_t mask, std::int32_t sum, int i, int q) {
    if (!any_prune) return false;
    const std::uint64_t rest = below[static_cast<std::size_t>(i)];
    for (const auto& pc : p.prune_counts) {
      const int have = std::popcount(mask & pc.mask);
      const int can = std::popcount(rest & pc.mask);
      // At most i − can of the remaining picks can avoid the class, the others must fall in it.
      // With have 1, q 3, i 5 and can 4, the count ends between 1 + 2 = 3 and 1 + 3 = 4.
      const int lo = have + std::max(0, q - (i - can));
      const int hi = have + std::min(q, can);
      // Allowed counts in lo .. hi (all below 64, hi at most 7 + 49).
      const std::uint64_t window = (hi >= 63 ? ~std::uint64_t{0} : (bit(hi + 1) - 1)) & ~(bit(lo) - 1);
      // For the range 3 .. 4 the window is binary 11000; if no allowed count falls inside, the
      // branch is lost.
      if ((pc.allowed & window) == 0) return true;
    }
    for (const auto& ps : p.prune_sums) {
      // The q smallest give the least sum, the q largest below place i the greatest. For the free
      // numbers 1 .. 10 with i = 10 and q = 2, they add between 3 and 19.
      const std::int32_t lo = sum + prefix[static_cast<std::size_t>(q)];
      const std::int32_t hi = sum + prefix[static_cast<std::size_t>(i)] - prefix[static_cast<std::size_t>(i - q)];
      if (hi > 511 || lo < 0) continue;  // beyond the table: no verdict
      if (ps[static_cast<std::size_t>(std::min(hi, 511) + 1)] - ps[static_cast<std::size_t>(std::max(lo, 0))] == 0) return true;
    }
    return false;
  };
  // Largest chosen number first, "with" before "without": decreasing colex.
  struct frame {
    int index;  // next candidate place to try
    std::uint64_t mask;
    std::int32_t sum;
  };
  std::array<frame, max_main_count + 1> stack{};
  if (r == 0) {
    // The bankers fill the combination by themselves, so there is one to test.
    leaf(banker_mask, banker_sum);
  } else {
    int depth = 0;
    // Depth d holds the state before the number at that depth is chosen; the search begins at the
    // largest free number.
    stack[0] = {nf - 1, banker_mask, banker_sum};
    while (depth >= 0) {
      // The stack is an array of fixed size, so this reference stays valid while the next level is
      // written.
      frame& f = stack[static_cast<std::size_t>(depth)];
      // Room for the places still to fill below this one.
      if (f.index < r - 1 - depth) {
        --depth;
        continue;
      }
      // Moves the candidate on before descending, so that this level goes on with the next smaller
      // number when control returns to it.
      const int i = f.index--;
      const std::int32_t n = free_numbers[static_cast<std::size_t>(i)];
      const std::uint64_t mask = f.mask | bit(n);
      const std::int32_t sum = f.sum + n;
      if (depth == r - 1) {
        leaf(mask, sum);
      } else if (prunable(mask, sum, i, r - 1 - depth)) {
        // Every combination below fails a condition without tolerance: it is
        // tested and rejected, whatever else it would meet.
        tested += binomial[static_cast<std::size_t>(i)][static_cast<std::size_t>(r - 1 - depth)];
      } else {
        // The next level starts just below the chosen place, so a set is not produced twice in
        // another order.
        stack[static_cast<std::size_t>(depth + 1)] = {i - 1, mask, sum};
        ++depth;
      }
    }
  }
  // Includes the combinations of pruned branches, so the total equals what testing them one by one
  // would give. Passes were counted in test_loaded.
  engine.tested_count += tested;
}

}  // namespace tesmira

// Population counts carry the count conditions; without the instruction
// every one of them is a library call. Every x86-64 processor of the last
// fifteen years has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("popcnt")
#endif

#include "combine/fast_filter_keys.h"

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

namespace fast_filter_detail {

// A text whose offsets could look forward: evaluated over the history it
// would read a draw that is the test row during the real run.
bool has_forward_offset(std::string_view text) {
  // The search resumes one character after each opening bracket, so every '[' in the text is
  // looked at, a nested one too. One bad offset is enough to stop.
  for (std::size_t i = text.find('['); i != std::string_view::npos; i = text.find('[', i + 1)) {
    const std::size_t close = text.find(']', i);
    // A bracket that is never closed has no offset to read, so it counts as forward and the caller
    // refuses the text.
    if (close == std::string_view::npos) return true;
    const std::string_view inside = text.substr(i + 1, close - i - 1);
    const auto v = try_to_int(inside);
    // Only a whole number of zero or less passes: [-3] and [0] go on to the next bracket, while
    // [2] returns true. Contents that do not convert are treated like a forward offset, since
    // nothing can be said about where they point.
    if (!v || *v > 0) return true;
  }
  return false;
}

// The c_ tags in the dispatcher's order; the first found anywhere decides.
constexpr std::string_view compound_tags[] = {"c_cz",      "c_hz",      "c_xw_cz", "c_xw_hz", "c_ylz",   "c_fq",
                                              "c_hnskhkn", "c_hnszhxt", "c_ys",    "c_2zbzh", "c_3zbzh", "c_zhfx"};
// Those that read the current draw alone.
bool compound_reads_row_only(std::string_view key, bool& any_tag) {
  // Cleared first so that the caller can tell two kinds of false apart: with any_tag set the text
  // is a compound that reads more than the current draw, without it no tag occurs at all.
  any_tag = false;
  for (const std::string_view tag : compound_tags) {
    if (key.find(tag) == std::string_view::npos) continue;
    any_tag = true;
    // The place in the table decides, not the place in the text. A text holding both c_fq and
    // c_ylz is judged by c_ylz, which stands earlier in the table, and gives false even if c_fq is
    // written first.
    return tag == "c_cz" || tag == "c_hz" || tag == "c_fq" || tag == "c_ys" || tag == "c_hnskhkn" ||
           tag == "c_hnszhxt";
  }
  return false;
}


// The text of an exact key by its function (base keys and their walks).
const std::unordered_map<indicator_fn, std::string>& key_text_by_function() {
  // The lambda runs once, on the first call, and later calls return the same map. The reference
  // therefore stays valid for the rest of the program.
  static const std::unordered_map<indicator_fn, std::string> map = [] {
    std::unordered_map<indicator_fn, std::string> m;
    for (const std::string_view base : direct_key_names())
      for (const char* ending : {"", "ylzf", "zf", "yl"}) {
        // For each base the plain name is tried first and then its three walks, so a base such as
        // z_hz also gives z_hzylzf, z_hzzf and z_hzyl.
        const std::string key = std::string(base) + ending;
        // Combinations that resolve to no function are left out. emplace keeps the entry already
        // present, so when two texts share one function the text met first remains its name.
        if (const indicator_fn fn = resolve_key(key)) m.emplace(fn, key);
      }
    return m;
  }();
  return map;
}

}  // namespace fast_filter_detail

// --- keys ---------------------------------------------------------------------------------

namespace {

// What the forms of the history's keys are made of.
struct form_context {
  // Held by reference: the context is built for a single builder call in direct_key and must not
  // be kept beyond it.
  const history_snapshot& hist;
  // half divides small from big for the count of big numbers. The b values are inclusive upper
  // ends: a number equal to b31 belongs to the first of the three zones, and one equal to b21 to
  // the lower of the two.
  std::int32_t half, b31, b32, b33, b21;
};
using form_builder = void (*)(fast_key&, const form_context&);

// Turns the integer answer into a bool so that it can be handed to count directly as a predicate.
bool prime(int n) { return zb_is_prime(n) != 0; }
// Precomputes what each number adds to the sum, so evaluation needs only a lookup and an addition
// per number. With n % 10, the numbers 7, 12 and 25 add 7, 2 and 5, which makes 14. All 64 entries
// are filled because eval_key cuts its index to six bits.
template <class F>
void table(fast_key& key, F f) {
  key.kind = fk::sum_table;
  for (int n = 0; n < 64; ++n) key.table[static_cast<std::size_t>(n)] = f(n);
}
// Turns a predicate into a 64-bit set, so that evaluation is one AND with the combination's mask
// and a population count. Bits are only ever added, so the key must arrive with an empty mask. For
// odd numbers, a combination of 3, 8 and 11 keeps the bits 3 and 11 and counts 2.
template <class P>
void count(fast_key& key, P pred) {
  key.kind = fk::count_mask;
  for (int n = 0; n < 64; ++n)
    if (pred(n)) key.mask |= bit(n);
}

// The direct form of every exact key computed on the combination alone or
// from the history's tables, by the key's function.
const std::unordered_map<indicator_fn, form_builder>& direct_forms() {
  // Keyed by function, so names that resolve to the same function share a form. The pair forms
  // call count for the mask and then replace the kind it set, so that order matters. History masks
  // are copied into the key when it is built, which ties a key to the history of that moment.
  // Without history the repeat count gets an empty mask, the deviation becomes a constant 0, and
  // the neighbour count looks at the combination itself.
  static const std::unordered_map<indicator_fn, form_builder> forms = {
      {&zb_main_sum, [](fast_key& key, const form_context&) { key.kind = fk::sum; }},  // z_hz
      {&zb_main_sum_tail, [](fast_key& key, const form_context&) { key.kind = fk::sum_tail; }},  // z_hw: Σ mod 10
      {&zb_tail_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 10; }); }},  // z_wh
      {&zb_high_tail_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 10 >= 5; }); }},  // z_gwgs
      {&zb_high_tail_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 10 >= 5 ? n % 10 : 0; }); }},  // z_gwhe
      {&zb_tail_group_count, [](fast_key& key, const form_context&) { key.kind = fk::tail_groups; }},  // z_wzgs
      {&zb_big_count, [](fast_key& key, const form_context& c) { count(key, [&](int n) { return n > c.half; }); }},  // z_dsgs
      {&zb_odd_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 2 != 0; }); }},  // z_jsgs
      {&zb_prime_count, [](fast_key& key, const form_context&) { count(key, prime); }},  // z_zsgs
      {&zb_odd_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 2 != 0 ? n : 0; }); }},  // z_jshe
      {&zb_even_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 2 == 0 ? n : 0; }); }},  // z_oshe
      {&zb_prime_sum, [](fast_key& key, const form_context&) { table(key, [&](int n) { return prime(n) ? n : 0; }); }},  // z_zshe
      {&zb_composite_sum, [](fast_key& key, const form_context&) { table(key, [&](int n) { return prime(n) ? 0 : n; }); }},  // z_hshe
      {&zb_mod3_r0_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 3 == 0; }); }},  // z_c3y0
      {&zb_mod3_r1_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 3 == 1; }); }},  // z_c3y1
      {&zb_mod3_r2_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 3 == 2; }); }},  // z_c3y2
      {&zb_mod4_r0_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 4 == 0; }); }},  // z_c4y0
      {&zb_mod4_r1_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 4 == 1; }); }},  // z_c4y1
      {&zb_mod4_r2_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 4 == 2; }); }},  // z_c4y2
      {&zb_mod4_r3_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 4 == 3; }); }},  // z_c4y3
      {&zb_mod5_r0_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 5 == 0; }); }},  // z_c5y0
      {&zb_mod5_r1_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 5 == 1; }); }},  // z_c5y1
      {&zb_mod5_r2_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 5 == 2; }); }},  // z_c5y2
      {&zb_mod5_r3_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 5 == 3; }); }},  // z_c5y3
      {&zb_mod5_r4_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 5 == 4; }); }},  // z_c5y4
      {&zb_mod3_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 3; }); }},  // z_c3yshe
      {&zb_mod4_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 4; }); }},  // z_c4yshe
      {&zb_mod5_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 5; }); }},  // z_c5yshe
      {&zb_mod3_r0_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 3 == 0 ? n : 0; }); }},  // z_0lhe
      {&zb_mod3_r1_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 3 == 1 ? n : 0; }); }},  // z_1lhe
      {&zb_mod3_r2_sum, [](fast_key& key, const form_context&) { table(key, [](int n) { return n % 3 == 2 ? n : 0; }); }},  // z_2lhe
      {&zb_zone3_1_count, [](fast_key& key, const form_context& c) { count(key, [&](int n) { return n <= c.b31; }); }},  // z_3fq_1qgs
      {&zb_zone3_2_count, [](fast_key& key, const form_context& c) { count(key, [&](int n) { return n > c.b31 && n <= c.b32; }); }},  // z_3fq_2qgs
      {&zb_zone3_3_count, [](fast_key& key, const form_context& c) { count(key, [&](int n) { return n > c.b32 && n <= c.b33; }); }},  // z_3fq_3qgs
      {&zb_zone3_small_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n <= c.b31 ? n : 0; }); }},  // z_dzxqxshe
      {&zb_zone3_middle_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b31 && n <= c.b32 ? n : 0; }); }},  // z_dzxqzshe
      {&zb_zone3_big_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b32 ? n : 0; }); }},  // z_dzxqdshe
      {&zb_zone2_big_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b21 ? n : 0; }); }},  // z_dxqdshe
      {&zb_zone2_small_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b21 ? 0 : n; }); }},  // z_dxqxshe
      {&zb_small_odd_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n <= c.b21 && n % 2 != 0 ? n : 0; }); }},  // z_xjhe
      {&zb_big_odd_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b21 && n % 2 != 0 ? n : 0; }); }},  // z_djhe
      {&zb_small_even_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n <= c.b21 && n % 2 == 0 ? n : 0; }); }},  // z_xohe
      {&zb_big_even_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b21 && n % 2 == 0 ? n : 0; }); }},  // z_dohe
      {&zb_small_prime_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n <= c.b21 && prime(n) ? n : 0; }); }},  // z_xzhe
      {&zb_big_prime_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b21 && prime(n) ? n : 0; }); }},  // z_dzhe
      {&zb_small_composite_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n <= c.b21 && !prime(n) ? n : 0; }); }},  // z_xhhe
      {&zb_big_composite_sum, [](fast_key& key, const form_context& c) { table(key, [&](int n) { return n > c.b21 && !prime(n) ? n : 0; }); }},  // z_dhhe
      {&zb_consecutive_pair_count, [](fast_key& key, const form_context&) { key.kind = fk::consecutive; }},  // z_lmzs
      {&zb_odd_pair_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 2 != 0; }); key.kind = fk::pairs_mask; }},  // z_jhlx
      {&zb_even_pair_count, [](fast_key& key, const form_context&) { count(key, [](int n) { return n % 2 == 0; }); key.kind = fk::pairs_mask; }},  // z_ohlx
      {&zb_prime_pair_count, [](fast_key& key, const form_context&) { count(key, prime); key.kind = fk::pairs_mask; }},  // z_zhlx
      {&zb_composite_pair_count, [](fast_key& key, const form_context&) { count(key, [&](int n) { return !prime(n); }); key.kind = fk::pairs_mask; }},  // z_hhlx
      {&zb_longest_run, [](fast_key& key, const form_context&) { key.kind = fk::longest_run; }},  // z_maxlh
      {&zb_max_gap, [](fast_key& key, const form_context&) { key.kind = fk::max_gap; }},  // z_zdjj
      {&zb_min_gap, [](fast_key& key, const form_context&) { key.kind = fk::min_gap; }},  // z_zxjj
      {&zb_distinct_gap_count, [](fast_key& key, const form_context&) { key.kind = fk::distinct_gaps; }},  // z_jjgs
      {&zb_ac_value, [](fast_key& key, const form_context&) { key.kind = fk::ac; }},  // z_ac
      {&zb_main_average, [](fast_key& key, const form_context&) { key.kind = fk::average; }},  // z_aver
      {&zb_main_spread, [](fast_key& key, const form_context&) { key.kind = fk::spread; }},  // z_sd
      {&zb_repeat_count, [](fast_key& key, const form_context& c) { key.kind = fk::count_mask; key.mask = c.hist.history > 0 ? c.hist.previous_mask : 0; }},  // z_cmgs
      {&zb_neighbour_count, [](fast_key& key, const form_context& c) { if (c.hist.history > 0) { key.kind = fk::count_mask; key.mask = c.hist.neighbour_mask; } else { key.kind = fk::neighbours_self; } }},  // z_nmzs
      {&zb_main_deviation, [](fast_key& key, const form_context& c) { if (c.hist.history > 0) { key.kind = fk::deviation; key.table = c.hist.distance; } else { key.kind = fk::constant; key.value = 0; } }},  // z_pd
      {&zb_cold_count, [](fast_key& key, const form_context& c) { key.kind = fk::count_mask; key.mask = c.hist.heat_mask[0]; }},  // z_lwr_lmgs
      {&zb_warm_count, [](fast_key& key, const form_context& c) { key.kind = fk::count_mask; key.mask = c.hist.heat_mask[1]; }},  // z_lwr_wmgs
      {&zb_hot_count, [](fast_key& key, const form_context& c) { key.kind = fk::count_mask; key.mask = c.hist.heat_mask[2]; }},  // z_lwr_rmgs
      {&zb_omission_sum, [](fast_key& key, const form_context& c) { key.kind = fk::sum_table; key.table = c.hist.omission; }},  // z_ylhz
  };
  return forms;
}

}  // namespace

// Names with a position in them are recognised by their spelling, because the position has to be
// read out of the text; the rest go through the function table. Returns the key's index, or -1
// when there is no direct form, which key_for takes as a sign to try its other routes.
int fast_filter::impl::direct_key(const std::string& t) {
  const app_context& c = *ctx;
  fast_key key;
  // Half the size of the number range, rounded down: for 1 to 33 this is 33 / 2 = 16, so the count
  // of big numbers begins at 17.
  const std::int32_t half = (c.kind.main_max - c.kind.main_min + 1) / 2;
  const auto& z = c.zones.zone_bounds;
  // The zone count for the third zone stops at b33, while the sum for that zone takes everything
  // above b32.
  const std::int32_t b31 = z[3][1], b32 = z[3][2], b33 = z[3][3], b21 = z[2][1];

  // Accepts the prefix followed by exactly one digit from 1 to 7. The length test keeps longer
  // names that begin the same way for the checks below, and key is left untouched on a mismatch.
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
  // Matches names such as z_num3_w, with the position at index 5. The length is tested first,
  // which keeps the fixed indexes inside the text.
  if (t.size() == 8 && t.compare(0, 5, "z_num") == 0 && t.compare(6, 2, "_w") == 0 && t[5] >= '1' && t[5] <= '7') {
    key.kind = fk::field_tail;
    key.x = t[5] - '0';
    return add_key(key, t);
  }
  // Matches names such as z_num3yl_toall. The omission table comes along with the key, and
  // evaluation looks up the number that stands at the given position.
  if (t.size() == 14 && t.compare(0, 5, "z_num") == 0 && t.compare(6, 8, "yl_toall") == 0 && t[5] >= '1' &&
      t[5] <= '7') {
    key.kind = fk::field_omission;
    key.x = t[5] - '0';
    key.table = hist.omission;
    return add_key(key, t);
  }
  // Two positions follow the letters, the later one first: xh52 adds the numbers at positions 5
  // and 2. Requiring the second digit to be smaller rules out a position paired with itself and
  // the reversed spelling.
  if (t.size() == 4 && (t[0] == 'x') && (t[1] == 'h' || t[1] == 'c') && t[2] >= '2' && t[2] <= '7' && t[3] >= '1' &&
      t[3] < t[2]) {
    key.x = t[2] - '0';
    key.y = t[3] - '0';
    // Differences lose their sign except for xc21 and xc32, which keep the plain result of the
    // later position minus the earlier one.
    if (t[1] == 'h') key.kind = fk::field_sum;
    else key.kind = (t == "xc21" || t == "xc32") ? fk::field_diff : fk::field_abs_diff;
    return add_key(key, t);
  }
  // The key's form by its function, which core's key table gives for the name.
  const auto form = direct_forms().find(resolve_key(t));
  // A name that resolves to no function ends here too, since the table holds no null entry.
  if (form == direct_forms().end()) return -1;
  form->second(key, form_context{hist, half, b31, b32, b33, b21});
  return add_key(key, t);
}

// Values of an exact key at records 1 .. history.
std::vector<std::int32_t> fast_filter::impl::series_of_key(const std::string& text) {
  // Element 0 belongs to record 1, so the value at the last record sits at index history - 1,
  // where walk_over reads it.
  return series_of(*ctx, text, 1, hist.history, memo.get());
}

// Prepares a walk from the past values of its base, so that only the base's value on the tested
// combination is left to compute. The series must have one value for each record of the history.
// eval_walk uses base_key when it is not negative and base_formula otherwise. The new key is not
// entered in key_index; that is left to the caller.
int fast_filter::impl::walk_over(walk_kind w, int base_key, int base_formula, const std::vector<std::int32_t>& series) {
  fast_key key;
  key.kind = fk::walk;
  key.walk = w;
  key.base_key = base_key;
  key.base_formula = base_formula;
  const int h = hist.history;
  // The value at the last record, against which the tested combination is compared. With an empty
  // history it is 0.
  key.previous = h > 0 ? series[static_cast<std::size_t>(h - 1)] : 0;
  if (w == walk_kind::amplitude_omission) {
    std::vector<std::int32_t> amplitudes(series.size());
    // Each value is paired with the one before it, and the first with 0: for 5, 8, 8 the pairs are
    // 5 and 0, 8 and 5, 8 and 8. eval_walk applies the same difference to the tested value, so
    // both sides are comparable.
    for (std::size_t j = 0; j < series.size(); ++j)
      amplitudes[j] = wrapped_abs_diff(series[j], j > 0 ? series[j - 1] : 0);
    key.seen.build(amplitudes);
  } else {
    key.seen.build(series);
  }
  if (w == walk_kind::omission_amplitude && h > 0) {
    // The omission at the last record: walked back from the record before it.
    std::int32_t om = h - 1;
    // Goes from the newest record to the oldest and stops at the first match, since an older match
    // would give too large a count. For 4, 7, 4, 9, 4 the match is record 3 of 5, which gives 5 -
    // 1 - 3 = 1 record in between.
    for (int j = h - 1; j >= 1; --j)
      if (series[static_cast<std::size_t>(j - 1)] == key.previous) {
        om = h - 1 - j;
        break;
      }
    key.previous_omission = om;
  }
  // Growth of the vector can move the keys, so callers and other keys hold the index and not an
  // address.
  keys.push_back(std::move(key));
  return static_cast<int>(keys.size()) - 1;
}

// Finds or builds the fast key for a text and returns its index. The routes are tried from
// cheapest to dearest to evaluate: an existing key, a direct form, then a function on the scratch
// record, a walk or a compound. A result of -1 means there is no fast form; it is not stored here,
// so the same text is examined again next time.
int fast_filter::impl::key_for(const std::string& text) {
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
      // The order of the endings matters: ylzf also ends in zf, so with zf first z_hzylzf would be
      // split into z_hzyl and zf instead of z_hz and ylzf.
      if (!ends_with(text, ending)) continue;
      const std::string base = text.substr(0, text.size() - ending.size());
      const auto& direct = direct_key_names();
      // The part before the ending must itself be a listed base key. The first ending that matches
      // settles the outcome, and a base that fails here is not tried with another split.
      if (std::find(direct.begin(), direct.end(), base) == direct.end()) return -1;
      if (resolve_key(base) == nullptr) return -1;
      // The base is prepared first because the walk stores its index. If the base has no fast
      // form, the walk cannot have one either.
      const int b = key_for(base);
      if (b < 0) return -1;
      const int w_index = walk_over(w, b, -1, series_of_key(base));
      // Entered by hand because walk_over only appends the key; without this each request for the
      // text would build the walk and its history again.
      key_index.emplace(text, w_index);
      return w_index;
    }
    // The text names a real function, but neither the scratch list nor a walk covers it. It must
    // not fall through to the compound check, which would turn it into a constant.
    return -1;
  }
  bool any_tag = false;
  const bool row_only = compound_reads_row_only(text, any_tag);
  if (!any_tag) {
    fast_key key;  // no such key: an ordinary value
    key.kind = fk::constant;
    key.value = unknown_key_value;
    return add_key(key, text);
  }
  // Any bracket at all is refused, even one with an offset of zero or less, and so is a tag such
  // as c_ylz that needs more than the current draw.
  if (!row_only || has_forward_offset(text) || text.find('[') != std::string::npos) return -1;
  // The parameters must convert: a key that raises goes to the reference, where it raises in its turn.
  try {
    (void)zb_compound_by_key(*scratch, text);
  } catch (...) {
    // No key has been added for this text yet, so the refusal leaves keys and key_index as they
    // were.
    return -1;
  }
  fast_key key;
  key.kind = fk::scratch_compound;
  // The whole text is kept because eval_key passes it to the compound function again for each
  // combination.
  key.text = text;
  return add_key(key, text);
}

}  // namespace tesmira

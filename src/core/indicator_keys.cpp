#include "core/indicator_keys.h"

#include <array>
#include <exception>
#include <unordered_map>
#include <utility>

#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/compound.h"
#include "core/formula.h"
#include "core/wrapping.h"

namespace tesmira {

namespace {

// --- the walks, over any source of a value at the cursor -----------------------------

// A formula can raise a conversion error at any step of a walk (an offset
// "[1-]", a number too large); the caller must still find the cursor on the
// record where it was, as after a walk that returned: each walk keeps it with
// a cursor_guard.

// Omission: steps back from the current draw until a draw gives the same
// value; the count of draws passed, all earlier draws when none does, 0 at
// the first draw. The cursor returns to its record.
template <class Value>
std::int32_t omission_walk(app_context& ctx, Value&& value) {
  t_s_dm& ds = ctx.draw_store;
  const int saved = ds.recno();
  const cursor_guard keep(ds);
  const std::int32_t v = value();
  ds.prior();
  std::int32_t count = 0;
  while (!ds.bof()) {
    if (value() == v) break;
    ++count;
    ds.prior();
  }
  ds.go_to(saved);
  return count;
}

// Amplitude: |value now - value at the previous draw|, the previous taken as 0
// at the first draw (so the amplitude there is |value|).
template <class Value>
std::int32_t amplitude_walk(app_context& ctx, Value&& value) {
  t_s_dm& ds = ctx.draw_store;
  const cursor_guard keep(ds);
  std::int32_t previous = 0;
  if (ds.move_by(-1) == -1) {
    previous = value();
    ds.move_by(1);
  }
  return wrapped_abs_diff(value(), previous);
}

template <class Value>
std::int32_t omission_amplitude_walk(app_context& ctx, Value&& value) {
  return amplitude_walk(ctx, [&] { return omission_walk(ctx, value); });
}

// --- exact keys ------------------------------------------------------------------------

std::int32_t test_value(app_context& ctx) { return ctx.draw_store.work_field(test_column); }

template <int x, int y>
std::int32_t line_sum(app_context& ctx) {
  const draw_record& r = ctx.draw_store.record(ctx.draw_store.recno());
  return wrap_add(r[x], r[y]);
}
// xc21 and xc32 are signed; the other differences absolute.
template <int x, int y>
std::int32_t line_diff(app_context& ctx) {
  const draw_record& r = ctx.draw_store.record(ctx.draw_store.recno());
  if constexpr ((x == 2 && y == 1) || (x == 3 && y == 2)) return wrap_sub(r[x], r[y]);
  else return wrapped_abs_diff(r[x], r[y]);
}
template <int n>
std::int32_t position_tail(app_context& ctx) {
  return ctx.draw_store.record(ctx.draw_store.recno())[n] % 10;
}

struct base_key {
  std::string_view key;
  indicator_fn fn;
};

#define TESMIRA_LINE_KEYS(x, y) {"xh" #x #y, &line_sum<x, y>}, {"xc" #x #y, &line_diff<x, y>}

// Every exact key that is computed directly (not as a walk over another key).
constexpr base_key base_keys[] = {
    {"test", &test_value},
    {"z_num1", &zb_main1}, {"z_num2", &zb_main2}, {"z_num3", &zb_main3}, {"z_num4", &zb_main4},
    {"z_num5", &zb_main5}, {"z_num6", &zb_main6}, {"z_num7", &zb_main7},
    {"f_num1", &zb_special1}, {"f_num2", &zb_special2},
    {"z_num1_w", &position_tail<1>}, {"z_num2_w", &position_tail<2>}, {"z_num3_w", &position_tail<3>},
    {"z_num4_w", &position_tail<4>}, {"z_num5_w", &position_tail<5>}, {"z_num6_w", &position_tail<6>},
    {"z_num7_w", &position_tail<7>},
    TESMIRA_LINE_KEYS(2, 1), TESMIRA_LINE_KEYS(3, 2), TESMIRA_LINE_KEYS(4, 3), TESMIRA_LINE_KEYS(5, 4),
    TESMIRA_LINE_KEYS(6, 5), TESMIRA_LINE_KEYS(7, 6),
    TESMIRA_LINE_KEYS(3, 1), TESMIRA_LINE_KEYS(4, 2), TESMIRA_LINE_KEYS(5, 3), TESMIRA_LINE_KEYS(6, 4),
    TESMIRA_LINE_KEYS(7, 5),
    TESMIRA_LINE_KEYS(4, 1), TESMIRA_LINE_KEYS(5, 2), TESMIRA_LINE_KEYS(6, 3), TESMIRA_LINE_KEYS(7, 4),
    TESMIRA_LINE_KEYS(5, 1), TESMIRA_LINE_KEYS(6, 2), TESMIRA_LINE_KEYS(7, 3),
    TESMIRA_LINE_KEYS(6, 1), TESMIRA_LINE_KEYS(7, 2),
    TESMIRA_LINE_KEYS(7, 1),
    {"z_hz", &zb_main_sum}, {"z_hw", &zb_main_sum_tail}, {"z_wh", &zb_tail_sum},
    {"z_gwgs", &zb_high_tail_count}, {"z_gwhe", &zb_high_tail_sum}, {"z_wzgs", &zb_tail_group_count},
    {"z_dsgs", &zb_big_count}, {"z_jsgs", &zb_odd_count}, {"z_zsgs", &zb_prime_count},
    {"z_jshe", &zb_odd_sum}, {"z_oshe", &zb_even_sum}, {"z_zshe", &zb_prime_sum}, {"z_hshe", &zb_composite_sum},
    {"z_c3y0", &zb_mod3_r0_count}, {"z_c3y1", &zb_mod3_r1_count}, {"z_c3y2", &zb_mod3_r2_count},
    {"z_c4y0", &zb_mod4_r0_count}, {"z_c4y1", &zb_mod4_r1_count}, {"z_c4y2", &zb_mod4_r2_count},
    {"z_c4y3", &zb_mod4_r3_count},
    {"z_c5y0", &zb_mod5_r0_count}, {"z_c5y1", &zb_mod5_r1_count}, {"z_c5y2", &zb_mod5_r2_count},
    {"z_c5y3", &zb_mod5_r3_count}, {"z_c5y4", &zb_mod5_r4_count},
    {"z_c3yshe", &zb_mod3_sum}, {"z_c4yshe", &zb_mod4_sum}, {"z_c5yshe", &zb_mod5_sum},
    {"z_0lhe", &zb_mod3_r0_sum}, {"z_1lhe", &zb_mod3_r1_sum}, {"z_2lhe", &zb_mod3_r2_sum},
    {"z_3fq_1qgs", &zb_zone3_1_count}, {"z_3fq_2qgs", &zb_zone3_2_count}, {"z_3fq_3qgs", &zb_zone3_3_count},
    {"z_dzxqxshe", &zb_zone3_small_sum}, {"z_dzxqzshe", &zb_zone3_middle_sum}, {"z_dzxqdshe", &zb_zone3_big_sum},
    {"z_dxqdshe", &zb_zone2_big_sum}, {"z_dxqxshe", &zb_zone2_small_sum},
    {"z_xjhe", &zb_small_odd_sum}, {"z_djhe", &zb_big_odd_sum}, {"z_xohe", &zb_small_even_sum},
    {"z_dohe", &zb_big_even_sum}, {"z_xzhe", &zb_small_prime_sum}, {"z_dzhe", &zb_big_prime_sum},
    {"z_xhhe", &zb_small_composite_sum}, {"z_dhhe", &zb_big_composite_sum},
    {"z_lmzs", &zb_consecutive_pair_count}, {"z_jhlx", &zb_odd_pair_count}, {"z_ohlx", &zb_even_pair_count},
    {"z_zhlx", &zb_prime_pair_count}, {"z_hhlx", &zb_composite_pair_count}, {"z_maxlh", &zb_longest_run},
    {"z_zdjj", &zb_max_gap}, {"z_zxjj", &zb_min_gap}, {"z_jjgs", &zb_distinct_gap_count},
    {"z_ac", &zb_ac_value}, {"z_aver", &zb_main_average}, {"z_sd", &zb_main_spread},
    {"z_cmgs", &zb_repeat_count}, {"z_nmzs", &zb_neighbour_count}, {"z_pd", &zb_main_deviation},
    {"z_lwr_lmgs", &zb_cold_count}, {"z_lwr_wmgs", &zb_warm_count}, {"z_lwr_rmgs", &zb_hot_count},
    {"z_ylhz", &zb_omission_sum},
    {"z_num1yl_toall", &zb_main1_global_omission}, {"z_num2yl_toall", &zb_main2_global_omission},
    {"z_num3yl_toall", &zb_main3_global_omission}, {"z_num4yl_toall", &zb_main4_global_omission},
    {"z_num5yl_toall", &zb_main5_global_omission}, {"z_num6yl_toall", &zb_main6_global_omission},
    {"z_num7yl_toall", &zb_main7_global_omission},
    {"f_hz", &zb_special_sum}, {"f_cz", &zb_special_diff}, {"f_aver", &zb_special_average},
    {"f_pd", &zb_special_deviation},
};
#undef TESMIRA_LINE_KEYS

constexpr std::size_t base_key_count = std::size(base_keys);

// The catalogue's walk keys ("z_hzyl", "z_hzzf", "z_hzylzf") get plain
// function pointers of their own, one per base key, so that resolving them
// once leaves nothing to look up per call.
template <std::size_t i>
std::int32_t omission_of_base(app_context& ctx) {
  return zb_omission_of(ctx, base_keys[i].fn);
}
template <std::size_t i>
std::int32_t amplitude_of_base(app_context& ctx) {
  return zb_amplitude_of(ctx, base_keys[i].fn);
}
template <std::size_t i>
std::int32_t omission_amplitude_of_base(app_context& ctx) {
  return zb_omission_amplitude_of(ctx, base_keys[i].fn);
}
template <std::size_t... i>
constexpr auto make_walks(std::index_sequence<i...>) {
  return std::array<std::array<indicator_fn, base_key_count>, 3>{{
      {&omission_of_base<i>...},
      {&amplitude_of_base<i>...},
      {&omission_amplitude_of_base<i>...},
  }};
}
constexpr auto walk_fns = make_walks(std::make_index_sequence<base_key_count>{});

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

using key_table = std::unordered_map<std::string_view, indicator_fn>;

const key_table& exact_keys() {
  static const key_table table = [] {
    key_table t;
    t.reserve(512);
    std::unordered_map<std::string_view, std::size_t> base_index;
    for (std::size_t i = 0; i < base_key_count; ++i) {
      t.emplace(base_keys[i].key, base_keys[i].fn);
      base_index.emplace(base_keys[i].key, i);
    }
    // A catalogue key that is no base key is a walk over the key without its
    // ending, tried "ylzf" before "zf" (z_hzylzf is an omission amplitude,
    // z_ylhzzf the amplitude of z_ylhz); f_sdzf is no amplitude of f_sd.
    // z_num6ylzf is offered by the management page's 遗漏振幅 list but is no
    // catalogue key; it resolves as z_num1ylzf .. z_num5ylzf do.
    std::vector<std::string_view> walk_keys{"z_num6ylzf"};
    for (const catalogue_entry& e : indicator_catalogue()) walk_keys.push_back(e.code);
    for (const std::string_view key : walk_keys) {
      if (t.contains(key) || key == "f_sdzf") continue;
      std::string_view base;
      int walk;
      if (ends_with(key, "ylzf")) {
        base = key.substr(0, key.size() - 4);
        walk = 2;
      } else if (ends_with(key, "zf")) {
        base = key.substr(0, key.size() - 2);
        walk = 1;
      } else if (ends_with(key, "yl")) {
        base = key.substr(0, key.size() - 2);
        walk = 0;
      } else {
        continue;  // a catalogue key without a computation (f_sd): -999
      }
      const auto it = base_index.find(base);
      if (it != base_index.end()) t.emplace(key, walk_fns[static_cast<std::size_t>(walk)][it->second]);
    }
    return t;
  }();
  return table;
}

// A formula that is exactly an exact key evaluates to that key's value (a
// bare name), so the walks can call its function instead of the evaluator.
template <class Walk>
std::int32_t formula_walk(app_context& ctx, std::string_view formula, Walk walk) {
  if (const indicator_fn fn = resolve_key(formula)) return walk([&] { return fn(ctx); });
  tgs evaluator(ctx);
  const tgs_program program = evaluator.parse(formula);
  // The formula's own errors are not reported: the value reached counts.
  return walk([&] {
    bool ok = false;
    return evaluator.evaluate(program, ok);
  });
}

}  // namespace

indicator_fn resolve_key(std::string_view key) {
  const key_table& t = exact_keys();
  const auto it = t.find(key);
  return it == t.end() ? nullptr : it->second;
}

const std::vector<std::string_view>& direct_key_names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const base_key& b : base_keys) n.push_back(b.key);
    return n;
  }();
  return names;
}

key_walk walk_of(indicator_fn fn) {
  static const std::unordered_map<indicator_fn, key_walk> walks = [] {
    std::unordered_map<indicator_fn, key_walk> m;
    constexpr history_walk kinds[] = {history_walk::omission, history_walk::amplitude,
                                      history_walk::omission_amplitude};
    for (std::size_t w = 0; w < 3; ++w)
      for (std::size_t i = 0; i < base_key_count; ++i) m.emplace(walk_fns[w][i], key_walk{kinds[w], base_keys[i].fn});
    return m;
  }();
  const auto it = walks.find(fn);
  return it == walks.end() ? key_walk{} : it->second;
}

resolved_key::resolved_key(std::string_view key) : fn_(resolve_key(key)) {
  if (fn_ == nullptr) key_ = std::string(key);
  else walk_ = walk_of(fn_);
}

std::int32_t resolved_key::operator()(app_context& ctx) const {
  if (fn_ != nullptr) return fn_(ctx);
  if (const auto v = zb_compound_by_key(ctx, key_)) return *v;
  return unknown_key_value;
}

std::int32_t zb_value_by_key(app_context& ctx, std::string_view key) {
  if (const indicator_fn fn = resolve_key(key)) return fn(ctx);
  if (const auto v = zb_compound_by_key(ctx, key)) return *v;
  return unknown_key_value;
}

std::int32_t zb_omission_of(app_context& ctx, indicator_fn fn) {
  return omission_walk(ctx, [&] { return fn(ctx); });
}

std::int32_t zb_amplitude_of(app_context& ctx, indicator_fn fn) {
  return amplitude_walk(ctx, [&] { return fn(ctx); });
}

std::int32_t zb_omission_amplitude_of(app_context& ctx, indicator_fn fn) {
  return omission_amplitude_walk(ctx, [&] { return fn(ctx); });
}

std::int32_t gs_omission(app_context& ctx, std::string_view formula) {
  return formula_walk(ctx, formula, [&](auto&& value) { return omission_walk(ctx, value); });
}

std::int32_t gs_amplitude(app_context& ctx, std::string_view formula) {
  return formula_walk(ctx, formula, [&](auto&& value) { return amplitude_walk(ctx, value); });
}

std::int32_t gs_omission_amplitude(app_context& ctx, std::string_view formula) {
  return formula_walk(ctx, formula, [&](auto&& value) { return omission_amplitude_walk(ctx, value); });
}

std::int32_t gs_amplitude_omission(app_context& ctx, std::string_view formula) {
  // getzf(key) of an exact key is that key's amplitude.
  if (const indicator_fn fn = resolve_key(formula))
    return omission_walk(ctx, [&] { return amplitude_walk(ctx, [&] { return fn(ctx); }); });
  std::string text = "getzf(";
  text += formula;
  text += ')';
  return gs_omission(ctx, text);
}

}  // namespace tesmira

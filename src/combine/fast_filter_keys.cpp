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
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"test", "f_num1", "f_num2"};
    for (int i = 1; i <= 7; ++i) {
      k.push_back("z_num" + std::to_string(i));
      k.push_back("z_num" + std::to_string(i) + "_w");
      k.push_back("z_num" + std::to_string(i) + "yl_toall");
    }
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
        if (const indicator_fn fn = resolve_key(key)) m.emplace(fn, key);
      }
    return m;
  }();
  return map;
}

}  // namespace fast_filter_detail

// --- keys ---------------------------------------------------------------------------------

int fast_filter::impl::direct_key(const std::string& t) {
  const app_context& c = *ctx;
  fast_key key;
  auto table = [&](auto f) {
    key.kind = fk::sum_table;
    for (int n = 0; n < 64; ++n) key.table[static_cast<std::size_t>(n)] = f(n);
  };
  auto count = [&](auto pred) {
    key.kind = fk::count_mask;
    for (int n = 0; n < 64; ++n)
      if (pred(n)) key.mask |= bit(n);
  };
  auto prime = [](int n) { return zb_is_prime(n) != 0; };
  const std::int32_t half = (c.kind.main_max - c.kind.main_min + 1) / 2;
  const auto& z = c.zones.zone_bounds;
  const std::int32_t b31 = z[3][1], b32 = z[3][2], b33 = z[3][3], b21 = z[2][1];
  const std::int32_t b = b21;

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
    key.x = t[2] - '0';
    key.y = t[3] - '0';
    if (t[1] == 'h') key.kind = fk::field_sum;
    else key.kind = (t == "xc21" || t == "xc32") ? fk::field_diff : fk::field_abs_diff;
    return add_key(key, t);
  }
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
      key.mask = hist.history > 0 ? hist.previous_mask : 0;
      break;
    case 60:
      if (hist.history > 0) {
        key.kind = fk::count_mask;
        key.mask = hist.neighbour_mask;
      } else {
        key.kind = fk::neighbours_self;
      }
      break;
    case 61:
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

// Values of an exact key at records 1 .. history.
std::vector<std::int32_t> fast_filter::impl::series_of_key(const std::string& text) {
  return series_of(*ctx, text, 1, hist.history, memo.get());
}

int fast_filter::impl::walk_over(walk_kind w, int base_key, int base_formula, const std::vector<std::int32_t>& series) {
  fast_key key;
  key.kind = fk::walk;
  key.walk = w;
  key.base_key = base_key;
  key.base_formula = base_formula;
  const int h = hist.history;
  key.previous = h > 0 ? series[static_cast<std::size_t>(h - 1)] : 0;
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
      if (!ends_with(text, ending)) continue;
      const std::string base = text.substr(0, text.size() - ending.size());
      if (std::find(base_key_texts().begin(), base_key_texts().end(), base) == base_key_texts().end()) return -1;
      if (resolve_key(base) == nullptr) return -1;
      const int b = key_for(base);
      if (b < 0) return -1;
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
    key.kind = fk::constant;
    key.value = unknown_key_value;
    return add_key(key, text);
  }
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

}  // namespace tesmira

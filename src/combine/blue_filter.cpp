/*
 * Tries each special number in one scratch forecast row appended to the history, so that
 * amplitude, omission, means and custom formulas can read it as they read a draw. run_blue_filter
 * rewrites only the special field of that row per number, then takes the number through the slot
 * conditions, the custom checks and the failure band, in that order, with one failure count
 * running through all three. Indicators and formulas share the draw store and its cursor, so the
 * cursor is put back on the row around them, and a scope object removes the row when the run ends.
 */
#include "combine/blue_filter.h"

#include <algorithm>
#include <string>

#include "combine/condition_file.h"
#include "combine/filter_run.h"
#include "combine/forecast_refusal.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

constexpr std::int64_t saturation = 1'000'000'000'000'000;  // 10^18 tenths

bool in_list(const tseqlist& list, std::int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Drops the forecast row the run appended, whatever way the run ends.
struct forecast_row_scope {
  app_context& ctx;
  int saved_recno;
  // The row goes first and the cursor moves second, so the saved position is set on the history
  // without the forecast row.
  ~forecast_row_scope() {
    clear_forecast_row(ctx);
    ctx.draw_store.go_to(saved_recno);
  }
};

}  // namespace

int blue_mean_draws(int slot) {
  switch (slot) {
    case 9: return 2;
    case 10: return 3;
    case 11: return 4;
    case 12: return 5;
    case 13: return 10;
    default: return 0;
  }
}

std::int32_t mean_tenths(std::int64_t sum, int k) {
  // Floor division, then up only when the remainder is strictly above half.
  const std::int64_t n = sum * 10;
  // C++ division truncates toward zero, so a negative remainder is shifted to reach the floor: sum
  // -1 with k 4 has n -10, q -2 and r -2, which become q -3 and r 2. As 2 * 2 is not above 4, the
  // result stays -3.
  std::int64_t q = n / k;
  std::int64_t r = n % k;
  if (r < 0) {
    r += k;
    --q;
  }
  if (2 * r > k) ++q;
  return static_cast<std::int32_t>(q);
}

tenths_bound parse_tenths_bound(std::string_view text) {
  const std::string_view t = trimmed_view(text);
  auto fail = [&]() -> tenths_bound { throw float_conversion_error(text); };
  std::size_t p = 0;
  bool negative = false;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
  std::string digits;  // every mantissa digit, the point removed
  int point = -1;      // digits before the point
  for (; p < t.size(); ++p) {
    const char c = t[p];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
    } else if (c == '.' && point < 0) {
      point = static_cast<int>(digits.size());
    } else {
      break;
    }
  }
  // A lone sign or point has no digits and is refused here, while ".5" and "5." both pass.
  if (digits.empty()) return fail();
  if (point < 0) point = static_cast<int>(digits.size());
  if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
    ++p;
    bool exp_negative = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) exp_negative = t[p++] == '-';
    if (p >= t.size()) return fail();
    long exponent = 0;
    for (; p < t.size(); ++p) {
      if (t[p] < '0' || t[p] > '9') return fail();
      // The cap keeps a long row of exponent digits from overflowing exponent, and later point.
      exponent = std::min(exponent * 10 + (t[p] - '0'), 100000L);
    }
    point += static_cast<int>(exp_negative ? -exponent : exponent);
  }
  if (p != t.size()) return fail();

  // bound × 10 = the digits with the point one place further right.
  const int cut = point + 1;
  // Digits before cut build whole; a nonzero digit behind it only sets rest. "3.25" has the digits
  // 325 and cut 2, so whole is 32 with rest set, giving floor10 32 and ceil10 33.
  std::int64_t whole = 0;
  bool rest = false;
  for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
    const int d = digits[static_cast<std::size_t>(i)] - '0';
    if (i < cut) {
      whole = whole >= saturation ? saturation : whole * 10 + d;
    } else if (d != 0) {
      rest = true;
    }
  }
  // An exponent can put the point beyond the last digit, and the gap is filled with zeros: "1e2"
  // has one digit and cut 4, so 1 grows to 1000 tenths.
  for (int i = static_cast<int>(digits.size()); i < cut && whole < saturation; ++i) whole *= 10;
  whole = std::min(whole, saturation);
  tenths_bound b;
  if (!negative) {
    b.floor10 = whole;
    b.ceil10 = whole + (rest ? 1 : 0);
  } else {
    // Below zero the floor is the value farther from zero: "-3.25" gives floor10 -33 and ceil10
    // -32.
    b.floor10 = -whole - (rest ? 1 : 0);
    b.ceil10 = -whole;
  }
  return b;
}

bool mean_in_bounds(std::int32_t mean10, std::string_view from, std::string_view to) {
  const tenths_bound low = parse_tenths_bound(from);
  const tenths_bound high = parse_tenths_bound(to);
  // The mean is a whole number of tenths, so the low bound uses its ceiling and the high bound its
  // floor: with 8.25 as the bound, a mean of 82 fails it as from and passes it as to.
  return mean10 >= low.ceil10 && mean10 <= high.floor10;
}

std::int32_t blue_mean_at(const app_context& ctx, int row, int k) {
  const t_s_dm& ds = ctx.draw_store;
  const int field = ctx.kind.main_count + 1;
  std::int64_t sum = 0;
  // The start is cut to record 1 but the divisor stays k: row 1 with special number 8 and k 4
  // gives 80 / 4 = 20, a mean of 2.0.
  for (int r = std::max(1, row - (k - 1)); r <= row; ++r) sum += ds.record(r)[field];
  return mean_tenths(sum, k);
}

bool zone_custom_checks(app_context& ctx, const tfqgl_selfzb& table, int& failures) {
  t_s_dm& ds = ctx.draw_store;
  const int row = ds.recno();
  const int count = std::clamp(table.count, 0, static_cast<int>(table.nodes.size()));
  for (int i = 1; i <= count; ++i) {
    const tseqlist& values = table.node_values(i);
    bool ok = false;
    const std::int32_t v = ctx.formula_evaluator->evaluate(trimmed_view(table.node(i).formula), ok);
    // Evaluation may leave the cursor elsewhere; it goes back before any exit, so the next formula
    // and the caller see the same record.
    ds.go_to(row);
    if (!ok || values.count() == 0) break;
    if (in_list(values, v)) continue;
    if (table.node(i).tolerance == 0) return false;
    ++failures;
  }
  return true;
}

bool zone_band_passes(bool band_on, const std::string& from_text, const std::string& to_text, int failures) {
  if (!band_on) return true;
  // The upper text is converted first, so its error is the one raised when both are bad.
  const std::int32_t to = to_int(to_text, "总容错");
  const std::int32_t from = to_int(from_text, "总容错");
  return failures <= to && failures >= from;
}

blue_filter_outcome run_blue_filter(app_context& ctx, const condition_model& model) {
  blue_filter_outcome out;
  t_s_dm& ds = ctx.draw_store;
  const int saved = ds.recno();
  if (drop_forecast_row(ctx, saved)) {
    out.refused = true;
    return out;
  }

  const blue_conditions& blue = model.blue;
  const int m = ctx.kind.main_count;
  const int special_max = std::clamp(ctx.kind.special_max, 0, number_capacity);
  ds.append();
  const int row = ds.recno();
  forecast_row_scope scope{ctx, saved};
  ds.record(row) = draw_record{};
  ds.set_field(0, forecast_issue);
  for (int i = 1; i <= m; ++i) ds.set_field(i, i);

  auto on = [&](int slot) { return blue.conditions[static_cast<std::size_t>(slot)].enabled; };
  auto tolerant = [&](int slot) { return blue.conditions[static_cast<std::size_t>(slot)].tolerance; };
  std::vector<std::uint8_t> kept;
  for (int s = 1; s <= special_max; ++s) {
    ds.go_to(row);
    ds.edit();
    ds.set_field(m + 1, s);
    int failures = 0;
    bool dropped = false;
    // A failing condition without 容错 drops s; with 容错 it counts.
    auto judge = [&](int slot, bool fails) {
      if (!fails) return;
      if (tolerant(slot))
        ++failures;
      else
        dropped = true;
    };
    // The loop ends once s is dropped, so the bound texts of later slots are not converted for it.
    // A bad text raises its error only when some number gets that far.
    for (int slot = 1; slot <= blue_condition_count && !dropped; ++slot) {
      if (!on(slot)) continue;
      const std::size_t i = static_cast<std::size_t>(slot);
      switch (slot) {
        case 1:  // 奇偶: item 0 奇数, 1 偶数
          judge(slot, blue.combo_index[i] == 0 ? s % 2 == 0 : s % 2 != 0);
          break;
        case 2:  // 质数合数: item 0 质数, 1 合数
          judge(slot, blue.combo_index[i] == 0 ? zb_is_prime(s) == 0 : zb_is_prime(s) == 1);
          break;
        case 3:  // 大小区: item 0 小数区, 1 大数区
          // Integer division sets the border: with special_max 15 the small zone is 1 .. 7 and the
          // large one 8 .. 15.
          judge(slot, blue.combo_index[i] == 0 ? s > special_max / 2 : s <= special_max / 2);
          break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8: {
          const tseqlist& list = *model.blue_values(slot);
          // An empty list leaves the condition without effect: the break only leaves the switch,
          // and the next slot follows.
          if (list.count() == 0) break;
          std::int32_t v = 0;
          if (slot <= 6) {
            // Slots 4, 5 and 6 take the remainder by 3, 4 and 5: for s = 7 they give 1, 3 and 2.
            v = s % (slot - 1);
          } else {
            ds.go_to(row);
            v = slot == 7 ? gs_amplitude(ctx, "f_num1") : gs_omission(ctx, "f_num1");
            ds.go_to(row);
          }
          judge(slot, !in_list(list, v));
          break;
        }
        default: {
          // The forecast row is the last of the k records, so the mean covers s itself and the k -
          // 1 draws before it.
          const std::int32_t mean = blue_mean_at(ctx, row, blue_mean_draws(slot));
          bool inside = false;
          try {
            inside = mean_in_bounds(mean, blue.mean_from[i], blue.mean_to[i]);
          } catch (const float_conversion_error& e) {
            throw e.labelled(blue_mean_caption(slot));
          }
          judge(slot, !inside);
          break;
        }
      }
    }
    if (dropped) continue;
    if (blue.custom_on) {
      ds.go_to(row);
      if (!zone_custom_checks(ctx, blue.blue_custom_indicators, failures)) continue;
    }
    if (!zone_band_passes(blue.rcnum_limit, blue.rcnum_from, blue.rcnum_to, failures)) continue;
    kept.push_back(static_cast<std::uint8_t>(s));
  }
  out.kept = std::move(kept);
  return out;
}

std::string blue_result_label(std::size_t count) { return "过滤结果：共" + std::to_string(count) + "个"; }

std::string blue_result_line(int number) { return (number <= 9 ? "0" : "") + std::to_string(number); }

void put_blue_forecast_row(app_context& ctx, int number) {
  t_s_dm& ds = ctx.draw_store;
  if (ds.locate_issue(forecast_issue)) {
    ds.edit();
  } else {
    ds.append();
    ds.record(ds.recno()) = draw_record{};
  }
  const int m = ctx.kind.main_count;
  for (int i = 1; i <= m; ++i) ds.set_field(i, i);
  ds.set_field(m + 1, number);
  ds.set_field(0, forecast_issue);
  // Comes last, so that whatever reacts to the change finds the row complete.
  ds.on_store_changed();
}

}  // namespace tesmira

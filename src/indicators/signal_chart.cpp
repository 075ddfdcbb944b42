/*
 * Turns the analysed series into a transformed one, charts it, marks it as an X/O grid and puts
 * the shown kind into a filter condition. signal_chart_at_cursor drives the chart: it reads the
 * test column, runs kline_values, writes the result into the chart column, frames it with
 * kline_frame_of and asks for the trend scene. chart_column_values reads back whatever that column
 * holds, so the order of the two calls matters. The filter functions touch no store; they take
 * texts and numbers and hand back a formula, values or a message.
 */
#include "indicators/signal_chart.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "charts/chart_render.h"
#include "charts/trend_chart.h"
#include "core/app_context.h"
#include "core/indicators.h"
#include "core/series.h"
#include "core/value_lists.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// Saturates at the int32 limits, so that sums and differences worked out in 64 bits do not wrap on
// the way back.
std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Rounds the half of an odd n up: 34 gives 17, 3 gives 1 + 1 = 2.
std::int32_t half_up(std::int64_t n) { return clamp32(n / 2 + (n % 2 != 0 ? 1 : 0)); }

std::string trimmed_text(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  // Without this return an all-blank text would reach substr with npos, which throws.
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::vector<std::int32_t> kline_values(const std::vector<std::int32_t>& v, kline_kind kind, std::int32_t divisor) {
  // A divisor of 0 would make the remainder branch divide by zero. kline_frame_of makes the same
  // substitution, so the axis and the values agree.
  if (divisor < 1) divisor = 2;
  std::vector<std::int32_t> out(v.size());
  switch (kind) {
    case kline_kind::regular: out = v; break;
    case kline_kind::amplitude:
      // The first draw has no predecessor and is measured against 0, so 7, 4, 9 gives 7, 3, 5. The
      // subtraction runs in 64 bits because two int32 values can lie further apart than int32
      // holds.
      for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = clamp32(std::llabs(static_cast<std::int64_t>(v[i]) - (i == 0 ? 0 : v[i - 1])));
      break;
    case kline_kind::omission:
    case kline_kind::omission_change: {
      // The draws passed walking back to the last one with the same value,
      // all earlier draws when none has it.
      std::unordered_map<std::int32_t, std::size_t> last_at;
      std::int32_t before = 0;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const auto it = last_at.find(v[i]);
        // Values 5, 7, 5, 5 give the omissions 0, 1, 1, 0 and the changes 0, 1, 0, 1, the first
        // change measured against 0.
        const std::int32_t om = static_cast<std::int32_t>(it == last_at.end() ? i : i - it->second - 1);
        // Stored only after the lookup, or the draw would find itself and get an omission of -1.
        last_at[v[i]] = i;
        out[i] = kind == kline_kind::omission ? om : std::abs(om - before);
        before = om;
      }
      break;
    }
    case kline_kind::tail:
      for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i] % 10;
      break;
    case kline_kind::remainder:
      for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i] % divisor;
      break;
  }
  return out;
}

kline_frame kline_frame_of(const std::vector<std::int32_t>& transformed, kline_kind kind, std::int32_t divisor,
                           std::int32_t range_low, std::int32_t range_high, int main_count,
                           const std::string& caption) {
  if (divisor < 1) divisor = 2;
  // These bounds serve only the amplitude and the two omission kinds; the others take a fixed or
  // given range below.
  std::int32_t lo = 99999, hi = -99999;
  for (std::int32_t c : transformed) {
    lo = std::min(lo, c);
    hi = std::max(hi, c);
  }
  // No draw at all charts an empty 0-based range rather than 99999..-99999.
  if (transformed.empty()) lo = hi = 0;
  // A flat series would leave the axis without height: lo = hi = 3 with a main_count of 6 becomes
  // 3..8.
  if (lo == hi) hi = clamp32(static_cast<std::int64_t>(lo) + main_count - 1);
  kline_frame f;
  switch (kind) {
    case kline_kind::tail: f = {0, 9, caption + "尾数图"}; break;
    case kline_kind::remainder: f = {0, divisor - 1, caption + "除" + std::to_string(divisor) + "余数图"}; break;
    case kline_kind::regular: f = {range_low, range_high, caption + "常规图"}; break;
    case kline_kind::amplitude: f = {lo, hi, caption + "振幅图"}; break;
    case kline_kind::omission: f = {lo, hi, caption + "遗漏图"}; break;
    case kline_kind::omission_change: f = {lo, hi, caption + "遗漏振幅图"}; break;
  }
  return f;
}

// A regular range 1..33 gives 34 / 2 = 17 and an amplitude over it 32 / 2 = 16; divisor 4 has the
// remainders 0..3 and gives 2. The sums are widened first so that extreme bounds cannot overflow.
std::int32_t default_big_threshold(kline_kind kind, std::int32_t range_low, std::int32_t range_high,
                                   std::int32_t divisor) {
  switch (kind) {
    case kline_kind::regular: return half_up(static_cast<std::int64_t>(range_low) + range_high);
    case kline_kind::amplitude: return half_up(static_cast<std::int64_t>(range_high) - range_low);
    case kline_kind::omission:
    case kline_kind::omission_change: return 20;
    case kline_kind::tail: return 5;
    case kline_kind::remainder: return half_up(static_cast<std::int64_t>(divisor < 1 ? 2 : divisor) - 1);
  }
  return 1;
}

// An empty series becomes 0..0 and is then widened like a flat one, so a main_count of 6 yields
// 0..5.
value_range series_range(const std::vector<std::int32_t>& v, int main_count) {
  value_range r{9999999, -999};
  for (std::int32_t x : v) {
    r.low = std::min(r.low, x);
    r.high = std::max(r.high, x);
  }
  if (v.empty()) r.low = r.high = 0;
  if (r.low == r.high) r.high = clamp32(static_cast<std::int64_t>(r.low) + main_count - 1);
  return r;
}

// Walks the draws once, remembering the side of the last mark, its column and its row. A mark of
// the same side goes one row down, a change of side opens a new column at once. An empty series
// returns the fixed column and one blank column.
signal_grid build_signal_grid(const std::vector<std::int32_t>& c, const std::vector<std::int32_t>& issues,
                              signal_kind kind, std::int32_t threshold, bool words) {
  // Both tables are indexed by signal_kind, so their order must follow the enum, and signal_o_side
  // must know the words of word_o.
  static constexpr const char* word_x[] = {"升", "偶", "合", "小"};
  static constexpr const char* word_o[] = {"降", "奇", "质", "大"};
  const int k = static_cast<int>(kind);
  signal_grid g;
  g.columns.resize(2);
  // Starting on the O side with row 0 puts a first O into column 1, row 1. A first X counts as a
  // change of side and lands in column 2, leaving column 1 blank.
  bool previous_x = false;
  std::size_t col = 1;
  int row = 0;
  // The first draw is compared with itself, so it is never a rise.
  std::int32_t previous = c.empty() ? 0 : c[0];
  for (std::size_t i = 0; i < c.size(); ++i) {
    bool x = false;
    switch (kind) {
      // An unchanged value is no rise and goes to the O side, just as signal_filter_values groups
      // it with the falls.
      case signal_kind::rise_fall: x = c[i] > previous; break;
      case signal_kind::odd_even: x = c[i] % 2 != 1; break;
      case signal_kind::prime: x = zb_is_prime(c[i]) != 1; break;
      case signal_kind::big_small: x = c[i] < threshold; break;
    }
    previous = c[i];
    if (x == previous_x) {
      // The limit matches the five rows of signal_column: a run of six O marks from the start
      // fills column 1 and opens column 2.
      if (++row > 5) {
        ++col;
        row = 1;
      }
    } else {
      ++col;
      row = 1;
      previous_x = x;
    }
    // Grow before taking the reference below, since a resize can move the columns and leave it
    // dangling.
    if (g.columns.size() <= col) g.columns.resize(col + 1);
    signal_column& column = g.columns[col];
    if (row == 1) {
      // Only the mark that opens a column names its issue; a draw past the end of issues gets 0.
      column.issue = i < issues.size() ? issues[i] : 0;
      column.has_issue = true;
    }
    column.rows[row - 1] = words ? (x ? word_x[k] : word_o[k]) : (x ? "X" : "O");
  }
  g.columns.resize(col + 1);
  return g;
}

bool signal_o_side(const std::string& text) {
  return text == "O" || text == "降" || text == "奇" || text == "质" || text == "大";
}

std::vector<std::int32_t> chart_column_values(app_context& ctx) {
  const t_s_dm& ds = ctx.draw_store;
  std::vector<std::int32_t> out;
  // A negative count cast to size_t would ask for a huge reservation, hence the max.
  out.reserve(static_cast<std::size_t>(std::max(ds.count(), 0)));
  for (int r = 1; r <= ds.count(); ++r) out.push_back(ds.work_at(r, chart_column));
  return out;
}

std::vector<std::int32_t> store_issue_list(app_context& ctx) {
  const t_s_dm& ds = ctx.draw_store;
  std::vector<std::int32_t> out;
  out.reserve(static_cast<std::size_t>(std::max(ds.count(), 0)));
  for (int r = 1; r <= ds.count(); ++r) out.push_back(ds.record(r)[0]);
  return out;
}

signal_chart signal_chart_at_cursor(app_context& ctx, const signal_chart_options& o, std::int32_t width,
                                    std::int32_t height) {
  t_s_dm& ds = ctx.draw_store;
  // Set up before any other use of the store, so that the caller's cursor position outlives the
  // work below.
  const cursor_guard keep(ds);
  const std::vector<std::int32_t> series =
      ds.count() > 0 ? series_of(ctx, "test", 1, ds.count()) : std::vector<std::int32_t>{};
  const std::vector<std::int32_t> t = kline_values(series, o.kind, o.divisor);
  // The chart column is a work column: memory only, never saved.
  for (std::size_t i = 0; i < t.size(); ++i) ds.work_ref(static_cast<int>(i) + 1, chart_column) = t[i];
  signal_chart out;
  out.frame = kline_frame_of(t, o.kind, o.divisor, o.range_low, o.range_high, ctx.kind.main_count, o.caption);
  out.scene = trend_chart_scene(ds, 45, 0, out.frame.title, out.frame.y_min, out.frame.y_max, width, height, 5);
  // A limited y axis cuts the peaks: a value beyond it stands on the plot's
  // edge with its own label, never above the image.
  for (chart_panel& p : out.scene.panels) hold_points_on_plot(p);
  return out;
}

// The text forms mirror kline_values kind by kind: base z_hz becomes getzf(z_hz) for the amplitude
// and z_hz%3 for a remainder with the divisor text " 3 ". Only the divisor is trimmed; base goes
// in as it stands.
std::string signal_filter_formula(const std::string& base, kline_kind kind, const std::string& divisor_text) {
  switch (kind) {
    case kline_kind::regular: return base;
    case kline_kind::amplitude: return "getzf(" + base + ")";
    case kline_kind::omission: return "getylz(" + base + ")";
    case kline_kind::omission_change: return "getylzzf(" + base + ")";
    case kline_kind::tail: return base + "%10";
    case kline_kind::remainder: return base + "%" + trimmed_text(divisor_text);
  }
  return base;
}

std::vector<std::int32_t> signal_filter_values(std::int32_t low, std::int32_t high, std::int32_t e,
                                               const signal_filter_rules& r) {
  std::vector<std::int32_t> out;
  // The 64-bit counter lets the loop end when high is INT32_MAX, where an int32 one would
  // overflow.
  for (std::int64_t w = low; w <= high; ++w) {
    const auto v = static_cast<std::int32_t>(w);
    // A value must pass all the active rules: over 1..10 with e = 4, rise and odd together leave
    // 5, 7 and 9.
    if (r.rise_fall && ((r.rise && v <= e) || (!r.rise && v > e))) continue;
    if (r.odd_even && ((r.odd && v % 2 == 0) || (!r.odd && v % 2 == 1))) continue;
    if (r.prime && ((r.is_prime && zb_is_prime(v) == 0) || (!r.is_prime && zb_is_prime(v) == 1))) continue;
    out.push_back(v);
  }
  return out;
}

// The first failed check decides the message. The bounds are set together and only after the
// checks, so an empty message means that both are present. Equal bounds pass.
filter_range_check check_filter_range(const std::string& from_text, const std::string& to_text) {
  filter_range_check c;
  const std::string a = trimmed_text(from_text), b = trimmed_text(to_text);
  if (a.empty() || b.empty()) {
    c.message = "取值范围不能为空";
    return c;
  }
  const auto lo = try_to_int(a), hi = try_to_int(b);
  if (!lo || !hi) {
    c.message = "取值范围必须是整数";
    return c;
  }
  if (*lo > *hi) {
    c.message = "取值最小值不能大于最大值";
    return c;
  }
  c.low = lo;
  c.high = hi;
  return c;
}

std::string signal_too_many_values(std::size_t count) {
  return "取值个数为" + std::to_string(count) + "个，一个条件最多可有" + std::to_string(tseqlist::capacity) +
         "个取值，未导出。";
}

std::string signal_export_success(int target, const std::string& main_group_name) {
  // main_group_name matters only for target 0; targets other than 0 and 1 get the 副区 text.
  switch (target) {
    case 0:
      return "过滤设置成功。该项过滤设置是在超强组号的" + main_group_name + "过滤自定义指标中实现的，可在超强组号的" +
             main_group_name + "过滤自定义指标的列表框中查看。";
    case 1:
      return "过滤设置成功。该项过滤设置是在超强组号的蓝号过滤自定义指标中实现的，可在超强组号的蓝号过滤自定义指标的列表框中查看。";
    default:
      return "过滤设置成功。该项过滤设置是在超强组号的副区过滤自定义指标中实现的，可在超强组号的副区过滤自定义指标的列表框中查看。";
  }
}

}  // namespace tesmira

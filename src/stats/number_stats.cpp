/*
 * Turns a window choice into record numbers of the draw store and gathers figures over that
 * stretch. The window from resolve_stats_window goes either to count_numbers, whose tables feed
 * ordered and number_chart_scene, or to count_items, whose totals item_labels turns into texts and
 * bar widths. Results pass on as plain values, so no stage keeps state for the next. Percentages,
 * averages and bar widths share one integer rounding, rounded_quotient; the cold and hot texts
 * just read the lists held by the context.
 */
#include "stats/number_stats.h"

#include <algorithm>
#include <cstdio>

#include "charts/bar_chart.h"
#include "core/app_context.h"
#include "core/indicators.h"
#include "core/series.h"

namespace tesmira {

namespace {

// Integer division rounded to the nearest, halves to the even neighbour
// (d > 0): exact where the same in doubles lands a hair off a half.
std::int64_t rounded_quotient(std::int64_t x, std::int64_t d) {
  std::int64_t q = x / d, r = x % d;
  // C++ division truncates towards zero, so a negative remainder is moved up to make q the floor
  // and r lie in 0 .. d - 1: -7 / 2 starts as -3 rest -1 and becomes -4 rest 1.
  if (r < 0) {
    --q;
    r += d;
  }
  // Doubling r finds the half without dividing d. 5 / 2 is a tie at the even 2 and stays; 7 / 2 is
  // a tie at the odd 3 and goes up to 4.
  if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
  return q;
}

// A value in units of 10^-decimals in its shortest decimal form.
std::string scaled_text(std::int64_t v, int decimals) {
  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  // The sign is written apart from the whole part, which is 0 for small values and would lose it:
  // -5 with one decimal reads -0.5.
  const bool negative = v < 0;
  const std::int64_t a = negative ? -v : v;
  std::string out = (negative ? "-" : "") + std::to_string(a / unit);
  std::int64_t frac = a % unit;
  int digits = decimals;
  // Each trailing zero dropped also narrows the print width, so zeros right after the point
  // survive: with two decimals 1250 reads 12.5 and 1205 reads 12.05.
  while (digits > 0 && frac % 10 == 0 && frac != 0) {
    frac /= 10;
    --digits;
  }
  if (frac != 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, ".%0*lld", digits, static_cast<long long>(frac));
    out += buf;
  }
  return out;
}

// The two blanks follow the last number too; an empty list gives an empty text.
std::string list_text(const tseqlist& l) {
  std::string out;
  for (std::int32_t v : l) out += std::to_string(v) + "  ";
  return out;
}

}  // namespace

stats_window resolve_stats_window(const t_s_dm& store, const stats_window_choice& c) {
  stats_window w;
  // Only the fault is set: first, last and end keep their defaults 1, 0 and 0, so a refused window
  // also holds no draw for code that just looks at the range.
  auto refuse = [&w](window_fault f) {
    w.fault = f;
    return w;
  };
  if (c.custom) {
    const std::int32_t a = record_with_issue(store, c.from_issue);
    const std::int32_t b = record_with_issue(store, c.to_issue);
    // Record numbers start at 1, so 0 stands for an issue without a draw. This test must come
    // before the order test, which would otherwise compare a missing bound.
    if (a == 0 || b == 0) return refuse(window_fault::unknown_issue);
    // Counting nothing beside the omissions and lists at the end issue would
    // show figures of no window the user chose.
    if (b < a) return refuse(window_fault::reversed);
    w.first = a;
    w.last = b;
    w.end = b;
    return w;
  }
  // An empty store is let through without a fault, whatever near is; it ends as first 1, last 0, a
  // valid window of no draws.
  if (c.near <= 0 && store.count() > 0) return refuse(window_fault::no_draws);
  w.end = store.count();
  w.last = w.end;
  // Both ends are inclusive, hence the + 1: 250 draws with near 100 give 151 .. 250. A near beyond
  // the history is cut at record 1.
  w.first = c.near <= 0 ? w.last + 1 : static_cast<std::int32_t>(std::max<std::int64_t>(1, std::int64_t{w.last} - c.near + 1));
  return w;
}

std::string window_size_text(const stats_window& w) { return "共" + std::to_string(w.draws()) + "期"; }

std::string window_fault_text(const stats_window& w) {
  switch (w.fault) {
    case window_fault::none: return {};
    case window_fault::unknown_issue: return "无此期号";
    case window_fault::reversed: return "起始期号在结束期号之后，未统计";
    case window_fault::no_draws: return "统计期数应大于0，未统计";
  }
  return {};
}

// Two passes over the store: forward through the window for the counts, then backward from its end
// for the omissions, which may reach draws before the window.
number_stats count_numbers(const app_context& ctx, const stats_window& w) {
  const t_s_dm& ds = ctx.draw_store;
  const int m = ctx.kind.main_count, s = ctx.kind.special_count;
  number_stats out;
  if (w.refused()) return out;
  auto make = [](std::int32_t high) {
    std::vector<number_stat> t(static_cast<std::size_t>(std::max(high, 0)));
    // Every number starts as never_drawn, which the backward pass also uses as its mark for a
    // number not yet met.
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = {static_cast<std::int32_t>(i + 1), 0, never_drawn};
    return t;
  };
  out.main = make(ctx.kind.main_max);
  out.special = make(s > 0 ? ctx.kind.special_max : 0);
  // Numbers are 1-based and entries 0-based. A value outside the table gets a null pointer, and
  // both passes skip it instead of writing out of range.
  auto slot = [](std::vector<number_stat>& t, std::int32_t v) -> number_stat* {
    return v >= 1 && v <= static_cast<std::int32_t>(t.size()) ? &t[static_cast<std::size_t>(v - 1)] : nullptr;
  };
  // The window is cut to the existing records, so a window built by hand cannot read past either
  // end of the store.
  for (std::int32_t r = std::max(w.first, 1); r <= std::min(w.last, ds.count()); ++r) {
    const draw_record& rec = ds.record(r);
    // A record holds its main numbers in fields 1 .. m and the special ones right after them, in m
    // + 1 .. m + s.
    for (int i = 1; i <= m; ++i)
      if (number_stat* e = slot(out.main, rec[i])) ++e->count;
    for (int i = m + 1; i <= m + s; ++i)
      if (number_stat* e = slot(out.special, rec[i])) ++e->count;
    ++out.draws;
  }
  // Omissions from the window's end back through the whole history before it.
  std::size_t open = out.main.size() + out.special.size();
  // Going backward, the first meeting is the latest draw of a number. The walk stops as soon as
  // open says that every number has been met, so it seldom needs the whole history.
  for (std::int32_t r = std::min(w.end, ds.count()); r >= 1 && open > 0; --r) {
    const draw_record& rec = ds.record(r);
    // A number in the end draw itself has omission 0; with end 120 and its latest draw at record
    // 117 it has 3.
    const std::int32_t back = w.end - r;
    for (int i = 1; i <= m + s; ++i) {
      number_stat* e = slot(i <= m ? out.main : out.special, rec[i]);
      // Only the first meeting counts; without this test an older draw would overwrite the
      // omission, and open would be lowered twice for one number.
      if (e && e->omission == never_drawn) {
        e->omission = back;
        --open;
      }
    }
  }
  return out;
}

// Number order is not made here but taken from the incoming table: it comes back unchanged for
// stats_order::number, and the stable sorts keep its sequence among ties.
std::vector<number_stat> ordered(const std::vector<number_stat>& table, stats_order order) {
  std::vector<number_stat> t = table;
  if (order == stats_order::count)
    std::stable_sort(t.begin(), t.end(), [](const number_stat& a, const number_stat& b) { return a.count < b.count; });
  else if (order == stats_order::omission)
    std::stable_sort(t.begin(), t.end(),
                     [](const number_stat& a, const number_stat& b) { return a.omission < b.omission; });
  return t;
}

chart_scene number_chart_scene(const number_stats& s, const number_chart_choice& c, std::int32_t width,
                               std::int32_t height) {
  const std::vector<number_stat>& table = c.special ? s.special : s.main;
  const auto k = static_cast<std::int32_t>(table.size());
  // The shared bar chart: position p holds number p, its count as the first
  // figure and its omission as the second; the order is the chart's bubble
  // sort, which keeps equal figures in number order.
  bar_chart_model model(k + 1);
  const bool by_omission = c.order == stats_order::omission;
  std::int32_t largest = 0;
  for (const number_stat& e : table) {
    // The sort works on the first figure, so for omission order the two figures go in swapped and
    // are swapped back after it.
    model.set_figure(e.number, by_omission ? e.omission : e.count);
    model.set_second(e.number, by_omission ? e.count : e.omission);
    largest = std::max(largest, e.count);
    // A never-drawn number would scale every other bar down to nothing.
    if (e.omission != never_drawn) largest = std::max(largest, e.omission);
  }
  if (c.order != stats_order::number) model.sort(1, k, true);
  if (by_omission)
    for (std::int32_t p = 1; p <= k; ++p) {
      // This is a copy, so the second figure is still at hand once set_figure has replaced the
      // first.
      const bar_entry e = model.at(p);
      model.set_figure(p, e.second);
      model.set_second(p, e.figure);
    }
  model.first = 1;
  model.page = k + 1;
  bar_chart_style style;
  style.fill = colors::red;
  style.second_fill = colors::blue;

  chart_scene scene;
  scene.width = width;
  scene.height = height;
  chart_panel p = bar_chart_panel(stacked_layout(width, height), model, k, largest, style);
  // The last column's omission bar reaches a third of a column past its
  // label: the axis goes one column further, as it starts one column before
  // the first, so that bar stands inside the plot (with few wide columns,
  // 12 blue numbers, it would otherwise run off the image).
  p.x.max = model.page + 1;
  std::vector<chart_bar> bars;
  // The panel's bars come in pairs, the count and then the omission of one column, so bars 0 and 1
  // belong to column 1, bars 2 and 3 to column 2.
  for (std::size_t i = 0; i + 1 < p.bars.size(); i += 2) {
    const double centre = bar_column_x(static_cast<int>(i / 2 + 1));
    chart_bar count = p.bars[i], omission = p.bars[i + 1];
    // Each bar is a third of a column wide and the two meet at the centre: around a centre of 5
    // they span 4.67 .. 5 and 5 .. 5.33.
    count.x_from = centre - 1.0 / 3;
    count.x_to = centre;
    omission.x_from = centre;
    omission.x_to = centre + 1.0 / 3;
    omission.text_at_left = true;
    // The value 9999 was kept out of the axis scale, so the bar is cut to the axis top. Only its
    // height changes here.
    if (omission.parts.front().value == never_drawn) omission.parts.front().value = p.y.ymax;
    // The choice is applied last, so hiding one kind of bar changes neither the scale nor the
    // place of the other.
    if (c.counts) bars.push_back(count);
    if (c.omissions) bars.push_back(omission);
  }
  p.bars = std::move(bars);
  // The legend names both colours whichever bars are chosen.
  p.rects.push_back({10, height - 20, 20, height - 10, colors::red});
  p.texts.push_back({24, height - 20, "出现次数", colors::black});
  p.rects.push_back({84, height - 20, 104, height - 10, colors::blue});
  p.texts.push_back({108, height - 20, "遗漏次数", colors::black});
  scene.panels.push_back(std::move(p));
  return scene;
}

// Nothing here ties the lists to a window: they show the state the context was last given, so that
// must be brought to the window's end first.
std::string main_coldhot_text(const app_context& ctx) {
  const coldhot_state& h = ctx.coldhot;
  return "红码冷号:" + list_text(h.cold_numbers) + ";  红码温号:" + list_text(h.warm_numbers) +
         ";  红码热号:" + list_text(h.hot_numbers);
}

std::string special_coldhot_text(const app_context& ctx) {
  const coldhot_state& h = ctx.coldhot;
  return "蓝码冷号:" + list_text(h.special_cold_numbers) + ";  蓝码温号:" + list_text(h.special_warm_numbers) +
         ";  蓝码热号:" + list_text(h.special_hot_numbers);
}

// --- per-item statistics ----------------------------------------------------------------

void item_counts::spread::add(std::int32_t v) {
  // With the starting max 0 and min 999, the first value sets both extremes as long as values lie
  // in 0 .. 999.
  sum += v;
  max = std::max(max, v);
  min = std::min(min, v);
}

item_counts count_items(app_context& ctx, const stats_window& w) {
  item_counts c;
  const t_s_dm& ds = ctx.draw_store;
  const int m = ctx.kind.main_count, s = ctx.kind.special_count;
  const int first = std::max(w.first, 1), last = std::min(w.last, ds.count());
  // A refused or empty window leaves here with every total at 0, before any series is asked for.
  if (last < first) return c;
  // One memo is handed to all nine series calls below.
  series_memo memo(ctx);
  auto series = [&](const char* key) { return series_of(ctx, key, first, last, &memo); };
  const std::vector<std::int32_t> odd = series("z_jsgs"), big = series("z_dsgs"), primes = series("z_zsgs"),
                                  tails = series("z_wzgs"), runs = series("z_lmzs"), repeats = series("z_cmgs"),
                                  deviation = series("z_pd"), dispersion = series("z_sd"), total = series("z_hz");
  const auto& b3 = ctx.zones.zone_bounds[3];
  const auto& b7 = ctx.zones.zone_bounds[7];
  // A value outside 0 .. 7 is left out of the histogram rather than written past its end.
  auto histogram = [](std::array<std::int64_t, 8>& h, std::int32_t v) {
    if (v >= 0 && v < static_cast<std::int32_t>(h.size())) ++h[static_cast<std::size_t>(v)];
  };
  for (int r = first; r <= last; ++r) {
    // Each series starts at the window's first record, not at record 1, so record r is found at r
    // - first.
    const auto i = static_cast<std::size_t>(r - first);
    c.odd += odd[i];
    c.big += big[i];
    histogram(c.primes, primes[i]);
    histogram(c.tails, tails[i]);
    histogram(c.runs, runs[i]);
    histogram(c.repeats, repeats[i]);
    c.deviation.add(deviation[i]);
    c.dispersion.add(dispersion[i]);
    c.total.add(total[i]);
    const draw_record& rec = ds.record(r);
    for (int f = 1; f <= m; ++f) {
      const std::int32_t n = rec[f];
      // Only two upper bounds are needed, each inclusive; whatever lies above the second falls
      // into the last zone.
      ++c.zones3[n <= b3[1] ? 0 : n <= b3[2] ? 1 : 2];
      for (int d = 3; d <= 5; ++d) {
        const std::int32_t rest = n % d;
        // A negative number has a negative remainder in C++, which would be a bad index. 17 adds
        // to remainder 2 by 3, 1 by 4 and 2 by 5.
        if (rest >= 0) ++c.main_rest[static_cast<std::size_t>(d - 3)][static_cast<std::size_t>(rest)];
      }
      // The last of the seven zones is the default, for numbers above the first six bounds; the
      // loop takes the first bound that holds n.
      std::size_t z = 6;
      for (std::size_t k = 1; k <= 6; ++k)
        if (n <= b7[k]) {
          z = k - 1;
          break;
        }
      ++c.zones7[z];
      // The last main number has no right neighbour among the mains, so six numbers give five
      // gaps; testing f < m keeps the first special number out.
      if (f < m) {
        c.gap.add(std::abs(n - rec[f + 1]));
        ++c.gap_pairs;
      }
    }
    for (int f = m + 1; f <= m + s; ++f) {
      const std::int32_t n = rec[f];
      if (n % 2 != 0) ++c.special_odd;
      // Integer division sets the border: with a highest number of 15 the half is 7, so 8 already
      // counts as big.
      if (n > ctx.kind.special_max / 2) ++c.special_big;
      if (zb_is_prime(n) == 1) ++c.special_prime;
      for (int d = 3; d <= 5; ++d) {
        const std::int32_t rest = n % d;
        if (rest >= 0) ++c.special_rest[static_cast<std::size_t>(d - 3)][static_cast<std::size_t>(rest)];
      }
    }
    ++c.draws;
  }
  // These totals are the denominators for the shares of single numbers, while shares of draws are
  // taken over draws.
  c.mains = c.draws * m;
  c.specials = c.draws * s;
  return c;
}

std::string percent_text(std::int64_t x, std::int64_t d) {
  if (d <= 0) return "0%";
  // Scaling by 1000 gives tenths of a percent: 1 of 3 is 333 and reads 33.3%, 1 of 16 is a tie at
  // 62.5, goes to 62 and reads 6.2%.
  return scaled_text(rounded_quotient(x * 1000, d), 1) + "%";
}

std::int32_t bar_width(std::int64_t x, std::int64_t d, std::int64_t total) {
  if (d <= 0) return 0;
  // With the default 70 pixels, 1 of 4 is 17.5 and goes to the even 18.
  return static_cast<std::int32_t>(rounded_quotient(total * x, d));
}

std::string ratio_text(std::int64_t x, std::int64_t d, int decimals) {
  if (d <= 0) return "0";
  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  // With two decimals 7 / 3 becomes 233 and reads 2.33, and 5 / 2 becomes 250 and reads 2.5.
  return scaled_text(rounded_quotient(x * unit, d), decimals);
}

std::vector<item_label> item_labels(const item_counts& c, int main_divisor, int special_divisor) {
  std::vector<item_label> out;
  const std::int64_t e = c.draws, t = c.mains, s = c.specials;
  auto text = [&](const std::string& name, const std::string& caption) { out.push_back({name, caption}); };
  // One row is three labels under a common stem: the caption, the bar with suffix pic and the
  // percentage with suffix per.
  auto share = [&](const std::string& stem, const std::string& caption, std::int64_t x, std::int64_t d,
                   bool visible = true) {
    out.push_back({stem, caption, -1, visible});
    out.push_back({stem + "pic", "", bar_width(x, d), visible});
    out.push_back({stem + "per", percent_text(x, d), -1, visible});
  };
  // Two rows that share 70 pixels between them; with nothing counted neither
  // has a share, and both bars stay empty beside their "0%".
  auto pair = [&](const std::string& a, const std::string& a_caption, const std::string& b,
                  const std::string& b_caption, std::int64_t x, std::int64_t d) {
    const std::int32_t w = bar_width(x, d);
    out.push_back({a, a_caption});
    out.push_back({a + "pic", "", w});
    out.push_back({a + "per", percent_text(x, d)});
    out.push_back({b, b_caption});
    // The second bar takes what the first leaves instead of being rounded by itself, so the two
    // fill exactly 70 pixels: 1 of 4 gives 18 and 52.
    out.push_back({b + "pic", "", d > 0 ? 70 - w : 0});
    out.push_back({b + "per", percent_text(d - x, d)});
  };
  auto num = [](std::int64_t v) { return std::to_string(v); };
  auto difference = [](std::int64_t a, std::int64_t b) { return std::to_string(a > b ? a - b : b - a); };
  // The extremes of an empty window are no values.
  auto high = [&](const item_counts::spread& sp) { return num(e > 0 ? sp.max : 0); };
  // Without the guard an empty window would show the starting 999 as its minimum.
  auto low = [&](const item_counts::spread& sp) { return num(e > 0 ? sp.min : 0); };

  pair("l_jsgs", "奇数个数:" + num(c.odd), "l_osgs", "偶数个数:" + num(t - c.odd), c.odd, t);
  // The even count is t - odd, so the gap between the two is |t - 2 * odd|: 320 odd of 600 leave
  // 280 even, a difference of 40. The other pairs use the same form.
  text("l_jogsc", "个数差:" + difference(t, 2 * c.odd));
  pair("l_dsgs", "大数个数:" + num(c.big), "l_xsgs", "小数个数:" + num(t - c.big), c.big, t);
  text("l_dxgsc", "个数差:" + difference(t, 2 * c.big));
  const char* zone3[] = {"l_xsqgs", "l_zsqgs", "l_dsqgs"};
  const char* zone3_caption[] = {"一区球数:", "二区球数:", "三区球数:"};
  for (std::size_t k = 0; k < 3; ++k) share(zone3[k], zone3_caption[k] + num(c.zones3[k]), c.zones3[k], t);

  struct histogram_design {
    const std::array<std::int64_t, 8>* h;
    int low, high;
    const char* stem;
    const char* unit;   // "个尾数", "个质数", ..
    const char* average;
    const char* average_caption;
    const char* average_unit;
  };
  const histogram_design histograms[] = {
      {&c.tails, 2, 6, "wsqs", "个尾数:", "l_averwsgs", "平均每期尾数个数:", "个"},
      {&c.primes, 0, 6, "zsqs", "个质数:", "l_averzsgs", "平均每期质数个数:", "个"},
      {&c.repeats, 0, 6, "chqs", "个重号:", "l_averchgs", "平均每期重号个数:", "个"},
      {&c.runs, 0, 5, "lhqs", "组连号:", "l_averlhgs", "平均每期连号组数:", "组"},
  };
  for (const histogram_design& d : histograms) {
    std::int64_t weighted = 0;
    for (int k = d.low; k <= d.high; ++k) {
      const std::int64_t n = (*d.h)[static_cast<std::size_t>(k)];
      // The average is rebuilt from the bins: 3 draws with one prime and 2 draws with two give 7
      // over 5 draws, 1.4.
      weighted += k * n;
      share("l_" + num(k) + d.stem, num(k) + d.unit + num(n) + "期", n, e);
    }
    text(d.average, d.average_caption + ratio_text(weighted, e, 1) + d.average_unit);
  }
  text("l_pdaver", "平均偏度值:" + ratio_text(c.deviation.sum, e, 2));
  text("l_maxpd", "最大偏度值:" + high(c.deviation));
  text("l_minpd", "最小偏度值:" + low(c.deviation));
  text("l_sdaver", "平均散度值:" + ratio_text(c.dispersion.sum, e, 2));
  text("l_maxsd", "最大散度值:" + high(c.dispersion));
  text("l_minsd", "最小散度值:" + low(c.dispersion));

  static const char* rest_prefix[3][5] = {
      {"除三余零数:", "除三余一数:", "除三余二数:", "", ""},
      {"除四余零数:", "除四余一数:", "除四余二数:", "除四余三数:", ""},
      {"除五余零数:", "除五余一数:", "除五余二数:", "除五余三数:", "除五余四数:"}};
  auto rests = [&](const std::string& stem, const std::array<std::array<std::int64_t, 5>, 3>& counts, int divisor,
                   bool special) {
    // The divisor is forced into 3 .. 5 because d - 3 indexes both the counts and the captions.
    const int d = std::clamp(divisor, 3, 5);
    const auto& r = counts[static_cast<std::size_t>(d - 3)];
    // Five rows go out for any divisor, and those from d on are empty and invisible, so rows shown
    // for a larger divisor are hidden when it gets smaller.
    for (int k = 0; k < 5; ++k) {
      const bool visible = k < d;
      const std::string name = stem + num(k);
      const std::int64_t n = visible ? r[static_cast<std::size_t>(k)] : 0;
      out.push_back({name, visible ? rest_prefix[d - 3][k] + num(n) : "", -1, visible});
      // The blue bars are half as long and the blue shares are over the draws.
      out.push_back({name + "pic", "", special ? bar_width(n, 2 * e) : bar_width(n, t), visible});
      out.push_back({name + "per", percent_text(n, special ? e : t), -1, visible});
    }
  };
  rests("l_y", c.main_rest, main_divisor, false);
  text("l_jjaver", "间距平均值:" + ratio_text(c.gap.sum, c.gap_pairs, 2));
  // The guard asks for pairs, not draws: with a single main number there are draws but no gap.
  text("l_maxjj", "最大间距:" + num(c.gap_pairs > 0 ? c.gap.max : 0));
  text("l_minjj", "最小间距:" + num(c.gap_pairs > 0 ? c.gap.min : 0));
  text("l_hzaver", "和值平均值:" + ratio_text(c.total.sum, e, 2));
  text("l_maxhz", "最大和值:" + high(c.total));
  text("l_minhz", "最小和值:" + low(c.total));
  const char* zone7[] = {"e_1to5", "e_6to10", "e_11to15", "e_16to20", "e_21to25", "e_26to30", "e_31to35"};
  // The counts follow the context's seven-zone bounds, whatever ranges the label names spell out.
  for (std::size_t k = 0; k < 7; ++k) text(zone7[k], num(c.zones7[k]));

  // From here s is the number of special numbers in the whole window; for a kind without any,
  // these rows show 0, 0% and empty bars.
  pair("l_bluejsgs", "奇数个数:" + num(c.special_odd), "l_blueosgs", "偶数个数:" + num(s - c.special_odd),
       c.special_odd, s);
  text("l_bluejogsc", "个数差:" + difference(s, 2 * c.special_odd));
  pair("l_bluedsgs", "大数个数:" + num(c.special_big), "l_bluexsgs", "小数个数:" + num(s - c.special_big),
       c.special_big, s);
  text("l_bluedxc", "个数差:" + difference(s, 2 * c.special_big));
  pair("l_bluezsgs", "质数个数:" + num(c.special_prime), "l_bluehsgs", "合数个数:" + num(s - c.special_prime),
       c.special_prime, s);
  text("l_bluezhc", "个数差:" + difference(s, 2 * c.special_prime));
  rests("l_bluey", c.special_rest, special_divisor, true);
  return out;
}

}  // namespace tesmira

/*
 * Measures how long values stay away within a stretch of draws and lays the result out as a bar
 * chart. compute_value_omissions clears the caller's value_omissions, fills the statistics by
 * value and hands the current omissions to the bar model. The chart function only reads these
 * tables, so the computation must come first. Sorting reorders the model but not by_value, so the
 * two are paired through an entry's key, not its position.
 */
#include "indicators/value_omissions.h"

#include <algorithm>

#include "charts/series_window.h"
#include "core/app_context.h"
#include "core/series.h"

namespace tesmira {

namespace {

bool in_table(std::int32_t v) { return v >= 0 && v < value_omission_capacity; }

constexpr const char* row_titles[] = {"指标取值", "最大遗漏", "最小遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};

}  // namespace

// A value outside the table gets a shared default entry, so the caller sees value_never figures
// instead of reading past the end.
const value_omission_stat& value_omissions::stat(std::int32_t v) const {
  static const value_omission_stat never{};
  return in_table(v) ? by_value[static_cast<std::size_t>(v)] : never;
}

// Searches by key because sorting moves the positions. A result of 0 can mean that the value is
// absent as well as that the end draw holds it.
std::int32_t value_omissions::current_of(std::int32_t v) const {
  if (!in_table(v)) return 0;
  for (int p = 0; p < current.capacity(); ++p)
    if (current.at(p).key == v) return current.at(p).figure;
  return 0;
}

std::int64_t divide_half_even(std::int64_t sum, std::int64_t count) {
  if (count < 0) {
    sum = -sum;
    count = -count;
  }
  std::int64_t q = sum / count;
  std::int64_t r = sum % count;
  if (r < 0) {  // floor division, so that halves below zero go to the even neighbour too
    --q;
    r += count;
  }
  // 5 / 2 leaves q = 2 and r = 1, a tie with q even, so 2 stays; 7 / 2 ties at q = 3 and goes up
  // to 4; -5 / 2 was floored to -3 with r = 1 and goes up to -2.
  if (2 * r > count || (2 * r == count && q % 2 != 0)) ++q;
  return q;
}

std::string reversed_stretch_message() { return "统计区域的起始期号在终止期号之后，请重新选择统计区域"; }

std::string omission_skipped_text(const value_omissions& o) {
  const int n = o.skipped_draws + o.skipped_range;
  if (n <= 0) return {};
  return std::to_string(n) + " 个值超出 0..2000，未计入";
}

omission_stretch_status compute_value_omissions(app_context& ctx, value_omissions& out, std::int32_t from_issue,
                                                std::int32_t to_issue, std::int32_t low, std::int32_t high) {
  // Cleared before the early returns, so that an empty store or a refused stretch cannot show the
  // previous result.
  out.current.reset();
  std::fill(out.by_value.begin(), out.by_value.end(), value_omission_stat{});
  out.skipped_draws = 0;
  out.skipped_range = 0;
  out.draw_count = 0;
  t_s_dm& ds = ctx.draw_store;
  if (ds.count() == 0) return omission_stretch_status::ok;
  const std::int32_t f = record_of_issue(ds, from_issue);
  const std::int32_t t = record_of_issue(ds, to_issue);
  // A reversed stretch has no draws: its shares would divide by nothing.
  if (t < f || f < 1) return omission_stretch_status::reversed;
  out.draw_count = t - f + 1;
  // A range of -3..2005 leaves out 3 + 5 = 8 values.
  if (low <= high)
    out.skipped_range = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{0} - low) +
                                         std::max<std::int64_t>(0, std::int64_t{high} - (value_omission_capacity - 1)));

  // One pass over the stretch: the omission before each draw is the draws
  // since its value was last seen inside the stretch, or since the start.
  const std::vector<std::int32_t> values = series_of(ctx, "test", f, t);
  const auto n = static_cast<std::int32_t>(values.size());
  std::vector<std::int32_t> last_seen(value_omission_capacity, -1);
  // The -1 in largest marks a value not yet seen; the high start in smallest gives way to the
  // first omission.
  std::vector<std::int32_t> largest(value_omission_capacity, -1), smallest(value_omission_capacity, 99999),
      last(value_omission_capacity, 0), count(value_omission_capacity, 0);
  std::vector<std::int64_t> sum(value_omission_capacity, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t v = values[static_cast<std::size_t>(i)];
    if (!in_table(v)) {
      // The draw still takes up position i, so it lengthens the omissions of the other values.
      ++out.skipped_draws;
      continue;
    }
    const auto at = static_cast<std::size_t>(v);
    // In the stretch 7, 3, 7 the omissions are 0, 1 and 1. Value 7 then has the sum 1 over 2
    // occurrences, and its average of one half rounds to the even 0.
    const std::int32_t e = last_seen[at] >= 0 ? i - 1 - last_seen[at] : i;
    ++count[at];
    largest[at] = std::max(largest[at], e);
    smallest[at] = std::min(smallest[at], e);
    sum[at] += e;
    last[at] = e;
    last_seen[at] = i;
  }
  // The pass counted the whole table, but only the part of low..high inside it is reported; the
  // other entries keep their defaults.
  const std::int32_t lo = std::max<std::int32_t>(low, 0);
  const std::int32_t hi = std::min<std::int32_t>(high, value_omission_capacity - 1);
  for (std::int32_t v = lo; v <= hi; ++v) {
    const auto at = static_cast<std::size_t>(v);
    value_omission_stat& s = out.by_value[at];
    s.count = count[at];
    // An unseen value keeps its value_never figures, and its count of 0 stays out of the division.
    if (largest[at] >= 0) {
      s.largest = largest[at];
      s.smallest = smallest[at];
      s.last = last[at];
      s.average = static_cast<std::int32_t>(divide_half_even(sum[at], count[at]));
    }
    // The draws since the value was last seen, the end draw included: the
    // whole stretch when it never was, 0 when the end draw holds it.
    const std::int32_t cur = last_seen[at] < 0 ? n : n - 1 - last_seen[at];
    out.current.set_figure(v, cur);
  }
  return omission_stretch_status::ok;
}

// The tests are nested, so a figure not above the average stays black whatever the last omission
// was. With average 4, last 6 and largest 10, a current 4 is black, 5 amber, 7 orange and 11 red.
color omission_figure_colour(const value_omission_stat& s, std::int32_t current) {
  if (current > s.average) {
    if (current > s.last) {
      if (current > s.largest) return rgb(255, 0, 0);
      return rgb(236, 84, 19);
    }
    return rgb(237, 160, 18);
  }
  return colors::black;
}

chart_scene omission_count_chart_scene(const value_omissions& o, const omission_chart_options& opt, std::int32_t width,
                                     std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  chart_layout layout;
  layout.x0 = 30;
  layout.y0 = height - 120;
  layout.width = static_cast<float>(width - 60);
  layout.height = static_cast<float>(height - 140);
  bar_chart_style st;
  st.fill = rgb(0, 128, 0);
  st.shares = !opt.counts;
  st.draws = o.draw_count;
  st.skipped_note = omission_skipped_text(o);
  chart_panel p =
      bar_chart_panel(layout, o.current, opt.range_high, o.current.largest(opt.range_low, opt.range_high), st);
  // Titles stand at 5, 20, .. 80. The first heads the values themselves, so the figures below
  // start at 20, level with the second title.
  for (std::size_t r = 0; r < std::size(row_titles); ++r)
    p.notes.push_back({static_cast<double>(p.x.min), static_cast<std::int32_t>(5 + 15 * r), row_titles[r]});
  const std::vector<std::int32_t> cols = o.current.shown(opt.range_high);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    // cols holds positions in the model's present order; the key leads from there to the
    // statistics.
    const bar_entry& e = o.current.at(cols[i]);
    const value_omission_stat& s = o.stat(e.key);
    const color c = omission_figure_colour(s, e.figure);
    const double x = bar_column_x(static_cast<int>(i + 1));
    // The order must match row_titles from its second entry on.
    const std::int32_t figures[] = {s.largest, s.smallest, s.average, s.last, e.figure};
    for (std::size_t r = 0; r < std::size(figures); ++r)
      p.notes.push_back({x, static_cast<std::int32_t>(20 + 15 * r), std::to_string(figures[r]), c});
  }
  scene.panels.push_back(std::move(p));
  return scene;
}

}  // namespace tesmira

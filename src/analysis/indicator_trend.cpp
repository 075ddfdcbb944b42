/*
 * Builds the indicator trend page's data: the category tree, an indicator series with a feature
 * series derived from it, the chart scene and the statistics texts. fill_trend_charts has to run
 * first, since the scene and the statistics read the two series it fills. Points are counted from
 * 1, with an unused point at index 0, so index i is the i-th value given. A trend_window holds the
 * shown stretch, the axis mode and the statistics range, and applies to both series alike.
 */
#include "analysis/indicator_trend.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/indicators.h"

namespace tesmira {

namespace {

// key, blanks, name: the key is what stands before the first blank once the
// leading blanks are gone, the name the rest trimmed at both ends.
trend_indicator split_item(const std::string& item) {
  // An item " k1  和值 " gives key "k1" and name "和值". An item without an inner blank becomes a name
  // with an empty key, and one of blanks only gives an empty indicator.
  const auto start = item.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  const std::string t = item.substr(start);
  const auto blank = t.find(' ');
  if (blank == std::string::npos) return {"", t};
  const auto b = t.find_first_not_of(' ', blank);
  const auto e = t.find_last_not_of(' ');
  return {b == std::string::npos ? std::string() : t.substr(b, e - b + 1), t.substr(0, blank)};
}

}  // namespace

// Lists are matched to the category names by position. A category without a list stays in the tree
// with no items, and lists beyond the tenth are ignored.
std::vector<trend_category> indicator_trend_tree(const std::vector<std::vector<std::string>>& lists,
                                                 const std::string& special_group_name) {
  const std::vector<std::string> names = {"常规系列", "和值系列", "振幅系列", "遗漏系列",
                                          "遗漏振幅", "振幅遗漏", "线和线差", "尾数系列",
                                          special_group_name + "系列", "保存的自定义指标"};
  std::vector<trend_category> tree;
  for (std::size_t c = 0; c < names.size(); ++c) {
    trend_category cat;
    cat.name = names[c];
    if (c < lists.size())
      for (const std::string& item : lists[c]) cat.items.push_back(split_item(item));
    tree.push_back(std::move(cat));
  }
  return tree;
}

const std::vector<std::string>& trend_feature_items() {
  static const std::vector<std::string> items = {"奇偶", "质合", "012路", "尾数", "振幅", "遗漏", "遗漏振幅"};
  return items;
}

std::string trend_feature_name(const trend_feature& f) {
  switch (f.kind) {
    case trend_feature_kind::big_small: return "大小";
    case trend_feature_kind::remainder: return "除" + std::to_string(f.divisor) + "余数";
    case trend_feature_kind::listed: break;
  }
  // An item out of range falls back to the first name, in step with the default branch of
  // fill_trend_charts, which computes parity too.
  const auto& items = trend_feature_items();
  return f.item >= 0 && f.item < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(f.item)]
                                                                : items.front();
}

// --- the series -------------------------------------------------------------------------

void trend_series::min_max(std::int32_t from, std::int32_t to, std::int32_t& min, std::int32_t& max) const {
  // A stretch without points leaves these start values, so min comes out above max; plain_range
  // relies on that to recognise an empty series.
  min = 9999999;
  max = -9999999;
  const std::int32_t top = static_cast<std::int32_t>(points.size()) - 1;
  for (std::int32_t i = std::max(from, 0); i <= std::min(to, top); ++i) {
    min = std::min(min, value(i));
    max = std::max(max, value(i));
  }
}

namespace {

// Runs count steps between neighbouring points, not points: 5, 5, 5 is an equal run of 2. The
// first point of the stretch serves only as the base of the first step.
template <class step_test>
trend_runs runs(const trend_series& s, std::int32_t from, std::int32_t to, step_test belongs) {
  trend_runs out{99999, 0, 0};
  std::int32_t run = 0;
  const std::int32_t top = static_cast<std::int32_t>(s.points.size()) - 1;
  for (std::int32_t i = std::max(from, 0) + 1; i <= std::min(to, top); ++i) {
    if (belongs(s.value(i), s.value(i - 1))) {
      ++run;
    } else {
      // A failing step closes the run before it, even one of length 0, so two failing steps in a
      // row bring the minimum down to 0.
      out.max = std::max(out.max, run);
      out.min = std::min(out.min, run);
      run = 0;
    }
  }
  // The run still open at the end is the current one, and it counts towards the maximum and
  // minimum as well. This also replaces the 99999 start value when the stretch has no steps.
  out.current = run;
  out.max = std::max(out.max, run);
  out.min = std::min(out.min, run);
  return out;
}

}  // namespace

trend_runs trend_series::equal_runs(std::int32_t from, std::int32_t to) const {
  return runs(*this, from, to, [](std::int32_t v, std::int32_t before) { return v == before; });
}
trend_runs trend_series::rise_runs(std::int32_t from, std::int32_t to) const {
  return runs(*this, from, to, [](std::int32_t v, std::int32_t before) { return v > before; });
}
// An unchanged value counts as falling, so each step belongs to exactly one of rise_runs and
// fall_runs.
trend_runs trend_series::fall_runs(std::int32_t from, std::int32_t to) const {
  return runs(*this, from, to, [](std::int32_t v, std::int32_t before) { return v <= before; });
}

// Counts the points between this one and the previous equal value: in 4, 7, 9, 4 the last point
// has gap 2, and an immediate repeat has 0. A value not seen before gets the number of points in
// front of it.
std::int32_t trend_series::gap(std::int32_t index) const {
  const std::int32_t v = value(index);
  std::int32_t count = 0;
  for (std::int32_t i = index - 1; i >= 1; --i) {
    if (value(i) == v) return count;
    ++count;
  }
  return std::max(index - 1, 0);
}

std::int32_t trend_series::gap_change(std::int32_t index) const {
  const std::int32_t before = index <= 1 ? 0 : gap(index - 1);
  return std::abs(gap(index) - before);
}

// The first point has nothing before it, so its own value stands as its change.
std::int32_t trend_series::change(std::int32_t index) const {
  if (index <= 1) return value(index);
  return std::abs(value(index - 1) - value(index));
}

namespace {

// The omission of every point as trend_series::gap counts it, in one pass.
std::vector<std::int32_t> gaps(const trend_series& chart) {
  std::vector<std::int32_t> out(static_cast<std::size_t>(chart.last) + 1, 0);
  std::unordered_map<std::int32_t, std::int32_t> seen;
  for (std::int32_t i = 1; i <= chart.last; ++i) {
    const std::int32_t v = chart.value(i);
    const auto it = seen.find(v);
    // The lookup has to come before seen[v] is updated, or each point would find itself. With the
    // value last seen at 3, point 7 gets 7 - 1 - 3 = 3.
    out[static_cast<std::size_t>(i)] = it == seen.end() ? i - 1 : i - 1 - it->second;
    seen[v] = i;
  }
  return out;
}

}  // namespace

void fill_trend_charts(const std::vector<std::int32_t>& values, const std::vector<std::int32_t>& issues,
                       const std::string& name, const trend_feature& feature, trend_series& indicator,
                       trend_series& feature_chart) {
  // Values without an issue, or issues without a value, at the longer vector's end are dropped.
  const auto n = static_cast<std::int32_t>(std::min(values.size(), issues.size()));
  for (trend_series* c : {&indicator, &feature_chart}) {
    c->points.assign(static_cast<std::size_t>(n) + 1, trend_point{});
    c->last = n;
  }
  indicator.value_names.clear();
  std::vector<std::string> names;
  // The names stand for the values 1, 2, 3 in that order, which is why the named features below
  // are stored one higher than their remainder. Features without names show their numbers.
  if (feature.kind == trend_feature_kind::big_small) names = {"小", "大"};
  else if (feature.kind == trend_feature_kind::listed && feature.item == 0) names = {"偶", "奇"};
  else if (feature.kind == trend_feature_kind::listed && feature.item == 1) names = {"合", "质"};
  else if (feature.kind == trend_feature_kind::listed && feature.item == 2) names = {"0", "1", "2"};
  feature_chart.value_names = std::move(names);
  indicator.title = name;
  feature_chart.title = name + "的" + trend_feature_name(feature);

  for (std::int32_t i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    // The smallest value has no absolute value of its own.
    const std::int32_t raw = values[at];
    // The charts work on absolute values: -12 is stored as 12. The features below can therefore
    // take remainders without meeting a negative one.
    indicator.points[static_cast<std::size_t>(i)] = {issues[at], raw == INT32_MIN ? INT32_MAX : std::abs(raw)};
  }
  std::vector<std::int32_t> gap;
  // The gaps read the finished indicator series, so this must stay after the loop above. They are
  // worked out only for the two features that use them.
  if (feature.kind == trend_feature_kind::listed && (feature.item == 5 || feature.item == 6)) gap = gaps(indicator);
  // A remainder by 0 is undefined in C++; with 1 in its place each point gets 0.
  const std::int32_t divisor = feature.divisor == 0 ? 1 : feature.divisor;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t v = indicator.value(i);
    std::int32_t f = 0;
    if (feature.kind == trend_feature_kind::big_small) {
      // A value equal to the middle counts as big: with middle 17, 16 gives 1 (小) and 17 gives 2
      // (大).
      f = v < feature.middle ? 1 : 2;
    } else if (feature.kind == trend_feature_kind::remainder) {
      f = v % divisor;
    } else {
      switch (feature.item) {
        // For 7 this is 7 % 2 + 1 = 2, the second name, 奇.
        case 0: f = v % 2 + 1; break;
        case 1: f = zb_is_prime(v) ? 2 : 1; break;
        case 2: f = v % 3 + 1; break;
        case 3: f = v % 10; break;
        case 4: f = indicator.change(i); break;
        case 5: f = gap[static_cast<std::size_t>(i)]; break;
        // Same result as trend_series::gap_change, taken from the gaps already computed: gaps 5
        // and then 2 give 3, and the first point compares with 0.
        case 6: f = std::abs(gap[static_cast<std::size_t>(i)] - (i <= 1 ? 0 : gap[static_cast<std::size_t>(i - 1)])); break;
        default: f = v % 2 + 1; break;
      }
    }
    feature_chart.points[static_cast<std::size_t>(i)] = {indicator.points[static_cast<std::size_t>(i)].issue, f};
  }
}

// --- the window ------------------------------------------------------------------------------

void trend_window::open(std::int32_t last) {
  // first_shown 0 marks a window that has no position yet; it is placed at the end of the series.
  // With 100 points and 30 shown it starts at 71. A window already placed keeps its position.
  if (first_shown == 0) first_shown = std::max(last - points_shown + 1, 1);
}

bool trend_window::set_points_shown(std::int32_t n, std::int32_t last) {
  if (n <= 1 || n > last) return false;
  // The right edge is held while the width changes: 71 .. 100 widened to 50 points becomes 51 ..
  // 100. Near the start the window is pushed to begin at 1, and the right edge moves instead.
  const std::int32_t right = first_shown + points_shown - 1;
  points_shown = n;
  first_shown = std::max(right - n + 1, 1);
  return true;
}

std::int32_t trend_window::last_shown(std::int32_t last) const { return std::min(last, first_shown + points_shown - 1); }

// --- the scene -------------------------------------------------------------------------------

namespace {

// y_mode 1 measures only the shown stretch; the other modes measure all points, and mode 2 then
// replaces the upper end with y_limit while the lower end still comes from the data.
trend_range plain_range(const trend_series& c, const trend_window& w, std::int32_t main_count) {
  std::int32_t from = 1, to = c.last;
  if (w.y_mode == 1) {
    from = w.first_shown;
    to = w.last_shown(c.last);
  }
  std::int32_t lo = 0, hi = 0;
  c.min_max(std::max(from, 1), to, lo, hi);
  if (lo > hi) lo = hi = 0;  // no point at all
  // A flat window would give an axis of no height. With main_count 33 and a constant value 5 the
  // axis becomes 5 .. 37.
  if (w.y_mode == 1 && lo == hi) hi = lo + main_count - 1;
  if (w.y_mode == 2) hi = w.y_limit;
  return {lo, hi};
}

std::string point_text(const trend_series& s, std::int32_t v) {
  if (s.value_names.empty()) return std::to_string(v);
  // Names exist for 1 .. the count; other values have none.
  return v >= 1 && v <= static_cast<std::int32_t>(s.value_names.size()) ? s.value_names[static_cast<std::size_t>(v - 1)]
                                                                         : std::string();
}

chart_frame trend_frame(const trend_series& s, const trend_window& w, const trend_range& r, rect place) {
  chart_frame f;
  f.place = place;
  f.shown = w.points_shown;
  f.ymin = r.ymin;
  f.ymax = r.ymax;
  const std::int32_t d = r.ymax - r.ymin;
  // Steps widen with the span to keep labels and ticks readable: a span of 120 gets a label each
  // 20 and a tick each 4. Each label step is a multiple of its tick step, so labels fall on ticks.
  if (d <= 20) f.y_label_step = 1, f.y_tick_step = 1;
  else if (d <= 50) f.y_label_step = 5, f.y_tick_step = 1;
  else if (d <= 100) f.y_label_step = 10, f.y_tick_step = 2;
  else if (d <= 200) f.y_label_step = 20, f.y_tick_step = 4;
  else if (d <= 500) f.y_label_step = 50, f.y_tick_step = 10;
  else if (d <= 2000) f.y_label_step = 100, f.y_tick_step = 50;
  else f.y_label_step = 500, f.y_tick_step = 250;
  f.x_label_step = w.points_shown <= 20 ? 1 : w.points_shown <= 150 ? 3 : 5;
  f.value_names = s.value_names;
  const std::int32_t top_index = static_cast<std::int32_t>(s.points.size()) - 1;
  const std::int32_t first = std::max(w.first_shown, 0);
  // The window may reach past the series, and last is a field of its own beside the points, so the
  // end is cut by all three before points is indexed.
  const std::int32_t last_shown = std::min({s.last, w.first_shown + w.points_shown - 1, top_index});
  for (std::int32_t i = first; i <= last_shown; ++i) {
    const trend_point& p = s.points[static_cast<std::size_t>(i)];
    // Issue 9999999 marks a forecast point, which is labelled 预测区 instead of with a number.
    f.points.push_back({p.value, p.issue == 9999999 ? std::string("预测区") : std::to_string(p.issue), point_text(s, p.value)});
  }
  // True only when the series' last point is inside the window, was really added above and carries
  // the forecast issue. The index bounds are tested before points is read.
  f.forecast_last = s.last < w.first_shown + w.points_shown && s.last >= 0 && s.last <= top_index &&
                    s.last == last_shown && s.points[static_cast<std::size_t>(s.last)].issue == 9999999;
  f.title = s.title;
  f.grid = w.grid;
  f.value_texts = w.value_labels;
  return f;
}

}  // namespace

// Decides by the plain axis range: both ends at 999 mean inaccessible. An empty series is not
// reported as such.
bool trend_inaccessible(const trend_series& indicator, const trend_window& w, std::int32_t main_count) {
  if (indicator.last <= 0) return false;
  const trend_range r = plain_range(indicator, w, main_count);
  return r.ymin == 999 && r.ymax == 999;
}

trend_range trend_y_range(const trend_series& s, const trend_window& w, std::int32_t main_count) {
  // Named values run from 1 to the count, so the fixed axis leaves one free step below and above:
  // two names give 0 .. 3. The window's y_mode has no effect on such a series.
  if (!s.value_names.empty()) return {0, static_cast<std::int32_t>(s.value_names.size()) + 1};
  return plain_range(s, w, main_count);
}

chart_scene indicator_trend_scene(const trend_series& indicator, const trend_series& feature, const trend_window& w,
                                  trend_show show, std::int32_t main_count, std::int32_t width, std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  // Keeps each rectangle at least one pixel wide and high when the image is too small for the
  // margins.
  const auto target = [](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return rect{left, top, std::max(right, left + 1), std::max(bottom, top + 1)};
  };
  // With both charts and a height of 600, the upper one spans 10 .. 280 and the lower 310 .. 580;
  // a single chart takes the whole height down to 580.
  const rect top = show == trend_show::both ? target(10, 10, width - 20, height / 2 - 20) : target(10, 10, width - 20, height - 20);
  const rect bottom = show == trend_show::both ? target(10, height / 2 + 10, width - 20, height - 20) : top;
  if (show != trend_show::feature_only) {
    trend_range r = trend_y_range(indicator, w, main_count);
    // Without this the axis would run from 999 to 999; starting at 0 gives it a height.
    if (trend_inaccessible(indicator, w, main_count)) r.ymin = 0;
    chart_frame f = trend_frame(indicator, w, r, top);
    f.line = colors::blue;
    scene.frames.push_back(std::move(f));
  }
  if (show != trend_show::indicator_only) {
    chart_frame f = trend_frame(feature, w, trend_y_range(feature, w, main_count), bottom);
    f.line = colors::red;
    f.marker = colors::red;
    scene.frames.push_back(std::move(f));
  }
  return scene;
}

// --- statistics ------------------------------------------------------------------------------

trend_span trend_statistics_span(const trend_series& indicator, const trend_window& w) {
  switch (w.statistics_range) {
    case 1: return {w.first_shown, w.last_shown(indicator.last)};
    case 2:
      // A stretch chosen on another history may lie past this one's points:
      // it stays the user's choice, and counts all points until it fits.
      if (w.statistics_from >= 1 && w.statistics_from <= w.statistics_to && w.statistics_to <= indicator.last)
        return {w.statistics_from, w.statistics_to};
      return {1, indicator.last};
    default: return {1, indicator.last};
  }
}

// Extremes and runs are taken over the same span, so the figures of one line belong together.
std::string trend_statistics_line(const trend_series& chart, const trend_span& span) {
  std::int32_t lo = 0, hi = 0;
  chart.min_max(span.from, span.to, lo, hi);
  const auto runs = [](const char* a, const char* b, const char* c, const trend_runs& r) {
    return std::string("（") + a + std::to_string(r.min) + "；" + b + std::to_string(r.max) + "；" + c +
           std::to_string(r.current) + "）；";
  };
  return chart.title + "统计结果：" + "（最小值：" + std::to_string(lo) + "；最大值：" + std::to_string(hi) +
         "；中间值：" + std::to_string((static_cast<std::int64_t>(lo) + hi) / 2) + "）；" +
         runs("最小遗传：", "最大遗传：", "当前遗传：", chart.equal_runs(span.from, span.to)) +
         runs("最小升序：", "最大升序：", "当前升序：", chart.rise_runs(span.from, span.to)) +
         runs("最小降序：", "最大降序：", "当前降序：", chart.fall_runs(span.from, span.to));
}

// Both lines use the span found from the indicator, which fits the feature too because
// fill_trend_charts gives them equal lengths.
std::vector<std::string> trend_statistics(const trend_series& indicator, const trend_series& feature,
                                          const trend_window& w) {
  const trend_span span = trend_statistics_span(indicator, w);
  const auto issue = [&indicator](std::int32_t i) {
    // An end outside the series, as on an empty history, gives an empty text instead of reading
    // past the points.
    return i >= 1 && i <= indicator.last ? std::to_string(indicator.points[static_cast<std::size_t>(i)].issue)
                                         : std::string();
  };
  return {trend_statistics_line(indicator, span), trend_statistics_line(feature, span),
          "（统计范围：从" + issue(span.from) + "至" + issue(span.to) + "）"};
}

}  // namespace tesmira

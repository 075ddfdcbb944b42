/*
 * Cuts the history into segments, computes one statistic for each and lays a stretch of them out
 * as a line chart. cut_segments_of_store reads issues and values oldest first; cut_segments walks
 * them backwards and calls segment_statistic whenever a segment is complete. The resulting vector
 * has the newest segment at index 0, an order that both segment_chart_scene and the scroll bar
 * conversions count on.
 */
#include "indicators/segment_chart.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>

#include "charts/chart_axes.h"
#include "charts/series_window.h"
#include "core/app_context.h"
#include "core/series.h"

namespace tesmira {

namespace {

// num / den to the nearest integer, halves to the even neighbour, exactly
// (den > 0).
std::int64_t divide_half_even(std::int64_t num, std::int64_t den) {
  // Division truncates toward zero, so a negative remainder is first turned into the floor form
  // with 0 <= r < den. For -7 / 2, q = -3 and r = -1 become q = -4 and r = 1.
  std::int64_t q = num / den;
  std::int64_t r = num % den;
  if (r < 0) {
    r += den;
    --q;
  }
  // An exact half moves up only from an odd quotient: 5 / 2 stays at 2, while 7 / 2 goes from 3 to
  // 4.
  if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
  return q;
}

// Limits to the 32-bit range instead of wrapping, so a huge sum stays at the top of the chart.
std::int32_t held(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

const std::vector<std::string>& segment_statistic_names() {
  static const std::vector<std::string> names = {"区段总和",   "区段平均值",   "区段最大值",
                                                 "区段最小值", "区段平均振幅", "相同个数"};
  return names;
}

std::int32_t first_segment_length(std::int32_t length, std::int32_t adjustment) {
  if (length == 0) return 0;
  // Length 10 with adjustment 3 gives 7; adjustment 0 gives 0 and adjustment 13 gives -3, neither
  // of which can match a draw count, so the newest segment is then a full one.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(length) - adjustment) % length);
}

std::int64_t segment_statistic(const std::vector<std::int32_t>& values, std::string_view name) {
  if (values.empty()) return 0;
  const auto n = static_cast<std::int64_t>(values.size());
  std::int64_t sum = 0;
  for (std::int32_t v : values) sum += v;
  if (name == "区段总和") return sum;
  if (name == "区段平均值") return divide_half_even(sum, n);
  if (name == "区段最大值") return *std::max_element(values.begin(), values.end());
  if (name == "区段最小值") return *std::min_element(values.begin(), values.end());
  if (name == "区段平均振幅") {
    // One draw has no step, and the division below would be by n - 1 = 0.
    if (n == 1) return 0;
    std::int64_t steps = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
      steps += std::llabs(static_cast<std::int64_t>(values[i]) - values[i - 1]);
    return divide_half_even(steps, n - 1);
  }
  // Counts the draws, not the distinct values: 5, 5, 7, 7, 7, 1 gives 5.
  if (name == "相同个数") {
    std::unordered_map<std::int32_t, int> times;
    for (std::int32_t v : values) ++times[v];
    std::int64_t same = 0;
    for (const auto& [v, t] : times)
      if (t > 1) same += t;
    return same;
  }
  return 0;
}

std::vector<segment> cut_segments(const std::vector<std::int32_t>& issues, const std::vector<std::int32_t>& values,
                                  std::int32_t length, std::int32_t adjustment, std::string_view name) {
  std::vector<segment> out;
  if (length < 1) return out;
  const std::int32_t k = first_segment_length(length, adjustment);
  // Bounded by the shorter vector, so both can be indexed with the same position.
  const std::size_t n = std::min(issues.size(), values.size());
  std::vector<std::int32_t> open;  // the open segment's values, newest first
  segment s;
  // The walk goes from new to old, so the position at which a segment closes is its oldest draw;
  // the newest issue was noted when it opened. The statistic must be taken before `open` is
  // cleared.
  auto close = [&](std::size_t at) {
    s.oldest_issue = issues[at];
    s.draws = static_cast<std::int32_t>(open.size());
    s.statistic = segment_statistic(open, name);
    out.push_back(s);
    open.clear();
  };
  // The test comes before the decrement, so the unsigned index runs from n - 1 down to 0 without
  // wrapping.
  for (std::size_t at = n; at-- > 0;) {
    if (open.empty()) {
      s = segment{};
      s.newest_issue = issues[at];
    }
    open.push_back(values[at]);
    const auto i = static_cast<std::int32_t>(open.size());
    // The shorter length k applies only while no segment has been stored. With 25 draws, length 10
    // and adjustment 3, the segments hold 7, 10 and 8 draws.
    if (i == length || (out.empty() && i == k)) close(at);
  }
  // What is left at the old end of the history forms a last segment, shorter than the others.
  if (!open.empty()) close(0);
  return out;
}

std::vector<segment> cut_segments_of_store(app_context& ctx, std::int32_t length, std::int32_t adjustment,
                                           std::string_view name) {
  const int count = ctx.draw_store.count();
  if (count < 1) return {};
  std::vector<std::int32_t> issues;
  issues.reserve(static_cast<std::size_t>(count));
  // Records count from 1 and field 0 is the issue. The series below is read over the same records
  // 1 to count, which keeps issue and value aligned.
  for (int r = 1; r <= count; ++r) issues.push_back(ctx.draw_store.record(r)[0]);
  return cut_segments(issues, series_of(ctx, "test", 1, count), length, adjustment, name);
}

std::string segment_length_error(std::int32_t length) {
  if (length >= 1) return {};
  return "区段长度必须是大于0的整数";
}

chart_scene segment_chart_scene(const std::vector<segment>& segments, std::int32_t view, std::int32_t width,
                              std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  chart_panel p;
  p.layout.x0 = 30;
  p.layout.y0 = height - 80;
  // At least 1, so a very small image does not produce an empty or negative plot area.
  p.layout.width = static_cast<float>(std::max(width - 60, 1));
  p.layout.height = static_cast<float>(std::max(height - 100, 1));
  p.x.min = 1;
  p.x.max = segments_per_view;
  // Starts from a real statistic rather than 0, so the maximum is right even when all of them are
  // negative.
  std::int64_t largest = segments.empty() ? 0 : segments.front().statistic;
  for (const segment& s : segments) largest = std::max(largest, s.statistic);
  // Ten steps of largest div 10 + 1 stay inside 32 bits.
  p.y = y_tenths_of_max(held(std::min<std::int64_t>(largest, 2000000000)));
  p.middle = 5.0 * p.y.label_step;

  chart_line line;
  line.radius = 5;
  const auto count = static_cast<std::int32_t>(segments.size());
  // Limits a view beyond the last segment. With 25 segments and view 25, k = 1 takes index 24, the
  // oldest, and k = 20 takes index 5.
  const std::int32_t t = std::min(view, count);
  for (std::int32_t k = 1; k <= std::min(t, segments_per_view); ++k) {
    const segment& s = segments[static_cast<std::size_t>(t - k)];
    line.points.push_back({k, held(s.statistic), std::to_string(s.statistic)});
    // The first column gets its point but no notes about issues and draws.
    if (k == 1) continue;
    const std::string anchor = "2007001";
    p.notes.push_back({static_cast<double>(k), 5, std::to_string(s.oldest_issue), colors::black, anchor});
    p.notes.push_back({static_cast<double>(k), 20, std::to_string(s.newest_issue), colors::black, anchor});
    p.notes.push_back({static_cast<double>(k), 40, "(共" + std::to_string(s.draws) + "期)", colors::black, anchor});
  }
  p.lines.push_back(std::move(line));
  scene.panels.push_back(std::move(p));
  return scene;
}

// Mirrors the numbering, because segment 1 is the newest while position 1 stands for the oldest:
// with 25 segments, view 25 is position 1 and view 1 is position 25.
std::int32_t segment_scroll_position(std::int32_t count, std::int32_t view) { return count - view + 1; }

std::int32_t segment_view_of_position(std::int32_t count, std::int32_t position) {
  // The same mirroring backwards, limited to 1..count. With a count of 0 the bounds become 0 and
  // 1, which keeps them in the order std::clamp requires.
  return std::clamp(count - position + 1, std::min(count, 1), std::max(count, 1));
}

}  // namespace tesmira

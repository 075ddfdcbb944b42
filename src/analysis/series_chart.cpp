#include "analysis/series_chart.h"

#include <algorithm>

#include "charts/chart_axes.h"
#include "core/app_context.h"
#include "core/checked_series.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/series.h"
#include "core/wrapping.h"

namespace tesmira {

namespace {

// The records the cycle reads: the cursor's and those after it, 70 in all
// at most; from > to when the cursor stands on no draw.
struct cycle_range {
  std::int32_t from = 1;
  std::int32_t to = 0;
};

cycle_range range_at_cursor(const t_s_dm& ds) {
  cycle_range r;
  const std::int32_t first = ds.recno();
  if (ds.eof() || first < 1 || first > ds.count()) return r;
  r.from = first;
  r.to = std::min<std::int32_t>(ds.count(), first + series_cycle_draws - 1);
  return r;
}

// Everything but the values, which the caller has put in.
void finish_cycle(app_context& ctx, series_cycle& c, std::int32_t before) {
  const t_s_dm& ds = ctx.draw_store;
  c.issues.clear();
  c.amplitudes.clear();
  c.forecast_index = -1;
  for (std::size_t i = 0; i < c.values.size(); ++i) {
    const std::int32_t r = c.first_record + static_cast<std::int32_t>(i);
    c.issues.push_back(ds.record(r)[0]);
    if (r == ds.count() && c.issues.back() == forecast_issue) c.forecast_index = static_cast<int>(i);
    // The first draw of the history has none before it: its amplitude is |value|.
    const std::int32_t previous = i > 0 ? c.values[i - 1] : (r > 1 ? before : 0);
    c.amplitudes.push_back(wrapped_abs_diff(c.values[i], previous));
  }
  if (c.values.empty()) {
    // No draw to chart: the axes over the span a constant series would get,
    // rather than a reversed range.
    c.smallest = 0;
    c.largest = std::max(ctx.kind.main_count - 1, 1);
    return;
  }
  const auto [lo, hi] = std::minmax_element(c.values.begin(), c.values.end());
  c.smallest = *lo;
  c.largest = *hi;
  if (c.smallest == c.largest) c.largest = c.smallest + ctx.kind.main_count - 1;
}

}  // namespace

series_cycle series_cycle_of_key(app_context& ctx, std::string_view key) {
  const cycle_range r = range_at_cursor(ctx.draw_store);
  series_cycle c;
  c.first_record = r.from <= r.to ? r.from : 0;
  std::int32_t before = 0;
  if (r.from <= r.to) {
    const std::int32_t lead = r.from > 1 ? 1 : 0;
    std::vector<std::int32_t> v = series_of(ctx, key, r.from - lead, r.to);
    if (lead) {
      before = v.front();
      v.erase(v.begin());
    }
    c.values = std::move(v);
  }
  finish_cycle(ctx, c, before);
  return c;
}

bool series_cycle_of_formula(app_context& ctx, std::string_view formula, series_cycle& out, std::string& error) {
  const cycle_range r = range_at_cursor(ctx.draw_store);
  tgs evaluator(ctx);
  const tgs_program program = evaluator.parse(formula);
  series_cycle c;
  std::int32_t before = 0;
  if (r.from <= r.to) {
    c.first_record = r.from;
    series_memo memo(ctx);
    const std::int32_t lead = r.from > 1 ? 1 : 0;
    checked_series got = checked_series_of(ctx, program, r.from - lead, r.to, memo);
    // The amplitude's walk takes the value reached at the draw before,
    // whatever the evaluator says of it; a failure in the window ends the chart.
    for (std::size_t i = static_cast<std::size_t>(lead); i < got.values.size(); ++i)
      if (got.failed(i)) {
        error = got.errors[i];
        return false;
      }
    if (lead) before = got.values.front();
    c.values.assign(got.values.begin() + lead, got.values.end());
  } else {
    // No draw: only a formula that cannot be evaluated at all is refused.
    bool ok = false;
    evaluator.evaluate(program, ok);
    if (!ok && program.empty) {
      error = evaluator.error_text;
      return false;
    }
  }
  finish_cycle(ctx, c, before);
  out = std::move(c);
  error.clear();
  return true;
}

series_cycle series_cycle_of_values(app_context& ctx, std::vector<std::int32_t> values, std::int32_t before) {
  const cycle_range r = range_at_cursor(ctx.draw_store);
  series_cycle c;
  c.first_record = r.from <= r.to ? r.from : 0;
  if (r.from <= r.to) {
    values.resize(std::min<std::size_t>(values.size(), static_cast<std::size_t>(r.to - r.from + 1)));
    c.values = std::move(values);
  }
  finish_cycle(ctx, c, before);
  return c;
}

chart_panel series_chart_panel(std::int32_t first_record, const std::vector<std::int32_t>& issues,
                               const std::vector<std::int32_t>& values, int forecast_index, series_chart_part part,
                               const std::string& title, std::int32_t min, std::int32_t max, std::int32_t width,
                               std::int32_t height, std::int32_t shown) {
  chart_panel p;
  chart_layout& l = p.layout;
  switch (part) {
    case series_chart_part::upper_half: l.y0 = height / 2 - 30; l.height = static_cast<float>(height / 2 - 50); break;
    case series_chart_part::lower_half: l.y0 = height - 30; l.height = static_cast<float>(height / 2 - 50); break;
    case series_chart_part::upper_third: l.y0 = height / 3 - 30; l.height = static_cast<float>(height / 3 - 50); break;
    case series_chart_part::middle_third:
      l.y0 = 2 * (height / 3) - 30;
      l.height = static_cast<float>(height / 3 - 50);
      break;
    case series_chart_part::lower_third: l.y0 = height - 30; l.height = static_cast<float>(height / 3 - 50); break;
    case series_chart_part::whole: l.y0 = height - 40; l.height = static_cast<float>(height - 60); break;
  }
  // A tiny image still scales.
  l.height = std::max(l.height, 1.0f);
  l.width = std::max(static_cast<float>(width - 60), 1.0f);
  l.x0_after_y_labels = true;
  l.x0_label_gap = 10;
  p.title = title;

  p.y = y_series_tenths(min, max);
  p.y.width_of_first_label = true;
  p.middle = (static_cast<double>(max) + min) / 2.0 * 10.0;

  shown = std::max<std::int32_t>(shown, 0);
  p.x.min = first_record;
  p.x.max = first_record + shown;
  p.x.grid_step = 1;
  p.x.label_step = 3;
  p.x.label_metric = "2006001";
  const std::size_t drawn = std::min(values.size(), static_cast<std::size_t>(shown) + 1);
  if (first_record < 1 || drawn == 0) return p;
  const std::size_t steps = std::min<std::size_t>(static_cast<std::size_t>(shown / 3), coord_label_capacity);
  for (std::size_t t = 1; t <= steps && 3 * t < issues.size(); ++t) p.x.labels.push_back(std::to_string(issues[3 * t]));

  chart_line line;
  line.radius = 5;
  line.text_anchor = "16";
  line.line = colors::black;
  line.marker = colors::blue;
  for (std::size_t i = 0; i < drawn; ++i) {
    const std::int32_t x = first_record + static_cast<std::int32_t>(i);
    // The axis record holds values ten times enlarged; int64 keeps -999 and
    // other far values from wrapping.
    const auto y = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(values[i]) * 10,
                                                                      INT32_MIN, INT32_MAX));
    line.points.push_back({x, y, i == 0 ? std::string() : std::to_string(values[i])});
  }
  if (forecast_index >= 0 && static_cast<std::size_t>(forecast_index) < drawn)
    p.forecast_x = first_record + forecast_index;
  p.lines.push_back(std::move(line));
  return p;
}

chart_scene series_chart_scene(const series_cycle& c, std::int32_t shown, const std::string& title,
                               const std::string& amplitude_title, std::int32_t width, std::int32_t height) {
  chart_scene s;
  s.width = width;
  s.height = height;
  s.clear = true;
  s.panels.push_back(series_chart_panel(c.first_record, c.issues, c.values, c.forecast_index,
                                        series_chart_part::upper_half, title, c.smallest, c.largest, width, height,
                                        shown));
  // Amplitudes are never negative: a series that lies below 0 (an unresolved
  // key is -999 throughout) would give a reversed range, so its amplitudes
  // stand over the span a constant series gets instead.
  const std::int32_t top = c.largest > 0 ? c.largest : std::max(c.largest - c.smallest, 1);
  s.panels.push_back(series_chart_panel(c.first_record, c.issues, c.amplitudes, c.forecast_index,
                                        series_chart_part::lower_half, amplitude_title, 0, top, width, height,
                                        shown));
  return s;
}

}  // namespace tesmira

/*
 * Builds chart scenes from the main numbers of a window of draws: the gaps between positions, the
 * remainders per position, and the mean or spread of a draw. The functions ending in _at_cursor
 * read the window with walk_series_window, one key per position, and pass it to the matching scene
 * function, which works from its arguments alone. Nothing is rendered here; a scene only collects
 * panels with their axes, bars, lines, discs and texts.
 */
#include "analysis/interval_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "charts/chart_render.h"
#include "core/app_context.h"
#include "core/kinds.h"
#include "core/rounding.h"

namespace tesmira {

namespace {

// The order of the keys matters: the scene functions read position g from series g - 1. The count
// is held to 0 .. 7, so a negative main_count gives no keys.
std::vector<std::string> position_keys(std::int32_t main_count) {
  std::vector<std::string> keys;
  for (std::int32_t g = 1; g <= std::clamp<std::int32_t>(main_count, 0, 7); ++g)
    keys.push_back("z_num" + std::to_string(g));
  return keys;
}

chart_scene image_of(std::int32_t width, std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  return scene;
}

std::string one_decimal(double v) {
  const double tenths = round_half_even(v * 10.0);
  const long long t = static_cast<long long>(tenths);
  std::string text = std::to_string(t / 10);
  if (t < 0 && t / 10 == 0) text = "-" + text;
  if (t % 10 != 0) text += "." + std::to_string(std::llabs(t % 10));
  return text;
}

}  // namespace

// --- 间隔分析 ---------------------------------------------------------------------

const std::vector<std::string>& interval_styles() {
  static const std::vector<std::string> items = {"全部显示", "2_1显示", "3_2显示", "4_3显示", "5_4显示", "6_5显示",
                                                 "3_1显示",  "4_2显示", "5_3显示", "6_4显示", "4_1显示", "5_2显示",
                                                 "6_3显示",  "5_1显示", "6_2显示", "6_1显示"};
  return items;
}

// Looks only at the first three bytes after leading blanks, so whatever follows the second digit
// is ignored. Refusing the digit 0 keeps the series index g - 1 from going below 0 in the chart.
std::optional<std::pair<int, int>> interval_pair(const std::string& style) {
  std::size_t from = style.find_first_not_of(' ');
  if (from == std::string::npos) return std::nullopt;
  const std::string t = style.substr(from);
  if (t.size() < 3 || t[1] != '_') return std::nullopt;
  const auto digit = [](char c) { return c >= '1' && c <= '7'; };
  if (!digit(t[0]) || !digit(t[2])) return std::nullopt;
  return std::make_pair(t[0] - '0', t[2] - '0');
}

color interval_colour(int g) {
  switch (g) {
    case 1: return colors::white;
    case 2: return colors::red;
    case 3: return rgb(51, 138, 140);
    case 4: return rgb(128, 0, 128);
    case 5: return rgb(0, 128, 0);
    case 6: return rgb(0, 0, 255);
    default: return rgb(255, 128, 0);
  }
}

chart_scene interval_chart_scene(const series_window& w, std::int32_t main_count, std::int32_t main_max,
                                 const interval_options& o, std::int32_t width, std::int32_t height) {
  chart_scene scene = image_of(width, height);
  chart_panel panel;
  panel.layout = stacked_layout(width, height, 1, 1);
  panel.x = issue_x_axis(w);
  // Every value twice over: a gap's label sits half way up its band.
  panel.y.ymin = 2;
  // A number v sits at 2 * v. With main_max 33 the axis runs from 2 to 66, and the first label, 3,
  // belongs at 6, one label step above ymin.
  panel.y.ymax = 2 * std::max(main_max, 1);
  panel.y.grid_step = 2;
  panel.y.label_step = 4;
  for (std::int32_t v = 3; v <= main_max; v += 2) panel.y.labels.push_back(std::to_string(v));
  panel.axes_over = true;
  // The scales depend on the plot size and the ranges only, so texts can be
  // placed beside points before any canvas is there.
  const panel_scale c = plot_scale(panel);
  // Half widths of 8 pixels and 1 pixel, turned into x axis units: at 20 pixels a record a bar
  // reaches 0.4 to each side. A scale of zero must not be divided by.
  const double half_bar = c.x_scale > 0 ? 8.0 / c.x_scale : 0;
  const double half_line = c.x_scale > 0 ? 1.0 / c.x_scale : 0;
  // Limits the positions to the series the window holds, so number(g, i) stays inside w.values for
  // g in 1 .. m.
  const std::int32_t m = std::min<std::int32_t>(main_count, static_cast<std::int32_t>(w.values.size()));
  const auto number = [&w](std::int32_t g, std::size_t i) { return w.value(static_cast<std::size_t>(g - 1), i); };
  // A band between two numbers.
  const auto band = [&panel](std::int32_t x, std::int32_t low, std::int32_t high, color fill, double half,
                             color outline) {
    chart_bar b;
    b.x_from = x - half;
    b.x_to = x + half;
    b.outline = outline;
    const std::int32_t from = std::min(low, high), to = std::max(low, high);
    // Bar heights count from ymin, which is 2, hence the - 2. Numbers 5 and 9 give base 8 and
    // height 8, covering 10 .. 18 on the doubled axis, in whichever order the two are passed.
    b.base = 2 * from - 2;
    b.parts.push_back({2 * (to - from), fill});
    panel.bars.push_back(std::move(b));
  };
  const auto gap_label = [&panel](std::int32_t x, std::int32_t top, std::int32_t gap, color fill) {
    chart_disc d;
    d.x = x;
    // The middle of the band in doubled units: for 5 and 9, top 9 and gap 4 give 14, midway
    // between 10 and 18. This needs top to be the larger of the two numbers.
    d.y = 2 * top - gap;
    d.radius = 0;
    d.fill = fill;
    d.outline = fill;
    d.text = std::to_string(gap);
    d.text_anchor = d.text;
    d.text_height_anchor = "1";
    d.text_colour = colors::white;
    panel.discs.push_back(std::move(d));
  };
  // The text starts 5 pixels right of the point, at the edge of the disc of radius 5. With all
  // positions shown, an inner number ends two neighbouring lines and is marked twice at the same
  // place.
  const auto marked_numbers = [&panel, &c](std::int32_t x, std::int32_t a, std::int32_t b) {
    for (std::int32_t v : {a, b}) {
      chart_disc d;
      d.x = x;
      d.y = 2 * v;
      d.radius = 5;
      d.fill = colors::blue;
      d.outline = colors::blue;
      panel.discs.push_back(d);
      const point px = value_pixel(c, x, 2.0 * v);
      panel.texts.push_back({px.x + 5, px.y, num_two_digits(v), colors::black});
    }
  };
  // Starts at 1, so the window's first record gets no bars or marks.
  for (std::size_t i = 1; i < w.size(); ++i) {
    const std::int32_t x = w.records[i];
    if (!o.pair) {
      if (!o.number_marks) {
        // Every bar rises from the bottom of the axis, so the order makes the bands: with
        // ascending numbers, each shorter bar added later covers the lower part of the one before.
        // For 5 and 9, bar 2 reaches 18, bar 1 covers it up to 10, and the stretch between keeps
        // the colour of position 2.
        for (std::int32_t g = m; g >= 1; --g) {
          chart_bar b;
          b.x_from = x - half_bar;
          b.x_to = x + half_bar;
          b.outline = colors::white;
          b.parts.push_back({2 * number(g, i) - 2, interval_colour(g)});
          panel.bars.push_back(std::move(b));
        }
        for (std::int32_t g = m; g >= 2; --g)
          gap_label(x, number(g, i), std::abs(number(g, i) - number(g - 1, i)), interval_colour(g));
      } else {
        for (std::int32_t g = m; g >= 2; --g) {
          band(x, number(g, i), number(g - 1, i), interval_colour(g), half_line, interval_colour(g));
          marked_numbers(x, number(g, i), number(g - 1, i));
        }
      }
    } else {
      const auto [a, b] = *o.pair;
      // A pair naming a position the game lacks, such as 7 with six numbers, leaves the plot with
      // its axes only.
      if (a > m || b > m) continue;
      if (!o.number_marks) {
        band(x, number(a, i), number(b, i), colors::red, half_bar, colors::white);
        gap_label(x, number(a, i), std::abs(number(b, i) - number(a, i)), colors::red);
      } else {
        band(x, number(a, i), number(b, i), colors::red, half_line, colors::red);
        marked_numbers(x, number(a, i), number(b, i));
      }
    }
  }
  scene.panels.push_back(std::move(panel));
  return scene;
}

chart_scene interval_chart_at_cursor(app_context& ctx, const interval_options& o, std::int32_t shown,
                                     std::int32_t width, std::int32_t height) {
  // main_count picks both the keys read here and the positions drawn, so both have to come from
  // the same kind.
  const series_window w = walk_series_window(ctx, shown, position_keys(ctx.kind.main_count));
  return interval_chart_scene(w, ctx.kind.main_count, ctx.kind.main_max, o, width, height);
}

// --- 红号余数图 --------------------------------------------------------------------

chart_scene number_remainder_scene(const series_window& w, std::int32_t main_count, std::int32_t divisor,
                                   std::int32_t width, std::int32_t height) {
  chart_scene scene = image_of(width, height);
  // Raising a small divisor to 2 rules out a remainder by zero below and keeps the y range at
  // least 0 .. 1. A divisor of 4 gives the labels 1, 2 and 3, with none for 0.
  const std::int32_t d = std::max(divisor, 2);
  const int panels = std::clamp<int>(main_count, 1, 7);
  const int labelled = std::min(panels, 6);
  for (int n = 1; n <= panels; ++n) {
    chart_panel panel;
    panel.layout = remainder_layout(width, height, panels, n);
    panel.x = issue_x_axis(w);
    if (n != labelled) panel.x.labels.clear();
    std::vector<std::string> labels;
    for (std::int32_t v = 1; v <= d - 1; ++v) labels.push_back(std::to_string(v));
    panel.y = y_unit(0, d - 1, std::move(labels));
    panel.title = "主号" + std::to_string(n);
    panel.forecast_x = forecast_column(w);
    // A position without a series still gets its panel and axes, so the layout depends on
    // main_count alone.
    if (static_cast<std::size_t>(n) <= w.values.size()) {
      chart_line line;
      line.radius = 3;
      line.text_anchor = "0";
      for (std::size_t i = 0; i < w.size(); ++i) {
        // Truncating, as the numbers are never negative.
        const std::int32_t r = w.value(static_cast<std::size_t>(n - 1), i) % d;
        // The first point starts the line but carries no text.
        line.points.push_back({w.records[i], r, i == 0 ? std::string() : std::to_string(r)});
      }
      panel.lines.push_back(std::move(line));
    }
    scene.panels.push_back(std::move(panel));
  }
  return scene;
}

chart_scene number_remainder_at_cursor(app_context& ctx, std::int32_t divisor, std::int32_t shown,
                                       std::int32_t width, std::int32_t height) {
  const series_window w = walk_series_window(ctx, shown, position_keys(ctx.kind.main_count));
  return number_remainder_scene(w, ctx.kind.main_count, divisor, width, height);
}

// --- 离中量 -------------------------------------------------------------------------

dispersion_value dispersion_of(const std::vector<std::int32_t>& numbers, dispersion_mode mode) {
  if (numbers.empty()) return {0, "0"};
  // The population values in single precision, as the indicator of the
  // numbers' spread computes them.
  std::int64_t sum = 0;
  for (std::int32_t v : numbers) sum += v;
  const double n = static_cast<double>(numbers.size());
  const float mean = static_cast<float>(static_cast<double>(sum) / n);
  double sq = 0;
  for (std::int32_t v : numbers) {
    const double e = v - static_cast<double>(mean);
    sq += e * e;
  }
  const float deviation = static_cast<float>(std::sqrt(sq / n));
  // For the numbers 1 .. 6 the mean is 3.5 and the deviation about 1.708. Mean mode then gives y 4
  // (half to even) and "3.5", deviation mode y 17 and "1.7", variation mode y 49 and "48.8%".
  switch (mode) {
    case dispersion_mode::mean:
      return {static_cast<std::int32_t>(round_half_even(mean)), one_decimal(mean)};
    case dispersion_mode::deviation:
      return {static_cast<std::int32_t>(round_half_even(static_cast<double>(deviation) * 10.0)),
              one_decimal(deviation)};
    case dispersion_mode::variation: {
      // A draw of zeros (an empty forecast row) has no spread to compare.
      const double cv = mean != 0.0f ? static_cast<double>(deviation) / mean * 100.0 : 0.0;
      return {static_cast<std::int32_t>(round_half_even(cv)), one_decimal(cv) + "%"};
    }
  }
  // Reached only with a mode outside the enumerators; gives y 0 and an empty text.
  return {};
}

chart_scene dispersion_chart_scene(const series_window& w, dispersion_mode mode, std::int32_t width,
                                   std::int32_t height) {
  chart_scene scene = image_of(width, height);
  chart_panel panel;
  panel.layout = stacked_layout(width, height, 1, 1);
  panel.x = issue_x_axis(w);
  panel.forecast_x = forecast_column(w);
  y_axis& y = panel.y;
  std::string anchor = "100";
  // Each axis has to use the units dispersion_of plots in. The deviation is tenfold there, so 10
  // .. 210 stands for 1 .. 21 and its first label, 3, belongs at 30, one label step above ymin.
  switch (mode) {
    case dispersion_mode::mean:
      y.ymin = 4, y.ymax = 32, y.grid_step = 1, y.label_step = 4;
      for (int v = 8; v <= 32; v += 4) y.labels.push_back(std::to_string(v));
      panel.middle = 17.5;
      break;
    case dispersion_mode::deviation:
      y.ymin = 10, y.ymax = 210, y.grid_step = 5, y.label_step = 20;
      for (int v = 3; v <= 21; v += 2) y.labels.push_back(std::to_string(v));
      break;
    case dispersion_mode::variation:
      y.ymin = 0, y.ymax = 100, y.grid_step = 2, y.label_step = 10;
      for (int v = 10; v <= 100; v += 10) y.labels.push_back(std::to_string(v));
      panel.middle = 50;
      anchor = "100%";
      break;
  }
  panel.middle_colour = colors::red;
  if (!w.values.empty()) {
    chart_line line;
    line.radius = 5;
    line.text_anchor = anchor;
    std::vector<std::int32_t> numbers(w.values.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
      // Gathers one draw across all series; the buffer is reused because every element is
      // overwritten for each draw.
      for (std::size_t g = 0; g < w.values.size(); ++g) numbers[g] = w.value(g, i);
      dispersion_value v = dispersion_of(numbers, mode);
      line.points.push_back({w.records[i], v.y, i == 0 ? std::string() : std::move(v.text)});
    }
    panel.lines.push_back(std::move(line));
  }
  scene.panels.push_back(std::move(panel));
  return scene;
}

chart_scene dispersion_chart_at_cursor(app_context& ctx, dispersion_mode mode, std::int32_t shown,
                                       std::int32_t width, std::int32_t height) {
  return dispersion_chart_scene(walk_series_window(ctx, shown, position_keys(ctx.kind.main_count)), mode, width,
                                height);
}

}  // namespace tesmira

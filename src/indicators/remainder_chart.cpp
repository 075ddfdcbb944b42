/*
 * Turns a window of the analysed series into scenes of stacked panels with one coloured line each.
 * The functions ending in at_cursor read the window with walk_series_window and pass it to the
 * matching scene function, which calls stacked_panel once per panel with an axis and a rule that
 * maps a draw to a height and a text. The rules run only inside that call, so they may hold
 * references to locals of the scene function. Apart from the constant style table, nothing is kept
 * between calls.
 */
#include "indicators/remainder_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "charts/chart_render.h"
#include "core/indicators.h"

namespace tesmira {

// Built on the first call and then shared, so references to its entries stay valid. The position
// in the array is the index that stacked_chart_options::remainder_style holds, so reordering the
// entries changes what a given index shows.
const std::array<remainder_style, 6>& remainder_styles() {
  static const std::array<remainder_style, 6> t = {{
      {"除三、除四、除五余数", {3, 4, 5}},
      {"除六、除七余数", {6, 7}},
      {"除八、除九余数", {8, 9}},
      {"除十、除十一余数", {10, 11}},
      {"除十二、除十三余数", {12, 13}},
      {"除十四、除十五余数", {14, 15}},
  }};
  return t;
}

namespace {

// What one panel plots at a draw: its height and the text above it (empty:
// none).
struct panel_value {
  std::int32_t y;
  std::string text;
};
using panel_rule = std::function<panel_value(const series_window&, std::size_t)>;

// Builds panel p, counted from 1, of a stack of `panels`. The axis is taken by value, so a caller
// can pass one that its rule also refers to and the original stays intact.
chart_panel stacked_panel(const series_window& w, std::int32_t width, std::int32_t height, int panels, int p,
                          y_axis y, color colour, const panel_rule& rule) {
  chart_panel panel;
  panel.layout = stacked_layout(width, height, panels, p);
  panel.x = issue_x_axis(w);
  panel.y = std::move(y);
  panel.forecast_x = forecast_column(w);
  // Without any series the panel keeps its axes but gets no line, and the rule is not called,
  // since the rules read series 0 without checking.
  if (!w.values.empty()) {
    chart_line line;
    line.line = colour;
    line.radius = 4;
    for (std::size_t i = 0; i < w.size(); ++i) {
      panel_value v = rule(w, i);
      // The first point is drawn without its text, whatever the rule returned for it.
      line.points.push_back({w.records[i], v.y, i == 0 ? std::string() : std::move(v.text)});
    }
    panel.lines.push_back(std::move(line));
  }
  return panel;
}

chart_scene image_of(std::int32_t width, std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  return scene;
}

// Both ends are included: 1 to 4 gives four texts. With `from` above `to` the list is empty.
std::vector<std::string> numbers(std::int32_t from, std::int32_t to) {
  std::vector<std::string> out;
  for (std::int32_t v = from; v <= to; ++v) out.push_back(std::to_string(v));
  return out;
}

// A value beyond its axis (the range narrowed after the hand-over) is drawn
// at the axis' end, so that it stays in its own panel; its text says what it is.
std::int32_t within(std::int64_t y, const y_axis& a) {
  // The smaller axis end goes first because std::clamp needs its lower bound not above its upper
  // one, whichever way the axis runs. The value comes in as 64 bits and is narrowed only after
  // clamping. On an axis ending at 33, a value of 40 is drawn at 33.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(y, std::min(a.ymin, a.ymax), std::max(a.ymin, a.ymax)));
}

}  // namespace

chart_scene remainder_chart_scene(const series_window& w, const stacked_chart_options& o, std::int32_t width,
                                std::int32_t height) {
  const auto& styles = remainder_styles();
  const remainder_style& style =
      styles[o.remainder_style >= 0 && o.remainder_style < static_cast<int>(styles.size())
                 ? static_cast<std::size_t>(o.remainder_style)
                 : 0];
  // Indexed by p - 1, so a style can have three divisors at most unless colours are added here.
  static constexpr color colours[] = {colors::red, colors::blue, colors::green};
  chart_scene scene = image_of(width, height);
  const int panels = static_cast<int>(style.divisors.size());
  for (int p = 1; p <= panels; ++p) {
    const std::int32_t k = style.divisors[static_cast<std::size_t>(p - 1)];
    // Remainders of a value that is not negative fill 0 to k - 1 exactly. The label texts start at
    // 1: for k = 5 they are "1" to "4".
    chart_panel panel = stacked_panel(w, width, height, panels, p, y_unit(0, k - 1, numbers(1, k - 1)),
                                      colours[p - 1], [k](const series_window& w, std::size_t i) {
                                        // Truncating: a negative value has a negative remainder.
                                        const std::int32_t r = w.value(0, i) % k;
                                        return panel_value{r, std::to_string(r)};
                                      });
    panel.title = "除" + std::to_string(k) + "余数";
    scene.panels.push_back(std::move(panel));
  }
  return scene;
}

// Each panel shows two states as heights 1 and 2 on an axis from 0 to 3, which keeps the line off
// the panel's edges. The labels are given in the same order, the state at height 1 first. The
// rules return no text, as the axis labels already name the state.
chart_scene feature_chart_scene(const series_window& w, const stacked_chart_options& o, std::int32_t width,
                              std::int32_t height) {
  chart_scene scene = image_of(width, height);
  // Computed in floating point for two reasons: the sum of large range ends cannot overflow, and
  // the half of an odd sum is kept, so 0..33 gives 16.5.
  const double middle = (static_cast<double>(o.range_low) + o.range_high) / 2.0;
  scene.panels.push_back(stacked_panel(w, width, height, 3, 1, y_unit(0, 3, {"偶数", "奇数"}), colors::red,
                                      [](const series_window& w, std::size_t i) {
                                        // An odd negative value sits at 0.
                                        return panel_value{w.value(0, i) % 2 + 1, {}};
                                      }));
  scene.panels.push_back(stacked_panel(w, width, height, 3, 2, y_unit(0, 3, {"合数", "质数"}), colors::blue,
                                      [](const series_window& w, std::size_t i) {
                                        // Relies on zb_is_prime yielding 0 or 1, which puts primes
                                        // at 2 and everything else at 1.
                                        return panel_value{zb_is_prime(w.value(0, i)) + 1, {}};
                                      }));
  scene.panels.push_back(stacked_panel(w, width, height, 3, 3, y_unit(0, 3, {"小数", "大数"}), colors::green,
                                      [middle](const series_window& w, std::size_t i) {
                                        // A value equal to the middle counts as big: for 0..34 the
                                        // middle is 17, so 16 goes to 1 and 17 to 2.
                                        return panel_value{middle > w.value(0, i) ? 1 : 2, {}};
                                      }));
  return scene;
}

chart_scene change_chart_scene(const series_window& w, const stacked_chart_options& o, std::int32_t width,
                             std::int32_t height) {
  chart_scene scene = image_of(width, height);
  const y_axis top = y_stepped(o.range_low, o.range_high);
  // Subtracted in 64 bits and then limited to 32, because the distance between two 32-bit ends may
  // not fit: -2000000000 to 2000000000 is 4000000000.
  const std::int64_t d = static_cast<std::int64_t>(o.range_high) - o.range_low;
  const y_axis middle = y_stepped(0, static_cast<std::int32_t>(std::clamp<std::int64_t>(d, INT32_MIN, INT32_MAX)));
  // Set by hand, since the last digit has the fixed range 0 to 9 whatever the window's range is.
  // The three labels belong to the label step of 3.
  y_axis bottom;
  bottom.ymin = 0;
  bottom.ymax = 9;
  bottom.grid_step = 1;
  bottom.label_step = 3;
  bottom.labels = {"3", "6", "9"};
  scene.panels.push_back(stacked_panel(w, width, height, 3, 1, top, colors::red,
                                      [&top](const series_window& w, std::size_t i) {
                                        const std::int32_t v = w.value(0, i);
                                        return panel_value{within(v, top), std::to_string(v)};
                                      }));
  scene.panels.push_back(stacked_panel(w, width, height, 3, 2, middle, colors::red,
                                      [&middle](const series_window& w, std::size_t i) {
                                        // The values start with the lead draws, so shown draw i
                                        // sits at lead + i. With a lead of 1, the first shown draw
                                        // is at index 1 and its predecessor at 0. Only when no
                                        // lead draw was available does `at` become 0.
                                        const std::size_t at = static_cast<std::size_t>(w.lead) + i;
                                        // The first draw of the history has no draw before it.
                                        const std::int64_t change =
                                            at == 0 ? 0 : std::llabs(static_cast<std::int64_t>(w.values[0][at]) - w.values[0][at - 1]);
                                        // The height is limited to the axis, while the text gives
                                        // the full change.
                                        return panel_value{within(change, middle), std::to_string(change)};
                                      }));
  scene.panels.push_back(stacked_panel(w, width, height, 3, 3, bottom, colors::green,
                                      [](const series_window& w, std::size_t i) {
                                        const std::int32_t r = w.value(0, i) % 10;
                                        return panel_value{r, std::to_string(r)};
                                      }));
  return scene;
}

chart_scene remainder_chart_at_cursor(app_context& ctx, const stacked_chart_options& o, std::int32_t width,
                                     std::int32_t height) {
  return remainder_chart_scene(walk_series_window(ctx, o.shown, {"test"}), o, width, height);
}
chart_scene feature_chart_at_cursor(app_context& ctx, const stacked_chart_options& o, std::int32_t width,
                                   std::int32_t height) {
  return feature_chart_scene(walk_series_window(ctx, o.shown, {"test"}), o, width, height);
}
chart_scene change_chart_at_cursor(app_context& ctx, const stacked_chart_options& o, std::int32_t width,
                                  std::int32_t height) {
  // Asks for one draw more ahead of the shown ones than the other two charts do; without it the
  // first shown change would come out as 0 even in the middle of the history.
  return change_chart_scene(walk_series_window(ctx, o.shown, {"test"}, 1), o, width, height);
}

// Works on the integer sum, so no floating-point formatting is involved, and in 64 bits, so that
// large range ends do not overflow.
std::string middle_value_text(std::int32_t low, std::int32_t high) {
  const std::int64_t sum = static_cast<std::int64_t>(low) + high;
  // Halves only: the middle is an integer or ends in .5.
  std::string text = std::to_string(sum / 2);
  // Division truncates toward zero, so a sum of -1 gives "0" and loses its sign, which is put back
  // to make "-0.5". A sum of -3 gives "-1", which already has it, and becomes "-1.5".
  if (sum % 2 != 0) text = (sum < 0 && sum / 2 == 0 ? "-" : "") + text + ".5";
  return "中间值是:" + text;
}

}  // namespace tesmira

#pragma once
// The three stacked-panel charts of the analysis window, each over the
// analysed series from the cursor over n draws:
// - 余数走势图: the remainders of the value by two or three divisors;
// - 特征图: odd/even, prime/composite and big/small, two states a panel;
// - 变化量及尾数图: the value, its absolute change and its last digit.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"
#include "charts/series_window.h"

namespace tesmira {

struct app_context;

// The items of cb_ysstyle and the divisors of each, top panel first.
struct remainder_style {
  const char* item;
  std::vector<std::int32_t> divisors;
};
const std::array<remainder_style, 6>& remainder_styles();

struct stacked_chart_options {
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  std::int32_t shown = 36;
  int remainder_style = 0;  // index into remainder_styles(); outside it the first
};

// From a window read without a lead.
chart_scene remainder_chart_scene(const series_window& w, const stacked_chart_options& o, std::int32_t width,
                                std::int32_t height);
chart_scene feature_chart_scene(const series_window& w, const stacked_chart_options& o, std::int32_t width,
                              std::int32_t height);
// From a window read with a lead of 1 (the change of the first draw needs
// the draw before; the first draw of the history changes by 0).
chart_scene change_chart_scene(const series_window& w, const stacked_chart_options& o, std::int32_t width,
                             std::int32_t height);

chart_scene remainder_chart_at_cursor(app_context& ctx, const stacked_chart_options& o, std::int32_t width,
                                     std::int32_t height);
chart_scene feature_chart_at_cursor(app_context& ctx, const stacked_chart_options& o, std::int32_t width,
                                   std::int32_t height);
chart_scene change_chart_at_cursor(app_context& ctx, const stacked_chart_options& o, std::int32_t width,
                                  std::int32_t height);

// l_zzxs of 特征图: "中间值是:" and the middle of the range to one decimal
// without trailing zeros ("中间值是:17" for 0..34, "中间值是:16.5" for 0..33).
std::string middle_value_text(std::int32_t low, std::int32_t high);

}  // namespace tesmira

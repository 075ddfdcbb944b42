#pragma once
// The chart of the tab 均值走势图: the analysed series (the test column) from
// the cursor over n draws with its moving averages over the last 2, 3, 4, 5
// and 10 draws, each line on or off, every point after the first labelled
// with its value. Values are plotted ten times enlarged so that averages keep
// one decimal.

#include <array>
#include <cstdint>
#include <string>

#include "charts/chart_scene.h"
#include "charts/series_window.h"

namespace tesmira {

struct app_context;

enum mean_line : int { mean_regular = 0, mean_two, mean_three, mean_four, mean_five, mean_ten, mean_line_count };

struct mean_line_design {
  int span;     // draws averaged (1: the value itself)
  color colour;
};
const std::array<mean_line_design, mean_line_count>& mean_lines();

struct mean_chart_options {
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  std::int32_t shown = 36;
  std::array<bool, mean_line_count> lines{true, true, false, false, false, false};
};

// From a window read with a lead of 9 draws (the 十期均值 of the first point
// needs them).
chart_scene mean_chart_scene(const series_window& w, const mean_chart_options& o, std::int32_t width,
                           std::int32_t height);

// The window from the cursor, then the scene; the cursor stays where it is.
chart_scene mean_chart_at_cursor(app_context& ctx, const mean_chart_options& o, std::int32_t width,
                                std::int32_t height);

}  // namespace tesmira

#pragma once
// The chart of the tab 数据分布图: the analysed series against a value axis
// laid out as interleaved progressions of one step (for step 3: 0 3 6 ..,
// then 1 4 7 .., then 2 5 8 ..), so that a series moving by that step stays
// inside one band. Each draw after the first is a blue disc with its value
// in it, joined to the draw before.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"
#include "charts/series_window.h"

namespace tesmira {

struct app_context;

// The axis holds at most this many values.
inline constexpr std::int32_t distribution_capacity = 100;

struct distribution_order {
  std::vector<std::int32_t> values;  // in display order
  std::vector<std::int32_t> bands;   // sizes of the maximal ascending runs
};

// The values min..max in the interleaved order of the step; the bands are
// its ascending runs, the last taking the rest. A step below 1 counts as 1;
// max below min gives an empty order.
distribution_order build_distribution_order(std::int32_t min, std::int32_t max, std::int32_t step);

// 1-based position of a value in the order; the last position for a value
// not in it (0 for an empty order).
std::int32_t distribution_position(const distribution_order& o, std::int32_t value);

// The step of a 图一..图十五 item index (0 is 图一: step 2); an index that
// selects no item (a typed text) gives step 1.
std::int32_t distribution_step(int style_index);

// Whether min..max fits the axis: at most 100 values, max not below min.
enum class distribution_range_check { fits, too_wide, reversed };
distribution_range_check check_distribution_range(std::int32_t min, std::int32_t max);
// The message that refuses a range that does not fit.
std::string distribution_range_message(distribution_range_check c);

struct distribution_chart_options {
  std::int32_t shown = 36;
};

// The window read with no lead; y runs over the positions of the order (the
// one last accepted).
chart_scene distribution_chart_scene(const series_window& w, const distribution_order& order, std::int32_t width,
                                   std::int32_t height);

chart_scene distribution_chart_at_cursor(app_context& ctx, const distribution_order& order,
                                        const distribution_chart_options& o, std::int32_t width,
                                        std::int32_t height);

// A value as the discs write it: two digits, a leading 0 for 0..9.
std::string disc_text(std::int32_t value);

// The joining line and the discs of a chart whose draws sit at the given
// heights (both the distribution and the field chart draw them alike): the
// first draw a point only, every later one a blue disc of radius 10 with its
// value in white bold, the line starting 10 pixels along from the point before.
void add_value_discs(chart_panel& p, const series_window& w, const std::vector<std::int32_t>& heights);

}  // namespace tesmira

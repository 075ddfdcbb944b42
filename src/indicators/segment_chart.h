#pragma once
// The tab 按期数分段走势: the history cut from the newest draw backwards into
// segments of L draws (the newest one shorter by the position adjustment D),
// one statistic of the analysed series per segment, and the line chart of up
// to 20 segments, the oldest on the left.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;

struct segment {
  std::int32_t oldest_issue = 0;
  std::int32_t newest_issue = 0;
  std::int32_t draws = 0;
  // 64 bits: the sum of a segment of large values does not wrap.
  std::int64_t statistic = 0;
};

// The texts of 显示内容 (cb_xslr), in the combo's order.
const std::vector<std::string>& segment_statistic_names();

// The size of the newest segment: (L - D) rem L, the remainder taking the
// sign of L - D. With 1 <= k < L the newest segment holds k draws, else L.
std::int32_t first_segment_length(std::int32_t length, std::int32_t adjustment);

// One statistic of a segment's values (in any order): "区段总和",
// "区段平均值" (halves to even), "区段最大值", "区段最小值", "区段平均振幅"
// (the mean step between neighbouring draws, 0 for one draw), "相同个数"
// (the draws whose value occurs more than once); 0 for any other name or no
// values.
std::int64_t segment_statistic(const std::vector<std::int32_t>& values, std::string_view name);

// Segments 1 .. count (1 the newest) of a history given oldest first. A
// length below 1 cuts nothing (the caller refuses it before).
std::vector<segment> cut_segments(const std::vector<std::int32_t>& issues, const std::vector<std::int32_t>& values,
                                  std::int32_t length, std::int32_t adjustment, std::string_view name);

// The same over the analysed series of the store; the cursor stays.
std::vector<segment> cut_segments_of_store(app_context& ctx, std::int32_t length, std::int32_t adjustment,
                                           std::string_view name);

// What refuses a segment length: the message, or empty for a usable one.
std::string segment_length_error(std::int32_t length);

// The view shows segments `view` down to view - 19 (not below 1); 0 shows
// none, and a view beyond the cut (位置调节 dropped a segment) starts at the
// oldest segment.
inline constexpr int segments_per_view = 20;
chart_scene segment_chart_scene(const std::vector<segment>& segments, std::int32_t view, std::int32_t width,
                              std::int32_t height);

// The scroll bar under the chart: its position for a view and back.
std::int32_t segment_scroll_position(std::int32_t count, std::int32_t view);
std::int32_t segment_view_of_position(std::int32_t count, std::int32_t position);

}  // namespace tesmira

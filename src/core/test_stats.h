#pragma once
// Statistics of the series a page writes into the test column (work field 10)
// of the draw store before it charts it: the number of draws a page's combo
// asks to show, the moving averages at the current draw for the mean-trend
// chart, and one statistic over a range of issues for the segment-trend chart.

#include <cstdint>
#include <string_view>

namespace tesmira {

struct app_context;

// "显示36期" .. "显示66期" (36, 45, 54, 60, 66) to the number; any other text 0.
std::int32_t shown_issue_count(std::string_view text);

// Ten times the mean of the test column over the last 2, 3, 4, 5 and 10 draws
// ending with the current one. The divisor is K also when fewer draws exist.
// The cursor returns to the current draw (the store is left in the key state).
// Ten times sum / k, the mean first rounded to two decimals, then to an
// integer (halves to even), as zb_test_averages rounds its averages.
std::int32_t zb_test_enlarged_average(std::int64_t sum, int k);

void zb_test_averages(app_context& ctx, std::int32_t& avg2, std::int32_t& avg3, std::int32_t& avg4,
                      std::int32_t& avg5, std::int32_t& avg10);

// One statistic of the test column over the draws from end_issue back to
// start_issue (or to the first draw): kind "区段总和", "区段平均值",
// "区段最大值", "区段最小值", "区段平均振幅" or "相同个数" (the number of draws
// whose value occurs at least twice in the segment); 0 for any other kind.
// When end_issue is not found the walk starts at the current draw. The cursor
// returns to the current draw (the store is left in the key state).
std::int32_t zb_test_segment_stat(app_context& ctx, std::int32_t start_issue, std::int32_t end_issue,
                                  std::string_view kind);

}  // namespace tesmira

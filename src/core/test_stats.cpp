#include "core/test_stats.h"
#include "core/rounding.h"
#include "core/wrapping.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/app_context.h"
#include "core/draw_store.h"

namespace tesmira {

namespace {


// x rounded to two decimals the way the charts always rounded it: by division
// by 0.01 in binary floating point, halves to the even neighbour.
double round_to_two_decimals(double x) { return round_half_even(x / 0.01) * 0.01; }


}  // namespace

std::int32_t shown_issue_count(std::string_view text) {
  if (text == "显示36期") return 36;
  if (text == "显示45期") return 45;
  if (text == "显示54期") return 54;
  if (text == "显示60期") return 60;
  if (text == "显示66期") return 66;
  return 0;
}

std::int32_t zb_test_enlarged_average(std::int64_t sum, int k) {
  // Ten times the mean of large values leaves the 32-bit range: held at its ends.
  const double v = round_half_even(round_to_two_decimals(static_cast<double>(sum) / k) * 10);
  if (!(v < 2147483647.0)) return INT32_MAX;
  if (!(v > -2147483648.0)) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

void zb_test_averages(app_context& ctx, std::int32_t& avg2, std::int32_t& avg3, std::int32_t& avg4,
                      std::int32_t& avg5, std::int32_t& avg10) {
  t_s_dm& store = ctx.draw_store;
  const std::int32_t issue = store.field(0);
  std::int64_t sum2 = 0, sum3 = 0, sum4 = 0, sum5 = 0, sum10 = 0;
  for (int walked = 1; walked <= 10; ++walked) {
    const std::int32_t v = store.work_field(test_column);
    if (walked <= 2) sum2 += v;
    if (walked <= 3) sum3 += v;
    if (walked <= 4) sum4 += v;
    if (walked <= 5) sum5 += v;
    sum10 += v;
    store.prior();
    if (store.bof()) break;
  }
  store.locate_issue(issue);
  auto average = [](std::int64_t sum, int k) { return zb_test_enlarged_average(sum, k); };
  avg2 = average(sum2, 2);
  avg3 = average(sum3, 3);
  avg4 = average(sum4, 4);
  avg5 = average(sum5, 5);
  avg10 = average(sum10, 10);
}

std::int32_t zb_test_segment_stat(app_context& ctx, std::int32_t start_issue, std::int32_t end_issue,
                                  std::string_view kind) {
  t_s_dm& store = ctx.draw_store;
  const std::int32_t issue = store.field(0);
  store.locate_issue(end_issue);

  const bool same_count_kind = kind == "相同个数";
  std::int32_t sum = 0, max = 0, min = 0, count = 0, same_count = 0;
  std::int64_t steps = 0;
  std::int32_t previous = store.work_field(test_column);
  // Seen values with their marks; grows with the segment (no fixed 50 slots).
  std::vector<std::int32_t> seen;
  std::vector<bool> marked;
  for (;;) {
    const std::int32_t v = store.work_field(test_column);
    if (same_count_kind) {
      // The first repeat of a value counts both draws, every later one itself.
      std::size_t i = 0;
      while (i < seen.size() && seen[i] != v) ++i;
      if (i < seen.size()) {
        same_count += marked[i] ? 1 : 2;
        marked[i] = true;
      }
      seen.push_back(v);
      marked.push_back(false);
    }
    steps += std::llabs(static_cast<std::int64_t>(previous) - v);
    previous = v;
    sum = wrap_add(sum, v);
    // Maximum and minimum start from the first value: fixed starting values of
    // -1 and 999999 misreport segments lying wholly below or above them.
    if (count == 0 || v > max) max = v;
    if (count == 0 || v < min) min = v;
    ++count;
    if (store.field(0) == start_issue) break;
    store.prior();
    if (store.bof()) break;
  }
  store.locate_issue(issue);

  if (kind == "区段总和") return sum;
  if (kind == "区段平均值") return static_cast<std::int32_t>(round_half_even(static_cast<double>(sum) / count));
  if (kind == "区段最大值") return max;
  if (kind == "区段最小值") return min;
  if (kind == "区段平均振幅")
    return count == 1 ? 0 : static_cast<std::int32_t>(round_half_even(static_cast<double>(steps) / (count - 1)));
  if (same_count_kind) return same_count;
  return 0;
}

}  // namespace tesmira

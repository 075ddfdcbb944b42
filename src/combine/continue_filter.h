#pragma once
// 继续过滤: the rows already in main_results are tested again (mode 1)
// against the current conditions. A rejected row is replaced by the last
// row, which is tested next; the rows that passed without a tolerated
// failure end in front of those that passed with one.
//
// draw_store is exactly what it was after every run: the cut draws come back
// before the restore point is written, so a failed write cannot lose them.

#include <cstdint>
#include <string>

#include "combine/filter_run.h"

namespace tesmira {

inline constexpr std::string_view continue_banner_text = "正在过滤中，请稍候.";
inline constexpr std::string_view continue_status_text = "超强组号   正在筛选中,请稍候";

// 继续过滤 refuses a list whose rows hold another number of numbers than the
// current kind's main count (rows of the kind used before a switch); it names
// the first row, since every row has the same length.
std::string row_length_message(int row_length, int main_count);

// The partition that moves clean rows in front of tolerated ones: each clean
// row met after a tolerated one exchanges places with the first tolerated
// row, so the clean rows keep their order and the tolerated ones rotate.
class result_partition {
 public:
  // Row r has just passed with `marker` (0: clean); the rows before r are
  // placed already.
  void place(result_store& results, std::int32_t r, std::uint8_t marker);

 private:
  std::int32_t p_ = 1;
};

// Tests every stored row once through `test` (prepared by the caller) in
// mode 1: removal by moving the last row into the gap, the partition for the
// survivors. Returns the rows tested.
std::int32_t continue_filter_rows(combination_engine& engine, combination_test& test);

// Tf_zh.b_contfilterClick: the forecast refusal, the bound check, the cut,
// the classes, the history hash, the rows, the restore point. options.kind,
// button and the wheel / pick texts are not used. result.status reports the
// passes and the rows kept.
filter_run_result run_continue_filter(app_context& ctx, combination_engine& engine, const condition_model& snapshot,
                                      const run_options& options);

}  // namespace tesmira

#pragma once
// 显示条件 and 条件对错: every condition set on the 红号过滤 panel as one
// readable text, database/showcond.txt (GBK, CR LF). The plain listing
// names what is set; the right/wrong listing puts "正确 " or "错误 " before
// each line that can be judged, by the filter's own verdict on a chosen draw.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combine/condition_model.h"

namespace tesmira {

struct app_context;
class draw_verdicts;

inline constexpr std::string_view right_prefix = "正确 ";
inline constexpr std::string_view wrong_prefix = "错误 ";
// In front of a custom indicator whose formula cannot be evaluated; the
// evaluator's text follows.
inline constexpr std::string_view formula_error_prefix = "公式有误:";
inline constexpr std::string_view issue_not_in_history_message = "历史数据中没有这一期，无法判断条件对错";

// app_dir + "database/showcond.txt".
std::string condition_listing_path(std::string_view app_dir);

// The caption a classic slot has in the listing (full-width colon included);
// empty for 36 and slots outside 1 .. 133.
std::string_view listing_caption(int slot);

// The lines of 显示条件.
std::vector<std::string> condition_listing_lines(const condition_model& model, int main_max);

// Which judged lines the right/wrong listing writes: 1 all, 2 the right ones,
// any other mode the wrong ones.
bool verdict_line_shown(int mode, bool right);

// The lines of 条件对错 for the draw the verdicts were taken on. A custom
// indicator that cannot be evaluated gets an error line in every mode. A
// band text of 标准差 / 离散系数 that is no integer raises conversion_error.
std::vector<std::string> judged_listing_lines(draw_verdicts& verdicts, const condition_model& model, int main_max,
                                              int mode);

// 条件对错 on the draw of `issue`: the judged lines, or a message when the
// issue is not in the history. draw_store's cursor is back where it was
// however it ends.
struct right_wrong_result {
  bool judged = false;
  std::string message;
  std::vector<std::string> lines;
};
right_wrong_result right_wrong_listing(app_context& ctx, const condition_model& model, std::int32_t issue, int mode);

// Writes the listing (GBK, CR LF, replacing the old file); io_error on failure.
void write_condition_listing(const std::string& path, const std::vector<std::string>& lines);

}  // namespace tesmira

#pragma once
// The filters the number matrix makes: the group of numbers in chosen rows
// and columns with its allowed counts (a self-set condition), the keys of the
// empty-line and line-pattern indicators, and the series their 过滤助手
// buttons hand to the analysis window.
//
// The two keys are evaluated against the shared layout_order, not against
// the page's layout: an export puts the page's layout there, and a key made
// under another layout would from then on count other cells. The export
// therefore tells the user when the combination page already holds such a
// key and the layout it was made under is replaced.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/number_matrix.h"

namespace tesmira {

struct app_context;

inline constexpr int matrix_line_boxes = 11;  // cb_r1 .. cb_r11, cb_c1 .. cb_c11
using matrix_line_choice = std::array<bool, matrix_line_boxes>;

// The numbers of every cell of the chosen rows and columns inside the
// matrix, ascending and once each; empty cells and cells holding no number
// of 1 .. 49 add nothing.
std::vector<int> matrix_group(const number_matrix& m, const matrix_line_choice& rows, const matrix_line_choice& cols);
// Whether any row or column box inside the matrix is ticked.
bool any_line_chosen(const number_matrix& m, const matrix_line_choice& rows, const matrix_line_choice& cols);

// Every n of 0 .. top whose decimal text occurs anywhere in `text`, ascending
// ("1 2 4" and "124" both give 1, 2, 4).
std::vector<int> counts_in_text(std::string_view text, int top);

// "号码组: " + each number and two blanks + ";" + "出现个数:" + each count
// and a blank, then "容错" when tolerant.
std::string group_condition_line(const std::vector<int>& group, const std::vector<int>& counts, bool tolerance);
// The message of the self-set export.
std::string group_export_message(const std::string& line);

// The caption of 过滤助手 of sub-tab 1: "行：1,2, 列：3, 的奖号出现个数走势图（过滤助手）".
std::string group_helper_caption(const number_matrix& m, const matrix_line_choice& rows,
                                 const matrix_line_choice& cols);
// The count of main numbers of each record in the group, first to last record.
std::vector<std::int32_t> group_count_series(const app_context& ctx, const std::vector<int>& group);

// "c_hnskhkn_" kind "_" columns "_" rows, and "c_hnszhxt_" likewise (the
// column and row texts as the edits hold them, trimmed).
std::string empty_lines_key(int kind, std::string_view columns, std::string_view rows);
std::string line_pattern_key(int kind, std::string_view columns, std::string_view rows);
// Whether a custom indicator's formula reads layout_order.
bool reads_layout_order(std::string_view formula);

// What the export says before it replaces layout_order, when the combination
// page holds keys made under another layout ("" when nothing changes for them).
std::string layout_change_warning(const std::vector<std::string>& custom_formulas,
                                  const std::array<std::uint8_t, matrix_cell_count>& order, const number_matrix& m);

// Puts the page's layout into layout_order for as long as it lives, and the
// layout that was there back afterwards (the 过滤助手 buttons).
class layout_order_swap {
 public:
  layout_order_swap(app_context& ctx, const number_matrix& m);
  ~layout_order_swap();
  layout_order_swap(const layout_order_swap&) = delete;
  layout_order_swap& operator=(const layout_order_swap&) = delete;

 private:
  app_context& ctx_;
  std::array<std::uint8_t, matrix_cell_count> saved_;
};
// An export's lasting copy of the page's layout into layout_order.
void copy_layout_order(app_context& ctx, const number_matrix& m);

}  // namespace tesmira

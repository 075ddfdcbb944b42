#pragma once
// What the banker/kill page 定胆杀号 knows of its five file-backed tabs
// without its widgets: names, sizes and texts of each tab, which tabs a kind
// shows, the row lists of a clicked grid row, and the two files the page
// writes from a tab (the banker data of a run, a formula set).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/backtest.h"

namespace tesmira {

struct scheme_tab_design {
  scheme_tab tab;
  std::string_view sheet;    // ts_hmsh ...
  std::string_view caption;  // 红码杀号 ...
  int formulas_per_scheme;   // N
  int default_count;         // the formula count list's text at creation
  std::string_view count_label;
  std::string_view number_list;  // the suffix of the formula number list: shgs or tdgs
  std::string_view number_label;
  std::string_view list_label;   // 杀号列表 / 提胆列表
  std::string_view export_caption;
  std::string_view memo_lines[2];
  std::string_view input_button;  // the tab's 辅助输入 button
  int table_index;                // its table in the kind's scheme tables; -1: the page's own
};

// In the page's tab order: 红码杀号, 蓝码杀号, 红码定胆, 副区定胆, 红码杀尾, 自定义杀号.
const std::array<scheme_tab_design, 6>& scheme_tab_designs();
const scheme_tab_design& scheme_tab_design_of(scheme_tab t);

// "方案一" .. "方案十".
const std::array<std::string_view, 10>& scheme_names();

// Whether a kind with `special_count` special numbers shows the tab: 蓝码杀号
// with one or more, 副区定胆 with two or more, the others always.
bool scheme_tab_shown(scheme_tab t, int special_count);

// The value a formula cell holds: the text before "正确" (or the whole text)
// without blanks at either end.
std::string formula_cell_value(std::string_view cell);

// The line the tab's memo shows for a clicked row: each value of the row's
// formula cells (columns first .. first + C - 1) that lies in low .. high,
// ascending and once, followed by two blanks. Throws conversion_error on a
// cell that holds no number.
std::string row_values_line(const std::vector<std::string>& row, int formula_count, int low, int high,
                            int first = 3);
// The column of formula 1: 4 on 自定义杀号, whose indicator column comes first.
int first_formula_column(scheme_tab t);
// The range of values a click lists on a tab.
std::pair<int, int> row_values_range(scheme_tab t, int main_max, int special_max);

// The banker data file of a run: the header, a line per history row, the
// forecast row. A formula cell gives its whole value (a three-digit result
// is not cut), as the first characters of the cell as far as its value and
// at least two (a right tail kill keeps "5 ").
std::vector<std::string> banker_data_lines(const std::vector<std::vector<std::string>>& cells, int formula_count,
                                           int history_rows);


}  // namespace tesmira

namespace tesmira {

// How the back-test grid paints a cell: its ground and text colours (as
// 0xBBGGRR), and whether it is the list column, whose items are drawn one by
// one, red where they came out in the draw.
struct backtest_cell_look {
  std::uint32_t fill = 0xFFFFFF;
  std::uint32_t text = 0;
  bool list = false;
};
backtest_cell_look cell_look(scheme_tab t, const backtest_grid& g, int row, int col);
// The items of a list cell as the painter draws them: the two-digit numbers
// (single digits on 红码杀尾) of the list without its outer blanks.
std::vector<std::string> list_items(std::string_view cell, bool tails);
// The items of 自定义杀号's list cell: three characters in every four, the
// value right-aligned.
std::vector<std::string> self_kill_list_items(std::string_view cell);

}  // namespace tesmira

/*
 * Holds the fixed design of the six scheme tabs and the pure text and colour rules for their
 * back-test grids. Callers look up a tab's design, first formula column and value range, then pass
 * these with the grid's cell strings to the functions that build a value line, an export or a
 * cell's look. Only the static tables are shared, and they do not change after their first use.
 * Formula cells carry a value that may be followed by 正确, and several functions here depend on
 * that form.
 */
#include "formulas/scheme_page.h"

#include "formulas/self_kill.h"

#include <algorithm>
#include <set>

#include "core/kinds.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// Removes only the space character; tabs and line breaks stay. The result is a view into the
// caller's text, so it must not outlive it.
std::string_view strip_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

const std::array<scheme_tab_design, 6>& scheme_tab_designs() {
  static const std::array<scheme_tab_design, 6> designs = {{
      {scheme_tab::hmsh, "ts_hmsh", "红码杀号", 60, 10, "可用杀号公式个数", "shgs", "杀号公式序号", "杀号列表",
       "导出杀号数据",
       {"单击上面表格中的某一行，在这里便可显示相应期的杀号列", "表。单击预测期一行，便可显示对未来的杀号情况。"},
       "Button2", 0},
      {scheme_tab::lmsh, "ts_lmsh", "蓝码杀号", 60, 10, "可用杀号公式个数", "shgs", "杀号公式序号", "杀号列表",
       "导出杀号数据",
       {"单击上面表格中的某一行，在这里便可显示相应期的杀号列", "表。单击预测期一行，便可显示对未来的杀号情况。"},
       "Button5", 2},
      {scheme_tab::hmtd, "ts_hmtd", "红码定胆", 15, 5, "可用提胆公式个数", "tdgs", "提胆公式序号", "提胆列表",
       "导出定胆数据",
       {"单击上面表格中的某一行，在这里便可显示相应期的定胆列", "表。单击预测期一行，便可显示对未来的定胆情况。"},
       "Button8", 3},
      {scheme_tab::fqtd, "ts_fqtd", "副区定胆", 10, 2, "可用提胆公式个数", "tdgs", "提胆公式序号", "提胆列表",
       "导出定胆数据",
       {"单击上面表格中的某一行，在这里便可显示相应期的定胆列", "表。单击预测期一行，便可显示对未来的定胆情况。"},
       "Button4", 4},
      {scheme_tab::hmsw, "ts_hmsw", "红码杀尾", 30, 5, "可用杀尾公式个数", "shgs", "杀尾公式序号", "杀号列表",
       "导出杀号数据",
       {"单击上面表格中的某一行，在这里便可显示相应期的杀尾列", "表。单击预测期一行，便可显示对未来的杀尾情况。"},
       "Button6", 1},
      {scheme_tab::selfsh, "ts_selfsh", "自定义杀号", self_kill_formulas, 10, "可用杀号公式个数", "shgs", "杀号公式序号",
       "杀号列表", "",
       {"单击上面表格中的某一行，在这里便可显示相应期的杀号列", "表。单击预测期一行，便可显示对未来的杀号情况。"},
       "Button11", -1},
  }};
  return designs;
}

const scheme_tab_design& scheme_tab_design_of(scheme_tab t) {
  for (const scheme_tab_design& d : scheme_tab_designs())
    if (d.tab == t) return d;
  // A tab without a row gets the first design, so the returned reference is always valid.
  return scheme_tab_designs()[0];
}

const std::array<std::string_view, 10>& scheme_names() {
  static const std::array<std::string_view, 10> names = {"方案一", "方案二", "方案三", "方案四", "方案五",
                                                         "方案六", "方案七", "方案八", "方案九", "方案十"};
  return names;
}

// One special number shows lmsh but not fqtd; two show both.
bool scheme_tab_shown(scheme_tab t, int special_count) {
  if (t == scheme_tab::lmsh) return special_count >= 1;
  if (t == scheme_tab::fqtd) return special_count >= 2;
  return true;
}

// Cuts at the first 正确 and trims what is left, so "05正确" gives "05"; a cell without the mark is
// returned whole, trimmed.
std::string formula_cell_value(std::string_view cell) {
  const std::size_t mark = cell.find("正确");
  return std::string(strip_blanks(mark == std::string_view::npos ? cell : cell.substr(0, mark)));
}

// Zero-based grid column of formula 1, in the form row_values_line expects for its first argument.
int first_formula_column(scheme_tab t) { return t == scheme_tab::selfsh ? 4 : 3; }

std::string row_values_line(const std::vector<std::string>& row, int formula_count, int low, int high, int first) {
  // The set sorts the values and merges duplicates: cells 7, 3, 7 with range 1 to 33 give "3  7
  // ", including the two trailing spaces.
  std::set<int> values;
  for (int k = 1; k <= formula_count; ++k) {
    // Formula numbers start at 1, so with first = 3 formula 1 reads column 3 and formula 2 column
    // 4.
    const std::size_t c = static_cast<std::size_t>(k + first - 1);
    const std::int32_t v = to_int(formula_cell_value(c < row.size() ? row[c] : std::string()));
    if (v >= low && v <= high) values.insert(v);
  }
  std::string line;
  for (int v : values) line += std::to_string(v) + "  ";
  return line;
}

// Both bounds are inclusive. Tails start at 0 because 0 is a valid last digit, while drawn numbers
// start at 1.
std::pair<int, int> row_values_range(scheme_tab t, int main_max, int special_max) {
  switch (t) {
    case scheme_tab::lmsh:
    case scheme_tab::fqtd: return {1, special_max};
    case scheme_tab::hmsw: return {0, 9};
    case scheme_tab::selfsh: return {0, 999};
    default: return {1, main_max};
  }
}

std::vector<std::string> banker_data_lines(const std::vector<std::vector<std::string>>& cells, int formula_count,
                                           int history_rows) {
  std::vector<std::string> lines;
  std::string head = " 期 数 ";
  for (int k = 1; k <= formula_count; ++k) head += "公式" + num_two_digits(k) + " ";
  lines.push_back(head);
  // Cells outside the grid read as empty, so a short row still yields a complete line.
  auto at = [&](int r, int c) -> std::string {
    if (r < 0 || static_cast<std::size_t>(r) >= cells.size()) return {};
    const auto& row = cells[static_cast<std::size_t>(r)];
    return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::string();
  };
  // Row 0 is the grid's own heading and is skipped; the row after the history is the forecast,
  // which gets a fixed label instead of an issue.
  for (int r = 1; r <= history_rows + 1; ++r) {
    std::string line = r <= history_rows ? at(r, 1) + "  " : "预测期   ";
    for (int k = 1; k <= formula_count; ++k) {
      // Formula 1 is fixed at column 3 here, unlike row_values_line, which is told where to start.
      const std::string cell = at(r, k + 2);
      const std::string_view whole = strip_blanks(cell);
      const std::size_t keep = std::max<std::size_t>(2, formula_cell_value(cell).size());
      line += std::string(whole.substr(0, std::min(keep, whole.size()))) + "     ";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tesmira

namespace tesmira {

namespace {

// Red goes in the lowest byte: bgr(255, 0, 0) is 0x0000FF.
constexpr std::uint32_t bgr(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

}  // namespace

backtest_cell_look cell_look(scheme_tab t, const backtest_grid& g, int row, int col) {
  backtest_cell_look look;
  const int rows = static_cast<int>(g.cells.size());
  const int cols = g.columns();
  if (row < 0 || row >= rows || col < 0 || col >= cols) return look;
  const std::string& text = g.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  // Heading and the last two rows are decided first, so the column rules below never apply to
  // them.
  if (row == 0 || row == rows - 2) return {bgr(251, 183, 166), 0, false};
  if (row == rows - 1) return {bgr(255, 162, 255), 0, false};
  const bool banker = is_banker(t);
  const bool number_columns = cols == g.formula_count + 8;
  if (!banker) {
    // Two extra columns at the right end shift the offsets by two: with 10 formulas and 18 columns
    // the count is column 14 and the list column 13.
    const int wrong_count = number_columns ? cols - 4 : cols - 2;
    // A zero count tints every cell of the row; banker tabs instead tint single cells marked 正确.
    if (g.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(wrong_count)] == "0")
      look.fill = bgr(139, 248, 145);
  }
  const int list_col = number_columns ? cols - 5 : cols - 3;
  if (col == 0) look.text = bgr(0, 0, 255);
  else if (col == 1) look.text = bgr(204, 102, 219);
  else if (col == 2) look.text = bgr(255, 0, 0);
  else if (col == list_col) look.list = true;
  else if (text.find("正确") != std::string::npos) {
    if (banker) look.fill = bgr(139, 248, 145);
    look.text = bgr(13, 4, 172);
  } else {
    look.text = bgr(194, 75, 24);
  }
  return look;
}

// Splits by fixed positions, not by separators: "03 12 25" gives 03, 12, 25, and with tails "3 7"
// gives 3, 7. Unpadded numbers would shift everything after them; a blank cell gives no items.
std::vector<std::string> list_items(std::string_view cell, bool tails) {
  const std::string_view s = strip_blanks(cell);
  std::vector<std::string> items;
  const std::size_t step = tails ? 2 : 3;
  const std::size_t width = tails ? 1 : 2;
  for (std::size_t i = 0; i * step < s.size(); ++i) items.emplace_back(s.substr(i * step, width));
  return items;
}

// Trims only the right end, because a leading blank may belong to the first three-character item
// and removing it would shift the four-character steps: "012 345 " gives 012 and 345.
std::vector<std::string> self_kill_list_items(std::string_view cell) {
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  std::vector<std::string> items;
  for (std::size_t i = 0; i < cell.size(); i += 4) items.emplace_back(cell.substr(i, 3));
  return items;
}

}  // namespace tesmira

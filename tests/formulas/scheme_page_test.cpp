/*
 * Pins the exact text and colours that the page's helpers derive from back-test cells, using small
 * handwritten grids instead of a real run. The grids share one layout: serial, draw and numbers
 * come first, then one column per formula, so formula 1 sits at index 3. Whole strings are
 * compared, so padding counts as part of the result.
 */
#include "formulas/scheme_page.h"

#include <gtest/gtest.h>

#include "platform/conversion.h"

namespace tesmira {
namespace {

TEST(banker_data_lines, keep_whole_values_and_a_right_tail_kill_blank) {
  const std::vector<std::vector<std::string>> cells = {
      {"序号", "期号", "主区号码", "公式1", "公式2"},
      {"1", "2020001", "03 12 25 ", "5", "7    正确"},
      {"", "预测期", "", "-1", "123"},
  };
  // The serial and number columns are left out and the 正确 mark turns blank: 7 is followed by six
  // spaces where an unmarked value gets five.
  EXPECT_EQ(banker_data_lines(cells, 2, 1),
            (std::vector<std::string>{" 期 数 公式01 公式02 ", "2020001  5     7      ", "预测期   -1     123     "}));
}

TEST(row_values_line, lists_the_values_in_range_once_ascending) {
  const std::vector<std::string> row = {"1", "2020001", "05 ", "12    正确", "3", "12", "40"};
  // Four cells are read from index 3 on: 12 occurs twice but is listed once, and 40 lies above 33.
  EXPECT_EQ(row_values_line(row, 4, 1, 33), "3  12  ");
  EXPECT_THROW(row_values_line({"", "", "", "杀号列表"}, 1, 1, 33), conversion_error);
}

TEST(list_items, split_the_list_cell_as_the_painter_draws_it) {
  EXPECT_EQ(list_items(" 03 07 11", false), (std::vector<std::string>{"03", "07", "11"}));
  EXPECT_EQ(list_items("09 04 60 ", false), (std::vector<std::string>{"09", "04", "60"}));
  EXPECT_EQ(list_items(" 5 7", true), (std::vector<std::string>{"5", "7"}));
  EXPECT_TRUE(list_items("", false).empty());
}

TEST(cell_look, paints_a_kill_row_without_wrong_formulas_green) {
  backtest_grid g;
  g.formula_count = 1;
  g.history_rows = 2;
  const std::vector<std::string> head(9, "h");
  // Two history rows put the prediction at row 3, the repeated heading at row 4 and the rates at
  // row 5.
  g.cells = {head, {"1", "2020001", "01 ", "30    正确", " 30", "0", "", "0", ""},
             {"2", "2020002", "30 ", "30", " 30", "1", "01 ", "1", "30 "}, {"", "预测期", "", "30", " 30", "", "", "", ""},
             head, {"", "正确率", "", "50", "", "", "", "", ""}};
  EXPECT_EQ(cell_look(scheme_tab::hmsh, g, 1, 3).fill, 0x91F88Bu);
  EXPECT_EQ(cell_look(scheme_tab::hmsh, g, 2, 3).fill, 0xFFFFFFu);
  EXPECT_TRUE(cell_look(scheme_tab::hmsh, g, 2, 4).list);
  EXPECT_EQ(cell_look(scheme_tab::hmsh, g, 0, 4).fill, 0xA6B7FBu);
  EXPECT_EQ(cell_look(scheme_tab::hmsh, g, 5, 3).fill, 0xFFA2FFu);
  // On a banker tab a right cell is green whatever the row.
  EXPECT_EQ(cell_look(scheme_tab::hmtd, g, 1, 3).fill, 0x91F88Bu);
}

}  // namespace
}  // namespace tesmira

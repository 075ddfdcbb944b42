// The chart tabs of the more-charts page filled from short histories: where
// each view marks a draw, the headers, the pick row and the links, the
// sum bins, the kinds and matrices that do not fit, and the style and
// matrix files of the field chart.

#include "stats/moredb_charts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "charts/map_controller.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "charts/trend_grid.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

// Six main numbers in ascending order, then the special number 9. The expected columns in the
// tests below are worked out from this draw.
const std::vector<std::int32_t> example_draw = {1, 5, 12, 20, 28, 33, 9};

// The grid and the map controller live as long as the test, so a test can fill the same grid
// repeatedly and picks clicked into map are still there at the next fill.
struct chart_fixture : ::testing::Test {
  app_context ctx;
  t_s_grid grid{moredb_grid_columns, moredb_grid_rows};
  map_controller map;
  chart_request request{1400, 900, 150};

  void SetUp() override { use_ssq(); }
  void use_ssq() {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.kind_table[0].main_group_name = "红号";
    ctx.kind_table[0].special_group_name = "蓝号";
  }
  // A few draws before the example draw, which is the last.
  void history_ending_in(const std::vector<std::int32_t>& last) {
    // These two earlier draws share no main number with the example draw, which keeps its count of
    // repeated numbers at 0. With three rows the example draw is record 3.
    test::history_rows rows = {{2, 3, 7, 11, 19, 30, 4}, {6, 8, 10, 21, 22, 31, 16}, last};
    test::fill_history(ctx, rows);
  }
  // The grid row of record r (1-based) once drawn.
  int row_of(int r) const { return grid.fixed_rows + r - grid.first_record; }
  // Valid only after a fill, which sets first_record and fixed_rows. In the tail view with three
  // draws, record 3 is at row 2 + 3 - 1 = 4.
  std::vector<int> marked(int row) const {
    std::vector<int> cols;
    // The scan covers only the columns of the latest fill, and asks has_cell before touching a
    // cell. The const_cast is needed because cell() is not const; the helper itself changes
    // nothing.
    for (int c = 0; c < grid.columns_used; ++c)
      if (grid.has_cell(c, row) && const_cast<t_s_grid&>(grid).cell(c, row).mark.kind == 1) cols.push_back(c);
    return cols;
  }
  std::string text(int c, int row) const { return grid.get_text(c, row); }
};

// --- 特性分布 ---------------------------------------------------------------------------

TEST_F(chart_fixture, tail_view_has_a_group_of_ten_digits_per_ball_and_marks_each_last_digit) {
  history_ending_in(example_draw);
  ASSERT_EQ(fill_feature_chart(ctx, grid, map, feature_view::tail, request), "");
  // One issue column, seven groups of ten digits and six separators between them make 77. Ball i,
  // counted from 0, has digit d at column 11 * i + 1 + d.
  EXPECT_EQ(grid.columns_used, 77);
  EXPECT_EQ(grid.fixed_rows, 2);
  EXPECT_EQ(grid.group_count, 7);
  EXPECT_EQ(text(1, 0), "红号1");
  EXPECT_EQ(text(56, 0), "红号6");
  EXPECT_EQ(text(67, 0), "蓝号");
  EXPECT_EQ(text(1, 1), "0");
  EXPECT_EQ(text(10, 1), "9");
  EXPECT_EQ(grid.cell(11, 5).visible, 0) << "separator after the first ball";
  EXPECT_EQ(grid.col_width(0), 60);
  // Few draws: the chart starts at the first and the pick row follows the last.
  EXPECT_EQ(grid.first_record, 1);
  const int row = row_of(3);
  EXPECT_EQ(text(0, row), "2020003");
  const std::vector<int> digits = {1, 5, 2, 0, 8, 3, 9};
  std::vector<int> want;
  // The last digits of 1, 5, 12, 20, 28, 33 and 9 give columns 2, 17, 25, 34, 53, 59 and 76.
  for (int i = 0; i < 7; ++i) want.push_back(11 * i + 1 + digits[static_cast<std::size_t>(i)]);
  EXPECT_EQ(marked(row), want);
  EXPECT_EQ(text(11 * 4 + 1 + 8, row), "8");
  EXPECT_EQ(grid.cell(want[6], row).mark.sprite_index, 6);
  EXPECT_EQ(text(0, row + 1), "选号区");
  EXPECT_TRUE(marked(row + 1).empty());
}

// The expected text also decides the expected column: 奇 and 质 belong in the first column of a
// ball's pair, 偶 and 合 in the second.
struct parity_case {
  feature_view view;
  std::vector<std::string> texts;  // per ball of the example draw
};

TEST_F(chart_fixture, odd_even_and_prime_composite_views_mark_the_first_or_second_column) {
  history_ending_in(example_draw);
  const parity_case cases[] = {
      {feature_view::odd_even, {"奇", "奇", "偶", "偶", "偶", "奇", "奇"}},
      {feature_view::prime_composite, {"质", "质", "合", "合", "合", "合", "合"}},
  };
  for (const parity_case& c : cases) {
    ASSERT_EQ(fill_feature_chart(ctx, grid, map, c.view, request), "");
    // Each ball takes two columns and a separator, except that the last has no separator and
    // column 0 holds the issue: 1 + 14 + 6 = 21.
    EXPECT_EQ(grid.columns_used, 21);
    EXPECT_EQ(grid.col_width(1), 40);
    EXPECT_EQ(text(1, 1), c.texts[0] == "奇" || c.texts[0] == "偶" ? "奇" : "质");
    const int row = row_of(3);
    const std::vector<int> cols = marked(row);
    // The second view is drawn into the grid the first one used. The sixth and seventh balls move
    // from columns 16 and 19 to 17 and 20, so marks left over from the first fill would make nine
    // here instead of seven.
    ASSERT_EQ(cols.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      const bool first = c.texts[static_cast<std::size_t>(i)] == "奇" || c.texts[static_cast<std::size_t>(i)] == "质";
      EXPECT_EQ(cols[static_cast<std::size_t>(i)], 3 * i + (first ? 1 : 2)) << "ball " << i;
      EXPECT_EQ(text(cols[static_cast<std::size_t>(i)], row), c.texts[static_cast<std::size_t>(i)]) << "ball " << i;
    }
  }
}

TEST_F(chart_fixture, a_kind_of_nine_balls_is_refused_in_the_tail_view_but_fits_the_others) {
  // Seven main and two special balls make nine groups. At 11 columns each the tail view would need
  // 99, while the odd-even view needs 9 * 3 = 27.
  test::use_kind(ctx, 7, 1, 35, 2, 1, 12);
  test::fill_history(ctx, test::random_rows(ctx, 30));
  const std::string why = fill_feature_chart(ctx, grid, map, feature_view::tail, request);
  EXPECT_NE(why.find("8"), std::string::npos) << why;
  // A refused fill leaves no columns in use, so nothing of an earlier chart remains to be shown.
  EXPECT_EQ(grid.columns_used, 0);
  EXPECT_EQ(fill_feature_chart(ctx, grid, map, feature_view::odd_even, request), "");
  EXPECT_EQ(grid.columns_used, 27);
  EXPECT_EQ(text(22, 0), "蓝号1");  // several special balls are counted
}

// --- picks and links ---------------------------------------------------------------------

TEST_F(chart_fixture, marks_join_the_next_row_in_their_group_and_the_pick_row_takes_part) {
  history_ending_in(example_draw);
  ASSERT_EQ(fill_feature_chart(ctx, grid, map, feature_view::tail, request), "");
  // The pick row is known only after a fill, which ties the controller to the rows of the grid.
  const int pick_row = map.pick_grid_row();
  // A pick of digit 4 for the second ball, then digit 7 in the same group moves it.
  for (int digit : {4, 7})
    EXPECT_TRUE(map.click(map_controller::button::left, 11 + 1 + digit, pick_row).redraw);
  // A click only changes the picks held by map; this second fill puts them into the grid and links
  // the marks to them.
  ASSERT_EQ(fill_feature_chart(ctx, grid, map, feature_view::tail, request), "");
  // The second ball's group starts at column 12, so digit 4 is column 16 and digit 7 is column 19.
  // One group holds one pick, hence only 19 is left.
  EXPECT_EQ(marked(pick_row), std::vector<int>{19});
  EXPECT_EQ(text(19, pick_row), "7");
  // Draw 1's first ball (2) to draw 2's (6), and the last draw's second ball (5) to the pick.
  t_s_cell& first = grid.cell(1 + 2, row_of(1));
  ASSERT_TRUE(first.linked);
  // A link is a pointer to the target cell, so the comparison is by address: the target has to be
  // the very cell inside this grid, not an equal copy.
  EXPECT_EQ(first.link_target, &grid.cell(1 + 6, row_of(2)));
  t_s_cell& last = grid.cell(12 + 5, row_of(3));
  ASSERT_TRUE(last.linked);
  EXPECT_EQ(last.link_target, &grid.cell(19, pick_row));
  // The blue ball has no pick: its last mark joins nothing.
  EXPECT_FALSE(grid.cell(67 + 9, row_of(3)).linked);
  // The pick row itself links nowhere.
  EXPECT_FALSE(grid.cell(19, pick_row).linked);
}

TEST_F(chart_fixture, a_long_history_ends_with_the_last_draws_and_the_pick_row_and_shows_the_forecast_row) {
  test::fill_history(ctx, test::random_rows(ctx, 120));
  // The forecast is an ordinary record at the end of the history, number 121, told apart by its
  // issue alone.
  test::append_draw(ctx, forecast_issue, example_draw);
  ASSERT_EQ(fill_extend_chart(ctx, grid, map, extend_view::counts, 3, request), "");
  const int v = grid.visible_rows;
  ASSERT_GT(v, 10);
  // The pick row takes one of the v visible rows, which leaves v - 1 for records. With v = 21, for
  // example, records 102 to 121 are shown, and 121 - 21 + 2 = 102.
  EXPECT_EQ(grid.first_record, 121 - v + 2);
  EXPECT_EQ(text(0, grid.fixed_rows + v - 2), "预测区");
  EXPECT_EQ(text(0, grid.fixed_rows + v - 1), "选号区");
  EXPECT_EQ(text(1, grid.fixed_rows + v - 2), "01 05 12 20 28 33 - 09 ");
}

// --- 扩展图表 ---------------------------------------------------------------------------

TEST_F(chart_fixture, count_view_marks_the_seven_counts_of_a_draw) {
  history_ending_in(example_draw);
  ASSERT_EQ(fill_extend_chart(ctx, grid, map, extend_view::counts, 3, request), "");
  // Two leading columns, issue and numbers, then seven groups of seven columns for the counts 0 to
  // 6, without separators: 2 + 7 * 7 = 51.
  EXPECT_EQ(grid.columns_used, 51);
  EXPECT_EQ(grid.fixed_columns, 2);
  EXPECT_EQ(text(1, 0), "开奖号");
  EXPECT_EQ(text(2, 0), "大数个数");
  EXPECT_EQ(text(44, 0), "高尾个数");
  EXPECT_EQ(text(8, 1), "6");
  const int row = row_of(3);
  EXPECT_EQ(text(1, row), "01 05 12 20 28 33 - 09 ");
  EXPECT_EQ(grid.cell(1, row).font.colour, colors::red);
  // 大数 3, 奇数 3, 质数 2, 重号 0 (nothing of the draw before), 连码 0, 尾组 6, 高尾 2.
  const int values[7] = {3, 3, 2, 0, 0, 6, 2};
  std::vector<int> want;
  // Group g starts at column 7 * g + 2, and the count is the offset within it: the marks fall on
  // 5, 12, 18, 23, 30, 43 and 46.
  for (int g = 0; g < 7; ++g) want.push_back(7 * g + 2 + values[g]);
  EXPECT_EQ(marked(row), want);
  EXPECT_EQ(text(7 * 5 + 2 + 6, row), "6");
}

TEST_F(chart_fixture, zone_view_counts_the_numbers_in_each_of_n_equal_zones) {
  history_ending_in(example_draw);
  ASSERT_EQ(fill_extend_chart(ctx, grid, map, extend_view::zones, 3, request), "");
  // Three zones of 33 numbers are 1-11, 12-22 and 23-33. The example draw has two numbers in each,
  // so every group is marked at offset 2: columns 4, 11 and 18. The width is 2 + 3 * 7 = 23.
  EXPECT_EQ(grid.columns_used, 23);
  EXPECT_EQ(text(2, 0), "3-1分区个数");
  EXPECT_EQ(text(16, 0), "3-3分区个数");
  EXPECT_EQ(marked(row_of(3)), (std::vector<int>{4, 11, 18}));
  ASSERT_EQ(fill_extend_chart(ctx, grid, map, extend_view::zones, 11, request), "");
  EXPECT_EQ(grid.columns_used, 79);
}

TEST_F(chart_fixture, a_count_of_seven_stays_in_the_last_column_with_its_own_number) {
  test::use_kind(ctx, 7, 1, 35, 0, 0, 0);
  test::fill_history(ctx, {{1, 3, 5, 7, 9, 11, 13}});
  ASSERT_EQ(fill_extend_chart(ctx, grid, map, extend_view::counts, 3, request), "");
  // Seven odd numbers give the count 7, but a group has only the offsets 0 to 6. The mark is held
  // at offset 6 of the second group, column 15, while the text still shows the true count. Column
  // 16 already belongs to the next group.
  const int odd_top = 7 * 1 + 2 + 6;
  const std::vector<int> cols = marked(row_of(1));
  EXPECT_NE(std::find(cols.begin(), cols.end(), odd_top), cols.end());
  EXPECT_EQ(text(odd_top, row_of(1)), "7");
  EXPECT_EQ(text(1, row_of(1)), "01 03 05 07 09 11 13 ");
  // Nothing is written past the group.
  EXPECT_EQ(text(odd_top + 1, row_of(1)), "");
}

TEST(sum_bins, the_edges_of_the_bins) {
  // Bins are 20 wide and include their upper edge: 100 is still in bin 3, 101 opens bin 4. Six
  // numbers from 1 to 33 add up to at least 21 and at most 183, and everything from 161 up shares
  // bin 7.
  const std::pair<int, int> cases[] = {{21, 0}, {40, 0}, {41, 1}, {60, 1}, {61, 2}, {99, 3},
                                       {100, 3}, {101, 4}, {140, 5}, {160, 6}, {161, 7}, {183, 7}};
  for (const auto& [sum, bin] : cases) EXPECT_EQ(sum_bin(sum), bin) << sum;
}

TEST_F(chart_fixture, sum_view_marks_the_bin_without_text_and_shows_the_sum) {
  history_ending_in(example_draw);
  ASSERT_EQ(fill_extend_chart(ctx, grid, map, extend_view::sums, 3, request), "");
  // Issue, numbers and sum come first, then the eight bins in columns 3 to 10, so bin b is column
  // 3 + b.
  EXPECT_EQ(grid.columns_used, 11);
  EXPECT_EQ(text(3, 0), "红球和值分布");
  EXPECT_EQ(text(6, 1), "81-100");
  EXPECT_EQ(text(10, 1), "161以上");
  EXPECT_EQ(grid.col_width(2), 40);
  EXPECT_EQ(grid.col_width(3), 60);
  const int row = row_of(3);
  // 1 + 5 + 12 + 20 + 28 + 33 = 99, without the special number. Adding the 9 would give 108 and
  // move the mark from bin 3 to bin 4.
  EXPECT_EQ(text(2, row), "99");
  EXPECT_EQ(grid.cell(2, row).background, moredb_header_colour);
  EXPECT_EQ(marked(row), std::vector<int>{6});
  EXPECT_EQ(text(6, row), "");
  EXPECT_EQ(grid.cell(6, row).mark.sprite_index, 3);
  EXPECT_EQ(grid.cell(6, row).background, colors::white);
}

// --- 田野走势图 --------------------------------------------------------------------------

field_matrix default_matrix() {
  field_matrix m;
  // 99 stands for an empty cell, so the cells outside the 6 by 6 square have to be filled with it
  // first.
  m.cells.fill(99);
  // Cells are stored by column, at column * 10 + row, while the numbers run along the rows. For k
  // = 7 that is column 1, row 1, index 11, holding 8.
  for (int k = 0; k < 36; ++k) m.cells[static_cast<std::size_t>((k % 6) * 10 + k / 6)] = static_cast<std::uint8_t>(k + 1);
  return m;
}

TEST_F(chart_fixture, the_default_matrix_maps_the_example_draw_to_its_columns) {
  history_ending_in(example_draw);
  const field_matrix m = default_matrix();
  struct field_case {
    bool tail;
    std::vector<int> columns;  // matrix columns, from 1
    std::vector<std::string> texts;
  };
  const field_case cases[] = {
      {false, {1, 5, 6, 2, 4, 3, 3}, {"1", "5", "12", "20", "28", "33", "9"}},
      // 0 is in no column and falls into the last one.
      {true, {1, 5, 2, 6, 2, 3, 3}, {"1", "5", "2", "0", "8", "3", "9"}},
  };
  for (const field_case& c : cases) {
    ASSERT_EQ(fill_field_chart(ctx, grid, map, m, c.tail, request), "");
    // Each ball's block is the six matrix columns, with a separator between blocks: 1 + 7 * 6 + 6
    // = 49. The seven fixed rows are one header and the six matrix rows.
    EXPECT_EQ(grid.columns_used, 49);
    EXPECT_EQ(grid.fixed_rows, 7);
    EXPECT_EQ(text(1, 0), c.tail ? "红号1尾" : "红号1");
    EXPECT_EQ(text(43, 0), c.tail ? "蓝号尾" : "蓝号");
    EXPECT_EQ(text(1, 1), "01");
    EXPECT_EQ(text(6, 6), "36");
    EXPECT_EQ(text(8 + 5, 6), "36") << "every ball's block shows the matrix";
    std::vector<int> want;
    // Block i starts after column 7 * i. The third ball, 12, sits in matrix column 6 and is marked
    // at 14 + 6 = 20; by its last digit 2 it would be at 14 + 2 = 16.
    for (int i = 0; i < 7; ++i) want.push_back(7 * i + c.columns[static_cast<std::size_t>(i)]);
    const int row = row_of(3);
    EXPECT_EQ(marked(row), want) << (c.tail ? "tail" : "numbers");
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(text(want[static_cast<std::size_t>(i)], row), c.texts[static_cast<std::size_t>(i)]);
  }
}

TEST_F(chart_fixture, empty_matrix_cells_show_blank_and_never_match) {
  history_ending_in(example_draw);
  field_matrix m;
  m.cells.fill(99);
  // With three columns a block is four wide including its separator, so the marks of ball i fall
  // between 4 * i + 1 and 4 * i + 3.
  m.columns = 3;
  m.rows = 2;
  // Column 0: 1, empty; column 1: empty, 5; column 2: 12, 99.
  m.cells[0] = 1;
  // Column 1, row 1. The header takes grid row 0, so this cell is shown at grid column 2, row 2.
  m.cells[10 + 1] = 5;
  m.cells[20] = 12;
  ASSERT_EQ(fill_field_chart(ctx, grid, map, m, false, request), "");
  EXPECT_EQ(text(1, 2), "");
  EXPECT_EQ(text(2, 1), "");
  EXPECT_EQ(text(2, 2), "05");
  const int row = row_of(3);
  const std::vector<int> cols = marked(row);
  ASSERT_EQ(cols.size(), 7u);
  EXPECT_EQ(cols[0], 1);      // 1 in column 1
  EXPECT_EQ(cols[1], 4 + 2);  // 5 in column 2
  EXPECT_EQ(cols[2], 8 + 3);  // 12 in column 3
  EXPECT_EQ(cols[3], 12 + 3); // 20 nowhere: the last column, not an empty cell's 99
}

TEST_F(chart_fixture, a_matrix_too_wide_for_the_kind_is_refused) {
  test::use_kind(ctx, 7, 1, 35, 7, 1, 12);
  test::fill_history(ctx, test::random_rows(ctx, 10));
  field_matrix m = default_matrix();
  // 14 balls x 7 columns = 98 > 92.
  EXPECT_NE(field_chart_fits(ctx, m), "");
  EXPECT_NE(fill_field_chart(ctx, grid, map, m, false, request), "");
  EXPECT_EQ(grid.columns_used, 0);
  // Five matrix columns make blocks of six, and 14 * 6 = 84 stays within the limit of 92, so the
  // same kind is accepted.
  m.columns = 5;
  EXPECT_EQ(fill_field_chart(ctx, grid, map, m, false, request), "");
  EXPECT_EQ(grid.columns_used, 84);
}

// --- the files -------------------------------------------------------------------------

struct field_files : ::testing::Test {
  testing::temp_folder dir;
  std::string app_dir;
  // Matrix files go into the save folder below the program folder, so it has to exist before a
  // test writes one of its own.
  void SetUp() override {
    app_dir = dir.dir();
    std::filesystem::create_directories(dir.file("save"));
  }
};

TEST_F(field_files, a_missing_style_list_is_written_with_ten_names_and_an_existing_one_read_as_it_is) {
  // The first load finds no list, so it both returns the default names and writes them. The lines
  // read next come from that file.
  EXPECT_EQ(load_field_styles(app_dir), default_field_styles());
  const std::vector<std::string> on_disk = read_gbk_lines(field_style_file(app_dir));
  ASSERT_EQ(on_disk.size(), 10u);
  EXPECT_EQ(on_disk[0], "田野走势图1");
  EXPECT_EQ(on_disk[9], "田野走势图10");
  write_gbk_lines(field_style_file(app_dir), {"我的矩阵", "另一个"});
  // Two names stay two: a shorter list is not filled up to ten from the defaults.
  EXPECT_EQ(load_field_styles(app_dir), (std::vector<std::string>{"我的矩阵", "另一个"}));
}

TEST_F(field_files, a_missing_matrix_file_is_made_with_the_style_name_and_an_existing_one_kept) {
  // Style numbers count from 0 while the default names count from 1, so style 3 goes with 田野走势图4
  // and the file mb_tyd3.jz.
  const field_matrix_result made = load_field_matrix(app_dir, 3, "田野走势图4");
  ASSERT_TRUE(made.ok) << made.message;
  const std::vector<std::string> lines = read_gbk_lines(dir.file("save/mb_tyd3.jz"));
  // The file holds the name, the column count, the row count and then one line per matrix row: 3 +
  // 6 = 9 lines.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "田野走势图4");
  EXPECT_EQ(lines[1], "6");
  EXPECT_EQ(lines[2], "6");
  EXPECT_EQ(lines[3], "01 02 03 04 05 06 ");
  EXPECT_EQ(lines[8], "31 32 33 34 35 36 ");
  // at() takes the column first, then the row, both from 0: the 2 is right of the 1, and the 7 is
  // below it.
  EXPECT_EQ(made.matrix.at(1, 0), 2);
  EXPECT_EQ(made.matrix.at(0, 1), 7);

  // A matrix of the user's: 2 columns, 3 rows, read row by row into column * 10 + row.
  write_gbk_lines(field_matrix_file(app_dir, 0), {"单双", "2", "3", "01 02 ", "03 99 ", "05 06 "});
  // The name passed in serves only to make a missing file. Here the file exists, so its own first
  // line, 单双, becomes the matrix name and the file is not rewritten.
  const field_matrix_result mine = load_field_matrix(app_dir, 0, "ignored");
  ASSERT_TRUE(mine.ok) << mine.message;
  EXPECT_EQ(mine.matrix.name, "单双");
  EXPECT_EQ(mine.matrix.columns, 2);
  EXPECT_EQ(mine.matrix.rows, 3);
  EXPECT_EQ(mine.matrix.at(1, 1), 99);
  EXPECT_EQ(mine.matrix.at(0, 2), 5);
  // column_of also counts from 0. The 6 is second in the line "05 06 ", so its column is 1.
  EXPECT_EQ(mine.matrix.column_of(6), 1);
  EXPECT_EQ(read_gbk_lines(field_matrix_file(app_dir, 0))[0], "单双");
  // A typed style name takes the file of style -1.
  EXPECT_TRUE(load_field_matrix(app_dir, -1, "手输").ok);
  EXPECT_EQ(read_gbk_lines(dir.file("save/mb_tyd-1.jz"))[0], "手输");
}

// A new matrix file begins with the typed style's name; one GBK cannot hold
// would come back as "?", so it is refused naming the character.
TEST_F(field_files, a_new_matrix_named_with_a_character_gbk_lacks_is_refused) {
  const field_matrix_result r = load_field_matrix(app_dir, -1, "我的😀");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "样式名称中的“😀”不能保存在文件中，请改用其他字符");
  // No file may be left behind after the refusal. An existing matrix file is kept as it is, so the
  // next load would take a leftover one for the user's own.
  EXPECT_FALSE(std::filesystem::exists(field_matrix_file(app_dir, -1)));
}

TEST_F(field_files, an_unwritable_folder_gives_the_default_styles_and_matrix_from_memory) {
  // A plain file where the program folder should be: nothing can be made below it.
  const std::string blocked = dir.file("blocked");
  // A regular file as a path component stops the creation of anything below it whatever the user's
  // rights, so the test also holds when run as root.
  write_gbk_lines(blocked, {"x"});
  const std::string nowhere = blocked + "/app/";
  EXPECT_EQ(load_field_styles(nowhere), default_field_styles());
  const field_matrix_result m = load_field_matrix(nowhere, 0, "田野走势图1");
  // Failing to save the default matrix is not an error for the caller: the chart can still be
  // drawn from the one in memory.
  ASSERT_TRUE(m.ok) << m.message;
  EXPECT_EQ(m.matrix.name, "田野走势图1");
  EXPECT_EQ(m.matrix.columns, 6);
  EXPECT_EQ(m.matrix.at(5, 5), 36);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(field_files, matrices_that_cannot_be_a_field_matrix_are_refused_with_a_message) {
  // In turn: eleven columns, three rows announced but only one present, and a cell that is not a
  // number. Each is written to the file of style 5, replacing the one before.
  const std::vector<std::vector<std::string>> bad = {
      {"宽", "11", "1", "01 02 03 04 05 06 07 08 09 10 11 "},
      {"短", "3", "3", "01 02 03 "},
      {"字", "2", "1", "01 xx "},
  };
  for (const auto& lines : bad) {
    write_gbk_lines(field_matrix_file(app_dir, 5), lines);
    const field_matrix_result r = load_field_matrix(app_dir, 5, "x");
    EXPECT_FALSE(r.ok) << lines[0];
    EXPECT_NE(r.message, "") << lines[0];
  }
}

TEST(code_colours, the_ten_codes_in_order) {
  // The index is the code itself, so the order matters as much as the colours. Entries 0, 2, 6 and
  // 9 are compared, and an entry inserted early in the table would shift the later ones.
  const auto& c = moredb_code_colors();
  EXPECT_EQ(c[0], rgb(166, 202, 240));
  EXPECT_EQ(c[2], rgb(255, 0, 0));
  EXPECT_EQ(c[6], rgb(125, 3, 171));
  EXPECT_EQ(c[9], rgb(0, 151, 151));
}

}  // namespace
}  // namespace tesmira

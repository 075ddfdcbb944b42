// The number matrix's layouts and files, one page of its blocks, and the
// filters it makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "analysis/matrix_filters.h"
#include "analysis/matrix_page.h"
#include "analysis/number_matrix.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/gbk.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

// --- files ---------------------------------------------------------------------------

TEST(jz_file, reads_and_writes_back_byte_for_byte) {
  // The folder object has to outlive both files written below.
  temp_folder dir;
  const std::string path = dir.file("a.jz");
  // A GBK name, 99 for an empty cell, leading zeros and the blank after every cell.
  const std::string bytes = utf8_to_gbk("我的行列式") + "\r\n3\r\n2\r\n01 99 07 \r\n12 05 33 \r\n";
  write_bytes(path, bytes);
  const jz_read_result r = read_jz_file(path);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.matrix.name, "我的行列式");
  EXPECT_EQ(r.matrix.columns, 3);
  EXPECT_EQ(r.matrix.rows, 2);
  // cell takes the row first, then the column, both from 0. The 99 in the file is the empty mark
  // itself.
  EXPECT_EQ(r.matrix.cell(0, 1), matrix_empty_cell);
  EXPECT_EQ(r.matrix.cell(1, 2), 33);
  // A 3 x 2 layout fills cells 0 to 5, so cell 6 is the first one the file does not set.
  EXPECT_EQ(r.matrix.cells[6], 7);  // past the size: the natural number

  // A second file is used so that the comparison covers what was written, not what was there
  // before. The 7 has to come back as "07 ", with its zero and blank.
  const std::string again = dir.file("b.jz");
  write_jz_file(again, jz_lines(r.matrix));
  EXPECT_EQ(read_bytes(again), bytes);
}

TEST(jz_file, refuses_a_file_that_cannot_be_a_matrix_naming_it) {
  struct bad_case {
    const char* what;
    std::vector<std::string> lines;
  };
  const std::string row10(30, ' ');
  // Each case breaks one rule. In the huge one, 65536 * 65536 is 2^32, which wraps to 0 in 32 bits
  // and would slip under a plain limit of 100 cells.
  const bad_case cases[] = {
      {"more than 100 cells", {"n", "11", "10", "01 02"}},
      {"no size", {"n", "x", "6"}},
      {"no rows line", {"n", "6"}},
      {"zero columns", {"n", "0", "6", "01"}},
      {"a huge size that overflows", {"n", "65536", "65536", "01"}},
      {"a cell above 99", {"n", "2", "1", "01 100"}},
      {"a negative cell", {"n", "2", "1", "-1 02"}},
      {"a cell that is no number", {"n", "2", "1", "01 ab"}},
      {"fewer cells than the size", {"n", "2", "2", "01 02 03"}},
  };
  for (const bad_case& c : cases) {
    // parse_jz works on lines already read, so this path need not exist; it is there to be named
    // in the message.
    const jz_read_result r = parse_jz(c.lines, "/x/save/inthns3.jz");
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.message.find("/x/save/inthns3.jz"), std::string::npos) << c.what;
  }
  // The largest matrix and cell values at the top are fine.
  std::vector<std::string> full = {"n", "10", "10"};
  // Ten rows of ten make exactly 100 cells, and 99 is the highest value a cell may hold.
  for (int r = 0; r < 10; ++r) full.push_back("99 99 99 99 99 99 99 99 99 99 ");
  EXPECT_TRUE(parse_jz(full, "f").ok);
}

TEST(jz_file, whatever_a_file_holds_a_layout_read_from_it_fits_the_matrix) {
  // The fixed seed repeats the same inputs on each run of a build, so a failing round can be
  // reproduced.
  std::mt19937 gen(11);
  const char* tokens[] = {"0", "1", "6", "10", "11", "99", "100", "-1", "007", "x", "2147483647", "", " "};
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> lines;
    const int n = std::uniform_int_distribution<int>(0, 8)(gen);
    for (int i = 0; i < n; ++i) {
      std::string line;
      const int words = std::uniform_int_distribution<int>(0, 12)(gen);
      // The tokens mix usable sizes and cells with values out of range, leading zeros, a word and
      // the largest int. The empty and blank tokens add only blanks.
      for (int k = 0; k < words; ++k) line += std::string(tokens[gen() % std::size(tokens)]) + " ";
      lines.push_back(line);
    }
    const jz_read_result r = parse_jz(lines, "f.jz");
    // Being refused is a fine outcome for random text; the limits below bind only the layouts that
    // were accepted.
    if (!r.ok) continue;
    EXPECT_GE(r.matrix.columns, 1);
    EXPECT_GE(r.matrix.rows, 1);
    EXPECT_LE(r.matrix.shown_cells(), matrix_cell_count);
    // Cells are unsigned bytes, so only the upper bound needs checking.
    for (int k = 0; k < r.matrix.shown_cells(); ++k) EXPECT_LE(r.matrix.cells[static_cast<std::size_t>(k)], 99);
  }
}

TEST(matrix_design, writes_each_box_as_two_characters_and_becomes_the_layout) {
  matrix_design d;
  d.name = "设计";
  d.columns = 5;
  d.rows = 7;
  // Every box starts with a text that is no number, which the design writes as 99, the empty cell.
  d.texts.assign(7, std::vector<std::string>(5, "空"));
  d.texts[0][0] = "7";
  d.texts[0][1] = "33";
  // Longer than two characters: the last two are kept, so 123 becomes 23. The single 7 above is
  // padded to 07.
  d.texts[6][4] = "123";
  const std::vector<std::string> lines = design_lines(d);
  // Name, columns and rows take three lines, then one line follows for each of the seven rows.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "5");
  EXPECT_EQ(lines[2], "7");
  EXPECT_EQ(lines[3], "07 33 99 99 99 ");
  EXPECT_EQ(lines[9], "99 99 99 99 23 ");

  // The second argument is the layout before the design. 5 x 7 covers cells 0 to 34, so cell 35
  // keeps its natural 36.
  const number_matrix m = design_matrix(d, natural_matrix(6, 6));
  EXPECT_EQ(m.columns, 5);
  EXPECT_EQ(m.cell(0, 0), 7);
  EXPECT_EQ(m.cell(0, 2), matrix_empty_cell);
  EXPECT_EQ(m.cell(6, 4), 23);
  EXPECT_EQ(m.cells[35], 36);  // outside the design: as before
}

// --- layouts -------------------------------------------------------------------------

TEST(shuffle_matrix, six_by_six_is_a_permutation_of_1_to_36_and_the_rest_stays) {
  std::mt19937 gen(7);
  for (int round = 0; round < 20; ++round) {
    number_matrix m = natural_matrix(6, 6);
    m.cells[3] = 99;  // an earlier layout's empty cell does not survive
    // The caller supplies the random source: given n, it must return a value from 0 to n - 1. That
    // lets the test use a seeded generator.
    shuffle_matrix(m, [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); });
    // Sorting the first 36 cells and comparing them with 1 to 36 shows in one step that no number
    // is missing or doubled.
    std::vector<int> first(m.cells.begin(), m.cells.begin() + 36);
    std::sort(first.begin(), first.end());
    std::vector<int> want(36);
    std::iota(want.begin(), want.end(), 1);
    EXPECT_EQ(first, want);
    // Cells past the 6 x 6 size must keep their natural value, index plus one.
    for (int k = 36; k < matrix_cell_count; ++k) EXPECT_EQ(m.cells[static_cast<std::size_t>(k)], k + 1);
  }
}

// --- the filters ---------------------------------------------------------------------

matrix_line_choice boxes(std::initializer_list<int> ticked) {
  // Starts with every box unticked. Callers number the boxes from 1 as rows and columns are
  // counted, while the array counts from 0.
  matrix_line_choice c{};
  for (const int i : ticked) c[static_cast<std::size_t>(i - 1)] = true;
  return c;
}

TEST(matrix_group, row_one_and_column_one_of_the_natural_layout) {
  const number_matrix m = natural_matrix(6, 6);
  // Row 1 gives 1 to 6 and column 1 gives 1, 7, 13, 19, 25, 31. The shared 1 is listed once and
  // the result is ascending.
  EXPECT_EQ(matrix_group(m, boxes({1}), boxes({1})), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 13, 19, 25, 31}));
  // Column 7 lies outside a 6 x 6 matrix.
  EXPECT_FALSE(any_line_chosen(m, boxes({}), boxes({7})));
  // A tick outside the matrix counts as no choice at all, so both the check above and the group
  // ignore it.
  EXPECT_TRUE(matrix_group(m, boxes({}), boxes({7})).empty());
  EXPECT_TRUE(any_line_chosen(m, boxes({6}), boxes({})));
  // An empty cell adds nothing.
  number_matrix e = m;
  // Index 2 is row 1, column 3, so the 3 drops out of the group for row 1.
  e.cells[2] = matrix_empty_cell;
  EXPECT_EQ(matrix_group(e, boxes({1}), boxes({})), (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(matrix_group, the_line_and_caption_name_what_was_chosen) {
  const number_matrix m = natural_matrix(6, 6);
  // The spacing is part of the expected text: two blanks after each number of the group, one after
  // each count. The last argument adds 容错 at the end.
  EXPECT_EQ(group_condition_line({1, 2, 3}, {1, 2}, false), "号码组: 1  2  3  ;出现个数:1 2 ");
  EXPECT_EQ(group_condition_line({4}, {0}, true), "号码组: 4  ;出现个数:0 容错");
  EXPECT_EQ(group_helper_caption(m, boxes({1, 3}), boxes({2})),
            "行：1,3, 列：2, 的奖号出现个数走势图（过滤助手）");
}

TEST(counts_in_text, every_value_whose_text_occurs) {
  // Each value from 0 to the given maximum is looked up as text inside the input. So "12" yields 1
  // and 2, and the result comes in ascending order without repeats.
  EXPECT_EQ(counts_in_text("1 2 4", 6), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(counts_in_text("12", 6), (std::vector<int>{1, 2}));
  EXPECT_EQ(counts_in_text("10", 9), (std::vector<int>{0, 1}));  // digits only
  EXPECT_EQ(counts_in_text("0 1", 9), (std::vector<int>{0, 1}));
  EXPECT_TRUE(counts_in_text("abc", 6).empty());
}

TEST(matrix_keys, name_kind_columns_and_rows) {
  EXPECT_EQ(empty_lines_key(1, "6", "6"), "c_hnskhkn_1_6_6");
  // The blanks around the size are trimmed, so the same matrix gives the same key however the box
  // was filled in.
  EXPECT_EQ(line_pattern_key(0, " 6 ", "6"), "c_hnszhxt_0_6_6");
  EXPECT_TRUE(reads_layout_order("c_hnszhxt_0_6_6"));
  EXPECT_FALSE(reads_layout_order("z_hz"));
}

TEST(layout_change_warning, only_when_a_held_matrix_key_read_other_cells) {
  const number_matrix natural = natural_matrix(6, 6);
  number_matrix other = natural;
  std::swap(other.cells[0], other.cells[1]);
  // The cell order in force when the held keys were worked out; the warning compares it with the
  // layout passed last.
  std::array<std::uint8_t, matrix_cell_count> order = natural.cells;
  const std::vector<std::string> held = {"z_hz", "c_hnskhkn_0_6_6"};
  // A matrix key is held, but the cells are unchanged, so there is nothing to warn about.
  EXPECT_EQ(layout_change_warning(held, order, natural), "");
  EXPECT_NE(layout_change_warning(held, order, other).find("c_hnskhkn_0_6_6"), std::string::npos);
  // The layout differs, yet z_hz does not read the layout order, so no warning is due.
  EXPECT_EQ(layout_change_warning({"z_hz"}, order, other), "");
  // A 2 x 2 key reads cells 0 .. 3 only.
  number_matrix far = natural;
  far.cells[50] = 7;
  EXPECT_EQ(layout_change_warning({"c_hnszhxt_1_2_2"}, order, far), "");
}

TEST(layout_order_swap, puts_the_layout_in_and_the_old_one_back) {
  app_context ctx;
  number_matrix m = natural_matrix(6, 6);
  std::swap(m.cells[0], m.cells[5]);
  {
    // The swap lasts as long as this object. The inner braces end its life, and its destructor
    // restores the earlier order.
    layout_order_swap swap(ctx, m);
    EXPECT_EQ(ctx.layout_order[0], 6);
  }
  EXPECT_EQ(ctx.layout_order[0], 1);
  // Unlike the swap, this copy stays. Cells 0 and 5 were exchanged, so index 5 now holds 1.
  copy_layout_order(ctx, m);
  EXPECT_EQ(ctx.layout_order[5], 1);
}

TEST(group_count_series, counts_each_draws_main_numbers_in_the_group) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, {{1, 2, 3, 10, 20, 30, 1}, {4, 5, 6, 7, 8, 9, 2}, {11, 12, 13, 14, 15, 16, 3}});
  // The blue 1 and 2 are no main numbers.
  EXPECT_EQ(group_count_series(ctx, {1, 2, 7, 13}), (std::vector<std::int32_t>{2, 1, 1}));
}

// --- a page of blocks ----------------------------------------------------------------

struct matrix_page_test : ::testing::Test {
  app_context ctx;
  matrix_pick_table picks{};
  void SetUp() override {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    // Forty draws are more than two pages of 14 blocks, so the paging tests have room to move.
    test::fill_history(ctx, test::random_rows(ctx, 40));
  }
};

TEST_F(matrix_page_test, the_default_page_shows_the_last_13_draws_and_the_pick_block) {
  // Of 14 blocks one is the pick block, so the cursor must stop at record 28 for records 28 to 40
  // to fill the other 13.
  matrix_go_latest(ctx.draw_store, 14);
  const std::vector<matrix_block> blocks = matrix_blocks(ctx, 14, matrix_shows::main, picks);
  ASSERT_EQ(blocks.size(), 14u);
  for (int k = 0; k < 13; ++k) {
    EXPECT_FALSE(blocks[static_cast<std::size_t>(k)].pick_block);
    // The first record has offset 0 from the first issue, so block 0, showing record 28, has
    // offset 27.
    EXPECT_EQ(blocks[static_cast<std::size_t>(k)].label, std::to_string(test::default_first_issue + 27 + k) + "期");
  }
  EXPECT_TRUE(blocks[13].pick_block);
  EXPECT_EQ(blocks[13].label, "选号区");
}

TEST_F(matrix_page_test, next_page_at_the_end_shows_the_last_two_draws_and_the_pick_block) {
  matrix_go_latest(ctx.draw_store, 14);
  // A full page forward would run past the end. The page starts at record 39 instead, so it holds
  // records 39 and 40 and the pick block.
  matrix_next_page(ctx.draw_store, 14);
  const std::vector<matrix_block> blocks = matrix_blocks(ctx, 14, matrix_shows::main, picks);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].issue, test::default_first_issue + 38);
  EXPECT_TRUE(blocks[2].pick_block);
  // 下一条 on the last record stays.
  ctx.draw_store.last();
  matrix_next_draw(ctx.draw_store);
  EXPECT_EQ(ctx.draw_store.recno(), 40);
}

TEST_F(matrix_page_test, red_lights_the_main_numbers_and_blue_the_special_ones) {
  // Replaces the fixture's forty draws by a single known one: main numbers 1 to 6 and special
  // number 7.
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}});
  ctx.draw_store.first();
  const matrix_block red = matrix_blocks(ctx, 1, matrix_shows::main, picks)[0];
  const matrix_block blue = matrix_blocks(ctx, 1, matrix_shows::special, picks)[0];
  const matrix_block both = matrix_blocks(ctx, 1, matrix_shows::both, picks)[0];
  for (int v = 1; v <= 6; ++v) {
    EXPECT_TRUE(red.lit[static_cast<std::size_t>(v)]);
    EXPECT_FALSE(blue.lit[static_cast<std::size_t>(v)]);
  }
  EXPECT_FALSE(red.lit[7]);
  EXPECT_TRUE(blue.lit[7]);
  EXPECT_TRUE(both.lit[7] && both.lit[1]);
  // A forecast row is labelled as such.
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  ctx.draw_store.last();
  EXPECT_EQ(matrix_blocks(ctx, 1, matrix_shows::main, picks)[0].label, "预测区");
}

// How many cells the drawing copied from `slice` of the cell strip.
int cells_in_slice(const recording_canvas& cv, int slice) {
  // The slices lie side by side in the strip, so the left edge of the copied source area tells
  // which slice was used.
  int n = 0;
  for (const canvas_call& c : cv.of(canvas_op::draw_bitmap)) n += c.src.left == slice * ball_cell_sizes[2] ? 1 : 0;
  return n;
}

TEST_F(matrix_page_test, lines_a_draw_leaves_empty_are_drawn_again_in_slice_0) {
  // Ten slices of 25 pixels in strip 2, the strip whose cell width cells_in_slice divides by.
  ctx.ball_pics.strips[2] = bitmap(25 * 10, 25);
  const number_matrix m = natural_matrix(6, 6);
  const matrix_geometry g = matrix_page_geometry(1400, 800, 1, 1, 6, 6);
  // Each call refills the history with one draw and records on a fresh canvas, so counts from one
  // drawing never leak into the next.
  auto draw_one = [&](std::vector<std::int32_t> numbers) {
    test::fill_history(ctx, {numbers});
    ctx.draw_store.first();
    recording_canvas cv;
    draw_matrix_page(cv, ctx.ball_pics, 1400, 800, m, g, matrix_blocks(ctx, 1, matrix_shows::main, picks));
    return cv;
  };
  // The whole first row: every column holds a number, rows 2 .. 6 are empty.
  const recording_canvas row = draw_one({1, 2, 3, 4, 5, 6, 7});
  // All 36 cells are drawn once in slice 4; the five empty rows of six are then drawn over in
  // slice 0, giving 30.
  EXPECT_EQ(cells_in_slice(row, 4), 36);
  EXPECT_EQ(cells_in_slice(row, 0), 30);
  EXPECT_EQ(row.of(canvas_op::ellipse).size(), 6u);  // six red discs
  // One number in the corner: five empty rows and five empty columns, the 25
  // cells in both drawn in slice 0 twice.
  const recording_canvas corner = draw_one({1, 1, 1, 1, 1, 1, 7});
  // Five rows of six plus five columns of six make 60 copies, counting the shared 25 cells twice.
  EXPECT_EQ(cells_in_slice(corner, 0), 60);
  ASSERT_NE(corner.find_text("2020001期"), nullptr);
}

TEST_F(matrix_page_test, a_label_after_an_empty_cell_is_written_in_the_labels_own_size) {
  number_matrix m = natural_matrix(6, 6);
  m.cells[35] = 99;  // the last cell drawn before the label holds no number
  const matrix_geometry g = matrix_page_geometry(1400, 800, 1, 1, 6, 6);
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}});
  ctx.draw_store.first();
  recording_canvas cv;
  draw_matrix_page(cv, ctx.ball_pics, 1400, 800, m, g, matrix_blocks(ctx, 1, matrix_shows::main, picks));
  const canvas_call* label = cv.find_text("2020001期");
  ASSERT_NE(label, nullptr);
  // The font state is recorded with each call, so this catches a size left over from the cells
  // before.
  EXPECT_EQ(label->font_state.size, 8);
  EXPECT_EQ(cv.find_text("99"), nullptr);
}

TEST_F(matrix_page_test, a_click_on_the_pick_block_finds_its_cell_but_not_its_edge) {
  const matrix_geometry g = matrix_page_geometry(1400, 800, 14, 7, 6, 6);
  // block_rect counts blocks from 1, so 14 is the last block on the page, where the pick block
  // sits.
  const rect b = g.block_rect(14);
  const int s = g.cell_size;
  ASSERT_GT(s, 0);
  EXPECT_EQ(matrix_cell_at(g, b, b.left, b.top), 0);
  // Two cells to the right and one down in a matrix of six columns is 1 * 6 + 2 = 8, counted from
  // 0.
  EXPECT_EQ(matrix_cell_at(g, b, b.left + s * 2 + 1, b.top + s + 1), 8);
  // The left and top edges belong to the block, the right and bottom edges do not. Without that
  // rule a click there would give a cell beyond the last column or row.
  EXPECT_EQ(matrix_cell_at(g, b, b.right, b.top + 1), std::nullopt);
  EXPECT_EQ(matrix_cell_at(g, b, b.left + 1, b.bottom), std::nullopt);
  EXPECT_EQ(matrix_cell_at(g, b, b.left - 1, b.top), std::nullopt);
  // Block 14 of 7 a row starts the second row of blocks.
  EXPECT_EQ(b.left, 6 * (g.block_width + g.gap_x));
  EXPECT_EQ(b.top, g.block_height + g.gap_y);
}

TEST(matrix_page_geometry, more_blocks_a_row_than_a_page_leave_one_row) {
  // Two blocks at seven a row do not fill even one row, and the cell size must still come out
  // above zero.
  const matrix_geometry g = matrix_page_geometry(1400, 800, 2, 7, 6, 6);
  EXPECT_GT(g.cell_size, 0);
  EXPECT_EQ(g.gap_y, 100);
}

}  // namespace
}  // namespace tesmira

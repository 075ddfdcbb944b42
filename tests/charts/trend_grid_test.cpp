/*
 * Checks the grid's layout, hit testing and painting against pixel positions worked out by hand.
 * Widths and the rectangle are set first, layout turns them into cell positions, and hit_test and
 * paint work from these. Painting draws cells, marks and links on an offscreen surface the grid
 * keeps, then copies parts of it to the canvas, so a test reads either recording. Cell positions
 * count from the corner of that bitmap, mouse points and copy targets from the corner of the
 * canvas.
 */
#include "charts/trend_grid.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// A grid of 10 columns (the fixed one 30 px, the others 20 px) and rows of
// 20 px, placed at (100, 50) and laid out.
struct grid_fixture : ::testing::Test {
  t_s_grid grid{10, 40};
  void SetUp() override {
    grid.set_col_width(0, 30);
    for (int c = 1; c < 10; ++c) grid.set_col_width(c, 20);
    grid.columns_used = 10;
    // A height of 220 gives the header and 10 data rows, so 11 used rows. The columns add up to
    // 210 px against 200 px of rectangle, which makes the grid a little wider than its window.
    grid.set_rect({100, 50, 300, 50 + 20 * 11});
    grid.layout();
  }
};

TEST(t_s_grid, set_rect_cuts_the_visible_rows_to_the_allocated_rows) {
  t_s_grid grid(5, 40);
  // 50 data rows would fit, but 40 allocated rows less the header leave 39.
  grid.set_rect({0, 0, 200, 20 + 50 * 20});
  EXPECT_EQ(grid.visible_rows, 39);
  EXPECT_EQ(grid.rows_used, 40);
  // The 19 px left over are less than a row and add none.
  grid.set_rect({0, 0, 200, 20 + 10 * 20 + 19});
  EXPECT_EQ(grid.visible_rows, 10);
  EXPECT_EQ(grid.rows_used, 11);
  // A rectangle smaller than the header shows no data row.
  grid.set_rect({0, 0, 200, 10});
  EXPECT_EQ(grid.visible_rows, 0);
  EXPECT_EQ(grid.rows_used, 1);
}

TEST_F(grid_fixture, layout_places_cells_by_the_widths_and_heights) {
  EXPECT_EQ(grid.cell(0, 0).x, 0);
  EXPECT_EQ(grid.cell(1, 5).x, 30);
  EXPECT_EQ(grid.cell(3, 5).x, 70);
  EXPECT_EQ(grid.cell(3, 5).y, 100);
  EXPECT_EQ(grid.total_width, 30 + 9 * 20);
}

TEST_F(grid_fixture, hit_test_without_scroll) {
  // Bitmap x is 35 - 1 = 34, inside column 1 (30 to 49); y 25 falls in row 1 (20 to 39).
  EXPECT_EQ(grid.hit_test({100 + 35, 50 + 25}).column, 1);
  EXPECT_EQ(grid.hit_test({100 + 35, 50 + 25}).row, 1);
  EXPECT_EQ(grid.hit_test({100 + 29, 50}).column, 0);
  EXPECT_EQ(grid.hit_test({100 + 30, 50}).column, 0);  // bitmap x 29: s - 1 shifts by one
  EXPECT_EQ(grid.hit_test({100 + 31, 50}).column, 1);
  // Left of, above and past the used cells.
  EXPECT_EQ(grid.hit_test({99, 60}).column, -1);
  EXPECT_EQ(grid.hit_test({120, 49}).row, -1);
  // The used columns end at 210, so x 240 hits nothing, just as y 220 is past row 10.
  EXPECT_EQ(grid.hit_test({100 + 240, 60}).column, -1);
  EXPECT_EQ(grid.hit_test({120, 50 + 11 * 20}).row, -1);
}

TEST_F(grid_fixture, hit_test_with_scroll_finds_the_column_drawn_there) {
  grid.scroll_offset = 45;
  // Inside the fixed columns nothing is scrolled.
  EXPECT_EQ(grid.hit_test({100 + 10, 60}).column, 0);
  EXPECT_EQ(grid.hit_test({100 + 29, 60}).column, 0);
  // The first pixel right of them shows bitmap x = 30 + 45 - 1 = 74: column 3 (70 .. 89).
  EXPECT_EQ(grid.hit_test({100 + 30, 60}).column, 3);
  // 46 + 45 - 1 = 90, the first pixel of column 4.
  EXPECT_EQ(grid.hit_test({100 + 46, 60}).column, 4);

  // paint copies exactly that: the scrolled part starts at bitmap x 74.
  recording_canvas cv;
  grid.paint(cv);
  const auto copies = cv.of(canvas_op::copy_surface);
  // One copy holds the fixed column unscrolled, the other the rest. The second is 170 px wide on
  // both sides (130 to 300 and 74 to 244), so nothing is stretched.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].r, (rect{100, 50, 130, 270}));
  EXPECT_EQ(copies[0].src, (rect{0, 0, 30, 220}));
  EXPECT_EQ(copies[1].r, (rect{130, 50, 300, 270}));
  EXPECT_EQ(copies[1].src, (rect{74, 0, 244, 220}));
  EXPECT_EQ(copies[1].mode, copy_mode::copy);
}

TEST_F(grid_fixture, highlights_the_selected_record_only_inside_the_window) {
  grid.first_record = 100;
  // Row 0 is the header, so record 104 lands on row 104 - 100 + 1 = 5.
  grid.selected_record = 104;
  grid.layout();
  EXPECT_EQ(grid.cell(5, 5).background, grid_highlight_colour);
  EXPECT_EQ(grid.cell(5, 4).background, colors::white);

  // The highlight is a cell background, so the cells are made white again before the loop below
  // expects white in each of them.
  for (int c = 0; c < 10; ++c) grid.set_col_color(c, colors::white);
  grid.selected_record = 99;
  grid.layout();
  // The window shows records 100 to 109; 99 and 110 are the nearest ones outside it.
  grid.selected_record = 100 + grid.visible_rows;
  grid.layout();
  for (int c = 0; c < 10; ++c)
    for (int r = 0; r < grid.rows_used; ++r) EXPECT_EQ(grid.cell(c, r).background, colors::white);
}

TEST_F(grid_fixture, a_merged_header_draws_one_background_and_one_centred_text) {
  // Joins columns 1 to 3 of the header row. Their background spans 30 to 90 plus one pixel to the
  // right and below, and the text of column 1 stands for all three.
  grid.merge_cells(0, 1, 3, &grid.cell(3, 0));
  grid.set_text(1, 0, "红球");
  grid.set_text(2, 0, "hidden");
  recording_canvas cv;
  grid.paint(cv);
  // The cast holds because a recording canvas made the surface; the cells are recorded there and
  // not on cv.
  auto& off = static_cast<recording_surface*>(grid.offscreen())->recorder();
  int header_backgrounds = 0;
  for (const auto& c : off.of(canvas_op::rectangle))
    if (c.r.top == 0 && c.r.left >= 30 && c.r.left < 90) {
      ++header_backgrounds;
      EXPECT_EQ(c.r, (rect{30, 0, 91, 21}));
    }
  EXPECT_EQ(header_backgrounds, 1);
  EXPECT_EQ(off.find_text("hidden"), nullptr);
  const canvas_call* text = off.find_text("红球");
  ASSERT_NE(text, nullptr);
  // Two Chinese characters count as four narrow ones, and 60 is the middle of the merged span from
  // 30 to 90.
  const std::int32_t w = 4 * recording_canvas::narrow_width(8);
  EXPECT_EQ(text->from.x, 60 - w / 2);
  EXPECT_EQ(text->font_state.name, default_font_name);
  EXPECT_EQ(text->brush_state.style, brush_style::clear);
}

TEST_F(grid_fixture, a_link_runs_between_the_centres_even_from_a_hidden_cell) {
  t_s_cell& from = grid.cell(2, 3);
  from.linked = 1;
  // The target points into the grid's own cells. A centre is the cell's corner plus half of 20 px,
  // so (50, 60) becomes (60, 70).
  from.link_target = &grid.cell(4, 5);
  from.link_colour = colors::red;
  from.link_width = 2;
  from.visible = 0;
  recording_canvas cv;
  grid.paint(cv);
  auto& off = static_cast<recording_surface*>(grid.offscreen())->recorder();
  bool found = false;
  for (const auto& c : off.of(canvas_op::line))
    if (c.pen_state == pen{colors::red, 2, pen_style::solid}) {
      EXPECT_EQ(c.from, (point{50 + 10, 60 + 10}));
      EXPECT_EQ(c.to, (point{90 + 10, 100 + 10}));
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST_F(grid_fixture, paint_reuses_one_surface) {
  recording_canvas cv;
  grid.paint(cv);
  grid.paint(cv);
  grid.paint(cv);
  EXPECT_EQ(cv.surfaces_made, 1);
  ASSERT_NE(grid.offscreen(), nullptr);
  EXPECT_EQ(grid.offscreen()->width(), grid_bitmap_width);
  EXPECT_EQ(grid.offscreen()->height(), grid_bitmap_height);
  // The reused surface holds only the last paint.
  auto& off = static_cast<recording_surface*>(grid.offscreen())->recorder();
  int backgrounds = 0;
  // Cell backgrounds are the rectangles with a clear pen. One paint gives 10 * 11 = 110;
  // recordings piling up over three paints would give 330.
  for (const auto& c : off.of(canvas_op::rectangle)) backgrounds += c.pen_state.style == pen_style::clear;
  EXPECT_EQ(backgrounds, 10 * grid.rows_used);
}

TEST_F(grid_fixture, marks_draw_by_kind) {
  ball_pictures pics;
  // Figures are 18 px wide, so sprite index 4 is cut out at 4 * 18 = 72. Variant 0 draws from
  // strip 0 in one call, while variant 1 takes two calls, the first from strip 3.
  pics.strips[0] = bitmap(180, 18);
  pics.strips[3] = bitmap(180, 18);
  // The grid draws from these very bitmaps, as the source pointers below show, so pics has to
  // outlive the paint.
  grid.set_pictures(&pics);
  grid.cell(1, 1).mark.kind = 1;
  grid.cell(1, 1).mark.sprite_index = 4;
  grid.cell(2, 1).mark.kind = 1;
  grid.cell(2, 1).mark.sprite_variant = 1;
  t_s_mark circle;
  circle.kind = 2;
  circle.width = 12;
  circle.height = 10;
  circle.fill_colour = colors::blue;
  grid.cell(3, 2).mark = circle;
  recording_canvas cv;
  grid.paint(cv);
  auto& off = static_cast<recording_surface*>(grid.offscreen())->recorder();
  const auto sprites = off.of(canvas_op::draw_bitmap);
  ASSERT_EQ(sprites.size(), 3u);  // one copied, one masked (mask + figure)
  EXPECT_EQ(sprites[0].r, (rect{30, 20, 50, 40}));
  EXPECT_EQ(sprites[0].src, (rect{72, 0, 90, 18}));
  EXPECT_EQ(sprites[0].source, &pics.strips[0]);
  EXPECT_EQ(sprites[1].source, &pics.strips[3]);
  const auto discs = off.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 1u);
  // Cell (3, 2) starts at (70, 40), so the mark is centred on (80, 50) with half its width and
  // height to each side.
  EXPECT_EQ(discs[0].r, (rect{80 - 6, 50 - 5, 80 + 6, 50 + 5}));
  EXPECT_EQ(discs[0].brush_state.colour, colors::blue);
}

TEST_F(grid_fixture, the_pick_row_survives_a_refill_and_nothing_else_is_restored) {
  const int row = 7;
  t_s_cell& c = grid.cell(4, row);
  c.text = "08";
  c.picked = 1;
  c.mark.kind = 2;
  c.mark.fill_colour = colors::red;
  c.background = colors::blue;
  grid.save_row(row);
  // Save, clear, recolour, write, restore: the order of a refill. The saved text wins over the one
  // written in between, but the background keeps its new colour.
  grid.clear_cells();
  for (int col = 0; col < 10; ++col) grid.set_col_color(col, colors::white);
  grid.set_text(4, row, "xx");
  grid.restore_row(row);
  EXPECT_EQ(grid.get_text(4, row), "08");
  EXPECT_EQ(grid.cell(4, row).picked, 1);
  EXPECT_EQ(grid.cell(4, row).mark.kind, 2);
  EXPECT_EQ(grid.cell(4, row).mark.fill_colour, colors::red);
  EXPECT_EQ(grid.cell(4, row).background, colors::white);
  EXPECT_EQ(grid.get_text(5, row), "");
  EXPECT_EQ(grid.get_text(4, row - 1), "");
}

TEST(t_s_grid, requests_beyond_the_cell_table_are_refused) {
  t_s_grid grid(200, 300);
  EXPECT_EQ(grid.columns_allocated, grid_max_columns);
  EXPECT_EQ(grid.rows_allocated, grid_max_rows);
  // Writing past the table leaves no trace: the text is not stored, and a cell fetched out of
  // range does not keep what was written to it.
  grid.set_text(100, 0, "x");
  grid.cell(0, 150).text = "y";
  EXPECT_EQ(grid.get_text(100, 0), "");
  EXPECT_EQ(grid.cell(0, 150).text, "");
  grid.set_col_width(-1, 10);
  grid.save_row(150);
  grid.restore_row(-1);
  // Pages asking for more used columns and rows than exist are cut back.
  grid.columns_used = 500;
  grid.rows_used = 500;
  for (int c = 0; c < grid_max_columns; ++c) grid.set_col_width(c, 20);
  recording_canvas cv;
  grid.paint(cv);
  // 100 columns of 20 px: the 500 asked for have been cut to the table by the end of the paint.
  EXPECT_EQ(grid.total_width, 2000);
}

TEST(t_s_grid, reset_gives_the_defaults) {
  t_s_grid grid(3, 3);
  grid.fixed_rows = 2;
  grid.scroll_offset = 9;
  // Values of single cells go back to their defaults too, not just those of the grid.
  grid.cell(1, 1).height = 33;
  grid.cell(1, 1).visible = 0;
  grid.reset();
  EXPECT_EQ(grid.fixed_rows, 1);
  EXPECT_EQ(grid.fixed_columns, 1);
  EXPECT_EQ(grid.scroll_offset, 0);
  EXPECT_EQ(grid.cell(1, 1).height, 20);
  EXPECT_EQ(grid.cell(1, 1).visible, 1);
  EXPECT_EQ(grid.cell(1, 1).font.size, 8);
  EXPECT_EQ(grid.group_colours[2], rgb(209, 221, 233));
}

}  // namespace
}  // namespace tesmira

// The red distribution map: the run and pattern marks on small hit maps,
// the slice each grading gives, and the map filled from a short history
// (the two draws looked back, the pick row in the marks, the headers, the
// forecast row, the cold/warm/hot view).

#include "analysis/distribution_map.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "charts/map_controller.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "charts/trend_grid.h"

namespace tesmira {
namespace {

using cell_set = std::set<std::pair<int, int>>;  // (row, number)

map_cells hits_of(const cell_set& cells, int numbers = 33) {
  map_cells h(numbers);
  for (const auto& [r, k] : cells) h.set(r, k, 1);
  return h;
}

struct runs_case {
  const char* what;
  cell_set drawn;
  cell_set strong, weak;  // every other drawn cell is plain
};

TEST(distribution_map_marks, runs_are_strong_pairs_weak_and_the_strongest_mark_wins) {
  const runs_case cases[] = {
      {"three consecutive numbers in a draw", {{5, 5}, {5, 6}, {5, 7}}, {{5, 5}, {5, 6}, {5, 7}}, {}},
      {"two consecutive numbers", {{5, 5}, {5, 6}}, {}, {{5, 5}, {5, 6}}},
      {"a number in three draws running", {{3, 9}, {4, 9}, {5, 9}}, {{3, 9}, {4, 9}, {5, 9}}, {}},
      {"a number in two draws running", {{3, 9}, {4, 9}}, {}, {{3, 9}, {4, 9}}},
      {"a repeat with a draw between is nothing", {{3, 9}, {5, 9}}, {}, {}},
      {"left diagonal of three", {{1, 10}, {2, 9}, {3, 8}}, {{1, 10}, {2, 9}, {3, 8}}, {}},
      {"right diagonal pair", {{1, 10}, {2, 11}}, {}, {{1, 10}, {2, 11}}},
      {"a pair crossing a run: the run wins where they meet",
       {{2, 4}, {3, 4}, {4, 4}, {3, 5}},
       {{2, 4}, {3, 4}, {4, 4}},
       {{3, 5}}},
      {"the last graded rows still pair", {{43, 1}, {44, 1}}, {}, {{43, 1}, {44, 1}}},
      {"the edges of the number range do not wrap", {{7, 33}, {7, 1}}, {}, {}},
  };
  for (const runs_case& c : cases) {
    const map_cells marks = mark_runs(hits_of(c.drawn));
    for (const auto& [r, k] : c.drawn) {
      const std::uint8_t want = c.strong.count({r, k}) ? run_strong : c.weak.count({r, k}) ? run_weak : run_plain;
      EXPECT_EQ(marks.at(r, k), want) << c.what << ": row " << r << " number " << k;
    }
  }
  // Cells that are not drawn carry no mark, even inside a run's line.
  EXPECT_EQ(mark_runs(hits_of({{5, 5}, {5, 7}})).at(5, 6), run_plain);
}

struct pattern_case {
  int pattern;
  cell_set drawn;
  cell_set marked;
};

TEST(distribution_map_marks, each_pattern_marks_the_cells_of_its_occurrences) {
  const pattern_case cases[] = {
      {1, {{4, 5}, {4, 6}, {5, 9}}, {{4, 5}, {4, 6}}},                      // 连号
      {1, {{44, 2}, {44, 3}}, {{44, 2}, {44, 3}}},                          // 连号 reaches row 44
      {2, {{4, 5}, {5, 5}, {5, 6}}, {{4, 5}, {5, 5}}},                      // 重号
      {3, {{4, 5}, {5, 4}, {5, 6}}, {{4, 5}, {5, 4}}},                      // 左斜连号
      {4, {{4, 5}, {5, 4}, {5, 6}}, {{4, 5}, {5, 6}}},                      // 右斜连号
      {5, {{4, 5}, {5, 4}, {5, 6}, {9, 9}}, {{4, 5}, {5, 4}, {5, 6}}},      // 斜连号
      {6, {{4, 5}, {5, 5}, {4, 6}, {5, 6}}, {{4, 5}, {5, 5}, {4, 6}}},      // 左上三角
      {7, {{4, 5}, {4, 6}, {5, 6}, {5, 5}}, {{4, 5}, {4, 6}, {5, 6}}},      // 右上三角
      {8, {{4, 5}, {5, 5}, {5, 6}}, {{4, 5}, {5, 5}, {5, 6}}},              // 左下三角
      {9, {{4, 5}, {5, 4}, {5, 5}, {4, 6}}, {{4, 5}, {5, 4}, {5, 5}}},      // 右下三角
      {10, {{4, 5}, {5, 5}, {4, 6}, {5, 6}}, {{4, 5}, {5, 5}, {4, 6}, {5, 6}}},  // 三角, all four
      {10, {{4, 5}, {5, 6}, {4, 6}}, {{4, 5}, {5, 6}, {4, 6}}},             // 三角, three of four
      {10, {{4, 5}, {5, 6}}, {}},                                           // two are no triangle
      {6, {{4, 5}, {5, 5}}, {}},                                            // a corner missing
      {2, {{44, 7}}, {}},                                                   // nothing below row 44
      {0, {{4, 5}, {4, 6}}, {}},                                            // no pattern
  };
  for (const pattern_case& c : cases) {
    const map_cells marks = mark_pattern(hits_of(c.drawn), c.pattern);
    for (int r = 0; r < map_hit_rows; ++r)
      for (int k = 1; k <= 33; ++k)
        EXPECT_EQ(marks.at(r, k), c.marked.count({r, k}) ? 1 : 0)
            << "pattern " << c.pattern << " row " << r << " number " << k;
  }
}

TEST(distribution_map_marks, the_grading_items_give_their_slices) {
  struct slice_case {
    int item;
    std::uint8_t run, pattern, slice;
  };
  const slice_case cases[] = {
      {map_item_pairs_and_runs, run_strong, 0, 0}, {map_item_pairs_and_runs, run_weak, 0, 1},
      {map_item_pairs_and_runs, run_plain, 1, 2},  {map_item_runs_only, run_strong, 0, 0},
      {map_item_runs_only, run_weak, 0, 2},        {map_item_first_pattern, run_strong, 0, 2},
      {map_item_first_pattern, run_plain, 1, 0},   {map_item_last_pattern, run_plain, 1, 0},
      {map_item_none, run_strong, 1, 2},
  };
  for (const slice_case& c : cases) EXPECT_EQ(map_slice(c.item, c.run, c.pattern), c.slice) << c.item;
  EXPECT_STREQ(map_item_texts()[map_item_pairs_and_runs], "标识二个以上连号,重号,斜连号");
  EXPECT_STREQ(map_item_texts()[map_item_first_pattern], "连号");
  EXPECT_STREQ(map_item_texts()[map_item_last_pattern], "三角");
  EXPECT_STREQ(map_item_texts()[map_item_none], "取消标识");
}

TEST(distribution_map_marks, the_draw_column_lists_the_numbers_as_entered) {
  EXPECT_EQ(map_draw_text({3, 1, 12, 20, 21, 33}, {7}), "03 01 12 20 21 33 - 07 ");
  EXPECT_EQ(map_draw_text({5, 6}, {}), "05 06 ");
  EXPECT_EQ(map_draw_text({1, 2}, {9, 10}), "01 02 - 09 10 ");
}

// A 6 of 33 + 1 of 16 history of a few draws, filled into the map of a
// 1000 x 900 image (38 data rows).
struct small_map : ::testing::Test {
  app_context ctx;
  t_s_grid g{map_grid_columns, map_grid_rows};
  map_controller m{[] {
    map_click_rules r;
    r.picks = map_click_rules::pick_mode::limited;
    r.pick_limit = 6;
    r.any_button_highlights = false;
    r.middle_picks = true;
    return r;
  }()};
  map_look look;

  void history(const test::history_rows& rows) {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.kind_table[0].main_group_name = "红号";
    test::fill_history(ctx, rows);
  }
  void fill() { fill_distribution_map(ctx, g, m, look, 1000, 900); }
  // The picture slice of number n's cell in the row of record r, -1 without a picture.
  int slice(int record, int n) {
    t_s_cell& c = g.cell(n + 1, map_fixed_rows + record - m.first_record());
    return c.mark.kind == 1 ? c.mark.sprite_index : -1;
  }
  int pick_slice(int n) {
    t_s_cell& c = g.cell(n + 1, m.pick_grid_row());
    return c.mark.kind == 1 ? c.mark.sprite_index : -1;
  }
};

TEST_F(small_map, a_short_history_starts_at_its_first_draw_and_ends_with_the_pick_row) {
  history({{5, 6, 7, 20, 30, 33, 1}, {5, 11, 13, 20, 31, 32, 2}, {1, 9, 13, 24, 27, 29, 16}});
  fill();
  EXPECT_EQ(g.visible_rows, 38);
  EXPECT_EQ(m.first_record(), 1);
  EXPECT_EQ(g.first_record, 1);
  EXPECT_EQ(g.columns_used, 35);
  // Headers: the draw column, the group over the number columns, the numbers.
  EXPECT_EQ(g.get_text(1, 0), "开奖号");
  EXPECT_EQ(g.get_text(2, 0), "开奖红号");
  EXPECT_EQ(g.cell(2, 0).span_end, &g.cell(34, 0));
  EXPECT_EQ(g.get_text(2, 1), "1");
  EXPECT_EQ(g.get_text(34, 1), "33");
  EXPECT_EQ(g.cell(1, 0).background, map_row0_colour);
  EXPECT_EQ(g.cell(5, 1).background, map_row1_colour);
  EXPECT_EQ(g.cell(0, 0).background, colors::white);
  EXPECT_FALSE(g.cell(0, 3).borders_shown);
  EXPECT_EQ(g.cell(3, 3).left_border.width, 2);
  EXPECT_EQ(g.cell(3, 3).left_border.colour, map_border_colour);
  // The draws, then 选号区.
  EXPECT_EQ(g.get_text(0, 2), "2020001");
  EXPECT_EQ(g.get_text(1, 2), "05 06 07 20 30 33 - 01 ");
  EXPECT_EQ(g.cell(1, 2).font.colour, colors::red);
  EXPECT_EQ(m.pick_grid_row(), 5);
  EXPECT_EQ(g.get_text(0, 5), "选号区");
  // The first shown draw is the first record: nothing before it is looked at.
  EXPECT_EQ(slice(1, 5), 0);   // 05 06 07: a run
  EXPECT_EQ(slice(1, 7), 0);
  EXPECT_EQ(slice(1, 20), 1);  // 20 again in the next draw: a pair
  EXPECT_EQ(slice(1, 30), 1);  // 30 then 31 diagonally
  EXPECT_EQ(slice(1, 33), 1);  // 33 then 32 diagonally
  EXPECT_EQ(slice(3, 1), 2);   // 01 stands alone
  EXPECT_EQ(slice(1, 8), -1);  // not drawn
  EXPECT_EQ(g.get_text(6, 2), "05");
  EXPECT_EQ(g.cell(6, 2).mark.sprite_variant, 1);  // 球+数字: the ball strip
  // The run of three only: pairs fall back to the plain slice.
  look.item = map_item_runs_only;
  fill();
  EXPECT_EQ(slice(1, 6), 0);
  EXPECT_EQ(slice(1, 20), 2);
  look.item = map_item_none;
  fill();
  EXPECT_EQ(slice(1, 6), 2);
}

TEST_F(small_map, the_marks_look_two_draws_back_from_the_first_draw_shown) {
  history({{9, 15, 21, 25, 28, 31, 3}, {9, 14, 17, 23, 26, 33, 4}, {9, 12, 19, 27, 29, 32, 5},
           {2, 4, 11, 16, 18, 30, 6}});
  m.set_layout(4, map_fixed_rows, 38);
  m.vertical_moved(3);
  fill();
  EXPECT_EQ(m.first_record(), 3);
  EXPECT_EQ(g.get_text(0, 2), "2020003");
  EXPECT_EQ(slice(3, 9), 0);   // 09 in draws 1, 2 and 3, only draw 3 on the map
  EXPECT_EQ(slice(3, 32), 1);  // 33 in draw 2, off the map, then 32
  EXPECT_EQ(slice(4, 30), 1);  // 29 in draw 3, then 30
  // From draw 2 the look-back is one draw: 09 runs through 1, 2, 3 all the same.
  m.vertical_moved(2);
  fill();
  EXPECT_EQ(slice(2, 9), 0);
  EXPECT_EQ(slice(2, 33), 1);  // 33 then 32 in draw 3
  // The cursor is left on the first draw shown.
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST_F(small_map, picks_of_the_pick_row_take_part_in_the_marks) {
  history({{1, 3, 8, 14, 22, 29, 3}, {2, 5, 10, 17, 26, 31, 4}});
  fill();
  EXPECT_EQ(slice(2, 10), 2);
  // 10 and 11 picked: 10 repeats draw 2's, 11 stands beside it.
  m.set_picks({11, 12});
  fill();
  EXPECT_EQ(slice(2, 10), 1);
  EXPECT_EQ(pick_slice(10), 1);
  EXPECT_EQ(pick_slice(11), 1);
  EXPECT_EQ(g.cell(11, m.pick_grid_row()).text, "10");
  EXPECT_EQ(g.cell(11, m.pick_grid_row()).picked, 1);
  EXPECT_EQ(map_picked_numbers(ctx, m), (std::vector<std::int32_t>{10, 11}));
  // A pattern item marks the picks of the pattern: 10 under 10 is a 重号.
  look.item = map_item_first_pattern + 1;
  fill();
  EXPECT_EQ(pick_slice(10), 0);
  EXPECT_EQ(pick_slice(11), 2);
  EXPECT_EQ(slice(2, 10), 0);
}

TEST_F(small_map, picks_off_the_map_grade_nothing) {
  // Two disjoint draws in turn: no cell pairs with another.
  test::history_rows rows;
  for (int i = 0; i < 40; ++i)
    rows.push_back(i % 2 ? test::history_rows::value_type{20, 22, 24, 26, 28, 30, 1}
                         : test::history_rows::value_type{1, 3, 5, 7, 9, 11, 2});
  history(rows);
  m.set_picks({31});  // 30
  fill();
  ASSERT_TRUE(m.pick_row_shown());
  EXPECT_EQ(slice(40, 30), 1);
  // Scrolled up by one the draws fill the map and the pick row is off it:
  // the picks no longer grade the last draw.
  m.vertical_moved(m.first_record() - 1);
  fill();
  ASSERT_FALSE(m.pick_row_shown());
  EXPECT_EQ(slice(40, 30), 2);
  EXPECT_EQ(slice(39, 1), 2);
}

TEST_F(small_map, the_square_modes_and_the_modes_without_numbers) {
  history({{1, 3, 8, 14, 22, 29, 3}});
  look.display_mode = 3;  // 方块
  fill();
  EXPECT_EQ(g.cell(2, 2).mark.kind, 1);
  EXPECT_EQ(g.cell(2, 2).mark.sprite_variant, 0);
  EXPECT_EQ(g.cell(2, 2).text, "");
  look.display_mode = 2;  // 方块+数字
  fill();
  EXPECT_EQ(g.cell(2, 2).text, "01");
  look.display_mode = 1;  // 球
  fill();
  EXPECT_EQ(g.cell(2, 2).mark.sprite_variant, 1);
  EXPECT_EQ(g.cell(2, 2).text, "");
}

TEST_F(small_map, a_long_history_ends_with_the_last_draws_and_the_forecast_row_is_named) {
  history(test::random_rows(ctx, 100));
  test::append_draw(ctx, forecast_issue, {2, 4, 6, 8, 10, 12, 1});
  fill();
  EXPECT_EQ(m.first_record(), 101 - 38 + 2);
  EXPECT_EQ(g.get_text(0, 2 + 36), "预测区");
  EXPECT_EQ(g.get_text(1, 2 + 36), "02 04 06 08 10 12 - 01 ");
  EXPECT_EQ(g.get_text(0, 2 + 37), "选号区");
  // A highlighted draw is painted on its row by the grid.
  EXPECT_EQ(m.click(map_controller::button::left, 5, 3).redraw, true);
  fill();
  EXPECT_EQ(g.selected_record, m.first_record() + 1);
}

TEST_F(small_map, coldhot_view_colours_every_number_by_its_class_before_the_draw) {
  history({{1, 2, 3, 4, 5, 6, 1}, {1, 2, 3, 7, 8, 9, 1}, {1, 10, 11, 12, 13, 14, 1}, {1, 2, 20, 21, 22, 23, 1}});
  ctx.coldhot.cold_hot_window = 3;
  ctx.coldhot.cold_max = 0;
  ctx.coldhot.hot_min = 3;
  look.coldhot = true;
  fill();
  auto at = [this](int record, int n) -> t_s_cell& { return g.cell(n + 1, map_fixed_rows + record - 1); };
  EXPECT_EQ(g.cell(1, 2).font.colour, map_coldhot_draw_colour);
  // Draw 4 is classed over draws 1 .. 3: 01 hot (3), 02 warm (2), 33 cold.
  EXPECT_EQ(at(4, 1).mark.sprite_index, 0);
  EXPECT_EQ(at(4, 1).mark.kind, 1);
  EXPECT_EQ(at(4, 1).font.colour, colors::white);
  EXPECT_EQ(at(4, 2).mark.sprite_index, 1);
  EXPECT_EQ(at(4, 2).mark.kind, 1);
  EXPECT_EQ(at(4, 33).mark.kind, 0);
  EXPECT_EQ(at(4, 33).text, "33");
  EXPECT_EQ(at(4, 33).font.colour, map_cold_colour);
  EXPECT_EQ(at(4, 3).font.colour, map_warm_colour);  // 03 not drawn in 4, warm
  // Draw 1 is classed on itself: its own numbers once each, warm.
  EXPECT_EQ(at(1, 1).mark.sprite_index, 1);
  EXPECT_EQ(at(1, 7).font.colour, map_cold_colour);
  // The pick row is classed on the last draw (draws 2 .. 4: 01 hot).
  EXPECT_EQ(g.cell(2, m.pick_grid_row()).font.colour, map_hot_colour);
  EXPECT_EQ(g.cell(2, m.pick_grid_row()).text, "01");
  // The shared classes are those of the last classification.
  EXPECT_EQ(ctx.coldhot.hot_numbers.count(), 1);
  EXPECT_EQ(ctx.coldhot.hot_numbers.item(1), 1);
  // A hot bound above the window: nothing is hot.
  ctx.coldhot.hot_min = 4;
  fill();
  for (int n = 1; n <= 33; ++n)
    if (at(4, n).mark.kind == 0) {
      EXPECT_NE(at(4, n).font.colour, map_hot_colour) << n;
    }
  EXPECT_EQ(at(4, 1).mark.sprite_index, 1);
  EXPECT_EQ(ctx.coldhot.hot_numbers.count(), 0);
}

TEST_F(small_map, a_kind_with_another_lowest_number_labels_its_columns_by_number) {
  test::use_kind(ctx, 3, 0, 9, 0, 0, 0);
  test::fill_history(ctx, {{0, 1, 2}, {0, 5, 9}});
  fill();
  EXPECT_EQ(g.columns_used, 12);
  EXPECT_EQ(g.get_text(2, 1), "0");
  EXPECT_EQ(g.get_text(11, 1), "9");
  EXPECT_EQ(g.get_text(1, 2), "00 01 02 ");  // no special numbers
  EXPECT_EQ(g.cell(2, 2).mark.sprite_index, 0);  // 0 1 2: a run
  EXPECT_EQ(g.cell(2, 3).mark.sprite_index, 1);  // 0 again
  m.set_picks({11});
  EXPECT_EQ(map_picked_numbers(ctx, m), (std::vector<std::int32_t>{9}));
}

TEST_F(small_map, an_empty_history_shows_the_headers_only) {
  history({});
  fill();
  EXPECT_EQ(g.get_text(1, 0), "开奖号");
  EXPECT_EQ(g.get_text(0, 2), "");
  EXPECT_FALSE(m.pick_row_shown());
}

}  // namespace
}  // namespace tesmira

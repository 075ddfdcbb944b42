#include "charts/map_controller.h"

#include <gtest/gtest.h>

#include "charts/trend_grid.h"

namespace tesmira {
namespace {

using button = map_controller::button;
using menu = map_controller::menu;
using result = map_controller::click_result;

// The 特性分布 map of 双色球: two header rows, 38 data rows, a group of ten
// digit columns per ball with a separator between groups.
map_controller trend_map(std::int32_t records) {
  map_controller m;
  m.set_layout(records, 2, 38);
  m.set_groups({{1, 10}, {12, 21}, {23, 32}});
  m.set_widths(1500, 900);
  m.first_record();
  return m;
}

TEST(map_controller, a_fresh_map_ends_with_the_last_draws_and_the_pick_row) {
  map_controller m = trend_map(2054);
  EXPECT_EQ(m.first_record(), 2054 - 38 + 2);
  EXPECT_TRUE(m.pick_row_shown());
  EXPECT_EQ(m.pick_grid_row(), 2 + 37);  // the last data row
  EXPECT_EQ(m.record_of_row(2), 2018);
  EXPECT_EQ(m.record_of_row(38), 2054);
  EXPECT_EQ(m.record_of_row(39), 0);  // the pick row
  EXPECT_EQ(m.record_of_row(1), 0);   // a header row
  // A short history starts at its first draw; the pick row follows the last one.
  map_controller s = trend_map(10);
  EXPECT_EQ(s.first_record(), 1);
  EXPECT_EQ(s.pick_grid_row(), 2 + 10);
  EXPECT_TRUE(s.pick_row_shown());
  // Scrolled back, the pick row is off the map.
  m.vertical_moved(100);
  EXPECT_FALSE(m.pick_row_shown());
  EXPECT_EQ(m.first_record(), 100);  // kept once chosen
}

TEST(map_controller, bars_follow_the_record_count_and_the_widths) {
  map_controller m = trend_map(2054);
  EXPECT_EQ(m.vertical_bar(), (map_bar{1, 2054, 2018, 1, 10}));
  EXPECT_EQ(m.horizontal_bar(), (map_bar{1, 1500 - 900 + 30, 1, 10, 50}));
  m.horizontal_moved(200);
  EXPECT_EQ(m.scroll_x(), 200);
  EXPECT_EQ(m.horizontal_bar().position, 200);
  m.set_widths(800, 900);  // narrower than the image: nothing to scroll
  EXPECT_EQ(m.horizontal_bar().max, 1);
  EXPECT_EQ(m.horizontal_bar().position, 1);
  m.vertical_moved(99999);
  EXPECT_EQ(m.first_record(), 2054);
  m.vertical_moved(-5);
  EXPECT_EQ(m.first_record(), 1);
}

TEST(map_controller, wheel_and_steps_move_one_draw_and_hold_at_the_ends) {
  map_controller m = trend_map(50);
  const std::int32_t first = m.first_record();
  EXPECT_TRUE(m.wheel(-120));  // towards the user: later draws
  EXPECT_EQ(m.first_record(), first + 1);
  EXPECT_TRUE(m.wheel(120));
  EXPECT_EQ(m.first_record(), first);
  EXPECT_FALSE(m.wheel(0));
  m.vertical_moved(50);
  EXPECT_FALSE(m.step(+1));  // at the last position nothing moves, nothing to redraw
  EXPECT_EQ(m.first_record(), 50);
  m.vertical_moved(1);
  EXPECT_FALSE(m.wheel(120));
  EXPECT_EQ(m.first_record(), 1);
  map_controller empty = trend_map(0);
  EXPECT_FALSE(empty.step(1));
}

TEST(map_controller, draw_rows_highlight_and_right_opens_the_menu) {
  map_controller m = trend_map(2054);
  EXPECT_EQ(m.click(button::left, 5, 10), (result{true, menu::none}));
  EXPECT_EQ(m.selected_record(), 2018 + 8);
  EXPECT_TRUE(m.highlighted(10));
  EXPECT_FALSE(m.highlighted(11));
  EXPECT_EQ(m.click(button::right, 0, 12), (result{true, menu::draw_row}));
  EXPECT_EQ(m.selected_record(), 2018 + 10);
  EXPECT_EQ(m.click(button::left, -1, 12), (result{}));  // outside every cell
  EXPECT_EQ(m.click(button::left, 3, 0), (result{}));   // the header
  EXPECT_EQ(m.selected_record(), 2018 + 10);
  // Scrolling keeps the highlighted draw, on whichever row it now lies.
  m.step(1);
  EXPECT_TRUE(m.highlighted(11));
}

TEST(map_controller, one_pick_per_group_moves_and_removes) {
  map_controller m = trend_map(2054);
  const std::int32_t pick = m.pick_grid_row();
  EXPECT_EQ(m.click(button::left, 4, pick), (result{true, menu::none}));
  m.click(button::left, 14, pick);
  EXPECT_EQ(m.picks(), (std::vector<std::int32_t>{4, 14}));
  m.click(button::left, 7, pick);  // another digit of the first ball moves its pick
  EXPECT_FALSE(m.picked(4));
  EXPECT_TRUE(m.picked(7));
  m.click(button::left, 14, pick);  // a click on the pick removes it
  EXPECT_EQ(m.picks(), (std::vector<std::int32_t>{7}));
  EXPECT_EQ(m.click(button::left, 11, pick), (result{true, menu::none}));  // a separator: redraw only
  EXPECT_EQ(m.click(button::middle, 20, pick), (result{true, menu::none}));
  EXPECT_EQ(m.click(button::right, 20, pick), (result{false, menu::pick_row}));
  EXPECT_EQ(m.picks(), (std::vector<std::int32_t>{7}));
  EXPECT_EQ(m.selected_record(), 0);  // the pick row is no draw
  // Picks survive scrolling; a reset empties them and returns to the last page.
  m.vertical_moved(100);
  EXPECT_TRUE(m.picked(7));
  m.reset();
  EXPECT_TRUE(m.picks().empty());
  EXPECT_EQ(m.first_record(), 2018);
  EXPECT_EQ(m.scroll_x(), 0);
}

TEST(map_controller, distribution_map_picks_up_to_the_main_count) {
  map_click_rules rules;
  rules.picks = map_click_rules::pick_mode::limited;
  rules.pick_limit = 6;
  rules.any_button_highlights = false;
  rules.middle_picks = true;
  map_controller m(rules);
  m.set_layout(2054, 2, 38);
  m.set_groups({{2, 34}});
  m.first_record();
  const std::int32_t pick = m.pick_grid_row();
  for (std::int32_t c : {3, 8, 12, 20, 25}) m.click(button::left, c, pick);
  EXPECT_EQ(m.click(button::middle, 30, pick), (result{true, menu::none}));  // any button but the right picks
  EXPECT_EQ(m.click(button::left, 31, pick), (result{}));  // a seventh: nothing at all
  EXPECT_FALSE(m.picked(31));
  EXPECT_EQ(m.click(button::left, 8, pick), (result{true, menu::none}));  // unpicking is always allowed
  EXPECT_EQ(m.click(button::left, 31, pick), (result{true, menu::none}));
  EXPECT_EQ(m.picks().size(), 6u);
  EXPECT_EQ(m.click(button::left, 1, pick), (result{true, menu::none}));  // the numbers text: redraw only
  // A right click on a draw opens the menu without highlighting it.
  EXPECT_EQ(m.click(button::right, 5, 10), (result{false, menu::draw_row}));
  EXPECT_EQ(m.selected_record(), 0);
  EXPECT_EQ(m.click(button::middle, 5, 10), (result{}));
  EXPECT_EQ(m.click(button::left, 5, 10), (result{true, menu::none}));
  EXPECT_EQ(m.selected_record(), 2026);
}

TEST(map_controller, a_shrunken_history_keeps_the_map_inside_it) {
  map_controller m = trend_map(2054);
  m.click(button::left, 5, 38);
  EXPECT_EQ(m.selected_record(), 2054);
  m.set_layout(2053, 2, 38);  // the forecast row went away
  EXPECT_EQ(m.selected_record(), 0);
  EXPECT_LE(m.first_record(), 2053);
  EXPECT_EQ(m.vertical_bar().max, 2053);
}

TEST(map_controller_on_a_trend_grid, the_grid_shows_what_the_controller_holds) {
  // The more-charts grid: 92 columns, 40 rows of 20 pixels, two header rows.
  t_s_grid g(92, 40);
  g.fixed_rows = 2;
  g.set_rect(rect{10, 10, 1010, 10 + 20 * 30 + 5});
  ASSERT_EQ(g.visible_rows, 28);
  map_controller m;
  map_take_layout(m, g, 2054);
  map_show_on(m, g);
  EXPECT_EQ(g.first_record, 2054 - 28 + 2);
  EXPECT_EQ(g.record_count, 2054);
  EXPECT_EQ(m.pick_grid_row(), 2 + 27);
  // A click on the grid's hit-test cell highlights that draw, and the grid
  // paints the same row.
  const grid_hit hit{4, 5};
  m.click(map_controller::button::left, hit.column, hit.row);
  map_show_on(m, g);
  EXPECT_EQ(g.selected_record - g.first_record + g.fixed_rows, 5);
  m.horizontal_moved(40);
  map_show_on(m, g);
  EXPECT_EQ(g.scroll_offset, 40);
  g.total_width = 1800;
  map_take_widths(m, g, 1000);
  EXPECT_EQ(m.horizontal_bar().max, 830);
}

}  // namespace
}  // namespace tesmira

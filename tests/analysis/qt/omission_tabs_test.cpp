// 红号遗漏图表 and 尾数遗漏图表 on the page, with the pick menu and the
// forecast row.

#include <string>
#include <vector>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "core/forecast_row.h"
#include "analysis/qt/fxd_fixture.h"
#include "platform/qt/string_grid.h"

namespace tesmira {
namespace {

// Drives the two omission tables through their own controls: a test shows a tab, presses cells of
// the pick row, triggers menu entries by name and reads back the combo boxes, the grid text, the
// grabbed pixels and the draw store. The 150 draws sit in ctx.draw_store, and the forecast row is
// written behind them as one more record, so the tests compare its count with the count taken
// before. A tab has to be shown before its cells are pressed or grabbed. An expected box is
// announced before the action that raises it.
struct omission_tabs : test::fxd_fixture {
  omission_tabs() : fxd_fixture({.draws = 150}) {}
  void before_create() override { ctx.ball_pics.load(std::string(TESMIRA_SOURCE_DIR) + "/assets/"); }

  string_grid* red() { return control<string_grid>("sg_zhyltb"); }
  string_grid* tail() { return control<string_grid>("sg_ws_zqyltb"); }
  // The last six rows lie under the draws and the pick row is the first of them: with 100 draws
  // there are 107 rows, the pick row is 101, and row 100 above it holds the last draw or the
  // forecast row.
  int pick_row(string_grid* g) { return g->row_count() - 6; }

  // A press on a cell, as the grid passes it on (the cell must be on screen).
  void press(string_grid* g, mouse_button b, int c, int r) {
    const tesmira::rect cell = g->cell_rect(c, r);
    // A cell scrolled out of view has no width. The assertion leaves just this helper, so the
    // calling test still goes on after the failure.
    ASSERT_GT(cell.width(), 0) << c << "," << r;
    g->on_mouse_down(b, cell.left + cell.width() / 2, cell.top + cell.height() / 2);
  }
  // Picks the numbers in the red pick row (natural order: column = number).
  void pick(const std::vector<int>& numbers) {
    // Picks add to those already made, nothing is reset between two calls. Column = number holds
    // because column 0 carries the issue and the numbers start at 1; a kind that starts at 0 is
    // shifted by one and must use press() itself.
    for (int v : numbers) press(red(), mouse_button::left, v, pick_row(red()));
  }
  void menu(const char* item) {
    // The action is looked up by object name and triggered without opening the menu, so the
    // entries can be tested on tabs where no right press leads to them.
    QAction* a = w->pm2->findChild<QAction*>(item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
    testing::process_events();
  }
  std::vector<std::string> items(const char* list) {
    combo_box* c = control<combo_box>(list);
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->item_u8(i));
    return out;
  }
  int forecast_rows() {
    int n = 0;
    // Records count from 1 and field 0 is the issue. All matches are summed, so a second forecast
    // row would show as 2 and not be hidden by a yes or no.
    for (int r = 1; r <= ctx.draw_store.count(); ++r) n += ctx.draw_store.record(r)[0] == forecast_issue;
    return n;
  }
  // Whether the cell shows anything but white at its centre.
  bool painted(string_grid* g, int c, int r) {
    // The grab paints the viewport afresh. Cell coordinates are used directly as image
    // coordinates, which needs one image pixel per widget pixel.
    const QImage img = g->viewport()->grab().toImage();
    const tesmira::rect cell = g->cell_rect(c, r);
    // One pixel decides, so a mark must cover the middle of the cell to count as painted.
    return img.pixel(cell.left + cell.width() / 2, cell.top + cell.height() / 2) != QColor(Qt::white).rgb();
  }
};

TEST_F(omission_tabs, the_red_table_first_shows_the_last_100_draws) {
  show_tab(fxd_zhyltb);
  const std::vector<std::string> from = items("cb_zhyltb_startfrom");
  ASSERT_EQ(from.size(), 150u);
  // 150 issues are listed and 100 are shown, so the start is entry 150 - 100 = 50, counted from 0:
  // the 51st draw.
  EXPECT_EQ(control<combo_box>("cb_zhyltb_startfrom")->text_u8(), from[50]);
  EXPECT_EQ(control<combo_box>("cb_zhyltb_to")->text_u8(), from.back());
  string_grid* g = red();
  EXPECT_EQ(g->row_count(), 1 + 100 + 6);
  EXPECT_EQ(g->col_count(), 33 + 2);
  EXPECT_EQ(g->text(0, 1), from[50]);
  EXPECT_EQ(g->text(0, pick_row(g)), "选号区");
  EXPECT_EQ(g->text(5, pick_row(g)), "5");
  EXPECT_EQ(g->row(), g->row_count() - 1);  // opened at its end
}

TEST_F(omission_tabs, importing_the_picks_writes_one_forecast_row_listed_last) {
  show_tab(fxd_zhyltb);
  const int draws = ctx.draw_store.count();
  // Picked out of order on purpose: the record must hold them ascending, 2 5 9 17 21 30, behind
  // the forecast issue in field 0.
  pick({30, 2, 17, 9, 5, 21});
  menu("n_xhtoyc");
  ASSERT_EQ(ctx.draw_store.count(), draws + 1);
  const draw_record& d = ctx.draw_store.record(draws + 1);
  EXPECT_EQ((std::vector<std::int32_t>{d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]}),
            (std::vector<std::int32_t>{9999999, 2, 5, 9, 17, 21, 30, 1, 2}));
  EXPECT_EQ(items("cb_zhyltb_to").back(), "9999999");
  EXPECT_EQ(items("cb_ws_to").back(), "9999999");
  // The table shows the forecast record as its last draw row, under a label in place of the issue
  // 9999999 that the lists carry.
  EXPECT_EQ(red()->text(0, pick_row(red()) - 1), "预测区");

  // Again with other picks: the same record, still one entry in each list.
  menu("n_clearxh");
  pick({1, 2, 3, 4, 5, 6});
  menu("n_xhtoyc");
  EXPECT_EQ(forecast_rows(), 1);
  // The largest pick was 30 the first time and is 6 now, so this field shows that the record was
  // overwritten and not kept.
  EXPECT_EQ(ctx.draw_store.record(draws + 1)[6], 6);
  const std::vector<std::string> to = items("cb_zhyltb_to");
  EXPECT_EQ(std::count(to.begin(), to.end(), "9999999"), 1);
  EXPECT_EQ(to.size(), static_cast<std::size_t>(draws + 1));
}

TEST_F(omission_tabs, a_wrong_pick_count_only_tells_the_count) {
  show_tab(fxd_zhyltb);
  const int draws = ctx.draw_store.count();
  for (const std::vector<int>& picks : {std::vector<int>{1, 2, 3, 4, 5}, std::vector<int>{7}}) {
    pick(picks);  // 5, then 6 with 7 added
    // Five picks are still there from the first pass. 7 makes six, which would be imported, so 8
    // is added to reach seven and test the count from above as well.
    if (picks.size() == 1) pick({8});
    boxes.expect_message("选号区红号个数应为6个");
    menu("n_xhtoyc");
  }
  EXPECT_EQ(ctx.draw_store.count(), draws);
  EXPECT_NE(items("cb_zhyltb_to").back(), "9999999");
}

TEST_F(omission_tabs, clearing_the_picks_keeps_the_forecast_row) {
  show_tab(fxd_zhyltb);
  pick({1, 2, 3, 4, 5, 6});
  // Checked before clearing, so that the unpainted cell further down proves a change and not a
  // cell that never showed its pick.
  EXPECT_TRUE(painted(red(), 3, pick_row(red())));
  menu("n_xhtoyc");
  menu("n_clearxh");
  EXPECT_FALSE(painted(red(), 3, pick_row(red())));
  EXPECT_EQ(forecast_rows(), 1);
  boxes.expect_message("选号区红号个数应为6个");
  menu("n_xhtoyc");  // nothing is picked any more
}

TEST_F(omission_tabs, clearing_the_forecast_row_drops_only_a_last_entry_that_is_it) {
  show_tab(fxd_zhyltb);
  const std::vector<std::string> before = items("cb_zhyltb_to");
  menu("n_clearyc");  // no forecast row: nothing changes
  EXPECT_EQ(items("cb_zhyltb_to"), before);

  // A forecast row written elsewhere, the lists not refilled since.
  ASSERT_TRUE(write_forecast_row(ctx, {1, 2, 3, 4, 5, 6}));
  menu("n_clearyc");
  EXPECT_EQ(forecast_rows(), 0);
  EXPECT_EQ(items("cb_zhyltb_to"), before);  // the last real draw stays listed
  EXPECT_EQ(items("cb_ws_to").size(), before.size());

  // This time the import itself lists the forecast row, so the last entry is the one to drop and
  // the selected end goes back to the last real draw.
  pick({1, 2, 3, 4, 5, 6});
  menu("n_xhtoyc");
  menu("n_clearyc");
  EXPECT_EQ(items("cb_zhyltb_to"), before);
  EXPECT_EQ(control<combo_box>("cb_zhyltb_to")->text_u8(), before.back());
  EXPECT_EQ(red()->text(0, pick_row(red()) - 1), before.back());  // the table was rebuilt
}

TEST_F(omission_tabs, a_page_show_clears_the_picks_and_lists_the_forecast_row) {
  show_tab(fxd_zhyltb);
  pick({1, 2, 3, 4, 5, 6});
  // Written straight to the store, past the menu, so it is the page show that has to bring the row
  // into the lists of both tabs.
  ASSERT_TRUE(write_forecast_row(ctx, {1, 2, 3, 4, 5, 6}));
  show_page();
  EXPECT_EQ(items("cb_zhyltb_to").back(), "9999999");
  EXPECT_EQ(items("cb_ws_startfrom").back(), "9999999");
  EXPECT_EQ(red()->text(0, pick_row(red()) - 1), "预测区");
  EXPECT_FALSE(painted(red(), 3, pick_row(red())));
  // The refused import shows that the picks are gone from the state behind the table and not just
  // from its painting.
  boxes.expect_message("选号区红号个数应为6个");
  menu("n_xhtoyc");
}

TEST_F(omission_tabs, right_presses_open_the_pick_menu_on_the_pick_row_and_the_display_menu_elsewhere) {
  show_tab(fxd_zhyltb);
  press(red(), mouse_button::right, 4, pick_row(red()));
  EXPECT_TRUE(w->pm2->isVisible());
  EXPECT_FALSE(w->pm1->isVisible());
  // Hidden by hand, otherwise the menu would still be visible when the next press is checked for
  // not opening it.
  w->pm2->hide();
  press(red(), mouse_button::right, 4, pick_row(red()) - 1);
  EXPECT_TRUE(w->pm1->isVisible());
  EXPECT_FALSE(w->pm2->isVisible());
  w->pm1->hide();
  EXPECT_FALSE(painted(red(), 4, pick_row(red())));  // a right press picks nothing
}

TEST_F(omission_tabs, tail_picks_cycle_and_a_right_press_clears_them) {
  show_tab(fxd_ws_zqyltb);
  string_grid* g = tail();
  EXPECT_EQ(g->col_count(), 10 + 2);
  EXPECT_EQ(g->text(1, 0), "0");
  const int row = pick_row(g);
  // Digit d stands in column d + 1, so column 4 is the tail 3. This press gives the first mark,
  // three more go through 2 and 3 back to none.
  press(g, mouse_button::left, 4, row);
  EXPECT_TRUE(painted(g, 4, row));
  for (int i = 0; i < 3; ++i) press(g, mouse_button::left, 4, row);  // 2, 3, back to 0
  EXPECT_FALSE(painted(g, 4, row));
  press(g, mouse_button::left, 4, row);
  press(g, mouse_button::left, 7, row);
  // Column 2 was not picked; the press there still clears columns 4 and 7, so it acts on the whole
  // row and not on the cell under it.
  press(g, mouse_button::right, 2, row);
  EXPECT_FALSE(painted(g, 4, row));
  EXPECT_FALSE(painted(g, 7, row));
  EXPECT_FALSE(w->pm2->isVisible());
}

TEST_F(omission_tabs, automatic_scrolling_moves_one_row_within_the_table) {
  show_tab(fxd_zhyltb);
  string_grid* g = red();
  // Row 0 is the header, so 1 is the topmost position and the step of -1 has to leave it there.
  g->set_top_row(1);
  w->tab_scroll[fxd_zhyltb](-1);
  EXPECT_EQ(g->top_row(), 1);
  w->tab_scroll[fxd_zhyltb](1);
  EXPECT_EQ(g->top_row(), 2);
  w->tab_scroll[fxd_zhyltb](-1);
  EXPECT_EQ(g->top_row(), 1);
}

TEST_F(omission_tabs, options_rebuild_and_a_zone_count_that_is_no_number_is_refused) {
  show_tab(fxd_zhyltb);
  // Setting the index in code does not run the change handler, so the table is rebuilt by the
  // button click that follows.
  control<combo_box>("cb_sortaccofq")->set_item_index(2);  // silent in code
  control<button>("b_zhyltb")->click();
  EXPECT_EQ(red()->text(1, 0), "2");  // even numbers first
  control<combo_box>("cb_fq")->set_text_u8("x");
  boxes.expect_error("'x' 不是有效的整数值");
  control<button>("b_zhyltb")->click();
  testing::process_events();
}

TEST_F(omission_tabs, the_display_mode_redraws_the_table_with_squares_and_no_number) {
  show_tab(fxd_zhyltb);
  const int r = pick_row(red()) - 1;
  // Looks along the last draw for a cell whose text is its own number, which marks a number that
  // was drawn. Without one, hit ends at 34 and the assertion stops the test.
  int hit = 1;
  while (hit <= 33 && red()->text(hit, r) != std::to_string(hit)) ++hit;
  ASSERT_LE(hit, 33);
  const QImage ball = red()->viewport()->grab().toImage();
  w->display_mode = 3;
  w->tab_refresh[fxd_zhyltb]();
  testing::process_events();
  const QImage square = red()->viewport()->grab().toImage();
  const tesmira::rect cell = red()->cell_rect(hit, r);
  // One different pixel within the cell is enough; right and bottom are exclusive.
  bool differs = false;
  for (int x = cell.left; x < cell.right; ++x)
    for (int y = cell.top; y < cell.bottom; ++y) differs = differs || ball.pixel(x, y) != square.pixel(x, y);
  EXPECT_TRUE(differs);
}

TEST_F(omission_tabs, on_the_map_the_menu_works_through_the_map_hooks_and_elsewhere_picks_do_nothing) {
  std::vector<std::int32_t> map_picked = {4, 8, 15, 16, 23, 33};
  int cleared = 0, refreshed = 0;
  show_tab(fxd_fbd);  // the map built first, its hooks then replaced
  w->map_picks = [&] { return map_picked; };
  w->map_clear_picks = [&] { ++cleared; };
  w->map_refresh = [&] { ++refreshed; };
  const int draws = ctx.draw_store.count();

  show_tab(fxd_cgd);
  menu("n_xhtoyc");
  menu("n_clearxh");
  EXPECT_EQ(ctx.draw_store.count(), draws);
  EXPECT_EQ(cleared + refreshed, 0);

  show_tab(fxd_fbd);
  // Showing the map again may refresh it, so the count starts anew here: import gives 1, clearing
  // the picks 2, the refused import adds none, and clearing the forecast row gives 3.
  refreshed = 0;
  menu("n_xhtoyc");
  ASSERT_EQ(ctx.draw_store.count(), draws + 1);
  EXPECT_EQ(ctx.draw_store.record(draws + 1)[3], 15);
  EXPECT_EQ(refreshed, 1);
  menu("n_clearxh");
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(refreshed, 2);
  // Five numbers are left, so the import must be refused although the picks come from the hook and
  // not from a table.
  map_picked.pop_back();
  boxes.expect_message("选号区红号个数应为6个");
  menu("n_xhtoyc");
  menu("n_clearyc");
  EXPECT_EQ(ctx.draw_store.count(), draws);
  EXPECT_EQ(refreshed, 3);
}

TEST_F(omission_tabs, picks_are_painted_as_special_numbers_while_blue_hits_are_shown) {
  show_tab(fxd_zhyltb);
  w->display_mode = 1;  // balls without their number
  // Red minus blue, summed over the pick cell. White and grey add 0, a pure red pixel +255 and a
  // pure blue one -255, so the sign tells the colour of the ball whatever its size.
  const auto redness = [&](int c) {
    const QImage img = red()->viewport()->grab().toImage();
    const tesmira::rect cell = red()->cell_rect(c, pick_row(red()));
    long long r = 0, b = 0;
    for (int x = cell.left; x < cell.right; ++x)
      for (int y = cell.top; y < cell.bottom; ++y) {
        const QColor px(img.pixel(x, y));
        r += px.red();
        b += px.blue();
      }
    return r - b;
  };
  // display_mode is a plain assignment, so the click is what brings the new mode into the table
  // before the pick.
  control<button>("b_zhyltb")->click();
  pick({5});
  EXPECT_GT(redness(5), 0);
  control<radio_button>("rb_show_spec")->set_checked(true);  // rebuilds; the pick stays
  EXPECT_LT(redness(5), 0);
}

// A kind of 0 .. 9: the pick of 0 is a pick like any other, and is cleared.
struct omission_tabs_from_zero : omission_tabs {
  void before_history() override { test::use_kind(ctx, 1, 0, 9, 0, 0, 0); }
};

TEST_F(omission_tabs_from_zero, a_pick_of_0_is_imported_and_cleared) {
  show_tab(fxd_zhyltb);
  ASSERT_EQ(red()->text(1, 0), "0");
  // Column 1 is the number 0 here. The refusal after clearing proves that the pick was removed,
  // and the second press that a 0 counts towards the one number wanted.
  press(red(), mouse_button::left, 1, pick_row(red()));
  menu("n_clearxh");
  boxes.expect_message("选号区红号个数应为1个");
  menu("n_xhtoyc");
  press(red(), mouse_button::left, 1, pick_row(red()));
  menu("n_xhtoyc");
  EXPECT_EQ(ctx.draw_store.record(ctx.draw_store.count())[1], 0);
  EXPECT_EQ(forecast_rows(), 1);
}

}  // namespace
}  // namespace tesmira

// 红号分布图 on the page: the map of the last draws with its bars, picks of
// the pick row by click and their clearing, the menus of a right press, the
// wheel and the timer step (and its end at a failed redraw), the two views,
// the display mode, and the cold/hot thresholds kept in the settings file
// across a restart.

#include "analysis/qt/tab_map.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "analysis/distribution_map.h"
#include "analysis/qt/fxd_fixture.h"
#include "shell/qt/tf_coldhotset.h"
#include "shell/startup.h"

namespace tesmira {
namespace {

struct map_tab : test::fxd_fixture {
  explicit map_tab(test::fxd_setup s = {}) : fxd_fixture(std::move(s)) {}
  fbd_map* map = nullptr;

  void SetUp() override {
    fxd_fixture::SetUp();
    if (HasFatalFailure()) return;
    show_tab(fxd_fbd);
    map = w->findChild<fbd_map*>("fbd_map");
    ASSERT_NE(map, nullptr);
  }

  t_s_grid& grid() { return map->grid; }
  // A press in the middle of grid cell (col, row), as the image reports it.
  void press(mouse_button b, int col, int row) {
    const t_s_cell& c = grid().cell(col, row);
    // Past the fixed column the image shows the grid scrolled by its offset,
    // one pixel further (its copy starts there).
    const int x = grid().target.left + c.x + c.width / 2 +
                  (col >= grid().fixed_columns ? 1 - grid().scroll_offset : 0);
    const int y = grid().target.top + c.y + c.height / 2;
    map->image->on_mouse_down(b, x, y);
  }
  int pick_row() const { return map->map.pick_grid_row(); }
  // Column of number n.
  static int col(int n) { return n + 1; }
  void pick(int n, mouse_button b = mouse_button::left) { press(b, col(n), pick_row()); }
};

TEST_F(map_tab, showing_the_tab_draws_the_last_draws_and_the_pick_row) {
  ASSERT_TRUE(drawn(map->image));
  const int v = grid().visible_rows;
  EXPECT_GT(v, 20);
  EXPECT_LE(v, 38);
  EXPECT_EQ(map->sb_v->minimum(), 1);
  EXPECT_EQ(map->sb_v->maximum(), 200);
  EXPECT_EQ(map->sb_v->position(), 200 - v + 2);
  EXPECT_EQ(map->sb_v->pageStep(), 10);
  EXPECT_EQ(grid().get_text(0, map_fixed_rows + v - 2), std::to_string(ctx.draw_store.record(200)[0]));
  EXPECT_EQ(grid().get_text(0, pick_row()), "选号区");
  EXPECT_EQ(map->cb_fbd->text_u8(), "标识二个以上连号,重号,斜连号");
  EXPECT_EQ(map->cb_fbd->count(), 13);
  EXPECT_TRUE(map->rb_fbd_gl->checked());
  EXPECT_FALSE(map->b_fbd_lwr->isEnabled());
  // The image fills the sheet's width but for the scroll bar.
  EXPECT_GT(map->image->bitmap_width(), 1200);
}

TEST_F(map_tab, picks_toggle_up_to_the_main_count_and_go_to_the_pick_menu_in_order) {
  for (int n : {30, 4, 17, 9, 22}) pick(n);
  pick(1, mouse_button::middle);  // any button but the right one picks
  EXPECT_EQ(w->map_picks(), (std::vector<std::int32_t>{1, 4, 9, 17, 22, 30}));
  EXPECT_EQ(grid().cell(col(17), pick_row()).text, "17");
  EXPECT_EQ(grid().cell(col(17), pick_row()).mark.kind, 1);
  // A seventh pick changes nothing at all.
  pick(33);
  EXPECT_EQ(w->map_picks().size(), 6u);
  EXPECT_EQ(grid().cell(col(33), pick_row()).mark.kind, 0);
  // A picked cell loses its pick.
  pick(9);
  EXPECT_EQ(w->map_picks(), (std::vector<std::int32_t>{1, 4, 17, 22, 30}));
  EXPECT_EQ(grid().cell(col(9), pick_row()).mark.kind, 0);
  // Presses on the issue and draw columns of the pick row pick nothing.
  press(mouse_button::left, 0, pick_row());
  press(mouse_button::left, 1, pick_row());
  EXPECT_EQ(w->map_picks().size(), 5u);
  // The picks outlive a redraw and a scroll away and back.
  map->sb_v->set_position(100);
  map->sb_v->set_position(map->sb_v->maximum() - grid().visible_rows + 2);
  EXPECT_EQ(w->map_picks().size(), 5u);
  EXPECT_EQ(grid().cell(col(22), pick_row()).text, "22");
}

TEST_F(map_tab, a_right_press_opens_the_pick_menu_on_the_pick_row_and_the_display_menu_on_a_draw) {
  int pick_menu = 0, display_menu = 0;
  QObject::connect(w->pm2, &QMenu::aboutToShow, w.get(), [&pick_menu] { ++pick_menu; });
  QObject::connect(w->pm1, &QMenu::aboutToShow, w.get(), [&display_menu] { ++display_menu; });
  press(mouse_button::right, col(5), pick_row());
  EXPECT_EQ(pick_menu, 1);
  EXPECT_EQ(display_menu, 0);
  w->pm2->hide();
  EXPECT_TRUE(w->map_picks().empty());  // the right button never picks
  press(mouse_button::right, col(5), map_fixed_rows + 3);
  EXPECT_EQ(display_menu, 1);
  w->pm1->hide();
  EXPECT_EQ(grid().selected_record, 0);  // nor highlights
  press(mouse_button::right, col(5), 0);  // a header: nothing
  EXPECT_EQ(pick_menu + display_menu, 2);
  // The left button highlights the draw.
  press(mouse_button::left, col(5), map_fixed_rows + 3);
  EXPECT_EQ(grid().selected_record, grid().first_record + 3);
  EXPECT_EQ(grid().cell(0, map_fixed_rows + 3).background, grid_highlight_colour);
}

TEST_F(map_tab, the_wheel_and_the_timer_move_one_draw_and_hold_at_the_last) {
  const int last = map->sb_v->maximum();
  map->sb_v->set_position(last);
  EXPECT_EQ(grid().first_record, last);
  w->FormMouseWheel(-120);  // towards later draws
  EXPECT_EQ(map->sb_v->position(), last);
  w->FormMouseWheel(120);
  EXPECT_EQ(map->sb_v->position(), last - 1);
  EXPECT_EQ(grid().first_record, last - 1);
  EXPECT_EQ(grid().get_text(0, map_fixed_rows), std::to_string(ctx.draw_store.record(last - 1)[0]));
  w->tab_scroll[fxd_fbd](-1);
  EXPECT_EQ(grid().first_record, last - 2);
  w->tab_scroll[fxd_fbd](+1);
  EXPECT_EQ(grid().first_record, last - 1);
  map->sb_v->set_position(1);
  w->FormMouseWheel(120);
  EXPECT_EQ(map->sb_v->position(), 1);
}

TEST_F(map_tab, a_redraw_that_fails_while_scrolling_stops_the_scrolling_with_one_box) {
  map->fill = [](canvas&, std::int32_t, std::int32_t) -> std::string { throw std::runtime_error("绘图失败"); };
  w->pm_item_veryquick->trigger();
  w->n_scroll_up->trigger();  // the map stands on its last draws
  boxes.expect_error("绘图失败");
  w->pm_item_startmove->trigger();
  ASSERT_TRUE(w->timers[t_redfbd_scroll]->enabled());
  // The first tick's box, then three ticks' time at 特快: a timer left
  // running would open a box each.
  ASSERT_TRUE(testing::run_events_until([&] { return !boxes.shown().empty(); }, 20000));
  testing::run_events_for(700);
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_FALSE(w->timers[t_redfbd_scroll]->enabled());
  EXPECT_FALSE(w->pm_item_startmove->isChecked());
  EXPECT_TRUE(w->N_stopmove->isChecked());
}

TEST_F(map_tab, the_two_views_switch_their_controls_and_the_display_mode_redraws) {
  map->rb_fbd_lwr->set_checked(true);
  EXPECT_TRUE(map->b_fbd_lwr->isEnabled());
  EXPECT_FALSE(map->cb_fbd->isEnabled());
  EXPECT_EQ(grid().cell(1, map_fixed_rows).font.colour, map_coldhot_draw_colour);
  EXPECT_EQ(grid().cell(col(33), map_fixed_rows).text, "33");  // every number shows in this view
  map->rb_fbd_gl->set_checked(true);
  EXPECT_FALSE(map->b_fbd_lwr->isEnabled());
  EXPECT_TRUE(map->cb_fbd->isEnabled());
  EXPECT_EQ(grid().cell(1, map_fixed_rows).font.colour, colors::red);

  const int row = map_fixed_rows + 1;
  const int c = col(ctx.draw_store.record(grid().first_record + 1)[1]);
  EXPECT_FALSE(grid().cell(c, row).text.empty());
  w->display_mode = 3;  // 方块
  w->tab_refresh[fxd_fbd]();
  EXPECT_EQ(grid().cell(c, row).text, "");
  EXPECT_EQ(grid().cell(c, row).mark.sprite_variant, 0);
  EXPECT_EQ(grid().cell(c, row).mark.kind, 1);
}

TEST_F(map_tab, thresholds_typed_in_the_dialog_redraw_the_map_and_survive_a_restart) {
  map->rb_fbd_lwr->set_checked(true);
  Tf_coldhotset& d = map->coldhot_dialog();
  QTimer::singleShot(0, &d, [&d] {
    EXPECT_EQ(d.e_qsfield->text_u8(), "30");
    d.e_qsfield->set_text_u8("12");
    d.e_cold->set_text_u8("1");
    d.e_hot->set_text_u8("99");
    d.b_ok->click();
  });
  map->b_fbd_lwr->click();
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 12);
  EXPECT_EQ(ctx.coldhot.hot_min, 99);
  // Redrawn with the new bound: no number can be hot.
  for (int r = map_fixed_rows; r < map_fixed_rows + grid().visible_rows; ++r)
    for (int n = 1; n <= 33; ++n) {
      const t_s_cell& cell = grid().cell(col(n), r);
      if (!cell.text.empty()) {
        EXPECT_NE(cell.mark.sprite_index, 0) << r << " " << n;
      }
    }

  // A restart: a fresh settings file reader and context, as the start-up makes them.
  settings_store again(dir.file("config"));
  app_context fresh;
  read_coldhot_settings(fresh, again);
  EXPECT_EQ(fresh.coldhot.cold_hot_window, 12);
  EXPECT_EQ(fresh.coldhot.cold_max, 1);
  EXPECT_EQ(fresh.coldhot.hot_min, 99);
  ASSERT_TRUE(again.open_key(settings_key, false));
  EXPECT_EQ(again.read_integer("qs"), 12);
  EXPECT_EQ(again.read_integer("coldcs"), 1);
  EXPECT_EQ(again.read_integer("hotcs"), 99);
  // The special numbers' thresholds are not the map's.
  EXPECT_EQ(fresh.coldhot.special_cold_hot_window, 16);
  EXPECT_EQ(fresh.coldhot.special_hot_min, 2);
}

TEST_F(map_tab, a_cancelled_or_mistyped_threshold_keeps_the_values) {
  Tf_coldhotset& d = map->coldhot_dialog();
  map->rb_fbd_lwr->set_checked(true);
  boxes.expect_error();
  QTimer::singleShot(0, &d, [&d] {
    d.e_hot->set_text_u8("x");
    d.b_ok->click();  // refused with the conversion box; the dialog stays
    QTimer::singleShot(0, &d, [&d] { d.b_cancel->click(); });
  });
  map->b_fbd_lwr->click();
  EXPECT_EQ(ctx.coldhot.hot_min, 8);
  settings_store again(dir.file("config"));
  app_context fresh;
  fresh.coldhot.hot_min = -1;
  read_coldhot_settings(fresh, again);
  EXPECT_EQ(fresh.coldhot.hot_min, 8);
}

TEST_F(map_tab, the_pick_menu_turns_the_map_picks_into_the_forecast_row_and_back) {
  auto item = [this](const char* name) {
    QAction* a = w->pm2->findChild<QAction*>(name);
    if (!a) ADD_FAILURE() << name;
    return a;
  };
  const int v = grid().visible_rows;
  for (int n : {5, 1, 33}) pick(n);
  boxes.expect_message("选号区红号个数应为6个");
  item("n_xhtoyc")->trigger();
  EXPECT_EQ(ctx.draw_store.count(), 200);
  for (int n : {12, 20, 28}) pick(n);
  item("n_xhtoyc")->trigger();
  ASSERT_EQ(ctx.draw_store.count(), 201);
  const draw_record& f = ctx.draw_store.record(201);
  EXPECT_EQ(f[0], forecast_issue);
  EXPECT_EQ(std::vector<std::int32_t>(f.f.begin() + 1, f.f.begin() + 7),
            (std::vector<std::int32_t>{1, 5, 12, 20, 28, 33}));
  // The forecast row takes the map's last row; the pick row waits below it.
  EXPECT_EQ(grid().get_text(0, map_fixed_rows + v - 1), "预测区");
  EXPECT_EQ(grid().get_text(1, map_fixed_rows + v - 1), "01 05 12 20 28 33 - 01 ");
  EXPECT_EQ(grid().cell(col(12), map_fixed_rows + v - 1).mark.kind, 1);
  EXPECT_EQ(map->sb_v->maximum(), 201);
  item("n_clearyc")->trigger();
  EXPECT_EQ(ctx.draw_store.count(), 200);
  EXPECT_EQ(grid().get_text(0, map_fixed_rows + v - 1), "选号区");
  EXPECT_EQ(grid().cell(col(12), pick_row()).text, "12");
  item("n_clearxh")->trigger();
  EXPECT_TRUE(w->map_picks().empty());
  EXPECT_EQ(grid().cell(col(12), pick_row()).mark.kind, 0);
}

// A kind of 49 numbers: the pick row reaches the grid's column 50.
struct wide_map_tab : map_tab {
  wide_map_tab() : map_tab(test::fxd_setup{.sheet_size = {900, 700}}) {}
  void before_history() override { test::use_kind(ctx, 6, 1, 49, 1, 1, 16); }
};

TEST_F(wide_map_tab, a_map_wider_than_its_image_scrolls_and_picks_where_it_shows) {
  const int image = map->image->bitmap_width();
  ASSERT_GT(grid().total_width, image);
  EXPECT_EQ(map->sb_h->minimum(), 1);
  EXPECT_EQ(map->sb_h->maximum(), grid().total_width - image + 30);
  EXPECT_EQ(map->sb_h->singleStep(), 10);
  EXPECT_EQ(map->sb_h->pageStep(), 50);
  map->sb_h->set_position(map->sb_h->maximum());
  EXPECT_EQ(grid().scroll_offset, map->sb_h->maximum());
  pick(49);
  pick(45);
  EXPECT_EQ(w->map_picks(), (std::vector<std::int32_t>{45, 49}));
  // The issue column stays where it was: a press there picks nothing.
  press(mouse_button::left, 0, pick_row());
  EXPECT_EQ(w->map_picks().size(), 2u);
}

TEST_F(wide_map_tab, clearing_the_pick_row_clears_every_pick_up_to_the_last_column) {
  EXPECT_EQ(grid().columns_used, 51);
  for (int n : {1, 33, 34, 48, 49}) pick(n);
  ASSERT_EQ(w->map_picks(), (std::vector<std::int32_t>{1, 33, 34, 48, 49}));
  w->map_clear_picks();
  w->map_refresh();
  EXPECT_TRUE(w->map_picks().empty());
  for (int c = 0; c < map_grid_columns; ++c) {
    const t_s_cell& cell = grid().cell(c, pick_row());
    EXPECT_EQ(cell.picked, 0) << c;
    EXPECT_EQ(cell.mark.kind, 0) << c;
    if (c >= 2) {
      EXPECT_EQ(cell.text, "") << c;
    }
  }
  // The row takes six new picks afterwards.
  for (int n : {2, 3, 5, 7, 11, 49}) pick(n);
  EXPECT_EQ(w->map_picks().size(), 6u);
}

}  // namespace
}  // namespace tesmira

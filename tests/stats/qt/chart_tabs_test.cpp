// The three chart tabs of 更多图表 on the page: what creation writes and
// fills, a fresh chart with its bars, picks kept by 刷新 and dropped by a
// view change, the wheel, automatic scrolling from pm_zsd and its end when
// the tab or the page is left or a step fails, 清除选号区 on the active tab
// only, the field chart's styles and matrix files, and the kinds and
// matrices that do not fit.

#include <stdexcept>

#include <gtest/gtest.h>

#include <QLineEdit>
#include "platform/qt/desktop.h"

#include "stats/moredb_charts.h"
#include "stats/qt/moredb_chart.h"
#include "stats/qt/moredb_fixture.h"
#include "platform_qt/typing.h"

namespace tesmira {
namespace {

struct chart_tabs : test::moredb_fixture {
  explicit chart_tabs(test::moredb_setup s = {}) : moredb_fixture(std::move(s)) {}

  moredb_chart* chart(const char* name) {
    auto* c = w->findChild<moredb_chart*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // A press in the middle of grid cell (col, row) of a chart, as its image reports it.
  void press(moredb_chart* c, mouse_button b, int col, int row) {
    const t_s_cell& cell = c->grid.cell(col, row);
    const int x = c->grid.target.left + cell.x + cell.width / 2 +
                  (col >= c->grid.fixed_columns ? 1 - c->grid.scroll_offset : 0);
    const int y = c->grid.target.top + cell.y + cell.height / 2;
    c->image->on_mouse_down(b, x, y);
  }
  void pick(moredb_chart* c, int col) { press(c, mouse_button::left, col, c->map.pick_grid_row()); }
  std::vector<std::int32_t> picks(moredb_chart* c) { return c->map.picks(); }
  void choose_style(int index) {
    auto* style = control<combo_box>("cb_tyzsd_style");
    style->setCurrentIndex(index);
    emit style->activated(index);
    testing::process_events();
  }
};

TEST_F(chart_tabs, creation_writes_the_style_list_and_sets_the_menu_and_timers_as_at_start) {
  const std::vector<std::string> styles = read_save_file("tyzsdstyle.txt");
  ASSERT_EQ(styles.size(), 10u);
  EXPECT_EQ(styles[0], "田野走势图1");
  auto* style = control<combo_box>("cb_tyzsd_style");
  EXPECT_EQ(style->count(), 10);
  EXPECT_EQ(style->item_index(), 0);
  auto* zones = control<combo_box>("cb_extend_fq");
  EXPECT_EQ(zones->count(), 10);
  EXPECT_EQ(zones->item_u8(0), "2");
  EXPECT_EQ(zones->text_u8(), "3");
  EXPECT_TRUE(w->mi_zsd_stop->isChecked());
  EXPECT_FALSE(w->mi_zsd_start->isChecked());
  // Two check marks, not a radio group.
  EXPECT_EQ(w->mi_zsd_start->actionGroup(), nullptr);
  EXPECT_EQ(w->mi_zsd_stop->actionGroup(), nullptr);
  EXPECT_TRUE(w->n_scroll_down->isChecked());
  EXPECT_TRUE(w->mi_zsd_slow->isChecked());
  EXPECT_EQ(w->n_clear->text().toStdString(), "清除选号区");
  for (const char* name : {"T_whfb", "t_extend", "t_tyzsd"}) {
    auto* t = control<timer>(name);
    EXPECT_FALSE(t->enabled()) << name;
    EXPECT_EQ(t->interval(), 1000) << name;
  }
  EXPECT_EQ(w->code_colors()[1], rgb(255, 255, 0));
  EXPECT_FALSE(control<radio_button>("rb_txfb_c5ys")->isEnabled());
}

TEST_F(chart_tabs, a_fresh_chart_ends_with_the_last_draws_and_the_pick_row) {
  show_tab(moredb_whfb);
  moredb_chart* c = chart("whfb_chart");
  ASSERT_TRUE(drawn(c->image));
  const int v = c->grid.visible_rows;
  ASSERT_GT(v, 20);
  EXPECT_EQ(c->sb_v->maximum(), 200);
  EXPECT_EQ(c->sb_v->position(), 200 - v + 2);
  EXPECT_EQ(c->sb_v->pageStep(), 10);
  EXPECT_EQ(c->grid.get_text(0, c->map.pick_grid_row()), "选号区");
  EXPECT_EQ(c->grid.get_text(0, c->map.pick_grid_row() - 1), std::to_string(ctx.draw_store.record(200)[0]));
  // Scrolling to the end shows the last draw at the top and the pick row below it.
  c->sb_v->set_position(200);
  EXPECT_EQ(c->grid.get_text(0, 2), std::to_string(ctx.draw_store.record(200)[0]));
  EXPECT_EQ(c->grid.get_text(0, 3), "选号区");
}

TEST_F(chart_tabs, picks_move_within_a_ball_survive_refresh_and_go_with_another_view) {
  show_tab(moredb_whfb);
  moredb_chart* c = chart("whfb_chart");
  pick(c, 1 + 3);
  pick(c, 1 + 7);  // the same ball: the pick moves
  pick(c, 12 + 2);
  EXPECT_EQ(picks(c), (std::vector<std::int32_t>{8, 14}));
  EXPECT_EQ(c->grid.get_text(8, c->map.pick_grid_row()), "7");
  pick(c, 14);  // a second click removes it
  EXPECT_EQ(picks(c), std::vector<std::int32_t>{8});
  // A draw row clicked is highlighted; scrolling and 刷新 keep everything.
  press(c, mouse_button::left, 0, 5);
  const int selected = c->map.selected_record();
  EXPECT_NE(selected, 0);
  c->sb_v->set_position(c->sb_v->position() - 3);
  const int first = c->map.stored_first_record();
  control<button>("b_txfb_refresh")->run_click();
  EXPECT_EQ(c->map.stored_first_record(), first);
  EXPECT_EQ(picks(c), std::vector<std::int32_t>{8});
  EXPECT_EQ(c->map.selected_record(), selected);
  // 奇偶 starts again on the last page without picks.
  control<radio_button>("rb_txfb_jo")->set_checked(true);
  EXPECT_TRUE(picks(c).empty());
  EXPECT_EQ(c->map.selected_record(), 0);
  EXPECT_EQ(c->sb_v->position(), 200 - c->grid.visible_rows + 2);
  EXPECT_EQ(c->grid.columns_used, 21);
}

TEST_F(chart_tabs, a_chart_starts_afresh_on_another_history_but_keeps_its_picks_over_a_forecast_row) {
  show_tab(moredb_whfb);
  moredb_chart* c = chart("whfb_chart");
  pick(c, 1 + 3);
  c->sb_v->set_position(1);
  // A forecast row written by another page keeps the chart as it was.
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  control<button>("b_txfb_refresh")->run_click();
  EXPECT_EQ(picks(c), std::vector<std::int32_t>{4});
  EXPECT_EQ(c->map.stored_first_record(), 1);
  // Another kind and its draws: the picks of the old one mean nothing. The
  // program tells every window so (the kind switch, the draw-data window).
  w->close_window();
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  test::fill_history(ctx, test::random_rows(ctx, 60));
  w->history_changed();
  show_page();
  show_tab(moredb_whfb);
  EXPECT_TRUE(picks(c).empty());
  EXPECT_EQ(c->map.stored_first_record(), 60 < c->grid.visible_rows ? 1 : 60 - c->grid.visible_rows + 2);
  EXPECT_EQ(c->grid.get_text(0, c->map.pick_grid_row()), "选号区");
}

TEST_F(chart_tabs, a_right_press_highlights_a_draw_and_opens_the_menu_and_in_the_pick_row_only_opens_it) {
  show_tab(moredb_tyzsd);
  moredb_chart* c = chart("tyzsd_chart");
  const int row = c->grid.fixed_rows + 4;
  press(c, mouse_button::right, 3, row);
  EXPECT_EQ(c->map.selected_record(), c->map.record_of_row(row));
  EXPECT_TRUE(w->pm_zsd->isVisible());
  w->pm_zsd->hide();
  press(c, mouse_button::right, 3, c->map.pick_grid_row());
  EXPECT_TRUE(w->pm_zsd->isVisible());
  w->pm_zsd->hide();
  EXPECT_EQ(c->map.selected_record(), c->map.record_of_row(row));
  EXPECT_TRUE(picks(c).empty()) << "the right button never picks";
  // A pick here shows the ball alone.
  pick(c, 3);
  EXPECT_EQ(c->grid.cell(3, c->map.pick_grid_row()).mark.kind, 1);
  EXPECT_EQ(c->grid.get_text(3, c->map.pick_grid_row()), "");
}

TEST_F(chart_tabs, the_wheel_moves_the_active_chart_only) {
  show_tab(moredb_extend);
  moredb_chart* c = chart("extend_chart");
  const int at = c->sb_v->position();
  w->FormMouseWheel(-120);
  EXPECT_EQ(c->sb_v->position(), at + 1);
  w->FormMouseWheel(120);
  w->FormMouseWheel(120);
  EXPECT_EQ(c->sb_v->position(), at - 1);
  w->FormMouseWheel(0);
  EXPECT_EQ(c->sb_v->position(), at - 1);
  show_tab(moredb_zhxt);
  w->FormMouseWheel(-120);
  EXPECT_EQ(c->sb_v->position(), at - 1);
}

TEST_F(chart_tabs, automatic_scrolling_steps_the_active_tab_and_ends_when_the_tab_is_left) {
  show_tab(moredb_extend);
  moredb_chart* c = chart("extend_chart");
  auto* extend_timer = control<timer>("t_extend");
  w->mi_zsd_veryquick->trigger();
  EXPECT_EQ(extend_timer->interval(), 300);
  EXPECT_EQ(control<timer>("T_whfb")->interval(), 1000);
  w->mi_zsd_start->trigger();
  EXPECT_TRUE(extend_timer->enabled());
  EXPECT_TRUE(w->mi_zsd_start->isChecked());
  EXPECT_FALSE(w->mi_zsd_stop->isChecked());
  c->sb_v->set_position(1);
  w->n_scroll_up->trigger();
  w->chart_timer_tick(moredb_extend);
  EXPECT_EQ(c->sb_v->position(), 1) << "held at the first draw";
  w->n_scroll_down->trigger();
  w->chart_timer_tick(moredb_extend);
  EXPECT_EQ(c->sb_v->position(), 2);
  EXPECT_EQ(c->grid.first_record, 2);
  show_tab(moredb_whfb);
  w->chart_timer_tick(moredb_extend);
  EXPECT_FALSE(extend_timer->enabled());
  EXPECT_TRUE(w->mi_zsd_stop->isChecked());
  EXPECT_FALSE(w->mi_zsd_start->isChecked());
  EXPECT_EQ(c->sb_v->position(), 2);
}

TEST_F(chart_tabs, a_redraw_that_fails_while_scrolling_stops_the_scrolling_with_one_box) {
  const struct {
    int tab;
    const char* chart;
    const char* timer;
  } cases[] = {{moredb_whfb, "whfb_chart", "T_whfb"},
               {moredb_extend, "extend_chart", "t_extend"},
               {moredb_tyzsd, "tyzsd_chart", "t_tyzsd"}};
  w->n_scroll_up->trigger();  // a fresh chart stands on its last page
  for (const auto& k : cases) {
    SCOPED_TRACE(k.chart);
    show_tab(k.tab);
    w->mi_zsd_veryquick->trigger();
    moredb_chart* c = chart(k.chart);
    auto* t = control<timer>(k.timer);
    const auto fill = c->fill_chart;
    c->fill_chart = [](const chart_request&) -> std::string { throw std::runtime_error("绘图失败"); };
    const std::size_t before = boxes.shown().size();
    boxes.expect_error("绘图失败");
    w->mi_zsd_start->trigger();
    ASSERT_TRUE(t->enabled());
    // The first tick's box, then three ticks' time at 特快: a timer left
    // running would open a box each.
    ASSERT_TRUE(testing::run_events_until([&] { return boxes.shown().size() > before; }, 20000));
    testing::run_events_for(1000);
    EXPECT_EQ(boxes.shown().size(), before + 1);
    EXPECT_FALSE(t->enabled());
    EXPECT_FALSE(w->mi_zsd_start->isChecked());
    EXPECT_TRUE(w->mi_zsd_stop->isChecked());
    c->fill_chart = fill;
  }
}

TEST_F(chart_tabs, another_main_page_in_front_ends_the_scrolling) {
  show_tab(moredb_extend);
  moredb_chart* c = chart("extend_chart");
  auto* t = control<timer>("t_extend");
  w->mi_zsd_veryquick->trigger();
  w->n_scroll_up->trigger();
  w->mi_zsd_start->trigger();
  ASSERT_TRUE(t->enabled());
  // The main window hides the page's sheet when another page comes to the front.
  sheet.hide();
  const int at = c->sb_v->position();
  testing::run_events_for(700);
  EXPECT_FALSE(t->enabled());
  EXPECT_FALSE(w->mi_zsd_start->isChecked());
  EXPECT_TRUE(w->mi_zsd_stop->isChecked());
  EXPECT_EQ(c->sb_v->position(), at);
  EXPECT_TRUE(w->mi_zsd_veryquick->isChecked()) << "the speed is kept";
  // Back in front, it waits for the user to start it again.
  sheet.show();
  testing::process_events();
  EXPECT_FALSE(t->enabled());
}

TEST_F(chart_tabs, clearing_the_pick_row_touches_the_active_tab_only_whatever_its_scroll) {
  show_tab(moredb_whfb);
  moredb_chart* feature = chart("whfb_chart");
  pick(feature, 5);
  show_tab(moredb_extend);
  moredb_chart* extend = chart("extend_chart");
  pick(extend, 2 + 4);
  // The pick row scrolled off screen still loses its picks.
  extend->sb_v->set_position(1);
  w->n_clear->trigger();
  EXPECT_TRUE(picks(extend).empty());
  EXPECT_EQ(picks(feature), std::vector<std::int32_t>{5});
  extend->sb_v->set_position(200);
  EXPECT_EQ(extend->grid.get_text(6, extend->map.pick_grid_row()), "");
}

TEST_F(chart_tabs, a_zone_count_chosen_while_the_counts_are_shown_waits_for_its_view) {
  show_tab(moredb_extend);
  moredb_chart* c = chart("extend_chart");
  auto* zones = control<combo_box>("cb_extend_fq");
  zones->setCurrentIndex(3);  // 5
  emit zones->activated(3);
  EXPECT_EQ(c->grid.columns_used, 51);
  control<radio_button>("rb_extend_fq")->set_checked(true);
  EXPECT_EQ(c->grid.columns_used, 37);
  EXPECT_EQ(c->grid.get_text(2, 0), "5-1分区个数");
}

TEST_F(chart_tabs, the_field_chart_makes_each_styles_matrix_file_when_first_chosen) {
  show_tab(moredb_tyzsd);
  const std::vector<std::string> first = read_save_file("mb_tyd0.jz");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], "田野走势图1");
  EXPECT_EQ(control<edit>("e_tyzsd_qm")->text().toStdString(), "田野走势图1");
  EXPECT_EQ(control<combo_box>("cb_tyzsd_jz_c")->text_u8(), "6");
  EXPECT_FALSE(std::filesystem::exists(save_path("mb_tyd2.jz")));
  choose_style(2);
  EXPECT_EQ(read_save_file("mb_tyd2.jz")[0], "田野走势图3");
  // A file edited outside the program shows at 修改.
  write_save_file("mb_tyd2.jz", {"三列", "3", "2", "01 02 03 ", "04 05 06 "});
  control<button>("b_tyzsd_modify")->run_click();
  moredb_chart* c = chart("tyzsd_chart");
  EXPECT_EQ(control<edit>("e_tyzsd_qm")->text().toStdString(), "三列");
  EXPECT_EQ(control<combo_box>("cb_tyzsd_jz_r")->text_u8(), "2");
  EXPECT_EQ(c->grid.fixed_rows, 3);
  EXPECT_EQ(c->grid.columns_used, 28);
  // A typed style name takes the file of style -1, named by the whole name
  // once the user commits it, not by its first key.
  auto* style = control<combo_box>("cb_tyzsd_style");
  testing::type_into(style, "手输", testing::commit::none);
  EXPECT_FALSE(std::filesystem::exists(save_path("mb_tyd-1.jz")));
  testing::commit_box(style, testing::commit::enter);
  EXPECT_EQ(read_save_file("mb_tyd-1.jz")[0], "手输");
}

TEST_F(chart_tabs, a_matrix_too_wide_for_the_kind_is_refused_and_the_chart_in_force_stays) {
  write_save_file("mb_tyd0.jz", {"宽", "10", "1", "01 02 03 04 05 06 07 08 09 10 "});
  test::use_kind(ctx, 7, 1, 35, 2, 1, 12);
  test::fill_history(ctx, test::random_rows(ctx, 80));
  boxes.expect_message();
  show_tab(moredb_tyzsd);
  moredb_chart* c = chart("tyzsd_chart");
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_NE(boxes.shown().back().text.find("92"), std::string::npos) << boxes.shown().back().text;
  EXPECT_EQ(c->grid.columns_used, 9 * 7) << "the default matrix stays in force";
  EXPECT_TRUE(drawn(c->image));
}

TEST_F(chart_tabs, the_tail_view_says_why_it_cannot_show_nine_balls) {
  test::use_kind(ctx, 7, 1, 35, 2, 1, 12);
  test::fill_history(ctx, test::random_rows(ctx, 80));
  boxes.expect_message();
  show_tab(moredb_whfb);
  moredb_chart* c = chart("whfb_chart");
  EXPECT_EQ(c->grid.columns_used, 0);
  control<radio_button>("rb_txfb_zh")->set_checked(true);
  EXPECT_EQ(c->grid.columns_used, 27);
  EXPECT_TRUE(drawn(c->image));
}

}  // namespace
}  // namespace tesmira

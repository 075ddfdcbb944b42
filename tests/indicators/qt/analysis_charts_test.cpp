// The chart tabs of the analysis window: 均值走势图 and 出现次数统计图 in the
// window, their scroll bars, choices and timers (a failed step ends them),
// with a stand-in for the main window's sheet.

#include <stdexcept>

#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QTimer>

#include "indicators/qt/analysis_window_fixture.h"

namespace tesmira {
namespace {

void wait_ms(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

struct analysis_charts : test::analysis_window_fixture {
  // The sum of the bars of the occurrence chart's first page.
  std::int64_t counted_in_chart() {
    const chart_scene scene = a->views[tab_tjt]->scene_for({1000, 500}, 36);
    std::int64_t n = 0;
    for (const chart_bar& b : scene.panels[0].bars) n += b.parts[0].value;
    return n;
  }
};

TEST_F(analysis_charts, the_mean_chart_tab_has_its_controls_and_follows_its_scroll_bar) {
  show_tab(tab_jzzs);
  t_s_dm& ds = ctx.draw_store;
  auto* sb = control<scroll_bar>("sb_zhzs_h");
  ASSERT_NE(sb, nullptr);
  EXPECT_EQ(sb->minimum(), 1);
  EXPECT_EQ(sb->maximum(), 200);
  EXPECT_EQ(sb->pageStep(), 10);
  EXPECT_EQ(sb->position(), 164);
  EXPECT_EQ(control<combo_box>("cb_jzzsshowqs")->text_u8(), "显示36期");
  EXPECT_TRUE(control<check_box>("cb_cgx")->checked());
  EXPECT_TRUE(control<check_box>("cb_twojz")->checked());
  EXPECT_FALSE(control<check_box>("cb_tenjz")->checked());
  EXPECT_NE(control<QWidget>("Label1"), nullptr);

  // The image is drawn: something other than white in it.
  image_control* image = control<image_control>("i_zhzs");
  const QImage& pic = image->picture();
  ASSERT_GT(pic.width(), 100);
  EXPECT_NE(pic.pixel(30, image->height() - 40), QColor(Qt::white).rgb());

  // Scrolling moves the cursor and redraws from it; the crosshair goes.
  image->on_mouse_move(50, 50);
  ASSERT_TRUE(image->crosshair().has_value());
  sb->set_position(20);
  EXPECT_EQ(ds.recno(), 20);
  EXPECT_FALSE(image->crosshair().has_value());
  recording_canvas cv = drawn(tab_jzzs);
  EXPECT_NE(cv.find_text(std::to_string(ds.record(23)[0])), nullptr);

  // Two lines by default; the ten-draw average comes with its box.
  auto blue_lines = [&] {
    int n = 0;
    for (const canvas_call& c : drawn(tab_jzzs).of(canvas_op::line))
      if (c.pen_state.colour == colors::blue) ++n;
    return n;
  };
  EXPECT_EQ(blue_lines(), 0);
  control<check_box>("cb_tenjz")->set_checked(true);
  EXPECT_EQ(blue_lines(), 36);
  auto* shown = control<combo_box>("cb_jzzsshowqs");
  shown->set_item_index(4);
  shown->on_change();
  EXPECT_EQ(blue_lines(), 66);
  EXPECT_EQ(ds.recno(), 20);
}

TEST_F(analysis_charts, automatic_scrolling_steps_the_bar_and_holds_at_its_end) {
  show_tab(tab_jzzs);
  auto* sb = control<scroll_bar>("sb_zhzs_h");
  a->mi_zsd_startClick();
  EXPECT_TRUE(a->timers[t_jzzs_scroll]->enabled());
  a->scroll_timer_tick(t_jzzs_scroll);
  EXPECT_EQ(sb->position(), 165);
  EXPECT_EQ(ctx.draw_store.recno(), 165);
  a->mi_zsd_leftClick();
  a->scroll_timer_tick(t_jzzs_scroll);
  a->scroll_timer_tick(t_jzzs_scroll);
  EXPECT_EQ(ctx.draw_store.recno(), 163);
  sb->set_position(200);
  a->mi_zsd_rightClick();
  a->scroll_timer_tick(t_jzzs_scroll);
  EXPECT_EQ(sb->position(), 200);
  EXPECT_TRUE(a->timers[t_jzzs_scroll]->enabled());  // runs on until stopped
}

TEST_F(analysis_charts, a_redraw_that_fails_while_scrolling_stops_the_scrolling_with_one_box) {
  show_tab(tab_jzzs);
  a->views[tab_jzzs]->scene_for = [](chart_view::size, std::int32_t) -> chart_scene {
    throw std::runtime_error("绘图失败");
  };
  a->mi_zsd_veryquickClick();
  boxes.expect_error("绘图失败");
  a->mi_zsd_startClick();
  ASSERT_TRUE(a->timers[t_jzzs_scroll]->enabled());
  // The first tick's box, then three ticks' time at 特快: a timer left
  // running would open a box each.
  ASSERT_TRUE(testing::run_events_until([&] { return !boxes.shown().empty(); }, 20000));
  testing::run_events_for(1000);
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_FALSE(a->timers[t_jzzs_scroll]->enabled());
  EXPECT_FALSE(a->mi_zsd_start->isChecked());
  EXPECT_TRUE(a->mi_zsd_stop->isChecked());
}

TEST_F(analysis_charts, closing_the_window_stops_its_timers_and_the_cursor_stays) {
  show_tab(tab_jzzs);
  a->mi_zsd_veryquickClick();
  a->mi_zsd_startClick();
  EXPECT_TRUE(a->timers[t_jzzs_scroll]->enabled());
  wait_ms(350);
  EXPECT_GT(ctx.draw_store.recno(), 164);  // it did scroll while open
  a->close_window();
  ctx.draw_store.go_to(10);
  wait_ms(1000);
  EXPECT_EQ(ctx.draw_store.recno(), 10);
  for (timer* t : a->timers) EXPECT_FALSE(t->enabled()) << t->objectName().toStdString();
  EXPECT_TRUE(a->mi_zsd_stop->isChecked());
  EXPECT_TRUE(a->mi_zsd_veryquick->isChecked());  // the speed is kept
}

TEST_F(analysis_charts, hiding_the_window_stops_its_timers_too) {
  show_tab(tab_jzzs);
  a->mi_zsd_startClick();
  a->pm_item_startmoveClick();
  a->hide_window();
  ctx.draw_store.go_to(10);
  wait_ms(1100);
  EXPECT_EQ(ctx.draw_store.recno(), 10);
  EXPECT_FALSE(a->timers[t_jzzs_scroll]->enabled());
  EXPECT_TRUE(a->N_stopmove->isChecked());
}

TEST_F(analysis_charts, the_occurrence_tab_counts_what_its_controls_ask) {
  show_tab(tab_tjt);
  auto* sb = control<scroll_bar>("sb_tjt");
  auto* combo = control<combo_box>("combo_tjt_nearqs");
  EXPECT_EQ(sb->maximum(), 200);
  EXPECT_EQ(sb->position(), 100);
  EXPECT_EQ(combo->text_u8(), "100");
  EXPECT_TRUE(control<radio_button>("rb_xscs")->checked());
  EXPECT_FALSE(control<combo_box>("me_from")->isEnabled());

  // The scroll bar at 100, "300" chosen: the bar goes to its maximum 200,
  // the combo shows 200, and 200 draws are counted.
  combo->set_text_u8("300");
  combo->on_change();
  EXPECT_EQ(sb->position(), 200);
  EXPECT_EQ(combo->text_u8(), "200");
  control<radio_button>("rb_xsbfb")->set_checked(true);
  // Every one of the 200 first red numbers is counted: the shares add up to 100%.
  const chart_scene scene = a->views[tab_tjt]->scene_for({1000, 500}, 36);
  ASSERT_EQ(scene.panels[0].bars.size(), 33u);
  EXPECT_EQ(scene.panels[0].bars[0].text.back(), '%');
  EXPECT_EQ(counted_in_chart(), 200);

  // "所有" puts the bar at its maximum and the combo on the number of draws.
  sb->set_position(100);
  combo->set_text_u8("所有");
  combo->on_change();
  EXPECT_EQ(sb->position(), 200);
  EXPECT_EQ(combo->text_u8(), "200");
  sb->set_position(3);
  EXPECT_EQ(combo->text_u8(), "3");
  EXPECT_EQ(counted_in_chart(), 3);

  // 自定义 over the lists' stretch: 100 draws.
  control<radio_button>("rb_tjt_self")->set_checked(true);
  EXPECT_TRUE(control<combo_box>("me_from")->isEnabled());
  EXPECT_FALSE(sb->isEnabled());
  EXPECT_EQ(control<QLabel>("l_tjt")->text(), QString::fromUtf8("共100期"));
  EXPECT_EQ(counted_in_chart(), 100);
  EXPECT_EQ(ctx.draw_store.recno(), 164);
}

TEST_F(analysis_charts, a_typed_count_that_is_no_number_ends_with_the_conversion_box) {
  show_tab(tab_tjt);
  auto* combo = control<combo_box>("combo_tjt_nearqs");
  // An emptied box is a count still being typed: no box, nothing counted.
  combo->set_text_u8("");
  emit combo->activated(0);
  testing::process_events();
  combo->set_text_u8("abc");
  boxes.expect_error("'abc' 不是有效的整数值");
  emit combo->activated(0);
  testing::process_events();
  // The same for an issue typed into a list of the custom stretch.
  control<radio_button>("rb_tjt_self")->set_checked(true);
  auto* from = control<combo_box>("me_from");
  from->set_text_u8("20x");
  boxes.expect_error("'20x' 不是有效的整数值");
  emit from->activated(0);
  testing::process_events();
}

TEST_F(analysis_charts, sorting_and_paging_redraw_the_occurrence_chart) {
  show_tab(tab_tjt);
  control<button>("b_downsort")->run_click();
  const chart_scene sorted = a->views[tab_tjt]->scene_for({1000, 500}, 36);
  ASSERT_FALSE(sorted.panels[0].bars.empty());
  const auto& bars = sorted.panels[0].bars;
  for (std::size_t i = 1; i < bars.size(); ++i) EXPECT_GE(bars[i - 1].parts[0].value, bars[i].parts[0].value);
  control<button>("b_cgxs")->run_click();
  auto first_label = [this] { return a->views[tab_tjt]->scene_for({1000, 500}, 36).panels[0].x.labels.front(); };
  EXPECT_EQ(first_label(), "1");
  control<button>("b_tjtnext")->run_click();
  EXPECT_EQ(first_label(), "2");
  control<button>("b_tjtnextpage")->run_click();  // 2 + 35 > 33: nothing
  EXPECT_EQ(first_label(), "2");
}

}  // namespace
}  // namespace tesmira

// The segment trend, omission-value trend and single-value omission tabs of
// the analysis window: their controls, scroll bars, refusals and automatic
// scrolling.

#include <gtest/gtest.h>

#include <QLabel>

#include "indicators/qt/analysis_window_fixture.h"

namespace tesmira {
namespace {

struct analysis_trend_tabs : test::analysis_window_fixture {
  std::size_t points(int tab) { return scene(tab).panels.at(0).lines.at(0).points.size(); }
};

TEST_F(analysis_trend_tabs, the_segment_tab_cuts_on_show_and_its_bar_moves_over_the_segments) {
  show_tab(tab_sjzfdzs);
  EXPECT_EQ(a->status_text(), "红一的按期数分段走势");
  EXPECT_TRUE(drawn(control<image_control>("i_sjzfdzs")));
  EXPECT_EQ(control<combo_box>("cb_qdcd")->text_u8(), "5");
  EXPECT_EQ(control<combo_box>("cb_qdcd")->count(), 17);
  EXPECT_EQ(control<combo_box>("cb_wztj")->text_u8(), "1");
  EXPECT_EQ(control<combo_box>("cb_wztj")->count(), 21);
  EXPECT_EQ(control<combo_box>("cb_xslr")->text_u8(), "区段总和");
  // 200 draws, L = 5, D = 1: 4 + 39 x 5 + 1, 41 segments; the view 20 .. 1.
  auto* sb = control<scroll_bar>("sb_sjzfdzs_h");
  EXPECT_EQ(sb->minimum(), 1);
  EXPECT_EQ(sb->maximum(), 41);
  EXPECT_EQ(sb->pageStep(), 10);
  EXPECT_EQ(sb->position(), 22);
  EXPECT_EQ(points(tab_sjzfdzs), 20u);
  EXPECT_EQ(scene(tab_sjzfdzs).panels[0].notes.back().text, "(共4期)");
  sb->set_position(1);
  EXPECT_EQ(scene(tab_sjzfdzs).panels[0].notes.at(2).text, "(共5期)");
  EXPECT_EQ(scene(tab_sjzfdzs).panels[0].lines[0].points[0].y, ctx.draw_store.record(1)[1]);  // the 1-draw segment
  sb->set_position(41);
  EXPECT_EQ(points(tab_sjzfdzs), 1u);
  EXPECT_EQ(ctx.draw_store.recno(), 164);  // the bar moves no cursor

  auto* length = control<combo_box>("cb_qdcd");
  length->set_text_u8("10");
  length->on_change();
  EXPECT_EQ(sb->maximum(), 21);  // 9 + 19 x 10 + 1
  auto* content = control<combo_box>("cb_xslr");
  content->set_item_index(2);
  content->on_change();
  EXPECT_LE(scene(tab_sjzfdzs).panels[0].lines[0].points[0].y, 33);  // a maximum of red numbers

  // While the user is still typing (an empty box, a lone sign) no box comes
  // and the cut of before stays.
  auto* adjustment = control<combo_box>("cb_wztj");
  length->set_text_u8("");
  length->on_change();
  length->set_text_u8("10");
  adjustment->set_text_u8("-");
  adjustment->on_change();
  EXPECT_EQ(sb->maximum(), 21);
  adjustment->set_text_u8("1");

  // A length of 0 cannot cut: refused with a message, the cut of before stays.
  length->set_text_u8("0");
  boxes.expect_message("区段长度必须是大于0的整数");
  length->on_change();
  EXPECT_EQ(sb->maximum(), 21);
  length->set_text_u8("5x");
  boxes.expect_error("'5x' 不是有效的整数值");
  emit length->activated(0);
  testing::process_events();
}

TEST_F(analysis_trend_tabs, a_length_that_is_no_number_waits_for_the_tab_and_never_breaks_the_windows_show) {
  show_tab(tab_sjzfdzs);
  auto* length = control<combo_box>("cb_qdcd");
  length->set_text_u8("abc");
  analysis_handover h;
  h.caption = "红一";
  h.range_low = 1;
  h.range_high = 33;
  a->show_embedded(h);  // no box: the cut of before stays
  testing::process_events();
  EXPECT_EQ(a->active_tab(), tab_ftc);
  boxes.expect_error("'abc' 不是有效的整数值");
  show_tab(tab_sjzfdzs);
  EXPECT_EQ(control<scroll_bar>("sb_sjzfdzs_h")->maximum(), 41);
}

TEST_F(analysis_trend_tabs, the_omission_value_tab_follows_its_bar_its_scale_and_the_scroll_timer) {
  show_tab(tab_ylzzs);
  EXPECT_TRUE(drawn(control<image_control>("i_ylzzs")));
  auto* sb = control<scroll_bar>("sb_ylzzs_h");
  EXPECT_EQ(sb->maximum(), 200);
  EXPECT_EQ(sb->position(), 164);
  EXPECT_EQ(control<combo_box>("cb_ylzzs")->text_u8(), "显示36期");
  auto* y_max = control<combo_box>("cb_ylzzs_y_max");
  EXPECT_FALSE(y_max->isEnabled());
  EXPECT_EQ(y_max->text_u8(), "100");
  EXPECT_EQ(y_max->count(), 23);
  EXPECT_TRUE(control<radio_button>("rb_ylzzs_dt")->checked());
  // The work columns are filled around the view.
  const std::int32_t o = ctx.draw_store.work_at(164, omission_column);
  EXPECT_EQ(scene(tab_ylzzs).panels[0].lines[0].points[0].y, o);

  control<radio_button>("rb_ylzzs_y_max")->set_checked(true);
  EXPECT_TRUE(y_max->isEnabled());
  EXPECT_EQ(scene(tab_ylzzs).panels[0].y.ymax, 100);
  y_max->set_text_u8("30");
  y_max->on_change();
  EXPECT_EQ(scene(tab_ylzzs).panels[1].y.ymax, 30);
  control<radio_button>("rb_ylzzs_dt")->set_checked(true);
  EXPECT_FALSE(y_max->isEnabled());

  auto* shown = control<combo_box>("cb_ylzzs");
  shown->set_item_index(4);  // 显示66期: to the last draw, 37 points
  shown->on_change();
  EXPECT_EQ(points(tab_ylzzs), 37u);

  a->mi_zsd_rightClick();
  a->mi_zsd_startClick();
  EXPECT_TRUE(a->timers[t_ylzzs_scroll]->enabled());
  a->scroll_timer_tick(t_ylzzs_scroll);
  EXPECT_EQ(sb->position(), 165);
  EXPECT_EQ(ctx.draw_store.recno(), 165);
  EXPECT_EQ(scene(tab_ylzzs).panels[0].x.min, 165);
  a->mi_zsd_stopClick();
}

TEST_F(analysis_trend_tabs, the_single_value_tab_lists_the_chosen_value_and_pages_over_its_occurrences) {
  // Value 1 every fourth draw, the last draw among them: 50 entries, the last
  // 36 shown.
  t_s_dm& ds = ctx.draw_store;
  for (int r = 1; r <= 200; ++r) ds.work_ref(r, test_column) = r % 4 + 1;
  auto* value = control<combo_box>("cb_dgqzylzs");
  ASSERT_EQ(value->count(), 33);
  EXPECT_EQ(value->text_u8(), "1");
  EXPECT_NE(control<QLabel>("l_dgqzylzs"), nullptr);
  show_tab(tab_dgqzylzs);
  EXPECT_TRUE(drawn(control<image_control>("i_dgqzylzs")));
  EXPECT_EQ(scene(tab_dgqzylzs).panels[0].title, "1的遗漏走势");
  EXPECT_EQ(scene(tab_dgqzylzs).panels[1].title, "1的遗漏振幅走势");
  auto* sb = control<scroll_bar>("sb_dgqzylzzs_h");
  const std::int32_t entries = 50;
  EXPECT_EQ(sb->maximum(), entries);
  EXPECT_EQ(sb->position(), entries - 35);
  EXPECT_EQ(points(tab_dgqzylzs), 36u);
  EXPECT_EQ(scene(tab_dgqzylzs).panels[0].lines[0].points.back().y, 3);
  sb->set_position(entries);
  EXPECT_EQ(points(tab_dgqzylzs), 1u);

  // A value the first red number never takes: one entry, every draw.
  value->set_text_u8("33");
  value->on_change();
  const chart_scene never = scene(tab_dgqzylzs);
  ASSERT_EQ(never.panels[0].lines[0].points.size(), 1u);
  EXPECT_EQ(never.panels[0].lines[0].points[0].y, 200);
  EXPECT_EQ(sb->maximum(), 1);

  value->set_text_u8("1a");
  boxes.expect_error("'1a' 不是有效的整数值");
  emit value->activated(0);
  testing::process_events();
}

TEST_F(analysis_trend_tabs, a_range_too_wide_for_the_value_list_is_cut_with_a_note) {
  analysis_handover h;
  h.caption = "和值";
  h.range_low = -999;
  h.range_high = 100000;
  a->show_embedded(h);
  testing::process_events();
  auto* value = control<combo_box>("cb_dgqzylzs");
  EXPECT_EQ(value->count(), 2001);
  EXPECT_EQ(value->text_u8(), "-999");
  show_tab(tab_dgqzylzs);
  EXPECT_NE(a->status_text().find("只列出前 2001 个取值"), std::string::npos);
  EXPECT_EQ(a->status_text().rfind("和值的单个取值遗漏走势", 0), 0u);
}

}  // namespace
}  // namespace tesmira

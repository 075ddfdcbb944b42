// 遗漏次数统计图, 遗漏分布图表 and the range dialog 取值范围及分区 in the
// analysis window, with a stand-in for the main window's sheet.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "charts/qt/omission_grid.h"
#include "indicators/omission_distribution.h"
#include "indicators/qt/analysis_window_fixture.h"
#include "indicators/qt/tf_fqfw.h"
#include "indicators/value_omissions.h"
#include "platform/qt/string_grid.h"
#include "platform_qt/typing.h"

namespace tesmira {
namespace {

struct omission_tabs : test::analysis_window_fixture {
  std::unique_ptr<Tf_fqfw> range_dialog;

  omission_tabs() : analysis_window_fixture({.sheet_size = {1300, 800}}) {}
  void before_show() override {
    range_dialog = std::make_unique<Tf_fqfw>(boxes);
    a->pick_range = [this](std::int32_t low, std::int32_t high) { return range_dialog->pick_range(low, high); };
  }

  void open(std::int32_t low, std::int32_t high) {
    analysis_handover h;
    h.caption = "红一";
    h.range_low = low;
    h.range_high = high;
    a->show_embedded(h);
    testing::process_events();
  }
  chart_panel chart() { return a->views[tab_ylcstjt]->scene_for({1100, 500}, 36).panels[0]; }
  string_grid* grid() { return control<string_grid>("sg_ylfbd"); }
  std::int32_t issue_at(int r) { return ctx.draw_store.record(r)[0]; }
};

TEST_F(omission_tabs, the_count_chart_pages_sorts_and_follows_the_figure_choice) {
  show_tab(tab_ylcstjt);
  EXPECT_EQ(a->status_text(), "红一的遗漏次数统计图");
  EXPECT_EQ(control<combo_box>("me_ylcsfrom")->text_u8(), std::to_string(issue_at(101)));
  chart_panel p = chart();
  ASSERT_EQ(p.bars.size(), 29u);
  EXPECT_EQ(p.x.labels.front(), "1");
  // Every bar is the value's draws since it was last seen in the last 100 draws.
  value_omissions expected;
  compute_value_omissions(ctx, expected, issue_at(101), issue_at(200), 1, 33);
  EXPECT_EQ(p.bars[6].parts[0].value, expected.current_of(7));

  control<button>("Button26")->click();  // 下一页: 30 .. 33
  p = chart();
  ASSERT_EQ(p.bars.size(), 4u);
  EXPECT_EQ(p.x.labels.front(), "30");
  control<button>("Button26")->click();  // nothing further
  EXPECT_EQ(chart().x.labels.front(), "30");
  control<button>("Button25")->click();
  control<button>("Button31")->click();  // 降序显示: the longest omission first
  p = chart();
  std::int32_t longest = 0;
  for (int v = 1; v <= 33; ++v) longest = std::max(longest, expected.current_of(v));
  EXPECT_EQ(p.bars[0].parts[0].value, longest);
  control<button>("Button32")->click();
  EXPECT_EQ(chart().x.labels[4], "5");

  // 显示百分比例 of 出现次数统计图 turns the figures into shares of the stretch.
  show_tab(tab_tjt);
  control<radio_button>("rb_xsbfb")->click();
  show_tab(tab_ylcstjt);
  const std::string share = chart().bars[0].text;
  ASSERT_FALSE(share.empty());
  EXPECT_EQ(share.back(), '%');
  EXPECT_EQ(ctx.draw_store.recno(), 164);
}

TEST_F(omission_tabs, the_computation_runs_behind_the_wait_banner) {
  std::vector<std::string> banner;
  a->host.show_banner = [&](const std::string& text) { banner.push_back(text); };
  a->host.hide_banner = [&] { banner.push_back("hidden"); };
  show_tab(tab_ylcstjt);
  EXPECT_EQ(banner, (std::vector<std::string>{"正在统计中，请稍候。", "hidden"}));
  banner.clear();
  // Gone before the box of a refused stretch.
  control<combo_box>("me_ylcsfrom")->set_text_u8(std::to_string(issue_at(150)));
  control<combo_box>("me_ylcsto")->set_text_u8(std::to_string(issue_at(120)));
  boxes.expect_message(reversed_stretch_message());
  control<button>("Button29")->click();
  EXPECT_EQ(banner, (std::vector<std::string>{"正在统计中，请稍候。", "hidden"}));
}

TEST_F(omission_tabs, a_stretch_ending_before_it_starts_is_refused_with_a_message) {
  show_tab(tab_ylcstjt);
  auto* from = control<combo_box>("me_ylcsfrom");
  from->set_text_u8(std::to_string(issue_at(150)));
  control<combo_box>("me_ylcsto")->set_text_u8(std::to_string(issue_at(120)));
  boxes.expect_message(reversed_stretch_message());
  control<button>("Button29")->click();
  for (const chart_bar& b : chart().bars) EXPECT_EQ(b.parts[0].value, 0);
  // The table tab refuses it too and shows an empty grid.
  show_tab(tab_ylfbd);
  control<combo_box>("cb_ylfbd_startfrom")->set_text_u8(std::to_string(issue_at(150)));
  control<combo_box>("cb_ylfbd_to")->set_text_u8(std::to_string(issue_at(120)));
  boxes.expect_message(reversed_stretch_message());
  testing::pick_from_list(control<combo_box>("cb_ylfbd_to"), control<combo_box>("cb_ylfbd_to")->currentIndex());
  testing::process_events();
  EXPECT_EQ(grid()->text(0, 0), "");
  // An end that is no draw stands for the cursor's draw, before the start:
  // refused in the status text only, the box would name a stretch the user
  // never chose.
  from->set_text_u8(std::to_string(issue_at(199)));
  auto* to = control<combo_box>("me_ylcsto");
  to->set_text_u8(std::to_string(issue_at(199)));
  show_tab(tab_ylcstjt);
  testing::type_into(to, "20");
  testing::process_events();
  EXPECT_NE(a->status_text().find(reversed_stretch_message()), std::string::npos);
  // A typed end before the start, committed, is the user's choice: the box
  // comes once, at the commit, not at the keys typed on the way.
  testing::type_into(to, std::to_string(issue_at(150)).c_str(), testing::commit::none);
  testing::process_events();
  boxes.expect_message(reversed_stretch_message());
  testing::commit_box(to, testing::commit::enter);
  testing::process_events();
  // An issue that is no number ends with the conversion box.
  from->set_text_u8("20x");
  boxes.expect_error("'20x' 不是有效的整数值");
  testing::type_into(from, "20x");
  testing::process_events();
}

TEST_F(omission_tabs, the_table_shows_the_stretch_with_its_order_footer_and_hidden_columns) {
  show_tab(tab_ylfbd);
  string_grid* g = grid();
  ASSERT_EQ(g->row_count(), 1 + 100 + 6);
  ASSERT_EQ(g->col_count(), 3 + 33 + 2);
  EXPECT_EQ(g->text(0, 0), "期号");
  EXPECT_EQ(g->text(3, 0), "1");
  EXPECT_EQ(g->text(0, 1), std::to_string(issue_at(101)));
  EXPECT_EQ(g->col_width(36), 0);
  EXPECT_EQ(g->col_width(37), 0);
  EXPECT_EQ(g->col_width(3), 20);
  EXPECT_EQ(g->text(0, 101), "选号区");
  EXPECT_EQ(g->text(0, 106), "本次遗漏");
  // The last draw row is the current cell.
  EXPECT_EQ(g->row(), 100);
  // 本次遗漏 agrees with the count chart's current omissions.
  value_omissions expected;
  compute_value_omissions(ctx, expected, issue_at(101), issue_at(200), 1, 33);
  for (int v = 1; v <= 33; ++v) EXPECT_EQ(g->text(2 + v, 106), std::to_string(expected.current_of(v))) << v;

  auto* order = control<combo_box>("cb_sortaccofq");
  order->set_item_index(3);  // 按除3余数
  emit order->activated(3);
  testing::process_events();
  EXPECT_EQ(g->text(3, 0), "3");
  EXPECT_EQ(g->text(4, 0), "6");
  auto* width = control<combo_box>("cb_ylfbd_cell_width");
  width->set_text_u8("30");
  emit width->activated(0);
  testing::process_events();
  EXPECT_EQ(g->col_width(3), 30);

  // The grid timer's step moves the top row, and stops at row 1 going up.
  a->tab_scroll[tab_ylfbd](1);
  const int top = g->top_row();
  a->tab_scroll[tab_ylfbd](-1);
  EXPECT_EQ(g->top_row(), std::max(top - 1, 1));
  g->set_top_row(1);
  a->tab_scroll[tab_ylfbd](-1);
  EXPECT_EQ(g->top_row(), 1);
  EXPECT_EQ(ctx.draw_store.recno(), 164);
}

TEST_F(omission_tabs, an_empty_history_shows_empty_tabs_without_a_box) {
  ctx.draw_store.reset();
  open(1, 33);
  show_tab(tab_ylcstjt);
  for (const chart_bar& b : chart().bars) EXPECT_EQ(b.parts[0].value, 0);
  show_tab(tab_ylfbd);
  EXPECT_EQ(grid()->text(0, 0), "");
}

TEST_F(omission_tabs, range_values_the_tables_cannot_hold_are_named_in_the_status_text) {
  open(-5, 40);
  show_tab(tab_ylcstjt);
  EXPECT_EQ(a->status_text(), "红一的遗漏次数统计图  5 个值超出 0..2000，未计入");
  show_tab(tab_ylfbd);
  EXPECT_EQ(a->status_text(), "红一的遗漏分布图表  5 个值超出 0..2000，未计入");
  // The columns of -5 .. -1 are there, never hit, their statistics left out.
  EXPECT_EQ(grid()->text(3, 0), "-5");
  EXPECT_EQ(grid()->text(3, 103), "9999");
  EXPECT_EQ(grid()->text(3, 106), "100");
}

TEST_F(omission_tabs, two_hundred_values_build_and_two_hundred_and_one_get_the_message) {
  open(1, 200);
  show_tab(tab_ylfbd);
  EXPECT_EQ(grid()->col_count(), 3 + 200 + 2);
  open(1, 201);
  boxes.expect_message(omission_distribution_too_wide_message());
  show_tab(tab_ylfbd);
  EXPECT_EQ(grid()->text(0, 0), "");
  EXPECT_EQ(grid()->text(3, 1), "");
}

TEST_F(omission_tabs, the_pick_row_marks_one_value_and_a_new_show_clears_it) {
  show_tab(tab_ylfbd);
  string_grid* g = grid();
  g->set_top_row(g->max_top_row());
  testing::process_events();
  auto press = [&](mouse_button b, int value) {
    const tesmira::rect cell = g->cell_rect(2 + value, 101);
    ASSERT_GT(cell.width(), 0);
    g->on_mouse_down(b, cell.left + 3, cell.top + 3);
  };
  EXPECT_EQ(a->show_state.omission_table_pick, -1);
  press(mouse_button::left, 5);
  EXPECT_EQ(a->show_state.omission_table_pick, 5);
  press(mouse_button::left, 7);  // a second value while one is marked: nothing
  EXPECT_EQ(a->show_state.omission_table_pick, 5);
  control<button>("b_ylfbd")->click();  // the mark survives a rebuild
  press(mouse_button::left, 5);         // and the same value unmarks it
  EXPECT_EQ(a->show_state.omission_table_pick, -1);
  press(mouse_button::left, 7);
  press(mouse_button::right, 9);        // right on the pick row clears
  EXPECT_EQ(a->show_state.omission_table_pick, -1);
  press(mouse_button::left, 7);
  open(1, 33);
  show_tab(tab_ylfbd);
  g->set_top_row(g->max_top_row());
  testing::process_events();
  EXPECT_EQ(a->show_state.omission_table_pick, -1);
  press(mouse_button::left, 9);  // nothing marked any more: 9 takes the mark
  EXPECT_EQ(a->show_state.omission_table_pick, 9);
}

TEST_F(omission_tabs, the_range_dialog_lists_zones_and_its_range_becomes_the_windows) {
  // Closed at once: the range stays.
  QTimer::singleShot(0, range_dialog.get(), [&] {
    EXPECT_EQ(range_dialog->windowTitle().toStdString(), "取值范围及分区");
    const std::string memo = range_dialog->Memo1->text_u8();
    EXPECT_EQ(memo.rfind("(2分区的分区设定)\n第1分区<1..16>;  第2分区<17..33>;  \n\n(3分区的分区设定)\n"
                         "第1分区<1..11>;  第2分区<12..22>;  第3分区<23..33>;  ",
                         0),
              0u)
        << memo;
    range_dialog->b_close->click();
  });
  a->b_fqfwClick();
  EXPECT_EQ(a->range_low, 1);
  EXPECT_EQ(a->range_high, 33);

  // 1 .. 10 applied, then closed: every tab narrows to the values 1 .. 10.
  QTimer::singleShot(0, range_dialog.get(), [&] {
    range_dialog->me_zbqzfrom->set_text_u8("1");
    range_dialog->me_zbqzto->set_text_u8("10");
    range_dialog->b_apply->click();
    range_dialog->b_close->click();
  });
  a->b_fqfwClick();
  EXPECT_EQ(a->range_low, 1);
  EXPECT_EQ(a->range_high, 10);
  show_tab(tab_ylcstjt);
  EXPECT_EQ(chart().bars.size(), 10u);

  // Typed but not applied: the window keeps the applied range.
  QTimer::singleShot(0, range_dialog.get(), [&] {
    range_dialog->me_zbqzto->set_text_u8("20");
    range_dialog->b_close->click();
  });
  a->b_fqfwClick();
  EXPECT_EQ(a->range_high, 10);
}

TEST_F(omission_tabs, a_failed_apply_keeps_the_current_range) {
  // An empty end box: the conversion box, neither bound changes.
  QTimer::singleShot(0, range_dialog.get(), [&] {
    range_dialog->me_zbqzfrom->set_text_u8("5");
    range_dialog->me_zbqzto->set_text_u8("");
    boxes.expect_error();
    range_dialog->b_apply->click();
    EXPECT_EQ(range_dialog->range_from, 1);
    EXPECT_EQ(range_dialog->range_to, 33);
    range_dialog->b_close->click();
  });
  a->b_fqfwClick();
  EXPECT_EQ(a->range_low, 1);
  EXPECT_EQ(a->range_high, 33);

  // A later analysis whose range the boxes cannot show fails its first 应用:
  // its own range stays, not the one an earlier analysis applied.
  QTimer::singleShot(0, range_dialog.get(), [&] {
    range_dialog->me_zbqzto->set_text_u8("12");
    range_dialog->b_apply->click();
    range_dialog->b_close->click();
  });
  a->b_fqfwClick();
  ASSERT_EQ(a->range_high, 12);
  open(-1, 7);
  boxes.expect_error();
  QTimer::singleShot(0, range_dialog.get(), [&] { range_dialog->b_close->click(); });
  a->b_fqfwClick();
  EXPECT_EQ(a->range_low, -1);
  EXPECT_EQ(a->range_high, 7);
}

TEST_F(omission_tabs, one_chosen_zone_count_lists_its_zones) {
  QTimer::singleShot(0, range_dialog.get(), [&] {
    range_dialog->me_zbqzfrom->set_text_u8("1");
    range_dialog->me_zbqzto->set_text_u8("16");
    range_dialog->rb_zd_fq->click();
    const std::string memo = range_dialog->Memo1->text_u8();
    EXPECT_EQ(memo.rfind("(20分区的分区设定)\n第1分区<1..0>;  ", 0), 0u) << memo;
    EXPECT_NE(memo.find("第20分区<16..16>;  "), std::string::npos);
    range_dialog->b_close->click();
  });
  a->b_fqfwClick();
  EXPECT_EQ(a->range_high, 16);
  // Every show starts with the usual counts again.
  QTimer::singleShot(0, range_dialog.get(), [&] {
    EXPECT_TRUE(range_dialog->rb_regu_fq->checked());
    range_dialog->b_close->click();
  });
  a->b_fqfwClick();
}

}  // namespace
}  // namespace tesmira

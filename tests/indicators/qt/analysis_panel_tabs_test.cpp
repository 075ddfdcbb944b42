// The remainder, feature, change, distribution and field tabs of the analysis
// window: their controls, scroll bars, refusals and the field chart's group
// file with its dialog.

#include <filesystem>

#include <gtest/gtest.h>

#include <QTimer>

#include "indicators/field_chart.h"
#include "indicators/qt/analysis_window_fixture.h"
#include "indicators/qt/tf_tyzsd_modify.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

// Adds the field chart's dialog to the window and gives each test a directory of its own, because
// showing the field tab writes group files. The window gets a plain pointer to the dialog, so the
// fixture has to keep it alive while the window may open it.
struct analysis_panel_tabs : test::analysis_window_fixture {
  std::unique_ptr<Tf_tyzsd_modify> modify;

  analysis_panel_tabs() : analysis_window_fixture({.own_app_dir = true}) {}
  // The group files are kept in this directory, so it is made before a tab can ask for one.
  void before_history() override { std::filesystem::create_directory(ctx.app_dir + "database"); }
  void before_show() override {
    modify = std::make_unique<Tf_tyzsd_modify>(boxes);
    a->f_tyzsd_modify = modify.get();
  }

  // There is one file for each number of groups k. It holds ten charts of k lines one after
  // another, so k = 4 gives 40 lines and k = 6 gives 60.
  std::string group_file(int k) { return ctx.app_dir + "database/tyzsd" + std::to_string(k) + ".txt"; }
};

TEST_F(analysis_panel_tabs, the_three_panel_tabs_draw_from_the_cursor_and_follow_their_bars) {
  struct tab_case {
    int tab;
    const char* image;
    const char* bar;
    const char* shown;
    std::size_t panels;
  };
  const tab_case cases[] = {{tab_yszsd, "i_yszsd", "sb_yszsd_h", "cb_yszsd", 3},
                            {tab_tzd, "i_tzd", "sb_tzd_h", "cb_tzdqs", 3},
                            {tab_change, "i_change", "sb_change_h", "cb_changeqs", 3}};
  t_s_dm& ds = ctx.draw_store;
  for (const tab_case& c : cases) {
    // The round before leaves the cursor at 30. The bar takes its position from the cursor when
    // the tab is shown, so the cursor goes back first.
    ds.go_to(164);
    show_tab(c.tab);
    auto* sb = control<scroll_bar>(c.bar);
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(sb->minimum(), 1) << c.bar;
    EXPECT_EQ(sb->maximum(), 200) << c.bar;
    EXPECT_EQ(sb->pageStep(), 10) << c.bar;
    EXPECT_EQ(sb->position(), 164) << c.bar;
    EXPECT_TRUE(drawn(control<image_control>(c.image))) << c.image;
    EXPECT_EQ(control<combo_box>(c.shown)->text_u8(), "显示36期");
    EXPECT_EQ(scene(c.tab).panels.size(), c.panels);
    // Control runs from the bar to the cursor and from there to the scene, whose axis begins at
    // the cursor's record.
    sb->set_position(30);
    EXPECT_EQ(ds.recno(), 30);
    EXPECT_EQ(scene(c.tab).panels[0].x.min, 30);
    auto* shown = control<combo_box>(c.shown);
    shown->set_item_index(2);
    shown->on_change();
    // From record 30 there are 171 draws to the end, so the 55 points come from the choice and not
    // from the end of the history.
    EXPECT_EQ(scene(c.tab).panels[0].lines[0].points.size(), 55u);
  }
}

TEST_F(analysis_panel_tabs, the_remainder_style_chooses_the_divisors_and_the_feature_tab_shows_the_middle) {
  show_tab(tab_yszsd);
  auto* style = control<combo_box>("cb_ysstyle");
  EXPECT_EQ(style->count(), 6);
  EXPECT_EQ(style->text_u8(), "除三、除四、除五余数");
  style->set_item_index(3);
  style->on_change();
  const chart_scene s = scene(tab_yszsd);
  // The first style has three divisors and this one two; the number of panels follows the style.
  ASSERT_EQ(s.panels.size(), 2u);
  EXPECT_EQ(s.panels[0].title, "除10余数");
  EXPECT_EQ(s.panels[1].title, "除11余数");

  show_tab(tab_tzd);
  // The first red number runs from 1 to 33: (1 + 33) / 2 = 17.
  EXPECT_EQ(control<QLabel>("l_zzxs")->text().toStdString(), "中间值是:17");
  EXPECT_NE(control<QLabel>("Label6"), nullptr);
  EXPECT_EQ(a->status_text(), "红一的特征图");
  show_tab(tab_change);
  EXPECT_NE(control<QLabel>("Label10"), nullptr);
}

TEST_F(analysis_panel_tabs, the_distribution_tab_rebuilds_its_order_on_update_and_refuses_a_wide_range) {
  show_tab(tab_mlsjfbd);
  EXPECT_TRUE(drawn(control<image_control>("i_mlsjfbd")));
  auto* e_min = control<edit>("e_fbd_min");
  auto* e_max = control<edit>("e_fbd_max");
  auto* style = control<combo_box>("cb_fbd_style");
  EXPECT_EQ(e_min->text_u8(), "0");
  EXPECT_EQ(e_max->text_u8(), "35");
  EXPECT_EQ(style->text_u8(), "图二");
  EXPECT_EQ(style->count(), 15);
  // Rules stand between positions counted from 1. The 36 values of 0..35 in three groups of 12 are
  // parted after the 12th and the 24th.
  EXPECT_EQ(scene(tab_mlsjfbd).panels[0].rules, (std::vector<double>{12.5, 24.5}));
  EXPECT_EQ(control<scroll_bar>("sb_mlsjfbd_h")->position(), 164);

  style->set_item_index(0);
  style->on_change();
  // Two groups of 18 leave a single rule, after the 18th.
  EXPECT_EQ(scene(tab_mlsjfbd).panels[0].rules, (std::vector<double>{18.5}));

  e_min->set_text_u8("1");
  e_max->set_text_u8("99");
  control<button>("b_fbd_gx")->click();
  EXPECT_EQ(scene(tab_mlsjfbd).panels[0].y.ymax, 99);  // 99 values: accepted

  // 100 values and more: refused, the edits back to 0..35, the last order kept.
  e_min->set_text_u8("0");
  e_max->set_text_u8("100");
  boxes.expect_message("数据分布图中，最大值与最小值之差不能大于100。");
  control<button>("b_fbd_gx")->click();
  EXPECT_EQ(e_min->text_u8(), "0");
  EXPECT_EQ(e_max->text_u8(), "35");
  // A refusal resets the edits but not the chart, so the two differ until the next accepted
  // update.
  EXPECT_EQ(scene(tab_mlsjfbd).panels[0].y.ymax, 99);

  // The order of the two ends needs a check of its own: 10 - 20 = -10 would pass a limit on the
  // width.
  e_min->set_text_u8("20");
  e_max->set_text_u8("10");
  boxes.expect_message("数据分布图中，最大值不能小于最小值。");
  control<button>("b_fbd_gx")->click();
  EXPECT_EQ(e_max->text_u8(), "35");

  e_max->set_text_u8("x");
  boxes.expect_error();
  control<button>("b_fbd_gx")->click();
}

TEST_F(analysis_panel_tabs, automatic_scrolling_moves_the_distribution_and_field_charts) {
  const std::pair<int, const char*> cases[] = {{tab_mlsjfbd, "sb_mlsjfbd_h"}, {tab_mlsjtyzsd, "sb_mlsjtyzsd_h"}};
  // Paired with cases by index: each tab has its own timer, while the start, stop and direction
  // items are shared.
  const scroll_timer_id timers[] = {t_sjfbd_scroll, t_tyzsd_scroll};
  for (int i = 0; i < 2; ++i) {
    ctx.draw_store.go_to(164);
    show_tab(cases[i].first);
    a->mi_zsd_rightClick();
    a->mi_zsd_startClick();
    EXPECT_TRUE(a->timers[timers[i]]->enabled());
    // Calling the tick directly gives exactly one step, 164 to 165, without waiting for the timer.
    a->scroll_timer_tick(timers[i]);
    EXPECT_EQ(control<scroll_bar>(cases[i].second)->position(), 165);
    EXPECT_EQ(ctx.draw_store.recno(), 165);
    EXPECT_EQ(scene(cases[i].first).panels[0].x.min, 165);
    // Stopped before the next tab is shown, so that this timer does not go on moving the cursor
    // both tabs share.
    a->mi_zsd_stopClick();
  }
}

TEST_F(analysis_panel_tabs, the_field_tab_creates_and_switches_group_files) {
  EXPECT_FALSE(std::filesystem::exists(group_file(4)));
  show_tab(tab_mlsjtyzsd);
  EXPECT_EQ(read_gbk_lines(group_file(4)).size(), 40u);
  EXPECT_TRUE(drawn(control<image_control>("i_mlsjtyzsd")));
  EXPECT_EQ(control<combo_box>("cb_mlsjtyzsd")->count(), 10);
  auto* k = control<combo_box>("cb_tyd_zhs");
  EXPECT_EQ(k->text_u8(), "4");
  EXPECT_EQ(k->count(), 9);
  EXPECT_EQ(scene(tab_mlsjtyzsd).panels[0].y.labels, (std::vector<std::string>{"01", "02", "03", "04"}));
  // Kept to show that changing to six groups writes another file and leaves this one as it was,
  // byte for byte.
  const std::string four = testing::read_bytes(group_file(4));
  k->set_text_u8("6");
  k->on_change();
  EXPECT_EQ(read_gbk_lines(group_file(6)).size(), 60u);
  EXPECT_EQ(testing::read_bytes(group_file(4)), four);
  // The axis ends one above the number of groups: 6 + 1.
  EXPECT_EQ(scene(tab_mlsjtyzsd).panels[0].y.ymax, 7);
}

TEST_F(analysis_panel_tabs, editing_a_chart_saves_its_first_k_lines_and_cancel_saves_nothing) {
  show_tab(tab_mlsjtyzsd);
  auto* chart = control<combo_box>("cb_mlsjtyzsd");
  chart->set_item_index(2);
  chart->on_change();
  std::array<std::string, 10> shown{};
  // The click below opens the dialog and does not return until it closes. The work inside it is
  // therefore queued first and runs in the dialog's own event loop.
  QTimer::singleShot(0, modify.get(), [&] {
    for (std::size_t i = 0; i < 10; ++i) shown[i] = modify->e_tyd[i]->text_u8();
    modify->e_tyd[0]->set_text_u8("01 11 21");
    modify->e_tyd[3]->set_text_u8("04 14");
    modify->e_tyd[4]->set_text_u8("05");
    modify->e_tyd[9]->set_text_u8("10");
    modify->b_tyd_modify->click();
  });
  control<button>("b_tyd_modify")->click();
  EXPECT_EQ(shown[0], "01");
  EXPECT_EQ(shown[3], "04");
  EXPECT_TRUE(shown[4].empty());
  std::vector<std::string> lines = read_gbk_lines(group_file(4));
  ASSERT_EQ(lines.size(), 40u);
  // The third chart has index 2, so its lines start at 2 * 4 = 8 and end at 11.
  EXPECT_EQ(lines[8], "01 11 21");
  EXPECT_EQ(lines[11], "04 14");
  EXPECT_EQ(lines[12], "01");  // chart 4 starts
  EXPECT_EQ(scene(tab_mlsjtyzsd).panels[0].y.labels.front(), "01 11 21");

  // The dialog shows the lines again as the file holds them: the fifth is gone.
  QTimer::singleShot(0, modify.get(), [&] {
    shown[4] = modify->e_tyd[4]->text_u8();
    modify->e_tyd[0]->set_text_u8("changed");
    modify->b_cancel->click();
  });
  control<button>("b_tyd_modify")->click();
  EXPECT_TRUE(shown[4].empty());
  EXPECT_EQ(read_gbk_lines(group_file(4))[8], "01 11 21");
  EXPECT_EQ(modify->windowTitle().toStdString(), "田野走势图修改");
  EXPECT_NE(modify->findChild<QLabel*>("Label10"), nullptr);
}

TEST_F(analysis_panel_tabs, a_group_file_that_cannot_be_read_is_reported_and_never_written) {
  // A directory under the file's name exists but cannot be read as a file, which tells a failed
  // read from a missing file, the case in which a new one is created.
  std::filesystem::create_directory(group_file(4));
  boxes.expect_error();
  show_tab(tab_mlsjtyzsd);
  boxes.expect_error();
  control<button>("b_tyd_modify")->click();
  // Neither showing the tab nor asking to edit may replace what stands under the name with default
  // groups.
  EXPECT_TRUE(std::filesystem::is_directory(group_file(4)));
}

TEST_F(analysis_panel_tabs, a_line_gbk_cannot_hold_is_refused_naming_it_and_the_dialog_stays_open) {
  show_tab(tab_mlsjtyzsd);
  const std::string before = testing::read_bytes(group_file(4));
  bool still_open = false;
  QTimer::singleShot(0, modify.get(), [&] {
    modify->e_tyd[2]->set_text_u8("03 한 13");
    boxes.expect_message("第三行中的“한”不能保存在文件中，请改用其他字符");
    modify->b_tyd_modify->click();
    // Queued from within the first step, so it runs after the refused save has returned. Its
    // second click closes the dialog; without it the outer click would not come back.
    QTimer::singleShot(0, modify.get(), [&] {
      still_open = modify->is_modal_running();
      EXPECT_EQ(modify->e_tyd[2]->text_u8(), "03 한 13");  // what was typed stays for a mend
      modify->e_tyd[2]->set_text_u8("03 13");
      modify->b_tyd_modify->click();
    });
  });
  control<button>("b_tyd_modify")->click();
  // Set inside the nested step, so this also fails if that step did not run.
  EXPECT_TRUE(still_open);
  EXPECT_NE(testing::read_bytes(group_file(4)), before);
  // Index 2 is the third line of the first chart, the one that was refused and then corrected.
  EXPECT_EQ(read_gbk_lines(group_file(4))[2], "03 13");
}

}  // namespace
}  // namespace tesmira

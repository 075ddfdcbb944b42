// The pages after a switch from the 双色球 history (2,054 draws) to a 5 of 35
// + 2 of 12 kind with 238 draws: nothing a page kept of the old history (a
// window of draws past the new end, picks, results) survives the switch.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTimer>

#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tab_map.h"
#include "analysis/qt/tf_fxd.h"
#include "app/app_windows.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "formulas/qt/tf_tdsh.h"
#include "platform/qt/controls.h"
#include "platform/record_file.h"
#include "platform/qt/string_grid.h"
#include "program_fixture.h"
#include "shell/draw_maintenance.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_gxsjq.h"
#include "shell/qt/tf_cpstyle.h"
#include "stats/pair_matrix.h"
#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"
#include "stats/qt/tf_tjq.h"
#include "platform_qt/typing.h"

namespace tesmira {
namespace {

struct history_switch : test::program_fixture {
  int long_count = 0;
  int short_count = 0;

  void SetUp() override {
    open_program(false);
    main().show_window();
    testing::process_events();
    import("ssq-6of33-1of16.txt");
    long_count = ctx.draw_store.count();
    tcpstyle& dlt = ctx.kind_table[1];
    dlt.name = "超级大乐透";
    dlt.main_count = 5;
    dlt.main_min = 1;
    dlt.main_max = 35;
    dlt.special_count = 2;
    dlt.special_min = 1;
    dlt.special_max = 12;
    dlt.has_special = true;
    switch_to(1);
    import("dlt-5of35-2of12.txt");
    short_count = ctx.draw_store.count();
    switch_to(0);
    ASSERT_EQ(ctx.draw_store.count(), long_count);
    ASSERT_EQ(long_count, 2054);
    ASSERT_EQ(short_count, 238);
  }
  void TearDown() override { close_windows(); }

  void import(const char* file) {
    const import_outcome r =
        import_draw_file(ctx, std::string(TESMIRA_DATA_DIR) + "/" + file, import_mode::overwrite, true);
    ASSERT_GT(ctx.draw_store.count(), 100) << r.message;
  }
  Tf_main& main() { return *w->f_main; }
  Tf_fxd& fxd() { return w->window<Tf_fxd>("f_fxd"); }
  Tf_moredb& moredb() { return w->window<Tf_moredb>("f_moredb"); }
  Tf_tdsh& tdsh() { return w->window<Tf_tdsh>("f_tdsh"); }
  Tf_tjq& tjq() { return w->window<Tf_tjq>("f_tjq"); }
  void switch_to(int kind) { choose_kind(kind); }
  template <class T>
  T* in(QWidget& page, const char* name) {
    T* c = page.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // The comprehensive page with `tab` in front.
  void show_fxd_tab(int tab) {
    main().n_fxdClick();
    fxd().pc_redfxd->setCurrentIndex(tab);
    testing::process_events();
  }
};

TEST_F(history_switch, the_status_bar_names_no_page_after_the_switch_closed_them_all) {
  main().n_zhClick();
  switch_to(1);
  EXPECT_TRUE(main().visible_tabs().empty());
  EXPECT_EQ(main().status_text(), "");
}

TEST_F(history_switch, the_status_bar_names_no_page_after_the_draw_data_window_closed_them_all) {
  main().n_zhClick();
  ASSERT_NE(main().status_text(), "");
  auto& gxsjq = w->window<Tf_gxsjq>("f_gxsjq");
  QTimer::singleShot(0, &gxsjq, [&gxsjq] { gxsjq.close_window(); });
  main().n_gxsjqClick();
  EXPECT_TRUE(main().visible_tabs().empty());
  EXPECT_EQ(main().status_text(), "");
}

// 覆盖导入 of three draws: the combination page's rows are of numbers, not of
// draws, so they stay, and the status bar says how many there are.
TEST_F(history_switch, after_the_draw_data_window_changed_the_draws_the_status_bar_says_what_the_combination_page_holds) {
  main().n_zhClick();
  const std::string file = dir.path().toStdString() + "/three.txt";
  write_file_atomically(file, "2030001 01 02 03 04 05 06 07 \r\n2030002 02 03 04 05 06 07 08 \r\n"
                              "2030003 03 04 05 06 07 08 09 \r\n");
  auto& gxsjq = w->window<Tf_gxsjq>("f_gxsjq");
  boxes.expect_open_file(file, " 覆盖方式导入文件")
      .expect_yes_no(true, {}, "选择")
      .expect_message("导入了3期开奖数据");
  QTimer::singleShot(0, &gxsjq, [&gxsjq] {
    gxsjq.b_overlapdr->click();
    gxsjq.close();
  });
  main().n_gxsjqClick();
  ASSERT_EQ(ctx.draw_store.count(), 3);
  EXPECT_TRUE(main().visible_tabs().empty());
  EXPECT_EQ(main().status_text(), "超强组号  已得到符合条件的红号组有0个");
}

// The 自定义 size of 统计区 and 相生相克 names the stretch counted: after the
// switch both count the last 100 draws of the new history, not a stretch the
// user had set on the old one.
TEST_F(history_switch, the_custom_window_size_names_the_new_historys_stretch) {
  main().n_tjqClick();
  testing::process_events();
  tjq().rb_fxtj_self->click();
  testing::type_into(tjq().cb_fxtj_from,
                     QString::number(ctx.draw_store.record(ctx.draw_store.count() - 93)[0]));
  ASSERT_EQ(tjq().l_tjq->text().toStdString(), "共94期");
  ASSERT_EQ(tjq().stats().draws, 94);

  main().n_moredbClick();
  moredb().pc_moredb->setCurrentIndex(moredb_xsxk);
  testing::process_events();
  in<radio_button>(moredb(), "rb_xsxk_self")->click();
  testing::type_into(in<combo_box>(moredb(), "cb_xsxk_from"),
                     QString::number(ctx.draw_store.record(ctx.draw_store.count() - 44)[0]));
  auto* size = in<QLabel>(moredb(), "l_xsxk");
  ASSERT_EQ(size->text().toStdString(), "共45期");

  switch_to(1);
  main().n_tjqClick();
  testing::process_events();
  EXPECT_EQ(tjq().stats().draws, 100);
  EXPECT_EQ(tjq().l_tjq->text().toStdString(), "共100期");
  main().n_moredbClick();
  moredb().pc_moredb->setCurrentIndex(moredb_xsxk);
  testing::process_events();
  EXPECT_EQ(in<combo_box>(moredb(), "cb_xsxk_from")->text_u8(),
            std::to_string(ctx.draw_store.record(short_count - 99)[0]));
  EXPECT_EQ(size->text().toStdString(), "共100期");
}

TEST_F(history_switch, the_indicator_trend_charts_the_last_draws_of_the_new_history) {
  show_fxd_tab(fxd_zbzs);
  auto* bar = in<scroll_bar>(fxd(), "sb_zbzs_h");
  // The old chart's window lies far past the 238 draws to come.
  ASSERT_GT(bar->position(), short_count);
  switch_to(1);
  show_fxd_tab(fxd_zbzs);
  EXPECT_EQ(bar->maximum(), short_count);
  // The chart's 61 points end at the last draw (one point at the end has no line).
  EXPECT_EQ(bar->position(), short_count - 60);
  const std::string statistics = in<memo>(fxd(), "m_zbzs_tj")->text_u8();
  EXPECT_EQ(statistics.find("9999999"), std::string::npos) << statistics;
  EXPECT_NE(statistics.find("最小值"), std::string::npos) << statistics;
}

TEST_F(history_switch, the_distribution_map_opens_on_the_last_draws_without_the_old_picks) {
  show_fxd_tab(fxd_fbd);
  fbd_map* map = fxd().findChild<fbd_map*>("fbd_map");
  ASSERT_NE(map, nullptr);
  const int rows = map->map.visible_rows();
  ASSERT_GT(rows, 3);
  // Six picks of the six-number kind in its pick row (numbers 1 .. 6, also
  // numbers of the kind to come).
  map->map.set_picks({2, 3, 4, 5, 6, 7});
  ASSERT_EQ(fxd().map_picks().size(), 6u);
  switch_to(1);
  show_fxd_tab(fxd_fbd);
  EXPECT_TRUE(map->map.picks().empty());
  EXPECT_TRUE(fxd().map_picks().empty());
  // More than the last draw: the last rows - 1 draws and the pick row.
  EXPECT_EQ(map->map.stored_first_record(), short_count - map->map.visible_rows() + 2);
  EXPECT_TRUE(map->map.pick_row_shown());
}

TEST_F(history_switch, the_draw_data_window_that_changed_the_draws_drops_the_picks_and_one_that_did_not_keeps_them) {
  show_fxd_tab(fxd_fbd);
  fbd_map* map = fxd().findChild<fbd_map*>("fbd_map");
  ASSERT_NE(map, nullptr);
  auto& gxsjq = w->window<Tf_gxsjq>("f_gxsjq");
  const auto visit = [&](bool delete_one) {
    map->map.set_picks({2, 3});
    QTimer::singleShot(0, &gxsjq, [&gxsjq, delete_one, this] {
      ASSERT_TRUE(gxsjq.is_modal_running());
      if (delete_one) {
        gxsjq.sg_sjk->select_cell(1, 5);
        boxes.expect_yes_no(true, "是否删除当前记录？", "删除");
        gxsjq.b_delete->click();
      }
      gxsjq.close_window();
    });
    main().n_gxsjqClick();
    show_fxd_tab(fxd_fbd);
  };
  visit(false);
  EXPECT_EQ(map->map.picks().size(), 2u);
  visit(true);
  ASSERT_EQ(ctx.draw_store.count(), long_count - 1);
  EXPECT_TRUE(map->map.picks().empty());
}

TEST_F(history_switch, the_conversion_kill_shows_nothing_of_the_old_kind) {
  show_fxd_tab(fxd_zhb);
  auto* from = in<combo_box>(fxd(), "cb_zhb1sh_qsfrom");
  from->set_item_index(from->count() - 20);
  in<button>(fxd(), "Button55")->click();
  string_grid* kill = in<string_grid>(fxd(), "sg_shaccozhb1");
  ASSERT_GT(kill->row_count(), 20);
  const std::string old_issue = std::to_string(ctx.draw_store.record(long_count - 5)[0]);
  switch_to(1);
  show_fxd_tab(fxd_zhb);
  for (int r = 0; r < kill->row_count(); ++r)
    for (int c = 0; c < kill->col_count(); ++c) ASSERT_NE(kill->text(c, r), old_issue) << c << "," << r;
  EXPECT_LE(kill->row_count(), 2);
}

TEST_F(history_switch, the_pair_matrix_counts_no_more_draws_than_the_new_history_holds) {
  main().n_moredbClick();
  moredb().pc_moredb->setCurrentIndex(moredb_xsxk);
  testing::process_events();
  auto* bar = in<scroll_bar>(moredb(), "sb_xsxk");
  bar->set_position(bar->maximum());
  auto* near = in<combo_box>(moredb(), "combo_xsxk_nearqs");
  ASSERT_EQ(near->text_u8(), std::to_string(long_count));
  switch_to(1);
  main().n_moredbClick();
  moredb().pc_moredb->setCurrentIndex(moredb_xsxk);
  testing::process_events();
  EXPECT_EQ(near->text_u8(), std::to_string(short_count));
  EXPECT_EQ(bar->position(), short_count);
}

// 相生相克 left on 近 100; then, while it is not shown, a kind whose history
// holds one draw and 覆盖导入 of 238 draws into it: shown again it counts
// the last 100 of them, as the box still says.
TEST_F(history_switch, the_pair_matrix_keeps_its_count_through_histories_it_was_not_shown_on) {
  main().n_moredbClick();
  moredb().pc_moredb->setCurrentIndex(moredb_xsxk);
  testing::process_events();
  auto* near = in<combo_box>(moredb(), "combo_xsxk_nearqs");
  auto* bar = in<scroll_bar>(moredb(), "sb_xsxk");
  ASSERT_EQ(near->text_u8(), "100");
  ctx.kind_table[3] = ctx.kind_table[1];
  switch_to(3);
  ASSERT_EQ(ctx.draw_store.count(), 1);
  auto& gxsjq = w->window<Tf_gxsjq>("f_gxsjq");
  boxes.expect_open_file(std::string(TESMIRA_DATA_DIR) + "/dlt-5of35-2of12.txt", " 覆盖方式导入文件")
      .expect_yes_no(true, {}, "选择")
      .expect_message("导入了238期开奖数据");
  QTimer::singleShot(0, &gxsjq, [&gxsjq] {
    gxsjq.b_overlapdr->click();
    gxsjq.close();
  });
  main().n_gxsjqClick();
  ASSERT_EQ(ctx.draw_store.count(), 238);

  main().n_moredbClick();
  moredb().pc_moredb->setCurrentIndex(moredb_xsxk);
  testing::process_events();
  EXPECT_EQ(near->text_u8(), "100");
  EXPECT_EQ(bar->position(), 100);
  EXPECT_EQ(bar->maximum(), 238);
  const pair_table last_100 = build_pair_table(count_pairs(ctx.draw_store, 5, 238, 100), 35, 6, 1);
  const pair_table last_1 = build_pair_table(count_pairs(ctx.draw_store, 5, 238, 1), 35, 6, 1);
  ASSERT_NE(last_100.apart.size(), last_1.apart.size());
  EXPECT_EQ(in<QListWidget>(moredb(), "lb_xsxk_xs")->count(), static_cast<int>(last_100.together.size()));
  EXPECT_EQ(in<QListWidget>(moredb(), "lb_xsxk_xk")->count(), static_cast<int>(last_100.apart.size()));
}

// 定胆杀号 is made at its first use: first opened after a kind switch it
// takes that kind's schemes and shows that kind's special-number tabs.
TEST_F(history_switch, the_banker_and_kill_page_first_opened_after_a_switch_is_of_the_new_kind) {
  ASSERT_EQ(w->made("f_tdsh"), nullptr);
  switch_to(1);
  main().n_tdshClick();
  testing::process_events();
  Tf_tdsh& page = tdsh();
  for (const Tf_tdsh::scheme_tab_controls& c : page.tabs)
    EXPECT_EQ(page.pc_tdsh->isTabVisible(page.pc_tdsh->indexOf(c.sheet)), scheme_tab_shown(c.tab, 2))
        << page.pc_tdsh->tabText(page.pc_tdsh->indexOf(c.sheet)).toStdString();
  // Its schemes are attached: a back-test runs over the new kind's draws.
  page.tabs[0].start->click();
  EXPECT_GT(page.tabs[0].grid->row_count(), 20);
}

TEST_F(history_switch, the_banker_and_kill_grids_drop_the_old_back_tests) {
  main().n_tdshClick();
  testing::process_events();
  Tf_tdsh::scheme_tab_controls& first = tdsh().tabs[0];
  first.start->click();
  ASSERT_GT(first.grid->row_count(), 20);
  switch_to(1);
  main().n_tdshClick();
  testing::process_events();
  for (const Tf_tdsh::scheme_tab_controls& c : tdsh().tabs) {
    EXPECT_LE(c.grid->row_count(), 1);
    EXPECT_EQ(c.last.history_rows, 0);
  }
}

}  // namespace
}  // namespace tesmira

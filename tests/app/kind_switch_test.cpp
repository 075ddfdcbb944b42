// The kind switch through the running program: 彩种选择, the chooser, and
// every window and file that follows the new kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <QTemporaryDir>
#include <QTimer>

#include "app/app_windows.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_xgzh.h"
#include "conditions/qt/fqgl_tab.h"
#include "conditions/qt/lhgl_tab.h"
#include "conditions/qt/sqzh_tab.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_tabs.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "core/shell_state.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "platform_qt/qt_test_app.h"
#include "program_fixture.h"
#include "shell/draw_maintenance.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_cpstyle.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

// Runs the whole program on a folder of its own and changes the lottery kind the way a user does:
// the menu action opens the chooser, a test's lambda works its controls, and its OK button closes
// it. The tests put state into the engine, the context or the zone tabs, switch, then read back
// windows, context and files. A switch has finished when switch_with returns, so checks can follow
// it directly. Windows are fetched by name at each use.
struct kind_switch_fixture : test::program_fixture {
  void SetUp() override {
    // Files of kind 0 are written below this folder while the program starts, so it has to exist
    // before the windows are built.
    fs::create_directories(app_dir);
    build_windows();
    // Set before the window is shown: a screen as narrow as 800 brings up a warning box, and a box
    // that no test here announces would fail it.
    shell.screen_width = 1280;
    w->f_main->show_window();
    testing::process_events();
  }
  void TearDown() override { close_windows(); }
  Tf_main& main() { return *w->f_main; }
  Tf_zh& zh() { return *w->f_zh; }
  // The cast is unchecked, so the name must belong to a window of exactly this type.
  Tf_cpstyle& chooser() { return *static_cast<Tf_cpstyle*>(w->find("f_cpstyle")); }
  Tf_xgzh& xgzh() { return *static_cast<Tf_xgzh*>(w->find("f_xgzh")); }
  // 彩种选择 with `inside` run in the chooser, closed by 确定.
  void switch_with(std::function<void(Tf_cpstyle&)> inside) {
    // Queued before the menu action because trigger() below does not return while the chooser is
    // up. The zero timer fires inside the chooser's own event loop; queued after trigger(), it
    // would come too late to close the window.
    QTimer::singleShot(0, &chooser(), [this, inside] {
      ASSERT_TRUE(chooser().is_modal_running());
      inside(chooser());
      // Ends the modal loop, which lets trigger() return to the test.
      chooser().b_ok->click();
    });
    main().findChild<QAction*>("n_cpstyle")->trigger();
  }
  void switch_to(int kind) {
    switch_with([kind](Tf_cpstyle& c) { c.rb[static_cast<std::size_t>(kind)]->click(); });
  }
  // A hidden tab keeps its index in the tab widget, so visibility has to be asked separately. A
  // sheet that is no page at all gives index -1 and reads as hidden.
  bool zh_tab(QWidget* sheet) { return zh().pc_zh->isTabVisible(zh().pc_zh->indexOf(sheet)); }
  std::string zh_caption(QWidget* sheet) { return zh().pc_zh->tabText(zh().pc_zh->indexOf(sheet)).toStdString(); }
  // findChild gives null for an unknown name, and the callers dereference the result directly.
  check_box* box(const char* name) { return zh().findChild<check_box*>(name); }
};

// Everything the switch should reset is first moved off its resting value, so a check that passes
// afterwards shows the switch at work and not a default.
TEST_F(kind_switch_fixture, switching_to_kind_three_end_to_end) {
  main().findChild<QAction*>("n_zh")->trigger();
  ASSERT_TRUE(main().sheet_visible(main().ts_zh));
  box("cb_hmhz")->click();
  ASSERT_TRUE(zh().conditions().main.classic[25].enabled);
  main().n_gxsjq->setEnabled(false);
  ctx.transform_mode = 3;
  // Without this, finding the file after the switch would not prove that the switch created it.
  ASSERT_FALSE(fs::exists(app_dir + "save/hmsw3.txt"));
  const std::uint8_t six[6] = {1, 2, 3, 4, 5, 6};
  zh().engine().main_results.clear(6);
  zh().engine().main_results.append(six);

  switch_to(3);

  EXPECT_EQ(ctx.kind.index, 3);
  EXPECT_EQ(ctx.transform_mode, 0);
  EXPECT_TRUE(main().n_gxsjq->isEnabled());
  EXPECT_EQ(main().windowTitle().toStdString(), "自定义彩种3(原始数据)");
  // Every page closed and every tab hidden.
  EXPECT_TRUE(main().visible_tabs().empty());
  EXPECT_EQ(main().open_tab_count(), 0);
  EXPECT_FALSE(zh().is_shown());
  // The history of kind 3, created with its default record.
  EXPECT_EQ(ctx.draw_store.file_name(), app_dir + "database/basedata3.rec");
  EXPECT_TRUE(fs::exists(app_dir + "database/basedata3.rec"));
  // One special number called 特别号: its filter tab, no pairing.
  EXPECT_TRUE(zh_tab(zh().ts_lhgl));
  EXPECT_FALSE(zh_tab(zh().ts_fqgl));
  EXPECT_FALSE(zh_tab(zh().ts_sqzh));
  EXPECT_EQ(zh_caption(zh().ts_lhgl), "特别号过滤");
  EXPECT_EQ(zh_caption(zh().ts_zqgl), "主号过滤");
  // The mask has one two-digit group per number: six for the six main numbers here and one for the
  // special number. The kind of 5 and 2 further down gets five groups and two.
  EXPECT_EQ(xgzh().e_zh->edit_mask(), "!99-99-99-99-99-99;1;_");
  EXPECT_EQ(xgzh().e_spec->edit_mask(), "!99;1;_");
  EXPECT_EQ(xgzh().l_zh->text().toStdString(), "主号");
  EXPECT_EQ(xgzh().l_spec->text().toStdString(), "特别号");
  // The conditions were reset; the row of the previous kind is one of kind 3
  // too (6 of 1 .. 33) and stays.
  EXPECT_EQ(zh().engine().main_result_count(), 1);
  EXPECT_FALSE(box("cb_hmhz")->checked());
  EXPECT_FALSE(zh().conditions().main.classic[25].enabled);
  // The scheme files of kind 3, hmsw3.txt with its 300 lines.
  const std::vector<std::string> hmsw = read_gbk_lines(app_dir + "save/hmsw3.txt");
  EXPECT_EQ(hmsw.size(), 300u);
  EXPECT_EQ(hmsw.front(), "[-1]z_hw");
  EXPECT_EQ(read_gbk_lines(app_dir + "save/hmsh3.txt").size(), 600u);
  EXPECT_EQ(main().schemes.hmsw().formulas.size(), 300u);
  // Kind 0's files were made at start.
  EXPECT_EQ(read_gbk_lines(app_dir + "save/lmsh0.txt").size(), 600u);
  // Reopened later, the page shows the same tabs.
  main().findChild<QAction*>("n_zh")->trigger();
  EXPECT_TRUE(zh_tab(zh().ts_lhgl));
  EXPECT_FALSE(zh_tab(zh().ts_sqzh));
}

// The order of the steps is part of the test. Step 2 (count 3) still shows ts_lhgl because step 1
// did, step 4 still shows ts_fqgl because step 3 did, and step 6 (count 7) shows neither because
// step 5 hid both. ts_sqzh is not carried over: it goes from shown to hidden between steps 1 and
// 2.
TEST_F(kind_switch_fixture, the_special_count_decides_the_special_sheets) {
  struct step {
    int special_count;
    const char* name;
    bool lhgl, fqgl, sqzh;  // expected after the switch
  };
  // 3 or more special numbers leave the sheets as the previous switch left them.
  const step steps[] = {
      {1, "双色球", true, false, true},      {3, "三个蓝号", true, false, false},
      {2, "超级大乐透", false, true, true}, {3, "三个蓝号", false, true, false},
      {0, "没有特别号", false, false, false}, {7, "七个", false, false, false},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(std::to_string(s.special_count) + s.name);
    // A reference into the live table, so the edit is what the next switch reads. From the second
    // step on kind 2 is already current, and choosing it again must still take up the changed
    // entry.
    tcpstyle& k = ctx.kind_table[2];
    // Starts each step from the default entry, so nothing set by the step before is left in it.
    k = default_kind(2);
    k.name = s.name;
    k.special_count = static_cast<std::uint8_t>(s.special_count);
    // A separate field from the count, so it is set along with it: false for 0, true for the
    // others.
    k.has_special = s.special_count > 0;
    switch_to(2);
    EXPECT_EQ(ctx.kind.special_count, s.special_count);
    EXPECT_EQ(zh_tab(zh().ts_lhgl), s.lhgl);
    EXPECT_EQ(zh_tab(zh().ts_fqgl), s.fqgl);
    // The kinds not named 双色球 or 超级大乐透 call their special numbers 特别号:
    // no pairing for them whatever their count.
    EXPECT_EQ(zh_tab(zh().ts_sqzh), s.sqzh);
  }
}

// The edit is all or nothing. The name, the count 5 and the upper bound 35 are acceptable by
// themselves, yet none of them may reach the table, the file or the current kind once the special
// range is refused.
TEST_F(kind_switch_fixture, a_failed_edit_leaves_the_kind_and_the_program_unchanged) {
  const std::string file_before = read_whole_file(kind_file_path(ctx.app_dir));
  const kind_values before = ctx.kind;
  // Announced before the switch because the box comes up, and is answered, while the chooser is
  // still running.
  boxes.expect_message("特别号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49");
  switch_with([](Tf_cpstyle& c) {
    c.e_cpmm->set_text_u8("坏的彩种");
    c.combo_zh_count->set_text_u8("5");
    c.combo_zh_to->set_text_u8("35");
    // 13 as the minimum against 12 as the maximum breaks the middle condition of the message.
    c.combo_spec_from->set_text_u8("13");
    c.combo_spec_to->set_text_u8("12");
    // Applies the edit and is refused; switch_with then still presses OK, so closing the chooser
    // after a refusal must not bring the rejected values in either.
    c.Button1->click();
  });
  EXPECT_EQ(read_whole_file(kind_file_path(ctx.app_dir)), file_before);
  EXPECT_EQ(ctx.kind_table[0].name, "自定义彩种0");
  EXPECT_EQ(ctx.kind.index, before.index);
  EXPECT_EQ(ctx.kind.main_count, 6);
  EXPECT_EQ(ctx.kind.main_max, 33);
  EXPECT_EQ(ctx.kind.special_max, 16);
  EXPECT_EQ(main().windowTitle().toStdString(), "自定义彩种0(原始数据)");
}

TEST_F(kind_switch_fixture, the_switch_empties_the_special_and_ticket_results_too) {
  main().findChild<QAction*>("n_zh")->trigger();
  const zone_tabs t = zone_tabs_of(zh());
  ASSERT_TRUE(t.state && t.lhgl && t.fqgl && t.sqzh);
  // Blue results 14 and 16 of kind 0 (1 .. 16) and one ticket.
  t.state->special_results = {{14, 0}, {16, 0}};
  t.lhgl->show_results(true);
  // Six main numbers followed by the special number 14.
  two_zone_row ticket;
  ticket.numbers = {1, 2, 3, 4, 5, 6, 14};
  t.state->two_zone_rows = {ticket};
  t.sqzh->show_two_zone_rows();
  t.sqzh->m_reward->set_text_u8("一等奖 1 注");
  // These counts make the later checks for emptiness meaningful: two blue results, and a grid of
  // one header row plus one ticket.
  ASSERT_EQ(t.lhgl->lb_bluefilter->count(), 2);
  ASSERT_EQ(t.sqzh->sg_sqzh->row_count(), 2);

  switch_with([](Tf_cpstyle& c) {
    // The kind is chosen first, so that the fields edited below belong to kind 1 and not to kind
    // 0.
    c.rb[1]->click();
    c.e_cpmm->set_text_u8("超级大乐透");
    c.combo_zh_count->set_text_u8("5");
    c.combo_zh_to->set_text_u8("35");
    c.combo_spec_count->set_text_u8("2");
    // With 12 as the highest special number, neither 14 nor 16 could belong to the new kind.
    c.combo_spec_to->set_text_u8("12");
    c.Button1->click();
  });
  ASSERT_EQ(ctx.kind.special_max, 12);
  EXPECT_TRUE(t.state->special_results.empty());
  EXPECT_TRUE(t.state->two_zone_rows.empty());
  EXPECT_EQ(t.lhgl->lb_bluefilter->count(), 0);
  EXPECT_EQ(t.fqgl->sg_fqresult->row_count(), 1);  // the header only
  EXPECT_EQ(t.sqzh->sg_sqzh->row_count(), 1);
  EXPECT_EQ(t.sqzh->m_reward->text_u8(), "");
  // Shown again, the page lists nothing of the previous kind.
  main().findChild<QAction*>("n_zh")->trigger();
  EXPECT_EQ(t.sqzh->sg_sqzh->row_count(), 1);
  EXPECT_EQ(t.fqgl->sg_fqresult->row_count(), 1);
}

// The result list through switches: rows a kind can hold as its own stay on
// their page (the same kind reopened, another of 6 of 1 .. 33); rows of
// another count go, the status bar says so and the pager reads as for an
// empty list.
TEST_F(kind_switch_fixture, rows_of_the_new_kind_stay_on_their_page_and_others_go_with_a_word) {
  combination_engine& e = zh().engine();
  e.main_results.clear(6);
  std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 25000; ++i) {
    // The last number runs from 6 to 33 (i % 28 is 0 to 27), so each row has six different
    // ascending numbers within 1 .. 33. Rows repeat after 28, which does not matter here.
    row[5] = static_cast<std::uint8_t>(6 + i % 28);
    e.main_results.append(row);
  }
  e.page_number = 3;
  // Both flags start true so the steps can tell them apart: moving to another kind of the same
  // shape drops hits_valid but keeps continuing possible, while emptying the list drops both.
  e.hits_valid = true;
  e.continue_enabled = true;
  zh().panel()->b_contfilter->setEnabled(true);
  zh().result_list()->show_result_page();
  const auto pager = [this] { return zh().result_list()->l_zh_pageinfo->text().toStdString(); };
  const auto total = [this] { return zh().result_list()->l_zhgl_tzresult->text().toStdString(); };
  ASSERT_EQ(pager(), "第3页/ 3页");

  struct step {
    const char* name;
    std::function<void(Tf_cpstyle&)> inside;
    std::int32_t rows;
    const char* pager;
    bool hits, continues;
    const char* status;
  };
  // Each step starts from what the one before left. The third empties the 25000 rows and reports
  // it; the fourth therefore finds nothing to remove and the status bar stays blank.
  const step steps[] = {
      {"the chooser opened and closed at once", [](Tf_cpstyle&) {}, 25000, "第3页/ 3页", true, true, ""},
      {"another kind of 6 of 1 .. 33", [](Tf_cpstyle& c) { c.rb[2]->click(); }, 25000, "第3页/ 3页", false, true,
       ""},
      {"a kind of 5 of 1 .. 35",
       [](Tf_cpstyle& c) {
         c.rb[1]->click();
         c.e_cpmm->set_text_u8("超级大乐透");
         c.combo_zh_count->set_text_u8("5");
         c.combo_zh_to->set_text_u8("35");
         c.Button1->click();
       },
       0, "第1页/ 0页", false, false, "原有的25000注组号不属于超级大乐透（应为5个1到35之间互不相同的号码），已清空"},
      {"back to the first kind", [](Tf_cpstyle& c) { c.rb[0]->click(); }, 0, "第1页/ 0页", false, false, ""},
  };
  for (const step& st : steps) {
    SCOPED_TRACE(st.name);
    switch_with(st.inside);
    EXPECT_EQ(e.main_result_count(), st.rows);
    EXPECT_EQ(total(), "投注结果：共" + std::to_string(st.rows) + "注");
    EXPECT_EQ(pager(), st.pager);
    EXPECT_EQ(e.hits_valid, st.hits);
    EXPECT_EQ(zh().panel()->b_contfilter->isEnabled(), st.continues);
    EXPECT_EQ(main().status_text(), st.status);
    // Opened again, the page lists what stayed, where it stood.
    main().findChild<QAction*>("n_zh")->trigger();
    EXPECT_EQ(pager(), st.pager);
    // Page 3 of 25,000 rows: 20,001 .. 25,000 under the header.
    EXPECT_EQ(zh().result_list()->sg_zqresult->row_count(), st.rows > 0 ? 5001 : 1);
  }
}

// Combinations of 5 of 1 .. 35 whose sum lies in low .. high with `odd` odd
// numbers, less those that were drawn.
int brute_count(int low, int high, int odd, const std::set<std::array<int, 5>>& drawn) {
  int count = 0;
  std::array<int, 5> c{};
  // Each upper bound leaves room for the larger numbers still to come: with c[0] at 31 the rest
  // can only be 32, 33, 34, 35. Every combination is met once, in ascending order, which is also
  // the form the lookup in `drawn` needs.
  for (c[0] = 1; c[0] <= 31; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 32; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 33; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 34; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 35; ++c[4]) {
            const int sum = c[0] + c[1] + c[2] + c[3] + c[4];
            int odds = 0;
            for (int v : c) odds += v % 2;
            // Both bounds count as inside, matching the picked values 80 to 100.
            if (sum >= low && sum <= high && odds == odd && !drawn.count(c)) ++count;
          }
  return count;
}

// Takes one kind from definition through import to a filter run, and checks the engine's result
// against a count made independently of it.
TEST_F(kind_switch_fixture, a_five_of_35_plus_two_of_12_kind_defined_imported_and_filtered) {
  switch_with([](Tf_cpstyle& c) {
    c.rb[1]->click();
    c.e_cpmm->set_text_u8("超级大乐透");
    c.combo_zh_count->set_text_u8("5");
    c.combo_zh_from->set_text_u8("1");
    c.combo_zh_to->set_text_u8("35");
    c.combo_spec_count->set_text_u8("2");
    c.combo_spec_from->set_text_u8("1");
    c.combo_spec_to->set_text_u8("12");
    c.Button1->click();
  });
  ASSERT_EQ(ctx.kind.index, 1);
  EXPECT_EQ(ctx.kind.main_count, 5);
  EXPECT_EQ(ctx.kind.main_max, 35);
  EXPECT_EQ(ctx.kind.special_count, 2);
  EXPECT_EQ(ctx.kind.special_max, 12);
  EXPECT_EQ(main().windowTitle().toStdString(), "超级大乐透(原始数据)");
  EXPECT_FALSE(zh_tab(zh().ts_lhgl));
  EXPECT_TRUE(zh_tab(zh().ts_fqgl));
  EXPECT_TRUE(zh_tab(zh().ts_sqzh));
  EXPECT_EQ(zh_caption(zh().ts_zqgl), "主号过滤");
  EXPECT_EQ(xgzh().e_zh->edit_mask(), "!99-99-99-99-99;1;_");
  EXPECT_EQ(xgzh().e_spec->edit_mask(), "!99-99;1;_");
  EXPECT_EQ(xgzh().l_spec->text().toStdString(), "副号");
  // Stored for the next start.
  {
    // A second context that shares nothing but the folder, so the values it finds must have come
    // from the file.
    app_context fresh;
    fresh.app_dir = ctx.app_dir;
    kind_file_load(fresh);
    EXPECT_EQ(fresh.kind_table[1].name, "超级大乐透");
    EXPECT_EQ(fresh.kind_table[1].main_count, 5);
    EXPECT_EQ(fresh.kind_table[1].special_count, 2);
  }

  // The real history: 覆盖导入 with the special numbers.
  const std::string data = std::string(TESMIRA_DATA_DIR) + "/dlt-5of35-2of12.txt";
  const import_outcome imported = import_draw_file(ctx, data, import_mode::overwrite, true);
  ASSERT_EQ(ctx.draw_store.count(), 238) << imported.message;
  EXPECT_EQ(read_records<draw_record>(app_dir + "database/basedata1.rec").size(), 238u);
  std::set<std::array<int, 5>> drawn;
  // Records are numbered from 1. Fields 1 to 5 hold the main numbers, 6 and 7 the special ones.
  for (int i = 1; i <= ctx.draw_store.count(); ++i) {
    const draw_record& r = ctx.draw_store.record(i);
    drawn.insert({r[1], r[2], r[3], r[4], r[5]});
    EXPECT_GE(r[6], 1);
    EXPECT_LE(r[7], 12);
  }

  main().findChild<QAction*>("n_zh")->trigger();
  ASSERT_TRUE(zh().is_shown());
  // Only the rows a 5-number kind can use.
  const condition_panel::classic_row* red6 = zh().panel()->row_of(93);
  const condition_panel::classic_row* red5 = zh().panel()->row_of(92);
  const condition_panel::classic_row* jg65 = zh().panel()->row_of(32);
  ASSERT_TRUE(red6 && red5 && jg65);
  EXPECT_FALSE(red6->visible);
  // isVisibleTo asks whether the box would show if the panel did, so the answer does not depend on
  // the windows around it.
  EXPECT_FALSE(red6->cb->isVisibleTo(zh().panel()));
  EXPECT_FALSE(jg65->visible);
  EXPECT_TRUE(red5->visible);

  // Stands in for the value dialog and answers by order of call: first the sums 80 to 100, then
  // the single value 2. The b_hmhz click must therefore stay ahead of the b_jsgs click.
  int pick = 0;
  zh().panel()->pick_values = [&](const value_pick_request&) -> std::optional<std::vector<int>> {
    std::vector<int> v;
    if (++pick == 1)
      for (int s = 80; s <= 100; ++s) v.push_back(s);
    else
      v.push_back(2);
    return v;
  };
  box("cb_hmhz")->click();
  zh().findChild<button*>("b_hmhz")->click();
  box("cb_jsgs")->click();
  zh().findChild<button*>("b_jsgs")->click();
  box("cb_nothistory")->click();
  zh().findChild<button*>("b_filter")->click();
  // A run that stopped early would leave a partial count, so completion is required before the
  // numbers are compared.
  ASSERT_EQ(zh().last_run().result, filter_run_result::outcome::completed);
  const int expected = brute_count(80, 100, 2, drawn);
  // Guards against an agreement that means nothing, such as both counts being zero.
  EXPECT_GT(expected, 1000);
  EXPECT_EQ(zh().engine().main_result_count(), expected);
  EXPECT_EQ(ctx.draw_store.count(), 238);
}

}  // namespace
}  // namespace tesmira

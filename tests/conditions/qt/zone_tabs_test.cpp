/*
 * Works the special-number tabs and the pairing tab of a combination page through clicks, scripted
 * pickers and boxes, and checks the lists, the model and the draw history behind them. make builds
 * the page for one kind of draw and gives both filter tabs the same picker, which uses up
 * zone_answers in order and keeps every request for later checks. A kind with one special number
 * shows the blue tab, one with two shows the secondary and pairing tabs. Pairing joins the main
 * results with the special results, so both must exist first. Several tests compare the number of
 * draws around a run, which must leave no forecast row behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "combine/blue_filter.h"
#include "combine/condition_file.h"
#include "combine/filter_run.h"
#include "conditions/list_conditions.h"
#include "conditions/qt/fqgl_tab.h"
#include "conditions/qt/lhgl_tab.h"
#include "conditions/qt/sqzh_tab.h"
#include "conditions/qt/zone_tabs.h"
#include "core/draw_store.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "platform_qt/tab_keys.h"
#include "zh_fixture.h"

namespace tesmira {
namespace {

using test::value_range;

// The combination page with its special-zone tabs, a scripted value dialog
// for them and the kind's group names.
struct zone_tabs_test : test::zh_fixture {
  QTemporaryDir dir;
  std::deque<std::optional<std::vector<int>>> zone_answers;
  std::vector<zone_pick_request> zone_requests;

  // Asked anew from the current page on each call, so it stays right when make replaces the page,
  // but it must not be called before make.
  zone_tabs tabs() const { return zone_tabs_of(*page); }

  void make(int k, int n, int s, int smax, const char* main_group, const char* special_group) {
    // The names go in before make_page, which puts the kind in use and builds the page. The
    // special group's name shows up in the tab title, as in 蓝号过滤.
    ctx.kind_table[0].main_group_name = main_group;
    ctx.kind_table[0].special_group_name = special_group;
    make_page(k, n, s, smax);
    // Set after make_page, which assigns its own folder first.
    ctx.app_dir = dir.path().toStdString() + "/";
    const zone_picker picker = [this](const zone_pick_request& r) -> std::optional<std::vector<int>> {
      zone_requests.push_back(r);
      // A picker nobody expected fails the test and then acts like a cancelled dialog, so the code
      // under test can still return.
      if (zone_answers.empty()) {
        ADD_FAILURE() << "unexpected value dialog";
        return std::nullopt;
      }
      auto a = zone_answers.front();
      zone_answers.pop_front();
      return a;
    };
    tabs().lhgl->set_pickers(picker);
    tabs().fqgl->set_pickers(picker);
  }
  std::vector<std::string> lines(const char* list) {
    std::vector<std::string> out;
    auto* lb = find<QListWidget>(list);
    // A missing list was already reported by find; the null check only keeps the loop from
    // crashing and gives no lines.
    for (int i = 0; lb && i < lb->count(); ++i) out.push_back(lb->item(i)->text().toStdString());
    return out;
  }
  void trigger(const char* action) {
    auto* a = page->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
  // Draws count from 1, so the last one is record(count()), and field 0 holds its issue. The count
  // is tested first because an empty history has no last record.
  bool has_forecast_row() {
    t_s_dm& ds = ctx.draw_store;
    return ds.count() > 0 && ds.record(ds.count())[0] == forecast_issue;
  }
  // A leftover answer means that a dialog the test counted on never opened.
  ~zone_tabs_test() override { EXPECT_TRUE(zone_answers.empty()); }
};

TEST_F(zone_tabs_test, blue_tab_filters_lists_and_edits_its_results) {
  make(6, 33, 1, 16, "红号", "蓝号");
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 9}, {7, 8, 9, 10, 11, 12, 4}});
  page->show_window();
  EXPECT_TRUE(page->pc_zh->isTabVisible(page->pc_zh->indexOf(page->ts_lhgl)));
  EXPECT_FALSE(page->pc_zh->isTabVisible(page->pc_zh->indexOf(page->ts_fqgl)));
  EXPECT_EQ(page->pc_zh->tabText(page->pc_zh->indexOf(page->ts_lhgl)).toStdString(), "蓝号过滤");
  EXPECT_EQ(find<combo_box>("cb_spec_add")->count(), 16);

  // 除三余数 1 through its picker.
  EXPECT_FALSE(find<button>("b_bluec3ys")->isEnabled());
  click("cb_bluec3ys");
  EXPECT_TRUE(find<button>("b_bluec3ys")->isEnabled());
  zone_answers.push_back(std::vector<int>{1});
  click("b_bluec3ys");
  ASSERT_EQ(zone_requests.size(), 1u);
  EXPECT_EQ(zone_requests[0].r.list_index, 45);
  // A remainder of division by three is at most 2.
  EXPECT_EQ(zone_requests[0].r.high, 2);
  EXPECT_EQ(shell.analysed_formula, "f_num1%3");
  EXPECT_EQ(find<edit>("e_bluec3ys")->text_u8(), "1  ");
  const int draws = ctx.draw_store.count();
  click("b_bluefilter");
  // From 1 to 16 these are the numbers that leave 1 when divided by three: 1, 4, 7, 10, 13 and 16.
  EXPECT_EQ(lines("lb_bluefilter"), (std::vector<std::string>{"01", "04", "07", "10", "13", "16"}));
  EXPECT_EQ(find<QLabel>("l_lhgl_tzresult")->text().toStdString(), "过滤结果：共6个");
  EXPECT_EQ(ctx.draw_store.count(), draws);
  ASSERT_EQ(tabs().state->special_results.size(), 6u);

  // 加到预测区 of the second result, then a run is refused and takes the row away.
  find<QListWidget>("lb_bluefilter")->setCurrentRow(1);
  trigger("n_lhgl_1");
  ASSERT_TRUE(has_forecast_row());
  // Field 0 is the issue and 1 to 6 are the main numbers, so the special number sits in field 7.
  EXPECT_EQ(ctx.draw_store.record(ctx.draw_store.count())[7], 4);
  boxes.expect_message(std::string(blue_forecast_refusal_message));
  click("b_bluefilter");
  // The refused run removes the forecast row but keeps the six earlier results, so a second click
  // would be able to run.
  EXPECT_FALSE(has_forecast_row());
  EXPECT_EQ(tabs().state->special_results.size(), 6u);

  // 添加 and 删除 show the numbers without leading zeros.
  find<combo_box>("cb_spec_add")->set_text_u8("7");
  click("b_spec_add");
  EXPECT_EQ(lines("lb_bluefilter"), (std::vector<std::string>{"1", "4", "7", "10", "13", "16", "7"}));
  find<combo_box>("cb_spec_add")->set_text_u8("x");
  boxes.expect_error("蓝号：'x' 不是有效的整数值");
  click("b_spec_add");
  // The number is converted before the list changes, so the count stays at seven.
  EXPECT_EQ(tabs().state->special_results.size(), 7u) << "a failed add leaves nothing behind";
  // Row -1 takes the selection away, which makes the delete ask for one instead of removing
  // something.
  find<QListWidget>("lb_bluefilter")->setCurrentRow(-1);
  boxes.expect_message("请先在上边的列表中选择一组需要删除的号码");
  click("b_spec_delete");
  find<QListWidget>("lb_bluefilter")->setCurrentRow(0);
  click("b_spec_delete");
  EXPECT_EQ(lines("lb_bluefilter").front(), "4");

  // 重置 clears conditions and results, and the count under them.
  click("b_lhgl_reset");
  // The label goes back to its bare caption without a count.
  EXPECT_EQ(find<QLabel>("l_lhgl_tzresult")->text().toStdString(), "投注结果：");
  EXPECT_FALSE(find<check_box>("cb_bluec3ys")->checked());
  EXPECT_EQ(find<edit>("e_bluec3ys")->text_u8(), "");
  EXPECT_TRUE(lines("lb_bluefilter").empty());
  EXPECT_TRUE(tabs().state->special_results.empty());
}

TEST_F(zone_tabs_test, blue_mean_bounds_and_a_bad_bound_never_leave_the_forecast_row) {
  make(6, 33, 1, 16, "红号", "蓝号");
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 8}, {7, 8, 9, 10, 11, 12, 9}});
  page->show_window();
  click("cb_bluetwojz");
  // Ticking the box fills in the widest bounds, 1 to 16, which are then narrowed.
  EXPECT_EQ(find<edit>("e_bluetwojzfrom")->text_u8(), "1");
  EXPECT_EQ(find<edit>("e_bluetwojzto")->text_u8(), "16");
  // The last special number is 9, and (8 + 9) / 2 = 8.5, so with both bounds at 8.5 only 8 can
  // pass.
  find<edit>("e_bluetwojzfrom")->set_text_u8("8.5");
  find<edit>("e_bluetwojzto")->set_text_u8("8.5");
  click("b_bluefilter");
  EXPECT_EQ(lines("lb_bluefilter"), (std::vector<std::string>{"08"}));
  // A comma is no decimal point here, so the bound fails to convert when the run starts.
  find<edit>("e_bluetwojzto")->set_text_u8("8,5");
  boxes.expect_error("二期均值：'8,5' 不是有效的浮点数值");
  click("b_bluefilter");
  // The failure must not leave a forecast row in the history, and the list keeps the result of the
  // last good run.
  EXPECT_EQ(ctx.draw_store.count(), 2);
  EXPECT_FALSE(has_forecast_row());
  EXPECT_EQ(lines("lb_bluefilter"), (std::vector<std::string>{"08"}));
  click("cb_bluetwojz");
  EXPECT_EQ(find<edit>("e_bluetwojzfrom")->text_u8(), "");
  EXPECT_FALSE(find<edit>("e_bluetwojzfrom")->isEnabled());
}

TEST_F(zone_tabs_test, blue_custom_indicators_and_the_condition_file) {
  make(6, 33, 1, 16, "红号", "蓝号");
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 8}, {7, 8, 9, 10, 11, 12, 9}});
  page->show_window();
  EXPECT_FALSE(find<button>("b_lhgl_selfzb_add")->isEnabled());
  click("cb_lhgl_selfzb");
  // The blanks at both ends are dropped when the formula is added, as the list line below shows.
  find<edit>("e_lhgl_selfzb_gs")->set_text_u8(" f_num1%5 ");
  zone_answers.push_back(std::vector<int>{0});
  click("b_lhgl_selfzb_qz");
  EXPECT_EQ(zone_requests.back().r.high, 1000);
  EXPECT_EQ(find<edit>("e_lhgl_selfzb_qz")->text_u8(), "0  ");
  click("b_lhgl_selfzb_add");
  EXPECT_EQ(lines("lb_lhgl_selfzb"), (std::vector<std::string>{"f_num1%5  取值: 0  "}));
  EXPECT_EQ(find<edit>("e_lhgl_selfzb_gs")->text_u8(), "");
  click("b_bluefilter");
  // A remainder of 0 on division by five leaves the multiples 5, 10 and 15.
  EXPECT_EQ(lines("lb_bluefilter"), (std::vector<std::string>{"05", "10", "15"}));

  // 修改: new values, then 容错 yes.
  find<QListWidget>("lb_lhgl_selfzb")->setCurrentRow(0);
  zone_answers.push_back(std::vector<int>{0, 1});
  boxes.expect_yes_no(true, "是否容错？如果容错，请选yes;如果不容错，请选no");
  click("b_lhgl_selfzb_modify");
  // The dialog opens with the values stored so far, not with an empty choice.
  EXPECT_EQ(zone_requests.back().preset_values, (std::vector<int>{0}));
  EXPECT_EQ(lines("lb_lhgl_selfzb"), (std::vector<std::string>{"f_num1%5 容错 取值:0  1  "}));

  // Saved, reset and loaded again.
  click("cb_bluejo");
  const std::string path = dir.path().toStdString() + "/blue";
  boxes.expect_save_file(path);
  click("b_lhgl_savecond");
  // Clears the tab before loading, so what returns was read from the file; the save dialog was
  // given the name without .lzh.
  click("b_lhgl_reset");
  EXPECT_FALSE(find<check_box>("cb_lhgl_selfzb")->checked());
  EXPECT_TRUE(lines("lb_lhgl_selfzb").empty());
  boxes.expect_open_file(path + ".lzh");
  click("b_lhgl_loadcond");
  EXPECT_TRUE(find<check_box>("cb_bluejo")->checked());
  EXPECT_TRUE(find<combo_box>("combo_bluejo")->isEnabled());
  EXPECT_TRUE(find<check_box>("cb_lhgl_selfzb")->checked());
  EXPECT_EQ(lines("lb_lhgl_selfzb").size(), 1u);
  // 奇数, and the custom indicator only counts its failures now (no band).
  click("b_bluefilter");
  // All eight odd numbers stay. 3 % 5 is 3 and misses the values 0 and 1, yet 03 is listed,
  // because a tolerated miss is only counted and no band limits the count.
  EXPECT_EQ(lines("lb_bluefilter"), (std::vector<std::string>{"01", "03", "05", "07", "09", "11", "13", "15"}));
}

// The blue and the secondary custom lists take a formula only after the
// main zone's checks: one too long for its record, one gs_check refuses and
// one that cannot be evaluated never reach the list, and a stored node that
// cannot be evaluated is not modified.
TEST_F(zone_tabs_test, zone_custom_formulas_pass_the_main_zone_checks) {
  // One round per special zone; only the prefix in the control names and the kind's numbers
  // differ.
  struct zone {
    int k, n, s, smax;
    const char *main_group, *special_group, *prefix;
  };
  // Grows by "+1" until it is just over the limit. It is otherwise a proper formula, so only its
  // length can be the reason to refuse it.
  std::string too_long = "f_num1";
  while (too_long.size() <= custom_formula_max_bytes) too_long += "+1";
  for (const zone& z : {zone{6, 33, 1, 16, "红号", "蓝号", "lhgl"}, zone{5, 35, 2, 12, "主号", "副号", "fqgl"}}) {
    SCOPED_TRACE(z.prefix);
    make(z.k, z.n, z.s, z.smax, z.main_group, z.special_group);
    test::fill_history(ctx, test::random_rows(ctx, 12));
    page->show_window();
    const std::string p = z.prefix;
    // Puts the zone's prefix in place of the #, so cb_#_selfzb becomes cb_lhgl_selfzb. The stem
    // must contain a #.
    auto name = [&](const char* stem) { return std::string(stem).replace(std::string(stem).find('#'), 1, p); };
    click(name("cb_#_selfzb").c_str());
    auto* formula = find<edit>(name("e_#_selfzb_gs").c_str());
    const struct {
      // Each formula fails a different check: two operators in a row, a blank inside, an unclosed
      // bracket and the length.
      std::string text, message;
    } refused[] = {{"f_num1++1", "公式有误:运算符号后只能接指标或数据或括号"},
                   {"f_num1 %3", "不能有空格"},
                   {"(f_num1%3", "\"(\"与\")\"不匹配"},
                   {too_long, formula_too_long_message()}};
    for (const auto& r : refused) {
      formula->set_text_u8(r.text);
      boxes.expect_message(r.message);
      click(name("b_#_selfzb_add").c_str());
      EXPECT_EQ(formula->text_u8(), r.text) << "the formula stays for mending";
    }
    EXPECT_TRUE(lines(name("lb_#_selfzb").c_str()).empty());

    formula->set_text_u8("f_num1%3");
    click(name("b_#_selfzb_add").c_str());
    ASSERT_EQ(lines(name("lb_#_selfzb").c_str()).size(), 1u);
    // As a condition file could have left it.
    tfqgl_selfzb& table = p == "lhgl" ? page->conditions().blue.blue_custom_indicators
                                               : page->conditions().secondary.secondary_custom_indicators;
    table.node(1).formula = "f_num1++1";
    find<QListWidget>(name("lb_#_selfzb").c_str())->setCurrentRow(0);
    boxes.expect_message("公式有误:运算符号后只能接指标或数据或括号");
    click(name("b_#_selfzb_modify").c_str());
    // The requests are never cleared between the rounds, so this holds for both zones.
    EXPECT_TRUE(zone_requests.empty()) << "no value dialog for a formula that cannot be used";
  }
}

TEST_F(zone_tabs_test, showing_the_page_shows_a_model_reset_while_it_was_closed) {
  make(6, 33, 1, 16, "红号", "蓝号");
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 8}});
  page->show_window();
  // Both boxes are ticked before the page closes, because the reset must clear one and keep the
  // other.
  click("cb_bluejo");
  click("cb_bluercnum");
  ASSERT_TRUE(find<combo_box>("combo_bluejo")->isEnabled());
  page->hide_window();
  // What a kind switch does to the closed page.
  test::use_kind(ctx, 6, 1, 33, 1, 1, 12);
  // The model changes while the page is hidden, so its controls are out of date until it is shown
  // again.
  page->conditions().reset_blue_conditions();
  page->show_window();
  EXPECT_FALSE(find<check_box>("cb_bluejo")->checked());
  EXPECT_FALSE(find<combo_box>("combo_bluejo")->isEnabled());
  EXPECT_TRUE(find<check_box>("cb_bluercnum")->checked()) << "the band keeps its state";
  // The new kind has twelve special numbers, so the box for adding one is filled anew as well.
  EXPECT_EQ(find<combo_box>("cb_spec_add")->count(), 12);
}

// The blue 总容错 boxes take any integer typed there: 1000 (past every
// failure count) is saved and loaded back as typed.
TEST_F(zone_tabs_test, a_blue_band_bound_past_every_failure_count_saves_and_loads_back) {
  make(6, 33, 1, 16, "红号", "蓝号");
  page->show_window();
  // The tab is brought to the front first, since the test then uses real mouse and key events on
  // its controls.
  page->pc_zh->setCurrentWidget(page->ts_lhgl);
  QTest::mouseClick(find<check_box>("cb_bluercnum"), Qt::LeftButton);
  auto* to = find<combo_box>("combo_bluercnum_to");
  // Without the selection the typed digits would join the old text; the Tab ends the edit.
  to->lineEdit()->selectAll();
  QTest::keyClicks(to->lineEdit(), "1000");
  QTest::keyClick(to->lineEdit(), Qt::Key_Tab);
  const std::string path = dir.path().toStdString() + "/band";
  boxes.expect_save_file(path);
  QTest::mouseClick(find<button>("b_lhgl_savecond"), Qt::LeftButton);
  ASSERT_TRUE(file_exists(path + ".lzh"));
  // Unticks the band and puts 3 in the box, so the tick and the 1000 seen after loading must come
  // from the file.
  QTest::mouseClick(find<check_box>("cb_bluercnum"), Qt::LeftButton);
  to->set_text_u8("3");
  boxes.expect_open_file(path + ".lzh");
  QTest::mouseClick(find<button>("b_lhgl_loadcond"), Qt::LeftButton);
  EXPECT_TRUE(find<check_box>("cb_bluercnum")->checked());
  EXPECT_EQ(to->text_u8(), "1000");
  EXPECT_EQ(page->conditions().blue.rcnum_to, "1000");
}

// A blue condition file of random bytes: the box names the first field the
// tab cannot hold, and the tab keeps its conditions.
TEST_F(zone_tabs_test, a_blue_condition_file_the_tab_cannot_hold_is_refused_by_name) {
  make(6, 33, 1, 16, "红号", "蓝号");
  page->show_window();
  page->pc_zh->setCurrentWidget(page->ts_lhgl);
  // One condition is set beforehand, to be able to tell a kept tab from a cleared one.
  QTest::mouseClick(find<check_box>("cb_bluejo"), Qt::LeftButton);
  ASSERT_TRUE(find<check_box>("cb_bluejo")->checked());
  const std::string path = dir.path().toStdString() + "/noise.lzh";
  // The length is right, so the fields themselves are checked. Four bytes of 7 make 0x07070707,
  // which is 117901063, the value in the message.
  write_file_atomically(path, std::string(zone_condition_file_size, '\x07'));
  boxes.expect_open_file(path).expect_message();
  QTest::mouseClick(find<button>("b_lhgl_loadcond"), Qt::LeftButton);
  ASSERT_FALSE(boxes.shown().empty());
  const std::string text = boxes.shown().back().text;
  EXPECT_NE(text.find("第1条记录“奇偶”的开关为117901063，应为0或-1"), std::string::npos) << text;
  EXPECT_TRUE(find<check_box>("cb_bluejo")->checked());
  EXPECT_TRUE(page->conditions().blue.conditions[1].enabled);
  // Record 2 of the file has a nonzero switch too; had anything been copied before the refusal, it
  // could be on now.
  EXPECT_FALSE(page->conditions().blue.conditions[2].enabled);
}

// The sheets of the other kinds' special zones are hidden: neither the keys
// nor the wheel on the sheet row bring one up.
TEST_F(zone_tabs_test, keys_and_the_wheel_pass_over_the_sheets_another_kind_has) {
  for (int specials : {1, 2}) {
    // Each round builds a new page: with one special number the pair tabs are hidden, with two the
    // blue tab is.
    make(6, 33, specials, 16, "红号", "蓝号");
    page->show_window();
    testing::expect_keys_and_wheel_skip_hidden_tabs(page->pc_zh, "specials " + std::to_string(specials));
  }
}

// A page for five of 35 plus two of 12, filled with forty random draws and already shown, so a
// test can click at once.
struct two_special_tabs : zone_tabs_test {
  void SetUp() override {
    make(5, 35, 2, 12, "主号", "副号");
    test::fill_history(ctx, test::random_rows(ctx, 40));
    page->show_window();
  }
  // The column comes first, then the row; row 0 holds the headings, so result 1 is in row 1.
  std::string cell(int c, int r) { return find<string_grid>("sg_fqresult")->cell(c, r); }
};

TEST_F(two_special_tabs, the_pair_filter_lists_its_pairs) {
  EXPECT_FALSE(page->pc_zh->isTabVisible(page->pc_zh->indexOf(page->ts_lhgl)));
  EXPECT_TRUE(page->pc_zh->isTabVisible(page->pc_zh->indexOf(page->ts_fqgl)));
  EXPECT_TRUE(page->pc_zh->isTabVisible(page->pc_zh->indexOf(page->ts_sqzh)));
  const int draws = ctx.draw_store.count();
  click("b_fqgl_start");
  EXPECT_EQ(ctx.draw_store.count(), draws);
  // Two of twelve make 12 * 11 / 2 = 66 pairs, and the heading adds a row. They are listed from 11
  // 12 down to 01 02.
  EXPECT_EQ(find<string_grid>("sg_fqresult")->row_count(), 67);
  EXPECT_EQ(cell(0, 0), "序号");
  EXPECT_EQ(cell(0, 1), "第1条");
  EXPECT_EQ(cell(1, 1), "11");
  EXPECT_EQ(cell(2, 1), "12");
  EXPECT_EQ(cell(1, 66), "01");
  EXPECT_EQ(cell(2, 66), "02");
  EXPECT_EQ(find<QLabel>("l_fqgl_tzresult")->text().toStdString(), "投注结果：共66注");
  EXPECT_EQ(page->windowTitle().toStdString(), "超强组号  已得到符合条件的副号组有66个");

  // Banker 5.
  zone_answers.push_back(std::vector<int>{5});
  click("b_fqdm");
  EXPECT_EQ(zone_requests.back().r.list_index, banker_list_index);
  EXPECT_TRUE(zone_requests.back().r.number_picker);
  EXPECT_EQ(find<memo>("m_fqdm")->text_u8(), "5  ");
  click("b_fqgl_start");
  // Every pair must hold the banker, and 5 has eleven partners among twelve numbers.
  ASSERT_EQ(tabs().state->special_results.size(), 11u);
  EXPECT_EQ(cell(1, 1) + cell(2, 1), "0512");
  // The partners run downward: 12 to 6 fill rows 1 to 7 with 05 in front, then 4 to 1 follow in
  // rows 8 to 11 with 05 behind.
  EXPECT_EQ(cell(1, 7) + cell(2, 7), "0506");
  EXPECT_EQ(cell(1, 8) + cell(2, 8), "0405");
  EXPECT_EQ(cell(1, 11) + cell(2, 11), "0105");

  // Three bankers are refused.
  zone_answers.push_back(std::vector<int>{1, 2, 3});
  boxes.expect_message("选择副区胆码不能大于2个");
  click("b_fqdm");
  // The refusal also empties the banker choice, so the filter run below is no longer tied to 5.
  EXPECT_EQ(find<memo>("m_fqdm")->text_u8(), "");

  // 副区和值 13 through the picker (list −3, item 5).
  click("cb_f_hz");
  zone_answers.push_back(std::vector<int>{13});
  click("b_f_hz");
  EXPECT_EQ(zone_requests.back().r.list_index, zone_list_index);
  EXPECT_EQ(zone_requests.back().zone_item, 5);
  // The smallest sum is 1 + 2 and the largest 11 + 12, which gives the picker's range.
  EXPECT_EQ(zone_requests.back().r.low, 3);
  EXPECT_EQ(zone_requests.back().r.high, 23);
  click("b_fqgl_start");
  EXPECT_EQ(tabs().state->special_results,
            (std::vector<special_pair>{{1, 12}, {2, 11}, {3, 10}, {4, 9}, {5, 8}, {6, 7}}));

  // Saved and loaded as a result file; a bad file loads nothing.
  const std::string path = dir.path().toStdString() + "/pairs";
  boxes.expect_save_file(path);
  trigger("n_fqgl_savezh");
  // Emptied by hand so that the six pairs counted next are the ones read from the file.
  tabs().state->special_results.clear();
  boxes.expect_open_file(path + ".txt");
  trigger("n_fqgl_loadzh");
  EXPECT_EQ(tabs().state->special_results.size(), 6u);
  // 添加组号 reads both numbers before the list grows; 修改组号 replaces the selected pair.
  tabs().fqgl->edit_ticket = [](const ticket_edit_request& r) -> std::optional<ticket_edit_answer> {
    // The second number is left blank, so it cannot be converted and the list must stay at six.
    EXPECT_FALSE(r.show_main);
    return ticket_edit_answer{"", "03-  "};
  };
  boxes.expect_error();
  trigger("n_fqgl_addzh");
  EXPECT_EQ(tabs().state->special_results.size(), 6u);
  tabs().fqgl->edit_ticket = [](const ticket_edit_request& r) -> std::optional<ticket_edit_answer> {
    // One function serves both actions: adding comes with no caption and no text, editing with a
    // caption and the selected pair 02-11.
    EXPECT_EQ(r.special_text, r.caption.empty() ? "" : "02-11");
    return ticket_edit_answer{"", "04-09"};
  };
  trigger("n_fqgl_addzh");
  ASSERT_EQ(tabs().state->special_results.size(), 7u);
  EXPECT_EQ(tabs().state->special_results.back(), (special_pair{4, 9}));
  // Grid row 2 is the second pair, index 1 in the results, because row 0 is the heading.
  find<string_grid>("sg_fqresult")->set_row(2);
  trigger("n_fqgl_modifyzh");
  EXPECT_EQ(tabs().state->special_results[1], (special_pair{4, 9}));
  // A pair of one number twice is named and not taken.
  tabs().fqgl->edit_ticket = [](const ticket_edit_request&) -> std::optional<ticket_edit_answer> {
    return ticket_edit_answer{"", "05-05"};
  };
  boxes.expect_message("副号05重复，应为2个1到12之间互不相同的号码");
  trigger("n_fqgl_addzh");
  EXPECT_EQ(tabs().state->special_results.size(), 7u);
  boxes.expect_message("副号05重复，应为2个1到12之间互不相同的号码");
  trigger("n_fqgl_modifyzh");
  EXPECT_EQ(tabs().state->special_results[1], (special_pair{4, 9}));
  // A file of no sound pair leaves the list as it was; one with sound pairs
  // loads them and names the line left out.
  write_gbk_lines(path + "2.txt", {"13 14"});
  boxes.expect_open_file(path + "2.txt").expect_message();
  trigger("n_fqgl_loadzh");
  EXPECT_EQ(tabs().state->special_results.size(), 7u);
  write_gbk_lines(path + "3.txt", {"01 02", "13 14", "06 06"});
  boxes.expect_open_file(path + "3.txt")
      .expect_message("组号结果文件有2行有误：第2行（号码13、14不在1到12之间）、第3行（号码06重复）；每行应为2个1到12之间互不相同的号码。这些行没有载入，其余1个组号已载入。");
  trigger("n_fqgl_loadzh");
  // The one sound pair replaces the seven there were; loading does not append.
  EXPECT_EQ(tabs().state->special_results, (std::vector<special_pair>{{1, 2}}));
}

// One flag the secondary tab cannot hold refuses the whole file by name.
TEST_F(two_special_tabs, a_secondary_condition_file_the_tab_cannot_hold_is_refused_by_name) {
  page->pc_zh->setCurrentWidget(page->ts_fqgl);
  // One condition is on before loading, to show later that the refused file changed nothing.
  QTest::mouseClick(find<check_box>("cb_f_num1"), Qt::LeftButton);
  ASSERT_TRUE(page->conditions().secondary.conditions[1].enabled);
  auto records = secondary_condition_records(condition_model(35, 12), 1, 12);
  // Index 9 is the tenth record, which holds a flag for each selectable number; 5 is neither of
  // the two values allowed there.
  records[9].values1[0] = 5;
  const std::string path = dir.path().toStdString() + "/flag.fzh";
  write_file_atomically(path, encode_condition_file(records));
  boxes.expect_open_file(path).expect_message();
  QTest::mouseClick(find<button>("Button4"), Qt::LeftButton);
  ASSERT_FALSE(boxes.shown().empty());
  const std::string text = boxes.shown().back().text;
  EXPECT_NE(text.find("第10条记录“副区可选号码”的号码1的标记为5，应为0或1"), std::string::npos) << text;
  EXPECT_TRUE(find<check_box>("cb_f_num1")->checked());
  EXPECT_TRUE(page->conditions().secondary.conditions[1].enabled);
  // In the model a selectable number is marked -1, while the file's flags are 0 or 1.
  EXPECT_EQ(page->conditions().secondary.selectable[1], -1);
}

TEST_F(two_special_tabs, a_click_on_the_selectable_memo_picks_the_numbers) {
  auto* m = find<memo>("m_fqkxhm");
  EXPECT_EQ(m->text_u8(), "01  02  03  04  05  06  07  08  09  10  11  12  ");
  zone_answers.push_back(std::vector<int>{1, 2, 3});
  const QPointF at(5, 5);
  // The events go to the viewport, because in a scrolling text widget that is the part which
  // receives the mouse.
  QMouseEvent press(QEvent::MouseButtonPress, at, m->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, m->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(m->viewport(), &press);
  QCoreApplication::sendEvent(m->viewport(), &release);
  ASSERT_EQ(zone_requests.size(), 1u);
  EXPECT_EQ(zone_requests[0].r.list_index, selectable_list_index);
  EXPECT_EQ(zone_requests[0].r.preset_flags[11], 1);
  // A picked choice is shown without leading zeros, unlike the full list at the start.
  EXPECT_EQ(m->text_u8(), "1  2  3  ");
  click("b_fqgl_start");
  EXPECT_EQ(tabs().state->special_results, (std::vector<special_pair>{{2, 3}, {1, 3}, {1, 2}}));
}

TEST_F(two_special_tabs, the_real_history_runs_through_filter_and_pairing) {
  test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/dlt-5of35-2of12.txt"));
  // Hiding and showing makes the page take up the history that was filled in after it opened.
  page->hide_window();
  page->show_window();
  const int draws = ctx.draw_store.count();
  // Guards the rest of the test against a data file that is empty or cut short.
  ASSERT_GT(draws, 200);
  // Main zone: every combination of 1 .. 9.
  answers.push_back(value_range(1, 9));
  click("b_zqkxhm");
  click("b_filter");
  ASSERT_EQ(page->engine().main_result_count(), 126);
  // Secondary zone: 副区差值 1 and 2.
  click("cb_f_cz");
  zone_answers.push_back(std::vector<int>{1, 2});
  click("b_f_cz");
  click("b_fqgl_start");
  const auto& pairs = tabs().state->special_results;
  ASSERT_EQ(pairs.size(), 21u);  // 11 pairs one apart, 10 two apart
  EXPECT_EQ(pairs.front(), (special_pair{11, 12}));
  EXPECT_EQ(ctx.draw_store.count(), draws);
  find<combo_box>("cb_sqzh_style")->set_text_u8("全组合匹配");
  click("b_kszh");
  // Full matching joins every main result with every pair: 126 * 21 = 2646 tickets.
  EXPECT_EQ(tabs().state->two_zone_rows.size(), 126u * 21u);
  EXPECT_EQ(find<QLabel>("l_sqzh_zs")->text().toStdString(), "投注结果：共2646注");
  EXPECT_EQ(ctx.draw_store.count(), draws);
}

TEST_F(two_special_tabs, a_kind_with_three_special_numbers_is_refused) {
  // Changed after the page was built, so the tab is there and the run itself has to refuse the
  // kind.
  ctx.kind.special_count = 3;
  boxes.expect_message(secondary_kind_refusal_message(3));
  click("b_fqgl_start");
  EXPECT_TRUE(tabs().state->special_results.empty());
}

TEST_F(two_special_tabs, pairing_prize_check_and_ticket_edits) {
  click("b_fqgl_start");  // 66 pairs
  // The pairs exist by now but no main results do, so pairing stops with a message.
  boxes.expect_message("主区没有过滤结果，请先在主区号码中得出过滤结果");
  click("b_kszh");
  // Three main results.
  result_store& mains = page->engine().main_results;
  // The rows are five numbers wide, like the arrays appended below, which differ only in their
  // first number.
  mains.clear(5);
  for (std::uint8_t first : {1, 2, 3}) {
    const std::uint8_t row[5] = {first, 10, 20, 30, 35};
    mains.append(row);
  }
  click("b_kszh");  // 顺序匹配
  // The reference is used through the whole test, so the rows have to be refilled in place and not
  // moved to another list.
  auto& rows = tabs().state->two_zone_rows;
  // In order matching joins result 1 with pair 1 and so on, so three main results end it at three
  // rows. The second pair is 10 12.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ((std::vector<int>{rows[1].numbers[5], rows[1].numbers[6]}), (std::vector<int>{10, 12}));
  EXPECT_EQ(statuses.back(), "超强组号  已得到双区组合数有3个");
  auto* grid = find<string_grid>("sg_sqzh");
  EXPECT_EQ(grid->cell(6, 0), "副号6");
  EXPECT_EQ(grid->cell(7, 0), "副号7");
  find<combo_box>("cb_sqzh_style")->set_text_u8("全组合匹配");
  click("b_kszh");
  EXPECT_EQ(rows.size(), 198u);
  EXPECT_EQ(find<QLabel>("l_sqzh_zs")->text().toStdString(), "投注结果：共198注");

  // 对奖 against 01 10 20 30 35 + 11 12: a 5 + 2 kind shows its hits, not
  // the prize names of the 6 + 1 table; the full match comes first.
  tabs().sqzh->ask_draw = [] { return std::optional<ticket_edit_answer>({"01-10-20-30-35", "11-12"}); };
  click("Button14");
  // The check adds a ninth column to the number and the seven drawn ones.
  EXPECT_EQ(grid->col_count(), 9);
  EXPECT_EQ(grid->cell(8, 0), "中奖情况");
  EXPECT_EQ(grid->cell(8, 1), "5+2");
  EXPECT_EQ(grid->cell(1, 1) + grid->cell(6, 1) + grid->cell(7, 1), "011112");
  EXPECT_EQ(grid->cell(8, 198), "4+0");
  // Main result 1 has 5 hits, 2 and 3 have 4; of the 66 pairs one holds 11
  // and 12, 20 hold one of them.
  EXPECT_EQ(find<memo>("m_reward")->text_u8(), "5+2:1个;5+1:20个;5+0:45个;4+2:2个;4+1:40个;4+0:90个");
  // A new pairing takes the old summary away with the prize column.
  click("b_kszh");
  EXPECT_EQ(grid->col_count(), 8);
  EXPECT_EQ(find<memo>("m_reward")->text_u8(), "");

  // 打印 hands the desktop's viewer a UTF-8 list of its own, titled by the kind's columns.
  std::string opened;
  tabs().sqzh->open_text_file = [&](const std::string& p) {
    opened = p;
    return true;
  };
  click("b_zh_print");
  EXPECT_EQ(std::filesystem::path(opened).parent_path(), std::filesystem::temp_directory_path());
  const auto printed = split_lines(read_whole_file(opened));
  // One heading line and the 198 tickets.
  ASSERT_EQ(printed.size(), 199u);
  EXPECT_EQ(printed[0], "记录号          主号一  主号二  主号三  主号四  主号五  副号六  副号七");
  EXPECT_EQ(printed[1], "第1条             01      10      20      30      35      11      12");
  // It stays for the viewer until the run ends, which removes it.
  EXPECT_EQ(ctx.print_files.paths(), std::vector<std::string>{opened});

  // 机选组号 with a blank count makes ten.
  find<masked_edit>("me_zh_jxzh")->set_text_u8("    ");
  // Random tickets replace the paired rows, so the count is ten and not 208.
  click("b_zh_jxhm");
  EXPECT_EQ(rows.size(), 10u);
  EXPECT_EQ(grid->col_count(), 8) << "the prize column goes with the next showing";

  // 添加组号 that fails leaves nothing; a good one appends.
  tabs().sqzh->edit_ticket = [](const ticket_edit_request& r) -> std::optional<ticket_edit_answer> {
    EXPECT_TRUE(r.show_main);
    return ticket_edit_answer{"01-02-03-04-05", "06-  "};
  };
  boxes.expect_error();
  trigger("MenuItem7");
  // The main numbers were valid, but the blank second special number stops the whole ticket before
  // it is stored.
  EXPECT_EQ(rows.size(), 10u);
  tabs().sqzh->edit_ticket = [](const ticket_edit_request&) -> std::optional<ticket_edit_answer> {
    return ticket_edit_answer{"01-02-03-04-05", "06-07"};
  };
  trigger("MenuItem7");
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows.back().numbers[6], 7);
  // A ticket with a number twice is named and not taken, added or edited.
  tabs().sqzh->edit_ticket = [](const ticket_edit_request&) -> std::optional<ticket_edit_answer> {
    return ticket_edit_answer{"02-02-02-02-07", "05-05"};
  };
  boxes.expect_message("主号02重复，副号05重复，应为5个1到35之间互不相同的号码和2个1到12之间互不相同的号码");
  trigger("MenuItem7");
  EXPECT_EQ(rows.size(), 11u);
  // The last ticket, the one just added, is chosen so that a refused edit can be checked against
  // known numbers.
  grid->set_row(11);
  boxes.expect_message("主号02重复，副号05重复，应为5个1到35之间互不相同的号码和2个1到12之间互不相同的号码");
  trigger("MenuItem9");
  EXPECT_EQ(rows.back().numbers[0], 1);
  EXPECT_EQ(rows.back().numbers[6], 7);

  // 加到预测区 and 清除预测区.
  grid->set_row(11);
  trigger("MenuItem1");
  ASSERT_TRUE(has_forecast_row());
  // With five main numbers in fields 1 to 5, field 7 is the second special number, 7.
  EXPECT_EQ(ctx.draw_store.record(ctx.draw_store.count())[7], 7);
  trigger("MenuItem2");
  EXPECT_FALSE(has_forecast_row());
}

}  // namespace
}  // namespace tesmira

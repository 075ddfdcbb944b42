// The 自定义指标, 自设条件 and 尾数设置 tabs of the condition panel with the
// dialogs Tf_selfcond and Tf_wsset, and what other pages hand to the page.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QListWidget>

#include "combine/filter_run.h"
#include "conditions/list_conditions.h"
#include "conditions/qt/tf_selfcond.h"
#include "conditions/qt/tf_wsset.h"
#include "core/draw_store.h"
#include "seqlist_helpers.h"
#include "zh_fixture.h"

namespace tesmira {
namespace {

using test::list_of;
using test::value_range;

std::vector<int> values(const tseqlist& l) { return {l.begin(), l.end()}; }

// Connects the panel with real Tf_selfcond and Tf_wsset dialogs but never shows them modally.
// Value pickers are answered from `answers`, and each modal dialog is played by the next step in
// `in_dialog`, which works on the dialog's controls and returns its result.
struct list_tabs_test : test::zh_fixture {
  std::unique_ptr<Tf_selfcond> selfcond;
  std::unique_ptr<Tf_wsset> wsset;
  // What the user does in the next modal dialog; its result.
  std::deque<std::function<modal_result(form&)>> in_dialog;

  void SetUp() override {
    make_page();
    test::fill_history(ctx, test::random_rows(ctx, 40));
    page->show_window();
    selfcond = std::make_unique<Tf_selfcond>(ctx, shell, boxes);
    wsset = std::make_unique<Tf_wsset>(ctx, shell, boxes);
    // The panel gets plain pointers; the fixture keeps ownership of both dialogs.
    panel().f_selfcond = selfcond.get();
    panel().f_wsset = wsset.get();
    // The dialogs share the panel's picker, so their count choices come from the same answer queue
    // and are recorded in the same `requests`.
    selfcond->pick_values = wsset->pick_values = panel().pick_values;
    panel().show_dialog = [this](form& f) {
      // A dialog that no test step expects is reported as a failure and cancelled, so the click
      // that opened it can still finish.
      if (in_dialog.empty()) {
        ADD_FAILURE() << "unexpected dialog " << f.objectName().toStdString();
        return modal_result::cancel;
      }
      // The step is copied and removed before it runs, so it does not depend on its place in the
      // queue.
      auto step = in_dialog.front();
      in_dialog.pop_front();
      return step(f);
    };
  }
  // A step left over means that a dialog the test counted on was never opened.
  ~list_tabs_test() override { EXPECT_TRUE(in_dialog.empty()); }

  std::vector<std::string> lines(const char* box) {
    std::vector<std::string> out;
    auto* l = find<QListWidget>(box);
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
    return out;
  }
  void select(const char* box, int row) { find<QListWidget>(box)->setCurrentRow(row); }

  // The user ticks members in a group dialog, picks counts and presses 确定.
  void fill_group(group_condition_dialog& g, std::vector<int> members, std::vector<int> counts, bool tolerance) {
    g.set_checked_members(members);
    // Must come before the click on b_choosegs, which fetches the counts at once.
    answers.push_back(std::move(counts));
    g.b_choosegs->click();
    g.tolerance->set_checked(tolerance);
  }
  void answer_selfcond(std::vector<int> numbers, std::vector<int> counts, bool tolerance) {
    // The arguments are captured by value, since the step runs at a later click, when this helper
    // has long returned.
    in_dialog.push_back([=, this](form& f) {
      EXPECT_EQ(&f, selfcond.get());
      fill_group(*selfcond, numbers, counts, tolerance);
      selfcond->b_ok->click();
      return selfcond->get_modal_result();
    });
  }
  void answer_wsset(std::vector<int> digits, std::vector<int> counts, bool tolerance, bool once) {
    in_dialog.push_back([=, this](form& f) {
      EXPECT_EQ(&f, wsset.get());
      // Clears what an earlier entry left in the dialog. The reset does not touch cb_onlyone, so
      // that box is set explicitly below.
      wsset->b_reset->click();
      fill_group(*wsset, digits, counts, tolerance);
      wsset->cb_onlyone->set_checked(once);
      wsset->b_ok->click();
      return wsset->get_modal_result();
    });
  }
  void add_custom(const std::string& formula, std::vector<int> picked, bool tolerance) {
    find<edit>("e_selfzb")->set_text_u8(formula);
    answers.push_back(std::move(picked));
    click("b_selfzb");
    // A click toggles the box, so this works because adding an indicator leaves cb_selfzbrc
    // unticked again.
    if (tolerance) click("cb_selfzbrc");
    click("b_addselfzb");
  }
};

TEST_F(list_tabs_test, custom_indicators_add_modify_delete) {
  click("cb_selfzb");
  // The blanks around the formula are removed before it is handed to the shell and written into
  // the line.
  add_custom(" z_hz%10 ", {3, 4}, true);
  EXPECT_EQ(requests.back().low, 0);
  EXPECT_EQ(requests.back().high, 1000);
  // -1 says that the values do not belong to an indicator yet. Modifying passes the indicator's
  // own list instead: 500 plus its number, so 502 for the second one.
  EXPECT_EQ(requests.back().list_index, -1);
  EXPECT_EQ(shell.analysed_formula, "z_hz%10");
  // 添加 twice without a new 取值: the same values again.
  find<edit>("e_selfzb")->set_text_u8("z_ac");
  click("b_addselfzb");
  EXPECT_EQ(lines("lb_selfzb"), (std::vector<std::string>{"z_hz%10  容错  取值: 3  4  ", "z_ac  取值: 3  4  "}));
  EXPECT_EQ(find<edit>("e_selfzbqz")->text_u8(), "");
  EXPECT_FALSE(find<check_box>("cb_selfzbrc")->checked());

  // 修改 pre-checks the node's own list and asks about 容错.
  select("lb_selfzb", 1);
  answers.push_back(std::vector<int>{7});
  boxes.expect_yes_no(false, "是否容错？如果容错，请选yes;如果不容错，请选no");
  click("b_selfzb_modify");
  EXPECT_EQ(requests.back().list_index, 502);
  // A modified line is spelled with one blank before 取值 and none after the colon. The deletion
  // below rewrites the remaining line in the spelling used for added ones.
  EXPECT_EQ(lines("lb_selfzb")[1], "z_ac 取值:7  ");
  EXPECT_EQ(values(page->conditions().custom_values(2)), (std::vector<int>{7}));

  // Deleting indicator 1 moves indicator 2's values into list 501; every
  // line is written again in the 添加 form.
  select("lb_selfzb", 0);
  click("b_deleteselfzb");
  EXPECT_EQ(lines("lb_selfzb"), (std::vector<std::string>{"z_ac  取值: 7  "}));
  EXPECT_EQ(values(page->conditions().value_lists[501]), (std::vector<int>{7}));

  // Without a selection: the messages.
  find<QListWidget>("lb_selfzb")->setCurrentRow(-1);
  boxes.expect_message("请先在自定义指标列表框中选择一项要修改的条件");
  click("b_selfzb_modify");
  boxes.expect_message("请先在自定义指标列表框中选择一项要删除的条件");
  click("b_deleteselfzb");
}

TEST_F(list_tabs_test, a_custom_formula_the_filter_could_not_use_is_refused) {
  click("cb_selfzb");
  // Two operators in a row break the formula's syntax; it must be refused before anything enters
  // the table.
  find<edit>("e_selfzb")->set_text_u8("z_hz++1");
  boxes.expect_message("公式有误:运算符号后只能接指标或数据或括号");
  click("b_addselfzb");
  // Built to be correct in syntax and too long at the same time: 4 characters plus 99 times "+1"
  // make 202, the first length above 200.
  std::string long_formula = "z_hz";
  while (long_formula.size() <= 200) long_formula += "+1";
  find<edit>("e_selfzb")->set_text_u8(long_formula);
  boxes.expect_message(formula_too_long_message());
  click("b_addselfzb");
  EXPECT_EQ(page->conditions().main.red_custom_indicators.count, 0);
  EXPECT_TRUE(lines("lb_selfzb").empty());
}

TEST_F(list_tabs_test, a_full_table_is_refused_with_a_message) {
  click("cb_selfzb");
  // The table is filled directly through the model to reach its limit of 400 without 400 clicks;
  // the next add through the button must then be refused.
  custom_condition_list red = page->conditions().red_custom();
  for (int i = 0; i < 400; ++i) red.add("z_hz", false, list_of({1}));
  find<edit>("e_selfzb")->set_text_u8("z_ac");
  boxes.expect_message(custom_table_full_message());
  click("b_addselfzb");
  EXPECT_EQ(page->conditions().main.red_custom_indicators.count, 400);

  click("cb_wsset");
  for (int e = 0; e < 50; ++e) page->conditions().main.tail_conditions.add({1}, list_of({1}), false, false);
  // Each expected message answers one attempt: first the button, then the direct call, which also
  // reports the refusal by returning false.
  boxes.expect_message(tail_table_full_message());
  click("b_wsset_add");  // no dialog is shown
  boxes.expect_message(tail_table_full_message());
  EXPECT_FALSE(panel().append_tail_condition({2}, list_of({1}), false, false));
  EXPECT_EQ(page->conditions().main.tail_conditions.count, 50);
}

TEST_F(list_tabs_test, self_set_conditions_through_the_dialog) {
  click("cb_selfcond");
  // The numbers are given out of order and must come out as 3, 7, 12.
  answer_selfcond({12, 3, 7}, {1, 2}, true);
  click("b_addanyzh");
  EXPECT_TRUE(selfcond->counts_required);
  // The counts offered run from 0 to 6, as a draw of this kind has six main numbers and a group
  // can hit none or all of them.
  EXPECT_EQ(requests.back().low, 0);
  EXPECT_EQ(requests.back().high, 6);
  EXPECT_EQ(requests.back().list_index, -999);
  answer_selfcond({1, 2}, {0}, false);
  click("b_addanyzh");
  EXPECT_EQ(lines("lb_selfcond"),
            (std::vector<std::string>{"号码组: 3  7  12  ;出现个数: 1  2  容错", "号码组: 1  2  ;出现个数: 0  "}));

  // 修改 brings the entry back: its numbers, its counts one blank apart, 容错.
  select("lb_selfcond", 0);
  // The step returns ok without pressing b_ok, so the panel must take the changed entry from the
  // dialog's controls.
  in_dialog.push_back([this](form&) {
    EXPECT_EQ(selfcond->checked_members(), (std::vector<int>{3, 7, 12}));
    // The dialog shows counts with one blank between them, while the list lines use two.
    EXPECT_EQ(selfcond->e_choosegs->text_u8(), "1 2 ");
    EXPECT_TRUE(selfcond->cb_selfcondrc->checked());
    selfcond->cb_selfcondrc->set_checked(false);
    return modal_result::ok;
  });
  click("b_selfcond_modify");
  EXPECT_EQ(lines("lb_selfcond")[0], "号码组: 3  7  12  ;出现个数: 1  2  ");

  // A cancelled dialog changes nothing.
  in_dialog.push_back([](form&) { return modal_result::cancel; });
  click("b_addanyzh");
  EXPECT_EQ(page->conditions().main.self_conditions.count, 2);

  select("lb_selfcond", 0);
  click("b_selfcondsub");
  EXPECT_EQ(lines("lb_selfcond"), (std::vector<std::string>{"号码组: 1  2  ;出现个数: 0  "}));
  // The second entry has moved up to place 1. Entries count from 1, but the numbers inside an
  // entry count from 0.
  EXPECT_EQ(page->conditions().main.self_conditions.entry(1).numbers[0], 1);
}

TEST_F(list_tabs_test, tail_conditions_through_the_dialog) {
  click("cb_wsset");
  // Four arguments: the digits, how many of them may appear, tolerance, and whether equal tails
  // count once. The digits 8 and 1 are sorted in the line.
  answer_wsset({8, 1}, {0, 1}, true, true);
  click("b_wsset_add");
  answer_wsset({5}, {2}, false, false);
  click("b_wsset_add");
  EXPECT_EQ(lines("lb_wsset"), (std::vector<std::string>{"尾号组: 1  8  ;出现个数: 0  1  容错(相同尾数仅计算一次)",
                                                         "尾号组: 5  ;出现个数: 2  "}));
  select("lb_wsset", 1);
  in_dialog.push_back([this](form&) {
    EXPECT_EQ(wsset->checked_members(), (std::vector<int>{5}));
    EXPECT_FALSE(wsset->cb_onlyone->checked());
    wsset->cb_onlyone->set_checked(true);
    return modal_result::ok;
  });
  click("b_wsset_modify");
  // Changing the count-once box alone is enough to have the line written again with its suffix.
  EXPECT_EQ(lines("lb_wsset")[1], "尾号组: 5  ;出现个数: 2  (相同尾数仅计算一次)");
  EXPECT_EQ(page->conditions().main.tail_conditions.entry(2).once, 1);
  find<QListWidget>("lb_wsset")->setCurrentRow(-1);
  boxes.expect_message("请先在中间的列表框中选择一项要修改的数据");
  click("b_wsset_modify");
}

TEST_F(list_tabs_test, the_dialogs_refuse_ok_without_what_they_need) {
  // The panel sets this flag when it opens the dialog; here the dialog is used without the panel,
  // so the test sets it.
  selfcond->counts_required = true;
  selfcond->b_reset->click();
  selfcond->set_checked_members({3});
  boxes.expect_message("未选择号码组应出现的次数");
  selfcond->b_ok->click();
  selfcond->b_reset->click();
  // The count goes straight into the list, so that the numbers are the one thing missing.
  selfcond->count_list.add(1);
  boxes.expect_message("未选择号码");
  selfcond->b_ok->click();

  // After the reset both numbers and counts are missing. The message names the numbers, which
  // fixes the order of the two checks.
  wsset->b_reset->click();
  boxes.expect_message("未选择号码");
  wsset->b_ok->click();
  wsset->set_checked_members({3});
  boxes.expect_message("未选择尾号组应出现的次数");
  wsset->b_ok->click();
  // 复位 keeps 相同尾数仅计算一次.
  EXPECT_TRUE(wsset->cb_onlyone->checked());
  wsset->cb_onlyone->set_checked(false);
  wsset->b_reset->click();
  EXPECT_FALSE(wsset->cb_onlyone->checked());
  EXPECT_TRUE(wsset->checked_members().empty());
}

TEST_F(list_tabs_test, selfcond_quick_choice_and_a_kind_with_more_numbers) {
  selfcond->set_checked_members({1, 2});
  selfcond->cb_quickchoose->set_text_u8("除三余零数");
  // The handler is called directly after the text is set. The choice replaces the ticks on 1 and 2
  // and does not add to them: just the eleven multiples of 3 up to 33 remain.
  selfcond->cb_quickchooseChange();
  EXPECT_EQ(selfcond->checked_members(), (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33}));
  EXPECT_EQ(selfcond->clb_selfcond->count(), 33);
  test::use_kind(ctx, 7, 1, 35, 0, 0, 0);
  // The dialog keeps its number list until it is told about the new kind, so refresh_kind() has to
  // follow the switch from 33 to 35 numbers.
  selfcond->refresh_kind();
  EXPECT_EQ(selfcond->clb_selfcond->count(), 35);
  selfcond->b_selallClick();
  EXPECT_EQ(selfcond->checked_members().back(), 35);
}

TEST_F(list_tabs_test, filter_helper_of_the_group_dialogs) {
  // Without the analysis window the button stays disabled.
  selfcond->show_window();
  EXPECT_FALSE(selfcond->b_filterzs->isEnabled());
  selfcond->hide_window();
  std::vector<analysis_handover> opened;
  for (group_condition_dialog* g : {static_cast<group_condition_dialog*>(selfcond.get()),
                                    static_cast<group_condition_dialog*>(wsset.get())}) {
    // Stands in for the analysis window: it records what it is handed, and name_series below
    // writes the code and formula into the shell state.
    g->open_analysis.show_modal = [&](const analysis_handover& r) { opened.push_back(r); };
    g->open_analysis.name_series = [&](const std::string& code, const std::string& formula) {
      shell.analysed_indicator_code = code;
      shell.analysed_formula = formula;
    };
  }
  test::fill_history(ctx, {{1, 5, 9, 20, 25, 33, 4}, {2, 3, 11, 19, 27, 30, 9}, {3, 13, 15, 22, 25, 33, 2}});
  // Record 2 is neither the first nor the last of the three, so a helper that walks through the
  // draws and forgets to return is caught below.
  ctx.draw_store.go_to(2);
  // A formula left from an earlier analysis; the group helper must clear it, as its series does
  // not come from a formula.
  shell.analysed_formula = "z_hz";
  selfcond->b_reset->click();
  selfcond->set_checked_members({1, 2, 3});
  selfcond->b_filterzs->run_click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].caption, "号码组：01,02,03, 的出现奖号个数走势图（过滤助手）");
  EXPECT_EQ(opened[0].range_low, 0);
  EXPECT_EQ(opened[0].range_high, 6);
  EXPECT_EQ(shell.analysed_formula, "");
  EXPECT_EQ(ctx.draw_store.field(0), test::default_first_issue + 1);  // back on its draw

  wsset->b_reset->click();
  wsset->set_checked_members({3, 5});
  wsset->b_filterzs->run_click();
  // Draw 3 is 3, 13, 15, 22, 25, 33. Each tail counts once, so tails 3 and 5 give 2. Without that
  // rule, 3, 13, 33 and 15, 25 give the 5 checked further down, and draw 1 gives 3 for 5, 25, 33.
  EXPECT_EQ(ctx.draw_store.work_at(3, test_column), 2);
  EXPECT_EQ(opened.back().caption, "尾号组：3,5, 的出现个数走势图（过滤助手）(相同尾数仅计算一次)");
  wsset->cb_onlyone->set_checked(false);
  wsset->b_filterzs->run_click();
  EXPECT_EQ(ctx.draw_store.work_at(3, test_column), 5);
  EXPECT_EQ(ctx.draw_store.work_at(1, test_column), 3);
}

TEST_F(list_tabs_test, published_operations_and_the_append_interface) {
  // addforselfzb: the values from low .. high, the question, the notice, the switch.
  answers.push_back(std::vector<int>{5, 9});
  boxes.expect_yes_no(true, "是否进行容错?", "容错选择");
  boxes.expect_message("过滤条件设置结果是：z_hw  容错  取值: 5  9  。现已成功导出到超强组号的自定义指标条件中");
  page->addforselfzb("z_hw", 0, 999);
  EXPECT_EQ(requests.back().high, 999);
  EXPECT_TRUE(find<check_box>("cb_selfzb")->checked());
  EXPECT_TRUE(find<button>("b_addselfzb")->isEnabled());
  EXPECT_TRUE(page->conditions().main.custom_on);
  // No answer, question or message is queued for this call, since a blank formula must end it
  // quietly.
  page->addforselfzb("  ", 0, 999);  // nothing
  boxes.expect_message("公式有误:运算符号后只能接指标或数据或括号");
  page->addforselfzb("z_hw++", 0, 999);

  // addforselfcond: the dialog, the notice, the switch.
  answer_selfcond({4, 5}, {1}, false);
  boxes.expect_message("过滤条件设置结果是：号码组: 4  5  ;出现个数: 1  。现已成功导出到超强组号的自设条件中");
  page->addforselfcond();
  EXPECT_TRUE(find<check_box>("cb_selfcond")->checked());
  EXPECT_TRUE(find<button>("b_addanyzh")->isEnabled());
  in_dialog.push_back([](form&) { return modal_result::cancel; });
  page->addforselfcond();  // cancelled: no notice

  // The append other pages call.
  EXPECT_TRUE(panel().append_tail_condition({3}, list_of({1}), false, true));
  EXPECT_TRUE(find<check_box>("cb_wsset")->checked());
  EXPECT_EQ(lines("lb_wsset"), (std::vector<std::string>{"尾号组: 3  ;出现个数: 1  (相同尾数仅计算一次)"}));
  // Returns true on success and shows no notice, unlike addforselfzb(). It becomes indicator 2,
  // after the one added at the start of the test.
  EXPECT_TRUE(panel().append_custom_indicator("z_ac", false, list_of({7, 8})));
  EXPECT_EQ(lines("lb_selfzb").back(), "z_ac  取值: 7  8  ");
  EXPECT_EQ(values(page->conditions().custom_values(2)), (std::vector<int>{7, 8}));
}

TEST_F(list_tabs_test, a_run_with_self_set_and_tail_entries_counts_what_the_engine_counts) {
  // Restricting the choice to 16 numbers keeps the full count small enough to repeat in a plain
  // loop.
  answers.push_back(value_range(1, 16));
  click("b_zqkxhm");
  click("cb_selfcond");
  answer_selfcond({1, 2, 3, 4, 5}, {1, 2}, false);
  click("b_addanyzh");
  click("cb_wsset");
  answer_wsset({3, 6}, {0, 1}, false, true);
  click("b_wsset_add");
  answer_wsset({1}, {1, 2, 3}, false, false);
  click("b_wsset_add");

  // Counted by hand over the 8008 combinations of 1 .. 16.
  int by_hand = 0;
  // idx holds the current combination in ascending order, beginning with the lowest one.
  int idx[6] = {1, 2, 3, 4, 5, 6};
  while (true) {
    int group = 0, ones = 0;
    bool tail3 = false, tail6 = false;
    for (int n : idx) {
      group += n <= 5;
      ones += n % 10 == 1;
      tail3 = tail3 || n % 10 == 3;
      tail6 = tail6 || n % 10 == 6;
    }
    // Tails 3 and 6 count at most once each: 3 and 13 together still add 1. The tail 1 entry has
    // no such rule, so 1 and 11 add 2 to `ones`.
    const int once = int(tail3) + int(tail6);
    if ((group == 1 || group == 2) && once <= 1 && ones >= 1 && ones <= 3) ++by_hand;
    // Finds the rightmost position that can still grow; position p can reach 11 + p. From {1, 2,
    // 3, 4, 5, 16} that is position 4, and the next combination is {1, 2, 3, 4, 6, 7}. At {11,
    // ..., 16} none is left, p becomes -1 and the loop ends.
    int p = 5;
    while (p >= 0 && idx[p] == 16 - 5 + p) --p;
    if (p < 0) break;
    ++idx[p];
    for (int q = p + 1; q < 6; ++q) idx[q] = idx[q - 1] + 1;
  }

  // A separate engine gives the expected result, so the page's own engine is compared with the
  // hand count and with a second run.
  combination_engine reference_engine{7u};
  run_options o;
  const filter_run_result expected = run_filter(ctx, reference_engine, page->conditions(), o);
  ASSERT_EQ(expected.result, filter_run_result::outcome::completed);
  EXPECT_EQ(expected.kept, by_hand);
  click("b_filter");
  EXPECT_EQ(page->last_run().result, filter_run_result::outcome::completed);
  EXPECT_EQ(page->engine().main_result_count(), expected.kept);
  // Without this, conditions that reject everything would let all the counts agree at 0.
  EXPECT_GT(expected.kept, 0);
}

}  // namespace
}  // namespace tesmira

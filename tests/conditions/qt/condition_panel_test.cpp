/*
 * Clicks through the condition panel as a user would and checks what each control writes into the
 * page's condition model and into the other controls. Pickers do not open: a test queues its
 * choice in `answers`, the click consumes it, and `requests` keeps what the panel asked for, such
 * as range, list index and current value. Expected messages are likewise registered before the
 * click that raises them. Two plain tests cover the banker limit and the text helpers without a
 * page.
 */
#include "conditions/qt/condition_panel.h"

#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QTabWidget>

#include "combine/condition_slots.h"
#include "conditions/panel_logic.h"
#include "core/draw_store.h"
#include "zh_fixture.h"

namespace tesmira {
namespace {

using test::value_range;

// The second row is the latest draw, so pickers measure their current value on 3, 8, 12, 19, 27,
// 30, whose sum is 99.
struct condition_panel_test : test::zh_fixture {
  void SetUp() override {
    make_page();
    test::fill_history(ctx, {{1, 5, 9, 20, 25, 33, 4}, {3, 8, 12, 19, 27, 30, 9}});
    page->show_window();
  }
};

TEST_F(condition_panel_test, every_classic_slot_has_its_row) {
  std::set<std::string> names;
  for (const condition_slot& s : classic_condition_slots()) {
    const std::string stem(s.stem);
    for (const std::string& n : {"cb_" + stem, "cb_" + stem + "rc"}) {
      auto* w = page->findChild<check_box*>(QString::fromStdString(n));
      ASSERT_NE(w, nullptr) << n;
      // insert() reports a name seen before. Two slots sharing a stem would slip past findChild(),
      // which returns one match and says nothing of others.
      EXPECT_TRUE(names.insert(n).second) << n;
    }
    if (s.has_value_list()) {
      auto* e = page->findChild<edit*>(QString::fromStdString("e_" + stem));
      auto* b = page->findChild<button*>(QString::fromStdString("b_" + stem));
      ASSERT_NE(e, nullptr) << stem;
      ASSERT_NE(b, nullptr) << stem;
      // The edit is read-only, so the values can come from the picker alone, and the picker button
      // stays off until the condition is ticked.
      EXPECT_TRUE(e->isReadOnly());
      EXPECT_FALSE(b->isEnabled());
      EXPECT_EQ(b->text(), "...");
    }
  }
  EXPECT_EQ(panel().rows().size(), 132u);
  for (const char* n : {"me_bzcfrom", "me_bzcto", "me_lsxsfrom", "me_lsxsto"}) EXPECT_NE(find<masked_edit>(n), nullptr);
  // Thirteen tabs; 常规1 first, 自定义指标 last.
  auto* pc = find<QTabWidget>("pc_cond");
  ASSERT_EQ(pc->count(), 13);
  EXPECT_EQ(pc->tabText(0), "常规1");
  EXPECT_EQ(pc->tabText(12), "自定义指标");
  // The wheels are offered.
  EXPECT_TRUE(find<radio_button>("rb_xzjz")->isEnabled());
  EXPECT_TRUE(find<radio_button>("rb_cgzh")->checked());
}

TEST_F(condition_panel_test, picking_fills_the_list_and_the_edit) {
  // The values are given out of order on purpose: the list and the edit must show them ascending.
  choose("hmhz", {120, 100, 110});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].low, 40);
  EXPECT_EQ(requests[0].high, 160);
  EXPECT_EQ(requests[0].list_index, 94);
  EXPECT_EQ(requests[0].dialog, slot_dialog_kind::range_cond);
  EXPECT_EQ(requests[0].current, 3 + 8 + 12 + 19 + 27 + 30);
  EXPECT_EQ(shell.analysed_indicator_code, "z_hz");
  EXPECT_EQ(find<edit>("e_hmhz")->text_u8(), "100  110  120  ");
  // Slot 25 is hmhz. The pointer is used again after the cancelled picker, so the list must stay
  // the same object and not be replaced.
  const tseqlist* list = page->conditions().classic_values(25);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1), 100);
  EXPECT_TRUE(find<check_box>("cb_hmhzrc")->isEnabled());
  // A cancelled dialog leaves it as it was.
  answers.push_back(std::nullopt);
  click("b_hmhz");
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(find<edit>("e_hmhz")->text_u8(), "100  110  120  ");
}

TEST_F(condition_panel_test, untick_and_retick_empties_the_list) {
  choose("jsgs", {2, 3});
  click("cb_jsgsrc");
  EXPECT_TRUE(page->conditions().main.classic[2].tolerance);
  click("cb_jsgs");
  EXPECT_EQ(find<edit>("e_jsgs")->text_u8(), "");
  EXPECT_FALSE(find<button>("b_jsgs")->isEnabled());
  EXPECT_FALSE(find<check_box>("cb_jsgsrc")->checked());
  EXPECT_FALSE(find<check_box>("cb_jsgsrc")->isEnabled());
  EXPECT_FALSE(page->conditions().main.classic[2].tolerance);
  // Ticking again must start from nothing: neither the values 2 and 3 nor the tolerance may come
  // back.
  click("cb_jsgs");
  EXPECT_TRUE(page->conditions().main.classic[2].enabled);
  EXPECT_EQ(page->conditions().classic_values(2)->count(), 0);
  EXPECT_EQ(find<edit>("e_jsgs")->text_u8(), "");
  EXPECT_TRUE(find<button>("b_jsgs")->isEnabled());
}

TEST_F(condition_panel_test, band_edits_follow_their_switch) {
  click("cb_bzc");
  find<masked_edit>("me_bzcfrom")->set_text_u8("3");
  find<masked_edit>("me_bzcto")->set_text_u8("9");
  EXPECT_TRUE(page->conditions().main.classic[34].enabled);
  // Searched for and not compared, so blanks that the masked edit leaves around the digit do not
  // matter.
  EXPECT_EQ(page->conditions().main.bzc_to.find('9') != std::string::npos, true);
  click("cb_bzc");
  EXPECT_FALSE(find<masked_edit>("me_bzcfrom")->isEnabled());
  // True for an empty text as well as for one made of blanks; both mean that unticking removed the
  // bound.
  EXPECT_EQ(page->conditions().main.bzc_from.find_first_not_of(' '), std::string::npos);
}

TEST_F(condition_panel_test, too_many_bankers_clear_every_banker) {
  answers.push_back(std::vector<int>{1, 2});
  click("b_zqdm");
  EXPECT_EQ(find<memo>("m_zqdm")->text_u8(), "1  2  ");
  // Seven numbers are one more than the six allowed. The choice is not cut down to six: all flags
  // are cleared, including those of 1 and 2 from the earlier choice.
  answers.push_back(value_range(1, 7));
  boxes.expect_message("选择红号胆码不能大于6个");
  click("b_zqdm");
  // The banker picker is told apart by list index -1, the selectable numbers by -2; classic
  // conditions pass a positive index.
  EXPECT_EQ(requests.back().list_index, -1);
  // preset_flags counts from 0, so entry 0 is number 1, while main_banker is indexed by the number
  // itself.
  EXPECT_EQ(requests.back().preset_flags[0], 1);  // 1 and 2 came pre-marked
  EXPECT_TRUE(requests.back().number_picker);
  EXPECT_EQ(find<memo>("m_zqdm")->text_u8(), "");
  for (int n = 1; n <= 33; ++n) EXPECT_EQ(page->conditions().main.main_banker[static_cast<std::size_t>(n)], 0) << n;
}

TEST(banker_choice, the_message_names_the_kinds_count) {
  main_conditions m;
  // The limit is passed in, here 5 of 35: six numbers overflow and exactly five are still
  // accepted.
  const banker_choice r = apply_banker_choice(m, value_range(1, 6), 5, 35);
  EXPECT_TRUE(r.overflow);
  EXPECT_EQ(banker_overflow_message(5), "选择红号胆码不能大于5个");
  EXPECT_FALSE(apply_banker_choice(m, value_range(1, 5), 5, 35).overflow);
  EXPECT_EQ(m.main_banker[5], -1);
}

TEST_F(condition_panel_test, selectable_numbers_and_the_cursor) {
  // Put on the first record so that a picker which moves the cursor to the end, and leaves it
  // there, is noticed.
  ctx.draw_store.go_to(1);
  answers.push_back(std::vector<int>{3, 12, 30});
  click("b_zqkxhm");
  EXPECT_EQ(find<memo>("m_zqkxhm")->text_u8(), "3  12  30  ");
  EXPECT_EQ(requests.back().list_index, -2);
  EXPECT_EQ(requests.back().preset_flags[32], 1);  // every number was selectable
  EXPECT_EQ(page->conditions().main.main_selectable[3], -1);
  EXPECT_EQ(page->conditions().main.main_selectable[4], 0);
  EXPECT_EQ(ctx.draw_store.recno(), 1);  // back on the record it was on
  // A click on the memo opens the same picker.
  answers.push_back(std::nullopt);
  // Qt delivers mouse events of a text area to its viewport, so the release is sent there and not
  // to the memo itself.
  QWidget* viewport = find<memo>("m_zqkxhm")->viewport();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(condition_panel_test, pickers_offer_the_current_latest_draw) {
  choose("jgone", {});
  // The value is the gap between the first two numbers of the latest draw: 8 - 3 = 5 here, and 20
  // - 2 = 18 after the new draw is appended.
  EXPECT_EQ(requests.back().current, 8 - 3);
  // A new draw after the page was shown: the next picker sees it.
  test::append_draw(ctx, test::default_first_issue + 2, {2, 20, 21, 22, 23, 24, 1});
  answers.push_back(std::vector<int>{});
  click("b_jgone");
  EXPECT_EQ(requests.back().current, 18);
  EXPECT_EQ(shell.latest_draw[0], 2);
  // A picker confirmed with nothing leaves the condition ticked and empty.
  EXPECT_TRUE(find<check_box>("cb_jgone")->checked());
  EXPECT_EQ(find<edit>("e_jgone")->text_u8(), "");
}

TEST_F(condition_panel_test, amplitude_picker_measures_the_last_two_draws) {
  ctx.draw_store.go_to(1);
  choose("red1zf", {2});
  // The first numbers of the last two draws are 1 and 3. The amplitude is 2 although the cursor
  // stands on record 1, so it is not measured from the cursor's place.
  EXPECT_EQ(requests.back().current, 2);  // |3 − 1|
  // Measured at the end of the history, the page's place comes back.
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(condition_panel_test, run_kind_buttons) {
  click("rb_jxzh");
  EXPECT_EQ(find<button>("b_filter")->text(), "机选组号");
  // Just the first two characters are compared, which leaves room for blanks after the default
  // count of 10.
  EXPECT_EQ(find<masked_edit>("me_jxzh")->text_u8().substr(0, 2), "10");
  EXPECT_TRUE(find<button>("b_xzsgl")->isEnabled());
  EXPECT_EQ(panel().selected_run_kind(), run_kind::random_pick);
  EXPECT_EQ(find<button>("b_xzsgl")->text(), "过滤后机选");
  click("rb_cgzh");
  EXPECT_EQ(find<button>("b_filter")->text(), "常规过滤");
  EXPECT_FALSE(find<button>("b_xzsgl")->isEnabled());
  EXPECT_EQ(find<button>("b_xzsgl")->text(), "  过滤后旋转  ") << "the greyed button no longer offers random picks";
  EXPECT_FALSE(find<masked_edit>("me_jxzh")->isEnabled());
}

// The two-digit bounds keep a two-digit size; the row's spare width goes
// after them instead of stretching them across it.
TEST_F(condition_panel_test, band_bounds_keep_a_two_digit_width) {
  // A wide window creates the spare width that must not go into the edits.
  page->resize(1300, 900);
  auto* tabs = page->findChild<QTabWidget*>("pc_cond");
  ASSERT_NE(tabs, nullptr);
  auto* from = find<masked_edit>("me_bzcfrom");
  // A page of a tab widget gets its final layout when it is the current one, so the tab holding
  // the bounds is brought forward and events are processed before any width is read.
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->widget(i)->isAncestorOf(from)) tabs->setCurrentIndex(i);
  QApplication::processEvents();
  const int two_digits = QFontMetrics(from->font()).horizontalAdvance(QStringLiteral("00"));
  for (const char* name : {"me_bzcfrom", "me_bzcto", "me_lsxsfrom", "me_lsxsto"}) {
    auto* e = find<masked_edit>(name);
    EXPECT_GE(e->width(), two_digits) << name;
    EXPECT_LT(e->width(), 4 * two_digits) << name;
  }
  // The distance runs from the right side of the first edit to the left side of the second. x() is
  // relative to the parent, so the subtraction needs both edits in the same parent.
  EXPECT_LT(find<masked_edit>("me_bzcto")->x() - (from->x() + from->width()),
            QFontMetrics(from->font()).horizontalAdvance(QStringLiteral("<=标准差<=")) + 40)
      << "the label stands between the bounds";
}

TEST_F(condition_panel_test, custom_indicators_add_and_delete) {
  click("cb_selfzb");
  find<edit>("e_selfzb")->set_text_u8("  z_hz  ");
  answers.push_back(std::vector<int>{120, 100});
  click("b_selfzb");
  EXPECT_EQ(requests.back().dialog, slot_dialog_kind::plus);
  EXPECT_EQ(requests.back().high, 1000);
  // The formula, with its outer blanks removed, is worked out on the latest draw: z_hz gives the
  // sum 99.
  EXPECT_EQ(requests.back().current, 99);
  EXPECT_EQ(find<edit>("e_selfzbqz")->text_u8(), "100  120  ");
  click("b_addselfzb");
  find<edit>("e_selfzb")->set_text_u8("z_wh");
  click("cb_selfzbrc");
  click("b_addselfzb");  // the same values again
  auto* lb = find<QListWidget>("lb_selfzb");
  ASSERT_EQ(lb->count(), 2);
  EXPECT_EQ(lb->item(0)->text().toStdString(), "z_hz  取值: 100  120  ");
  EXPECT_EQ(lb->item(1)->text().toStdString(), "z_wh  容错  取值: 100  120  ");
  // Adding lines selects none of them, so the first click on delete has nothing to remove and asks
  // for a selection.
  boxes.expect_message("请先在自定义指标列表框中选择一项要删除的条件");
  click("b_deleteselfzb");
  lb->setCurrentRow(0);
  click("b_deleteselfzb");
  EXPECT_EQ(page->conditions().main.red_custom_indicators.count, 1);
  // Node 2 moves up to node 1, so the table stays without gaps and in step with the rows of the
  // list box.
  EXPECT_EQ(page->conditions().main.red_custom_indicators.node(1).formula, "z_wh");
  ASSERT_EQ(lb->count(), 1);
  // Unticking the switch empties the table itself, not just the list on screen.
  click("cb_selfzb");
  EXPECT_EQ(lb->count(), 0);
  EXPECT_EQ(page->conditions().main.red_custom_indicators.count, 0);
}

TEST(panel_texts, values_and_numbers) {
  tseqlist l;
  EXPECT_EQ(values_text(l), "");
  l.add(3);
  l.add(17);
  EXPECT_EQ(values_text(l), "3  17  ");
  // Unlike values_text(), this pads each number to two digits; both leave two blanks after the
  // last one.
  EXPECT_EQ(all_numbers_text(3), "01  02  03  ");
}

}  // namespace
}  // namespace tesmira

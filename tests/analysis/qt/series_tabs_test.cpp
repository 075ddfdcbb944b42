// 扩展系列一, 扩展系列二 and 指标组合 on the page: the keys and formula they
// chart and hand on, what a show of the page resets, the scroll bars, the
// common group list and the failing formula.

#include <gtest/gtest.h>

#include <QListWidget>

#include "analysis/qt/fxd_fixture.h"
#include "charts/qt/chart_view.h"
#include "platform_qt/typing.h"

namespace tesmira {
namespace {

// Checks what three chart tabs hand to the rest of the program: the page's outgoing hooks are
// replaced by recorders, a test sets options and presses buttons, and the recorded keys and
// formulas are compared as text. The fixture writes the group file before the window is created
// and attaches the recorders before it is shown. Charts are judged by whether something is drawn
// or by comparing pictures, and the scroll bars by the record number of the shared draw store.
struct hand_overs {
  std::vector<std::pair<std::string, std::string>> analysed;
  std::vector<std::string> exported;
  void attach(Tf_fxd& w) {
    w.analyse_indicator = [this](const std::string& f, const std::string& name) { analysed.emplace_back(f, name); };
    w.add_custom_indicator = [this](const std::string& f, std::int32_t low, std::int32_t high) {
      exported.push_back(f + " " + std::to_string(low) + ".." + std::to_string(high));
    };
  }
};

struct series_tabs : test::fxd_fixture {
  // The attached hooks keep a pointer to this object, so it must stay in place for as long as the
  // page may call them.
  hand_overs h;
  series_tabs() : fxd_fixture({.draws = 150}) {}
  void before_create() override {
    // Two lines, a name followed by its codes. The group list of the combination tab is expected
    // to hold exactly these when it is first shown.
    write_save_file("zbzhfx.txt", {"尾数组合        z_num1_w   z_num2_w", "和值        z_hz z_ac z_kd"});
  }
  void before_show() override { h.attach(*w); }
  std::vector<std::string> items(combo_box* c) {
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->item_u8(i));
    return out;
  }
  void click_item(const char* list, int row) {
    auto* l = control<QListWidget>(list);
    l->setCurrentRow(row);
    // Changing the current row does not emit itemClicked, so the signal is sent by hand to reach
    // the handler of a real click.
    emit l->itemClicked(l->item(row));
    testing::process_events();
  }
};

TEST_F(series_tabs, the_first_extended_tab_hands_on_the_key_of_its_checked_option) {
  show_tab(fxd_extend);
  EXPECT_TRUE(drawn(control<image_control>("i_extend")));
  control<button>("b_extend_zbpx")->run_click();
  control<radio_button>("rb_c_ys")->set_checked(true);
  control<button>("b_extend_tofilter")->run_click();
  // The style turns the first digit of the key from 0 to 1, and " 3 " loses its spaces and becomes
  // the last part: c_ys_0_6_0 is exported before, c_ys_1_6_3 analysed after.
  control<combo_box>("cb_c_ys_style")->set_text_u8("求奖号和值");
  control<combo_box>("cb_c_ys_2")->set_text_u8(" 3 ");
  control<button>("b_extend_zbpx")->run_click();
  using p = std::pair<std::string, std::string>;
  EXPECT_EQ(h.analysed, (std::vector<p>{{"c_fq_0_4_1", "c_fq_0_4_1"}, {"c_ys_1_6_3", "c_ys_1_6_3"}}));
  EXPECT_EQ(h.exported, std::vector<std::string>{"c_ys_0_6_0 0..999"});
  // The three options without a meaning stay disabled.
  for (const char* off : {"rb_c_same", "rb_c_lwr", "rb_c_gqch", "cb_c_lwr_1", "cb_c_gqch_3"})
    EXPECT_FALSE(control<QWidget>(off)->isEnabled()) << off;
}

TEST_F(series_tabs, a_show_of_the_page_resets_the_parameters_but_keeps_the_option_and_styles) {
  show_tab(fxd_extend);
  control<radio_button>("rb_c_cz")->set_checked(true);
  // 9 is not the default, so the 2 found after the show proves a reset. The style set next is
  // expected to survive the same show.
  control<combo_box>("cb_c_cz")->set_text_u8("9");
  control<combo_box>("cb_c_fq_style")->set_item_index(1);
  show_page();
  EXPECT_EQ(control<combo_box>("cb_c_cz")->text_u8(), "2");
  EXPECT_EQ(control<combo_box>("cb_c_fq_1")->text_u8(), "4");
  EXPECT_EQ(control<combo_box>("cb_c_fq_style")->text_u8(), "求奖号和值");
  EXPECT_TRUE(control<radio_button>("rb_c_cz")->checked());
  // The key joins both halves of the rule: the option kept by the show, c_cz, and the parameter it
  // reset, 2.
  control<button>("b_extend_zbpx")->run_click();
  EXPECT_EQ(h.analysed.back().first, "c_cz_2");
}

TEST_F(series_tabs, the_lists_offer_no_zone_count_outside_two_to_fifteen_and_no_divisor_zero) {
  show_tab(fxd_extend);
  const std::vector<std::string> zones = items(control<combo_box>("cb_c_fq_1"));
  EXPECT_EQ(zones.front(), "2");
  EXPECT_EQ(zones.back(), "15");
  EXPECT_EQ(items(control<combo_box>("cb_c_ys_1")).front(), "1");
  EXPECT_EQ(items(control<combo_box>("cb_c_ys_2")).front(), "0");
  // A typed one is charted as empty (no box per keystroke), refused when handed on.
  control<radio_button>("rb_c_ys")->set_checked(true);
  auto* divisor = control<combo_box>("cb_c_ys_1");
  // Typed as keys and not set in code, so that the handlers of a user's change run. No box is
  // announced before this line, as the redraw must stay silent.
  testing::type_into(divisor, "0");  // committed: the change runs the redraw
  EXPECT_EQ(divisor->text_u8(), "0");
  // Announced once for each button, since both check the divisor on their own.
  boxes.expect_message("除数不能为0");
  control<button>("b_extend_zbpx")->run_click();
  boxes.expect_message("除数不能为0");
  control<button>("b_extend_tofilter")->run_click();
  // The box must replace the hand-over, not go along with it.
  EXPECT_TRUE(h.analysed.empty());
  EXPECT_TRUE(h.exported.empty());
}

TEST_F(series_tabs, the_scroll_bar_moves_the_cursor_and_redraws) {
  show_tab(fxd_extend);
  auto* bar = control<scroll_bar>("sb_extend_h");
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 150);
  EXPECT_EQ(bar->position(), ctx.draw_store.recno());
  // The bar counts records from 1, so position 40 is record 40; moving the bar moves the cursor of
  // the draw store itself.
  bar->set_position(40);
  EXPECT_EQ(ctx.draw_store.recno(), 40);
}

TEST_F(series_tabs, the_second_extended_tab_draws_its_unresolved_key_only_through_its_scroll_bar) {
  show_tab(fxd_extend2);
  // With its option, parameters and buttons disabled, the scroll bar is the one control used here
  // to make the tab draw.
  for (const char* off : {"rb_c_twyc", "cb_c_twyc_1", "cb_c_twyc_2", "cb_c_twyc_3", "cb_extend2_qs", "b_extend2_zbpx",
                          "b_extend2_tofilter"})
    EXPECT_FALSE(control<QWidget>(off)->isEnabled()) << off;
  auto* bar = control<scroll_bar>("sb_extend2_h");
  ASSERT_EQ(bar->maximum(), 150);
  bar->set_position(10);
  EXPECT_EQ(ctx.draw_store.recno(), 10);
  EXPECT_TRUE(drawn(control<image_control>("i_extend2")));
}

TEST_F(series_tabs, the_combination_tab_hands_on_its_formula) {
  show_tab(fxd_zbzhfx);
  EXPECT_TRUE(drawn(control<image_control>("i_zbzhfx")));
  EXPECT_EQ(control<QListWidget>("lb_zbzhfx")->currentRow(), 0);
  control<button>("Button10")->run_click();
  control<button>("Button11")->run_click();
  // The codes are joined with | and the number behind the last colon is the row chosen in
  // lb_zbzhfx, 0 at first and 27 after the click below.
  const std::string f = "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)";
  ASSERT_EQ(h.analysed.size(), 1u);
  EXPECT_EQ(h.analysed[0].first, f);
  EXPECT_EQ(h.analysed[0].second, "指标组合分析" + f);
  EXPECT_EQ(h.exported, std::vector<std::string>{f + " 0..999"});
  click_item("lb_zbzhfx", 27);
  control<button>("Button10")->run_click();
  EXPECT_EQ(h.analysed.back().first, "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:27)");
}

TEST_F(series_tabs, a_common_group_fills_the_edits_and_the_list_follows_its_file) {
  show_tab(fxd_zbzhfx);
  auto* list = control<QListWidget>("lb_zbzhfx_style");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 0);
  // Row 0 is already current, but being current does not fill the edits; the click does.
  click_item("lb_zbzhfx_style", 0);
  EXPECT_EQ(control<edit>("e_zbzhfx_1")->text_u8(), "z_num1_w");
  EXPECT_EQ(control<edit>("e_zbzhfx_2")->text_u8(), "z_num2_w");
  // The group has two codes, so the third edit is emptied. The formula then has two parts and no
  // empty one behind a last |.
  EXPECT_EQ(control<edit>("e_zbzhfx_3")->text_u8(), "");
  control<button>("Button10")->run_click();
  EXPECT_EQ(h.analysed.back().first, "getzb(c_zhfx:z_num1_w|z_num2_w:0)");

  // Assigning the list changes nothing on the tab by itself; the callback below makes it read the
  // new lines.
  w->common_combinations = {"新组        z_hz"};
  ASSERT_TRUE(w->on_common_combinations_changed);
  w->on_common_combinations_changed();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text().toStdString(), "新组        z_hz");
}

TEST_F(series_tabs, a_failing_formula_leaves_the_charts_before_and_says_why) {
  show_tab(fxd_zbzhfx);
  // A deep copy, so that later painting into the control's image cannot change what is compared.
  const QImage before = control<image_control>("i_zbzhfx")->picture().copy();
  // One empty edit at the front is enough to have the formula refused, and the refusal must come
  // before the picture is touched.
  control<edit>("e_zbzhfx_1")->set_text_u8("");
  boxes.expect_message("指标输入有误:你还未输入公式");
  control<button>("b_zbzhfx_refresh")->run_click();
  EXPECT_EQ(control<image_control>("i_zbzhfx")->picture(), before);
  // 过滤设置 of an empty formula does nothing.
  control<button>("Button11")->run_click();
  EXPECT_TRUE(h.exported.empty());
}

TEST_F(series_tabs, a_click_into_an_indicator_edit_asks_for_a_formula) {
  // Takes the place of the formula dialog and answers at once; an empty optional would stand for
  // no answer.
  w->formula_input = [] { return std::optional<std::string>("z_hz%10"); };
  show_tab(fxd_zbzhfx);
  auto* e = control<edit>("e_zbzhfx_4");
  // A click needs both events at a point within the edit. sendEvent delivers them before it
  // returns, so the text can be read straight afterwards.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(e, &press);
  QCoreApplication::sendEvent(e, &release);
  EXPECT_EQ(e->text_u8(), "z_hz%10");
}

}  // namespace
}  // namespace tesmira

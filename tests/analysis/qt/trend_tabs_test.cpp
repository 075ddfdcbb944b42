// 红号余数图, 间隔分析, 离中量, 主号遗漏走势 and 指标走势 on the page: what showing a
// tab draws, what their options and scroll bars redraw, the hand-overs and
// the line-chart dialogs.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "analysis/number_omission.h"
#include "analysis/qt/fxd_fixture.h"
#include "core/hand_over.h"
#include "analysis/qt/chart_dialogs.h"
#include "platform/qt/image_control.h"

namespace tesmira {
namespace {

using test::fxd_fixture;

struct trend_tabs : fxd_fixture {
  // Takes a deep copy, so a picture kept by a test stays as it was when the control paints again.
  // The tests compare two such copies to tell whether something was redrawn.
  QImage picture(const char* image) { return control<image_control>(image)->picture().copy(); }
  // Splits the statistics memo at its line ends. An empty memo still gives one empty string, not
  // an empty vector, so index 0 can be read at once while indexes 1 and 2 need a charted
  // indicator.
  std::vector<std::string> memo_lines() {
    const QString text = control<memo>("m_zbzs_tj")->toPlainText();
    std::vector<std::string> out;
    for (const QString& l : text.split('\n')) out.push_back(l.toStdString());
    return out;
  }
};

// Runs the same steps over three tabs. Each picture is compared with the one taken just before it,
// so a redraw by the option cannot hide a scroll bar that draws nothing.
TEST_F(trend_tabs, each_number_chart_draws_from_the_cursor_and_redraws_on_its_option_and_scroll_bar) {
  struct row {
    int tab;
    const char *image, *scroll, *option;
  };
  const row rows[] = {{fxd_ysd, "i_ysd", "sb_ysd_h", "rb_five"},
                      {fxd_jgd, "i_jgd", "sb_jgd_h", "rb_zhflag"},
                      {fxd_average, "i_average", "sb_average_h", "rb_lsxs"}};
  for (const row& r : rows) {
    // Leaves for another tab before moving the cursor, so it is the showing of the tab under test
    // that has to bring draw 100 into the bar.
    show_tab(fxd_hns);
    ctx.draw_store.go_to(100);
    show_tab(r.tab);
    auto* image = control<image_control>(r.image);
    auto* bar = control<scroll_bar>(r.scroll);
    EXPECT_TRUE(drawn(image)) << r.image;
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->position(), 100);
    EXPECT_EQ(bar->pageStep(), 10);
    const QImage before = picture(r.image);
    control<radio_button>(r.option)->click();
    EXPECT_NE(picture(r.image), before) << r.option;
    const QImage chosen = picture(r.image);
    bar->set_position(150);
    // The bar of these tabs moves the cursor of the shared draw store along with the chart, unlike
    // the bar of the omission trend.
    EXPECT_EQ(ctx.draw_store.recno(), 150);
    EXPECT_NE(picture(r.image), chosen) << r.scroll;
  }
}

TEST_F(trend_tabs, the_interval_style_names_a_pair_and_redraws) {
  show_tab(fxd_jgd);
  const QImage all = picture("i_jgd");
  auto* style = control<combo_box>("cb_jjfx_showstyle");
  EXPECT_EQ(style->text_u8(), "全部显示");
  EXPECT_EQ(style->count(), 16);
  style->set_item_index(6);  // 3_1显示
  // Calls the handler itself after setting the index, in place of a user's choice.
  style->on_change();
  EXPECT_NE(picture("i_jgd"), all);
}

// The expected range and position come from collect_number_omissions, so this checks that the bar
// and the picture follow the chosen number, not that the omissions are counted rightly.
TEST_F(trend_tabs, the_omission_trend_scrolls_through_the_entries_of_its_number) {
  show_tab(fxd_dgqzylzs);
  const number_omissions one = collect_number_omissions(ctx.draw_store, 6, 1);
  auto* bar = control<scroll_bar>("sb_dgqzylzs_h");
  EXPECT_TRUE(drawn(control<image_control>("i_dgqzylzs")));
  EXPECT_EQ(bar->maximum(), static_cast<int>(one.entries.size()));
  EXPECT_EQ(bar->position(), one.first_shown);
  const int recno = ctx.draw_store.recno();
  // The next step needs two positions to move between; with a single entry there would be nothing
  // to scroll.
  ASSERT_GT(bar->maximum(), 1);
  const QImage last = picture("i_dgqzylzs");
  // Picks a position that differs from the present one and stays in range: 1 becomes 2, anything
  // else becomes 1.
  bar->set_position(bar->position() == 1 ? 2 : 1);
  EXPECT_NE(picture("i_dgqzylzs"), last);
  EXPECT_EQ(ctx.draw_store.recno(), recno);  // the entries scroll, not the history

  auto* number = control<combo_box>("cb_dgqzylzs");
  EXPECT_EQ(number->count(), 40);
  number->set_text_u8("2");
  number->on_change();
  const number_omissions two = collect_number_omissions(ctx.draw_store, 6, 2);
  EXPECT_EQ(bar->maximum(), static_cast<int>(two.entries.size()));
  EXPECT_EQ(bar->position(), two.first_shown);

  // Typing starts from an empty box: no box until a text is no number.
  number->set_text_u8("");
  number->on_change();
  // Announced before the handler runs, because the box comes up during the call. The empty text
  // above gets no such announcement and so has to pass silently.
  boxes.expect_error();
  number->set_text_u8("x");
  w->guard([number] { number->on_change(); })();
}

TEST_F(trend_tabs, its_analysis_hands_the_entries_over_as_rows_with_the_range_of_their_omissions) {
  show_tab(fxd_dgqzylzs);
  std::vector<scratch_row> rows;
  std::string caption;
  // Starts at -1, which the expected range does not contain, so a low bound of 0 proves that the
  // hook was called and passed it.
  std::int32_t low = -1, high = -1;
  // Puts a recorder in place of the page's hand-over; it copies the rows and the caption, so they
  // can be checked after the click has returned.
  w->analyse_scratch_rows = [&](const std::vector<scratch_row>& r, const std::string& c, std::int32_t l,
                                std::int32_t h) {
    rows = r;
    caption = c;
    low = l;
    high = h;
  };
  control<button>("Button42")->click();
  const number_omissions one = collect_number_omissions(ctx.draw_store, 6, 1);
  ASSERT_EQ(rows.size(), one.entries.size());
  EXPECT_EQ(rows.back().issue, one.entries.back().issue);
  EXPECT_EQ(rows.back().value, one.entries.back().omission);
  EXPECT_EQ(caption, "主区号码1的遗漏");
  // The range starts at 0 whatever the smallest omission is, and ends at the largest one.
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, one.largest);
}

TEST_F(trend_tabs, the_indicator_trend_charts_the_first_indicator_with_its_statistics) {
  show_tab(fxd_zbzs);
  auto* tree = control<QTreeWidget>("tv_zbzs");
  ASSERT_EQ(tree->topLevelItemCount(), 10);
  ASSERT_NE(tree->currentItem(), nullptr);
  // The first row of the tree is a category; the chart needs an indicator, so the first child of
  // that category is expected to be current.
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(0));
  const std::string name = tree->currentItem()->text(0).toStdString();
  EXPECT_TRUE(drawn(control<image_control>("i_zbzs")));
  const std::vector<std::string> lines = memo_lines();
  ASSERT_EQ(lines.size(), 3u);
  // rfind with start position 0 can match only at the very beginning, so this is a starts-with
  // test that leaves the computed figures after the prefix open.
  EXPECT_EQ(lines[0].rfind(name + "统计结果：（最小值：", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(name + "的奇偶统计结果：（最小值：1；最大值：2；", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "（统计范围：从2020001至2020200）");
  auto* bar = control<scroll_bar>("sb_zbzs_h");
  // With 200 draws and 61 points shown, the last full window starts at 200 - 61 + 1 = 140.
  EXPECT_EQ(bar->maximum(), 200);
  EXPECT_EQ(bar->position(), 140);  // the last 61 draws

  // 大小 by the middle value: the feature chart's title follows.
  control<radio_button>("rb_zbzs_dx")->click();
  EXPECT_EQ(memo_lines()[1].rfind(name + "的大小统计结果：（最小值：1；最大值：2；", 0), 0u);
  auto* divisor = control<combo_box>("cb_zbzs_ys");
  // Set before the button is clicked, so that the click already finds 7 as the divisor.
  divisor->set_text_u8("7");
  control<radio_button>("rb_zbzs_ys")->click();
  EXPECT_EQ(memo_lines()[1].rfind(name + "的除7余数统计结果：", 0), 0u);
  // A divisor of 0 is refused with a box; the charts stay.
  boxes.expect_message("除数不能为0，请重新输入");
  divisor->set_text_u8("0");
  divisor->on_change();
  // The box now reads 0 but the memo still names 7: a refused divisor leaves the last statistics
  // standing.
  EXPECT_EQ(memo_lines()[1].rfind(name + "的除7余数统计结果：", 0), 0u);
  boxes.expect_error();
  control<combo_box>("cb_zbzs_zjz")->set_text_u8("中");
  w->guard([this] { control<combo_box>("cb_zbzs_zjz")->on_change(); })();
}

// Separates the current row from the selected one, which Qt keeps apart. After the refill a
// category is current while nothing is selected, and showing the tab must still choose an
// indicator.
TEST_F(trend_tabs, a_category_made_current_by_the_focus_alone_still_charts_the_first_indicator) {
  show_tab(fxd_zbzs);
  show_tab(fxd_hns);
  show_page();  // the tree filled anew: nothing selected
  auto* tree = control<QTreeWidget>("tv_zbzs");
  ASSERT_TRUE(tree->selectedItems().isEmpty());
  // What the view does when it takes the focus: its first row current, unselected.
  tree->selectionModel()->setCurrentIndex(tree->model()->index(0, 0), QItemSelectionModel::NoUpdate);
  // The choice has to go by the selection. A check for a missing current item alone would find the
  // category here and leave the charts without an indicator.
  show_tab(fxd_zbzs);
  ASSERT_EQ(tree->selectedItems().size(), 1);
  EXPECT_EQ(tree->selectedItems().front(), tree->topLevelItem(0)->child(0));
  EXPECT_EQ(memo_lines().size(), 3u);
  // A category the user picks draws nothing new.
  const std::vector<std::string> before = memo_lines();
  tree->setCurrentItem(tree->topLevelItem(1));
  EXPECT_EQ(memo_lines(), before);
}

// Button and menu action lead to the same hook, so one use of each gives two calls. The key and
// the name are checked on the first call, the second is only counted.
TEST_F(trend_tabs, its_analysis_hands_the_chosen_key_and_name_to_the_management_page) {
  show_tab(fxd_zbzs);
  std::vector<std::pair<std::string, std::string>> asked;
  w->analyse_indicator = [&asked](const std::string& formula, const std::string& name) {
    asked.emplace_back(formula, name);
  };
  auto* tree = control<QTreeWidget>("tv_zbzs");
  QTreeWidgetItem* sums = tree->topLevelItem(1);
  ASSERT_GT(sums->childCount(), 0);
  tree->setCurrentItem(sums->child(0));
  control<button>("b_zbzs_px")->click();
  w->findChild<QAction*>("MenuItem1")->trigger();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, "z_hz");
  EXPECT_EQ(asked[0].second, sums->child(0)->text(0).toStdString());
  // A category has nothing to analyse.
  tree->setCurrentItem(sums);
  control<button>("b_zbzs_px")->click();
  // Still 2: the click on a category did not reach the hook.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(trend_tabs, a_mouse_click_on_an_indicator_charts_and_analyses_that_indicator) {
  show_tab(fxd_zbzs);
  std::vector<std::string> analysed;
  w->analyse_indicator = [&analysed](const std::string&, const std::string& name) { analysed.push_back(name); };
  auto* tree = control<QTreeWidget>("tv_zbzs");
  QTreeWidgetItem* sums = tree->topLevelItem(1);
  ASSERT_GT(sums->childCount(), 1);
  // Children of a collapsed category have an empty rectangle, so it is opened and the pending
  // events are handled before any position is measured.
  tree->expandItem(sums);
  testing::process_events();
  // Two clicks in a row: each charts the row clicked, not the one before it.
  for (QTreeWidgetItem* item : {sums->child(1), sums->child(0)}) {
    const std::string name = item->text(0).toStdString();
    SCOPED_TRACE(name);
    // Scrolling comes before measuring, since it shifts the rows and a rectangle taken earlier
    // would point at another one.
    tree->scrollToItem(item);
    const QRect at = tree->visualItemRect(item);
    ASSERT_FALSE(at.isEmpty());
    // visualItemRect is given in viewport coordinates, so the click goes to the viewport and not
    // to the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(memo_lines()[0].rfind(name + "统计结果：（最小值：", 0), 0u) << memo_lines()[0];
    control<button>("b_zbzs_px")->click();
    ASSERT_FALSE(analysed.empty());
    EXPECT_EQ(analysed.back(), name);
  }
}

TEST_F(trend_tabs, the_wheel_the_timer_and_the_zoom_buttons_move_both_charts) {
  show_tab(fxd_zbzs);
  auto* bar = control<scroll_bar>("sb_zbzs_h");
  const QImage at140 = picture("i_zbzs");
  // One wheel notch is 120 units in Qt; turned downwards it moves the charts one draw later, 140
  // to 141.
  w->FormMouseWheel(-120);
  EXPECT_EQ(bar->position(), 141);
  EXPECT_NE(picture("i_zbzs"), at140);
  w->tab_scroll[fxd_zbzs](-1);
  EXPECT_EQ(bar->position(), 140);
  control<button>("Button6")->click();  // 缩小: five more points, from five earlier
  // The right edge stays: 61 points from 140 and 66 points from 135 both end at draw 200.
  EXPECT_EQ(bar->position(), 135);
  control<button>("b_zbzs_small")->click();
  EXPECT_EQ(bar->position(), 140);
  // Five earlier would be point 1, still inside the bar's range, yet the step is already refused
  // at 6. This is the boundary case.
  bar->set_position(6);
  control<button>("Button6")->click();  // not from point 6 or before
  EXPECT_EQ(bar->position(), 6);
}

TEST_F(trend_tabs, showing_one_chart_alone_and_hiding_the_left_panel) {
  show_tab(fxd_zbzs);
  auto* show = control<combo_box>("cb_zbzs_showzbtz");
  auto* features = control<QWidget>("gb_zbzs_tzxx");
  auto* image = control<image_control>("i_zbzs");
  // Looks for a pixel that is not white at every third column and row, from 20 below the middle to
  // 20 above the bottom. For a height of 400 the rows are 220 to 379. It reads the picture anew at
  // each call.
  const auto lower_half_drawn = [image] {
    const QImage& pic = image->picture();
    for (int x = 0; x < image->width(); x += 3)
      for (int y = image->height() / 2 + 20; y < image->height() - 20; y += 3)
        if (pic.pixel(x, y) != QColor(Qt::white).rgb()) return true;
    return false;
  };
  EXPECT_TRUE(lower_half_drawn());
  show->set_item_index(1);  // 只显示指标走势图: the indicator over the whole image
  show->on_change();
  EXPECT_FALSE(features->isEnabled());
  // The lower half is not tested for being blank in this mode, as the single chart spreads over
  // the whole image.
  EXPECT_TRUE(drawn(image));
  show->set_item_index(2);
  show->on_change();
  EXPECT_TRUE(features->isEnabled());
  EXPECT_TRUE(lower_half_drawn());

  auto* toggle = control<button>("p_zbzs_ifshow");
  toggle->click();
  EXPECT_FALSE(control<QWidget>("p_zbzs_control")->isVisible());
  EXPECT_EQ(toggle->text().toStdString(), ">>");
  toggle->click();
  EXPECT_TRUE(control<QWidget>("p_zbzs_control")->isVisible());
  EXPECT_EQ(toggle->text().toStdString(), "<<");
}

TEST_F(trend_tabs, zoom_to_a_count_keeps_the_right_edge) {
  Tf_largerset larger(boxes);
  w->f_largerset = &larger;
  show_tab(fxd_zbzs);
  // The zero timer is queued before the click because the position is checked right after it: the
  // timer has to fire while the click is still being handled, fill in the count and confirm the
  // dialog.
  QTimer::singleShot(0, &larger, [&larger] {
    larger.ComboBox1->set_text_u8("31");
    larger.b_ok->click();
  });
  control<button>("Button8")->click();
  // 61 points from 140 become 31 from 170: the last point stays 200.
  EXPECT_EQ(control<scroll_bar>("sb_zbzs_h")->position(), 170);
}

TEST_F(trend_tabs, compact_display_set_in_the_chart_properties_narrows_the_y_range) {
  Tf_zsdset props(boxes);
  w->f_zsdset = &props;
  show_tab(fxd_zbzs);
  // Runs while the dialog is open, so the lists are checked as the user would find them. With 200
  // issues the last hundred are the indexes 100 to 199.
  QTimer::singleShot(0, &props, [&props] {
    // The issue lists hold every draw, the range the last hundred.
    EXPECT_EQ(props.cb_fxtj_from->count(), 200);
    EXPECT_EQ(props.cb_fxtj_from->item_index(), 100);
    EXPECT_EQ(props.cb_fxtj_to->item_index(), 199);
    props.rb_show->click();
    props.b_ok->click();
  });
  w->findChild<QAction*>("N5")->trigger();
  // Statistics over the points shown: 2020140 .. 2020200.
  EXPECT_EQ(memo_lines()[2], "（统计范围：从2020140至2020200）");
  // The statistics follow the window: 61 points from 100 end at 160, whatever range the dialog was
  // given.
  control<scroll_bar>("sb_zbzs_h")->set_position(100);
  EXPECT_EQ(memo_lines()[2], "（统计范围：从2020100至2020160）");
}

// Writes the saved indicators before the window is created, so the first filling of the tree finds
// them. An entry is a formula, then blanks, then the name shown in the tree and the memo.
struct trend_tree : trend_tabs {
  void before_create() override { write_save_file("selfzb.txt", {"z_hz+1        和加一"}); }
};

TEST_F(trend_tree, is_rebuilt_on_every_show_of_the_page_from_the_saved_indicators) {
  show_tab(fxd_zbzs);
  auto* tree = control<QTreeWidget>("tv_zbzs");
  QTreeWidgetItem* saved = tree->topLevelItem(9);
  EXPECT_EQ(saved->text(0).toStdString(), "保存的自定义指标");
  ASSERT_EQ(saved->childCount(), 1);
  tree->setCurrentItem(saved->child(0));
  EXPECT_EQ(memo_lines()[0].rfind("和加一统计结果：", 0), 0u);
  write_save_file("selfzb.txt", {"z_hz+1        和加一", "((        坏的"});
  show_page();
  // Fetched again because showing the page fills the tree anew; the item pointer from before must
  // not be used any more.
  saved = tree->topLevelItem(9);
  ASSERT_EQ(saved->childCount(), 2);
  // A formula that fails: its message, then the not-supported one; nothing repainted.
  boxes.expect_message().expect_message("该指标或它的指标特征在本软件中暂不支持，请选择其他指标或其他指标特征进行分析。");
  tree->setCurrentItem(saved->child(1));
  // Two boxes came up and the last is the not-supported one, so the evaluator's message is the
  // last but one.
  EXPECT_EQ(boxes.shown().at(boxes.shown().size() - 2).text.rfind("公式有误", 0), 0u);
}

struct unknown_key_tree : trend_tabs {
  void before_create() override { write_save_file("selfzb.txt", {"z_nosuchkey        无此指标"}); }
};

// Contrasts with a failing formula: an unknown key brings up a message too, but its name still
// reaches the memo, with 999 as both smallest and largest value.
TEST_F(unknown_key_tree, a_key_nothing_computes_is_charted_from_0_and_said_to_be_inaccessible) {
  show_tab(fxd_zbzs);
  auto* tree = control<QTreeWidget>("tv_zbzs");
  boxes.expect_message("该指标不能访问");
  tree->setCurrentItem(tree->topLevelItem(9)->child(0));
  EXPECT_EQ(memo_lines()[0].rfind("无此指标统计结果：（最小值：999；最大值：999；", 0), 0u) << memo_lines()[0];
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// The fixture with an empty history, for the paths on which there is no draw to place a cursor on
// or to take statistics from.
struct trend_tabs_without_draws : test::fxd_fixture {
  trend_tabs_without_draws() : fxd_fixture({.draws = 0}) {}
};

// No box is announced anywhere in this test, so each tab has to cope with the missing draws
// silently.
TEST_F(trend_tabs_without_draws, every_tab_shows_empty_charts_without_a_box) {
  for (int tab : {fxd_ysd, fxd_jgd, fxd_average, fxd_dgqzylzs, fxd_zbzs}) show_tab(tab);
  // The bar keeps the range end 1 without entries rather than dropping to 0.
  EXPECT_EQ(control<scroll_bar>("sb_dgqzylzs_h")->maximum(), 1);
  EXPECT_TRUE(control<memo>("m_zbzs_tj")->toPlainText().isEmpty());
  // With no entry the analysis gets one row of zeros.
  std::vector<scratch_row> rows;
  w->analyse_scratch_rows = [&rows](const std::vector<scratch_row>& r, const std::string&, std::int32_t,
                                    std::int32_t) { rows = r; };
  show_tab(fxd_dgqzylzs);
  control<button>("Button42")->click();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].issue, 0);
  EXPECT_EQ(rows[0].value, 0);
}

}  // namespace
}  // namespace tesmira

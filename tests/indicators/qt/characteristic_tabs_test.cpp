// 特性图表 with its dialog 组件, and 分项统计, in the analysis window.

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QTimer>

#include "indicators/characteristic_table.h"
#include "indicators/qt/analysis_window_fixture.h"
#include "indicators/qt/tf_zj1.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/string_grid.h"

namespace tesmira {
namespace {

// Drives two tabs of the embedded analysis window, a table that marks each draw's value under
// component columns and a bar chart that counts the same classes, together with the dialog that
// picks the components. The shell's component table is filled before the window is made, and the
// dialog changes that same table, so the grid's columns follow it after a rebuild. Tests replace
// the test column or set the controls, then show the tab or call its handler, because a tab reads
// both at that moment. Results are read from grid cells, chart scenes and the status text.
struct characteristic_tabs : test::analysis_window_fixture {
  std::unique_ptr<Tf_zj1> zj1;

  void before_history() override { shell.component_table = component_table_of(default_components_in_use()); }
  // The dialog works on the same shell as the window, and the window reaches it through a plain
  // pointer that must be set before a test presses the component button.
  void before_show() override {
    zj1 = std::make_unique<Tf_zj1>(shell, boxes);
    a->f_zj1 = zj1.get();
  }

  void press(string_grid* g, mouse_button b, int c, int r) {
    // The row is scrolled into view first, because a cell out of view has no width to click in.
    // Row 102 gives top row 99; the minimum of 2 keeps the scroll below the two fixed rows.
    g->set_top_row(std::max(r - 3, 2));
    testing::process_events();
    const rect cell = g->cell_rect(c, r);
    ASSERT_GT(cell.width(), 0) << c << "," << r;
    // The handler is called directly with a point two pixels inside the cell, so no real mouse
    // event is needed.
    g->on_mouse_down(b, cell.left + 2, cell.top + 2);
  }
  // Passes a fixed 36 as the shown count. The bars don't depend on it: the tests below still count
  // 100 and 200 draws.
  chart_scene fxtj_scene() { return a->views[tab_fxtj]->scene_for({1000, 500}, 36); }
  std::vector<std::string> bar_texts() {
    std::vector<std::string> out;
    // The scene is kept in a local because fxtj_scene returns by value; looping over the bars of
    // the temporary could leave the loop with dangling references.
    const chart_scene scene = fxtj_scene();
    for (const chart_bar& b : scene.panels[0].bars) out.push_back(b.text);
    return out;
  }
};

TEST_F(characteristic_tabs, the_table_lists_the_last_hundred_draws_under_thirty_class_columns) {
  t_s_dm& ds = ctx.draw_store;
  const int cursor = ds.recno();
  show_tab(tab_txd);
  auto* g = control<string_grid>("sg_txd");
  EXPECT_EQ(control<combo_box>("cb_txd_cell_width")->text_u8(), "20");
  // Of 200 draws the last hundred begin at record 101, which is also the first row under the two
  // heading rows.
  EXPECT_EQ(control<combo_box>("cb_txd_startfrom")->text_u8(), std::to_string(ds.record(101)[0]));
  EXPECT_EQ(control<button>("b_txd_set")->text().toStdString(), "组件设置  ");
  // 2 fixed columns and 30 class columns make 32; 2 heading rows, 100 draws and the pick row at
  // the bottom make 103.
  EXPECT_EQ(g->col_count(), 32);
  EXPECT_EQ(g->row_count(), 103);
  EXPECT_EQ(g->fixed_rows(), 2);
  EXPECT_EQ(g->fixed_cols(), 2);
  EXPECT_EQ(g->col_width(31), 20);
  EXPECT_EQ(g->col(), 3);
  EXPECT_EQ(g->row(), 102);
  EXPECT_EQ(g->text(0, 102), "选号区");
  EXPECT_EQ(g->text(0, 2), std::to_string(ds.record(101)[0]));
  const int v = ds.record(101)[1];
  EXPECT_EQ(g->text(1, 2), std::to_string(v));
  // The first component has a column for each last digit, starting at column 2. A value of 27 is
  // marked in column 9 with the text 7.
  EXPECT_EQ(g->text(2 + v % 10, 2), std::to_string(v % 10));
  // Filling the table walks over the draws, so the cursor has to be put back where the other tabs
  // expect it.
  EXPECT_EQ(ds.recno(), cursor);
  EXPECT_EQ(a->status_text(), "红一的特性图表");

  // A narrower cell width and a shorter stretch rebuild it.
  auto* width = control<combo_box>("cb_txd_cell_width");
  width->set_text_u8("12");
  width->on_change();
  EXPECT_EQ(g->col_width(20), 12);
  auto* from = control<combo_box>("cb_txd_startfrom");
  // Item indexes count from 0, so 190 is draw 191. Draws 191 to 200 are 10 rows, and with two
  // headings and the pick row that makes 13.
  from->set_item_index(190);
  from->on_change();
  EXPECT_EQ(g->row_count(), 13);
  EXPECT_EQ(ds.recno(), cursor);
}

TEST_F(characteristic_tabs, each_component_name_heads_its_columns_uncrossed_by_their_lines) {
  show_tab(tab_txd);
  auto* g = control<string_grid>("sg_txd");
  testing::process_events();
  // The check is made on rendered pixels, because the cell texts alone can't show whether a line
  // crosses the heading.
  const QImage img = g->viewport()->grab().toImage();
  const QRgb line = to_qcolor(g->line_color).rgb();
  int first = -1;
  // The name is searched for rather than taken from a fixed column; stopping one short of the end
  // keeps first + 1 a valid column.
  for (int c = 2; c + 1 < g->col_count(); ++c)
    if (g->text(c, 0) == "奇偶") {
      first = c;
      break;
    }
  ASSERT_GE(first, 2);
  const rect a = g->cell_rect(first, 0), b = g->cell_rect(first + 1, 0);
  ASSERT_GT(b.width(), 0);
  // Both columns carry the name in their text, so the joined heading is a matter of painting
  // alone.
  ASSERT_EQ(g->text(first + 1, 0), "奇偶");
  // Down the line between the name's two columns nothing is of the line's
  // colour: the heading is one.
  for (int y = a.top; y < a.bottom; ++y) EXPECT_NE(img.pixel(a.right, y), line) << y;
  // The line after the component, and the one under the name, stay.
  EXPECT_EQ(img.pixel(b.right, b.top + 2), line);
  EXPECT_EQ(img.pixel(a.left + 2, a.bottom), line);
}

TEST_F(characteristic_tabs, pick_row_clicks_flip_one_mark_and_a_right_click_clears_them_all) {
  show_tab(tab_txd);
  auto* g = control<string_grid>("sg_txd");
  const int pick = g->row_count() - 1;
  auto& marks = a->show_state.characteristic_pick_marks;
  press(g, mouse_button::left, 5, pick);
  press(g, mouse_button::left, 13, pick);
  // Marks are indexed by class column without the two fixed ones: grid column 5 is mark 3, column
  // 13 is mark 11.
  EXPECT_EQ(marks[3], 1);
  EXPECT_EQ(marks[11], 1);
  press(g, mouse_button::left, 5, pick);
  EXPECT_EQ(marks[3], 0);
  // The marks survive a rebuild and go with the next show of the window.
  control<button>("b_txd")->click();
  EXPECT_EQ(marks[11], 1);
  // The right click lands on column 20, which has no mark, and still clears mark 11: it acts on
  // the whole row.
  press(g, mouse_button::right, 20, pick);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 0);
  marks[7] = 1;
  a->FormShow();
  EXPECT_EQ(marks[7], 0);
}

TEST_F(characteristic_tabs, a_right_press_on_a_draw_row_opens_the_display_menu_and_on_the_pick_row_does_not) {
  show_tab(tab_txd);
  auto* g = control<string_grid>("sg_txd");
  // The pick row is tried first, since a menu already opened by a draw row would still be visible
  // and spoil this check.
  press(g, mouse_button::right, 5, g->row_count() - 1);
  EXPECT_FALSE(a->pm1->isVisible());
  // The pick row is the last row and the newest draw sits just above it, so row_count() - 3 is
  // surely a draw row.
  press(g, mouse_button::right, 5, g->row_count() - 3);
  EXPECT_TRUE(a->pm1->isVisible());
  a->pm1->hide();
}

TEST_F(characteristic_tabs, negative_values_are_marked_where_they_can_be_and_the_status_says_so) {
  // Every even draw becomes negative. The table lists draws 101 to 200, and 50 of those are even,
  // hence the 50 in the status text.
  set_series([](t_s_dm& ds) { return ds.recno() % 2 == 0 ? -ds.field(1) : ds.field(1); });
  show_tab(tab_txd);
  EXPECT_EQ(a->status_text(), "红一的特性图表（50 个负值没有尾号和余数的列，未标出）");
  // A reversed stretch lists no draws.
  auto* from = control<combo_box>("cb_txd_startfrom");
  // Index 199 is draw 200 and index 150 is draw 151, so the stretch runs backwards. Only the two
  // headings and the pick row remain, 3 rows.
  from->set_item_index(199);
  auto* to = control<combo_box>("cb_txd_to");
  to->set_item_index(150);
  to->on_change();
  EXPECT_EQ(control<string_grid>("sg_txd")->row_count(), 3);
  EXPECT_EQ(a->status_text(), "红一的特性图表（起始期号在结束期号之后，没有可列出的期）");
}

TEST_F(characteristic_tabs, a_cell_width_that_is_no_number_ends_with_the_conversion_box) {
  show_tab(tab_txd);
  auto* width = control<combo_box>("cb_txd_cell_width");
  width->set_text_u8("2x");
  // Without a text, any error box is accepted; the exact wording is not part of this check.
  boxes.expect_error();
  run_guarded(width, width->on_change);
}

TEST_F(characteristic_tabs, the_component_dialog_moves_components_and_its_close_rebuilds_the_table) {
  show_tab(tab_txd);
  EXPECT_EQ(zj1->windowTitle().toStdString(), "组件");
  std::vector<std::string> seen;
  // Runs inside the dialog's modal loop, which the click on the settings button below starts and
  // which ends when the dialog closes. After the move, the next component in the usable list
  // becomes the current one.
  QTimer::singleShot(0, zj1.get(), [&] {
    seen.push_back(zj1->lb_usable->currentItem()->text().toStdString());
    zj1->b_left->click();  // 五区 into use
    seen.push_back(zj1->lb_usable->currentItem()->text().toStdString());
    zj1->b_close->click();
  });
  control<button>("b_txd_set")->click();
  EXPECT_EQ(seen, (std::vector<std::string>{"五区", "六区"}));
  ASSERT_EQ(shell.component_table.size(), 9u);
  EXPECT_EQ(shell.component_table.back().name, "五区");
  // First columns count from 1 over the class columns, so after the 30 classes of the default
  // components the new one starts at 31. Its 5 classes widen the grid from 32 to 37 columns.
  EXPECT_EQ(shell.component_table.back().first_column, 31);
  auto* g = control<string_grid>("sg_txd");
  EXPECT_EQ(g->col_count(), 37);
  EXPECT_EQ(g->text(36, 1), "五");

  // Down to one component: the last one cannot be removed; the title bar's
  // close rebuilds the table as 关闭 does.
  QTimer::singleShot(0, zj1.get(), [&] {
    // Twenty presses are more than the nine components in use, so the later ones meet the lower
    // limit of one.
    for (int i = 0; i < 20; ++i) zj1->b_right->click();
    seen.assign(1, std::to_string(zj1->lb_using->count()));
    zj1->close();
  });
  control<button>("b_txd_set")->click();
  EXPECT_EQ(seen.front(), "1");
  ASSERT_EQ(shell.component_table.size(), 1u);
  EXPECT_EQ(shell.component_table[0].first_column, 1);
  EXPECT_EQ(g->col_count(), 2 + shell.component_table[0].classes);
}

TEST_F(characteristic_tabs, the_range_dialog_becomes_the_windows_range_for_both_tabs) {
  show_tab(tab_txd);
  int asked = 0;
  // Stands in for the range dialog: it checks that the window offers its present range and answers
  // with a narrower one.
  a->pick_range = [&](std::int32_t low, std::int32_t high) {
    ++asked;
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 33);
    return std::pair<std::int32_t, std::int32_t>{1, 30};
  };
  control<button>("b_txd_fqfw")->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(a->range_high, 30);
  // 分区 over 1 .. 30: a value above it counts in no zone.
  set_series([](t_s_dm& ds) { return ds.recno() > 195 ? 31 : 5; });
  show_tab(tab_fxtj);
  control<radio_button>("rb_fq")->click();
  control<combo_box>("combo_fxtj_nearqs")->set_text_u8("5");
  control<combo_box>("combo_fxtj_nearqs")->on_change();
  std::int64_t sum = 0;
  const chart_scene five = fxtj_scene();
  for (const chart_bar& b : five.panels[0].bars) sum += b.parts[0].value;
  EXPECT_EQ(sum, 0);
  // An emptied box is a count still being typed: no box, the bars stay.
  control<combo_box>("combo_fxtj_nearqs")->set_text_u8("");
  control<combo_box>("combo_fxtj_nearqs")->on_change();
  control<combo_box>("combo_fxtj_nearqs")->set_text_u8("10");
  control<combo_box>("combo_fxtj_nearqs")->on_change();
  // The last ten draws are 191 to 200. Five of them have the value 5, which lies in the first
  // zone; the five with 31 are left out.
  EXPECT_EQ(fxtj_scene().panels[0].bars[0].parts[0].value, 5);
}

TEST_F(characteristic_tabs, itemized_statistics_count_the_last_draws_and_show_shares) {
  t_s_dm& ds = ctx.draw_store;
  const int cursor = ds.recno();
  show_tab(tab_fxtj);
  auto* sb = control<scroll_bar>("sb_fxtj");
  EXPECT_EQ(sb->maximum(), 200);
  EXPECT_EQ(sb->position(), 100);
  EXPECT_TRUE(control<radio_button>("rb_jo")->checked());
  EXPECT_FALSE(control<combo_box>("cb_fxtj_from")->isEnabled());
  const chart_scene scene = fxtj_scene();
  EXPECT_EQ(scene.panels[0].x.labels, (std::vector<std::string>{"奇", "偶"}));
  // Each draw is either odd or even, so the two bars together have to equal the number of draws
  // counted.
  EXPECT_EQ(scene.panels[0].bars[0].parts[0].value + scene.panels[0].bars[1].parts[0].value, 100);
  EXPECT_EQ(ds.recno(), cursor);

  // "近" 300 of 200 draws: the bar stops at 200, and 200 are counted.
  auto* near = control<combo_box>("combo_fxtj_nearqs");
  // The text is set without on_change. Leaving the tab and coming back makes its show read the
  // box, which is the path tested here.
  near->set_text_u8("300");
  show_tab(tab_tjt);
  show_tab(tab_fxtj);
  EXPECT_EQ(sb->position(), 200);
  const chart_scene all = fxtj_scene();
  EXPECT_EQ(all.panels[0].bars[0].parts[0].value + all.panels[0].bars[1].parts[0].value, 200);

  // Shares over a stretch of 5 draws whose values are odd in 2.
  set_series([](t_s_dm& ds) { return ds.recno() == 197 || ds.recno() == 199 ? 3 : 4; });
  control<radio_button>("rb_fxtj_self")->click();
  auto* from = control<combo_box>("cb_fxtj_from");
  from->set_item_index(195);
  from->on_change();
  EXPECT_EQ(control<QLabel>("l_fxtj")->text().toStdString(), "共5期");
  control<radio_button>("rb_fxtj_xsbfb")->click();
  EXPECT_EQ(bar_texts(), (std::vector<std::string>{"40%", "60%"}));
  // 除 3 over the same draws: classes 0, 1, 2.
  control<radio_button>("rb_ys")->click();
  EXPECT_EQ(fxtj_scene().panels[0].x.labels, (std::vector<std::string>{"0", "1", "2"}));

  // A stretch that ends before it starts is refused with a note.
  from->set_item_index(199);
  auto* to = control<combo_box>("cb_fxtj_to");
  // Index 190 is draw 191 while the start is draw 200, so the length reads 191 - 200 + 1 = -8. The
  // three remainder classes stay on the axis with shares of 0%.
  to->set_item_index(190);
  to->on_change();
  EXPECT_EQ(control<QLabel>("l_fxtj")->text().toStdString(), "共-8期");
  EXPECT_EQ(a->status_text(), "红一的分项统计（起始期号在结束期号之后，未统计）");
  EXPECT_EQ(bar_texts(), (std::vector<std::string>{"0%", "0%", "0%"}));
}

TEST_F(characteristic_tabs, each_show_of_the_window_resets_the_zone_count_and_divisor) {
  show_tab(tab_fxtj);
  auto* fq = control<combo_box>("combo_fq");
  auto* ys = control<combo_box>("combo_ys");
  // Both boxes are changed without their handlers, so it is the window's show alone that brings
  // back 2 and 3.
  fq->set_text_u8("7");
  ys->set_text_u8("9");
  a->FormShow();
  EXPECT_EQ(fq->text_u8(), "2");
  EXPECT_EQ(ys->text_u8(), "3");
  // A divisor that is no number ends with the conversion box.
  control<radio_button>("rb_ys")->click();
  ys->set_text_u8("x");
  boxes.expect_error();
  run_guarded(ys, ys->on_change);
}

TEST_F(characteristic_tabs, an_empty_history_shows_the_columns_and_counts_nothing_without_a_box) {
  // The store is emptied after the window was already shown, so FormShow has to be called again
  // for the tabs to meet the empty history.
  ctx.draw_store.reset();
  a->FormShow();
  show_tab(tab_txd);
  auto* g = control<string_grid>("sg_txd");
  // Two heading rows and the pick row remain; the 32 columns come from the components and don't
  // depend on the draws.
  EXPECT_EQ(g->row_count(), 3);
  EXPECT_EQ(g->col_count(), 32);
  EXPECT_EQ(g->text(0, 2), "选号区");
  show_tab(tab_fxtj);
  control<radio_button>("rb_fxtj_self")->click();
  control<radio_button>("rb_fxtj_xsbfb")->click();
  // A share of zero draws reads 0% for each class.
  EXPECT_EQ(bar_texts(), (std::vector<std::string>{"0%", "0%"}));
}

}  // namespace
}  // namespace tesmira

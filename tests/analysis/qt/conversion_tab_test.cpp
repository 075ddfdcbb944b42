// 转换法杀号 driven by its controls: the lists its first show and every show fill,
// the conversion table and its grid, 计算对应值, 导出指定列, 指标剖析 and the
// kill back-test with its checks and progress.

#include <chrono>
#include <filesystem>

#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

#include "analysis/conversion_kill.h"
#include "analysis/qt/fxd_fixture.h"
#include "platform/qt/string_grid.h"

namespace tesmira {
namespace {

// Page with 120 random draws; grid row r of the conversion table therefore belongs to draw record
// r, with the header in row 0 and the last draw in row 120.
struct conversion_tab : test::fxd_fixture {
  conversion_tab() : fxd_fixture({.draws = 120}) {}
  // Lets a derived fixture choose another set-up, such as the real history, while keeping the
  // helpers below.
  explicit conversion_tab(test::fxd_setup s) : fxd_fixture(std::move(s)) {}

  string_grid* table() { return control<string_grid>("sg_zhb1"); }
  string_grid* kills() { return control<string_grid>("sg_shaccozhb1"); }
  combo_box* combo(const char* name) { return control<combo_box>(name); }
  // Runs the button's handler and then lets queued events finish, so checks see the settled page.
  // Cases that expect an error or message box use the button's own click() instead.
  void click(const char* name) {
    control<button>(name)->run_click();
    testing::process_events();
  }
  // The rows of the kill grid from the first draw to 预测期, and the rate.
  std::string rate() { return kills()->text(5, kills()->row_count() - 1); }

  // One entry for each hand-over to the analysis: the column's values and its caption, in call
  // order.
  std::vector<std::pair<std::vector<std::int32_t>, std::string>> analysed;
  // The page passes values on through this callback; it is set before the first show so that no
  // call is missed.
  void before_show() override {
    w->analyse_values = [this](const std::vector<std::int32_t>& values, const std::string& caption) {
      analysed.emplace_back(values, caption);
    };
  }
};

// Same helpers over the 2,054 real draws, for the cases where the amount of data matters.
struct conversion_tab_real : conversion_tab {
  conversion_tab_real() : conversion_tab({.real_history = true}) {}
};

TEST_F(conversion_tab, its_first_show_fills_the_lists_as_the_tab_starts) {
  show_tab(fxd_zhb);
  combo_box* dc = combo("cb_zhb1_dc");
  // One entry for the indicator value itself plus 200 conversions, so the list index equals the
  // conversion number and 0 means the plain value.
  ASSERT_EQ(dc->count(), 201);
  EXPECT_EQ(dc->item_u8(0), "指标值");
  EXPECT_EQ(dc->item_u8(200), "转换200");
  EXPECT_EQ(dc->item_index(), 0);
  for (const char* name : {"cb_zhb1sh_param1", "cb_zhb1sh_param2"}) {
    ASSERT_EQ(combo(name)->count(), 200);
    EXPECT_EQ(combo(name)->item_u8(199), "200");
  }
  EXPECT_EQ(combo("cb_zhb1sh_param1")->text_u8(), "1");
  EXPECT_EQ(combo("cb_zhb1sh_param2")->text_u8(), "30");
  for (const char* name : {"cb_zhb1_zb", "cb_zhb1sh_zb"}) {
    ASSERT_EQ(combo(name)->count(), 42);
    EXPECT_EQ(combo(name)->text_u8(), "z_num1              红号一");
  }
  EXPECT_EQ(combo("cb_zhb1sh_shwidth")->count(), 8);
  EXPECT_EQ(combo("cb_zhb1sh_shwidth")->text_u8(), "500");
}

TEST_F(conversion_tab, every_show_of_the_page_refills_the_range_with_first_and_last_issue) {
  show_tab(fxd_zhb);
  combo_box* from = combo("cb_zhb1sh_qsfrom");
  combo_box* to = combo("cb_zhb1sh_qsto");
  ASSERT_EQ(from->count(), 120);
  EXPECT_EQ(from->text_u8(), std::to_string(test::default_first_issue));
  EXPECT_EQ(to->text_u8(), std::to_string(test::default_first_issue + 119));
  // Moved off the last issue on purpose: the refill has to put the choice back on the last one,
  // which by then is the appended draw.
  to->set_item_index(3);
  test::append_draw(ctx, test::default_first_issue + 120, {1, 2, 3, 4, 5, 6, 7});
  show_page();
  EXPECT_EQ(to->count(), 121);
  EXPECT_EQ(to->text_u8(), std::to_string(test::default_first_issue + 120));
}

TEST_F(conversion_tab, showing_the_tab_builds_the_table_and_selects_its_last_row) {
  // Building the table reads the whole history, yet the shared cursor of the draw store must end
  // where it was.
  const int before = ctx.draw_store.recno();
  show_tab(fxd_zhb);
  string_grid* g = table();
  EXPECT_EQ(ctx.draw_store.recno(), before);
  ASSERT_EQ(g->row_count(), 121);
  EXPECT_EQ(g->col_count(), 209);
  EXPECT_EQ(g->text(2, 0), "红号一");
  // Column 2 holds the indicator value and conversion n sits in column n + 2, so conversion 200 is
  // in column 202.
  EXPECT_EQ(g->text(202, 0), "转换200");
  // Records count from 1 and field 0 is the issue, so field 1 is the first red number, the
  // indicator chosen at the start.
  EXPECT_EQ(g->text(2, 120), std::to_string(ctx.draw_store.record(120)[1]));
  EXPECT_EQ(g->col(), 1);
  EXPECT_EQ(g->row(), 120);
  EXPECT_EQ(control<QTabWidget>("pc_zhb")->currentWidget()->objectName(), "ts_zhb1");

  // Another indicator rebuilds at once.
  combo_box* zb = combo("cb_zhb1_zb");
  zb->set_item_index(7);
  ASSERT_TRUE(zb->on_change);
  // The handler is called by hand after the index is set, in place of a user's choice; the check
  // before it keeps an unset handler from being called.
  zb->on_change();
  EXPECT_EQ(g->text(2, 0), "跨度(极差)");
}

TEST_F(conversion_tab_real, the_grid_paints_only_the_cells_on_screen) {
  show_tab(fxd_zhb);
  string_grid* g = table();
  // The 2,054 draws and the header row; times 209 columns this gives the 429,495 cells named
  // below.
  ASSERT_EQ(g->row_count(), 2055);
  // Forces one paint at once, so the counter describes a finished paint of the visible part.
  g->repaint();
  EXPECT_GT(g->cells_painted(), 0);
  EXPECT_LT(g->cells_painted(), 5000);  // of 429,495
}

TEST_F(conversion_tab, reverse_calculation_writes_the_values_and_a_bad_part_changes_nothing) {
  show_tab(fxd_zhb);
  edit* wanted = control<edit>("e_zhb1_ycqqz");
  edit* result = control<edit>("e_zhb1_zbqz");
  combo("cb_zhb1_dc")->set_item_index(0);
  // Leading and doubled blanks are in the input on purpose: they must not count as empty numbers.
  // Each value found is written with a blank after it, which is why the result ends in one.
  wanted->set_text_u8(" 5  7 99");
  click("b_zhb1_js");
  EXPECT_EQ(result->text_u8(), "5 7 ");  // 99 is past every candidate

  // What the table gives for conversion 1.
  const conversion_table t = build_conversion_table(ctx, "z_num1", "红号一");
  // The expected text comes from reverse_values_text on a table built separately, so the button is
  // compared with the calculation itself and not with fixed numbers.
  combo("cb_zhb1_dc")->set_item_index(1);
  wanted->set_text_u8("0 1 2");
  click("b_zhb1_js");
  EXPECT_EQ(result->text_u8(), reverse_values_text(t.chains, 1, {0, 1, 2}));
  EXPECT_FALSE(result->text_u8().empty());

  const std::string before = result->text_u8();
  wanted->set_text_u8("1 x");
  // The part \"x\" cannot be converted. The whole input has to be read before the result box is
  // written, or the valid 1 would already have replaced the earlier text.
  boxes.expect_error();
  control<button>("b_zhb1_js")->click();
  testing::process_events();
  EXPECT_EQ(result->text_u8(), before);
}

TEST_F(conversion_tab, export_writes_the_chosen_column_and_appends_txt) {
  show_tab(fxd_zhb);
  combo("cb_zhb1_dc")->set_item_index(2);
  // Given without an extension; the export adds .txt, and the file is read back under that name.
  const std::string path = dir.file("result");
  boxes.expect_save_file(path, "导出转换结果");
  click("b_zhb1_dc");
  const auto lines = read_gbk_lines(path + ".txt");
  ASSERT_EQ(lines.size(), 121u);
  EXPECT_EQ(lines[0], "期数    转换2");
  // Issue and value are joined by four blanks. Index 2 is conversion 2, so its values come from
  // grid column 4.
  EXPECT_EQ(lines[120], table()->text(0, 120) + "    " + table()->text(4, 120));

  // 指标值: the header names the indicator; the file there is replaced after 是.
  combo("cb_zhb1_dc")->set_item_index(0);
  // This name already ends in .txt, and the replace question must name the same path: the
  // extension is not added twice.
  boxes.expect_save_file(path + ".txt");
  boxes.expect_replace(true, path + ".txt");
  click("b_zhb1_dc");
  EXPECT_EQ(read_gbk_lines(path + ".txt")[0], "期数    红号一");

  // Cancelled: nothing written.
  boxes.expect_save_file(std::nullopt);
  click("b_zhb1_dc");
  EXPECT_FALSE(std::filesystem::exists(dir.file("other.txt")));

  // A folder that is not there: the error box, nothing written.
  boxes.expect_save_file(dir.file("missing/out.txt"));
  // The box for the chosen name and the error box are both queued; a pending count of 0 afterwards
  // means the page asked for both.
  boxes.expect_error();
  control<button>("b_zhb1_dc")->click();
  testing::process_events();
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing/out.txt")));
}

TEST_F(conversion_tab, analysis_hands_over_the_chosen_column_and_a_double_click_picks_a_conversion) {
  show_tab(fxd_zhb);
  combo("cb_zhb1_dc")->set_item_index(0);
  click("b_zhb1_zbpx");
  ASSERT_EQ(analysed.size(), 1u);
  EXPECT_EQ(analysed[0].second, "指标值");
  ASSERT_EQ(analysed[0].first.size(), 120u);
  // The vector counts from 0 and records from 1: element 5 is draw 6.
  EXPECT_EQ(analysed[0].first[5], ctx.draw_store.record(6)[1]);

  string_grid* g = table();
  g->select_cell(2, 10);
  g->on_dbl_click();  // the indicator value: nothing
  EXPECT_EQ(analysed.size(), 1u);
  // One column to the right of the indicator value is conversion 1. The double click analyses that
  // column and also moves the list to index 1, so both controls agree.
  g->select_cell(3, 10);
  g->on_dbl_click();
  ASSERT_EQ(analysed.size(), 2u);
  EXPECT_EQ(analysed[1].second, "转换1");
  EXPECT_EQ(combo("cb_zhb1_dc")->item_index(), 1);
  for (int r = 1; r <= 120; ++r)
    ASSERT_EQ(std::to_string(analysed[1].first[static_cast<std::size_t>(r - 1)]), g->text(3, r)) << r;
}

TEST_F(conversion_tab, the_back_test_fills_the_kill_grid_and_rates_the_judged_draws) {
  show_tab(fxd_zhb);
  control<QTabWidget>("pc_zhb")->setCurrentIndex(1);
  // Index 100 is the 101st issue. The end stays at the last issue, 120, which leaves the 20 draws
  // 101 to 120.
  combo("cb_zhb1sh_qsfrom")->set_item_index(100);
  click("Button55");
  string_grid* g = kills();
  ASSERT_EQ(g->row_count(), 23);  // header, 20 draws, 预测期, 正确率
  EXPECT_EQ(g->col_count(), 13);
  EXPECT_EQ(g->fixed_cols(), 3);
  EXPECT_EQ(g->text(0, 1), std::to_string(test::default_first_issue + 100));
  EXPECT_EQ(g->text(0, 21), "预测期");
  EXPECT_EQ(g->text(0, 22), "正确率");
  int correct = 0;
  // Counting starts at row 2 because the first draw of the range gets no verdict, so 20 draws give
  // 19 judged ones. The rate is cut, not rounded: 15 correct would be 1500 / 19, shown as 78%.
  for (int r = 2; r <= 20; ++r) correct += g->text(5, r) == "正确";
  EXPECT_EQ(rate(), std::to_string(correct * 100 / 19) + "%");
  EXPECT_EQ(g->col_width(4), 500);
  // The last row, holding the rate, is selected so that the outcome is in view.
  EXPECT_EQ(g->row(), 22);
  auto* bar = control<QProgressBar>("pb_zhb1sh");
  EXPECT_EQ(bar->value(), bar->maximum());

  // The same as the back-test run on its own.
  const kill_result r = run_conversion_kill(build_kill_table(ctx, "z_num1", "红号一", 101, 120), 1, 30);
  for (int row = 0; row < r.row_count(); ++row)
    for (int c = 0; c < kill_result_cols; ++c) ASSERT_EQ(g->text(c, row), r.text(c, row)) << c << " " << row;

  combo("cb_zhb1sh_shwidth")->set_text_u8("800");
  combo("cb_zhb1sh_shwidth")->on_change();
  EXPECT_EQ(g->col_width(6), 800);
}

TEST_F(conversion_tab, a_range_or_conversions_out_of_bounds_get_a_message_and_no_run) {
  show_tab(fxd_zhb);
  // One faulty entry of the four boxes. conversion_box tells which answer is due: an error box for
  // text that is no integer, a plain message for a number or issue out of bounds.
  struct bad_case {
    const char *from, *to, *p1, *p2;
    bool conversion_box;
  };
  // Named strings, not temporaries: the cases keep bare pointers into them until the loop ends.
  const std::string first = std::to_string(test::default_first_issue);
  const std::string last = std::to_string(test::default_first_issue + 119);
  // In order: an issue outside the history, a range running backwards, a conversion below 1, one
  // above 200, and text that is no number.
  const bad_case cases[] = {
      {"2000001", last.c_str(), "1", "30", false},
      {last.c_str(), first.c_str(), "1", "30", false},
      {first.c_str(), last.c_str(), "0", "30", false},
      {first.c_str(), last.c_str(), "1", "201", false},
      {first.c_str(), last.c_str(), "1", "3x", true},
  };
  const int rows_before = kills()->row_count();
  for (const bad_case& c : cases) {
    combo("cb_zhb1sh_qsfrom")->set_text_u8(c.from);
    combo("cb_zhb1sh_qsto")->set_text_u8(c.to);
    combo("cb_zhb1sh_param1")->set_text_u8(c.p1);
    combo("cb_zhb1sh_param2")->set_text_u8(c.p2);
    // Exactly one box is queued for each case; the pending count then shows it was used, and the
    // unchanged row count shows that no back-test filled the grid.
    if (c.conversion_box) boxes.expect_error(); else boxes.expect_message();
    control<button>("Button55")->click();
    testing::process_events();
    EXPECT_EQ(boxes.pending(), 0u) << c.from << " " << c.to << " " << c.p1 << " " << c.p2;
    EXPECT_EQ(kills()->row_count(), rows_before);
  }
}

// A draw holding a number no kind has (a record file written elsewhere):
// 计算对应值 and the back-test say so instead of building chains for every
// value up to it.
TEST_F(conversion_tab, a_value_past_every_kind_gets_a_message_and_no_result) {
  // Written into the first red number of draw 60 before the tab is shown, so the first build of
  // the table already meets it.
  ctx.draw_store.record(60)[1] = 1500000000;
  show_tab(fxd_zhb);
  edit* result = control<edit>("e_zhb1_zbqz");
  // A marker text: if it is still there after the click, the refused calculation wrote nothing.
  result->set_text_u8("earlier");
  combo("cb_zhb1_dc")->set_item_index(1);
  control<edit>("e_zhb1_ycqqz")->set_text_u8("0 1");
  // The message is made from a table built here, and must name the offending number; both buttons
  // have to show this same text.
  const std::string fault = conversion_value_fault(build_conversion_table(ctx, "z_num1", "红号一").chains);
  ASSERT_NE(fault.find("1500000000"), std::string::npos) << fault;
  boxes.expect_message(fault);
  control<button>("b_zhb1_js")->click();
  testing::process_events();
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(result->text_u8(), "earlier");

  const int rows_before = kills()->row_count();
  boxes.expect_message(fault);
  control<button>("Button55")->click();
  testing::process_events();
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(kills()->row_count(), rows_before);
}

TEST_F(conversion_tab, header_issue_and_hit_rows_have_their_colours) {
  show_tab(fxd_zhb);
  control<QTabWidget>("pc_zhb")->setCurrentIndex(1);
  click("Button55");
  string_grid* g = kills();
  int hit_row = -1, plain_row = -1;
  // Limited to rows on screen, because the picture taken below holds nothing else. Either kind of
  // row may be absent, hence the -1 start values and the guards further down.
  for (int r = g->top_row(); r < g->top_row() + g->visible_row_count() && r < g->row_count(); ++r) {
    if (g->text(5, r) == "正确") hit_row = r;
    else if (r > 1 && g->text(5, r).empty()) plain_row = r;
  }
  const QImage pic = g->viewport()->grab().toImage();
  auto back = [&pic, g](int c, int r) {
    const rect cell = g->cell_rect(c, r);
    // Cell rectangles are in viewport coordinates, as is the picture; one pixel inside the corner
    // samples the background.
    return QColor(pic.pixel(cell.left + 1, cell.top + 1));
  };
  EXPECT_EQ(back(0, 0), QColor(255, 203, 179));
  if (hit_row > 0) EXPECT_EQ(back(4, hit_row), QColor(139, 248, 145));
  if (plain_row > 0) EXPECT_EQ(back(4, plain_row), QColor(Qt::white));
  EXPECT_TRUE(hit_row > 0 || plain_row > 0);

  // The conversion table has to be the visible page again before its picture is taken and its top
  // row asked for.
  control<QTabWidget>("pc_zhb")->setCurrentIndex(0);
  testing::process_events();
  const QImage t = table()->viewport()->grab().toImage();
  const rect issue = table()->cell_rect(0, table()->top_row());
  EXPECT_EQ(QColor(t.pixel(issue.left + 1, issue.top + 1)), QColor(172, 253, 186));
}

TEST_F(conversion_tab_real, the_long_back_test_moves_its_bar_and_keeps_the_window_answering) {
  show_tab(fxd_zhb);
  control<QTabWidget>("pc_zhb")->setCurrentIndex(1);
  // Together with the full history this asks for all 200 conversions, to make the run long enough
  // to be interrupted.
  combo("cb_zhb1sh_param2")->set_text_u8("200");
  auto* bar = control<QProgressBar>("pb_zhb1sh");
  int seen = -1;
  // Fires when the event loop next turns. If the run pauses for events, it records a half-way
  // value; if not, it fires only after the run, when the bar is already at its maximum.
  QTimer::singleShot(0, bar, [&] { seen = bar->value(); });
  const auto t0 = std::chrono::steady_clock::now();
  click("Button55");
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(bar->value(), bar->maximum());
  // Every draw, plus the header, the forecast row and the rate row.
  EXPECT_EQ(kills()->row_count(), 2054 + 3);
  // A run long enough to pause for the event loop has run the timer midway.
  if (ms > 150) EXPECT_GE(seen, 0);
  if (ms > 150) EXPECT_LT(seen, bar->maximum());
}

}  // namespace
}  // namespace tesmira

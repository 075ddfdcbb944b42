// The three grid tabs of the more-charts page on the real 双色球 history:
// 综合形态's columns, options and colours; 关联分析's count label, export and
// hand-over; 相生相克's lists, thresholds and window.

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>

#include "core/hand_over.h"
#include "core/kinds.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"
#include "platform/text_file.h"
#include "stats/qt/grid_tabs_fixture.h"
#include "stats/qt/moredb_links.h"
#include "platform_qt/typing.h"

namespace tesmira {
namespace {

using grid_tabs = test::grid_tabs_fixture;

// Reads the background colour of a cell from a grab of the viewport, 2 pixels right of and 1 below
// the cell's corner, where the text should not reach. The cell must be scrolled into view: outside
// the image pixelColor gives an invalid colour, which equals none of the expected ones. Cell
// coordinates are used as image pixels, so this holds at a device pixel ratio of 1.
QColor pixel_in(string_grid* g, int c, int r) {
  const tesmira::rect cell = g->cell_rect(c, r);
  const QImage shot = g->viewport()->grab().toImage();
  return shot.pixelColor(cell.left + 2, cell.top + 1);
}

using testing::type_into;

// The 16 columns are the issue, the numbers, 6 main codes, the special number's code, the gap text
// and 6 gap codes. Row 0 is the header, so draw r stands in row r and the last draw in row n.
TEST_F(grid_tabs, the_page_opens_on_the_shape_codes_of_every_draw_in_tail_mode) {
  string_grid* g = control<string_grid>("sg_zhxt");
  const int n = ctx.draw_store.count();
  EXPECT_EQ(g->col_count(), 16);
  EXPECT_EQ(g->row_count(), n + 1);
  EXPECT_EQ(g->text(9, 0), "间隔数的尾");
  EXPECT_EQ(g->text(0, n), std::to_string(ctx.draw_store.record(n)[0]));
  EXPECT_EQ(g->row(), n);
  EXPECT_EQ(g->col(), 1);
  // A code cell is painted in its code's colour.
  const int code = std::stoi(g->text(2, n));
  const QColor expected = code == 0 ? QColor(166, 202, 240) : QColor(255, 255, 0);
  EXPECT_EQ(pixel_in(g, 2, n), expected);
  EXPECT_EQ(pixel_in(g, 0, n), QColor(Qt::white));

  // Leaving tail mode drops the special number's code column: 16 columns become 15 and the gap
  // text moves from column 9 to 8. The checks on hiding below therefore look at column 8.
  control<check_box>("cb_zhxt_whfx")->set_checked(false);
  EXPECT_EQ(g->col_count(), 15);
  EXPECT_EQ(g->text(8, 0), "间隔数");
  control<check_box>("cb_zhxt_hide")->set_checked(true);
  EXPECT_EQ(g->col_width(8), 0);
  EXPECT_EQ(g->text(8, n), "");
  // Rebuilding the grid twice must leave the store's current record where it stood, on the last
  // draw.
  EXPECT_EQ(ctx.draw_store.recno(), n);
}

// The new divisor is announced while another rule is in force, so the codes must stay those of
// that rule. Choosing the divisor's rule afterwards has to pick up the value set earlier, without
// a second change of the box.
TEST_F(grid_tabs, the_divisor_box_rebuilds_only_while_its_rule_is_chosen) {
  string_grid* g = control<string_grid>("sg_zhxt");
  control<check_box>("cb_zhxt_whfx")->set_checked(false);
  auto* divisor = control<combo_box>("cb_zhxt_cnys");
  divisor->set_item_index(4);  // 10
  divisor->on_change();
  // Still 大小: codes 0 and 1 only.
  for (int r = 1; r < g->row_count(); ++r) EXPECT_LE(std::stoi(g->text(2, r)), 1);
  control<radio_button>("rb_zhxt_cnys")->set_checked(true);
  // The remainder 9 needs a divisor of at least 10, so finding it as the largest code shows that
  // the new divisor is in use and not a smaller one.
  int largest = 0;
  for (int r = 1; r < g->row_count(); ++r) largest = std::max(largest, std::stoi(g->text(2, r)));
  EXPECT_EQ(largest, 9);
  const int r = 1;
  // Column 2 codes the first main number, field 1 of the record. With tail mode off the whole
  // number is divided, for example 17 % 10 = 7.
  EXPECT_EQ(g->text(2, r), std::to_string(ctx.draw_store.record(r)[1] % 10));
}

struct association_tab : grid_tabs {
  // Takes k from 1 to 7 for this kind: 1 to 6 are the main numbers and 7 is the special one. Field
  // 0 would be the issue.
  std::string last_numbers(int k) const { return num_two_digits(ctx.draw_store.record(ctx.draw_store.count())[k]); }
  // Sets the text and then calls on_change itself, so that the tab filters as after a user's
  // choice.
  void choose(const char* name, const std::string& item) {
    auto* c = control<combo_box>(name);
    c->set_text_u8(item);
    c->on_change();
  }
  // The analysis window as the program shows it over rows of their own: the
  // scratch hand-over; the window sees the store's records.
  void links_of_window(std::vector<draw_record>& seen) {
    // The link keeps a reference to the caller's vector, so the vector must outlive every double
    // click made after this call.
    moredb_links_of(*w).analyse_scratch_rows = [this, &seen](const scratch_rows& rows, const std::string& caption,
                                                             std::int32_t low, std::int32_t high) {
      handover_request r;
      r.caption = caption;
      r.show = analysis_show::scratch;
      r.series = rows;
      r.range = range_override{low, high};
      analysis_window_port port;
      // The records are copied inside show_modal, because the store holds the scratch rows just
      // while hand_over runs. Once it returns, the store has its own history again and there would
      // be nothing left to look at.
      port.show_modal = [this, &seen](const analysis_handover&) {
        for (int i = 1; i <= ctx.draw_store.count(); ++i) seen.push_back(ctx.draw_store.record(i));
      };
      hand_over(ctx, r, port);
    };
  }
};

// A draw's successor is the draw after it in the history, so n draws have n - 1 successors.
// Filtering by all seven numbers of the last draw leaves that one draw, provided no earlier draw
// has the same numbers, and it has no successor.
TEST_F(association_tab, the_last_draw_lists_alone_without_a_next_draw_and_exports_nothing) {
  show_tab(moredb_glfx);
  auto* label = control<QLabel>("l_glfx");
  const int n = ctx.draw_store.count();
  EXPECT_EQ(label->text().toStdString(),
            "本期系列一共有" + std::to_string(n) + "条;下期系列一共有" + std::to_string(n - 1) + "条");
  const char* names[] = {"cb_glfx_1", "cb_glfx_2", "cb_glfx_3", "cb_glfx_4", "cb_glfx_5", "cb_glfx_6", "cb_glfx_7"};
  for (int k = 0; k < 7; ++k) choose(names[k], last_numbers(k + 1));
  EXPECT_EQ(label->text().toStdString(), "本期系列一共有1条;下期系列一共有0条");
  string_grid* g = control<string_grid>("sg_glfx");
  EXPECT_EQ(g->text(0, 1), std::to_string(ctx.draw_store.record(n)[0]));
  // Column 8 belongs to the next draw's half of the row, which stays blank here.
  EXPECT_EQ(g->text(8, 1), "");

  const std::string path = dir.file("next");
  // Both answers are scripted before the click, since the export asks while the click is still
  // running. The path has no extension here; the export adds .txt, as the read below shows.
  boxes.expect_save_file(path, "导出到文本文件");
  boxes.expect_yes_no(true, "是否有蓝号，如果有蓝号请选yes,如果没有请选no.");
  control<button>("b_glfx_next_dc")->click();
  EXPECT_TRUE(read_gbk_lines(path + ".txt").empty());
}

TEST_F(association_tab, the_export_asks_whether_the_special_number_goes_with_the_main_numbers) {
  show_tab(moredb_glfx);
  choose("cb_glfx_1", "05");
  const t_s_dm& ds = ctx.draw_store;
  // The box for the first number compares field 1 alone, so the search does too. It has no end
  // check and relies on the real history holding a draw that starts with 05 and has a successor.
  int first_match = 1;
  while (ds.record(first_match)[1] != 5) ++first_match;
  // The export writes the draws that follow the matches, not the matches themselves, so its first
  // line is the draw after the first match.
  const draw_record& next = ds.record(first_match + 1);
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    const std::string path = dir.file(yes ? "with.txt" : "without.txt");
    boxes.expect_save_file(path);
    boxes.expect_yes_no(yes, "是否有蓝号，如果有蓝号请选yes,如果没有请选no.");
    control<button>("b_glfx_next_dc")->click();
    const std::vector<std::string> lines = read_gbk_lines(path);
    ASSERT_FALSE(lines.empty());
    // A line is the issue and then two-digit numbers, each followed by a space, the last one
    // included. Yes adds field 7, the special number, to the six main ones.
    std::string expected = std::to_string(next[0]) + " ";
    for (int i = 1; i <= (yes ? 7 : 6); ++i) expected += num_two_digits(next[i]) + " ";
    EXPECT_EQ(lines[0], expected);
  }
}

// Each indicator depends on the one before it. The boxes are checked from first to last, and then
// unchecking the first alone must clear and disable the two behind it, along with the third one's
// value button.
TEST_F(association_tab, the_indicator_boxes_form_a_chain) {
  show_tab(moredb_glfx);
  auto* zb1 = control<check_box>("cb_glfx_zb1");
  auto* zb2 = control<check_box>("cb_glfx_zb2");
  auto* zb3 = control<check_box>("cb_glfx_zb3");
  EXPECT_FALSE(zb2->isEnabled());
  zb1->set_checked(true);
  EXPECT_TRUE(zb2->isEnabled());
  EXPECT_TRUE(control<edit>("e_glfx_zb1_choice")->isEnabled());
  zb2->set_checked(true);
  zb3->set_checked(true);
  zb1->set_checked(false);
  EXPECT_FALSE(zb2->checked());
  EXPECT_FALSE(zb2->isEnabled());
  EXPECT_FALSE(zb3->checked());
  EXPECT_FALSE(zb3->isEnabled());
  EXPECT_FALSE(control<button>("b_glfx_zb3_qz")->isEnabled());
}

TEST_F(association_tab, a_formula_takes_effect_on_ok_and_its_values_come_from_the_chooser) {
  show_tab(moredb_glfx);
  moredb_links& links = moredb_links_of(*w);
  // Fixed answers replace the two windows: the chooser returns a formula and the value picker
  // returns 1 and 2. The picker also records which formula it was given, to show that the text in
  // the edit reaches it.
  links.choose_indicator = [] { return std::optional<std::string>("z_num1"); };
  std::string analysed;
  links.pick_values = [&](const std::string& f) {
    analysed = f;
    return std::optional<std::vector<std::int32_t>>({1, 2});
  };
  control<check_box>("cb_glfx_zb1")->set_checked(true);
  control<button>("b_glfx_zb1_choice")->click();
  EXPECT_EQ(control<edit>("e_glfx_zb1_choice")->text_u8(), "z_num1");
  control<button>("b_glfx_zb1_qz")->click();
  EXPECT_EQ(analysed, "z_num1");
  EXPECT_EQ(shell.analysed_formula, "z_num1");
  // The picked values are joined with two spaces after each, the last included.
  EXPECT_EQ(control<edit>("e_glfx_zb1_qz")->text_u8(), "1  2  ");
  string_grid* g = control<string_grid>("sg_glfx");
  EXPECT_EQ(g->col_count(), 16);  // not before 确定
  control<button>("b_glfx_ok")->click();
  // One indicator adds two columns, 16 + 2 = 18, and the first of them takes position 8.
  EXPECT_EQ(g->col_count(), 18);
  EXPECT_EQ(g->text(8, 0), "指标1");
  for (int r = 1; r < g->row_count(); ++r) EXPECT_TRUE(g->text(1, r) == "01" || g->text(1, r) == "02");
}

TEST_F(association_tab, a_double_click_hands_the_column_over_and_keeps_the_history_in_memory) {
  // A relabelled history (the data transform) lives only in memory.
  ctx.transform_mode = 1;
  // The change is made in memory alone, so a history read again from its source would lose it. It
  // also makes draw 1 the first match for 02, and so row 1 of the grid.
  ctx.draw_store.record(1)[1] = 2;
  show_tab(moredb_glfx);
  choose("cb_glfx_1", "02");
  const int n = ctx.draw_store.count();
  std::vector<draw_record> seen;
  links_of_window(seen);
  string_grid* g = control<string_grid>("sg_glfx");
  g->select_cell(1, 1);
  g->on_dbl_click();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front()[0], ctx.draw_store.record(1)[0]);
  // The scratch row keeps the issue of its draw in field 0 and carries the clicked column's value
  // in field 10, here the 2 set above.
  EXPECT_EQ(seen.front()[10], 2);  // the series in the test column
  // After the window closes the store must hold the same draws with the edit intact, and the
  // transform mode must be unchanged.
  EXPECT_EQ(ctx.draw_store.count(), n);
  EXPECT_EQ(ctx.draw_store.record(1)[1], 2);
  EXPECT_EQ(ctx.transform_mode, 1);
  // Column 0 hands over nothing.
  seen.clear();
  g->select_cell(0, 1);
  g->on_dbl_click();
  EXPECT_TRUE(seen.empty());
}

TEST_F(association_tab, a_double_click_on_an_empty_grid_opens_nothing) {
  show_tab(moredb_glfx);
  // No draw holds 49.
  choose("cb_glfx_1", "49");
  string_grid* g = control<string_grid>("sg_glfx");
  // The columns clicked below mean something only if the filter really left no rows, so the test
  // stops here otherwise.
  ASSERT_EQ(control<QLabel>("l_glfx")->text().toStdString(), "本期系列一共有0条;下期系列一共有0条");
  bool opened = false;
  moredb_links_of(*w).analyse_scratch_rows = [&](const scratch_rows&, const std::string&, std::int32_t,
                                                 std::int32_t) { opened = true; };
  // Columns from both halves of the row are tried, since the next draw's half could fail
  // separately. Row 1 is selected although no draw stands in it.
  for (int c : {1, 3, 8, 9}) {
    g->select_cell(c, 1);
    g->on_dbl_click();
  }
  EXPECT_FALSE(opened);
}

struct pair_tab : grid_tabs {};

TEST_F(pair_tab, the_last_hundred_draws_list_pairs_by_the_larger_number) {
  show_tab(moredb_xsxk);
  auto* xs = control<QListWidget>("lb_xsxk_xs");
  auto* xk = control<QListWidget>("lb_xsxk_xk");
  ASSERT_GT(xs->count(), 0);
  ASSERT_GT(xk->count(), 0);
  EXPECT_EQ(control<QLabel>("l_xsxk_xs")->text().toStdString(), "相生[" + std::to_string(xs->count()) + "]");
  EXPECT_EQ(control<QLabel>("l_xsxk_xk")->text().toStdString(), "相克[" + std::to_string(xk->count()) + "]");
  // An entry has the smaller number in characters 0 and 1 and the larger in 3 and 4. Putting the
  // larger first makes std::pair compare by it: 05 with 12 gives (12, 5), which comes before (12,
  // 7) and (13, 1).
  const auto pair_of = [](QListWidget* l, int i) {
    const std::string t = l->item(i)->text().toStdString();
    return std::pair<int, int>(std::stoi(t.substr(3, 2)), std::stoi(t.substr(0, 2)));  // (larger, smaller)
  };
  for (QListWidget* l : {xs, xk})
    for (int i = 1; i < l->count(); ++i) EXPECT_LT(pair_of(l, i - 1), pair_of(l, i));
  string_grid* g = control<string_grid>("sg_xsxk");
  EXPECT_EQ(g->col_count(), 34);
  EXPECT_EQ(g->text(33, 0), "33");
  // A listed 相生 pair is painted red in both of its cells.
  const auto [b, a] = pair_of(xs, 0);
  // The grid's column is the larger number and its row the smaller. A pair is listed here when its
  // count is above 6, so a count of exactly 6 does not qualify.
  EXPECT_GT(std::stoi(g->text(b, a)), 6);
  EXPECT_EQ(pixel_in(g, b, a), QColor(255, 0, 0));
}

TEST_F(pair_tab, a_threshold_that_is_no_number_is_refused_once_and_painting_asks_nothing) {
  show_tab(moredb_xsxk);
  auto* xs = control<QListWidget>("lb_xsxk_xs");
  const int before = xs->count();
  // A single error is scripted, so a second one, from the Enter key or from painting, would find
  // no answer waiting. The list keeps the result of the last valid threshold.
  boxes.expect_error();
  type_into(control<combo_box>("cb_xsxk_xs"), "6x");
  EXPECT_EQ(xs->count(), before);
  // Painting the grid again opens no box (the script has nothing left).
  string_grid* g = control<string_grid>("sg_xsxk");
  g->viewport()->grab();
  // A threshold still being typed waits.
  type_into(control<combo_box>("cb_xsxk_xs"), "");
  EXPECT_EQ(xs->count(), before);
  // Within 100 draws a pair can occur at most 100 times, so no count exceeds 1000 and the list
  // empties.
  type_into(control<combo_box>("cb_xsxk_xs"), "1000");
  EXPECT_EQ(xs->count(), 0);
}

TEST_F(pair_tab, all_draws_puts_the_bar_at_its_end_and_the_box_shows_the_count) {
  show_tab(moredb_xsxk);
  auto* near = control<combo_box>("combo_xsxk_nearqs");
  near->set_text_u8("所有");
  near->on_change();
  const int n = ctx.draw_store.count();
  // The word for all draws is replaced by the number it stands for, so the box and the bar show
  // the same count.
  EXPECT_EQ(near->text_u8(), std::to_string(n));
  EXPECT_EQ(control<scroll_bar>("sb_xsxk")->position(), n);
  // The bar moves the window and the box follows.
  control<scroll_bar>("sb_xsxk")->set_position(20);
  EXPECT_EQ(near->text_u8(), "20");
}

TEST_F(pair_tab, a_custom_window_counts_between_its_issues) {
  show_tab(moredb_xsxk);
  const t_s_dm& ds = ctx.draw_store;
  control<radio_button>("rb_xsxk_self")->set_checked(true);
  EXPECT_EQ(control<QLabel>("l_xsxk")->text().toStdString(), "共100期");
  auto* from = control<combo_box>("cb_xsxk_from");
  auto* to = control<combo_box>("cb_xsxk_to");
  // Both bounds are set before the one on_change, so the count runs once with the final window.
  // Bounds are inclusive: equal issues make a window of one draw.
  from->set_text_u8(std::to_string(ds.record(1)[0]));
  to->set_text_u8(std::to_string(ds.record(1)[0]));
  to->on_change();
  EXPECT_EQ(control<QLabel>("l_xsxk")->text().toStdString(), "共1期");
  // One draw: its 15 pairs counted once, none above 6, all others 相克.
  EXPECT_EQ(control<QListWidget>("lb_xsxk_xs")->count(), 0);
  // Of 33 * 32 / 2 = 528 possible pairs, the 6 * 5 / 2 = 15 drawn ones are left out, which gives
  // 513.
  EXPECT_EQ(control<QListWidget>("lb_xsxk_xk")->count(), 33 * 32 / 2 - 15);
}

// Leaves real_history at its default of false, so the page gets 120 random draws, fewer than the
// 300 asked for below.
struct short_history : grid_tabs {
  short_history() : grid_tabs({.draws = 120, .seed = 7}) {}
};

TEST_F(short_history, three_hundred_draws_stop_at_the_history_and_count_each_draw_once) {
  show_tab(moredb_xsxk);
  auto* near = control<combo_box>("combo_xsxk_nearqs");
  near->set_text_u8("300");
  near->on_change();
  // The request is cut to the length of the history, and the box is corrected to the 120 draws
  // really counted.
  EXPECT_EQ(near->text_u8(), "120");
  EXPECT_EQ(control<scroll_bar>("sb_xsxk")->position(), 120);
}

}  // namespace
}  // namespace tesmira

// 形态走势 and 形态图表 on the page: the legend and chart of the chosen kind,
// the indicator count switch, the export of a shape to the combination
// page's custom indicators, the common shape lists, the two tabs' shared
// edits and the shape table of an issue range.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include "analysis/qt/fxd_fixture.h"
#include "analysis/qt/tab_shape.h"
#include "analysis/shape_trend.h"
#include "charts/qt/chart_view.h"
#include "conditions/qt/condition_panel.h"
#include "conditions/qt/tf_xtqz.h"
#include "conditions/qt/tf_zh.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using texts = std::vector<std::string>;

// Needed where a local variable called texts hides the alias, as in the painting test at the end:
// there the vector type can't be named by its short name.
texts texts_of(const char* t) { return texts{t}; }

// Fixture with 200 draws, so that a table of the last hundred starts at record 101. The list files
// are written before the window is created, for the tabs to find them. tabs() returns the one
// object behind both the trend and the table tab, which is why a test can change an edit on one
// and read it on the other.
struct shape_tabs_test : test::fxd_fixture {
  shape_tabs_test() : fxd_fixture({.draws = 200}) {}
  void before_create() override {
    // One line with three codes and one with two: picking the second has to empty the third edit,
    // which a list of equal lines would not show.
    write_save_file("zbzhxt.txt", {"三尾        z_num1_w z_num2_w z_num3_w", "两码        z_num1   z_num6"});
    write_save_file("zbzhfx.txt", {});
    write_save_file("hnssort.txt", {"常规行列式"});
  }
  shape_tabs* tabs() { return w->findChild<shape_tabs*>("shape_tabs"); }
  texts items(combo_box* c) {
    texts out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->item_u8(i));
    return out;
  }
};

TEST_F(shape_tabs_test, the_trend_shows_the_legend_and_chart_of_the_checked_kind) {
  show_tab(fxd_zbzhxt);
  shape_tabs* s = tabs();
  ASSERT_NE(s, nullptr);
  // The first argument is the number of indicators, the second the kind; a fresh page stands on
  // three indicators and kind 0.
  EXPECT_EQ(control<memo>("m_zbzhxt")->text_u8(), shape_legend(3, 0));
  EXPECT_TRUE(drawn(control<image_control>("i_zbzhxt")));
  auto* bar = control<scroll_bar>("sb_zbzhxt_h");
  EXPECT_EQ(bar->maximum(), ctx.draw_store.count());
  EXPECT_EQ(bar->position(), ctx.draw_store.recno());

  control<radio_button>("rb_wdzxdzx")->set_checked(true);
  EXPECT_EQ(s->kind(), 7);
  EXPECT_EQ(control<memo>("m_zbzhxt")->text_u8(), shape_legend(3, 7));
  control<radio_button>("rb_morezhzb")->set_checked(true);
  EXPECT_TRUE(s->cb_morezhzb->isEnabled());
  // A value kind is 14 plus the index in this list: index 10 gives 24 here, and index 2 gives 16
  // in a later test.
  s->cb_morezhzb->set_item_index(10);  // 和值
  EXPECT_EQ(s->kind(), 24);
  // Value kinds have no legend, so the memo must be emptied and not keep the text of kind 7.
  s->b_zbzhxt_refresh->run_click();
  EXPECT_EQ(control<memo>("m_zbzhxt")->text_u8(), "");
}

TEST_F(shape_tabs_test, two_indicators_move_a_value_kind_back_to_odd_even) {
  show_tab(fxd_zbzhxt);
  shape_tabs* s = tabs();
  // Chosen first, because the move back to odd-even shows only if a value kind is checked when the
  // count drops to two.
  control<radio_button>("rb_morezhzb")->set_checked(true);
  control<radio_button>("rb_zbzhxt_2")->set_checked(true);
  EXPECT_TRUE(control<radio_button>("rb_dxjo")->checked());
  EXPECT_FALSE(s->rb_morezhzb->isEnabled());
  EXPECT_FALSE(s->cb_morezhzb->isEnabled());
  EXPECT_FALSE(s->e_zbzhxt_zb[2]->isEnabled());
  // The third edit is disabled and its code is left out, so the formula parts follow the count and
  // not the number of edits.
  EXPECT_EQ(s->trend_codes(), (texts{"z_num1_w", "z_num2_w"}));
  EXPECT_EQ(control<memo>("m_zbzhxt")->text_u8(), shape_legend(2, 0));
  control<radio_button>("rb_zbzhxt_3")->set_checked(true);
  EXPECT_TRUE(s->rb_morezhzb->isEnabled());
  EXPECT_TRUE(s->e_zbzhxt_zb[2]->isEnabled());
}

TEST_F(shape_tabs_test, a_shape_goes_to_the_combination_page_with_the_ticked_codes) {
  Tf_zh page(ctx, shell, boxes);
  Tf_xtqz values(ctx, boxes);
  show_tab(fxd_zbzhxt);
  shape_tabs* s = tabs();
  s->f_xtqz = &values;
  // Joins the tab to a real combination page, so the test covers the text that ends up in its list
  // and not just the call.
  s->append_custom = [&page](const std::string& f, bool tolerance, const tseqlist& v) {
    return page.panel()->append_custom_indicator(f, tolerance, v);
  };
  int closed = 0;
  s->close_analysis = [&closed] { ++closed; };
  std::vector<std::string> offered;
  // Plays the user within run_click(). Whatever it checks must therefore have been prepared by the
  // tab before the dialog opens: the offered values and the key with kind 9.
  s->show_dialog = [&](form& f) {
    EXPECT_EQ(&f, &values);
    for (int i = 0; i < values.cb_xtqz->count(); ++i) offered.push_back(values.cb_xtqz->item(i)->text().toStdString());
    EXPECT_EQ(values.shape_key, "c_3zbzh:z_num1_w|z_num2_w|z_num3_w:9");
    // Ticked as 4, then 1, but listed as "1  4": the values follow the order of the list and not
    // that of the ticking. The tolerance box adds 容错 to the line.
    values.cb_xtqz->item(4)->setCheckState(Qt::Checked);
    values.cb_xtqz->item(1)->setCheckState(Qt::Checked);
    values.cb_xtqz_rc->set_checked(true);
    return modal_result::ok;
  };
  control<radio_button>("rb_zx012")->set_checked(true);
  boxes.expect_message("指标组合形态设置现已成功导出到超强组号的自定义指标中");
  s->b_zbzhxt_filterset->run_click();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(offered, shape_value_items(3, 9));
  ASSERT_EQ(page.panel()->lb_selfzb->count(), 1);
  EXPECT_EQ(page.panel()->lb_selfzb->item(0)->text().toStdString(),
            "getzb(c_3zbzh:z_num1_w|z_num2_w|z_num3_w:9)  容错  取值: 1  4  ");
  EXPECT_TRUE(page.panel()->cb_selfzb->checked());

  // Left with 取消, nothing is added and nothing is told.
  s->show_dialog = [](form&) { return modal_result::cancel; };
  // No message is announced for this click, as the success box belongs to an accepted dialog
  // alone.
  s->b_zbzhxt_filterset->run_click();
  EXPECT_EQ(page.panel()->lb_selfzb->count(), 1);
}

TEST_F(shape_tabs_test, a_value_kind_only_hands_its_formula_to_the_custom_tab) {
  show_tab(fxd_zbzhxt);
  shape_tabs* s = tabs();
  std::vector<std::string> edited;
  s->edit_custom = [&edited](const std::string& f) { edited.push_back(f); };
  // Set by the dialog hook, which would answer ok. It has to stay false, since a value kind goes
  // to edit_custom without asking for shape values.
  bool asked = false;
  s->show_dialog = [&asked](form&) {
    asked = true;
    return modal_result::ok;
  };
  Tf_xtqz values(ctx, boxes);
  s->f_xtqz = &values;
  control<radio_button>("rb_morezhzb")->set_checked(true);
  s->cb_morezhzb->set_item_index(2);  // AC值
  s->b_zbzhxt_filterset->run_click();
  EXPECT_FALSE(asked);
  EXPECT_EQ(edited, texts{"getzb(c_3zbzh:z_num1_w|z_num2_w|z_num3_w:16)"});
}

TEST_F(shape_tabs_test, analysis_names_the_shape_formula) {
  show_tab(fxd_zbzhxt);
  shape_tabs* s = tabs();
  std::vector<std::pair<std::string, std::string>> analysed;
  s->analyse = [&analysed](const std::string& f, const std::string& n) { analysed.emplace_back(f, n); };
  // The spaces around the code must not get into the formula, where the parts stand directly
  // between the | signs.
  s->e_zbzhxt_zb[1]->set_text_u8("  z_hz ");
  control<radio_button>("rb_dxlgc")->set_checked(true);
  s->b_zbzhxt_zbpx->run_click();
  using p = std::pair<std::string, std::string>;
  EXPECT_EQ(analysed, (std::vector<p>{{"getzb(c_3zbzh:z_num1_w|z_hz|z_num3_w:12)",
                                       "指标组合形态getzb(c_3zbzh:z_num1_w|z_hz|z_num3_w:12)"}}));
}

TEST_F(shape_tabs_test, both_tabs_share_the_edits_and_the_common_shape_lines) {
  show_tab(fxd_zhxtdb);
  shape_tabs* s = tabs();
  EXPECT_EQ(items(s->cb_zbzhxt_style), read_save_file("zbzhxt.txt"));
  EXPECT_EQ(items(s->cb_zhxtdb_style), read_save_file("zbzhxt.txt"));
  // Each direction is tried with a different edit, so the second check can't pass on the text
  // copied by the first.
  s->e_zbzhxt_zb[0]->set_text_u8("z_hz");
  EXPECT_EQ(s->e_zhxtdb_zb[0]->text_u8(), "z_hz");
  s->e_zhxtdb_zb[2]->set_text_u8("z_ac");
  EXPECT_EQ(s->e_zbzhxt_zb[2]->text_u8(), "z_ac");

  // Picking the two-code line fills two edits and empties the third.
  s->cb_zhxtdb_style->set_item_index(1);
  // The index was set in code, which does not run the handler, so it is called directly.
  s->cb_zhxtdb_styleChange();
  EXPECT_EQ(s->e_zhxtdb_zb[0]->text_u8(), "z_num1");
  EXPECT_EQ(s->e_zhxtdb_zb[1]->text_u8(), "z_num6");
  EXPECT_EQ(s->e_zhxtdb_zb[2]->text_u8(), "");
  EXPECT_EQ(s->e_zbzhxt_zb[1]->text_u8(), "z_num6");
  // Columns 0 and 1 hold the issue and the numbers, the codes follow from 2. The second code,
  // z_num6, is thus in column 3, and the first row is record 200 - 100 + 1 = 101.
  EXPECT_EQ(s->table.rows.front()[3], std::to_string(ctx.draw_store.record(101)[6]));

  // A new list from 设置 reaches both combo boxes.
  w->shape_combinations = {"x        z_hz z_ac"};
  w->on_shape_combinations_changed();
  EXPECT_EQ(items(s->cb_zbzhxt_style), texts{"x        z_hz z_ac"});
  EXPECT_EQ(items(s->cb_zhxtdb_style), texts{"x        z_hz z_ac"});
}

TEST_F(shape_tabs_test, a_list_edit_from_the_table_tab_changes_the_trend_tab_too) {
  show_tab(fxd_zhxtdb);
  shape_tabs* s = tabs();
  // Queued before the click, because the click opens the dialog and does not return until it is
  // closed. The timer fires in the dialog's own event loop and acts as its user.
  QTimer::singleShot(0, &lists_dialog, [this] {
    ASSERT_EQ(lists_dialog.lb_zbzhfx_style->count(), 2);
    // takeItem() removes the item from the list and passes its ownership to the caller, who has to
    // delete it.
    delete lists_dialog.lb_zbzhfx_style->takeItem(0);
    lists_dialog.Button1->click();
  });
  s->b_zhxtdb_set->run_click();
  const texts left = {"两码        z_num1   z_num6"};
  EXPECT_EQ(items(s->cb_zbzhxt_style), left);
  EXPECT_EQ(items(s->cb_zhxtdb_style), left);
  // The edited list must reach the file as well as both combo boxes, or the next start would bring
  // the removed line back.
  EXPECT_EQ(read_save_file("zbzhxt.txt"), left);
}

TEST_F(shape_tabs_test, a_click_on_an_indicator_edit_takes_the_formula_typed) {
  show_tab(fxd_zbzhxt);
  shape_tabs* s = tabs();
  std::optional<std::string> typed = "z_hz%7";
  // Captured by reference, so that the answer can be changed later in the test without setting the
  // hook again.
  s->formula_input = [&typed] { return typed; };
  edit* e = s->e_zbzhxt_zb[1];
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), e->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), e->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(e, &press);
  QCoreApplication::sendEvent(e, &release);
  EXPECT_EQ(e->text_u8(), "z_hz%7");
  EXPECT_EQ(s->e_zhxtdb_zb[1]->text_u8(), "z_hz%7");
  // The empty optional has to be told apart from an empty text: the edit keeps z_num1_w and is not
  // cleared.
  typed.reset();  // cancelled: the edit keeps its text
  s->edit_click(s->e_zhxtdb_zb[0]);
  EXPECT_EQ(s->e_zhxtdb_zb[0]->text_u8(), "z_num1_w");
}

TEST_F(shape_tabs_test, the_table_lists_the_last_hundred_draws_with_their_shapes) {
  show_tab(fxd_zhxtdb);
  shape_tabs* s = tabs();
  EXPECT_EQ(s->cb_zhxtdb_startfrom->count(), 200);
  EXPECT_EQ(s->cb_zhxtdb_startfrom->text_u8(), std::to_string(ctx.draw_store.record(101)[0]));
  auto* g = control<string_grid>("sg_zhxtdb");
  EXPECT_EQ(g->row_count(), 101);
  EXPECT_EQ(g->col_count(), 12);
  // Issue, numbers and three indicator values stay fixed, and the seven shape columns follow: 5 +
  // 7 = 12. With two indicators one value column goes, giving 4 + 7 = 11, and the first shape
  // moves from column 5 to 4.
  EXPECT_EQ(g->fixed_cols(), 5);
  // The last two arguments are positions in the issue lists, counted from 0: 100 is record 101 and
  // 199 is record 200, which makes 100 rows under the header.
  const shape_table expected = build_shape_table(ctx, {"z_num1_w", "z_num2_w", "z_num3_w"},
                                                 s->cb_zhxtdb_startfrom->text_u8(), 100, 199);
  EXPECT_EQ(s->table.rows, expected.rows);
  EXPECT_EQ(g->text(5, 0), "奇偶");
  EXPECT_EQ(g->text(11, 100), expected.rows.back()[11]);

  control<radio_button>("rb_zhxtdb_2zb")->set_checked(true);
  EXPECT_FALSE(s->e_zhxtdb_zb[2]->isEnabled());
  EXPECT_EQ(g->col_count(), 11);
  EXPECT_EQ(g->fixed_cols(), 4);
  EXPECT_EQ(g->text(4, 0), "奇偶");
}

TEST_F(shape_tabs_test, shape_characters_are_painted_one_by_one_in_their_colours) {
  show_tab(fxd_zhxtdb);
  shape_tabs* s = tabs();
  // Put into the table by hand, so the three characters and their colours are known whatever the
  // draws are.
  s->table.rows.front()[5] = "奇偶质";
  recording_canvas cv;
  const rect cell{100, 20, 180, 40};
  s->sg_zhxtdb->on_draw_cell(5, 1, cell, {}, cv);
  const std::vector<canvas_call> texts = cv.of(canvas_op::text_out);
  ASSERT_EQ(texts.size(), 3u);
  // The characters are drawn by separate calls, so their distance has to be one full character
  // width; otherwise they would overlap or drift apart.
  const std::int32_t pitch = cv.text_width("邻");
  const color expected[] = {colors::green, colors::blue, colors::red};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].font_state.colour, expected[i]) << i;
    EXPECT_EQ(texts[i].from.x - texts[0].from.x, static_cast<std::int32_t>(i) * pitch);
    EXPECT_EQ(texts[i].from.y, 24);
  }
  // The cell is 180 - 100 = 80 wide. The text is centred as a whole, half of the space left over
  // going before its first character.
  EXPECT_EQ(texts[0].from.x, 100 + (80 - cv.text_width("奇偶质")) / 2);
  // Issue in blue, numbers in red, values in black, all on white; the header on its colour.
  const color inks[] = {colors::blue, colors::red, colors::black};
  for (int c = 0; c < 3; ++c) {
    // Calls pile up on the canvas, so without clearing, index 0 would still be a call of the cell
    // painted before.
    cv.clear_calls();
    s->sg_zhxtdb->on_draw_cell(c, 1, cell, {}, cv);
    ASSERT_FALSE(cv.of(canvas_op::text_out).empty()) << c;
    EXPECT_EQ(cv.of(canvas_op::text_out)[0].font_state.colour, inks[c]) << c;
    EXPECT_EQ(cv.of(canvas_op::fill_rect)[0].brush_state.colour, colors::white) << c;
  }
  cv.clear_calls();
  // Row 0 is the header, which takes its own fill colour and is written as one text, not character
  // by character.
  s->sg_zhxtdb->on_draw_cell(7, 0, cell, {}, cv);
  EXPECT_EQ(cv.of(canvas_op::fill_rect)[0].brush_state.colour, rgb(255, 203, 179));
  EXPECT_EQ(cv.texts(), texts_of("尾数大小"));
}

}  // namespace
}  // namespace tesmira

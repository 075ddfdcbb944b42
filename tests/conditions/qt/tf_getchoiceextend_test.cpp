/*
 * Drives two value-choosing dialogs through their calls and controls and compares the marked
 * values with lists worked out by hand. Typically a test sets the offered range, points list_index
 * at a source and calls FormShow to turn that source into marks; clicks and the b_tjxz tests then
 * change the marks, and chosen_values reads them. The filter_helper tests use no dialog: they fill
 * a draw history, send a handover through hand_over and check the range and the work column.
 */
#include "conditions/qt/tf_getchoiceextend.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "combine/condition_model.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/draw_store.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

using values = std::vector<std::int32_t>;

// Members are built in declaration order, so ctx, shell and boxes must stay above the two dialogs
// constructed from them. Both dialogs share one model and reach its lists through list_index.
struct choice_fixture : ::testing::Test, testing::with_qt_app {
  choice_fixture() {
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    dlg.lists = &model;
    plus.lists = &model;
  }
  // Fails a test whose expected box never appeared; a missing message would otherwise go
  // unnoticed.
  ~choice_fixture() override { EXPECT_TRUE(boxes.all_answered()); }
  template <class T>
  T* find(QWidget& w, const char* name) {
    auto* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  button* btn(QWidget& w, const char* name) { return find<button>(w, name); }

  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  condition_model model;
  Tf_getchoiceextend dlg{ctx, shell, boxes};
  Tf_getchoiceextend_plus plus{ctx, shell, boxes};
};

TEST_F(choice_fixture, layout_of_the_value_cells) {
  dlg.choice_set_range(0, 6);
  for (int v = 0; v <= 6; ++v) {
    EXPECT_FALSE(dlg.value_label(v)->isHidden());
    EXPECT_EQ(dlg.value_label(v)->x(), 5 + 30 * v);
    EXPECT_EQ(dlg.value_label(v)->y(), 5);
  }
  EXPECT_TRUE(dlg.value_label(7)->isHidden());
  EXPECT_TRUE(dlg.GroupBox1->isHidden());
  EXPECT_EQ(dlg.gb_oper->y(), 45);

  dlg.choice_set_range_cond(3, 160, 12);
  EXPECT_FALSE(dlg.GroupBox1->isHidden());
  // Cells are placed by distance from the low end, 20 to a row: 160 - 3 = 157 = 7 * 20 + 17, so
  // the cell is in row 7 and column 17, counted from zero.
  EXPECT_EQ(dlg.value_label(160)->y(), 7 * 30 + 5);  // 8 rows
  EXPECT_EQ(dlg.value_label(160)->x(), 17 * 30 + 5);  // the last row holds 18
  EXPECT_TRUE(dlg.value_label(2)->isHidden());
  EXPECT_EQ(dlg.GroupBox1->y(), 7 * 30 + 5 + 40);
  EXPECT_EQ(dlg.current_value, 12);
  EXPECT_EQ(dlg.height(), dlg.gb_oper->y() + dlg.gb_oper->height() + 10);
}

TEST_F(choice_fixture, a_negative_range_start_is_clamped_not_wrapped) {
  dlg.choice_set_range_cond(-1, 5, 0);
  EXPECT_EQ(dlg.low_value, 0);
  EXPECT_EQ(dlg.high_value, 5);
  EXPECT_FALSE(dlg.value_label(0)->isHidden());
  plus.set_range(-3, 2500, 0);
  EXPECT_EQ(plus.low_value, 0);
  EXPECT_EQ(plus.high_value, 2000);
}

TEST_F(choice_fixture, opening_marks_exactly_the_list_and_ok_reads_it_back) {
  model.value_lists[5].add(2);
  model.value_lists[5].add(4);
  dlg.choice_set_range(0, 10);
  dlg.list_index = 5;
  dlg.FormShow();
  dlg.label_click(7);  // a mark left from an earlier showing
  // FormShow rebuilds the marks from the list, so 7 has to vanish again.
  dlg.FormShow();
  EXPECT_EQ(dlg.chosen_values(), (values{2, 4}));

  // show_modal blocks until the dialog closes, so the clicks are queued first and run inside its
  // event loop.
  QTimer::singleShot(0, &dlg, [this] {
    dlg.label_click(9);
    dlg.b_ok->click();
  });
  EXPECT_EQ(dlg.show_modal(), modal_result::ok);
  EXPECT_EQ(dlg.chosen_values(), (values{2, 4, 9}));
}

TEST_F(choice_fixture, cancel_changes_nothing_of_the_callers_list) {
  model.value_lists[5].add(2);
  dlg.choice_set_range(0, 10);
  dlg.list_index = 5;
  QTimer::singleShot(0, &dlg, [this] {
    // All eleven values are marked before Cancel, so a write-through to the model would raise the
    // count.
    dlg.b_allsel->click();
    dlg.b_cancel->click();
  });
  // The caller copies the values only after OK.
  if (dlg.show_modal() == modal_result::ok) ADD_FAILURE();
  ASSERT_EQ(model.value_lists[5].count(), 1);
  EXPECT_EQ(model.value_lists[5].item(1), 2);
}

TEST_F(choice_fixture, preset_flags_and_the_secondary_zone_lists) {
  ctx.kind.main_max = 33;
  dlg.choice_set_range_cond(1, 33, 0);
  dlg.preset_flags = {};
  // Flag i stands for value i + 1, so flags 0 and 32 give 1 and 33.
  dlg.preset_flags[0] = 1;
  dlg.preset_flags[32] = 1;
  // Negative indexes choose other sources: -2 reads preset_flags, -3 a secondary list picked by
  // zone_item, where item 2 is secondary_value_lists[1].
  dlg.list_index = -2;
  dlg.FormShow();
  EXPECT_EQ(dlg.chosen_values(), (values{1, 33}));
  model.secondary_value_lists[1].add(7);
  dlg.list_index = -3;
  dlg.zone_item = 2;
  dlg.FormShow();
  EXPECT_EQ(dlg.chosen_values(), (values{7}));
  dlg.list_index = -999;
  dlg.FormShow();
  EXPECT_TRUE(dlg.chosen_values().empty());
}

TEST_F(choice_fixture, all_none_and_reverse) {
  dlg.choice_set_range(0, 6);
  dlg.label_click(3);
  btn(dlg, "b_reverse")->click();
  EXPECT_EQ(dlg.chosen_values(), (values{0, 1, 2, 4, 5, 6}));
  btn(dlg, "b_allsel")->click();
  EXPECT_EQ(dlg.chosen_values().size(), 7u);
  btn(dlg, "b_allnotsel")->click();
  EXPECT_TRUE(dlg.chosen_values().empty());
  // Clicking a cell twice marks then unmarks it.
  dlg.label_click(4);
  EXPECT_TRUE(dlg.is_marked(4));
  dlg.label_click(4);
  EXPECT_FALSE(dlg.is_marked(4));
}

TEST_F(choice_fixture, choose_by_the_tests_of_the_controls) {
  dlg.choice_set_range_cond(0, 10, 10);
  dlg.FormShow();
  find<check_box>(dlg, "cb_zh")->click();
  EXPECT_TRUE(dlg.rb_zs->isEnabled());
  btn(dlg, "b_tjxz")->click();
  // 1 counts as prime here, and 0 falls on the other side below, so the two choices split 0 to 10
  // without a gap.
  EXPECT_EQ(dlg.chosen_values(), (values{1, 2, 3, 5, 7}));
  find<radio_button>(dlg, "rb_hs")->click();
  btn(dlg, "b_tjxz")->click();
  EXPECT_EQ(dlg.chosen_values(), (values{0, 4, 6, 8, 9, 10}));

  btn(dlg, "b_reset")->click();
  EXPECT_FALSE(dlg.cb_zh->checked());
  EXPECT_FALSE(dlg.rb_zs->isEnabled());
  find<check_box>(dlg, "cb_c3ys")->click();
  btn(dlg, "b_tjxz")->click();
  EXPECT_TRUE(dlg.chosen_values().empty());  // no remainder box ticked

  btn(dlg, "b_reset")->click();
  // The tested quantity is the mean of the candidate and the current value 10, bounds included: 1
  // gives 5.5 and 2 gives 6, while 0 gives 5 and 3 gives 6.5.
  find<check_box>(dlg, "cb_twojz")->click();
  find<edit>(dlg, "me_twojzfrom")->set_text_u8("5.5");
  find<edit>(dlg, "me_twojzto")->set_text_u8("6");
  btn(dlg, "b_tjxz")->click();
  EXPECT_EQ(dlg.chosen_values(), (values{1, 2}));
}

TEST_F(choice_fixture, amplitude_with_an_empty_bound_tells_and_marks_nothing) {
  dlg.choice_set_range_cond(0, 20, 10);
  dlg.FormShow();
  // This mark must be gone after the refused press: marks are cleared even when a bound is
  // missing.
  dlg.label_click(3);
  find<check_box>(dlg, "cb_change")->click();
  find<masked_edit>(dlg, "me_changefrom")->set_text_u8("1");
  boxes.expect_message("变化量未输入数据");
  btn(dlg, "b_tjxz")->click();
  EXPECT_TRUE(dlg.chosen_values().empty());
  find<masked_edit>(dlg, "me_changeto")->set_text_u8("2");
  btn(dlg, "b_tjxz")->click();
  // The distance from the current value 10 must be 1 or 2 in either direction; 10 itself has
  // distance 0.
  EXPECT_EQ(dlg.chosen_values(), (values{8, 9, 11, 12}));
}

TEST_F(choice_fixture, plus_dialog_range_list_and_tail_test) {
  model.value_lists[7].add(15);
  model.value_lists[7].add(1500);
  plus.set_range(0, 40, 0);
  EXPECT_FALSE(plus.CheckListBox1->item(41)->flags() & Qt::ItemIsEnabled);
  plus.list_index = 7;
  plus.FormShow();
  EXPECT_EQ(plus.chosen_values(), (values{15}));  // 1500 is outside the offered range
  find<check_box>(plus, "cb_ws")->click();
  EXPECT_TRUE(plus.e_ws->isEnabled());
  // Two last digits separated by a space; each occurs four times in 0 to 40, giving the 8 values
  // below.
  plus.e_ws->set_text_u8("3 8");
  btn(plus, "b_tjxz")->click();
  EXPECT_EQ(plus.chosen_values(), (values{3, 8, 13, 18, 23, 28, 33, 38}));
  btn(plus, "b_reverse")->click();
  EXPECT_EQ(plus.chosen_values().size(), 41u - 8u);
  btn(plus, "b_allnotsel")->click();
  EXPECT_TRUE(plus.chosen_values().empty());
  ASSERT_NE(plus.findChild<check_box*>(QStringLiteral("cb_c9y8")), nullptr);
}

TEST_F(choice_fixture, filter_helper_is_disabled_until_the_analysis_window_is_given) {
  dlg.choice_set_range_cond(0, 10, 0);
  dlg.FormShow();
  EXPECT_FALSE(dlg.b_filterzs->isEnabled());
}

TEST(filter_helper, a_constant_indicator_widens_the_range) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::history_rows rows;
  // Forty equal rows make z_num1 equal 1 in every draw, so the data alone would give a range of a
  // single value.
  for (int i = 0; i < 40; ++i) rows.push_back({1, 2, 3, 4, 5, 6, 7});
  test::fill_history(ctx, rows);
  const handover_result out = hand_over(ctx, filter_helper_handover(ctx, "", "z_num1"), {});
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.handover.range_low, 1);
  EXPECT_EQ(out.handover.range_high, 6);
  EXPECT_EQ(out.handover.caption, "z_num1（过滤助手）");
  EXPECT_FALSE(out.handover.names_series);
  EXPECT_EQ(ctx.draw_store.record(40)[test_column], 1);
  EXPECT_EQ(ctx.draw_store.recno(), 4);  // 36 back from the last
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

TEST(filter_helper, a_kind_with_more_than_nine_numbers_keeps_its_third_special_number) {
  app_context ctx;
  test::use_kind(ctx, 7, 1, 35, 7, 1, 12);
  test::history_rows rows;
  // Seven main and seven special numbers fill columns 1 to 14, so column 10 holds the third
  // special number, 3.
  for (int i = 0; i < 40; ++i) rows.push_back({1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7});
  test::fill_history(ctx, rows);
  // The work columns must lie outside the record here, so the indicator is read through work_at;
  // its value 21 occurs nowhere in the rows, so an overwritten draw number would show.
  ASSERT_TRUE(ctx.draw_store.work_columns_apart());
  const handover_result out = hand_over(ctx, filter_helper_handover(ctx, "", "z_num1+20"), {});
  ASSERT_TRUE(out.ok) << out.message;
  for (int r = 1; r <= ctx.draw_store.count(); ++r) {
    EXPECT_EQ(ctx.draw_store.record(r)[10], 3) << r;  // the third special number
    EXPECT_EQ(ctx.draw_store.work_at(r, test_column), 21) << r;
  }
}

}  // namespace
}  // namespace tesmira

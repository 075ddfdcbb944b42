// 形态走势's 过滤设置 inside the program: a shape goes through 形态取值 into
// the combination page's custom indicators; a value kind opens the page on
// its custom-indicator tab with the formula typed. 指标拼图's 修改 opens the
// program's 指标组合设置.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTimer>

#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_zbzh_set.h"
#include "app/app_windows.h"
#include "conditions/qt/condition_panel.h"
#include "conditions/qt/tf_xtqz.h"
#include "conditions/qt/tf_zh.h"
#include "platform/qt/controls.h"
#include "fxd_program_fixture.h"

namespace tesmira {
namespace {

using fxd_shape_export = test::fxd_program_fixture;

TEST_F(fxd_shape_export, a_shape_lands_in_the_red_custom_indicators_with_its_ticked_codes) {
  show_tab(fxd_zbzhxt);
  control<radio_button>("rb_zbzhxt_2")->set_checked(true);
  control<radio_button>("rb_zxjo")->set_checked(true);
  auto& values = w->window<Tf_xtqz>("f_xtqz");
  bool asked = false;
  // Queued ahead of the click, which blocks while the value dialog is open. The checks inside
  // would be skipped silently if the dialog never ran, hence the flag asserted afterwards.
  QTimer::singleShot(0, &values, [&] {
    asked = true;
    EXPECT_EQ(values.cb_xtqz->count(), 3);
    // The row index and the code in front of its text agree here: row 1 starts with "1=", and
    // ticking row 2 below stores the value 2.
    EXPECT_EQ(values.cb_xtqz->item(1)->text().toStdString(), "1=  一偶一奇");
    values.cb_xtqz->item(2)->setCheckState(Qt::Checked);
    values.b_ok->click();
  });
  boxes.expect_message("指标组合形态设置现已成功导出到超强组号的自定义指标中");
  control<button>("b_zbzhxt_filterset")->run_click();
  ASSERT_TRUE(asked);
  custom_condition_list list = w->window<Tf_zh>("f_zh").conditions().red_custom();
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.node(1).formula, "getzb(c_2zbzh:z_num1_w|z_num2_w:1)");
  EXPECT_EQ(list.node(1).tolerance, 0);
  EXPECT_EQ(std::vector<std::int32_t>(list.values(1).begin(), list.values(1).end()), std::vector<std::int32_t>{2});
}

// Unlike a shape, a value kind asks for no values: the click returns without a dialog to answer.
// It fills in the formula and ticks its box, but adds no condition, so the list is still empty at
// the end.
TEST_F(fxd_shape_export, a_value_kind_opens_the_custom_tab_with_its_formula) {
  show_tab(fxd_zbzhxt);
  control<radio_button>("rb_morezhzb")->set_checked(true);
  control<combo_box>("cb_morezhzb")->set_item_index(10);  // 和值
  control<button>("b_zbzhxt_filterset")->run_click();
  condition_panel& panel = *w->window<Tf_zh>("f_zh").panel();
  EXPECT_TRUE(panel.cb_selfzb->checked());
  EXPECT_EQ(panel.e_selfzb->text_u8(), "getzb(c_3zbzh:z_num1_w|z_num2_w|z_num3_w:24)");
  // The tab is recognised as the one holding the custom-indicator list, so the check does not
  // depend on a tab number.
  EXPECT_EQ(panel.pc_cond->currentWidget(), panel.lb_selfzb->parentWidget());
  EXPECT_EQ(w->window<Tf_zh>("f_zh").conditions().red_custom().count(), 0);
}

TEST_F(fxd_shape_export, the_jigsaw_edits_in_the_programs_dialog) {
  show_tab(fxd_zbzhdb);
  auto& editor = w->window<Tf_zbzh_set>("f_zbzh_set");
  bool shown = false;
  QTimer::singleShot(0, &editor, [&] {
    shown = true;
    // The code and the name are joined by one space into a single line, "z_hz 和值". b_add has to
    // come before b_ok, which ends the dialog.
    editor.e_zbcode->set_text_u8("z_hz");
    editor.e_zbmm->set_text_u8("和值");
    editor.b_add->click();
    editor.b_ok->click();
  });
  control<button>("b_zbzhdb_set")->run_click();
  ASSERT_TRUE(shown);
  // Comparing the whole vector also shows that the page holds no other line.
  EXPECT_EQ(w->window<Tf_fxd>("f_fxd").jigsaw_lines, std::vector<std::string>{"z_hz 和值"});
}

}  // namespace
}  // namespace tesmira

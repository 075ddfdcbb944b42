// 转至过滤设置 of 扩展系列一 inside the program: the key of the checked option
// becomes a custom indicator of the combination page with the values picked.

#include <gtest/gtest.h>

#include <QTimer>

#include "analysis/qt/tf_fxd.h"
#include "app/app_windows.h"
#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/tf_zh.h"
#include "platform/qt/controls.h"
#include "fxd_program_fixture.h"

namespace tesmira {
namespace {

using fxd_series_export = test::fxd_program_fixture;

TEST_F(fxd_series_export, the_remainder_key_lands_in_the_red_custom_indicators_with_its_values) {
  show_tab(fxd_extend);
  control<radio_button>("rb_c_ys")->set_checked(true);
  auto& plus = w->window<Tf_getchoiceextend_plus>("f_getchoiceextend_plus");
  bool asked = false;
  // The timer is posted before the click because the click does not return until the picker
  // closes; the picker's own event loop runs this lambda, which ticks the values and ends it.
  QTimer::singleShot(0, &plus, [&] {
    asked = true;
    plus.set_item_checked(0, true);
    plus.set_item_checked(1, true);
    plus.b_ok->click();
  });
  // Both box answers must be queued before the click that raises them. Answering no declines the
  // tolerance question, and the two ticked rows appear in the message as 0 and 1.
  boxes.expect_yes_no(false, "是否进行容错?", "容错选择");
  boxes.expect_message("过滤条件设置结果是：c_ys_0_6_0  取值: 0  1  。现已成功导出到超强组号的自定义指标条件中");
  control<button>("b_extend_tofilter")->run_click();
  ASSERT_TRUE(asked);
  custom_condition_list list = w->window<Tf_zh>("f_zh").conditions().red_custom();
  // The list counts its nodes from 1, so the only export is node 1.
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.node(1).formula, "c_ys_0_6_0");
  EXPECT_EQ(std::vector<std::int32_t>(list.values(1).begin(), list.values(1).end()), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(fxd_series_export, a_refused_zone_count_exports_nothing) {
  show_tab(fxd_extend);
  // 16 is one past the upper limit of 15, so the export stops at the message and the list stays
  // empty.
  control<combo_box>("cb_c_fq_1")->set_text_u8("16");
  boxes.expect_message("分区数必须是2到15之间的整数");
  control<button>("b_extend_tofilter")->run_click();
  EXPECT_EQ(w->window<Tf_zh>("f_zh").conditions().red_custom().count(), 0);
}

}  // namespace
}  // namespace tesmira

// 转换法杀号's 指标剖析 inside the program: a column of the conversion table goes
// into the analysis window embedded, as the other openers hand a series over.

#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/conversion_kill.h"
#include "analysis/qt/tf_fxd.h"
#include "app/app_windows.h"
#include "core/test_history.h"
#include "indicators/qt/tf_zbpxz.h"
#include "fxd_program_fixture.h"

namespace tesmira {
namespace {

using fxd_conversion_program = test::fxd_program_fixture;

TEST_F(fxd_conversion_program, a_conversion_column_is_analysed_embedded_with_its_values_and_range) {
  t_s_dm& ds = ctx.draw_store;
  shell.analysed_indicator_code = "z_hz";
  page().pc_redfxd->setCurrentIndex(fxd_zhb);
  auto* dc = page().findChild<combo_box*>("cb_zhb1_dc");
  ASSERT_NE(dc, nullptr);
  dc->set_item_index(3);
  page().findChild<button*>("b_zhb1_zbpx")->click();

  const conversion_table t = build_conversion_table(ctx, "z_num1", "红号一");
  std::int32_t low = 9999999, high = -999;
  for (int r = 0; r < t.chains.rows(); ++r) {
    ASSERT_EQ(ds.work_at(r + 1, test_column), t.chains.at(r, 3)) << r;
    low = std::min(low, t.chains.at(r, 3));
    high = std::max(high, t.chains.at(r, 3));
  }
  EXPECT_TRUE(analysis().is_embedded());
  EXPECT_EQ(analysis().caption(), "转换3");
  EXPECT_EQ(analysis().range_low, low);
  EXPECT_EQ(analysis().range_high, low == high ? low + ctx.kind.main_count - 1 : high);
  EXPECT_EQ(shell.analysed_indicator_code, "");
  EXPECT_EQ(ds.recno(), ds.count() - 36);
  analysis().close_window();
}

}  // namespace
}  // namespace tesmira

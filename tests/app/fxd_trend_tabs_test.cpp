// The trend tabs of the comprehensive page inside the program: 主号遗漏走势's
// 指标剖析 through the analysis window's scratch hand-over, and 指标走势's tree
// from the management page's lists.

#include <gtest/gtest.h>

#include <QTimer>
#include <QTreeWidget>

#include "analysis/qt/tf_fxd.h"
#include "app/app_windows.h"
#include "core/test_history.h"
#include "indicators/qt/tf_zbpxz.h"
#include "fxd_program_fixture.h"

namespace tesmira {
namespace {

using fxd_trend_program = test::fxd_program_fixture;

TEST_F(fxd_trend_program, the_omission_analysis_of_a_number_keeps_the_history_in_memory_as_it_was) {
  t_s_dm& ds = ctx.draw_store;
  // Rows that live in memory only: a forecast row and a handed-over column.
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  const int count = ds.count();
  ds.work_ref(20, test_column) = 4321;
  page().pc_redfxd->setCurrentIndex(fxd_dgqzylzs);
  ds.go_to(30);
  std::string caption;
  int rows = 0;
  std::int32_t high = 0;
  QTimer::singleShot(0, [&] {
    caption = analysis().caption();
    rows = analysis().context().draw_store.count();
    high = analysis().range_high;
    analysis().close_window();
  });
  page().findChild<button*>("Button42")->click();
  EXPECT_EQ(caption, "主区号码1的遗漏");
  EXPECT_GT(rows, 100);
  EXPECT_GT(high, 0);
  EXPECT_EQ(ds.count(), count);
  EXPECT_EQ(ds.record(count)[0], forecast_issue);
  EXPECT_EQ(ds.work_at(20, test_column), 4321);
  EXPECT_EQ(ds.recno(), 30);
}

TEST_F(fxd_trend_program, the_indicator_tree_lists_the_management_page_items) {
  page().pc_redfxd->setCurrentIndex(fxd_zbzs);
  auto* tree = page().findChild<QTreeWidget*>("tv_zbzs");
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 10);
  // Named after the kind's special numbers.
  EXPECT_EQ(tree->topLevelItem(8)->text(0).toStdString(),
            ctx.kind_table[static_cast<std::size_t>(ctx.kind.index)].special_group_name + "系列");
  EXPECT_GT(tree->topLevelItem(0)->childCount(), 10);
}

}  // namespace
}  // namespace tesmira

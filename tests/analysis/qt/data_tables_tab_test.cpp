// 常规数据表 on the page: showing it builds its inner tab's table, every
// inner tab builds its own, 刷新 rebuilds.

#include <string>

#include <QTabWidget>

#include "core/forecast_row.h"
#include "analysis/qt/fxd_fixture.h"
#include "platform/qt/string_grid.h"

namespace tesmira {
namespace {

struct data_tables_tab : test::fxd_fixture {
  data_tables_tab() : fxd_fixture({.draws = 80}) {}
  void before_history() override {
    ctx.kind_table[ctx.kind.index].main_group_name = "红号";
    ctx.kind_table[ctx.kind.index].special_group_name = "蓝号";
  }
};

TEST_F(data_tables_tab, showing_the_tab_builds_table_1_opened_at_its_end) {
  show_tab(fxd_cgd);
  string_grid* g = control<string_grid>("sg_cgsjb");
  EXPECT_EQ(g->row_count(), 81);
  EXPECT_EQ(g->col_count(), 7 + 23);
  EXPECT_EQ(g->fixed_cols(), 8);
  EXPECT_EQ(g->text(0, 0), "期数");
  EXPECT_EQ(g->text(7, 0), "蓝号");
  EXPECT_EQ(g->text(0, 80), std::to_string(ctx.draw_store.record(80)[0]));
  EXPECT_EQ(g->row(), 80);
  EXPECT_EQ(g->col(), 8);
  // 主区同尾号 is as wide as its sample text, wider than the default.
  EXPECT_GT(g->col_width(7 + 13), g->default_col_width());
}

TEST_F(data_tables_tab, each_inner_tab_builds_its_table_and_refresh_lists_a_new_forecast_row) {
  show_tab(fxd_cgd);
  auto* pc = control<QTabWidget>("pc_sjb");
  pc->setCurrentIndex(1);
  testing::process_events();
  string_grid* g2 = control<string_grid>("sg_cgsjb2");
  EXPECT_EQ(g2->row_count(), 81);
  EXPECT_EQ(g2->text(8, 0), "小大比");
  pc->setCurrentIndex(2);
  testing::process_events();
  string_grid* g3 = control<string_grid>("sg_cgsjb3");
  EXPECT_EQ(g3->col_count(), 11);
  EXPECT_EQ(g3->text(1, 0), "红号冷温热比");

  ASSERT_TRUE(write_forecast_row(ctx, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g3->row_count(), 81);  // not before 刷新
  control<button>("Button1")->click();
  EXPECT_EQ(g3->row_count(), 82);
  EXPECT_EQ(g3->text(0, 81), "预测区");
  EXPECT_EQ(ctx.draw_store.recno(), ctx.draw_store.count());  // the cursor stays on the forecast row
}

}  // namespace
}  // namespace tesmira

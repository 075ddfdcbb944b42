#include "shell/qt/kind_switch_windows.h"

#include <gtest/gtest.h>

#include "combine/combination_engine.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/zh_fixture.h"

namespace tesmira {
namespace {

// What the combination page shows after a kind switch: its main tab in front
// and a result grid without the hit column of the emptied list.
struct kind_switch_page_test : test::zh_fixture {};

TEST_F(kind_switch_page_test, the_page_opens_on_its_main_tab_without_old_hits) {
  make_page(6, 33, 1, 16);
  page->show_window();
  page->engine().hits_valid = true;
  page->result_list()->show_result_page();
  ASSERT_EQ(page->result_list()->sg_zqresult->col_count(), 8);
  page->pc_zh->setCurrentWidget(page->ts_lhgl);

  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  ctx.kind.index = 3;
  kind_switch_windows w;
  w.f_zh = page.get();
  apply_kind_to_windows(ctx, w);
  EXPECT_EQ(page->pc_zh->currentWidget(), page->ts_zqgl);
  EXPECT_FALSE(page->engine().hits_valid);
  EXPECT_EQ(page->result_list()->sg_zqresult->col_count(), 6) << "序号 and five numbers, no 中奖号个数";
  EXPECT_EQ(page->result_list()->sg_zqresult->cell(1, 0), ctx.kind_table[3].main_group_name + "1");
}

}  // namespace
}  // namespace tesmira

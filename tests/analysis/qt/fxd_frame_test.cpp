// The frame of the comprehensive page: its tabs, creation with the user's
// list files, what every show runs and in which order, and the wheel.

#include <gtest/gtest.h>

#include "analysis/qt/fxd_fixture.h"

namespace tesmira {
namespace {

using test::fxd_fixture;

TEST_F(fxd_fixture, OpensOnTheMatrixTabWithTheHiddenTabsOutOfSight) {
  EXPECT_EQ(w->active_tab(), fxd_hns);
  ASSERT_EQ(w->pc_redfxd->count(), fxd_tab_count);
  for (int i = 0; i < fxd_tab_count; ++i) {
    const fxd_tab_design& t = fxd_tabs()[static_cast<std::size_t>(i)];
    EXPECT_EQ(w->pc_redfxd->isTabVisible(i), t.shown) << t.sheet;
    EXPECT_EQ(w->pc_redfxd->tabText(i).toStdString(), t.caption);
  }
}

}  // namespace
}  // namespace tesmira

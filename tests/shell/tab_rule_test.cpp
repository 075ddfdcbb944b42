/*
 * Pins the order, count and active page of a tab strip whose pages open and close in any sequence.
 * Showing a hidden page places it by the number of tabs already open and makes it active, so a
 * wrong count would misplace later tabs. Each test starts from a fresh rule of eight pages.
 */
#include "shell/tab_rule.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

// Design order of the main window: 0 统计区, 1 超强组号, 2 综合分析, ..., 7 设置.
enum { tjq, zh, fxd, moredb, zbpx, zbpxz, tdsh, set };

// show_sheet returns true only when it really opens a page; for a visible one the order and count
// stay put.
TEST(tab_rule, tabs_line_up_in_the_order_they_were_opened) {
  tab_rule r(8);
  EXPECT_TRUE(r.show_sheet(tjq));
  EXPECT_TRUE(r.show_sheet(zh));
  EXPECT_TRUE(r.show_sheet(fxd));
  EXPECT_EQ(r.visible_order(), (std::vector<int>{tjq, zh, fxd}));
  EXPECT_EQ(r.open_tab_count(), 3);
  EXPECT_EQ(r.active(), fxd);
  // Opening a visible page only activates it.
  EXPECT_FALSE(r.show_sheet(tjq));
  EXPECT_EQ(r.open_tab_count(), 3);
  EXPECT_EQ(r.active(), tjq);
  EXPECT_EQ(r.visible_order(), (std::vector<int>{tjq, zh, fxd}));
}

TEST(tab_rule, reverse_design_order_is_kept_as_opened) {
  tab_rule r(8);
  r.show_sheet(set);
  r.show_sheet(fxd);
  r.show_sheet(tjq);
  EXPECT_EQ(r.visible_order(), (std::vector<int>{set, fxd, tjq}));
  EXPECT_EQ(r.position_of(set), 0);
  EXPECT_EQ(r.position_of(tjq), 2);
}

TEST(tab_rule, after_closing_the_second_tab_a_new_one_goes_before_the_third) {
  tab_rule r(8);
  r.show_sheet(tjq);
  r.show_sheet(zh);
  r.show_sheet(fxd);
  r.activate(zh);
  r.hide_active();
  EXPECT_EQ(r.open_tab_count(), 2);
  EXPECT_EQ(r.active(), fxd);  // the neighbour to the right
  r.show_sheet(set);
  // Two tabs were open, so the new one goes to position 2. It is second among the visible tabs, so
  // positions are not indexes into visible_order: the closed zh still counts ahead of it.
  EXPECT_EQ(r.position_of(set), 2);
  EXPECT_EQ(r.visible_order(), (std::vector<int>{tjq, set, fxd}));
}

TEST(tab_rule, hide_all_resets_and_the_next_page_is_first_again) {
  tab_rule r(8);
  r.show_sheet(zh);
  r.show_sheet(tdsh);
  r.hide_all();
  EXPECT_EQ(r.open_tab_count(), 0);
  EXPECT_TRUE(r.visible_order().empty());
  EXPECT_EQ(r.active(), -1);
  r.show_sheet(moredb);
  EXPECT_EQ(r.position_of(moredb), 0);
  EXPECT_EQ(r.visible_order(), (std::vector<int>{moredb}));
}

TEST(tab_rule, closing_with_no_visible_sheet_does_nothing_and_the_count_never_wraps) {
  tab_rule r(8);
  r.hide_active();
  EXPECT_EQ(r.open_tab_count(), 0);
  r.hide_sheet(zbpxz);  // hidden already: the count stays
  EXPECT_EQ(r.open_tab_count(), 0);
  r.show_sheet(zbpxz);
  r.hide_sheet(zbpxz);
  r.hide_sheet(zbpxz);
  EXPECT_EQ(r.open_tab_count(), 0);
  r.show_sheet(tjq);
  // Position 0 shows that the repeated hide did not push the count below zero.
  EXPECT_EQ(r.position_of(tjq), 0);
  // The last tab closed leaves the one before it active.
  r.show_sheet(zh);
  r.hide_active();
  EXPECT_EQ(r.active(), tjq);
}

}  // namespace
}  // namespace tesmira

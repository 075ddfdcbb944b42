// The list conditions of the condition model: custom indicators of every
// zone, self-set and tail conditions — their edits, shifts, limits and lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combine/condition_model.h"

namespace tesmira {
namespace {

tseqlist list_of(std::vector<int> values) {
  tseqlist l;
  for (int v : values) l.add(v);
  return l;
}

std::vector<int> values(const tseqlist& l) { return {l.begin(), l.end()}; }

// Rows are collected first and compared in one loop at the end, so a mismatch reports its row
// index and the remaining forms still get checked. The add form and the modified form of a custom
// line differ in spacing alone: two spaces against one before each part, and a space or none after
// the colon.
TEST(condition_lists, line_texts_of_every_form) {
  struct row {
    std::string got, want;
  };
  self_condition sc;
  sc.numbers[0] = 3;
  sc.numbers[1] = 7;
  sc.numbers[2] = 12;
  sc.count = 3;
  sc.counts = list_of({1, 2});
  tail_condition tc;
  tc.digits[0] = 1;
  tc.digits[1] = 8;
  tc.count = 2;
  tc.counts = list_of({0, 1});
  const tseqlist v = list_of({3, 17});
  std::vector<row> rows = {
      {custom_indicator_line("z_hz%10", false, v), "z_hz%10  取值: 3  17  "},
      {custom_indicator_line("z_hz%10", true, v), "z_hz%10  容错  取值: 3  17  "},
      {custom_indicator_line("z_hz", false, tseqlist{}), "z_hz  取值: "},
      {custom_indicator_modified_line("z_hz%10", false, v), "z_hz%10 取值:3  17  "},
      {custom_indicator_modified_line("z_hz%10", true, v), "z_hz%10 容错 取值:3  17  "},
      {self_condition_line(sc), "号码组: 3  7  12  ;出现个数: 1  2  "},
  };
  // Each line text is built at its push, so the order of these field changes matters. Row 6 adds
  // tolerance to the self-set entry of row 5, and rows 7 to 10 step the tail entry through neither
  // flag, once, both, then tolerance alone.
  sc.tolerance = 1;
  rows.push_back({self_condition_line(sc), "号码组: 3  7  12  ;出现个数: 1  2  容错"});
  rows.push_back({tail_condition_line(tc), "尾号组: 1  8  ;出现个数: 0  1  "});
  tc.once = 1;
  rows.push_back({tail_condition_line(tc), "尾号组: 1  8  ;出现个数: 0  1  (相同尾数仅计算一次)"});
  tc.tolerance = 1;
  rows.push_back({tail_condition_line(tc), "尾号组: 1  8  ;出现个数: 0  1  容错(相同尾数仅计算一次)"});
  tc.once = 0;
  rows.push_back({tail_condition_line(tc), "尾号组: 1  8  ;出现个数: 0  1  容错"});
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].got, rows[i].want) << i;
}

TEST(condition_lists, deleting_custom_indicator_1_moves_indicator_2_into_list_501) {
  condition_model m;
  custom_condition_list red = m.red_custom();
  // ASSERT stops the test when an add is refused, because the later checks read nodes and lists
  // that would then not be there.
  ASSERT_TRUE(red.add("z_hz", false, list_of({100, 101})));
  ASSERT_TRUE(red.add("z_ac", true, list_of({5, 6, 7})));
  ASSERT_TRUE(red.add("z_hw", false, list_of({1})));
  // The values of indicator n sit in list 500 + n, so the second add lands in 502 and the third in
  // 503.
  EXPECT_EQ(values(m.value_lists[502]), (std::vector<int>{5, 6, 7}));
  // A modified line keeps its form until a deletion rewrites every line.
  ASSERT_TRUE(red.modify(3, list_of({2}), true));
  EXPECT_EQ(red.node(3).line, "z_hw 容错 取值:2  ");

  // Removal has to move three things down together: the node, its tolerance and its value list.
  // Indicator 2 goes from list 502 to 501 and indicator 3 from 503 to 502. If the lists stayed
  // put, z_ac would be read with the values 100 and 101 of the deleted z_hz.
  ASSERT_TRUE(red.remove(1));
  EXPECT_EQ(m.main.red_custom_indicators.count, 2);
  EXPECT_EQ(m.main.red_custom_indicators.node(1).formula, "z_ac");
  EXPECT_EQ(m.main.red_custom_indicators.node(1).tolerance, 1);
  EXPECT_EQ(values(m.value_lists[501]), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(values(m.value_lists[502]), (std::vector<int>{2}));
  EXPECT_EQ(red.lines(), (std::vector<std::string>{"z_ac  容错  取值: 5  6  7  ", "z_hw  容错  取值: 2  "}));
  // Deleting the last one leaves its old list behind until it is overwritten.
  ASSERT_TRUE(red.remove(2));
  // No later indicator is left to shift in, so list 501 still holds 5, 6, 7 while the count is 0.
  // Only the count tells whether a list is in use.
  ASSERT_TRUE(red.remove(1));
  EXPECT_EQ(red.count(), 0);
  EXPECT_FALSE(red.remove(1));
  EXPECT_EQ(values(m.value_lists[501]), (std::vector<int>{5, 6, 7}));
}

TEST(condition_lists, the_zone_lists_use_the_same_edits_on_their_own_value_lists) {
  condition_model m;
  custom_condition_list blue = m.blue_custom();
  // The limit belongs to the zone: 50 here, against the 400 that the red table accepts.
  EXPECT_EQ(blue.capacity(), 50);
  ASSERT_TRUE(blue.add("f_num1%3", false, list_of({0, 1})));
  ASSERT_TRUE(blue.add("f_num1%4", false, list_of({2})));
  ASSERT_TRUE(blue.remove(1));
  EXPECT_EQ(m.blue.blue_custom_indicators.node(1).formula, "f_num1%4");
  // Blue values are reached through the table's own node_values, not through the numbered lists of
  // the main zone. The shift on removal is the same: the 2 of the second indicator is now under
  // node 1.
  EXPECT_EQ(values(m.blue.blue_custom_indicators.node_values(1)), (std::vector<int>{2}));
  EXPECT_EQ(m.main.red_custom_indicators.count, 0);
  custom_condition_list secondary = m.secondary_custom();
  ASSERT_TRUE(secondary.add("f_num2", true, list_of({9})));
  EXPECT_EQ(values(m.secondary.secondary_custom_indicators.node_values(1)), (std::vector<int>{9}));
}

TEST(condition_lists, a_full_table_refuses_and_keeps_what_it_has) {
  condition_model m;
  custom_condition_list red = m.red_custom();
  // Entry i stores the value i in list 500 + i, so the last one puts 400 into list 900.
  for (int i = 1; i <= 400; ++i) ASSERT_TRUE(red.add("z_hz", false, list_of({i}))) << i;
  EXPECT_TRUE(red.full());
  // A refused add must change nothing: the count stays at 400 and the last list keeps its value
  // instead of being overwritten by the 1 offered here.
  EXPECT_FALSE(red.add("z_ac", false, list_of({1})));
  EXPECT_EQ(m.main.red_custom_indicators.count, 400);
  EXPECT_EQ(values(m.value_lists[900]), (std::vector<int>{400}));

  // All 400 self-set entries fit (the count is no byte).
  self_condition_table& self = m.main.self_conditions;
  // The expression keeps the number within 1 to 33: e = 32 gives 33 and e = 33 wraps to 1.
  for (int e = 1; e <= 400; ++e) ASSERT_TRUE(self.add({e % 33 + 1}, list_of({1}), false)) << e;
  EXPECT_EQ(self.count, 400);
  EXPECT_FALSE(self.add({1}, list_of({1}), false));
  EXPECT_EQ(self.count, 400);

  tail_condition_table& tail = m.main.tail_conditions;
  // Here the remainder gives the digits 0 to 9, with e = 10 giving 0. The tail table is full at 50
  // entries, far earlier than the self-set table.
  for (int e = 1; e <= 50; ++e) ASSERT_TRUE(tail.add({e % 10}, list_of({1}), false, true)) << e;
  EXPECT_FALSE(tail.add({1}, list_of({1}), false, true));
  EXPECT_EQ(tail.count, 50);
}

TEST(condition_lists, self_and_tail_edits_shift_and_rewrite_lines) {
  condition_model m;
  self_condition_table& self = m.main.self_conditions;
  // Numbers come back ascending and once each, as the check list gives them.
  ASSERT_TRUE(self.add({12, 3, 7, 3}, list_of({1, 2}), true));
  ASSERT_TRUE(self.add({1, 2}, list_of({0}), false));
  EXPECT_EQ(self.entry(1).line, "号码组: 3  7  12  ;出现个数: 1  2  容错");
  // Modify replaces the whole entry, numbers as well as counts, and rebuilds its line: 1 and 2
  // give way to the single 5.
  ASSERT_TRUE(self.modify(2, {5}, list_of({1}), false));
  EXPECT_EQ(self.entry(2).line, "号码组: 5  ;出现个数: 1  ");
  ASSERT_TRUE(self.remove(1));
  EXPECT_EQ(self.count, 1);
  // Entry 1 held three numbers before the removal and the entry shifted into it holds one. The
  // number count must move along with the numbers, or 7 and 12 could still be read after the 5.
  EXPECT_EQ(self.entry(1).count, 1);
  EXPECT_EQ(self.entry(1).numbers[0], 5);
  EXPECT_EQ(values(self.entry(1).counts), (std::vector<int>{1}));
  // One entry is left, so position 2 is past the count and the edit is refused.
  EXPECT_FALSE(self.modify(2, {1}, list_of({1}), false));

  tail_condition_table& tail = m.main.tail_conditions;
  ASSERT_TRUE(tail.add({8, 1}, list_of({0, 1}), true, true));
  ASSERT_TRUE(tail.add({3}, list_of({2}), false, false));
  ASSERT_TRUE(tail.remove(1));
  // The removed entry had both flags set and the one behind it has neither, so a 0 here shows that
  // the flags shift too. The line below accordingly ends without a suffix.
  EXPECT_EQ(tail.entry(1).once, 0);
  EXPECT_EQ(tail.lines(), (std::vector<std::string>{"尾号组: 3  ;出现个数: 2  "}));
  // Unticking empties the table; the next entry starts from number 1 again.
  m.set_tail_conditions_on(false);
  EXPECT_EQ(tail.count, 0);
  EXPECT_TRUE(tail.lines().empty());
}

}  // namespace
}  // namespace tesmira

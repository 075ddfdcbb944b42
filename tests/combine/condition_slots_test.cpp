/*
 * Holds the table of classic filter conditions to literal expectations, so that a shifted or
 * mistyped entry shows up under its slot number. Entries are reached by slot number, by code and
 * by walking the whole table, and the lookup by code must return the very objects that the walk
 * visits. Bounds depend on the lottery kind, so they are evaluated for 6 of 33 before they are
 * compared. The tests share nothing but constant data and can run in any order.
 */
#include "combine/condition_slots.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tesmira {
namespace {

constexpr int K = 6;   // 双色球: 6 main numbers
constexpr int N = 33;  // of 1 .. 33

// The expected bounds are plain numbers worked out for K and N, while a slot holds bounds that
// must be evaluated first. For slot 16 the high bound is 33 - 6 + 1 = 28, the largest gap six
// numbers can have, as in 1 2 3 4 5 33.
struct row_case {
  int slot;
  const char* caption;
  const char* stem;
  int code;
  const char* key;
  int low;
  int high;
  slot_dialog_kind dialog;
};

// Rows copied from the slot table of the program's condition panel.
const row_case rows[] = {
    {1, "大数个数", "dsgs", 0, "z_dsgs", 0, K, slot_dialog_kind::range},
    {4, "尾组个数", "wsgs", 3, "z_wzgs", 1, K, slot_dialog_kind::range},
    {14, "不同间距个数", "notsamejjgs", 22, "z_jjgs", 1, K - 1, slot_dialog_kind::range},
    {16, "最大间距", "zdjj", 24, "z_zdjj", 1, N - K + 1, slot_dialog_kind::range_cond},
    {25, "和值", "hmhz", 94, "z_hz", 40, 160, slot_dialog_kind::range_cond},
    {27, "遗漏和值", "ylhz", 96, "z_ylhz", 0, 100, slot_dialog_kind::plus},
    {28, "差值2_1", "jgone", 33, "xc21", 1, 28, slot_dialog_kind::range_cond},
    {29, "差值3_2", "jgtwo", 34, "xc32", 1, N - 5, slot_dialog_kind::range_cond},
    {48, "红号七振幅", "red7zf", 57, "z_num7zf", 0, N - 6, slot_dialog_kind::range_cond},
    {51, "遗和振幅", "yhzf", 99, "z_ylhzzf", 0, 80, slot_dialog_kind::range_cond},
    {52, "差值3_1", "cz31", 58, "xc31", 1, 32, slot_dialog_kind::range_cond},
    {55, "差值6_4", "cz64", 61, "xc64", 1, N, slot_dialog_kind::range_cond},
    {67, "和值2_1", "hz21", 73, "xh21", 3, 2 * N - 1, slot_dialog_kind::range_cond},
    {73, "和值3_1", "hz31", 79, "xh31", 3, 2 * N - 2, slot_dialog_kind::range_cond},
    {87, "和值7_1", "hz71", 93, "xh71", 3, 2 * N - 4, slot_dialog_kind::range_cond},
    {88, "红号一", "red1", 100, "z_num1", 1, N - 4, slot_dialog_kind::range_cond},
    {94, "主号七", "red7", 106, "z_num7", 1, N, slot_dialog_kind::range_cond},
    {107, "除五余数和", "c5yshe", 119, "z_c5yshe", 0, 24, slot_dialog_kind::range_cond},
    {108, "0路和", "0lhe", 120, "z_0lhe", 0, 160, slot_dialog_kind::range_cond},
    {115, "除四余3个数", "mod4get3", 16, "z_c4y3", 0, 6, slot_dialog_kind::range},
    {127, "主号七遗漏", "red7yl", 130, "z_num7yl", 0, 200, slot_dialog_kind::plus},
    {131, "和值遗漏", "hzyl", 134, "z_hzyl", 0, 700, slot_dialog_kind::plus},
    {132, "和尾遗漏", "hwyl", 136, "z_hwyl", 0, 100, slot_dialog_kind::plus},
    {133, "尾和遗漏", "whyl", 135, "z_whyl", 0, 200, slot_dialog_kind::plus},
};

TEST(condition_slots, rows_match_the_table) {
  for (const row_case& c : rows) {
    SCOPED_TRACE(c.slot);
    const condition_slot* s = find_condition_slot(c.slot);
    // Ends the test at a missing slot, since the checks below dereference the pointer; the trace
    // above tells which slot it was.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->slot, c.slot);
    EXPECT_EQ(s->caption, c.caption);
    EXPECT_EQ(s->stem, c.stem);
    EXPECT_EQ(s->code, c.code);
    EXPECT_EQ(s->key, c.key);
    EXPECT_EQ(s->low.at(K, N), c.low);
    EXPECT_EQ(s->high.at(K, N), c.high);
    EXPECT_EQ(s->dialog, c.dialog);
  }
}

TEST(condition_slots, slot_36_and_slots_outside_the_classic_range_have_no_condition) {
  // 36 is a hole inside the range, 0 and 134 lie just outside its two ends, and the lookup must
  // also bear negative and far larger numbers.
  for (int slot : {0, 36, 134, 500, 940, -1}) EXPECT_EQ(find_condition_slot(slot), nullptr) << slot;
}

TEST(condition_slots, table_holds_132_slots_ascending_with_distinct_codes) {
  const auto table = classic_condition_slots();
  // Slots 1 to 133 without 36 make 132.
  ASSERT_EQ(table.size(), 132u);
  std::set<int> codes;
  int previous = 0;
  for (const condition_slot& s : table) {
    // Starting from 0 and rising strictly, this also rules out duplicate slots and slots below 1.
    EXPECT_GT(s.slot, previous);
    previous = s.slot;
    if (s.has_value_list()) {
      EXPECT_TRUE(codes.insert(s.code).second) << "code " << s.code << " used twice";
      // Compares addresses: the lookup must hand out the table's own entry, not an equal copy.
      EXPECT_EQ(find_condition_slot_by_code(s.code), &s);
    }
  }
  EXPECT_EQ(codes.size(), 130u);  // 34 and 35 have no list
  // 44, 50, the blue lists and the custom lists belong to no classic slot.
  for (int code : {44, 45, 49, 50, 137, 501, 900}) EXPECT_EQ(find_condition_slot_by_code(code), nullptr) << code;
}

TEST(condition_slots, the_band_slots_have_no_list_and_no_picker) {
  for (int slot : {34, 35}) {
    const condition_slot* s = find_condition_slot(slot);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->has_value_list());
    EXPECT_EQ(s->dialog, slot_dialog_kind::none);
  }
  // No null check is needed here, as the loop above has already asserted both slots.
  EXPECT_EQ(find_condition_slot(34)->caption, "标准差");
  EXPECT_EQ(find_condition_slot(35)->caption, "离散系数(%)");
  EXPECT_EQ(find_condition_slot(35)->kind, slot_value_kind::coefficient_of_variation);
}

TEST(condition_slots, position_seven_slots_are_hidden_and_ignored_below_seven_main_numbers) {
  const std::set<int> seven{33, 48, 56, 60, 64, 65, 66, 72, 77, 81, 85, 86, 87, 94, 127};
  for (const condition_slot& s : classic_condition_slots()) {
    SCOPED_TRACE(s.slot);
    const bool is_seven = seven.count(s.slot) == 1;
    // The set is checked in both directions: a slot in it must be hidden and not apply to six main
    // numbers, and a slot outside it must be visible and apply.
    EXPECT_EQ(s.hidden, is_seven);
    EXPECT_EQ(s.applies_to(6), !is_seven);
    EXPECT_TRUE(s.applies_to(7));
  }
  // With five main numbers the position-6 slots read a special number too.
  EXPECT_FALSE(find_condition_slot(93)->applies_to(5));   // 红号六
  EXPECT_FALSE(find_condition_slot(47)->applies_to(5));   // 红号六振幅
  EXPECT_FALSE(find_condition_slot(71)->applies_to(5));   // 和值6_5
  EXPECT_TRUE(find_condition_slot(25)->applies_to(5));    // 和值 counts whatever is drawn
}

TEST(condition_slots, value_measured_and_current_value_follow_the_row) {
  const condition_slot* diff = find_condition_slot(62);  // 差值6_2
  EXPECT_EQ(diff->kind, slot_value_kind::field_difference);
  EXPECT_EQ(diff->position_x, 6);
  EXPECT_EQ(diff->position_y, 2);
  EXPECT_EQ(diff->current, slot_current_value::latest_difference);

  const condition_slot* amp = find_condition_slot(42);  // 红号一振幅
  EXPECT_EQ(amp->kind, slot_value_kind::amplitude);
  // An amplitude is measured on the series of another condition, so this is the key that slot 88
  // has as its own in the rows above.
  EXPECT_EQ(amp->measured_key, "z_num1");
  EXPECT_EQ(amp->current, slot_current_value::field_amplitude);

  const condition_slot* hz_amp = find_condition_slot(49);  // 和值振幅
  EXPECT_EQ(hz_amp->measured_key, "z_hz");
  // A sum is not a stored field of a draw, so its current value comes from the indicator, unlike
  // the field amplitude of slot 42.
  EXPECT_EQ(hz_amp->current, slot_current_value::indicator_at_last_draw);

  const condition_slot* omission = find_condition_slot(130);  // 平均值遗漏
  EXPECT_EQ(omission->kind, slot_value_kind::omission);
  EXPECT_EQ(omission->measured_key, "z_aver");
  // Slot and code are separate numberings: code 133 belongs to slot 130, while slot 133 has code
  // 135.
  EXPECT_EQ(omission->code, 133);

  const condition_slot* red3 = find_condition_slot(90);
  EXPECT_EQ(red3->kind, slot_value_kind::main_field);
  EXPECT_EQ(red3->position_x, 3);
  EXPECT_EQ(red3->current_function, "zb_main3");
  EXPECT_EQ(find_condition_slot(1)->current, slot_current_value::none);
}

TEST(condition_slots, panel_places) {
  struct place { int slot; const char* tab; const char* inner; int row; };
  const place places[] = {
      {88, "常规1", "", 1},        {7, "常规2", "", 7},          {35, "常规3", "", 9},
      {23, "常规4", "", 8},        {50, "振幅系列", "振幅系列二", 2}, {86, "线和", "间隔四", 5},
      {28, "线差", "间隔一", 1},    {120, "余数", "除五余数", 5},   {25, "和值系列", "和值系列一", 1},
      {110, "和值系列", "和值系列三", 2}, {128, "遗漏系列", "遗漏系列二", 6},
  };
  for (const place& p : places) {
    SCOPED_TRACE(p.slot);
    // The slots listed above must exist, as the result is used without a null check.
    const condition_slot* s = find_condition_slot(p.slot);
    EXPECT_EQ(s->tab, p.tab);
    EXPECT_EQ(s->inner_tab, p.inner);
    EXPECT_EQ(s->row, p.row);
  }
}

}  // namespace
}  // namespace tesmira

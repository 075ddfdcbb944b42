#include "core/compound.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/compound_formulas.h"
#include "core/shape_names.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

// A history held in memory: each draw appended in issue order, the cursor on
// the last one.
class compound_test : public ::testing::Test {
 protected:
  void add_draw(std::initializer_list<std::int32_t> numbers) {
    t_s_dm& store = ctx.draw_store;
    store.append();
    store.set_field(0, 2009001 + store.count() - 1);
    int i = 1;
    for (const std::int32_t n : numbers) store.set_field(i++, n);
  }

  std::int32_t key(std::string_view k) {
    const std::optional<std::int32_t> v = zb_compound_by_key(ctx, k);
    EXPECT_TRUE(v.has_value()) << k;
    return v.value_or(INT_MIN);
  }

  app_context ctx;
};

// 02 09 15 21 28 33 then 03 08 09 10 21 33, the draw the examples use.
class example_draws : public compound_test {
 protected:
  void SetUp() override {
    add_draw({2, 9, 15, 21, 28, 33});
    add_draw({3, 8, 9, 10, 21, 33});
  }
};

struct key_case {
  const char* key;
  std::int32_t value;
};

TEST_F(example_draws, keys_of_the_draw) {
  const key_case cases[] = {
      {"c_cz_1", 2},            // 08-09, 09-10
      {"c_cz_12", 2},           // 09-21, 21-33
      {"c_cz_0", 0},            // a number is never paired with itself
      {"c_hz_42", 1},           // 09 + 33
      {"c_hz_298", 1},          // the parameter is a byte: 298 asks for 42
      {"c_ys_0_3_0", 4},        // 03 09 21 33
      {"c_ys_1_3_0", 66},       // their sum
      {"c_ys_0_4_3", 1},        // 03
      {"c_fq_1_7_7", 33},       // zone 7 of 7 over 1 .. 33 is 29 .. 33
      {"c_fq_0_7_1", 1},        // 1 .. 4
      {"c_fq_0_3_2", 1},        // 12 .. 22
      {"c_fq_1_2_1", 30},       // 1 .. 16: 03 08 09 10
      {"c_xw_cz_0", 3},         // 09 21 33 repeat
      {"c_xw_cz_1", 3},         // 02-03, 09-08, 09-10
      {"c_xw_hz_42", 3},        // 09+33, 33+09, 21+21
      {"c_ylz_0_0_0", 3},       // 09 21 33 were in the previous draw
      {"c_ylz_1_0_0", 63},
      {"c_ylz_0_1_5", 3},       // 03 08 10 never seen: omission 1
      {"c_ylz_1_2_255", 0},
      {"xyz c_cz_1", 2},        // what stands before the tag is ignored
      {"c_cz_-255", 2},         // -255 as a byte is 1
  };
  for (const key_case& c : cases) EXPECT_EQ(key(c.key), c.value) << c.key;
}

TEST_F(example_draws, cursor_comes_back_to_the_draw) {
  ctx.draw_store.edit();
  key("c_xw_cz_1");
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  EXPECT_EQ(ctx.draw_store.state(), state_edit);
  key("c_ylz_0_0_3");
  // The omission walk finds the draw again by its issue.
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  EXPECT_EQ(ctx.draw_store.state(), state_key);
}

TEST_F(example_draws, first_draw_pairs_with_itself) {
  ctx.draw_store.first();
  EXPECT_EQ(key("c_xw_cz_0"), 6);
  EXPECT_EQ(key("c_xw_hz_18"), 1);  // 09 + 09
  EXPECT_EQ(key("c_ylz_0_0_0"), 6);
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(compound_test, sums_wrap_modulo_256) {
  ctx.kind.main_count = 7;
  ctx.kind.main_max = 49;
  add_draw({43, 44, 45, 46, 47, 48, 49});  // 322
  EXPECT_EQ(key("c_fq_1_2_2"), 66);  // 25 .. 49
  EXPECT_EQ(key("c_ys_1_1_0"), 66);
  EXPECT_EQ(key("c_ylz_1_0_0"), 66);  // the only draw: every omission 0
  EXPECT_EQ(zb_zone_stat(ctx, 1, 1, 1), 66);
}

TEST_F(example_draws, parameters_without_a_value_give_minus_999) {
  const key_case cases[] = {
      {"c_cz_50", -999},      {"c_cz_49", 0},        {"c_cz_-1", -999},     {"c_hz_99", -999},
      {"c_hz_98", 0},         {"c_xw_cz_50", -999},  {"c_xw_hz_99", -999},  {"c_xw_hz_98", 0},
      {"c_fq_0_0_0", -999},   {"c_fq_0_3_0", -999},  {"c_fq_0_3_4", -999},  {"c_fq_0_3_3", 1},
      {"c_fq_0_255_255", 1},  // 255 zones: the last 33 one number wide  {"c_ys_0_0_0", -999},  {"c_ys_0_3_7", 0},
      {"c_hnskhkn_0_11_10", -999},  {"c_hnskhkn_0_10_10", 7},  {"c_hnskhkn_1_255_255", -999},
      {"c_hnszhxt_0_1_32", -999},
      {"c_hnszhxt_0_1_31", 1 << 2 | 1 << 7 | 1 << 8 | 1 << 9 | 1 << 20},  // one column: rows 03 08 09 10 21
      // 16 columns: rows 0 .. 2, then the columns 0 2 4 7 8 9 from bit 6 on.
      {"c_hnszhxt_2_16_6", 0b111 | 1 << 6 | 1 << 8 | 1 << 10 | 1 << 13 | 1 << 14 | 1 << 15},
      {"c_hnszhxt_2_1_31", -999},   // 32 lines
  };
  for (const key_case& c : cases) EXPECT_EQ(key(c.key), c.value) << c.key;
}

TEST_F(example_draws, bad_numbers_raise_the_conversion_error) {
  const char* keys[] = {
      "c_cz_abc", "c_cz", "c_cz_", "c_hz_1.5", "c_ylz_1_2", "c_fq_x_1_1", "c_ys_1__0", "c_hnskhkn_0_10_",
      "c_2zbzh:z_hz|z_hw",      // no kind: the rest of the key is read as one
      "c_3zbzh:z_hz|z_hw|z_sd:k", "c_zhfx:z_hz|z_hw:", "c_cz_99999999999",
  };
  for (const char* k : keys) EXPECT_THROW(zb_compound_by_key(ctx, k), conversion_error) << k;
  try {
    zb_compound_by_key(ctx, "c_cz_abc");
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "'abc' 不是有效的整数值");
  }
}

TEST_F(example_draws, keys_without_a_tag_are_not_compound) {
  for (const char* k : {"", "z_hz", "c_", "c_abc_1", "C_CZ_1", "c-cz_1", "cz_1"}) {
    EXPECT_FALSE(zb_compound_by_key(ctx, k).has_value()) << k;
  }
}

TEST_F(example_draws, earlier_tags_win_over_later_ones) {
  // The c_cz inside the group key's formula makes it a c_cz key; the
  // parameter text "5|z_hw:0" is no number.
  EXPECT_THROW(zb_compound_by_key(ctx, "c_zhfx:c_cz_5|z_hw:0"), conversion_error);
}

// --- the number matrix ------------------------------------------------------------

class matrix_draw : public compound_test {
 protected:
  void SetUp() override { add_draw({1, 2, 11, 12, 21, 22}); }
};

TEST_F(matrix_draw, lines_of_the_ten_by_ten_layout) {
  const key_case cases[] = {
      {"c_hnskhkn_0_10_10", 7},  {"c_hnskhkn_1_10_10", 8},  {"c_hnskhkn_2_10_10", 15},
      {"c_hnskhkn_3_10_10", 8},  // any other kind: the empty columns
      {"c_hnszhxt_0_10_10", 7},  {"c_hnszhxt_1_10_10", 3},  {"c_hnszhxt_2_10_10", 3079},
      {"c_hnszhxt_5_10_10", 7},  // any other kind: the rows
      {"c_hnskhkn_0_0_0", 0},    {"c_hnszhxt_2_0_0", 0},
  };
  for (const key_case& c : cases) EXPECT_EQ(key(c.key), c.value) << c.key;
}

TEST_F(matrix_draw, layout_decides_and_empty_cells_never_count) {
  // 3 columns, 2 rows: 01 99 200 / 0 22 05. Cells 99, 200 and 0 hold no drawn number.
  ctx.layout_order = {};
  const std::uint8_t cells[] = {1, 99, 200, 0, 22, 5};
  for (std::size_t i = 0; i < 6; ++i) ctx.layout_order[i] = cells[i];
  EXPECT_EQ(zb_matrix_empty_lines(ctx, 0, 3, 2), 0);
  EXPECT_EQ(zb_matrix_empty_lines(ctx, 1, 3, 2), 1);         // column 2 (200, 05)
  EXPECT_EQ(zb_matrix_line_pattern(ctx, 2, 3, 2), 0b01111);  // rows 11, columns 110 -> bits 0,1 then 2,3
}

TEST_F(compound_test, numbers_outside_the_matrix_are_not_marked) {
  add_draw({-5, 150, 100, 99, 0, 2000000000});
  EXPECT_EQ(zb_matrix_empty_lines(ctx, 2, 10, 10), 9 + 9);  // only 99 (row 9, column 8)
}

// --- shapes ------------------------------------------------------------------------

TEST_F(example_draws, shape_of_two_tails) {
  // Tails 3 and 8 are 中 and 大 of 尾大中小.
  EXPECT_EQ(zb_shape2(ctx, "z_num1_w", "z_num2_w", 6), 5);
  EXPECT_EQ(shape_name(shape_name_table(2, 6), 5), "中大");
  EXPECT_EQ(zb_shape2(ctx, "z_num1_w", "z_num2_w", 7), 4);
  EXPECT_EQ(shape_name(shape_name_table(2, 7), 4), "一中一大");
  EXPECT_EQ(key("c_2zbzh:z_num1_w|z_num2_w:6"), 5);
  EXPECT_EQ(key("c_2zbzh:z_num1_w|z_num2_w:7"), 4);
}

TEST_F(example_draws, shapes_of_two_values) {
  // z_num1 = 3, z_num3 = 9: odd odd, prime composite, tails small big.
  const key_case cases[] = {
      {"c_2zbzh:z_num1|z_num3:0", 3},   {"c_2zbzh:z_num1|z_num3:1", 2},
      {"c_2zbzh:z_num1|z_num3:2", 2},   {"c_2zbzh:z_num1|z_num3:3", 1},
      {"c_2zbzh:z_num1|z_num3:4", 1},   {"c_2zbzh:z_num1|z_num3:5", 1},
      {"c_2zbzh:z_num2|z_num1:8", 6},   // 8 mod 3 = 2, 3 mod 3 = 0: 3*2 + 0
      {"c_2zbzh:z_num2|z_num1:9", 2},   // sorted 0 2: key 2
      {"c_2zbzh:z_num1|z_num3:14", 0},  // kinds above 13
      {"c_2zbzh:z_num1|z_num3:270", 0}, // 270 as a byte is 14
      {"c_2zbzh:z_num1|z_num3:256", 3}, // 256 as a byte is 0
  };
  for (const key_case& c : cases) EXPECT_EQ(key(c.key), c.value) << c.key;
}

TEST_F(example_draws, more_combination_values_of_three) {
  // 03 08 09.
  const key_case cases[] = {
      {"c_3zbzh:z_num1|z_num2|z_num3:0", 5},    // 奇偶奇
      {"c_3zbzh:z_num1|z_num2|z_num3:1", 2},
      {"c_3zbzh:z_num1|z_num2|z_num3:3", 1},    // only 03 is prime
      {"c_3zbzh:z_num1|z_num2|z_num3:6", 9 + 6 + 2},
      {"c_3zbzh:z_num1|z_num2|z_num3:7", 8},    // 中大大: 122
      {"c_3zbzh:z_num1|z_num2|z_num3:8", 6},    // 0 2 0
      {"c_3zbzh:z_num1|z_num2|z_num3:9", 2},    // 002
      {"c_3zbzh:z_num1|z_num2|z_num3:14", 4},   // ||3-8| - |8-9||
      {"c_3zbzh:z_num1|z_num2|z_num3:15", 46},  // 3 + 16 + 27
      {"c_3zbzh:z_num1|z_num2|z_num3:16", 3},   // 5 1 6
      {"c_3zbzh:z_num1|z_num2|z_num3:18", 5},   // max(3 - 9 + 9, 5, 1)
      {"c_3zbzh:z_num1|z_num2|z_num3:19", 6},
      {"c_3zbzh:z_num1|z_num2|z_num3:20", 6},
      {"c_3zbzh:z_num1|z_num2|z_num3:21", 9},
      {"c_3zbzh:z_num1|z_num2|z_num3:22", 8},   // mean 6.7
      {"c_3zbzh:z_num1|z_num2|z_num3:23", 3},
      {"c_3zbzh:z_num1|z_num2|z_num3:24", 20},
      {"c_3zbzh:z_num1|z_num2|z_num3:25", 0},
      {"c_3zbzh:z_num1|z_num2|z_num3:31", 0},
      {"c_3zbzh:z_num1|z_num2|z_num3:270", 4},  // a byte: kind 14
  };
  for (const key_case& c : cases) EXPECT_EQ(key(c.key), c.value) << c.key;
}

TEST_F(example_draws, inheritance_against_the_previous_draw) {
  // Now 03 08 09, before 02 09 15.
  const key_case cases[] = {
      {"c_3zbzh:z_num1|z_num2|z_num3:17", 1},  // 09 was there
      {"c_3zbzh:z_num1|z_num2|z_num3:26", 1},  // only 09 / 15 share the parity
      {"c_3zbzh:z_num1|z_num2|z_num3:27", 3},  // 1 counts as prime: 03 / 02 both prime
      {"c_3zbzh:z_num1|z_num2|z_num3:28", 1},
      {"c_3zbzh:z_num1|z_num2|z_num3:29", 3},
      {"c_3zbzh:z_num1|z_num2|z_num3:30", 0},
  };
  ctx.draw_store.edit();
  for (const key_case& c : cases) {
    EXPECT_EQ(key(c.key), c.value) << c.key;
    EXPECT_EQ(ctx.draw_store.recno(), 2);
  }
  ctx.draw_store.first();
  EXPECT_EQ(key("c_3zbzh:z_num1|z_num2|z_num3:17"), 3);
  EXPECT_EQ(key("c_3zbzh:z_num1|z_num2|z_num3:30"), 3);
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(compound_test, repeat_gap_and_neighbour_classes) {
  add_draw({3, 5, 7, 11, 13, 17});   // two draws back: 03 05 07
  add_draw({2, 9, 15, 21, 28, 33});  // previous: 02 09 15
  add_draw({3, 8, 9, 10, 21, 33});   // now: 03 08 09
  // 复隔中: 03 隔 (two back), 08 中, 09 复. 邻孤传: 03 邻 (02), 08 邻 (09), 09 传.
  const std::string f = "z_num1|z_num2|z_num3:";
  struct shape_case {
    int kind;
    std::int32_t code;
    const char* name;
  };
  const shape_case cases[] = {
      {10, 15, "隔中复"}, {11, 4, "一复一隔一中"}, {12, 2, "邻邻传"}, {13, 2, "两邻一传"},
  };
  for (const shape_case& c : cases) {
    const std::int32_t code = key("c_3zbzh:" + f + std::to_string(c.kind));
    EXPECT_EQ(code, c.code) << c.kind;
    EXPECT_EQ(shape_name(shape_name_table(3, c.kind), code), c.name) << c.kind;
    // The draw is found again by its issue.
    EXPECT_EQ(ctx.draw_store.recno(), 3);
    EXPECT_EQ(ctx.draw_store.state(), state_key);
  }
  EXPECT_EQ(zb_shape2(ctx, "z_num1", "z_num2", 10), 3 * 1 + 2);  // 隔中
  EXPECT_EQ(zb_shape2(ctx, "z_num3", "z_num1", 11), 4);          // 中隔: only these formulas count, 09 was z_num2
  EXPECT_EQ(zb_shape2(ctx, "z_num3", "z_num2", 12), 3 * 2 + 0);  // 传邻

  // At the second draw the second step back does not move: no 隔.
  ctx.draw_store.go_to(2);
  EXPECT_EQ(zb_shape3(ctx, "z_num1", "z_num2", "z_num3", 10), 9 * 2 + 3 * 2 + 2);  // 02 09 15 against 03 05 07
  // At the first draw every value is 复 and 传.
  ctx.draw_store.go_to(1);
  EXPECT_EQ(zb_shape3(ctx, "z_num1", "z_num2", "z_num3", 10), 0);
  EXPECT_EQ(zb_shape3(ctx, "z_num1", "z_num2", "z_num3", 13), 9);  // 三传
}

TEST_F(example_draws, failing_formula_gives_the_stated_values) {
  EXPECT_EQ(zb_shape2(ctx, "z_hz+", "z_num1", 0), 0);
  EXPECT_EQ(zb_shape2(ctx, "z_num1", "", 1), 0);
  EXPECT_EQ(zb_shape3(ctx, "z_num1", "z_num2", "z_hz)", 24), 0);
  EXPECT_EQ(zb_shape3(ctx, "z_num1", "z_num2", "z_hz+", 30), 0);
  const std::string_view group[] = {"z_num1", "z_hz+"};
  EXPECT_EQ(zb_group_feature(ctx, group, 27), -1);
  EXPECT_EQ(key("c_zhfx:z_num1|z_hz+:27"), -1);
  EXPECT_EQ(key("c_2zbzh:|z_num1:0"), 0);  // an empty formula fails
}

TEST_F(example_draws, bad_number_inside_a_formula_reaches_the_caller) {
  EXPECT_THROW(zb_shape3(ctx, "z_num1", "getzb(c_cz_x)", "z_num3", 10), conversion_error);
  const std::string_view group[] = {"z_num1", "getzb(c_fq_1_x_1)"};
  EXPECT_THROW(zb_group_feature(ctx, group, 5), conversion_error);
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

// --- group features ----------------------------------------------------------------

TEST_F(example_draws, features_of_the_six_numbers) {
  const std::string_view six[] = {"z_num1", "z_num2", "z_num3", "z_num4", "z_num5", "z_num6"};
  // 03 08 09 10 21 33, before 02 09 15 21 28 33.
  const std::int32_t expected[] = {
      4, 1, 14, 5, 6,   // odd, prime, average, tails, distinct values
      3, 1,             // values seen anywhere / at their position the draw before
      30, 12, 1, 4,     // span, largest / smallest / distinct neighbour gaps (5 1 1 11 12)
      2, 2, 2, 2,       // tails 5..9, 6..9, 3..5, 0..2
      4, 1, 1,          // mod 3
      1, 3, 1, 1,       // mod 4
      1, 1, 0, 3, 1,    // mod 5
      84, 4, 24,        // sum, its tail, sum of tails
  };
  for (std::int32_t f = 0; f < 30; ++f) EXPECT_EQ(zb_group_feature(ctx, six, f), expected[f]) << f;
  EXPECT_EQ(zb_group_feature(ctx, six, 30), 0);
  EXPECT_EQ(zb_group_feature(ctx, six, -1), 0);
  EXPECT_EQ(key("c_zhfx:z_num1|z_num2|z_num3|z_num4|z_num5|z_num6:27"), 84);
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST_F(example_draws, features_of_one_formula) {
  const std::string_view one[] = {"z_hz"};
  EXPECT_EQ(zb_group_feature(ctx, one, 8), -1);
  EXPECT_EQ(zb_group_feature(ctx, one, 9), 999999);
  EXPECT_EQ(zb_group_feature(ctx, one, 10), 0);
  EXPECT_EQ(zb_group_feature(ctx, one, 2), 84);
  EXPECT_EQ(key("c_zhfx:z_hz:9"), 999999);
}

TEST_F(example_draws, first_draw_features_compare_with_itself) {
  ctx.draw_store.first();
  EXPECT_EQ(key("c_zhfx:z_num1|z_num2|z_num3:5"), 3);
  EXPECT_EQ(key("c_zhfx:z_num1|z_num2|z_num3:6"), 3);
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(example_draws, feature_values_without_a_defined_result) {
  const key_case cases[] = {
      {"c_zhfx:z_num1-4:0", -1},          // a negative value
      {"c_zhfx:2001|1:4", -999},          // beyond the value table
      {"c_zhfx:2000|1:4", 2},
      {"c_zhfx:2001|1:3", 1},             // tails need no table
      {"c_zhfx:2500|2600:10", 1},         // the gap 100 lies in the table
      {"c_zhfx:0|2500:10", -999},         // the gap 2500 does not
      {"c_zhfx:z_num1-3|z_num2:5", -999}, // 0 now, -1 the draw before
      {"c_zhfx:z_num1-3|z_num2:6", 0},    // positions need no table
      {"c_zhfx:3000|z_num2:5", -999},
      {"c_zhfx:1|2|3|4|5|6|7|8|9|10:27", 55},
      {"c_zhfx:1|2|3|4|5|6|7|8|9|10|11:27", -999},  // more formulas than the group holds
  };
  for (const key_case& c : cases) EXPECT_EQ(key(c.key), c.value) << c.key;
  EXPECT_EQ(zb_group_feature(ctx, std::span<const std::string_view>{}, 27), -999);
}

TEST_F(example_draws, huge_values_wrap_instead_of_overflowing) {
  const std::string_view big[] = {"2147483647", "2147483647"};
  EXPECT_EQ(zb_group_feature(ctx, big, 27), -2);
  EXPECT_EQ(zb_group_feature(ctx, big, 7), 0);
  const std::string_view apart[] = {"0", "2147483647"};
  EXPECT_EQ(zb_group_feature(ctx, apart, 8), 2147483647);
}

// --- the three-value helpers ----------------------------------------------------------

TEST(triple_helpers, values) {
  struct triple_case {
    value_triple v;
    std::int32_t id, weighted, distinct, distance, span, average, max, middle, min, sum, tail;
  };
  const triple_case cases[] = {
      {{3, 8, 9}, 4, 46, 3, 5, 6, 6, 9, 8, 3, 20, 0},
      {{1, 2, 3}, 0, 14, 2, 9 - 2, 2, 2, 3, 2, 1, 6, 6},
      {{5, 5, 5}, 0, 30, 1, 9, 0, 5, 5, 5, 5, 15, 5},
      {{1, 1, 4}, 3, 15, 2, 6, 3, 2, 4, 1, 1, 6, 6},    // 1 and 1 tie: the second wins
      {{5, 1, 3}, 2, 16, 2, 11, 4, 3, 5, 3, 1, 9, 9},
      {{-4, 0, 0}, 4, -4, 2, 5, 4, -1, 0, 0, -4, -4, -4},  // the mean truncates toward zero
      {{0, 0, 1}, 1, 3, 2, 8, 1, 0, 1, 0, 0, 1, 1},     // mean 0.3
  };
  for (const triple_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v[0]) + " " + std::to_string(c.v[1]) + " " + std::to_string(c.v[2]));
    EXPECT_EQ(zb_triple_id(c.v), c.id);
    EXPECT_EQ(zb_triple_weighted_sum(c.v), c.weighted);
    EXPECT_EQ(zb_triple_distinct_diffs(c.v), c.distinct);
    EXPECT_EQ(zb_triple_code_distance(c.v), c.distance);
    EXPECT_EQ(zb_triple_span(c.v), c.span);
    EXPECT_EQ(zb_triple_average(c.v), c.average);
    EXPECT_EQ(zb_triple_max(c.v), c.max);
    EXPECT_EQ(zb_triple_middle(c.v), c.middle);
    EXPECT_EQ(zb_triple_min(c.v), c.min);
    EXPECT_EQ(zb_triple_sum(c.v), c.sum);
    EXPECT_EQ(zb_triple_sum_tail(c.v), c.tail);
  }
}

TEST(triple_helpers, extremes_wrap) {
  const value_triple top = {INT_MAX, INT_MAX, INT_MAX};
  EXPECT_EQ(zb_triple_weighted_sum(top), static_cast<std::int32_t>(static_cast<std::uint32_t>(6ll * INT_MAX)));
  EXPECT_EQ(zb_triple_sum(top), static_cast<std::int32_t>(static_cast<std::uint32_t>(3ll * INT_MAX)));
  EXPECT_EQ(zb_triple_average(top), INT_MAX);
  const value_triple spread = {INT_MIN, 0, INT_MAX};
  EXPECT_EQ(zb_triple_span(spread), -1);  // 2^32 - 1 wraps
  EXPECT_EQ(zb_triple_middle(spread), 0);
}

// --- the parsed-formula cache ---------------------------------------------------------

TEST_F(example_draws, cache_keeps_results_and_stays_bounded) {
  EXPECT_EQ(key("c_3zbzh:z_num1|z_num2|z_num3:24"), 20);
  ASSERT_TRUE(ctx.compound_cache);
  EXPECT_EQ(ctx.compound_cache->programs.size(), 3u);
  EXPECT_EQ(key("c_3zbzh:z_num1|z_num2|z_num3:24"), 20);
  EXPECT_EQ(ctx.compound_cache->programs.size(), 3u);
  for (int i = 0; i < 600; ++i) {
    EXPECT_EQ(key("c_2zbzh:" + std::to_string(i) + "|z_num1:0"), 2 * (i % 2) + 1);
  }
  EXPECT_LE(ctx.compound_cache->programs.size(), compound_formula_cache::max_entries);
  // Another context has its own cache and its own draws.
  app_context other;
  EXPECT_FALSE(other.compound_cache);
  EXPECT_EQ(zb_compound_by_key(other, "c_3zbzh:z_num1|z_num2|z_num3:24"), 0);
}

}  // namespace
}  // namespace tesmira

/*
 * Pins the exact texts built from a user's choices: an option and its box texts become a key such
 * as c_fq_0_4_1, two item indexes and a gap become a c_twyc key, and codes plus a feature index
 * become a getzb formula. Building and checking are separate steps: extend1_key_fault returns an
 * empty text for acceptable parameters and a non-empty one for a refusal.
 */
#include "analysis/extended_series.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

TEST(extend1_key, each_option_builds_its_key_from_the_defaults) {
  // Untouched texts show the defaults: in c_fq_0_4_1 the style is 0, fq_1 is 4 and fq_2 is 1.
  const extend1_texts t;
  const std::pair<extend1_option, const char*> cases[] = {
      {extend1_option::fq, "c_fq_0_4_1"},      {extend1_option::ys, "c_ys_0_6_0"},
      {extend1_option::cz, "c_cz_2"},          {extend1_option::hz, "c_hz_34"},
      {extend1_option::xw_cz, "c_xw_cz_2"},    {extend1_option::xw_hz, "c_xw_hz_34"},
      {extend1_option::ylz, "c_ylz_0_1_1"},    {extend1_option::lwr, "c_lwr_30_0_2"},
      {extend1_option::same, "c_same_0_10_2"}, {extend1_option::gqch, "c_gqch_0_1_1"},
      {extend1_option::none, ""},
  };
  for (const auto& [option, key] : cases) EXPECT_EQ(build_extend1_key(option, t), key);
}

TEST(extend1_key, parameters_enter_trimmed_and_any_style_but_the_count_is_the_sum) {
  extend1_texts t;
  t.fq_style = std::string(sum_style_text);
  t.fq_1 = "  5 ";
  t.fq_2 = "\t2";
  EXPECT_EQ(build_extend1_key(extend1_option::fq, t), "c_fq_1_5_2");
  t.ys_style = "求奖号";  // typed: anything but 求奖号个数 sums
  // Trimming takes the ends only: the blank inside 1 0 stays in the key, and 7x below enters
  // although it is not a number.
  t.ys_1 = " 1 0 ";
  EXPECT_EQ(build_extend1_key(extend1_option::ys, t), "c_ys_1_1 0_0");
  t.cz = " 7x ";
  EXPECT_EQ(build_extend1_key(extend1_option::cz, t), "c_cz_7x");
}

TEST(extend1_key, zone_counts_outside_two_to_fifteen_and_divisor_zero_are_refused) {
  struct fault_case {
    extend1_option option;
    const char* value;
    bool refused;
  };
  const fault_case cases[] = {
      {extend1_option::fq, "1", true},   {extend1_option::fq, "16", true}, {extend1_option::fq, "100", true},
      {extend1_option::fq, "0", true},   {extend1_option::fq, "x", true},  {extend1_option::fq, "2", false},
      {extend1_option::fq, " 15 ", false}, {extend1_option::ys, "0", true}, {extend1_option::ys, " 00 ", true},
      {extend1_option::ys, "1", false},  {extend1_option::ys, "100", false},
  };
  // The check trims before it reads a number: 15 between blanks is accepted, and 00 counts as
  // zero.
  for (const fault_case& c : cases) {
    extend1_texts t;
    (c.option == extend1_option::fq ? t.fq_1 : t.ys_1) = c.value;
    EXPECT_EQ(!extend1_key_fault(c.option, t).empty(), c.refused) << c.value;
  }
  // Only the checked option's parameters count.
  extend1_texts t;
  t.ys_1 = "0";
  EXPECT_EQ(extend1_key_fault(extend1_option::fq, t), "");
}

TEST(extend1_key, the_page_lists_offer_only_what_it_accepts) {
  const std::vector<std::string> zones = zone_count_items();
  EXPECT_EQ(zones.front(), "2");
  EXPECT_EQ(zones.back(), "15");
  const std::vector<std::string> divisors = divisor_items();
  EXPECT_EQ(divisors.front(), "1");
  EXPECT_EQ(divisors.back(), "100");
  // Ties the list to the check: an item such as 16 added to the list would be refused here.
  for (const std::string& z : zones) {
    extend1_texts t;
    t.fq_1 = z;
    EXPECT_EQ(extend1_key_fault(extend1_option::fq, t), "") << z;
  }
}

TEST(extend2_key, is_built_from_the_item_indexes_and_the_gap) {
  EXPECT_EQ(build_extend2_key(0, 0, "0"), "c_twyc_0_0_0");
  EXPECT_EQ(build_extend2_key(1, 4, " 12 "), "c_twyc_1_4_12");
}

TEST(combination_formula, takes_the_codes_up_to_the_first_empty_one) {
  struct formula_case {
    std::array<std::string, 7> codes;
    int feature;
    const char* formula;
  };
  // An empty slot ends the list, so z_num4 after the gap in the second row is dropped. A slot of
  // blanks counts as empty too: the last row has no first code and gives an empty formula.
  const formula_case cases[] = {
      {{"z_num1_w", "z_num2_w", "z_num3_w", "", "", "", ""}, 0, "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)"},
      {{"z_num1_w", " z_hz ", "", "z_num4", "", "", ""}, 27, "getzb(c_zhfx:z_num1_w|z_hz:27)"},
      {{"a", "b", "c", "d", "e", "f", "g"}, 29, "getzb(c_zhfx:a|b|c|d|e|f|g:29)"},
      {{"  ", "z_hz", "", "", "", "", ""}, 3, ""},
  };
  for (const formula_case& c : cases) EXPECT_EQ(build_combination_formula(c.codes, c.feature), c.formula);
}

TEST(combination_formula, lists_thirty_features) {
  ASSERT_EQ(combination_features().size(), 30u);
  EXPECT_EQ(combination_features()[0], "奇数个数");
  EXPECT_EQ(combination_features()[27], "和值");
  EXPECT_EQ(combination_features()[29], "尾和");
}

}  // namespace
}  // namespace tesmira

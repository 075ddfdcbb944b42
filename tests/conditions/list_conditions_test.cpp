/*
 * Checks the helpers behind conditions kept as lists: custom formulas, number groups and
 * tail-digit groups. A formula passes a length check, a form check and a trial evaluation, and the
 * first failure decides the verdict. The group hand-overs count matches in each draw and write the
 * counts into test_column, which the fixture reads back over its three draws. Both kinds of helper
 * work on the shared draw store, so its cursor is checked as well.
 */
#include "conditions/list_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/test_history.h"
#include "platform/message_sink.h"

namespace tesmira {
namespace {

struct list_conditions_test : ::testing::Test {
  app_context ctx;
  recording_message_sink messages;
  // Messages go to a recording sink, so a test can count what the checks showed on their own.
  void SetUp() override {
    ctx.messages = &messages;
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{1, 5, 9, 20, 25, 33, 4}, {2, 3, 11, 19, 27, 30, 9}, {3, 13, 15, 22, 25, 33, 2}});
  }
  std::vector<int> test_column_values() {
    std::vector<int> out;
    // Reading by record number leaves the cursor where it is, which the recno check after the
    // series relies on.
    for (int r = 1; r <= ctx.draw_store.count(); ++r) out.push_back(ctx.draw_store.work_at(r, test_column));
    return out;
  }
};

TEST_F(list_conditions_test, a_custom_formula_must_fit_pass_the_form_check_and_evaluate) {
  EXPECT_TRUE(check_custom_formula(ctx, "z_hz%10").ok);

  // The record holds 200 bytes of GBK: 100 Chinese characters fit, 101 do not.
  std::string han;
  // 101 characters take 202 bytes in GBK, just over the limit. Counting the UTF-8 bytes, three for
  // each, would already refuse 67 of them.
  for (int i = 0; i < 101; ++i) han += "和";
  formula_verdict v = check_custom_formula(ctx, han);
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.message, formula_too_long_message());
  EXPECT_FALSE(check_custom_formula(ctx, std::string(201, '1')).ok);

  // gs_check shows its own message.
  v = check_custom_formula(ctx, "z_hz + 1");
  EXPECT_FALSE(v.ok);
  // The verdict carries no text because the message has already been shown; a caller that showed
  // one here would put up an empty box. The single recorded message also proves that the two
  // length failures sent nothing.
  EXPECT_TRUE(v.message.empty());
  EXPECT_EQ(messages.messages.size(), 1u);

  // A formula that passes the form check but cannot be evaluated.
  v = check_custom_formula(ctx, "z_hz++1");
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.message, "公式有误:运算符号后只能接指标或数据或括号");
  EXPECT_EQ(ctx.draw_store.recno(), ctx.draw_store.count());
}

TEST_F(list_conditions_test, the_value_offered_for_a_formula_is_its_value_at_the_last_draw) {
  // Starting on the first draw tells the two apart: its sum is 93, while the last draw gives 111.
  // The cursor is then left on the last draw.
  ctx.draw_store.go_to(1);
  EXPECT_EQ(formula_value_at_last_draw(ctx, "z_hz"), 3 + 13 + 15 + 22 + 25 + 33);
  EXPECT_EQ(ctx.draw_store.recno(), 3);
  // A formula that cannot be evaluated gives 0, the same as an empty one, so 0 alone does not tell
  // a failure from a real value.
  EXPECT_EQ(formula_value_at_last_draw(ctx, "z_hz++1"), 0);
  EXPECT_EQ(formula_value_at_last_draw(ctx, ""), 0);
}

TEST_F(list_conditions_test, quick_choice_by_remainder) {
  EXPECT_EQ(quick_choice_numbers("除三余零数", 33), (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33}));
  EXPECT_EQ(quick_choice_numbers("除五余四数", 20), (std::vector<int>{4, 9, 14, 19}));
  EXPECT_EQ(quick_choice_numbers("除四余一数", 9), (std::vector<int>{1, 5, 9}));
  // A text that is not one of the offered items gives an empty list, not an error.
  EXPECT_TRUE(quick_choice_numbers("除六余零数", 33).empty());
  EXPECT_TRUE(quick_choice_numbers("", 33).empty());
  EXPECT_EQ(quick_choice_items().size(), 12u);
}

TEST_F(list_conditions_test, count_texts) {
  tseqlist counts;
  counts.add(0);
  counts.add(2);
  EXPECT_EQ(picked_counts_text(counts), "0  2  ");
  EXPECT_EQ(modify_counts_text(counts), "0 2 ");
}

TEST_F(list_conditions_test, filter_helper_series_of_a_number_group) {
  EXPECT_EQ(self_group_caption({3, 7}), "号码组：03,07, 的出现奖号个数走势图（过滤助手）");
  ctx.draw_store.go_to(2);
  const handover_result s = hand_over(ctx, self_group_handover(ctx, {1, 2, 3}), {});
  EXPECT_EQ(s.handover.caption, "号码组：01,02,03, 的出现奖号个数走势图（过滤助手）");
  EXPECT_EQ(s.handover.range_low, 0);
  // The range runs up to the six main numbers of a draw, not just over the 1 to 2 found in the
  // series.
  EXPECT_EQ(s.handover.range_high, 6);
  // A count of numbers is no indicator: both analysed names are cleared.
  EXPECT_TRUE(s.handover.names_series);
  EXPECT_TRUE(s.handover.indicator_code.empty() && s.handover.formula.empty());
  // 01 · 02 03 · 03
  EXPECT_EQ(test_column_values(), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(ctx.draw_store.recno(), 2);  // back on its draw
}

TEST_F(list_conditions_test, filter_helper_series_of_tail_digits_with_and_without_the_once_flag) {
  EXPECT_EQ(tail_group_caption({3, 5}, true), "尾号组：3,5, 的出现个数走势图（过滤助手）(相同尾数仅计算一次)");
  EXPECT_EQ(tail_group_caption({3, 5}, false), "尾号组：3,5, 的出现个数走势图（过滤助手）");
  // The third draw is 03 13 15 22 25 33.
  hand_over(ctx, tail_group_handover(ctx, {3, 5}, true), {});
  // The third draw has the tails 3, 3, 5, 2, 5, 3: two different wanted digits with the flag, five
  // hits without it. The first draw has 5, 25 and 33, so 2 becomes 3.
  EXPECT_EQ(test_column_values(), (std::vector<int>{2, 1, 2}));
  hand_over(ctx, tail_group_handover(ctx, {3, 5}, false), {});
  EXPECT_EQ(test_column_values(), (std::vector<int>{3, 1, 5}));
}

}  // namespace
}  // namespace tesmira

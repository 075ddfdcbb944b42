/*
 * Checks how an indicator is listed, chosen and turned into a series. The fixed key list supplies
 * the entries; each entry text starts with its key, so the key can be read back from the chosen
 * text. Texts, ranges and series depend on the app_context, so the tests set its kind first. The
 * shape helper then writes one value per draw into test_column and hands over the range to show.
 */
#include "conditions/indicator_choice.h"

#include <gtest/gtest.h>

#include <set>

#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

TEST(indicator_choice, the_list_has_its_123_keys_each_known_to_the_catalogue) {
  const auto codes = selfsh_indicator_codes();
  // ASSERT ends the test on a wrong size, since the fixed indexes below would otherwise read past
  // the end.
  ASSERT_EQ(codes.size(), 123u);
  EXPECT_EQ(codes.front(), "z_hw");
  EXPECT_EQ(codes[36], "f_num1");
  EXPECT_EQ(codes[93], "xh21");
  EXPECT_EQ(codes.back(), "xc61");
  // The set drops repeats, so an equal size means that no key is listed twice.
  std::set<std::string_view> distinct(codes.begin(), codes.end());
  EXPECT_EQ(distinct.size(), 123u);
  for (std::string_view c : codes) EXPECT_NE(catalogue_find(c), nullptr) << c;
}

TEST(indicator_choice, entry_texts_name_the_key_and_give_it_back) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  // A name unlike 蓝号 is set so that the checks below would notice if it found its way into the
  // special-number entries.
  ctx.kind_table[0].special_group_name = "特别号";
  const std::string hw = selfsh_entry_text(ctx, "z_hw");
  EXPECT_EQ(hw.rfind("z_hw ", 0), 0u);
  EXPECT_NE(hw.find("主区和尾"), std::string::npos);
  EXPECT_NE(selfsh_entry_text(ctx, "xc61").find("线差6_1"), std::string::npos);
  EXPECT_NE(selfsh_entry_text(ctx, "z_num1yl_toall").find("红号一全局遗漏"), std::string::npos);
  // The special-number entries keep their own names.
  EXPECT_NE(selfsh_entry_text(ctx, "f_num1").find("蓝号"), std::string::npos);
  EXPECT_NE(selfsh_entry_text(ctx, "f_num1yl").find("蓝号遗漏"), std::string::npos);
  EXPECT_NE(selfsh_entry_text(ctx, "f_num1zf").find("蓝号振幅"), std::string::npos);
  for (std::string_view c : selfsh_indicator_codes()) EXPECT_EQ(selfsh_entry_code(selfsh_entry_text(ctx, c)), c);
}

TEST(indicator_choice, the_chosen_indicator_follows_the_radio_button) {
  EXPECT_EQ(selfsh_chosen_indicator(true, "z_hz       和值", "z_hw+1"), "z_hz");
  // With the list not chosen, the typed formula is taken as it stands, even when empty; the list
  // entry is no fallback.
  EXPECT_EQ(selfsh_chosen_indicator(false, "z_hz       和值", "z_hw+1"), "z_hw+1");
  EXPECT_EQ(selfsh_chosen_indicator(false, "z_hz       和值", ""), "");
}

TEST(indicator_choice, key_ranges_come_from_the_catalogue_for_the_kind) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  const value_range sp = selfsh_key_range(ctx, "f_num1");
  EXPECT_EQ(sp.low, 1);
  EXPECT_EQ(sp.high, 16);
  // This call loads ctx.indicator_info for the key, which the expected bounds are read from.
  zb_load_info(ctx, "z_hz");
  const value_range hz = selfsh_key_range(ctx, "z_hz");
  EXPECT_EQ(hz.low, ctx.indicator_info->lowest);
  EXPECT_EQ(hz.high, ctx.indicator_info->highest);
  EXPECT_LT(hz.low, hz.high);
  // Changing the kind moves the upper bound from 16 to 12, so a range must be asked for again
  // after a switch.
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  EXPECT_EQ(selfsh_key_range(ctx, "f_num1").high, 12);
}

TEST(indicator_choice, the_shape_helper_writes_the_series_and_widens_a_flat_one) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::random_rows(ctx, 60));
  ctx.draw_store.go_to(5);
  // z_jsgs (odd count) varies over random draws.
  handover_result s = hand_over(ctx, shape_helper_handover("z_jsgs"), {});
  EXPECT_EQ(s.handover.caption, "指标组合形态:z_jsgs（过滤助手）");
  EXPECT_FALSE(s.handover.names_series);
  // An odd count lies between 0 and 6, so these start values are replaced at the first draw.
  std::int32_t lo = 99, hi = -1;
  for (int i = 1; i <= ctx.draw_store.count(); ++i) {
    // The cursor must move first, because both the stored field and the fresh value are read at
    // the current draw.
    ctx.draw_store.go_to(i);
    const std::int32_t v = ctx.draw_store.work_field(test_column);
    EXPECT_EQ(v, zb_value_by_key(ctx, "z_jsgs")) << i;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(s.handover.range_low, lo);
  EXPECT_EQ(s.handover.range_high, hi);
  // A key the dispatcher does not resolve gives one value on every draw: the
  // range is widened by main_count - 1.
  s = hand_over(ctx, shape_helper_handover("no_such_key"), {});
  EXPECT_EQ(s.handover.range_high, s.handover.range_low + 5);
  // With 60 draws this is record 24: the hand-over does not go back to the draw it started from,
  // here the last one.
  EXPECT_EQ(ctx.draw_store.recno(), ctx.draw_store.count() - 36);
}

}  // namespace
}  // namespace tesmira

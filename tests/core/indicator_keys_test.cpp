/*
 * Checks the lookup of indicator values by text key. zb_value_by_key reads the draw under the
 * store's cursor, and keys with an ending such as yl, zf or ylzf walk back over earlier draws and
 * must leave the cursor where it was. The gs_ walks take a key or a formula, the zb_ ones a
 * function, and the tests hold these routes against each other at the same draw. resolved_key is a
 * prepared form of the lookup that must give the same values.
 */
#include "core/indicator_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/compound.h"
#include "core/formula.h"
#include "platform/conversion.h"
#include "test_history.h"

namespace tesmira {
namespace {

using test::fill_history;
using test::use_kind;

// Every test gets a fresh context for 6 main numbers from 1 to 33 and one special number from 1 to
// 16. A test that needs another kind calls use_kind again before it fills the history.
class indicator_keys_test : public ::testing::Test {
 protected:
  void SetUp() override { use_kind(ctx, 6, 1, 33, 1, 1, 16); }
  std::int32_t key(std::string_view k) { return zb_value_by_key(ctx, k); }
  app_context ctx;
};

TEST_F(indicator_keys_test, exact_keys_give_their_row_function) {
  // The cursor is on the last draw after filling, so the values below belong to the second row:
  // z_hz is 3 + 8 + 9 + 10 + 21 + 33 = 84. The first row matters to keys that look back, such as
  // z_cmgs, which counts the shared 9, 21 and 33.
  fill_history(ctx, {{2, 9, 15, 21, 28, 33, 4}, {3, 8, 9, 10, 21, 33, 7}});
  const std::vector<std::pair<const char*, std::int32_t>> cases = {
      {"z_num1", 3},   {"z_num6", 33},   {"f_num1", 7},     {"z_hz", 84},     {"z_hw", 4},
      {"z_wh", 24},    {"z_jsgs", 4},    {"z_dsgs", 2},     {"z_zsgs", 1},    {"z_ac", 8},
      {"z_cmgs", 3},   {"z_nmzs", 3},    {"z_pd", 1},       {"z_sd", 12},     {"z_aver", 14},
      {"z_maxlh", 3},  {"z_lmzs", 2},    {"z_c3y0", 4},     {"z_jjgs", 4},    {"f_hz", 7},
      {"f_pd", 3},     {"f_aver", 7},    {"z_num1_w", 3},   {"z_num5_w", 1},  {"z_num6_w", 3},
      {"xh21", 11},    {"xh61", 36},     {"xc61", 30},      {"xh71", 10},     {"z_xjhe", 12},
      {"z_num2yl_toall", 1},  // 8: draw 1 has 9, not 8, so one draw and the history ends
  };
  for (const auto& [k, v] : cases) EXPECT_EQ(key(k), v) << k;
}

TEST_F(indicator_keys_test, line_keys_follow_the_stored_order) {
  use_kind(ctx, 3, 1, 33, 0, 0, 0);
  // Deliberately not ascending, since sorting would change the results. xc21 is second minus
  // first, 5 - 10 = -5, and xc32 is 3 - 5 = -2, but xc31 gives 7 and not -7.
  fill_history(ctx, {{10, 5, 3}});
  EXPECT_EQ(key("xc31"), 7);
  EXPECT_EQ(key("xc21"), -5);  // signed
  EXPECT_EQ(key("xc32"), -2);  // signed
  EXPECT_EQ(key("xh21"), 15);
  EXPECT_EQ(key("xh32"), 8);
}

// -999 comes back as an ordinary value, not as an error, so a caller has to compare for it. Keys
// must match exactly: upper case or a trailing blank is enough to miss.
TEST_F(indicator_keys_test, unknown_keys_give_minus_999) {
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 7}});
  // Case, catalogue membership and the f_sdzf exception all matter; the
  // stub-free c_ step gives nothing for keys without a c_ tag.
  for (const char* k : {"z_abc", "Z_HZ", "", "z_hz ", "z_jsgsyl", "xh76zf", "f_sd", "f_sdzf",
                        "z_ylhzyl", "testzf"})
    EXPECT_EQ(key(k), -999) << k;
}

TEST_F(indicator_keys_test, test_key_reads_the_test_column) {
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 7}});
  ctx.draw_store.edit();
  ctx.draw_store.set_work_field(test_column, 1234);
  EXPECT_EQ(key("test"), 1234);
  // With more number fields than fit below the work columns, the numbers stay intact.
  use_kind(ctx, 7, 1, 35, 7, 1, 35);
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}});
  ctx.draw_store.set_work_field(test_column, -5);
  EXPECT_EQ(key("test"), -5);
  // All 14 numbers of this kind are stored, and field 10 must still hold its number after the
  // write to the test column.
  EXPECT_EQ(ctx.draw_store.field(10), 10);
}

TEST_F(indicator_keys_test, suffix_keys_at_the_first_and_second_draw) {
  // The main sums are 84, 109 and 110, and the first number goes 3, 3, 4. The expected values
  // below follow from these.
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 7}, {3, 9, 15, 21, 28, 33, 7}, {4, 9, 15, 21, 28, 33, 7}});
  ctx.draw_store.go_to(1);
  EXPECT_EQ(key("z_hzzf"), key("z_hz"));  // |value| at the first draw
  EXPECT_EQ(key("xh31zf"), key("xh31"));
  // With no earlier draw to count, an omission is 0, and so is its amplitude.
  for (const char* k : {"z_num1yl", "z_num1ylzf", "z_hzyl", "f_num1yl", "z_hzylzf"}) EXPECT_EQ(key(k), 0) << k;
  ctx.draw_store.go_to(2);
  EXPECT_EQ(key("z_num1yl"), 0);  // both begin with 3
  // Draw 2 has 9 in second place and draw 1 has 8, so one draw is passed before the history ends.
  EXPECT_EQ(key("z_num2yl"), 1);
  EXPECT_EQ(key("z_num2zf"), 1);
  // The amplitude is the absolute difference from the draw before.
  EXPECT_EQ(key("z_hzzf"), 109 - 84);
  EXPECT_EQ(key("f_num1zf"), 0);
  ctx.draw_store.go_to(3);
  EXPECT_EQ(key("z_num1yl"), 2);  // 4 never seen: both earlier draws
  EXPECT_EQ(key("z_num2yl"), 0);
  EXPECT_EQ(key("z_num1ylzf"), 2);  // |2 - 0|
  EXPECT_EQ(key("z_num2ylzf"), 1);  // |0 - 1|
  EXPECT_EQ(ctx.draw_store.recno(), 3);
}

// Only the end of a key picks the walk, and the rest is its base: z_hzylzf ends in ylzf and
// becomes the omission amplitude of z_hz, while z_ylhzzf has yl inside its name but ends in zf, so
// it is a plain amplitude of z_ylhz.
TEST_F(indicator_keys_test, suffix_rules_take_the_right_base) {
  fill_history(ctx, test::random_rows(ctx, 60, 3));
  struct rule_case {
    const char* key;
    const char* base;
    std::int32_t (*walk)(app_context&, std::string_view);
  };
  const std::vector<rule_case> cases = {
      {"z_hzylzf", "z_hz", &gs_omission_amplitude},   {"z_num5ylzf", "z_num5", &gs_omission_amplitude},
      {"z_num6ylzf", "z_num6", &gs_omission_amplitude},
      {"f_num1ylzf", "f_num1", &gs_omission_amplitude}, {"z_ylhzzf", "z_ylhz", &gs_amplitude},
      {"z_dsgszf", "z_dsgs", &gs_amplitude},           {"xh31zf", "xh31", &gs_amplitude},
      {"xc61zf", "xc61", &gs_amplitude},               {"z_c5yshezf", "z_c5yshe", &gs_amplitude},
      {"z_num4yl", "z_num4", &gs_omission},            {"f_num1yl", "f_num1", &gs_omission},
      {"z_averyl", "z_aver", &gs_omission},            {"z_hwyl", "z_hw", &gs_omission},
  };
  // Draws 1 and 2 are where a walk has no or just one earlier draw; 60 is the end of the history.
  for (int r : {1, 2, 17, 60}) {
    for (const auto& c : cases) {
      ctx.draw_store.go_to(r);
      // There is no go_to between this walk and the key lookup, so the walk itself must return the
      // cursor for both to read the same draw.
      const std::int32_t expected = c.walk(ctx, c.base);
      EXPECT_EQ(key(c.key), expected) << c.key << " at " << r;
      EXPECT_EQ(ctx.draw_store.recno(), r) << c.key;
    }
  }
}

TEST_F(indicator_keys_test, omission_of_a_value_never_seen_is_all_earlier_draws) {
  test::history_rows rows;
  for (int i = 0; i < 9; ++i) rows.push_back({1, 2, 3, 4, 5, 6, 1});
  rows.push_back({33, 2, 3, 4, 5, 6, 1});
  fill_history(ctx, rows);
  // The first nine draws have 1 here and the tenth has 33, so the walk passes all nine without a
  // match. The sums, 21 against 53, never match either.
  EXPECT_EQ(gs_omission(ctx, "z_num1"), 9);
  EXPECT_EQ(gs_omission(ctx, "z_hz"), 9);
  EXPECT_EQ(key("z_num1yl"), 9);
  EXPECT_EQ(ctx.draw_store.recno(), 10);
}

TEST_F(indicator_keys_test, walks_put_the_cursor_back) {
  fill_history(ctx, test::random_rows(ctx, 50, 11));
  for (const char* k : {"z_lwr_lmgs", "z_hzyl", "z_hzylzf", "z_ylhzzf", "z_num1yl_toall", "z_cmgszf"}) {
    ctx.draw_store.go_to(30);
    // The issue is compared along with the position, to show that the record under the cursor is
    // the same one as before.
    const std::int32_t issue = ctx.draw_store.field(0);
    key(k);
    EXPECT_EQ(ctx.draw_store.recno(), 30) << k;
    EXPECT_EQ(ctx.draw_store.field(0), issue) << k;
  }
  ctx.draw_store.edit();
  key("z_lwr_lmgs");
  // The position is restored but an edit is not resumed: after the walk the store is in state_key.
  EXPECT_EQ(ctx.draw_store.state(), state_key);
}

TEST_F(indicator_keys_test, formula_walks_equal_the_key_walks) {
  fill_history(ctx, test::random_rows(ctx, 80, 5));
  for (int r : {1, 2, 40, 80}) {
    ctx.draw_store.go_to(r);
    // A formula goes through the evaluator, a bare key through its function.
    EXPECT_EQ(gs_omission(ctx, "z_hz%10"), gs_omission(ctx, "z_hw")) << r;
    // Adding 0, multiplying by 1 or putting brackets round a key leaves its value alone but makes
    // it a formula, which sends it through the evaluator.
    EXPECT_EQ(gs_amplitude(ctx, "z_hz+0"), key("z_hzzf")) << r;
    EXPECT_EQ(gs_omission_amplitude(ctx, "(z_hz)"), key("z_hzylzf")) << r;
    EXPECT_EQ(gs_amplitude_omission(ctx, "z_hz"), gs_omission(ctx, "getzf(z_hz)")) << r;
    EXPECT_EQ(gs_amplitude_omission(ctx, "z_hz*1"), gs_amplitude_omission(ctx, "z_hz")) << r;
    EXPECT_EQ(ctx.draw_store.recno(), r);
  }
  ctx.draw_store.go_to(1);
  // An unknown key is the constant -999: its amplitude at the first draw is 999.
  EXPECT_EQ(gs_amplitude(ctx, "nokey"), 999);
  // The cursor is on draw 1 with nothing before it, so this and the empty formula below give 0;
  // what counts is that neither throws.
  EXPECT_EQ(gs_omission(ctx, "nokey"), 0);
  // A formula with an error still walks with the value it reached.
  EXPECT_EQ(gs_omission(ctx, ""), 0);
}

TEST_F(indicator_keys_test, a_conversion_error_inside_a_walk_leaves_the_cursor) {
  fill_history(ctx, test::random_rows(ctx, 10, 4));
  for (auto walk : {&gs_omission, &gs_amplitude, &gs_omission_amplitude, &gs_amplitude_omission}) {
    ctx.draw_store.go_to(6);
    // The bracket part lacks its second number, so the conversion fails during the walk. The
    // exception must reach the caller, with the cursor back on draw 6.
    EXPECT_THROW(walk(ctx, "[1-]z_hz"), conversion_error);
    EXPECT_EQ(ctx.draw_store.recno(), 6);
  }
}

TEST_F(indicator_keys_test, the_function_walks_equal_the_formula_walks) {
  fill_history(ctx, test::random_rows(ctx, 40, 9));
  for (int r : {1, 2, 39}) {
    ctx.draw_store.go_to(r);
    // The + 0 keeps the right-hand side on the evaluator route, so a function pointer is compared
    // with a formula and not with the same function.
    EXPECT_EQ(zb_omission_of(ctx, &zb_main_sum), gs_omission(ctx, "z_hz+0"));
    EXPECT_EQ(zb_amplitude_of(ctx, &zb_odd_count), gs_amplitude(ctx, "z_jsgs+0"));
    EXPECT_EQ(zb_omission_amplitude_of(ctx, &zb_main1), gs_omission_amplitude(ctx, "z_num1+0"));
    EXPECT_EQ(zb_call(&zb_main_sum, ctx), key("z_hz"));
  }
}

TEST_F(indicator_keys_test, c_keys_go_to_the_compound_step) {
  fill_history(ctx, {{3, 8, 9, 10, 21, 33, 7}, {2, 9, 15, 21, 28, 33, 4}});
  for (const char* k : {"c_cz_1", "c_fq_0_3_2", "c_ylz_1_0_3", "x_c_hz_20"}) {
    // An empty result from the compound step turns into -999 in the dispatcher, and value_or does
    // the same here.
    const std::int32_t expected = zb_compound_by_key(ctx, k).value_or(-999);
    EXPECT_EQ(key(k), expected) << k;
    // These keys have no plain function to point to, yet a resolved_key built from one must still
    // give the value.
    EXPECT_EQ(resolve_key(k), nullptr) << k;
    EXPECT_EQ(resolved_key(k)(ctx), expected) << k;
  }
}

// The resolved form must agree with the dispatcher on every catalogue key at
// every draw; it is what the filter and the evaluator call.
TEST_F(indicator_keys_test, resolved_keys_equal_the_dispatcher) {
  fill_history(ctx, test::random_rows(ctx, 30, 21));
  int unresolved = 0;
  for (const catalogue_entry& e : indicator_catalogue()) {
    const resolved_key rk(e.code);
    if (rk.function() == nullptr) {
      ++unresolved;
      EXPECT_TRUE(e.code == "f_sd" || e.code == "f_sdzf") << e.code;
    }
    for (int r = 1; r <= 30; r += 4) {
      ctx.draw_store.go_to(r);
      const std::int32_t a = rk(ctx);
      // The cursor is set again so that the dispatcher reads the same draw whatever the resolved
      // call did to it.
      ctx.draw_store.go_to(r);
      ASSERT_EQ(a, key(e.code)) << e.code << " at " << r;
    }
  }
  // The check inside the loop would also pass if no entry were unresolved; the count makes sure
  // there are exactly two.
  EXPECT_EQ(unresolved, 2);
  EXPECT_NE(resolve_key("test"), nullptr);
}

}  // namespace
}  // namespace tesmira

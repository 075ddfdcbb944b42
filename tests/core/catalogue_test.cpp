/*
 * Checks the indicator catalogue and the name and range that zb_load_info works out from it for
 * the current kind. Each test writes a kind into slot 0 of its own context and makes it current,
 * then loads keys and reads the result from ctx.indicator_info. That record is shared by
 * successive loads, so it must be read before the next one. Some tests rely on this carry-over,
 * since unknown keys and certain line keys leave parts of the previous result in place.
 */
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/kinds.h"

namespace tesmira {
namespace {

// Slot 0 starts from the defaults, so fields not set here have known values. The kind is made
// current last, after its fields are filled in. The counts and limits are stored in eight bits, so
// arguments must stay within 0 to 255.
void make_kind(app_context& ctx, const std::string& name, int m, int n, int s, int smax) {
  tcpstyle& k = ctx.kind_table[0];
  k = default_kind(0);
  k.name = name;
  k.main_count = static_cast<std::uint8_t>(m);
  k.main_min = 1;
  k.main_max = static_cast<std::uint8_t>(n);
  k.special_count = static_cast<std::uint8_t>(s);
  k.special_min = 1;
  k.special_max = static_cast<std::uint8_t>(smax);
  k.has_special = s > 0 ? 1 : 0;
  make_kind_current(ctx, 0);
}

struct range_case {
  const char* key;
  const char* name;
  std::int32_t lowest, highest;
};

void expect_ranges(app_context& ctx, const std::vector<range_case>& cases) {
  for (const range_case& c : cases) {
    // ASSERT_TRUE leaves this helper at the first key that fails to load, which skips the
    // remaining rows; the calling test itself carries on.
    ASSERT_TRUE(zb_load_info(ctx, c.key)) << c.key;
    EXPECT_EQ(ctx.indicator_info->code, c.key);
    EXPECT_EQ(ctx.indicator_info->name, c.name) << c.key;
    EXPECT_EQ(ctx.indicator_info->lowest, c.lowest) << c.key;
    EXPECT_EQ(ctx.indicator_info->highest, c.highest) << c.key;
  }
}

TEST(catalogue_test, holds_239_distinct_keys) {
  const auto rows = indicator_catalogue();
  ASSERT_EQ(rows.size(), 239u);
  std::set<std::string_view> codes;
  for (const catalogue_entry& e : rows) {
    // insert reports false for a repeated key, which is how duplicates are caught. The address
    // comparison requires catalogue_find to return the table's own row, not a copy or an earlier
    // match.
    EXPECT_TRUE(codes.insert(e.code).second) << e.code;
    EXPECT_EQ(catalogue_find(e.code), &e);
    EXPECT_FALSE(e.name.empty()) << e.code;
  }
  EXPECT_EQ(catalogue_find("test"), nullptr);
  // Lookup respects case: z_hz is a key, Z_HZ is not.
  EXPECT_EQ(catalogue_find("Z_HZ"), nullptr);
}

TEST(catalogue_test, ranges_for_6_of_33) {
  app_context ctx;
  make_kind(ctx, "双色球", 6, 33, 1, 16);
  // Several limits follow from the kind: 198 is 6 * 33, and xh21 runs from 1 + 2 = 3 to 32 + 33 =
  // 65. Keys for a seventh number still load although this kind draws six.
  expect_ranges(ctx, {
                         {"z_aver", "主区平均值", 3, 30},
                         {"z_zdjj", "主区最大邻位间距", 1, 32},
                         {"z_xjhe", "小奇数和值", 0, 198},
                         {"z_dsgs", "主区大数个数", 0, 6},
                         {"f_num1", "蓝号", 1, 16},
                         {"f_num1zf", "蓝号振幅", 0, 16},
                         {"f_num1yl", "蓝号遗漏", 0, 150},
                         {"z_num1", "红号一", 1, 33},
                         {"z_num7zf", "红号七振幅", 0, 33},
                         {"z_lmzs", "主区连码组数", 0, 5},
                         {"z_jjgs", "主区邻位间距个数", 1, 5},
                         {"z_wzgs", "主区尾组个数", 2, 6},
                         {"z_hz", "主区和值", 30, 180},
                         {"xh61zf", "线和6_1(极和)振幅", 0, 65},
                         {"xc61zf", "线差6_1(极差)振幅", 0, 32},
                         {"xh21", "线和2_1", 3, 65},
                         {"xc53", "线差5_3", 1, 32},
                         {"z_c4y3", "除4余3个数", 0, 6},
                         {"z_c3yshe", "主区除三余数和", 0, 14},
                         {"z_jshezf", "主区奇数和振幅", 0, 150},
                         {"z_2lhezf", "主区2路和振幅", 0, 160},
                         {"z_num7yl_toall", "红号七全局遗漏", 0, 150},
                         {"z_ylhzzf", "遗漏和值振幅", 0, 100},
                         {"z_hzylzf", "主区和值遗漏振幅", 0, 500},
                         {"z_averyl", "主区均值遗漏", 0, 150},
                         {"z_3fq_2qgs", "三分区的二区个数", 0, 6},
                         {"f_sdzf", "副区散度振幅", 0, 16},
                     });
}

TEST(catalogue_test, ranges_for_5_of_35) {
  app_context ctx;
  make_kind(ctx, "超级大乐透", 5, 35, 2, 12);
  // The same keys under another kind show which limits move: z_lmzs drops from 5 to 4 with one
  // number fewer, and f_num1 now ends at 12. z_hz stays at 30 to 180 for both kinds. f_num2 starts
  // at 2.
  expect_ranges(ctx, {
                         {"z_aver", "主区平均值", 3, 32},
                         {"z_zdjj", "主区最大邻位间距", 1, 34},
                         {"z_dhhe", "大合数和值", 0, 175},
                         {"z_dsgs", "主区大数个数", 0, 5},
                         {"f_num1", "副号一", 1, 12},
                         {"f_num2", "副号二", 2, 12},
                         {"z_num1", "红号一", 1, 35},
                         {"z_lmzs", "主区连码组数", 0, 4},
                         {"z_nmzs", "主区邻码组数", 0, 5},
                         {"z_maxlh", "最大升序连号", 1, 5},
                         {"z_lwr_rmgs", "热码个数", 0, 5},
                         {"z_lmzszf", "主区连码组数振幅", 0, 4},
                         {"z_hz", "主区和值", 30, 180},
                     });
}

TEST(catalogue_test, special_group_name_of_other_kinds) {
  app_context ctx;
  // The sizes equal those of the 6 of 33 test, so the different name for f_num1 can come only from
  // the kind's name. In the second case a single trailing blank is enough to lose the special
  // name.
  make_kind(ctx, "自定义彩种0", 6, 33, 1, 16);
  ASSERT_TRUE(zb_load_info(ctx, "f_num1"));
  EXPECT_EQ(ctx.indicator_info->name, "特别号");
  make_kind(ctx, "双色球 ", 6, 33, 1, 16);  // names compare whole
  zb_load_info(ctx, "f_num1");
  EXPECT_EQ(ctx.indicator_info->name, "特别号");
}

TEST(catalogue_test, keys_outside_the_catalogue_change_only_the_code) {
  app_context ctx;
  make_kind(ctx, "双色球", 6, 33, 1, 16);
  // A valid key is loaded first to give the record a known name and range that the failing loads
  // could disturb.
  ASSERT_TRUE(zb_load_info(ctx, "z_hz"));
  for (const char* k : {"test", "c_cz_1", "z_abc", ""}) {
    EXPECT_FALSE(zb_load_info(ctx, k));
    // The code is replaced even though the load returns false, so a caller must check the result
    // before using the name and range beside it.
    EXPECT_EQ(ctx.indicator_info->code, k);
    EXPECT_EQ(ctx.indicator_info->name, "主区和值") << k;
    EXPECT_EQ(ctx.indicator_info->lowest, 30) << k;
    EXPECT_EQ(ctx.indicator_info->highest, 180) << k;
  }
}

TEST(catalogue_test, seventh_position_line_keys_keep_the_previous_range) {
  app_context ctx;
  make_kind(ctx, "双色球", 6, 33, 1, 16);
  // This load supplies the range of 0 to 14 that the next two keys are expected to inherit.
  zb_load_info(ctx, "z_ac");
  // The key is in the catalogue, so loading succeeds and sets the name, but the limits are left
  // alone. A result of true therefore doesn't prove that the range belongs to the key. xc71
  // inherits the same 14 through xh76.
  ASSERT_TRUE(zb_load_info(ctx, "xh76"));
  EXPECT_EQ(ctx.indicator_info->name, "线和7_6");
  EXPECT_EQ(ctx.indicator_info->lowest, 0);
  EXPECT_EQ(ctx.indicator_info->highest, 14);
  ASSERT_TRUE(zb_load_info(ctx, "xc71"));
  EXPECT_EQ(ctx.indicator_info->name, "线差7_1");
  EXPECT_EQ(ctx.indicator_info->highest, 14);
}

}  // namespace
}  // namespace tesmira

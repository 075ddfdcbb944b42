/*
 * Checks how a lottery kind is named, defaulted and made current, and how numbers are turned into
 * fixed-width text. A kind sits in the context's table. make_kind_current copies its limits into
 * ctx.kind, fills in the group names of that table entry and sets the field layout of the draw
 * stores. The layout depends on how many main and special numbers the kind draws, so the kind
 * tests check the stores along with the copied fields. Each test builds its own kind or context,
 * so the order of the tests does not matter.
 */
#include "core/kinds.h"

#include <gtest/gtest.h>

#include "core/app_context.h"

namespace tesmira {

TEST(kinds, group_names_follow_the_name_exactly) {
  tcpstyle k;
  k.name = "双色球";
  kind_set_group_names(k);
  EXPECT_EQ(k.main_group_name, "红号");
  EXPECT_EQ(k.special_group_name, "蓝号");
  k.name = "超级大乐透";
  kind_set_group_names(k);
  EXPECT_EQ(k.main_group_name, "主号");
  EXPECT_EQ(k.special_group_name, "副号");
  // The trailing spaces matter: only an exact name gets its own labels. The same k is reused, so
  // each pass must also overwrite the labels left by the one before.
  for (const char* other : {"双色球 ", "超级大乐透 ", "自定义彩种0", ""}) {
    k.name = other;
    kind_set_group_names(k);
    EXPECT_EQ(k.main_group_name, "主号") << other;
    EXPECT_EQ(k.special_group_name, "特别号") << other;
  }
}

TEST(kinds, default_kind_is_six_of_33_and_one_of_16) {
  const tcpstyle k = default_kind(20);
  EXPECT_EQ(k.name, "自定义彩种20");
  EXPECT_EQ(k.main_count, 6);
  EXPECT_EQ(k.main_min, 1);
  EXPECT_EQ(k.main_max, 33);
  EXPECT_EQ(k.special_count, 1);
  EXPECT_EQ(k.special_min, 1);
  EXPECT_EQ(k.special_max, 16);
  EXPECT_EQ(k.has_special, 1);
  EXPECT_EQ(k.kind_type, 1);
  // The group names stay empty here because kind_set_group_names fills them, which
  // make_kind_current brings about for the chosen entry.
  EXPECT_TRUE(k.main_group_name.empty());
  EXPECT_TRUE(k.special_group_name.empty());
}

TEST(kinds, make_kind_current_copies_the_kind_into_the_context) {
  app_context ctx;
  tcpstyle& k = ctx.kind_table[3];
  k.name = "超级大乐透";
  k.main_count = 5;
  k.main_min = 1;
  k.main_max = 35;
  k.special_count = 2;
  k.special_min = 1;
  k.special_max = 12;
  k.has_special = 1;
  make_kind_current(ctx, 3);
  EXPECT_EQ(ctx.kind.index, 3);
  EXPECT_EQ(ctx.kind.main_count, 5);
  EXPECT_EQ(ctx.kind.main_min, 1);
  EXPECT_EQ(ctx.kind.main_max, 35);
  EXPECT_EQ(ctx.kind.special_count, 2);
  EXPECT_EQ(ctx.kind.special_min, 1);
  EXPECT_EQ(ctx.kind.special_max, 12);
  EXPECT_TRUE(ctx.kind.has_special);
  EXPECT_EQ(ctx.kind_table[3].main_group_name, "主号");
  EXPECT_EQ(ctx.kind_table[3].special_group_name, "副号");
  EXPECT_EQ(ctx.draw_store.number_fields(), 7);
  EXPECT_FALSE(ctx.draw_store.work_columns_apart());
  // The other entries keep their group names.
  EXPECT_TRUE(ctx.kind_table[0].main_group_name.empty());
}

TEST(kinds, a_kind_without_special_numbers_has_special_count_0) {
  app_context ctx;
  tcpstyle& k = ctx.kind_table[1];
  k.name = "七星";
  k.main_count = 7;
  k.special_count = 3;  // stored, but the kind draws none
  k.has_special = 0;
  make_kind_current(ctx, 1);
  EXPECT_EQ(ctx.kind.special_count, 0);
  EXPECT_FALSE(ctx.kind.has_special);
  // 7 main numbers plus 0 special ones. Counting the stored 3 would give 10 fields and so move the
  // work columns apart.
  EXPECT_EQ(ctx.draw_store.number_fields(), 7);
  EXPECT_EQ(ctx.kind_table[1].special_group_name, "特别号");
}

TEST(kinds, more_than_nine_numbers_keep_the_work_columns_apart_in_every_store) {
  app_context ctx;
  ctx.kind_table[2].main_count = 7;
  ctx.kind_table[2].special_count = 7;
  make_kind_current(ctx, 2);
  // 7 + 7 = 14 fields. The loop covers four stores so that one left on the old layout is noticed.
  for (const t_s_dm* s : {&ctx.draw_store, &ctx.held_draw_store, &ctx.transform_map_store, &ctx.transform_work_store}) {
    EXPECT_EQ(s->number_fields(), 14);
    EXPECT_TRUE(s->work_columns_apart());
  }
  EXPECT_THROW(make_kind_current(ctx, 21), std::out_of_range);
  EXPECT_THROW(make_kind_current(ctx, -1), std::out_of_range);
  // The two rejected indexes must leave the earlier choice in place.
  EXPECT_EQ(ctx.kind.index, 2);
}

TEST(kinds, num_two_digits) {
  EXPECT_EQ(num_two_digits(0), "00");
  EXPECT_EQ(num_two_digits(7), "07");
  EXPECT_EQ(num_two_digits(9), "09");
  EXPECT_EQ(num_two_digits(10), "10");
  // The minus sign takes one of the two places, so -1 gets no zero; 123 is longer than two and is
  // not cut.
  EXPECT_EQ(num_two_digits(-1), "-1");
  EXPECT_EQ(num_two_digits(-3), "-3");
  EXPECT_EQ(num_two_digits(123), "123");
}

TEST(kinds, num_pad) {
  EXPECT_EQ(num_pad(7, 3, true), "  7");
  EXPECT_EQ(num_pad(7, 3, false), "007");
  // The width is exact, not a minimum: longer text loses characters on the left, so 123 at width 2
  // becomes "23" and width 0 leaves nothing. Padding goes before the sign, as in "00-5".
  EXPECT_EQ(num_pad(123, 2, false), "23");
  EXPECT_EQ(num_pad(12345, 3, false), "345");
  EXPECT_EQ(num_pad(-5, 4, false), "00-5");
  EXPECT_EQ(num_pad(-5, 4, true), "  -5");
  EXPECT_EQ(num_pad(42, 2, true), "42");
  EXPECT_EQ(num_pad(5, 0, false), "");
}

}  // namespace tesmira

#include "analysis/indicator_trend.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

std::vector<std::int32_t> issues_of(std::size_t n) {
  std::vector<std::int32_t> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(2020001 + static_cast<std::int32_t>(i));
  return v;
}

std::vector<std::int32_t> feature_values(const std::vector<std::int32_t>& values, const trend_feature& f) {
  t_s_zsd a, b;
  fill_trend_charts(values, issues_of(values.size()), "和值", f, a, b);
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; i <= b.last; ++i) out.push_back(b.value(i));
  return out;
}

trend_feature listed(int item) { return {trend_feature_kind::listed, item}; }

TEST(indicator_trend, feature_values_of_each_feature) {
  const std::vector<std::int32_t> values = {7, 8, -7, 13, 8, 8, 21};
  struct row {
    trend_feature f;
    std::vector<std::int32_t> expected;
  };
  trend_feature big{trend_feature_kind::big_small};
  big.middle = 8;
  trend_feature by5{trend_feature_kind::remainder};
  by5.divisor = 5;
  const row rows[] = {
      // Negative values count as their absolute values: -7 is odd.
      {listed(0), {2, 1, 2, 2, 1, 1, 2}},
      {listed(1), {2, 1, 2, 2, 1, 1, 1}},  // 7 and 13 prime, 21 composite
      {listed(2), {2, 3, 2, 2, 3, 3, 1}},
      {listed(3), {7, 8, 7, 3, 8, 8, 1}},
      {listed(4), {7, 1, 1, 6, 5, 0, 13}},   // the first its own value
      {listed(5), {0, 1, 1, 3, 2, 0, 6}},    // points back to the same value
      {listed(6), {0, 1, 0, 2, 1, 2, 6}},
      {big, {1, 2, 1, 2, 2, 2, 2}},
      {by5, {2, 3, 2, 3, 3, 3, 1}},
  };
  for (const row& r : rows) EXPECT_EQ(feature_values(values, r.f), r.expected) << trend_feature_name(r.f);
}

TEST(indicator_trend, big_and_small_split_at_the_middle_value) {
  trend_feature big{trend_feature_kind::big_small};
  big.middle = 17;
  EXPECT_EQ(feature_values({16, 17}, big), (std::vector<std::int32_t>{1, 2}));
}

TEST(indicator_trend, titles_names_and_ranges_of_a_named_feature) {
  t_s_zsd a, b;
  fill_trend_charts({7, 8, 9}, issues_of(3), "和值", listed(0), a, b);
  EXPECT_EQ(a.title, "和值");
  EXPECT_EQ(b.title, "和值的奇偶");
  ASSERT_TRUE(b.named_values);
  EXPECT_EQ(b.label_count, 2);
  EXPECT_EQ(b.label_texts[1], "偶");
  EXPECT_EQ(b.label_texts[2], "奇");
  EXPECT_FALSE(prepare_trend_ranges(a, b, 6));
  EXPECT_EQ(b.ymin, 0);
  EXPECT_EQ(b.ymax, 3);
  EXPECT_EQ(a.ymin, 7);
  EXPECT_EQ(a.ymax, 9);
  trend_feature by7{trend_feature_kind::remainder};
  by7.divisor = 7;
  fill_trend_charts({7, 8, 9}, issues_of(3), "和值", by7, a, b);
  EXPECT_EQ(b.title, "和值的除7余数");
  EXPECT_FALSE(b.named_values);
}

TEST(indicator_trend, compact_display_of_a_constant_widens_by_the_main_count) {
  t_s_zsd a, b;
  std::vector<std::int32_t> values(100, 5);
  values[0] = 40;  // outside the points shown
  fill_trend_charts(values, issues_of(values.size()), "x", listed(3), a, b);
  a.y_mode = b.y_mode = 1;
  prepare_trend_ranges(a, b, 6);
  EXPECT_EQ(a.first_shown, 40);  // the last 61 points
  EXPECT_EQ(a.ymin, 5);
  EXPECT_EQ(a.ymax, 10);
  // 常规显示 takes every point; 限制y轴最大值 the limit as its top.
  a.y_mode = 0;
  prepare_trend_ranges(a, b, 6);
  EXPECT_EQ(a.ymax, 40);
  a.y_mode = 2;
  a.y_limit = 20;
  prepare_trend_ranges(a, b, 6);
  EXPECT_EQ(a.ymin, 5);
  EXPECT_EQ(a.ymax, 20);
}

TEST(indicator_trend, a_short_history_starts_at_point_one_and_an_unknown_key_is_inaccessible) {
  t_s_zsd a, b;
  fill_trend_charts({-999, -999, -999}, issues_of(3), "x", listed(0), a, b);
  EXPECT_TRUE(prepare_trend_ranges(a, b, 6));
  EXPECT_EQ(a.first_shown, 1);
  EXPECT_EQ(b.first_shown, 1);
  EXPECT_EQ(a.ymin, 0);
  EXPECT_EQ(a.ymax, 999);
}

TEST(indicator_trend, the_tree_takes_key_and_name_of_every_item) {
  const std::vector<std::vector<std::string>> lists = {
      {"z_hz    和值", "  z_jo   奇偶  "}, {}, {}, {}, {}, {}, {}, {}, {"f_num1    蓝号"}, {"[z_hz]+1        我的"}};
  const auto tree = indicator_trend_tree(lists, "蓝号");
  ASSERT_EQ(tree.size(), 10u);
  EXPECT_EQ(tree[0].name, "常规系列");
  EXPECT_EQ(tree[8].name, "蓝号系列");
  EXPECT_EQ(tree[9].name, "保存的自定义指标");
  ASSERT_EQ(tree[0].items.size(), 2u);
  EXPECT_EQ(tree[0].items[1].key, "z_jo");
  EXPECT_EQ(tree[0].items[1].name, "奇偶");
  EXPECT_EQ(tree[9].items[0].key, "[z_hz]+1");
  EXPECT_EQ(tree[9].items[0].name, "我的");
}

TEST(indicator_trend, statistics_lines) {
  t_s_zsd a, b;
  fill_trend_charts({3, 3, 4, 6, 2, 2, 2}, issues_of(7), "和值", listed(0), a, b);
  const std::vector<std::string> lines = trend_statistics(a, b);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "和值统计结果：（最小值：2；最大值：6；中间值：4）；（最小遗传：0；最大遗传：2；当前遗传：2）；"
            "（最小升序：0；最大升序：2；当前升序：0）；（最小降序：0；最大降序：3；当前降序：3）；");
  EXPECT_EQ(lines[2], "（统计范围：从2020001至2020007）");
  // Over the points shown.
  a.statistics_range = 1;
  a.first_shown = 3;
  a.points_shown = 3;
  EXPECT_EQ(trend_statistics(a, b)[2], "（统计范围：从2020003至2020005）");
}

TEST(indicator_trend, places_follow_what_is_shown) {
  t_s_zsd a, b;
  fill_trend_charts({3, 4}, issues_of(2), "x", listed(0), a, b);
  place_trend_charts(a, b, trend_show::both, 1000, 800, 12);
  EXPECT_EQ(a.bitmap_rect, (rect{10, 10, 980, 380}));
  EXPECT_EQ(b.bitmap_rect, (rect{10, 410, 980, 780}));
  EXPECT_EQ(a.plot, (rect{30, 22, 960, 348}));
  EXPECT_EQ(a.line_colour, colors::blue);
  EXPECT_EQ(b.line_colour, colors::red);
  EXPECT_TRUE(a.enabled && b.enabled);
  place_trend_charts(a, b, trend_show::feature_only, 1000, 800, 12);
  EXPECT_FALSE(a.enabled);
  EXPECT_EQ(b.bitmap_rect, (rect{10, 10, 980, 780}));
}

}  // namespace
}  // namespace tesmira

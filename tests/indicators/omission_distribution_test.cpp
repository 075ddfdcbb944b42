#include "indicators/omission_distribution.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "core/test_history.h"
#include "indicators/value_omissions.h"
#include "indicators/zone_listing.h"

namespace tesmira {
namespace {

using test::fill;
using test::issue;

omission_distribution build(app_context& ctx, int draws, std::int32_t low, std::int32_t high, int order = 0,
                            int zones = 2, int from = 1) {
  value_omissions stats;
  compute_value_omissions(ctx, stats, issue(from), issue(draws), low, high);
  omission_distribution_options o;
  o.from_issue = issue(from);
  o.to_issue = issue(draws);
  o.range_low = low;
  o.range_high = high;
  o.order = order;
  o.zone_count = zones;
  return build_omission_distribution(ctx, stats, o);
}

TEST(OmissionDistribution, RowsOfTheStretchWithHitsCountsAndHiddenColumns) {
  app_context ctx;
  fill(ctx, {3, 3, 1, 5, 2});
  ctx.draw_store.go_to(2);
  const omission_distribution d = build(ctx, 5, 1, 5);
  ASSERT_FALSE(d.too_wide);
  const omission_table& t = d.table;
  ASSERT_EQ(t.grid_cols(), 5 + 5);
  ASSERT_EQ(t.grid_rows(), 1 + 5 + 6);
  EXPECT_EQ(t.text(0, 0), "期号");
  EXPECT_EQ(t.text(1, 0), "开奖号");
  EXPECT_EQ(t.text(2, 0), "指标值");
  EXPECT_EQ(t.text(3, 0), "1");
  EXPECT_EQ(t.text(0, 1), "2020001");
  EXPECT_EQ(t.text(1, 1), "01 02 03 04 05 06 | 07 ");
  EXPECT_EQ(t.text(2, 1), "3");
  // Row 1: non-hits "1"; 3 hit twice in a row, then "1" after it.
  EXPECT_EQ(t.text(3, 1), "1");
  EXPECT_EQ(t.text(5, 1), "3");
  EXPECT_EQ(t.text(5, 2), "3");
  EXPECT_EQ(t.text(5, 3), "1");
  EXPECT_EQ(t.text(4, 5), "2");    // 2 hit in the last row
  EXPECT_EQ(t.text(3, 5), "2");    // 1 hit in row 3: two rows since
  // The hidden columns: the hit's grid column and the row's number.
  EXPECT_EQ(t.text(8, 1), "5");
  EXPECT_EQ(t.text(9, 1), "1");
  EXPECT_EQ(t.text(8, 4), "7");
  // Footer: the stretch's statistics; 本次遗漏 0 on the last row's hit.
  const int f = t.pick_row();
  EXPECT_EQ(t.text(0, f), "选号区");
  EXPECT_EQ(t.text(5, f), "3");
  EXPECT_EQ(t.text(0, f + 1), "出现次数");
  EXPECT_EQ(t.text(5, f + 1), "2");
  // 3 held by the first draw: 最大遗漏 0, where the table alone would say 9999.
  EXPECT_EQ(t.text(5, f + 2), "0");
  EXPECT_EQ(t.text(6, f + 2), "9999");  // 4 never
  EXPECT_EQ(t.text(4, f + 5), "0");
  EXPECT_EQ(t.text(5, f + 5), "3");
  EXPECT_EQ(t.text(6, f + 5), "5");
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST(OmissionDistribution, TwoHundredValuesBuildAndTwoHundredAndOneAreTooWide) {
  app_context ctx;
  fill(ctx, {1, 200, 201});
  const omission_distribution ok = build(ctx, 3, 1, 200);
  EXPECT_FALSE(ok.too_wide);
  EXPECT_EQ(ok.table.value_count(), 200);
  const omission_distribution wide = build(ctx, 3, 1, 201);
  EXPECT_TRUE(wide.too_wide);
  EXPECT_EQ(wide.table.grid_cols(), 0);
  EXPECT_EQ(omission_distribution_too_wide_message(),
            "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标");
}

TEST(OmissionDistribution, ColumnOrdersAndTheirBands) {
  app_context ctx;
  fill(ctx, {1, 2, 3});
  const omission_table by3 = build(ctx, 3, 1, 10, 3).table;  // 按除3余数
  EXPECT_EQ(by3.values, (std::vector<std::int32_t>{3, 6, 9, 1, 4, 7, 10, 2, 5, 8}));
  EXPECT_EQ(by3.bands, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3}));
  const omission_table primes = build(ctx, 3, 1, 10, 1).table;  // 按质合, 1 counts as prime
  EXPECT_EQ(primes.values, (std::vector<std::int32_t>{1, 2, 3, 5, 7, 4, 6, 8, 9, 10}));
  // 常规顺序 in three zones of 1 .. 10: 3, 3 and 4 wide.
  const omission_table zones = build(ctx, 3, 1, 10, 0, 3).table;
  EXPECT_EQ(zones.values, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(zones.bands, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
}

TEST(OmissionDistribution, TheForecastRowIsNamedAndValuesOutsideTheTablesShowNever) {
  app_context ctx;
  fill(ctx, {-3, 1});
  test::append_draw(ctx, 9999999, {1, 2, 3, 4, 5, 6, 7});
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(3);
  ds.set_work_field(test_column, -3);
  value_omissions stats;
  compute_value_omissions(ctx, stats, issue(1), 9999999, -3, 1);
  omission_distribution_options o{issue(1), 9999999, -3, 1, 0, 2};
  const omission_table t = build_omission_distribution(ctx, stats, o).table;
  EXPECT_EQ(t.text(0, 3), "预测区");
  EXPECT_EQ(t.text(3, 1), "-3");
  EXPECT_EQ(t.text(3, t.pick_row() + 2), "9999");  // -3 cannot be held: left out
  EXPECT_EQ(t.text(7, t.pick_row() + 1), "1");     // 1 counted
}

TEST(ZoneListing, ZonesOfARangeForEveryCountOrOne) {
  const auto two = zone_listing_lines(1, 33, 2, "2");
  EXPECT_EQ(two, (std::vector<std::string>{"(2分区的分区设定)", "第1分区<1..16>;  第2分区<17..33>;  ", ""}));
  EXPECT_EQ(zone_listing_lines(1, 33, 3, "3")[1], "第1分区<1..11>;  第2分区<12..22>;  第3分区<23..33>;  ");
  // Twenty zones of sixteen values: four empty ones first, then one value each.
  const std::string twenty = zone_listing_lines(1, 16, 20, "20")[1];
  EXPECT_EQ(twenty.rfind("第1分区<1..0>;  第2分区<1..0>;  第3分区<1..0>;  第4分区<1..0>;  第5分区<1..1>;  ", 0), 0u);
  EXPECT_NE(twenty.find("第20分区<16..16>;  "), std::string::npos);
  // The heading keeps the combo's text as typed.
  EXPECT_EQ(zone_listing_lines(1, 16, 20, " 20")[0], "( 20分区的分区设定)");
  const auto usual = usual_zone_listing(1, 33);
  ASSERT_EQ(usual.size(), 14u * 3u);
  EXPECT_EQ(usual[0], "(2分区的分区设定)");
  EXPECT_EQ(usual[13 * 3], "(15分区的分区设定)");
}

}  // namespace
}  // namespace tesmira

/*
 * Tests the statistics that sort the values of draws into classes such as odd and even, zones or
 * remainders, and the bar chart made from them. A choice says how to classify, a stretch says
 * which draws to walk, and counting combines both into figures from which the scene and the note
 * are built. The same counts object is passed to several runs, so a count has to start from zero
 * each time. Parity and remainder classes are numbered from 0, zones from 1.
 */
#include "indicators/itemized_stats.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using test::fill;

// Leaves the zone count and the divisor at their defaults; callers overwrite them when a case
// needs another split.
itemized_choice choice(itemized_item item, std::int32_t low = 1, std::int32_t high = 33) {
  itemized_choice c;
  c.item = item;
  c.range_low = low;
  c.range_high = high;
  return c;
}

std::vector<std::string> bar_texts(const chart_scene& s) {
  std::vector<std::string> out;
  for (const chart_bar& b : s.panels[0].bars) out.push_back(b.text);
  return out;
}

TEST(ItemizedStats, ClassOfAValue) {
  struct case_ {
    itemized_item item;
    std::int32_t k, low, high, v, cls;
  };
  using enum itemized_item;
  // A result of -1 means no class. Values below the range fall into zone 1, while one above it
  // gets none. Three zones over 1 to 33 hold 11 values each, so 11 ends zone 1 and 12 starts zone
  // 2. With 100 zones for 33 values the first 67 stay empty, which puts the value 1 in zone 68.
  // The value 1 counts with the primes here.
  const case_ cases[] = {
      {parity, 0, 1, 33, 7, 0},       {parity, 0, 1, 33, 8, 1},       {parity, 0, 1, 33, 0, 1},
      {prime, 0, 1, 33, 1, 0},        {prime, 0, 1, 33, 31, 0},       {prime, 0, 1, 33, 33, 1},
      {zone, 3, 1, 33, 11, 1},        {zone, 3, 1, 33, 12, 2},        {zone, 3, 1, 33, 22, 2},
      {zone, 3, 1, 33, 23, 3},        {zone, 3, 1, 33, 33, 3},
      {zone, 3, 1, 33, 0, 1},         {zone, 3, 1, 33, -50, 1},       {zone, 3, 1, 30, 31, -1},
      // 34 values in 4 zones: 8, 8, 9, 9.
      {zone, 4, 0, 33, 15, 2},        {zone, 4, 0, 33, 16, 3},        {zone, 4, 0, 33, 25, 4},
      // More zones than values: the empty zones come first, as zone_split makes them.
      {zone, 100, 1, 33, 1, 68},      {zone, 100, 1, 33, 33, 100},    {zone, 0, 1, 33, 5, -1},
      {remainder, 3, 1, 33, 9, 0},    {remainder, 3, 1, 33, 10, 1},   {remainder, 3, 1, 33, 11, 2},
      {remainder, 3, 1, 33, -4, -1},  {remainder, 0, 1, 33, 4, -1},
  };
  for (const case_& c : cases) {
    itemized_choice ch = choice(c.item, c.low, c.high);
    ch.zones = ch.divisor = c.k;
    EXPECT_EQ(itemized_class_of(ch, c.v), c.cls) << static_cast<int>(c.item) << " k " << c.k << " v " << c.v;
  }
}

TEST(ItemizedStats, CountsTheLastDrawsOrAStretchAndLeavesTheCursor) {
  app_context ctx;
  fill(ctx, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(3);
  itemized_counts n;
  itemized_stretch s;
  s.near = 4;  // 7 .. 10
  count_itemized(ctx, choice(itemized_item::parity), s, n);
  EXPECT_EQ(n.counted, 4);
  EXPECT_EQ(n.classes.at(0).figure, 2);
  EXPECT_EQ(n.classes.at(1).figure, 2);
  // More than there are: the walk stops after the first draw.
  s.near = 300;
  // Reusing n checks that old figures are dropped: adding to the previous 4 would give 14.
  count_itemized(ctx, choice(itemized_item::parity), s, n);
  EXPECT_EQ(n.counted, 10);
  EXPECT_EQ(n.classes.at(0).figure + n.classes.at(1).figure, 10);
  s = {};
  s.custom = true;
  s.from_issue = 2020002;
  s.to_issue = 2020004;
  // The default divisor is used: divided by 3, the values 2, 3 and 4 leave 2, 0 and 1, one draw
  // for each class. Both end issues belong to the stretch.
  itemized_choice m3 = choice(itemized_item::remainder);
  count_itemized(ctx, m3, s, n);
  EXPECT_EQ(n.counted, 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(n.classes.at(c).figure, 1) << c;
  EXPECT_EQ(ds.recno(), 3);
}

TEST(ItemizedStats, AReversedStretchIsRefusedWithANote) {
  app_context ctx;
  fill(ctx, {1, 2, 3, 4});
  itemized_counts n;
  itemized_stretch s;
  s.custom = true;
  s.from_issue = 2020004;
  s.to_issue = 2020002;
  count_itemized(ctx, choice(itemized_item::parity), s, n);
  EXPECT_TRUE(n.reversed);
  EXPECT_EQ(n.counted, 0);
  EXPECT_EQ(itemized_note(n), "起始期号在结束期号之后，未统计");
  const chart_scene scene = itemized_chart_scene(n, choice(itemized_item::parity), true, 800, 400);
  // With no draw counted, the shares have to come out as 0% without a division by zero.
  EXPECT_EQ(bar_texts(scene), (std::vector<std::string>{"0%", "0%"}));
  ASSERT_FALSE(scene.panels[0].texts.empty());
  EXPECT_EQ(scene.panels[0].texts[0].text, "起始期号在结束期号之后，未统计");
}

TEST(ItemizedStats, ValuesTheCountersCannotHoldAreLeftOutAndNoted) {
  app_context ctx;
  fill(ctx, {150, 7, -4, 31});
  itemized_counts n;
  itemized_stretch s;
  s.near = 4;
  itemized_choice c = choice(itemized_item::remainder);
  // A divisor of 200 allows the remainder 150, past the last counter at 100, and -4 has no class
  // at all. Both are still draws, so counted stays 4.
  c.divisor = 200;
  count_itemized(ctx, c, s, n);
  EXPECT_EQ(n.counted, 4);
  EXPECT_EQ(n.left_out, 2);  // 150 and -4
  EXPECT_EQ(n.classes.at(7).figure, 1);
  EXPECT_EQ(n.classes.at(31).figure, 1);
  EXPECT_EQ(itemized_note(n), "2 个值不属于 0..100 中的任何一类，未计入");

  // A value above a narrowed range counts in no zone, as the rule says, with no note.
  fill(ctx, {1, 15, 30, 31});
  // Three zones of 10 values over 1 to 30 take 1, 15 and 30, while 31 lies above the range.
  c = choice(itemized_item::zone, 1, 30);
  c.zones = 3;
  count_itemized(ctx, c, s, n);
  EXPECT_EQ(n.counted, 4);
  EXPECT_EQ(n.classes.at(1).figure + n.classes.at(2).figure + n.classes.at(3).figure, 3);
  EXPECT_EQ(n.left_out, 0);
  EXPECT_EQ(itemized_note(n), "");
}

TEST(ItemizedStats, TheChartLabelsItsClassesAndDividesSharesByTheDrawsCounted) {
  app_context ctx;
  fill(ctx, {1, 2, 4, 6, 9});
  itemized_counts n;
  itemized_stretch s;
  s.near = 5;
  count_itemized(ctx, choice(itemized_item::parity), s, n);
  chart_scene scene = itemized_chart_scene(n, choice(itemized_item::parity), true, 800, 400);
  EXPECT_EQ(scene.panels[0].x.labels, (std::vector<std::string>{"奇", "偶"}));
  // The odd values are 1 and 9, 2 of 5 draws; the even ones are 2, 4 and 6.
  EXPECT_EQ(bar_texts(scene), (std::vector<std::string>{"40%", "60%"}));
  scene = itemized_chart_scene(n, choice(itemized_item::parity), false, 800, 400);
  EXPECT_EQ(bar_texts(scene), (std::vector<std::string>{"2", "3"}));

  // 1 of 3 draws: a third.
  s.near = 3;
  itemized_choice z = choice(itemized_item::zone);
  z.zones = 3;
  fill(ctx, {4, 15, 30});
  count_itemized(ctx, z, s, n);
  scene = itemized_chart_scene(n, z, true, 800, 400);
  EXPECT_EQ(scene.panels[0].x.labels, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(bar_texts(scene), (std::vector<std::string>{"33.3%", "33.3%", "33.3%"}));

  // Never more than 35 bars.
  itemized_choice m = choice(itemized_item::remainder);
  m.divisor = 40;
  // n still holds the zone counts; the check is about the number of bars, 40 classes cut to 35,
  // and not about their figures.
  scene = itemized_chart_scene(n, m, false, 800, 400);
  ASSERT_EQ(scene.panels[0].bars.size(), 35u);
  EXPECT_EQ(scene.panels[0].x.labels.front(), "0");
  EXPECT_EQ(scene.panels[0].x.labels.back(), "34");
  // The chart draws on a small image as well.
  recording_canvas cv;
  // This passes as long as rendering does not fail; the recorded calls are not looked at.
  render(cv, itemized_chart_scene(n, z, false, 120, 80));
}

}  // namespace
}  // namespace tesmira

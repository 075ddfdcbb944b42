/*
 * Follows the occurrence chart from counting to drawing: draws are filled into a store, counted
 * value by value into a bar_chart_model, and the model becomes a scene that is read directly or
 * rendered onto a recording canvas. The model carries its figures from call to call: a new count
 * replaces the last one and a sort rearranges the bars in place, so the order of calls within a
 * test matters.
 */
#include "indicators/occurrence_chart.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using test::fill;

TEST(OccurrenceChart, CountsTheLastNDrawsOrAStretchAndLeavesTheCursor) {
  app_context ctx;
  fill(ctx, {1, 2, 2, 3, 3, 3, 5, 5});
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(2);
  bar_chart_model m(occurrence_capacity);
  occurrence_stretch s;
  s.near = 5;  // records 4 .. 8
  EXPECT_EQ(count_occurrences(ctx, m, s), 5);
  EXPECT_EQ(m.at(3).figure, 3);
  EXPECT_EQ(m.at(5).figure, 2);
  EXPECT_EQ(m.at(2).figure, 0);
  s.near = 300;  // more than there are: stops after the first draw, N stays as asked
  EXPECT_EQ(count_occurrences(ctx, m, s), 300);
  EXPECT_EQ(m.at(2).figure, 2);
  s = {};
  s.custom = true;
  s.from_issue = 2020002;
  s.to_issue = 2020004;
  EXPECT_EQ(count_occurrences(ctx, m, s), 3);
  EXPECT_EQ(m.at(2).figure, 2);
  EXPECT_EQ(m.at(3).figure, 1);
  EXPECT_EQ(m.at(5).figure, 0);
  // The end before the start: nothing counted, N is what the label says.
  std::swap(s.from_issue, s.to_issue);
  // The stretch now runs from draw 4 back to draw 2, and 2 - 4 + 1 gives the -1.
  EXPECT_EQ(count_occurrences(ctx, m, s), -1);
  EXPECT_EQ(m.largest(), 0);
  EXPECT_EQ(stretch_draw_count(ds, 2020002, 2020004), 3);
  EXPECT_EQ(ds.recno(), 2);
}

TEST(OccurrenceChart, ThirtyThreeValuesFitOnePageAndTheNextPageDoesNothing) {
  bar_chart_model m(occurrence_capacity);
  for (int v = 1; v <= 33; ++v) m.set_figure(v, v);
  m.first = 1;
  m.page = 36;
  // A page of 36 is longer than the 33 values, so shown stops at 33 and there is no further page
  // to move to.
  EXPECT_EQ(m.shown(33).size(), 33u);
  EXPECT_FALSE(m.next_page(33));
  EXPECT_EQ(m.first, 1);
}

TEST(OccurrenceChart, DescendingPutsTheMostFrequentFirstAndEqualCountsKeepTheirOrder) {
  app_context ctx;
  fill(ctx, {4, 2, 4, 2, 7, 1});
  bar_chart_model m(occurrence_capacity);
  occurrence_stretch s;
  s.near = 6;
  count_occurrences(ctx, m, s);
  m.first = 1;
  // After the sort at() takes a position and the value is found in key. 1 and 7, once each, also
  // stand in value order although 7 was drawn first.
  m.sort(1, 9, false);
  EXPECT_EQ(m.at(1).key, 2);  // 2 and 4 both twice: 2 first
  EXPECT_EQ(m.at(2).key, 4);
  EXPECT_EQ(m.at(3).key, 1);
  EXPECT_EQ(m.at(4).key, 7);
  occurrence_options o;
  o.range_low = 1;
  o.range_high = 9;
  recording_canvas cv;
  render(cv, occurrence_chart_scene(m, o, 900, 400));
  std::vector<std::string> x_labels;
  for (const canvas_call& c : cv.of(canvas_op::text_out))
    if (c.from.y == 365) x_labels.push_back(c.text);
  // Fewer than four labels would make begin() + 4 below run past the end.
  ASSERT_GE(x_labels.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(x_labels.begin(), x_labels.begin() + 4),
            (std::vector<std::string>{"2", "4", "1", "7"}));
}

TEST(OccurrenceChart, SharesOfTheDrawsCountedAndTheScaleOfTheWholeTable) {
  bar_chart_model m(occurrence_capacity);
  m.set_figure(1, 1);
  m.set_figure(2, 2);
  m.set_figure(900, 95);  // far beyond the range shown
  m.first = 1;
  occurrence_options o;
  o.range_low = 1;
  o.range_high = 3;
  o.shares = true;
  // The shares divide by this number, not by the 98 the table adds up to: 1 / 3 is 33.3%, 2 / 3 is
  // 66.7%.
  o.draws = 3;
  const chart_scene s = occurrence_chart_scene(m, o, 900, 400);
  EXPECT_EQ(s.panels[0].y.ymax, 100);  // s = 95 div 10 + 1 = 10
  recording_canvas cv;
  render(cv, s);
  EXPECT_NE(cv.find_text("33.3%"), nullptr);
  EXPECT_NE(cv.find_text("66.7%"), nullptr);
  std::vector<canvas_call> red;
  for (const canvas_call& c : cv.of(canvas_op::rectangle))
    if (c.brush_state.colour == colors::red) red.push_back(c);
  EXPECT_EQ(red.size(), 3u);
}

TEST(OccurrenceChart, ValuesTheTableCannotHoldAreNamed) {
  app_context ctx;
  fill(ctx, {3, -999, 1500});
  bar_chart_model m(occurrence_capacity);
  occurrence_stretch s;
  s.near = 3;
  count_occurrences(ctx, m, s);
  EXPECT_EQ(m.skipped(), 2);
  occurrence_options o;
  o.range_low = 0;
  o.range_high = 10;
  recording_canvas cv;
  render(cv, occurrence_chart_scene(m, o, 900, 400));
  EXPECT_NE(cv.find_text("2 个值超出 0..1000，未计入"), nullptr);
}

}  // namespace
}  // namespace tesmira

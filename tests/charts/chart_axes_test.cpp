/*
 * Checks how a value range becomes axis labels and steps, and how a layout places a plot's origin
 * and size on an image. The drawing tests lay out the panel first, then apply the y axis, set the
 * x range and draw onto a recording canvas, whose calls are read back as exact pixels.
 */
#include "charts/chart_axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "charts/coord.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {


std::vector<std::string> y_label_texts(const recording_canvas& cv, const tcoordinate& c) {
  // Y labels are the texts written left of the axis.
  std::vector<std::string> out;
  for (const canvas_call& call : cv.of(canvas_op::text_out))
    if (call.from.x < c.x0 && !call.text.empty()) out.push_back(call.text);
  return out;
}

TEST(YAxis, SumRangeLabelsEverySeventeenAndStopsAtTheTopOfTheAxis) {
  // 主区和值 of 6 of 33: 21 .. 183, d = 162.
  const y_axis a = y_enlarged_tenths(21, 183);
  // The step is in tenths, the labels in whole values: 170 is 17, so they run 21 + 17 = 38, 55 and
  // on to 191.
  EXPECT_EQ(a.label_step, 170);
  EXPECT_EQ(a.grid_step, 10);
  ASSERT_EQ(a.labels.size(), 10u);
  EXPECT_EQ(a.labels.front(), "38");
  EXPECT_EQ(a.labels[8], "174");
  EXPECT_EQ(a.labels.back(), "191");

  recording_canvas cv;
  tcoordinate c;
  panel_layout(c, 800, 400, 1, 1);
  apply_y_axis(c, a, cv);
  c.xmin = 0;
  c.xmax = 36;
  coord_draw_axes(c, cv, "");
  // 191 lies above the range's end of 183, so nine of the ten labels are drawn.
  const std::vector<std::string> drawn = y_label_texts(cv, c);
  const std::vector<std::string> want = {"38", "55", "72", "89", "106", "123", "140", "157", "174"};
  EXPECT_EQ(drawn, want);
}

TEST(YAxis, PoliciesOverNarrowEmptyAndReversedRanges) {
  struct row {
    const char* what;
    y_axis axis;
    std::vector<std::string> labels;
  };
  const row rows[] = {
      {"narrow: one label a value", y_enlarged_tenths(3, 8), {"4", "5", "6", "7", "8"}},
      {"empty range", y_enlarged_tenths(5, 5), {}},
      {"reversed range", y_enlarged_tenths(9, 2), {}},
      {"stepped, wide", y_stepped(0, 33), {"4", "8", "12", "16", "20", "24", "28", "32", "36", "40"}},
      {"stepped, reversed", y_stepped(4, 1), {}},
      {"series, narrow", y_series_tenths(2, 5), {"3", "4", "5"}},
      {"series, flat", y_series_tenths(7, 7), {}},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.axis.labels, r.labels) << r.what;
    // A range without labels still keeps both steps at 1 or more, so stepping by them advances.
    EXPECT_GE(r.axis.grid_step, 1) << r.what;
    EXPECT_GE(r.axis.label_step, 1) << r.what;
  }
  EXPECT_EQ(y_enlarged_tenths(0, 250).grid_step, 260);  // 201 values and more: ticks at the labels
  const y_axis bars = y_tenths_of_max(0);
  EXPECT_EQ(bars.ymax, 10);
  EXPECT_EQ(bars.labels.back(), "10");
  EXPECT_EQ(y_tenths_of_max(-40).label_step, 1);
}

TEST(YAxis, ReversedRangeDrawsWithoutDividingByZero) {
  recording_canvas cv;
  tcoordinate c;
  panel_layout(c, 10, 10, 3, 3);  // a tiny image still has a plot of a pixel
  apply_y_axis(c, y_stepped(5, 5), cv);
  // Both ranges are empty, 5 to 5 and 4 to 4, so a scale taken straight from the span would divide
  // by zero.
  c.xmin = c.xmax = 4;
  coord_draw_axes(c, cv, "t");
  EXPECT_GT(c.y_scale, 0.0f);
  EXPECT_GT(c.x_scale, 0.0f);
}

TEST(Labels, EnlargedValuesInTenths) {
  const std::pair<std::int32_t, const char*> rows[] = {
      {70, "7.0"}, {123, "12.3"}, {0, "0.0"}, {5, "0.5"}, {-15, "-1.5"}, {INT32_MIN, "-214748364.8"}};
  for (const auto& [v, text] : rows) EXPECT_EQ(tenths_text(v), text) << v;
}

TEST(Panels, ThreeStackedPanelsShareTheHeight) {
  tcoordinate c;
  panel_layout(c, 900, 600, 3, 1);
  EXPECT_EQ(c.y0, 170);
  EXPECT_EQ(c.height, 150.0f);
  panel_layout(c, 900, 600, 3, 2);
  EXPECT_EQ(c.y0, 370);
  panel_layout(c, 900, 601, 3, 3);
  // Counted in thirds, 3 x 200 - 30 would give 570; measuring from the bottom edge gives 601 - 30.
  EXPECT_EQ(c.y0, 571);  // the last panel sits on the bottom edge
  EXPECT_EQ(c.x0, 30);
  EXPECT_EQ(c.width, 840.0f);
}

TEST(Panels, RemainderPanelsOneAMainNumberTheSeventhOnTheBottomEdge) {
  tcoordinate c;
  remainder_panel_layout(c, 1000, 800, 6, 1);
  EXPECT_EQ(c.y0, 130);  // (800 - 20) div 6
  EXPECT_EQ(c.height, 83.0f);
  remainder_panel_layout(c, 1000, 800, 6, 6);
  EXPECT_EQ(c.y0, 780);
  remainder_panel_layout(c, 1000, 800, 7, 6);
  EXPECT_EQ(c.y0, 666);  // (780 div 7) x 6
  remainder_panel_layout(c, 1000, 800, 7, 7);
  // Seven steps of 780 div 7 = 111 reach only 777, so the last panel takes 780 itself.
  EXPECT_EQ(c.y0, 780);
  EXPECT_EQ(c.height, 64.0f);
  EXPECT_EQ(c.width, 940.0f);
  remainder_panel_layout(c, 50, 100, 7, 3);
  // The step of 80 div 7 = 11 is less than the 47 pixels taken off it (130 - 83 above), so the
  // height stops at 1.
  EXPECT_EQ(c.height, 1.0f);
}

}  // namespace
}  // namespace tesmira


/*
 * Checks three chart builders: remainders by fixed divisors, two-level features of a value, and
 * changes from draw to draw. Each scene test fills a draw store with a short series that starts
 * over until the record count is reached, sets the cursor, and builds a scene that starts at the
 * cursor's record. The assertions then read the first line of each panel through two helpers, one
 * for the plotted heights and one for the texts beside the points. The cursor must be set before
 * the build, since it decides which record becomes point 0.
 */
#include "indicators/remainder_chart.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using test::fill;

// The style matters to the remainder tests alone, where it picks the divisors: 0 gives 3, 4 and 5,
// and 5 gives 14 and 15.
stacked_chart_options range(std::int32_t low, std::int32_t high, int style = 0) {
  stacked_chart_options o;
  o.range_low = low;
  o.range_high = high;
  o.remainder_style = style;
  return o;
}

// These are plotted heights, which can differ from the draw's value when the range is narrower
// than the data. A panel without a line makes at(0) throw, so the test fails instead of reading
// past the end.
std::vector<std::int32_t> ys(const chart_panel& p) {
  std::vector<std::int32_t> v;
  for (const chart_point& pt : p.lines.at(0).points) v.push_back(pt.y);
  return v;
}
std::vector<std::string> texts(const chart_panel& p) {
  std::vector<std::string> v;
  for (const chart_point& pt : p.lines.at(0).points) v.push_back(pt.text);
  return v;
}

TEST(RemainderChart, EachStyleGivesItsDivisorsOnePanelEach) {
  app_context ctx;
  fill(ctx, 60, {17, -7, 29});
  ctx.draw_store.go_to(1);
  const chart_scene three = remainder_chart_at_cursor(ctx, range(0, 33, 0), 900, 600);
  ASSERT_EQ(three.panels.size(), 3u);
  const char* titles[] = {"除3余数", "除4余数", "除5余数"};
  const color colours[] = {colors::red, colors::blue, colors::green};
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(three.panels[p].title, titles[p]);
    EXPECT_EQ(three.panels[p].lines[0].line, colours[p]);
    EXPECT_EQ(three.panels[p].lines[0].radius, 4);
    // Three panels share 600 pixels, 200 each, with the origin 30 above the panel's lower edge:
    // 170, 370 and 570.
    EXPECT_EQ(three.panels[p].layout.y0, p == 2 ? 570 : 200 * static_cast<std::int32_t>(p + 1) - 30);
  }
  // 17, -7, 29 by 3: truncating, so -7 leaves -1.
  const std::vector<std::int32_t> by3 = ys(three.panels[0]);
  EXPECT_EQ((std::vector<std::int32_t>(by3.begin(), by3.begin() + 3)), (std::vector<std::int32_t>{2, -1, 2}));
  // The negative remainder carries its number as text, while 17 by 4 leaves 1 and has none.
  EXPECT_EQ(texts(three.panels[1])[1], "-3");  // -7 by 4
  EXPECT_TRUE(texts(three.panels[1])[0].empty());
  const y_axis& by5 = three.panels[2].y;
  EXPECT_EQ(by5.ymin, 0);
  EXPECT_EQ(by5.ymax, 4);
  EXPECT_EQ(by5.labels, (std::vector<std::string>{"1", "2", "3", "4"}));

  const chart_scene two = remainder_chart_at_cursor(ctx, range(0, 33, 5), 900, 600);
  ASSERT_EQ(two.panels.size(), 2u);
  EXPECT_EQ(two.panels[0].title, "除14余数");
  EXPECT_EQ(two.panels[1].title, "除15余数");
  EXPECT_EQ(two.panels[1].layout.y0, 570);
  // Two panels get 300 pixels each, and 50 of those stay outside the plot.
  EXPECT_EQ(two.panels[0].layout.height, 250.0f);
  EXPECT_EQ(ys(two.panels[1])[2], 14);  // 29 by 15
}

TEST(FeatureChart, OddPrimeAndBigPanels) {
  app_context ctx;
  fill(ctx, 40, {1, 17, 16, -3, 9, 4});
  ctx.draw_store.go_to(1);
  const chart_scene s = feature_chart_at_cursor(ctx, range(0, 32), 900, 600);  // middle 16
  ASSERT_EQ(s.panels.size(), 3u);
  auto head = [](const chart_panel& p) {
    const auto v = ys(p);
    return std::vector<std::int32_t>(v.begin(), v.begin() + 6);
  };
  // Even plots at 1 and odd at 2. In C++ -3 % 2 is -1, so a negative odd value lands one below the
  // even level.
  EXPECT_EQ(head(s.panels[0]), (std::vector<std::int32_t>{2, 2, 1, 0, 2, 1}));  // -3 odd: 0
  EXPECT_EQ(head(s.panels[1]), (std::vector<std::int32_t>{2, 2, 1, 1, 1, 1}));  // 1 counts as prime
  EXPECT_EQ(head(s.panels[2]), (std::vector<std::int32_t>{1, 2, 2, 1, 1, 1}));  // 16 at the middle: 大数
  EXPECT_EQ(s.panels[0].y.labels, (std::vector<std::string>{"偶数", "奇数"}));
  EXPECT_EQ(s.panels[1].y.labels, (std::vector<std::string>{"合数", "质数"}));
  EXPECT_EQ(s.panels[2].y.labels, (std::vector<std::string>{"小数", "大数"}));
  for (const chart_panel& p : s.panels) {
    EXPECT_TRUE(p.title.empty());
    EXPECT_EQ(p.y.ymax, 3);
    for (const std::string& t : texts(p)) EXPECT_TRUE(t.empty());
  }
  EXPECT_EQ(s.panels[2].lines[0].line, colors::green);
}

TEST(FeatureChart, MiddleValueText) {
  // The half must survive: -3 and 2 add up to -1 and give -0.5, where integer division would give
  // 0.
  const std::tuple<std::int32_t, std::int32_t, const char*> rows[] = {
      {0, 34, "中间值是:17"}, {0, 33, "中间值是:16.5"}, {-3, 2, "中间值是:-0.5"}, {-5, -2, "中间值是:-3.5"}, {7, 7, "中间值是:7"}};
  for (const auto& [low, high, want] : rows) EXPECT_EQ(middle_value_text(low, high), want) << low << ".." << high;
}

TEST(ChangeChart, ValueAbsoluteChangeAndLastDigit) {
  app_context ctx;
  fill(ctx, 30, {12, 5, 27, 27, 31});
  ctx.draw_store.go_to(1);
  const chart_scene s = change_chart_at_cursor(ctx, range(0, 33), 900, 600);
  ASSERT_EQ(s.panels.size(), 3u);
  auto head = [](const chart_panel& p, std::size_t n) {
    const auto v = ys(p);
    return std::vector<std::int32_t>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
  };
  EXPECT_EQ(head(s.panels[0], 5), (std::vector<std::int32_t>{12, 5, 27, 27, 31}));
  // The sixth change is 19 because the series starts over, from 31 back to 12.
  EXPECT_EQ(head(s.panels[1], 6), (std::vector<std::int32_t>{0, 7, 22, 0, 4, 19}));  // the first draw: 0
  EXPECT_EQ(head(s.panels[2], 5), (std::vector<std::int32_t>{2, 5, 7, 7, 1}));
  EXPECT_EQ(texts(s.panels[1])[2], "22");
  // d = 33: step 4, labels 4 .. 40 (those above 33 are left out when drawn).
  EXPECT_EQ(s.panels[0].y.label_step, 4);
  EXPECT_EQ(s.panels[0].y.labels.front(), "4");
  EXPECT_EQ(s.panels[1].y.ymax, 33);
  EXPECT_EQ(s.panels[2].y.labels, (std::vector<std::string>{"3", "6", "9"}));
  EXPECT_EQ(s.panels[2].y.grid_step, 1);
  EXPECT_EQ(s.panels[2].y.label_step, 3);
  EXPECT_EQ(s.panels[2].lines[0].line, colors::green);

  // A window starting later changes from the draw before it.
  ctx.draw_store.go_to(3);
  // Record 3 holds 27 and record 2 holds 5, so the first point is 22, not 0. Looking back must not
  // move the cursor, hence the recno check.
  const chart_scene later = change_chart_at_cursor(ctx, range(0, 33), 900, 600);
  EXPECT_EQ(ys(later.panels[1])[0], 22);
  EXPECT_EQ(ctx.draw_store.recno(), 3);
}

TEST(ChangeChart, NarrowRangeLabelsEveryValueAndTheEndStopsEveryPanel) {
  app_context ctx;
  fill(ctx, 30, {2, 6, 9});
  ctx.draw_store.go_to(25);
  const chart_scene s = change_chart_at_cursor(ctx, range(2, 9), 900, 600);
  EXPECT_EQ(s.panels[0].y.labels, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9"}));
  for (const chart_panel& p : s.panels) EXPECT_EQ(p.lines[0].points.size(), 6u);  // records 25 .. 30
}

TEST(ChangeChart, ValuesBeyondANarrowedRangeStayInTheirPanel) {
  app_context ctx;
  fill(ctx, 40, {3, 60});
  ctx.draw_store.go_to(1);
  const chart_scene s = change_chart_at_cursor(ctx, range(0, 10), 900, 600);
  // The height is clamped to the range's 10 while the text keeps the real 60. The change |60 - 3|
  // = 57 is treated the same way.
  EXPECT_EQ(ys(s.panels[0])[1], 10);
  EXPECT_EQ(texts(s.panels[0])[1], "60");
  EXPECT_EQ(ys(s.panels[1])[1], 10);
  EXPECT_EQ(texts(s.panels[1])[1], "57");
  recording_canvas cv;
  render(cv, s);
  // Every segment of the top panel lies within its plot (origin 170, 150 high).
  for (const canvas_call& c : cv.of(canvas_op::line)) {
    // Canvas y grows downwards, so the plot's top edge is 170 - 150 = 20 and a smaller y would
    // leave the panel. Colour and height together select the top panel's line.
    if (c.pen_state.colour == colors::red && c.from.y < 200 && c.to.y < 200) {
      EXPECT_GE(std::min(c.from.y, c.to.y), 20);
    }
  }
}

}  // namespace
}  // namespace tesmira

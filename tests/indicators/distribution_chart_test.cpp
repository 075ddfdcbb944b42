/*
 * Checks how a range of values is reordered for the distribution chart and then drawn. The first
 * tests pin the order itself: values are grouped into arithmetic progressions of a step, a value
 * gets a 1-based position, and the range check limits the spread. The chart tests then feed such
 * an order, together with a repeating history written by the chart fixture, into the scene
 * builder. The history's cursor has to be set before the scene is built, because the chart starts
 * at that record.
 */
#include "indicators/distribution_chart.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using ints = std::vector<std::int32_t>;

using test::fill;

// Both ends count, so run(0, 33, 3) gives 12 values. The step has to be positive for the loop to
// end.
ints run(std::int32_t from, std::int32_t to, std::int32_t step) {
  ints v;
  for (std::int32_t x = from; x <= to; x += step) v.push_back(x);
  return v;
}
ints joined(std::initializer_list<ints> parts) {
  ints v;
  for (const ints& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

TEST(DistributionOrder, InterleavesTheProgressionsOfTheStep) {
  struct row {
    std::int32_t min, max, step;
    ints values, bands;
  };
  // The bands add up to the number of values. From 0 to 7 with step 3 the progressions are 0 3 6,
  // 1 4 7 and 2 5, hence 3, 3, 2. Progressions of a single value share a band: from -3 to 2 with
  // step 4, both -1 and 0 stand alone and together form the last 2.
  const row rows[] = {
      {0, 7, 3, {0, 3, 6, 1, 4, 7, 2, 5}, {3, 3, 2}},
      {0, 35, 3, joined({run(0, 33, 3), run(1, 34, 3), run(2, 35, 3)}), {12, 12, 12}},
      {0, 35, 2, joined({run(0, 34, 2), run(1, 35, 2)}), {18, 18}},
      {0, 9, 16, run(0, 9, 1), {10}},    // a step beyond the range: ascending, one band
      {5, 9, 1, run(5, 9, 1), {5}},      // a typed style: step 1
      {-3, 2, 4, {-3, 1, -2, 2, -1, 0}, {2, 2, 2}},
      {4, 4, 3, {4}, {1}},
  };
  for (const row& r : rows) {
    const distribution_order o = build_distribution_order(r.min, r.max, r.step);
    EXPECT_EQ(o.values, r.values) << r.min << ".." << r.max << " step " << r.step;
    EXPECT_EQ(o.bands, r.bands) << r.min << ".." << r.max << " step " << r.step;
  }
  // A reversed range gives an empty order instead of an error.
  EXPECT_TRUE(build_distribution_order(5, 4, 3).values.empty());
}

TEST(DistributionOrder, StylesPositionsAndTheRangeCheck) {
  EXPECT_EQ(distribution_step(0), 2);   // 图一
  EXPECT_EQ(distribution_step(1), 3);   // 图二, the default
  EXPECT_EQ(distribution_step(14), 16);  // 图十五
  EXPECT_EQ(distribution_step(-1), 1);  // no item selected
  const distribution_order o = build_distribution_order(0, 7, 3);
  EXPECT_EQ(distribution_position(o, 0), 1);
  EXPECT_EQ(distribution_position(o, 1), 4);
  EXPECT_EQ(distribution_position(o, 5), 8);
  EXPECT_EQ(distribution_position(o, 40), 8);  // not in the order: the last position
  EXPECT_EQ(distribution_position(o, -1), 8);
  EXPECT_EQ(check_distribution_range(0, 99), distribution_range_check::fits);  // 100 values
  EXPECT_EQ(check_distribution_range(0, 100), distribution_range_check::too_wide);
  // The spread of the full 32-bit range is 4294967295, which a 32-bit subtraction cannot hold; the
  // check must not wrap and report a fit.
  EXPECT_EQ(check_distribution_range(-2147483647 - 1, 2147483647), distribution_range_check::too_wide);
  EXPECT_EQ(check_distribution_range(9, 3), distribution_range_check::reversed);
  EXPECT_EQ(distribution_range_message(distribution_range_check::too_wide),
            "数据分布图中，最大值与最小值之差不能大于100。");
  EXPECT_FALSE(distribution_range_message(distribution_range_check::reversed).empty());
}

TEST(DistributionChart, DrawsDiscsWithTheirValuesOnTheInterleavedAxis) {
  app_context ctx;
  fill(ctx, 80, {0, 3, 7, 34, 50});
  ctx.draw_store.go_to(11);  // records 11.. hold 0, 3, 7, 34, 50, ..
  const distribution_order order = build_distribution_order(0, 35, 3);
  distribution_chart_options o;
  const chart_scene s = distribution_chart_at_cursor(ctx, order, o, 1000, 600);
  EXPECT_EQ(ctx.draw_store.recno(), 11);
  const chart_panel& p = s.panels[0];
  EXPECT_EQ(p.y.ymin, 1);
  EXPECT_EQ(p.y.ymax, 36);
  ASSERT_EQ(p.y.labels.size(), 35u);  // position 1 stands on the x axis unlabelled
  EXPECT_EQ(p.y.labels[0], "03");
  EXPECT_EQ(p.y.labels[11], "01");
  // The bands are 12 values long each, so the rules fall half a position after 12 and after 24.
  EXPECT_EQ(p.rules, (std::vector<double>{12.5, 24.5}));
  ASSERT_EQ(p.lines.size(), 1u);
  const chart_line& l = p.lines[0];
  EXPECT_EQ(l.points.size(), 37u);
  EXPECT_EQ(l.join_from_px, 10);
  EXPECT_EQ(l.radius, 1);
  // Positions follow the order: 7 is the third value of the second band, 12 + 3 = 15, and 34 is
  // the last of it, 24.
  const std::int32_t want_y[] = {1, 2, 15, 24, 36};  // 50 lies outside: the last position
  for (int i = 0; i < 5; ++i) EXPECT_EQ(l.points[static_cast<std::size_t>(i)].y, want_y[i]) << i;
  // The first draw is a point only.
  ASSERT_EQ(p.discs.size(), 36u);
  EXPECT_EQ(p.discs[0].x, 12);
  EXPECT_EQ(p.discs[0].text, "03");
  EXPECT_EQ(p.discs[1].text, "07");
  // The disc keeps the real value although it stands at the last position.
  EXPECT_EQ(p.discs[3].text, "50");
  EXPECT_EQ(p.discs[0].radius, 10);
  EXPECT_EQ(p.discs[0].fill, colors::blue);
  EXPECT_TRUE(p.discs[0].bold);
  EXPECT_EQ(p.discs[0].text_colour, colors::white);
}

TEST(DistributionChart, OneBandDrawsNoRuleAndTheRenderStaysOnTheImage) {
  app_context ctx;
  fill(ctx, 50, {9, 0, 4});
  ctx.draw_store.go_to(40);  // 11 draws to the end
  const chart_scene s = distribution_chart_at_cursor(ctx, build_distribution_order(0, 9, 16), {}, 700, 400);
  EXPECT_TRUE(s.panels[0].rules.empty());
  EXPECT_EQ(s.panels[0].lines[0].points.size(), 11u);
  recording_canvas cv;
  render(cv, s);
  int dashed = 0;
  for (const canvas_call& c : cv.of(canvas_op::line)) {
    if (c.pen_state.style == pen_style::dash) ++dashed;
    EXPECT_GE(std::min(c.from.y, c.to.y), 0);
    EXPECT_LE(std::max(c.from.x, c.to.x), 700);
  }
  EXPECT_EQ(dashed, 0);
  EXPECT_NE(cv.find_text("09"), nullptr);
}

}  // namespace
}  // namespace tesmira

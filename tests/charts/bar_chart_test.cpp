#include "charts/bar_chart.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "charts/coord.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

TEST(BarChart, ValuesOutsideTheTableAreSkippedAndCounted) {
  bar_chart_model m(1001);
  EXPECT_TRUE(m.add(5));
  EXPECT_FALSE(m.add(-999));
  EXPECT_FALSE(m.add(1001));
  EXPECT_FALSE(m.add(2500));
  EXPECT_EQ(m.skipped(), 3);
  EXPECT_EQ(m.at(5).figure, 1);
  EXPECT_EQ(m.at(-1).key, -1);  // reading outside gives the empty entry
  m.reset();
  EXPECT_EQ(m.skipped(), 0);
}

TEST(BarChart, SortKeepsEqualFiguresInValueOrderAndNaturalOrderRestores) {
  bar_chart_model m(40);
  const int figures[] = {3, 1, 3, 0, 2};  // values 1 .. 5
  for (int v = 1; v <= 5; ++v) m.set_figure(v, figures[v - 1]);
  m.sort(1, 5, false);
  EXPECT_EQ(m.at(1).key, 1);
  EXPECT_EQ(m.at(2).key, 3);
  EXPECT_EQ(m.at(3).key, 5);
  EXPECT_EQ(m.at(5).key, 4);
  m.sort(1, 5, true);
  EXPECT_EQ(m.at(1).key, 4);
  EXPECT_EQ(m.at(2).key, 2);
  m.natural_order(1, 5);
  for (int v = 1; v <= 5; ++v) EXPECT_EQ(m.at(v).key, v);
  m.sort(5, 1, true);   // reversed: nothing
  m.sort(30, 90, true); // cut to the table
  EXPECT_EQ(m.at(1).key, 1);
}

TEST(BarChart, PagesOf29Columns) {
  bar_chart_model m(2001);
  m.page = 30;
  m.first = 1;
  std::vector<std::int32_t> first_page = m.shown(34);
  ASSERT_EQ(first_page.size(), 29u);
  EXPECT_EQ(first_page.back(), 29);
  EXPECT_TRUE(m.next_page(34));
  EXPECT_EQ(m.shown(34).size(), 5u);
  EXPECT_FALSE(m.next_page(34));
  EXPECT_TRUE(m.prior_page(1));
  EXPECT_FALSE(m.prior_one(1));
  EXPECT_TRUE(m.next_one(34));
  EXPECT_EQ(m.first, 2);
}

TEST(BarChart, ShareTexts) {
  EXPECT_EQ(share_text(1, 3), "33.3%");
  EXPECT_EQ(share_text(3, 3), "100%");
  EXPECT_EQ(share_text(0, 7), "0%");
  EXPECT_EQ(share_text(2, 3), "66.7%");
  EXPECT_EQ(share_text(5, 0), "0%");
  EXPECT_EQ(share_text(-5, 0), "0%");
  EXPECT_EQ(share_text(2, 5), "40%");
}

// Exact halves of a tenth of a percent go to the even neighbour: 203 of 400
// is 507.5 tenths, which a division in doubles puts just below the half.
TEST(BarChart, ShareTextsRoundExactHalvesToEven) {
  EXPECT_EQ(share_text(203, 400), "50.8%");
  EXPECT_EQ(share_text(1003, 2000), "50.2%");
  EXPECT_EQ(share_text(1, 8), "12.5%");     // 125 tenths, no half left
  EXPECT_EQ(share_text(1, 2000), "0%");     // 0.5 tenths -> 0
  EXPECT_EQ(share_text(3, 2000), "0.2%");   // 1.5 tenths -> 2
}

// The image the bar panels below are laid out on.
chart_scene one_panel(chart_panel p) { return test::one_panel_scene(std::move(p), 800, 400); }

std::vector<canvas_call> bars_of(const recording_canvas& cv, color fill) {
  std::vector<canvas_call> out;
  for (const canvas_call& call : cv.of(canvas_op::rectangle))
    if (call.brush_state.colour == fill && call.brush_state.style == brush_style::solid) out.push_back(call);
  return out;
}

TEST(BarChart, DrawsOneBarPerShownColumnWithItsKeyAndFigure) {
  bar_chart_model m(100);
  for (int v = 1; v <= 33; ++v) m.set_figure(v, v % 4);
  m.first = 1;
  recording_canvas cv;
  bar_chart_style st;
  st.skipped_note = "2 个值超出范围，未计入";
  render(cv, one_panel(bar_chart_panel(stacked_layout(800, 400), m, 33, m.largest(), st)));
  const auto bars = bars_of(cv, colors::red);
  ASSERT_EQ(bars.size(), 33u);
  // u = 740 / 35; bar 1 from x0 + u/2 to x0 + 3u/2, on the axis at y0 = 360.
  const double u = 740.0 / 35;
  EXPECT_EQ(bars[0].r.left, 30 + coord_round(u / 2));
  EXPECT_EQ(bars[0].r.right, 30 + coord_round(1.5 * u));
  EXPECT_EQ(bars[0].r.bottom, 360);
  // Figure 1 of a scale 0 .. 10 over 340 pixels: 34 pixels high.
  EXPECT_EQ(bars[0].r.top, 360 - 34);
  const canvas_call* figure = cv.find_text("1");
  ASSERT_NE(figure, nullptr);
  // Its figure ends two pixels before the bar's right edge.
  EXPECT_EQ(figure->from.x, bars[0].r.right - 2 - recording_canvas::narrow_width(8));
  EXPECT_EQ(figure->from.y, bars[0].r.top - recording_canvas::line_height(8));
  EXPECT_NE(cv.find_text("33"), nullptr);
  EXPECT_NE(cv.find_text("2 个值超出范围，未计入"), nullptr);
  // The axes are drawn over the bars.
  EXPECT_EQ(cv.calls.back().op, canvas_op::text_out);
}

TEST(BarChart, TheScaleComesFromEveryValueNotFromThePageShown) {
  // 40 values: the first page tops out at 10, value 38 (second page) is 200.
  bar_chart_model m(1001);
  for (int v = 1; v <= 40; ++v) m.set_figure(v, v == 38 ? 200 : v % 11);
  m.first = 1;
  recording_canvas first_page, second_page;
  render(first_page, one_panel(bar_chart_panel(stacked_layout(800, 400), m, 40, m.largest(1, 40), {})));
  ASSERT_TRUE(m.next_page(40));
  render(second_page, one_panel(bar_chart_panel(stacked_layout(800, 400), m, 40, m.largest(1, 40), {})));
  // Both pages label the y axis 21, 42, .. 210.
  for (const recording_canvas* cv : {&first_page, &second_page}) {
    EXPECT_NE(cv->find_text("210"), nullptr);
    EXPECT_NE(cv->find_text("21"), nullptr);
  }
  // Figure 10 has the same height on the first page as a figure 10 would on
  // the second: 340 * 10 / 210 pixels.
  const auto bars = bars_of(first_page, colors::red);
  ASSERT_EQ(bars.size(), 35u);
  EXPECT_EQ(bars[9].r.top, 360 - coord_round(10.0 * static_cast<double>(340.0f / 210.0f)));
}

TEST(BarChart, ClassLabelsTwoSeriesAndShares) {
  bar_chart_model m(10);
  m.first = 0;
  m.page = 4;
  m.set_figure(0, 1);
  m.set_second(0, 2);
  m.set_figure(1, 3);
  m.set_second(1, 0);
  bar_chart_style st;
  st.key_labels = {"小", "中", "大"};
  st.second_fill = colors::blue;
  st.shares = true;
  st.draws = 3;
  recording_canvas cv;
  render(cv, one_panel(bar_chart_panel(stacked_layout(800, 400), m, 2, m.largest(0, 2), st)));
  EXPECT_NE(cv.find_text("小"), nullptr);
  EXPECT_NE(cv.find_text("大"), nullptr);
  const auto red = bars_of(cv, colors::red);
  const auto blue = bars_of(cv, colors::blue);
  ASSERT_EQ(red.size(), 3u);
  ASSERT_EQ(blue.size(), 3u);
  // Side by side: the second bar starts where the first ends.
  EXPECT_EQ(red[0].r.right, blue[0].r.left);
  EXPECT_NE(cv.find_text("33.3%"), nullptr);
  EXPECT_NE(cv.find_text("66.7%"), nullptr);
  EXPECT_NE(cv.find_text("100%"), nullptr);
}

}  // namespace
}  // namespace tesmira

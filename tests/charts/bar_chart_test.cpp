#include "indicators/bar_chart.h"

#include <gtest/gtest.h>

#include "indicators/chart_layer.h"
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
}

TEST(BarChart, DrawsOneBarPerShownColumnWithItsKeyAndFigure) {
  bar_chart_model m(100);
  for (int v = 1; v <= 33; ++v) m.set_figure(v, v % 4);
  m.first = 1;
  recording_canvas cv;
  tcoordinate c;
  panel_layout(c, 800, 400, 1, 1);
  bar_chart_style st;
  st.skipped_note = "2 个值超出范围，未计入";
  draw_bar_chart(c, cv, m, 33, st);
  int bars = 0;
  for (const canvas_call& call : cv.of(canvas_op::rectangle))
    if (call.brush_state.colour == colors::red) ++bars;
  EXPECT_EQ(bars, 33);
  EXPECT_NE(cv.find_text("33"), nullptr);
  EXPECT_NE(cv.find_text("2 个值超出范围，未计入"), nullptr);
}

}  // namespace
}  // namespace tesmira

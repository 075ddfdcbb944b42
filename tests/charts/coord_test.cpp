/*
 * Checks how chart values become pixels, from rounding to the finished axes. The scaling tests
 * fill in ranges, pixel sizes and steps, then read the scales and counts that coord_scale writes
 * back into the same struct. The drawing test passes unscaled input straight to coord_draw_axes
 * and reads the calls kept by a recording canvas, so it depends on their order.
 */
#include "charts/coord.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

TEST(coord_round, rounds_halves_to_even) {
  EXPECT_EQ(coord_round(2.5), 2);
  EXPECT_EQ(coord_round(3.5), 4);
  EXPECT_EQ(coord_round(-2.5), -2);
  EXPECT_EQ(coord_round(2.4999), 2);
  EXPECT_EQ(coord_round(2.51), 3);
  // Far off any image: held, never wrapped.
  EXPECT_EQ(coord_round(1e12), coord_far);
  EXPECT_EQ(coord_round(-1e12), -coord_far);
  // NaN fails every ordered comparison, so a clamp to the two limits alone would not catch it.
  EXPECT_EQ(coord_round(std::nan("")), 0);
  EXPECT_EQ(coord_round(1e9 + 0.5), 1000000000);
}

TEST(coord_scale, computes_scales_steps_and_counts) {
  tcoordinate c;
  c.xmin = 10;
  c.xmax = 55;
  c.ymin = 0;
  c.ymax = 90;
  c.width = 450;
  c.height = 180;
  c.x_grid_step = 1;
  c.x_label_step = 3;
  c.y_grid_step = 10;
  c.y_label_step = 10;
  coord_scale(c);
  // 450 px over 45 units gives 10 px per unit, so a label step of 3 spans 30 px and fits 45 / 3 =
  // 15 times.
  EXPECT_FLOAT_EQ(c.x_scale, 10.f);
  EXPECT_FLOAT_EQ(c.y_scale, 2.f);
  EXPECT_FLOAT_EQ(c.x_label_px, 30.f);
  EXPECT_FLOAT_EQ(c.y_grid_px, 20.f);
  EXPECT_EQ(c.x_grid_count, 45);
  EXPECT_EQ(c.x_label_slots, 15);
  EXPECT_EQ(c.y_grid_count, 9);
  EXPECT_EQ(c.y_label_slots, 9);
}

TEST(coord_scale, an_empty_range_or_a_zero_step_still_gives_finite_values) {
  tcoordinate c;
  c.xmin = c.xmax = 7;
  c.ymin = c.ymax = 50;
  c.width = 100;
  c.height = 80;
  // A zero step must give a count of 0 instead of being divided by.
  c.x_grid_step = 0;
  c.y_label_step = 0;
  coord_scale(c);
  EXPECT_TRUE(std::isfinite(c.x_scale));
  EXPECT_TRUE(std::isfinite(c.y_scale));
  EXPECT_EQ(c.x_grid_count, 0);
  EXPECT_EQ(c.y_label_slots, 0);
}

TEST(coord_draw_axes, writes_the_forecast_label_as_forecast_zone) {
  tcoordinate c;
  c.x0 = 40;
  c.y0 = 200;
  c.xmin = 0;
  c.xmax = 6;
  c.ymin = 0;
  c.ymax = 10;
  c.width = 300;
  c.height = 150;
  c.x_label_step = 3;
  c.y_label_step = 20;  // past the range: no y label slot
  // Labels are stored from index 1, matching the tick number.
  c.x_labels[1] = "2020003";
  c.x_labels[2] = "9999999";
  c.x_label_count = 2;
  c.x_label_width = 42;
  recording_canvas cv;
  coord_draw_axes(c, cv, "走势");
  const auto texts = cv.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "走势");
  EXPECT_EQ(texts[1], "2020003");
  EXPECT_EQ(texts[2], "预测区");
  // Labelled x tick 2 at x0 + 2 * 150, its label centred by the given width.
  EXPECT_EQ(cv.find_text("预测区")->from, (point{40 + 300 - 21, 205}));
  // The two axes come last.
  const auto lines = cv.of(canvas_op::line);
  ASSERT_GE(lines.size(), 2u);
  // The y axis ends at 200 - 150 = 50, the x axis at 40 + 300 = 340.
  EXPECT_EQ(lines[lines.size() - 2].to, (point{40, 50}));
  EXPECT_EQ(lines.back().to, (point{340, 200}));
}

}  // namespace
}  // namespace tesmira

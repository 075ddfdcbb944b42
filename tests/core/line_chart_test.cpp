/*
 * Tests a line chart on a canvas that records drawing calls instead of showing pixels. Points and
 * limits are set first, prepare turns them into scales and label counts, and paint draws onto an
 * offscreen surface and copies that to the page in one call. The tests read the recorded calls of
 * the offscreen surface for positions, pens and texts, and those of the page canvas for the copy.
 * The remaining tests check the statistics over the points and the moving of the visible window,
 * which need no painting.
 */
#include "core/line_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// Points count from 1: slot 0 holds an empty point and values[0] lands in points[1], so last
// equals the number of values. Issues run upwards from first_issue without gaps.
void set_values(t_s_zsd& z, const std::vector<std::int32_t>& values, std::int32_t first_issue = 2020001) {
  z.points.assign(values.size() + 1, zsd_point{});
  for (std::size_t i = 0; i < values.size(); ++i)
    z.points[i + 1] = {first_issue + static_cast<std::int32_t>(i), values[i]};
  z.last = static_cast<std::int32_t>(values.size());
}

struct step_case {
  std::int32_t d;
  std::int32_t label_step;
  std::int32_t tick_step;
};

class zsd_y_steps : public ::testing::TestWithParam<step_case> {};

TEST_P(zsd_y_steps, follow_the_value_range) {
  t_s_zsd z;
  // Starting at 3 instead of 0 shows that the steps follow ymax - ymin and not ymax alone: d = 20
  // means ymax = 23 and still gives step 1.
  z.ymin = 3;
  z.ymax = 3 + GetParam().d;
  z.choose_steps();
  EXPECT_EQ(z.y_label_step, GetParam().label_step);
  EXPECT_EQ(z.y_tick_step, GetParam().tick_step);
}

INSTANTIATE_TEST_SUITE_P(ranges, zsd_y_steps,
                         ::testing::Values(step_case{0, 1, 1}, step_case{20, 1, 1}, step_case{21, 5, 1},
                                           step_case{50, 5, 1}, step_case{51, 10, 2}, step_case{100, 10, 2},
                                           step_case{101, 20, 4}, step_case{200, 20, 4}, step_case{201, 50, 10},
                                           step_case{500, 50, 10}, step_case{501, 100, 50},
                                           step_case{2000, 100, 50}, step_case{2001, 500, 250}));

TEST(t_s_zsd, x_label_step_follows_the_points_shown) {
  t_s_zsd z;
  // The pairs sit on both sides of each limit: 20 and 21 for the change from 1 to 3, 150 and 151
  // for the change from 3 to 5.
  for (auto [shown, step] : std::vector<std::pair<int, int>>{{2, 1}, {20, 1}, {21, 3}, {61, 3}, {150, 3}, {151, 5}}) {
    z.points_shown = shown;
    z.choose_steps();
    EXPECT_EQ(z.x_label_step, step) << shown;
    EXPECT_EQ(z.x_tick_step, 1);
  }
}

TEST(t_s_zsd, reset_gives_the_defaults) {
  t_s_zsd z;
  EXPECT_EQ(z.points_shown, 61);
  EXPECT_EQ(z.marker_size, 4);
  EXPECT_EQ(z.marker_style, 3);
  EXPECT_EQ(z.x_label_position, 1);
  EXPECT_TRUE(z.axes && z.grid && z.mouse_tracking && z.value_labels && z.enabled);
  EXPECT_EQ(z.marker_colour, colors::blue);
  EXPECT_EQ(z.grid_colour, rgb(230, 230, 230));
}

TEST(t_s_zsd, prepare_scales_and_counts) {
  t_s_zsd z;
  z.plot = {50, 20, 650, 220};
  z.points_shown = 61;
  z.ymin = 0;
  z.ymax = 40;
  z.prepare();
  // 61 points have 60 gaps between them, so 600 pixels / 60 = 10. The y scale is 200 pixels / 40 =
  // 5.
  EXPECT_FLOAT_EQ(z.x_scale, 10.f);
  EXPECT_FLOAT_EQ(z.y_scale, 5.f);
  EXPECT_FLOAT_EQ(z.y_tick_px, 5.f);
  EXPECT_EQ(z.x_label_step, 3);
  EXPECT_EQ(z.x_label_count, 21);  // ceil(61 / 3)
  EXPECT_EQ(z.x_tick_count, 61);
  EXPECT_EQ(z.y_label_count, 9);  // ceil(41 / 5)
  EXPECT_EQ(z.y_tick_count, 41);
  // Three points right of the left edge is 50 + 3 * 10 = 80. Pixel y grows downwards, so value 7
  // lies at 220 - 7 * 5 = 185.
  EXPECT_EQ(z.to_pixel(z.first_shown + 3, 7), (point{80, 185}));
}

TEST(t_s_zsd, a_constant_series_or_one_point_shown_still_has_a_scale) {
  t_s_zsd z;
  z.plot = {50, 20, 650, 220};
  // Both divisors would be 0 here: the value range is 5 - 5 and one point has no gap to a next
  // one. points_shown is set directly because set_points_shown refuses 1.
  z.ymin = z.ymax = 5;
  z.points_shown = 1;
  z.prepare();
  EXPECT_TRUE(std::isfinite(z.y_scale));
  EXPECT_TRUE(std::isfinite(z.x_scale));
  set_values(z, {5});
  z.first_shown = 1;
  z.bitmap_rect = {0, 0, 700, 260};
  recording_canvas cv;
  z.paint(cv);
  // The cast holds only because a recording_canvas made the surface; a chart painted on another
  // canvas could not be read this way.
  auto& off = static_cast<recording_surface*>(z.offscreen())->recorder();
  const auto markers = off.of(canvas_op::ellipse);
  ASSERT_EQ(markers.size(), 1u);
  // The marker is centred on (50, 220), the plot's lower left corner, and reaches marker_size = 4
  // pixels each way.
  EXPECT_EQ(markers[0].r, (rect{46, 216, 54, 224}));
}

// 61 points shown on a 600 px plot: x scale 10, label step 3.
struct painted_chart : ::testing::Test {
  t_s_zsd z;
  recording_canvas cv;
  recording_canvas* off = nullptr;
  // Fills, scales and paints in the order the chart needs. A last_issue other than 0 replaces the
  // issue of the last point, which is how a test makes a forecast point. off stays null when the
  // chart made no surface, so tests of a disabled chart must not use it.
  void paint_values(const std::vector<std::int32_t>& values, std::int32_t last_issue = 0) {
    set_values(z, values, 2008001);
    if (last_issue) z.points[static_cast<std::size_t>(z.last)].issue = last_issue;
    z.first_shown = 1;
    z.plot = {50, 30, 650, 230};
    z.bitmap_rect = {10, 10, 710, 270};
    z.ymin = 0;
    z.ymax = 20;
    z.prepare();
    z.paint(cv);
    if (z.offscreen()) off = &static_cast<recording_surface*>(z.offscreen())->recorder();
  }
};

TEST_F(painted_chart, issue_labels_are_cut_to_four_digits_when_they_do_not_fit) {
  paint_values(std::vector<std::int32_t>(61, 4));
  // "2008001" is 42 px wide, more than 10 * 3 - 6: labels show digits 4 .. 7.
  const auto texts = off->texts();
  EXPECT_NE(off->find_text("8004"), nullptr);
  EXPECT_NE(off->find_text("8061"), nullptr);
  EXPECT_EQ(off->find_text("2008004"), nullptr);
  const canvas_call* label = off->find_text("8004");
  // Point 4 lies 3 * 10 pixels right of the plot's edge. Four digits of 6 pixels are 24 wide, so
  // the text starts 12 to the left of the tick, 5 pixels below the plot.
  EXPECT_EQ(label->from, (point{50 + 30 - 12, 230 + 5}));
  // The chart reaches the page through one copy onto the bitmap rectangle.
  const auto copies = cv.of(canvas_op::copy_surface);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].r, (rect{10, 10, 710, 270}));
  // The source rectangle starts at 0, 0 because the offscreen image has its own origin; its size
  // is that of bitmap_rect, 700 by 260.
  EXPECT_EQ(copies[0].src, (rect{0, 0, 700, 260}));
}

TEST_F(painted_chart, the_forecast_point_gets_its_frame_and_label) {
  std::vector<std::int32_t> values(40, 3);
  // Issue 9999999 marks the last point as the forecast.
  paint_values(values, 9999999);
  EXPECT_NE(off->find_text("预测区"), nullptr);
  bool framed = false;
  for (const auto& c : off->of(canvas_op::rectangle))
    if (c.pen_state == pen{colors::red, 1, pen_style::dot}) {
      // Point 40 is 39 steps of 10 pixels from the left edge. The frame reaches half a step to
      // each side and covers the plot's full height.
      EXPECT_EQ(c.r, (rect{50 + 390 - 5, 30, 50 + 390 + 5, 230}));
      // A filled frame would cover the grid and line inside it.
      EXPECT_EQ(c.brush_state.style, brush_style::clear);
      framed = true;
    }
  EXPECT_TRUE(framed);
  // Polyline of 39 segments and 40 hollow markers with their value labels.
  int segments = 0;
  // The polyline is told from the grid, axes and frame by its pen alone, so drawing something else
  // with a solid black pen of width 1 would break this count.
  for (const auto& c : off->of(canvas_op::line))
    if (c.pen_state == pen{colors::black, 1, pen_style::solid}) ++segments;
  // 61 points may be shown but only 40 exist, so drawing has to stop at the last point.
  EXPECT_EQ(segments, 39);
  const auto markers = off->of(canvas_op::ellipse);
  ASSERT_EQ(markers.size(), 40u);
  EXPECT_EQ(markers[0].brush_state.colour, colors::white);
  EXPECT_EQ(markers[0].pen_state.width, 2);
}

// The page's geometry: 22 points on a plot from 30 to 690 of a 700-pixel
// image (x scale 660 / 21), under the title "和值".
struct page_chart : ::testing::Test {
  t_s_zsd z;
  recording_canvas cv;
  // Returns the recorder of the offscreen surface, which z owns along with its image, so the
  // reference is good only while z keeps that surface.
  recording_canvas& paint(const std::vector<std::int32_t>& values) {
    set_values(z, values, 2026001);
    z.first_shown = 1;
    z.points_shown = 22;
    z.title = "和值";
    z.bitmap_rect = {10, 10, 710, 270};
    z.plot = {30, 30, 690, 230};
    z.ymin = 0;
    z.ymax = 20;
    z.prepare();
    z.paint(cv);
    return static_cast<recording_surface*>(z.offscreen())->recorder();
  }
};

TEST_F(page_chart, the_last_issue_label_stays_whole_on_the_image) {
  recording_canvas& off = paint(std::vector<std::int32_t>(22, 4));
  // Its tick is the plot's right end, 10 pixels before the image's: centred
  // there, 11 of its 42 pixels would be cut off.
  const canvas_call* last = off.find_text("2026022");
  ASSERT_NE(last, nullptr);
  // The label is moved left until it ends at the image's edge: it starts at 700 - 42 = 658 instead
  // of 690 - 21 = 669.
  EXPECT_EQ(last->from.x, 700 - 7 * recording_canvas::narrow_width(8));
  // The labels before it stay centred on their ticks (point 19 at 30 + 565).
  const canvas_call* before = off.find_text("2026019");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->from.x, 595 - 21);
}

TEST_F(page_chart, a_value_at_the_top_under_the_title_is_written_below_its_marker) {
  std::vector<std::int32_t> values(22, 4);
  values[0] = 20;   // at the top, at the left end
  values[10] = 20;  // at the top, under the title (x 348 .. 372, y 13 .. 25)
  recording_canvas& off = paint(values);
  std::vector<canvas_call> tops;
  for (const canvas_call& c : off.of(canvas_op::text_out))
    if (c.text == "20" && c.from.x > z.plot.left - 10) tops.push_back(c);  // not the y axis' label
  ASSERT_EQ(tops.size(), 2u);
  // Above the marker: 4 for the marker, 2 for the gap and 12 for the text height. At x 24 to 36
  // the text is clear of the title.
  EXPECT_EQ(tops[0].from, (point{30 - 6, 30 - 4 - 2 - 12}));
  // Point 11 lies at 30 + 10 * 660 / 21, cut to 344. Its text would span x 338 to 350 and y 12 to
  // 24 above the marker and so touch the title; it goes 4 + 2 pixels below the centre instead.
  EXPECT_EQ(tops[1].from, (point{344 - 6, 30 + 4 + 2}));
  const canvas_call* title = off.find_text("和值");
  ASSERT_NE(title, nullptr);
  // The title is centred on the plot: (30 + 690) / 2 = 360, less half of its 24 pixels.
  EXPECT_EQ(title->from, (point{348, 13}));
}

TEST_F(painted_chart, a_disabled_chart_draws_nothing) {
  z.enabled = false;
  paint_values({1, 2, 3});
  EXPECT_EQ(z.offscreen(), nullptr);
  EXPECT_TRUE(cv.calls.empty());
}

TEST(t_s_zsd, repaints_reuse_the_surface_while_the_size_stays) {
  t_s_zsd z;
  set_values(z, {1, 2, 3});
  z.first_shown = 1;
  z.plot = {20, 20, 180, 80};
  z.bitmap_rect = {0, 0, 200, 100};
  z.ymax = 3;
  z.prepare();
  recording_canvas cv;
  z.paint(cv);
  z.paint(cv);
  EXPECT_EQ(cv.surfaces_made, 1);
  z.bitmap_rect = {0, 0, 300, 100};
  z.paint(cv);
  // Only the new width of 300 calls for a second surface; the repaint before it kept the first.
  EXPECT_EQ(cv.surfaces_made, 2);
}

TEST(t_s_zsd, run_statistics_of_5_5_5_7_3_3) {
  t_s_zsd z;
  set_values(z, {5, 5, 5, 7, 3, 3});
  const zsd_runs equal = z.equal_runs(1, 6);
  // Runs count steps between neighbours, not points: 5 5 5 is a run of 2, and the closing 3 3 is
  // the current run of 1.
  EXPECT_EQ(equal.max, 2);
  EXPECT_EQ(equal.min, 0);
  EXPECT_EQ(equal.current, 1);
  const zsd_runs rise = z.rise_runs(1, 6);
  EXPECT_EQ(rise.max, 1);
  EXPECT_EQ(rise.min, 0);
  EXPECT_EQ(rise.current, 0);
  const zsd_runs fall = z.fall_runs(1, 6);
  // A repeated value counts as a step here, unlike in rise_runs: 5 5 5 and 7 3 3 are both runs of
  // 2, parted by the one rise from 5 to 7.
  EXPECT_EQ(fall.max, 2);
  EXPECT_EQ(fall.min, 2);
  EXPECT_EQ(fall.current, 2);
  std::int32_t mn = 0, mx = 0;
  z.min_max(1, 6, mn, mx);
  EXPECT_EQ(mn, 3);
  EXPECT_EQ(mx, 7);
  // An empty range leaves the minimum above the maximum, which callers can use to tell that no
  // point was read.
  z.min_max(4, 3, mn, mx);
  EXPECT_EQ(mn, 9999999);
  EXPECT_EQ(mx, -9999999);
}

TEST(t_s_zsd, gap_gap_change_and_change) {
  t_s_zsd z;
  set_values(z, {5, 5, 5, 7, 3, 3, 5});
  EXPECT_EQ(z.gap(4), 3);  // 7 never seen before: index - 1
  EXPECT_EQ(z.gap(2), 0);
  EXPECT_EQ(z.gap(7), 3);  // back over 3, 3, 7 to the 5 at point 3
  EXPECT_EQ(z.gap(1), 0);
  EXPECT_EQ(z.gap_change(1), 0);
  EXPECT_EQ(z.gap_change(4), 3);
  // The value 3 first appears at point 5, so gap(5) is 5 - 1 = 4. The change is the distance
  // between the two gaps.
  EXPECT_EQ(z.gap_change(5), 1);  // gap(5) = 4, gap(4) = 3
  // The first point has no neighbour before it and gives its own value. Later changes carry no
  // sign: 7 to 3 gives 4.
  EXPECT_EQ(z.change(1), 5);
  EXPECT_EQ(z.change(4), 2);
  EXPECT_EQ(z.change(5), 4);
}

TEST(t_s_zsd, points_shown_change_keeps_the_right_edge) {
  t_s_zsd z;
  set_values(z, std::vector<std::int32_t>(200, 1));
  z.points_shown = 61;
  z.first_shown = 140;  // right edge 200
  EXPECT_TRUE(z.set_points_shown(100));
  EXPECT_EQ(z.points_shown, 100);
  // The right edge is 140 + 61 - 1 = 200, and 100 points ending there start at 200 - 100 + 1 =
  // 101.
  EXPECT_EQ(z.first_shown, 101);
  EXPECT_FALSE(z.set_points_shown(1));
  // Only 200 points exist. A refused count changes nothing, as the next check shows.
  EXPECT_FALSE(z.set_points_shown(201));
  EXPECT_EQ(z.points_shown, 100);
}

TEST(t_s_zsd, points_shown_widened_past_the_left_edge_start_at_the_first_point) {
  t_s_zsd z;
  set_values(z, std::vector<std::int32_t>(200, 1));
  z.points_shown = 20;
  z.first_shown = 10;  // right edge 29: 100 points would start at -70
  EXPECT_TRUE(z.set_points_shown(100));
  // With the start held at 1 the right edge cannot stay at 29; the requested 100 points win and
  // the window ends at 100.
  EXPECT_EQ(z.first_shown, 1);
  EXPECT_EQ(z.points_shown, 100);
}

}  // namespace
}  // namespace tesmira

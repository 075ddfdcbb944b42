// The framed chart of the indicator trend as the renderer draws it: issue
// labels cut or kept whole, the forecast column, value texts clear of the
// title, a chart without a scale of its own, and one copy onto its place.

#include <gtest/gtest.h>

#include "charts/chart_render.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// A 700 x 260 place: the plot runs from 30 to 690 across, 22 to 238 down
// (a text line is 12 pixels high on the recording canvas).
chart_frame frame_of(const std::vector<std::int32_t>& values, std::int32_t first_issue, std::int32_t shown) {
  chart_frame f;
  f.place = {10, 10, 710, 270};
  f.shown = shown;
  f.ymin = 0;
  f.ymax = 20;
  f.x_label_step = shown <= 20 ? 1 : shown <= 150 ? 3 : 5;
  for (std::size_t i = 0; i < values.size(); ++i)
    f.points.push_back({values[i], std::to_string(first_issue + static_cast<std::int32_t>(i)), std::to_string(values[i])});
  return f;
}

TEST(chart_frame, issue_labels_are_cut_to_four_digits_when_they_do_not_fit) {
  recording_canvas cv;
  // 61 points on 660 pixels: 11 a point, 33 a label, less than "2008001" + 6.
  render_frame(cv, frame_of(std::vector<std::int32_t>(61, 4), 2008001, 61));
  EXPECT_NE(cv.find_text("8061"), nullptr);
  EXPECT_EQ(cv.find_text("2008004"), nullptr);
  const canvas_call* label = cv.find_text("8004");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->from, (point{30 + 33 - 12, 238 + 5}));
}

TEST(chart_frame, the_forecast_point_gets_its_frame_and_label) {
  chart_frame f = frame_of(std::vector<std::int32_t>(40, 3), 2008001, 61);
  f.points.back().issue = "预测区";
  f.forecast_last = true;
  recording_canvas cv;
  render_frame(cv, f);
  EXPECT_NE(cv.find_text("预测区"), nullptr);
  bool framed = false;
  for (const auto& c : cv.of(canvas_op::rectangle))
    if (c.pen_state == pen{colors::red, 1, pen_style::dot}) {
      EXPECT_EQ(c.r, (rect{30 + 429 - 5, 22, 30 + 429 + 5, 238}));
      EXPECT_EQ(c.brush_state.style, brush_style::clear);
      framed = true;
    }
  EXPECT_TRUE(framed);
  // A polyline of 39 segments and 40 hollow markers.
  int segments = 0;
  for (const auto& c : cv.of(canvas_op::line))
    if (c.pen_state == pen{colors::black, 1, pen_style::solid}) ++segments;
  EXPECT_EQ(segments, 39);
  const auto markers = cv.of(canvas_op::ellipse);
  ASSERT_EQ(markers.size(), 40u);
  EXPECT_EQ(markers[0].brush_state.colour, colors::white);
  EXPECT_EQ(markers[0].pen_state.width, 2);
}

TEST(chart_frame, the_last_issue_label_stays_whole_on_the_image) {
  recording_canvas cv;
  render_frame(cv, frame_of(std::vector<std::int32_t>(22, 4), 2026001, 22));
  // Its tick is the plot's right end, 10 pixels before the image's: centred
  // there, 11 of its 42 pixels would be cut off.
  const canvas_call* last = cv.find_text("2026022");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->from.x, 700 - 7 * recording_canvas::narrow_width(8));
  // The labels before it stay centred on their ticks (point 19 at 30 + 565).
  const canvas_call* before = cv.find_text("2026019");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->from.x, 595 - 21);
}

TEST(chart_frame, a_value_at_the_top_under_the_title_is_written_below_its_marker) {
  std::vector<std::int32_t> values(22, 4);
  values[0] = 20;   // at the top, at the left end
  values[10] = 20;  // at the top, under the title (x 348 .. 372, y 5 .. 17)
  chart_frame f = frame_of(values, 2026001, 22);
  f.title = "和值";
  recording_canvas cv;
  render_frame(cv, f);
  std::vector<canvas_call> tops;
  for (const canvas_call& c : cv.of(canvas_op::text_out))
    if (c.text == "20" && c.from.x > 20) tops.push_back(c);  // not the y axis' label
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[0].from, (point{30 - 6, 22 - 4 - 2 - 12}));
  EXPECT_EQ(tops[1].from, (point{344 - 6, 22 + 4 + 2}));
  const canvas_call* title = cv.find_text("和值");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->from, (point{348, 5}));
}

TEST(chart_frame, named_values_label_the_y_axis_and_a_value_without_a_name_is_left_blank) {
  chart_frame f = frame_of({1, 2}, 2026001, 61);
  f.ymin = 0;
  f.ymax = 3;
  f.value_names = {"偶", "奇"};
  recording_canvas cv;
  render_frame(cv, f);
  EXPECT_NE(cv.find_text("偶"), nullptr);
  EXPECT_NE(cv.find_text("奇"), nullptr);
  EXPECT_EQ(cv.find_text("3"), nullptr);
}

TEST(chart_frame, a_constant_series_with_one_point_shown_still_has_a_scale) {
  chart_frame f = frame_of({5}, 2026001, 1);
  f.ymin = f.ymax = 5;
  recording_canvas cv;
  render_frame(cv, f);
  const auto markers = cv.of(canvas_op::ellipse);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].r, (rect{26, 234, 34, 242}));
}

TEST(chart_frame, reaches_the_image_through_one_copy_onto_its_place) {
  chart_scene s;
  s.width = 720;
  s.height = 280;
  s.frames.push_back(frame_of({1, 2, 3}, 2026001, 61));
  recording_canvas cv;
  render(cv, s);
  EXPECT_EQ(cv.surfaces_made, 1);
  const auto copies = cv.of(canvas_op::copy_surface);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].r, (rect{10, 10, 710, 270}));
  EXPECT_EQ(copies[0].src, (rect{0, 0, 700, 260}));
}

}  // namespace
}  // namespace tesmira

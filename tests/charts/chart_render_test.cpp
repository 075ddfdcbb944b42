/*
 * Renders small chart scenes onto a recording canvas and checks the recorded calls: where each
 * shape lands, with which pen, brush and font, and in what order. Most tests start from one shared
 * panel, add the element under test, wrap the panel in a scene of the same image size and render
 * it. Expected pixels are worked out by hand from that panel's origin and units, so changing its
 * layout or ranges shifts the numbers in nearly every test. The last two tests read the panel's
 * scale directly instead of rendering a scene.
 */
#include "charts/chart_render.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/coord.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// A 600 x 300 image, one panel, x 0 .. 10 and y 0 .. 100: one x unit is 54
// pixels, one y unit 2.4.
chart_panel small_panel() {
  // The origin is at pixel (30, 260) and the plot reaches x 570 and y 20. Value (5, 50) therefore
  // falls on (30 + 5 x 54, 260 - 50 x 2.4) = (300, 140), a point many tests below reuse.
  chart_panel p;
  p.layout = stacked_layout(600, 300);
  p.x.min = 0;
  p.x.max = 10;
  p.x.label_step = 3;
  p.x.labels = {"a", "b", "c"};
  p.y = y_stepped(0, 100);
  return p;
}

// The image small_panel is laid out on.
chart_scene scene_of(chart_panel p) { return test::one_panel_scene(std::move(p), 600, 300); }

// The axes are recorded as lines too, so a test picks out its own segments by a pen colour the
// axes do not use.
std::vector<canvas_call> lines_in(const recording_canvas& cv, color colour) {
  std::vector<canvas_call> out;
  for (const canvas_call& c : cv.of(canvas_op::line))
    if (c.pen_state.colour == colour) out.push_back(c);
  return out;
}

TEST(Render, ALineJoinsItsPointsAndLabelsAllButTheFirst) {
  chart_panel p = small_panel();
  chart_line l;
  l.line = colors::red;
  l.text_colour = colors::green;
  l.radius = 2;
  l.points = {{0, 10, "first"}, {1, 50, "5.0"}, {2, 20, "2.0"}};
  // The first point goes in with an empty text, so "first" never reaches the renderer.
  l.points[0].text.clear();
  p.lines.push_back(l);
  recording_canvas cv;
  render(cv, scene_of(p));

  // The white fill must be the very first call, since it covers the whole image and would wipe out
  // whatever was drawn before it.
  ASSERT_EQ(cv.calls.front().op, canvas_op::fill_rect);
  EXPECT_EQ(cv.calls.front().r, (rect{0, 0, 600, 300}));
  EXPECT_EQ(cv.calls.front().brush_state.colour, colors::white);
  const auto segments = lines_in(cv, colors::red);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].from, (point{30, 260 - 24}));
  EXPECT_EQ(segments[0].to, (point{84, 260 - 120}));
  EXPECT_EQ(segments[1].to, (point{138, 260 - 48}));
  const auto discs = cv.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 3u);
  // Point (1, 50) is pixel (84, 140), and the radius of 2 reaches that far to each side. The blue
  // fill is the line's default, as the test sets none.
  EXPECT_EQ(discs[1].r, (rect{82, 138, 86, 142}));
  EXPECT_EQ(discs[1].brush_state.colour, colors::blue);
  const canvas_call* t = cv.find_text("5.0");
  ASSERT_NE(t, nullptr);
  // Centred on the point, its bottom 5 pixels above it, in the line's text colour.
  EXPECT_EQ(t->from.x, 84 - recording_canvas::narrow_width(8) * 3 / 2);
  EXPECT_EQ(t->from.y, 140 - recording_canvas::line_height(8) - 5);
  EXPECT_EQ(t->font_state.colour, colors::green);
  // Writing a label changes the font colour to green; it has to be back to black afterwards, or
  // later texts would inherit it.
  EXPECT_EQ(cv.get_font().colour, colors::black);
  // Issue labels under every third tick.
  EXPECT_NE(cv.find_text("c"), nullptr);
}

TEST(Render, TheForecastFrameStandsAtTheForecastColumnWhateverTheXMeans) {
  // x are positions (a segment chart), not records: the frame is where the
  // scene says, never where a cursor happens to be.
  chart_panel p = small_panel();
  // Column 7 is neither the last point nor the number of points, so a frame placed by either would
  // miss the expected pixels.
  p.forecast_x = 7;
  chart_line l;
  for (int x = 4; x <= 8; ++x) l.points.push_back({x, 10 * x, ""});
  p.lines.push_back(l);
  recording_canvas cv;
  render(cv, scene_of(p));
  std::vector<canvas_call> frames;
  for (const canvas_call& c : cv.of(canvas_op::rectangle))
    if (c.pen_state.style == pen_style::dot) frames.push_back(c);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].pen_state.colour, colors::red);
  // A filled rectangle would hide the points inside the frame, hence the clear brush.
  EXPECT_EQ(frames[0].brush_state.style, brush_style::clear);
  // The frame is one x unit wide, half of 54 on each side of the column, and as high as the plot.
  EXPECT_EQ(frames[0].r, (rect{30 + 7 * 54 - 27, 20, 30 + 7 * 54 + 27, 260}));
}

TEST(Render, TwoLinesAreDrawnAColumnAtATime) {
  chart_panel p = small_panel();
  chart_line a, b;
  a.line = colors::red;
  b.line = colors::blue;
  a.points = {{0, 0, ""}, {1, 10, "A1"}, {2, 20, "A2"}};
  b.points = {{0, 5, ""}, {1, 15, "B1"}};
  p.lines = {a, b};
  recording_canvas cv;
  render(cv, scene_of(p));
  const std::vector<std::string> texts = cv.texts();
  std::vector<std::string> values;
  for (const std::string& s : texts)
    if (s.size() == 2 && (s[0] == 'A' || s[0] == 'B')) values.push_back(s);
  // Drawing line by line would give A1, A2, B1. Going by column, both values of column 1 come
  // before column 2, and only the longer line has one there.
  EXPECT_EQ(values, (std::vector<std::string>{"A1", "B1", "A2"}));
  EXPECT_EQ(lines_in(cv, colors::red).size(), 2u);
  EXPECT_EQ(lines_in(cv, colors::blue).size(), 1u);  // the shorter line stops
}

TEST(Render, NoLinesLeaveTheAxesAndTheMiddleLine) {
  chart_panel p = small_panel();
  p.middle = 50.0;
  recording_canvas cv;
  render(cv, scene_of(p));
  EXPECT_TRUE(cv.of(canvas_op::ellipse).empty());
  std::vector<canvas_call> dashed;
  for (const canvas_call& c : cv.of(canvas_op::line))
    if (c.pen_state.style == pen_style::dash) dashed.push_back(c);
  ASSERT_EQ(dashed.size(), 1u);
  EXPECT_EQ(dashed[0].pen_state.colour, colors::purple);
  // The middle value 50 is 120 pixels above the origin, and the dashed line spans the full plot
  // width.
  EXPECT_EQ(dashed[0].from, (point{30, 140}));
  EXPECT_EQ(dashed[0].to, (point{570, 140}));
  // The axes: the two lines from the origin.
  int axis_lines = 0;
  for (const canvas_call& c : cv.of(canvas_op::line))
    if (c.from == point{30, 260} && (c.to == point{30, 20} || c.to == point{570, 260})) ++axis_lines;
  EXPECT_EQ(axis_lines, 2);
}

TEST(Render, BandsStackedBarsDiscsAndNotes) {
  chart_panel p = small_panel();
  // The flag chooses the direction: true bands a range of x over the full height, false a range of
  // y over the full width.
  p.bands.push_back({true, 2, 4, rgb(230, 230, 230)});
  p.bands.push_back({false, 50, 100, rgb(200, 200, 255)});
  // The parts stack upwards from the axis: 10 takes 24 pixels, 260 to 236, and 20 takes the next
  // 48, up to 188. The text stands on top of the whole stack.
  p.bars.push_back({0.5, 1.5, {{10, colors::red}, {20, colors::green}}, "30", colors::black});
  p.discs.push_back({5, 50, 6, colors::red});
  p.notes.push_back({5, 20, "最大遗漏", colors::red});
  p.axes_over = true;
  recording_canvas cv;
  render(cv, scene_of(p));
  const auto fills = cv.of(canvas_op::fill_rect);
  ASSERT_EQ(fills.size(), 3u);  // the clear and two bands
  EXPECT_EQ(fills[1].r, (rect{138, 20, 246, 260}));
  EXPECT_EQ(fills[2].r, (rect{30, 20, 570, 140}));
  const auto rects = cv.of(canvas_op::rectangle);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].r, (rect{57, 236, 111, 260}));  // 0 .. 10 in red
  EXPECT_EQ(rects[1].r, (rect{57, 188, 111, 236}));  // 10 .. 30 in green
  EXPECT_EQ(rects[1].brush_state.colour, colors::green);
  const canvas_call* figure = cv.find_text("30");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->from.y, 188 - recording_canvas::line_height(8));
  const auto discs = cv.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].r, (rect{300 - 6, 140 - 6, 300 + 6, 140 + 6}));
  const canvas_call* note = cv.find_text("最大遗漏");
  ASSERT_NE(note, nullptr);
  // A note mixes units: its x of 5 is an axis value, pixel 300, but its 20 is pixels below the
  // origin, 260 + 20 = 280. Four wide characters are eight narrow widths, half of which is taken
  // off to centre it.
  EXPECT_EQ(note->from, (point{300 - recording_canvas::narrow_width(8) * 4, 280}));
  EXPECT_EQ(note->font_state.colour, colors::red);
}

TEST(Render, ABarTextCanStartAtItsLeftEdgeAndPixelRectsFollowTheDiscs) {
  chart_panel p = small_panel();
  p.bars.push_back({0.5, 1.5, {{10, colors::blue}}, "12", colors::black});
  p.bars.back().text_at_left = true;
  // These are image pixels, not axis units, so the rectangle may lie below the plot and comes out
  // unchanged.
  p.rects.push_back({10, 280, 20, 290, colors::red});
  recording_canvas cv;
  render(cv, scene_of(p));
  const canvas_call* figure = cv.find_text("12");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->from.x, 57 + 2);
  const auto rects = cv.of(canvas_op::rectangle);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].r, (rect{10, 280, 20, 290}));
  EXPECT_EQ(rects[1].brush_state.colour, colors::red);
  EXPECT_EQ(rects[1].pen_state.colour, colors::black);
}

TEST(Render, StackedPanelsEachGetTheirAxes) {
  chart_scene s;
  s.width = 900;
  s.height = 600;
  for (int i = 1; i <= 3; ++i) {
    chart_panel p = small_panel();
    // Panels are numbered from 1 at the top; this layout replaces the 600 x 300 one the shared
    // panel brings along.
    p.layout = stacked_layout(900, 600, 3, i);
    p.title = "面板" + std::to_string(i);
    s.panels.push_back(p);
  }
  recording_canvas cv;
  render(cv, s);
  for (int i = 1; i <= 3; ++i) EXPECT_NE(cv.find_text("面板" + std::to_string(i)), nullptr);
  const canvas_call* t3 = cv.find_text("面板3");
  // The title sits 20 pixels above the plot of the bottom panel (origin 570, height 150).
  EXPECT_EQ(t3->from.y, 570 - 150 - 20);
}

TEST(Render, ADiscCarriesItsValueAndALineCanStartAlongTheWay) {
  chart_panel p = small_panel();
  chart_line l;
  l.radius = 1;
  l.line = colors::black;
  l.join_from_px = 10;
  l.points = {{0, 0, ""}, {5, 50, ""}};  // (30, 260) to (300, 140)
  p.lines.push_back(l);
  chart_disc d{5, 50, 10, colors::blue, colors::blue, "07", colors::white, true};
  p.discs.push_back(d);
  recording_canvas cv;
  render(cv, scene_of(p));
  const auto joins = lines_in(cv, colors::black);
  // The axes are black as well, so the segment is found by its end point rather than by its place
  // in the list.
  const auto seg = std::find_if(joins.begin(), joins.end(), [](const canvas_call& c) { return c.to == point{300, 140}; });
  ASSERT_NE(seg, joins.end());
  // 10 pixels along the 270 x -120 way: (9.1, -4.1).
  EXPECT_EQ(seg->from, (point{39, 256}));
  const auto discs = cv.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 3u);  // two markers and the disc over them
  // The disc comes last so that it covers the marker of the line's end, which has the same centre.
  EXPECT_EQ(discs[2].r, (rect{290, 130, 310, 150}));
  EXPECT_EQ(discs[2].pen_state.colour, colors::blue);
  EXPECT_EQ(discs[2].brush_state.colour, colors::blue);
  const canvas_call* value = cv.find_text("07");
  ASSERT_NE(value, nullptr);
  // Centred on the width of "16" and the height of "100".
  EXPECT_EQ(value->from, (point{300 - recording_canvas::narrow_width(8), 140 - recording_canvas::line_height(8) / 2}));
  EXPECT_TRUE(value->font_state.bold);
  EXPECT_EQ(value->font_state.colour, colors::white);
  // Both the bold face and the white colour must be undone after the value is written.
  EXPECT_FALSE(cv.get_font().bold);
  EXPECT_EQ(cv.get_font().colour, colors::black);
}

// The panel's title "走势图" is centred over the plot 20 pixels above its
// top (y 20): x 282 .. 318, y 0 .. 12.
struct title_case {
  const char* name;
  std::int32_t x, y;  // the point, in axis units
  bool below;         // its text goes below it
};

class value_text_and_title : public ::testing::TestWithParam<title_case> {};

TEST_P(value_text_and_title, AValueTextNeverStandsOnThePanelsTitle) {
  const title_case t = GetParam();
  chart_panel p = small_panel();
  p.title = "走势图";
  chart_line l;
  l.radius = 4;
  l.points = {{0, 0, ""}, {t.x, t.y, "5.0"}};
  p.lines.push_back(l);
  recording_canvas cv;
  render(cv, scene_of(p));
  const canvas_call* title = cv.find_text("走势图");
  const canvas_call* value = cv.find_text("5.0");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(value, nullptr);
  const std::int32_t h = recording_canvas::line_height(8);
  // The pixel is computed here from the 2.4 unit instead of being read from the renderer, so a
  // scale error would show.
  const std::int32_t py = 260 - coord_round(t.y * 2.4);
  // The gap is 5 pixels on either side of the point, the same as for the radius of 2 in the first
  // test.
  EXPECT_EQ(value->from.y, t.below ? py + 5 : py - h - 5);
  // Whatever the place, the two boxes never meet.
  const std::int32_t tw = 3 * 2 * recording_canvas::narrow_width(8), vw = 3 * recording_canvas::narrow_width(8);
  // Two boxes are apart when one lies wholly to the left, right, above or below the other;
  // touching edges count as apart.
  const bool apart = value->from.x + vw <= title->from.x || title->from.x + tw <= value->from.x ||
                     value->from.y + h <= title->from.y || title->from.y + h <= value->from.y;
  EXPECT_TRUE(apart) << t.name;
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
std::string title_case_name(const ::testing::TestParamInfo<title_case>& i) { return i.param.name; }

// At (5, 100) a text above the point would take y 3 to 15 and run into the title's 0 to 12, so it
// goes below. At x 6 it starts at pixel 345, past the title's end at 318, and at y 90 it starts at
// 27, under the title; both stay above their points.
INSTANTIATE_TEST_SUITE_P(Render, value_text_and_title,
                         ::testing::Values(title_case{"TopUnderTheTitle", 5, 100, true},
                                           title_case{"TopJustPastTheTitlesEnd", 6, 100, false},
                                           title_case{"TopAtThePlotsLeftEnd", 1, 100, false},
                                           title_case{"UnderTheTopClearOfTheTitle", 5, 90, false}),
                         title_case_name);

TEST(Render, TextsOfTwoBarsSideBySideKeepAGapBetweenThem) {
  // A count bar ending and an omission bar starting at one edge, both 17
  // high: their texts meet there.
  chart_panel p = small_panel();
  p.bars.push_back({1.0, 2.0, {{17, colors::red}}, "17", colors::black});
  p.bars.push_back({2.0, 3.0, {{17, colors::blue}}, "17", colors::black});
  p.bars.back().text_at_left = true;
  recording_canvas cv;
  render(cv, scene_of(p));
  std::vector<canvas_call> figures;
  for (const canvas_call& c : cv.of(canvas_op::text_out))
    if (c.text == "17") figures.push_back(c);
  ASSERT_EQ(figures.size(), 2u);
  ASSERT_EQ(figures[0].from.y, figures[1].from.y);
  const std::int32_t edge = 30 + 2 * 54, w = 2 * recording_canvas::narrow_width(8);
  // The right-aligned text ends 2 pixels before the shared edge at 138 and the left-aligned one
  // starts 2 after it, leaving 4 pixels between them.
  EXPECT_EQ(figures[0].from.x + w, edge - 2);
  EXPECT_EQ(figures[1].from.x, edge + 2);
}

TEST(Render, ABarTextAtTheTopOfThePlotStaysClearOfTheTitle) {
  chart_panel p = small_panel();
  p.title = "出现次数";
  // A bar over the middle reaching the top: its text, right-aligned on the
  // bar, would stand on the title.
  p.bars.push_back({4.5, 5.5, {{100, colors::red}}, "100", colors::black});
  p.bars.push_back({0.5, 1.5, {{100, colors::red}}, "100", colors::black});
  recording_canvas cv;
  render(cv, scene_of(p));
  std::vector<canvas_call> figures;
  for (const canvas_call& c : cv.of(canvas_op::text_out))
    if (c.text == "100") figures.push_back(c);
  ASSERT_EQ(figures.size(), 2u);
  // On top of its bar this text would take x 307 to 325 and y 8 to 20, meeting the title at x 276
  // to 324 and y 0 to 12. It moves down into the bar instead.
  EXPECT_EQ(figures[0].from.y, 20);                                   // just inside its bar's top
  EXPECT_EQ(figures[1].from.y, 20 - recording_canvas::line_height(8));  // away from the title: on top
}

TEST(Render, YLabelsCanPushTheOriginByAGapOfTheirOwn) {
  chart_panel p = small_panel();
  p.y = y_unit(0, 3, {"01 02", "03"});
  p.y.width_of_first_label = true;
  p.layout.x0_after_y_labels = true;
  p.layout.x0_label_gap = 20;
  recording_canvas cv;
  // The origin follows the label width, five characters of "01 02" plus the gap of 20, and not the
  // layout's usual 30.
  EXPECT_EQ(panel_axes(cv, p).x0, 5 * recording_canvas::narrow_width(8) + 20);
}

TEST(Render, APanelScaleWithoutACanvasPutsValuesWhereTheRendererDoes) {
  // The interval chart's bands: every value twice over, x an issue axis.
  chart_panel p = small_panel();
  p.layout.x0 = 40;
  p.layout.y0 = 380;
  p.layout.width = 700;
  p.layout.height = 330;
  p.x.min = 1;
  p.x.max = 36;
  p.y.ymin = 2;
  p.y.ymax = 66;
  p.y.labels = {"3", "5", "7"};
  recording_canvas cv;
  const panel_scale drawn = panel_axes(cv, p);
  // The layout's x0 is fixed here and does not wait for measured y labels, so the scale can be had
  // without a canvas: 700 / 35 = 20 pixels for each x unit.
  const panel_scale s = plot_scale(p);
  EXPECT_FLOAT_EQ(s.x_scale, drawn.x_scale);
  EXPECT_FLOAT_EQ(s.y_scale, drawn.y_scale);
  // The pair (0, 0) lies outside both ranges on purpose: the two scales must agree there too,
  // without cutting values to the plot.
  for (const auto& [x, y] : {std::pair{1.0, 2.0}, {36.0, 66.0}, {17.5, 31.0}, {0.0, 0.0}}) {
    const point a = value_pixel(s, x, y), b = value_pixel(drawn, x, y);
    EXPECT_EQ(a.x, b.x) << x;
    EXPECT_EQ(a.y, b.y) << y;
  }
  // An empty range keeps every value on the plot's low edge.
  p.x.max = p.x.min;
  EXPECT_EQ(value_pixel(plot_scale(p), 1, 2).x, 40);
}

}  // namespace
}  // namespace tesmira

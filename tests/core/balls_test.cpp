/*
 * Draws balls and sprites onto a canvas that records its calls, then compares the recorded modes,
 * rectangles, text and pen state with numbers worked out by hand. Most tests use blank strips of
 * the real sizes, because the geometry doesn't depend on the pixels; the test of the shipped
 * strips loads the real pictures and samples them. Styles count from 1 while the strips array
 * counts from 0, so style 2 reads strips[1]. draw_ball is checked for its background cell, its
 * centred number and the canvas state it leaves behind.
 */
#include "core/balls.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// Strips of ten cells at the real cell sizes, every pixel white.
ball_pictures full_strips() {
  ball_pictures p;
  // Each strip is ten square cells wide and one cell high, so cell n starts at x = n * size.
  for (int i = 0; i < 4; ++i) p.strips[static_cast<std::size_t>(i)] = bitmap(ball_cell_sizes[i] * 10, ball_cell_sizes[i]);
  return p;
}

TEST(draw_sprite, masked_style_uses_the_centred_square_of_a_wide_target) {
  const ball_pictures pics = full_strips();
  recording_canvas cv;
  // The target is 60 by 40, so the square has side 40 and starts at x = (60 - 40) / 2 = 10, ending
  // at 50.
  draw_sprite(cv, pics, {0, 0, 60, 40}, 2, 3);
  const auto copies = cv.of(canvas_op::draw_bitmap);
  ASSERT_EQ(copies.size(), 2u);
  // The order matters. Painting the mask first turns the figure's area white and leaves the
  // surroundings alone; the and_ copy then puts the figure into the white area, while its own
  // white surroundings keep the background. Reversed, the mask would wipe out the figure.
  EXPECT_EQ(copies[0].mode, copy_mode::paint);
  EXPECT_EQ(copies[0].r, (rect{10, 0, 50, 40}));
  EXPECT_EQ(copies[0].src, (rect{46 * 9, 0, 46 * 10, 46}));  // the mask cell
  EXPECT_EQ(copies[1].mode, copy_mode::and_);
  EXPECT_EQ(copies[1].r, (rect{10, 0, 50, 40}));
  EXPECT_EQ(copies[1].src, (rect{46 * 3, 0, 46 * 4, 46}));
  EXPECT_EQ(copies[1].source, &pics.strips[1]);
  // The mode of the last copy stays set on the canvas, so later drawing has to set its own.
  EXPECT_EQ(cv.get_copy_mode(), copy_mode::and_);
}

TEST(draw_sprite, masked_style_centres_vertically_in_a_tall_target) {
  const ball_pictures pics = full_strips();
  recording_canvas cv;
  draw_sprite(cv, pics, {5, 5, 23, 41}, 4, 0);
  const auto copies = cv.of(canvas_op::draw_bitmap);
  ASSERT_EQ(copies.size(), 2u);
  // The target is 18 wide and 36 high, so the square has side 18 and its top is 5 + (36 - 18) / 2
  // = 14.
  EXPECT_EQ(copies[1].r, (rect{5, 14, 23, 32}));
  EXPECT_EQ(copies[1].src, (rect{0, 0, 18, 18}));
}

TEST(draw_sprite, copied_styles_stretch_the_cell_onto_the_target) {
  const ball_pictures pics = full_strips();
  recording_canvas cv;
  // Starting from and_ shows that a copied style sets the copy mode itself instead of inheriting
  // one.
  cv.set_copy_mode(copy_mode::and_);
  draw_sprite(cv, pics, {0, 0, 60, 40}, 3, 8);
  const auto copies = cv.of(canvas_op::draw_bitmap);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].mode, copy_mode::copy);
  // The whole 60 by 40 target is filled, without the centred square of the masked styles. Cell 8
  // of the 25-pixel strip spans 200 to 225.
  EXPECT_EQ(copies[0].r, (rect{0, 0, 60, 40}));
  EXPECT_EQ(copies[0].src, (rect{200, 0, 225, 25}));
}

TEST(draw_sprite, draws_nothing_for_unknown_styles_empty_strips_and_missing_cells) {
  const ball_pictures full = full_strips();
  const ball_pictures empty;
  recording_canvas cv;
  // Styles 0 and 5 lie just outside the valid 1 to 4. Both a copied and a masked style are tried
  // on empty strips, so neither half of a masked drawing may slip through.
  draw_sprite(cv, full, {0, 0, 20, 20}, 0, 1);
  draw_sprite(cv, full, {0, 0, 20, 20}, 5, 1);
  draw_sprite(cv, full, {0, 0, 20, 20}, 1, 10);  // past the strip's ten cells
  draw_sprite(cv, empty, {0, 0, 20, 20}, 1, 1);
  draw_sprite(cv, empty, {0, 0, 20, 20}, 2, 1);
  EXPECT_TRUE(cv.calls.empty());
}

TEST(ball_pictures, missing_files_leave_empty_strips) {
  ball_pictures p;
  EXPECT_FALSE(p.load("/nonexistent-folder/"));
  for (const auto& s : p.strips) EXPECT_TRUE(s.is_empty());
}

TEST(ball_pictures, loads_the_shipped_strips_at_their_cell_sizes) {
  ball_pictures p;
  ASSERT_TRUE(p.load(std::string(TESMIRA_SOURCE_DIR) + "/assets/"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.strips[static_cast<std::size_t>(i)].height(), ball_cell_sizes[i]);
    EXPECT_EQ(p.strips[static_cast<std::size_t>(i)].width(), ball_cell_sizes[i] * 10);
  }
  // The masked strips: a white mask over the figure, black around it, and the
  // figure cells white outside the figure.
  for (int style : {2, 4}) {
    const bitmap& s = p.strip(style);
    const int size = ball_cell_sizes[static_cast<std::size_t>(style - 1)];
    const int mask_x = size * ball_mask_cell;
    // The corner of the mask cell must be black to keep the background, and its centre white to
    // clear the figure's area. The corner of cell 0 must be white, so that and_ leaves the
    // background there.
    EXPECT_EQ(s.pixel(mask_x, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(s.pixel(mask_x + size / 2, size / 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(s.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  }
}

// One number with its padding flag and the text expected on the ball.
struct ball_case {
  std::int32_t number;
  bool no_pad;
  const char* text;  // nullptr: nothing written
};

class draw_ball_cases : public ::testing::TestWithParam<ball_case> {};

TEST_P(draw_ball_cases, writes_the_number_centred_or_nothing) {
  const ball_case c = GetParam();
  const ball_pictures pics = full_strips();
  recording_canvas cv;
  draw_ball(cv, pics, c.no_pad, false, c.number, 2, colors::red, 100, 50, 25);
  const auto copies = cv.of(canvas_op::draw_bitmap);
  // The background cell is copied even when no number is written; cell 2 at 25 pixels spans 50 to
  // 75.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].r, (rect{100, 50, 125, 75}));
  EXPECT_EQ(copies[0].src, (rect{50, 0, 75, 25}));
  const auto texts = cv.of(canvas_op::text_out);
  if (!c.text) {
    EXPECT_TRUE(texts.empty());
    // An empty cell leaves the canvas as a written one does, so a text
    // written after it keeps its own size.
    EXPECT_EQ(cv.get_font().size, 8);
    EXPECT_EQ(cv.get_brush().style, brush_style::solid);
    return;
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, c.text);
  EXPECT_EQ(texts[0].font_state.size, 10);
  EXPECT_EQ(texts[0].font_state.colour, colors::red);
  EXPECT_EQ(texts[0].brush_state.style, brush_style::clear);
  // The text is centred by its measured size, so "7" starts further right than "07" in the same
  // 25-pixel ball.
  const std::int32_t w = static_cast<std::int32_t>(std::string(c.text).size()) * recording_canvas::narrow_width(10);
  EXPECT_EQ(texts[0].from, (point{100 + (25 - w) / 2, 50 + (25 - recording_canvas::line_height(10)) / 2}));
  EXPECT_EQ(cv.get_font().size, 8);
  EXPECT_EQ(cv.get_brush().style, brush_style::solid);
}

// The flag decides between "07" and "7", and 12 needs no padding. Both -1 and 99 give a ball
// without text.
INSTANTIATE_TEST_SUITE_P(numbers, draw_ball_cases,
                         ::testing::Values(ball_case{7, false, "07"}, ball_case{7, true, "7"},
                                           ball_case{12, false, "12"}, ball_case{-1, false, nullptr},
                                           ball_case{99, false, nullptr}));

TEST(draw_ball, red_disc_is_an_ellipse_inset_by_two_pixels) {
  const ball_pictures pics = full_strips();
  recording_canvas cv;
  // A clear brush would leave the disc hollow, so starting from one proves that draw_ball sets
  // solid red itself.
  cv.set_brush_style(brush_style::clear);
  draw_ball(cv, pics, false, true, 3, 0, colors::white, 10, 10, 25);
  const auto discs = cv.of(canvas_op::ellipse);
  ASSERT_EQ(discs.size(), 1u);
  // With the ball at 10 and size 25, the inset gives 10 + 2 = 12 and 10 + 25 - 2 = 33.
  EXPECT_EQ(discs[0].r, (rect{12, 12, 33, 33}));
  EXPECT_EQ(discs[0].brush_state, (brush{colors::red, brush_style::solid}));
}

}  // namespace
}  // namespace tesmira

#include "platform/grid_cell_text.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

TEST(grid_cell_text, centred_across_and_four_pixels_below_the_top) {
  // The recording canvas measures 6 pixels per narrow character and 12 per
  // Chinese one at size 8.
  struct c {
    rect cell;
    const char* text;
    point at;
  };
  for (const c& e : {
           c{{10, 20, 50, 40}, "12", {24, 24}},       // 40 wide, 12 of text
           c{{10, 20, 51, 40}, "12", {24, 24}},       // an odd pixel left over goes to the right
           c{{0, 0, 64, 24}, "选号区", {14, 4}},       // wide characters
           c{{100, 5, 110, 25}, "2003001", {84, 9}},  // wider than its cell: it overhangs both sides
       }) {
    recording_canvas cv;
    cv.set_font_size(8);
    draw_cell_text(cv, e.cell, e.text);
    const auto texts = cv.of(canvas_op::text_out);
    ASSERT_EQ(texts.size(), 1u) << e.text;
    EXPECT_EQ(texts[0].from, e.at) << e.text;
    EXPECT_EQ(cell_text_origin(cv, e.cell, e.text), e.at) << e.text;
  }
}

}  // namespace
}  // namespace tesmira

#include "platform/qt/desktop.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

// The frame brought onto the free area of a 1024 x 768 screen whose panel
// takes the top 30 pixels.
TEST(frame_onto_area, moves_a_frame_no_more_than_it_takes_and_keeps_its_title_bar_on_the_area) {
  const QRect area(0, 30, 1024, 738);
  const struct {
    const char* what;
    QRect frame;
    QPoint at;
  } cases[] = {
      {"whole on the area: stays", {61, 40, 900, 600}, {61, 40}},
      {"touching the right and bottom edges: stays", {40, 168, 984, 600}, {40, 168}},
      {"past the right edge (the least size at x = 61)", {61, 40, 984, 609}, {40, 40}},
      {"past the bottom edge", {100, 500, 400, 300}, {100, 468}},
      {"above the area (the title bar under the panel)", {100, 10, 400, 300}, {100, 30}},
      {"left of the screen", {-50, 100, 400, 300}, {0, 100}},
      {"wider and higher than the area: left and top edges on it", {61, 40, 1100, 800}, {0, 30}},
      {"off the screen altogether", {3000, -900, 400, 300}, {624, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(frame_onto_area(c.frame, area), c.at);
  }
}

TEST(frame_centred_on, centres_by_the_frame_and_keeps_it_on_the_area) {
  const QRect screen(0, 0, 1280, 1024);
  // The value dialog's frame, title bar included.
  EXPECT_EQ(frame_centred_on(QSize(620, 152), screen), QPoint(330, 436));
  // Odd remainders round down, as the inside's centring did.
  EXPECT_EQ(frame_centred_on(QSize(621, 153), screen), QPoint(329, 435));
  // Larger than the area: its top left on it.
  EXPECT_EQ(frame_centred_on(QSize(1400, 1100), screen), QPoint(0, 0));
  // An area away from the origin.
  EXPECT_EQ(frame_centred_on(QSize(200, 100), QRect(100, 50, 400, 300)), QPoint(200, 150));
}

}  // namespace
}  // namespace tesmira

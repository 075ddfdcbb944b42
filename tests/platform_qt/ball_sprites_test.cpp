// The shipped ball strips drawn through the QPainter canvas: a masked sprite
// keeps the ground around the ball and shows the ball inside it.
#include <gtest/gtest.h>

#include <QImage>

#include "core/balls.h"
#include "platform/qt/qt_canvas.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

TEST(ball_sprites, masked_ball_keeps_the_ground_around_it) {
  testing::qt_app();
  ball_pictures pics;
  ASSERT_TRUE(pics.load(std::string(TESMIRA_SOURCE_DIR) + "/assets/"));
  QImage img(60, 40, QImage::Format_RGB32);
  img.fill(QColor(0, 255, 128));
  {
    qt_canvas cv(&img);
    draw_sprite(cv, pics, {0, 0, 60, 40}, 2, 1);  // the blue ball
    cv.end();
  }
  // Corners of the square and the margins beside it keep the ground.
  EXPECT_EQ(img.pixelColor(2, 20), QColor(0, 255, 128));
  EXPECT_EQ(img.pixelColor(11, 1), QColor(0, 255, 128));
  EXPECT_EQ(img.pixelColor(57, 20), QColor(0, 255, 128));
  // Inside: the ball's own colour, blue dominant, no trace of the ground.
  const QColor mid = img.pixelColor(34, 26);
  EXPECT_GT(mid.blue(), mid.green());
  EXPECT_GT(mid.blue(), mid.red());
}

}  // namespace
}  // namespace tesmira

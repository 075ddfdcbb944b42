/*
 * Exercises a control that keeps a bitmap drawn on through its canvas and lays a crosshair over
 * it. The tests compare two views: picture() is the bitmap alone, while screen() is the control as
 * painted, crosshair included. The last test sends mouse events straight to the control and checks
 * what its handlers receive and where their exceptions go.
 */
#include "platform/qt/image_control.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

#include "platform/qt/form.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

struct image_fixture : ::testing::Test, testing::with_qt_app {
  image_fixture() {
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    img = new image_control(&window);
    img->setGeometry(0, 0, 120, 80);
    window.resize(120, 80);
    window.show();
    testing::process_events();
  }
  // One fixed format, because QImage's comparison also fails on images whose formats differ.
  QImage screen() { return img->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  scripted_dialogs boxes;
  form window{boxes};
  image_control* img;
};

TEST_F(image_fixture, the_bitmap_follows_the_control_and_keeps_what_was_drawn) {
  EXPECT_EQ(img->bitmap_width(), 120);
  EXPECT_EQ(img->bitmap_height(), 80);
  canvas& cv = img->get_canvas();
  cv.set_brush_color(colors::red);
  cv.fill_rect(0, 0, 10, 10);
  EXPECT_EQ(screen().pixel(5, 5), qRgb(255, 0, 0));
  img->set_bitmap_size(300, 100);  // wider than the control: kept, not cut
  img->resize(60, 40);
  EXPECT_EQ(img->bitmap_width(), 300);
  EXPECT_EQ(img->picture().pixel(5, 5), qRgb(255, 0, 0));
  // This point lies outside the first 120 by 80 bitmap, so it shows that the added area is filled
  // with white.
  EXPECT_EQ(img->picture().pixel(200, 50), qRgb(255, 255, 255));
}

TEST_F(image_fixture, the_crosshair_is_an_overlay_that_leaves_the_bitmap_alone) {
  canvas& cv = img->get_canvas();
  cv.set_brush_color(colors::white);
  cv.fill_rect(0, 0, 120, 80);
  // A deep copy, so later drawing on the canvas cannot change the reference image.
  const QImage before = img->picture().copy();
  img->set_crosshair(30, 20);
  QImage s = screen();
  // Inverted on the lines (dotted: at least every other pixel), untouched elsewhere.
  int dark = 0;
  // Each comparison adds 0 or 1. 80 / 3 is 26 in integer division, so 26 dark rows of the 80 are
  // enough.
  for (int y = 0; y < 80; ++y) dark += qRed(s.pixel(30, y)) < 128;
  EXPECT_GE(dark, 80 / 3);
  EXPECT_EQ(s.pixel(60, 60), qRgb(255, 255, 255));
  EXPECT_EQ(img->picture(), before);
  // Moving it leaves nothing at the old place; a redraw of the chart neither.
  img->set_crosshair(70, 50);
  s = screen();
  for (int y = 0; y < 80; ++y) {
    // Row 50 may be dark here, since the new horizontal line crosses column 30 there.
    if (y != 20 && y != 50) {
      EXPECT_EQ(s.pixel(30, y), qRgb(255, 255, 255)) << y;
    }
  }
  // The brush is still white, so this redraw leaves the same picture and the earlier copy stays
  // the right one to compare with.
  cv.fill_rect(0, 0, 120, 80);
  img->clear_crosshair();
  EXPECT_EQ(screen(), before.convertToFormat(QImage::Format_RGB32));
}

TEST_F(image_fixture, mouse_events_report_their_coordinates_and_escaping_errors_are_shown) {
  std::vector<std::string> seen;
  img->on_mouse_down = [&](mouse_button b, int x, int y) {
    seen.push_back((b == mouse_button::right ? "R" : "L") + std::to_string(x) + "," + std::to_string(y));
  };
  img->on_mouse_move = [&](int x, int y) {
    // Recorded before the throw, so the move is in the list although its handler fails.
    seen.push_back("M" + std::to_string(x) + "," + std::to_string(y));
    throw std::runtime_error("移动出错");
  };
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(12, 7), img->mapToGlobal(QPointF(12, 7)), Qt::RightButton,
                   Qt::RightButton, Qt::NoModifier);
  // No button is held, so moves must be reported while merely hovering.
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), img->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  boxes.expect_error("移动出错");
  QApplication::sendEvent(img, &down);
  QApplication::sendEvent(img, &move);
  EXPECT_EQ(seen, (std::vector<std::string>{"R12,7", "M40,30"}));
  // This fixture has no destructor check, so an error that was never shown is caught here.
  EXPECT_TRUE(boxes.all_answered());
}

}  // namespace
}  // namespace tesmira

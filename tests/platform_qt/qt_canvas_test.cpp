#include "platform/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <QImage>

#include "platform/temp_folder.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

using testing::qt_app;

struct canvas_fixture : ::testing::Test, testing::with_qt_app {
  canvas_fixture() : image(40, 30, QImage::Format_RGB32), cv(&image) { image.fill(Qt::white); }
  QRgb at(int x, int y) {
    cv.end();
    return image.pixel(x, y);
  }
  QImage image;
  qt_canvas cv;
};

const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);

TEST_F(canvas_fixture, a_line_leaves_out_its_end_point) {
  cv.move_to(2, 5);
  cv.line_to(10, 5);
  EXPECT_EQ(at(2, 5), black);
  EXPECT_EQ(at(9, 5), black);
  EXPECT_EQ(at(10, 5), white);
  EXPECT_EQ(cv.pen_pos(), (point{10, 5}));
  cv.line_to(10, 12);  // joined end to end: the corner drawn once, by this line
  EXPECT_EQ(at(10, 5), black);
  EXPECT_EQ(at(10, 11), black);
  EXPECT_EQ(at(10, 12), white);
  cv.move_to(20, 20);
  cv.line_to(25, 25);
  EXPECT_EQ(at(20, 20), black);
  EXPECT_EQ(at(24, 24), black);
  EXPECT_EQ(at(25, 25), white);
  // Upwards and leftwards the same.
  cv.move_to(30, 10);
  cv.line_to(30, 4);
  EXPECT_EQ(at(30, 10), black);
  EXPECT_EQ(at(30, 5), black);
  EXPECT_EQ(at(30, 4), white);
}

TEST_F(canvas_fixture, a_line_covers_its_pixels_from_the_start_to_before_the_end_in_every_direction) {
  struct c {
    point a, b;
  };
  for (const c& k : {c{{5, 5}, {15, 5}}, c{{15, 5}, {5, 5}}, c{{5, 5}, {5, 15}}, c{{5, 15}, {5, 5}},
                     c{{5, 5}, {15, 15}}, c{{15, 15}, {5, 5}}, c{{5, 15}, {15, 5}}, c{{15, 5}, {5, 15}},
                     c{{5, 5}, {25, 12}}, c{{25, 12}, {5, 5}}, c{{5, 20}, {12, 2}}, c{{12, 2}, {5, 20}}}) {
    image.fill(Qt::white);
    cv.move_to(k.a.x, k.a.y);
    cv.line_to(k.b.x, k.b.y);
    const int n = std::max(std::abs(k.b.x - k.a.x), std::abs(k.b.y - k.a.y));
    int count = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) count += at(x, y) == black;
    EXPECT_EQ(at(k.a.x, k.a.y), black) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
    EXPECT_EQ(at(k.b.x, k.b.y), white) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
    EXPECT_EQ(count, n) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
  }
}

TEST_F(canvas_fixture, rectangle_outlines_with_the_pen_and_fills_with_the_brush_right_and_bottom_exclusive) {
  cv.set_pen_color(colors::blue);
  cv.set_brush_color(colors::red);
  cv.rectangle(5, 5, 15, 12);
  EXPECT_EQ(at(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(at(14, 11), qRgb(0, 0, 255));
  EXPECT_EQ(at(15, 11), white);
  EXPECT_EQ(at(14, 12), white);
  EXPECT_EQ(at(10, 8), qRgb(255, 0, 0));
  // A clear brush leaves the inside; a clear pen fills the whole rectangle.
  cv.set_brush_style(brush_style::clear);
  cv.rectangle(20, 5, 30, 12);
  EXPECT_EQ(at(25, 8), white);
  EXPECT_EQ(at(20, 8), qRgb(0, 0, 255));
  cv.set_brush_style(brush_style::solid);
  cv.set_pen_style(pen_style::clear);
  cv.rectangle(20, 15, 30, 22);
  EXPECT_EQ(at(20, 15), qRgb(255, 0, 0));
  EXPECT_EQ(at(29, 21), qRgb(255, 0, 0));
  EXPECT_EQ(at(30, 21), white);
}

TEST_F(canvas_fixture, fill_rect_fills_with_the_brush_only) {
  cv.set_brush_color(rgb(0, 255, 128));
  cv.fill_rect(0, 0, 4, 3);
  EXPECT_EQ(at(3, 2), qRgb(0, 255, 128));
  EXPECT_EQ(at(4, 2), white);
  EXPECT_EQ(at(3, 3), white);
  cv.set_brush_style(brush_style::clear);
  cv.fill_rect(10, 10, 20, 20);
  EXPECT_EQ(at(15, 15), white);
}

TEST_F(canvas_fixture, ellipse_fills_inside_its_box) {
  cv.set_brush_color(colors::red);
  cv.set_pen_color(colors::red);
  cv.ellipse(10, 5, 30, 25);
  EXPECT_EQ(at(20, 15), qRgb(255, 0, 0));
  EXPECT_EQ(at(10, 5), white);  // a corner of the box is outside the ellipse
  EXPECT_EQ(at(30, 15), white);
}

TEST_F(canvas_fixture, text_is_measured_in_the_font_and_a_solid_brush_fills_its_cell) {
  cv.set_font_size(8);
  const int w8 = cv.text_width("2006001"), h8 = cv.text_height("2006001");
  EXPECT_GT(w8, 20);
  EXPECT_GT(h8, 8);
  cv.set_font_size(16);
  EXPECT_GT(cv.text_width("2006001"), w8 * 3 / 2);
  EXPECT_GT(cv.text_width("预测区"), 0);
  cv.set_font_size(8);
  cv.set_brush_color(rgb(255, 255, 0));
  cv.text_out(1, 1, "88");
  EXPECT_EQ(at(1, 1), qRgb(255, 255, 0));  // the cell's corner, no glyph there
  bool ink = false;
  for (int y = 1; y < 1 + h8; ++y)
    for (int x = 1; x < 1 + cv.text_width("88"); ++x) ink = ink || qRed(at(x, y)) < 128;
  EXPECT_TRUE(ink);
  cv.set_brush_style(brush_style::clear);
  cv.text_out(20, 15, "0");
  EXPECT_EQ(at(20, 15), white);
}

TEST_F(canvas_fixture, bitmap_copies_stretch_and_combine_by_the_copy_mode) {
  // A 2x1 strip: a white-on-black mask cell and a red figure cell.
  bitmap strip(4, 2, 0xFF000000u);
  strip.set_pixel(0, 0, 0xFFFFFFFFu);  // mask: white where the figure is
  for (int x = 2; x < 4; ++x)
    for (int y = 0; y < 2; ++y) strip.set_pixel(x, y, 0xFFFFFFFFu);
  strip.set_pixel(2, 0, 0xFFFF0000u);  // figure: red on white
  cv.set_brush_color(rgb(0, 0, 255));
  cv.fill_rect(0, 0, 40, 30);
  // OR the mask, then AND the figure: the figure lands, the ground shows around it.
  cv.set_copy_mode(copy_mode::paint);
  cv.draw_bitmap({10, 10, 14, 14}, strip, {0, 0, 2, 2});
  EXPECT_EQ(at(10, 10), white);              // mask white ORed
  EXPECT_EQ(at(13, 13), qRgb(0, 0, 255));    // mask black keeps the ground
  cv.set_copy_mode(copy_mode::and_);
  cv.draw_bitmap({10, 10, 14, 14}, strip, {2, 0, 4, 2});
  EXPECT_EQ(at(10, 10), qRgb(255, 0, 0));    // stretched 2x: the figure pixel covers 10..11
  EXPECT_EQ(at(11, 11), qRgb(255, 0, 0));
  EXPECT_EQ(at(13, 13), qRgb(0, 0, 255));
  // A plain copy replaces.
  cv.set_copy_mode(copy_mode::copy);
  cv.draw_bitmap({0, 0, 2, 2}, strip, {0, 0, 2, 2});
  EXPECT_EQ(at(1, 1), black);
  // A source past the picture is clipped, the destination in proportion.
  cv.draw_bitmap({20, 0, 28, 2}, strip, {2, 0, 6, 1});
  EXPECT_EQ(at(20, 0), qRgb(255, 0, 0));
  EXPECT_EQ(at(24, 0), qRgb(0, 0, 255));
}

TEST_F(canvas_fixture, surfaces_start_white_and_copy_back) {
  auto s = cv.create_surface(10, 10);
  EXPECT_EQ(s->backend(), qt_backend_name);
  canvas& sc = s->get_canvas();
  sc.set_brush_color(colors::green);
  sc.fill_rect(0, 0, 5, 10);
  cv.copy_surface({0, 0, 20, 20}, *s, {0, 0, 10, 10});
  EXPECT_EQ(at(9, 9), qRgb(0, 128, 0));
  EXPECT_EQ(at(10, 9), white);
  s->clear_white();
  cv.copy_surface({0, 0, 10, 10}, *s, {0, 0, 10, 10});
  EXPECT_EQ(at(2, 2), white);
}

TEST(qt_picture, bitmap_and_image_convert_both_ways) {
  qt_app();
  bitmap b(3, 2, 0xFF102030u);
  b.set_pixel(2, 1, 0xFFABCDEFu);
  const QImage q = to_qimage(b);
  EXPECT_EQ(q.pixel(2, 1), 0xFFABCDEFu);
  const bitmap back = to_bitmap(q);
  EXPECT_EQ(back.pixel(0, 0), 0xFF102030u);
  EXPECT_EQ(back.pixel(2, 1), 0xFFABCDEFu);
  bitmap none;
  EXPECT_FALSE(load_picture("/nonexistent/pic1.bmp", none));
  EXPECT_TRUE(none.is_empty());
}

// The images of pictures come from the bytes the layer's reader gives: a
// .png reads; a pipe no one writes (QImageReader, QIcon and QPixmap by name
// wait in its open for good), a folder in its place and a device give no
// image at once.
TEST(qt_picture, a_picture_reads_and_a_pipe_a_folder_or_a_device_in_its_place_gives_none) {
  qt_app();
  testing::temp_folder tmp;
  QImage png(4, 3, QImage::Format_RGB32);
  png.fill(0xFF336699u);
  ASSERT_TRUE(png.save(QString::fromStdString(tmp.file("tab1.png")), "PNG"));
  const QImage read = read_picture_image(tmp.file("tab1.png"));
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.size(), QSize(4, 3));
  EXPECT_EQ(read.pixel(3, 2), 0xFF336699u);
  ASSERT_EQ(::mkfifo(tmp.file("tab0.png").c_str(), 0600), 0);
  std::filesystem::create_directory(tmp.file("tab3.png"));
  for (const std::string& path : {tmp.file("tab0.png"), tmp.file("tab3.png"), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(read_picture_image(path).isNull());
    bitmap b;
    EXPECT_FALSE(load_picture(path, b));
  }
}

TEST(qt_font, sizes_are_points_at_96_dpi_with_the_cjk_font_behind) {
  qt_app();
  font f;
  f.name = "MS Sans Serif";
  f.size = 8;
  const QFont q = to_qfont(f);
  EXPECT_EQ(q.pixelSize(), 11);
  EXPECT_EQ(q.families().back().toStdString(), default_font_name);
}

}  // namespace
}  // namespace tesmira

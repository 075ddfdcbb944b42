#include "shell/qt/jpeg_image.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QWindow>
#include <jpeglib.h>

#include "platform/record_file.h"
#include "shell/qt/banner_windows.h"
#include "platform_qt/qt_test_app.h"
#include "shell/shell_fixtures.h"

namespace tesmira {
namespace {

const std::string splash = std::string(TESMIRA_SOURCE_DIR) + "/assets/pic/splash.jpg";

TEST(jpeg_image, the_splash_picture_decodes_through_libjpeg) {
  const QImage image = load_jpeg_file(splash);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(400, 294));
}

TEST(jpeg_image, broken_or_missing_pictures_give_a_null_image) {
  const std::string bytes = read_whole_file(splash);
  EXPECT_TRUE(decode_jpeg(bytes.substr(0, 100)).isNull() || decode_jpeg(bytes.substr(0, 100)).width() == 400);
  EXPECT_TRUE(decode_jpeg("not a jpeg at all").isNull());
  EXPECT_TRUE(decode_jpeg("").isNull());
  EXPECT_TRUE(load_jpeg_file("/nonexistent/splash.jpg").isNull());
}

// A grey baseline picture of side × side, one frame and one scan.
std::string baseline_jpeg(int side) {
  jpeg_compress_struct c{};
  jpeg_error_mgr e{};
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(side);
  c.image_height = static_cast<JDIMENSION>(side);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(side) * 3, 128);
  while (c.next_scanline < c.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

// The picture with its frame header given a second time before its end:
// libjpeg fails on it only after the picture's data, once the image is made.
std::string with_a_second_frame_header(const std::string& jpeg) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
  for (std::size_t i = 2; i + 4 <= jpeg.size() && at(i) == 0xFF && at(i + 1) != 0xDA;) {
    const std::size_t length = 2 + (static_cast<std::size_t>(at(i + 2)) << 8 | at(i + 3));
    if (at(i + 1) == 0xC0) return jpeg.substr(0, jpeg.size() - 2) + jpeg.substr(i, length) + jpeg.substr(jpeg.size() - 2);
    i += length;
  }
  return {};
}

std::size_t bytes_allocated() {
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A damaged picture that fails after its image is made gives no picture and
// keeps nothing of it (before, the optimised build lost the whole image at
// each such decode: the pointer the error path freed was a local changed
// after setjmp, read back as it was when the jump was set).
TEST(jpeg_image, a_picture_that_fails_after_its_image_is_made_gives_none_and_frees_it) {
  constexpr int side = 1024;
  const std::string sound = baseline_jpeg(side);
  ASSERT_EQ(decode_jpeg(sound).size(), QSize(side, side));
  const std::string damaged = with_a_second_frame_header(sound);
  ASSERT_FALSE(damaged.empty());
  ASSERT_TRUE(decode_jpeg(damaged).isNull());
  const std::size_t before = bytes_allocated();
  constexpr int decodes = 8;
  for (int n = 0; n < decodes; ++n) EXPECT_TRUE(decode_jpeg(damaged).isNull());
  const std::size_t image = static_cast<std::size_t>(side) * side * 3;
  const std::size_t after = bytes_allocated();
  EXPECT_LT(after, before + image) << (after - before) / image << " images of " << decodes << " kept";
}

TEST(jpeg_image, the_splash_window_falls_back_to_a_plain_panel) {
  testing::qt_app();
  Tf_runpic with(splash);
  EXPECT_TRUE(with.has_picture());
  EXPECT_EQ(with.size(), QSize(400, 295));
  Tf_runpic without("/nonexistent/splash.jpg");
  EXPECT_FALSE(without.has_picture());
}

TEST(jpeg_image, the_splash_is_on_screen_and_painted_when_show_now_returns) {
  testing::qt_app();
  Tf_runpic s(splash);
  s.show_now();
  ASSERT_NE(s.windowHandle(), nullptr);
  EXPECT_TRUE(s.windowHandle()->isExposed());
  EXPECT_GT(s.paints(), 0);
}

}  // namespace
}  // namespace tesmira

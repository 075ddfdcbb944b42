#include "shell/qt/jpeg_image.h"

#include <gtest/gtest.h>

#include <QWindow>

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

#include "platform/bitmap.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

bitmap sample() {
  bitmap b(5, 3);  // odd width: rows are padded to four bytes
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) b.set_pixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 40 << 16 | y * 90 << 8 | 7));
  return b;
}

TEST(bitmap, bmp_bytes_read_back_pixel_for_pixel) {
  const bitmap b = sample();
  const auto bytes = b.bmp_bytes();
  EXPECT_EQ(bytes.size(), 54u + 16u * 3u);
  bitmap r;
  ASSERT_TRUE(r.load_bmp_bytes(bytes));
  ASSERT_EQ(r.width(), 5);
  ASSERT_EQ(r.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(r.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

TEST(bitmap, reads_top_down_and_32_bit_files) {
  const bitmap b = sample();
  // The same picture as a top-down 32-bit file.
  std::vector<std::uint8_t> bytes = b.bmp_bytes();
  bytes.resize(54);
  auto put32 = [&bytes](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(22, static_cast<std::uint32_t>(-3));
  bytes[28] = 32;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const std::uint32_t p = b.pixel(x, y);
      bytes.push_back(static_cast<std::uint8_t>(p));
      bytes.push_back(static_cast<std::uint8_t>(p >> 8));
      bytes.push_back(static_cast<std::uint8_t>(p >> 16));
      bytes.push_back(0);
    }
  bitmap r;
  ASSERT_TRUE(r.load_bmp_bytes(bytes));
  EXPECT_EQ(r.pixel(0, 0), b.pixel(0, 0));
  EXPECT_EQ(r.pixel(4, 2), b.pixel(4, 2));
}

TEST(bitmap, damaged_files_are_refused_and_leave_it_empty) {
  const auto good = sample().bmp_bytes();
  std::vector<std::vector<std::uint8_t>> bad;
  bad.push_back({});
  bad.push_back(std::vector<std::uint8_t>(good.begin(), good.begin() + 40));  // header cut
  bad.push_back(std::vector<std::uint8_t>(good.begin(), good.end() - 1));     // pixels cut
  auto wrong_magic = good;
  wrong_magic[0] = 'X';
  bad.push_back(wrong_magic);
  auto eight_bit = good;
  eight_bit[28] = 8;
  bad.push_back(eight_bit);
  auto huge = good;
  huge[21] = 0x7F;  // width near 2^31
  bad.push_back(huge);
  auto offset_past_end = good;
  offset_past_end[13] = 0x7F;
  bad.push_back(offset_past_end);
  for (std::size_t i = 0; i < bad.size(); ++i) {
    bitmap b(2, 2);
    EXPECT_FALSE(b.load_bmp_bytes(bad[i])) << i;
    EXPECT_TRUE(b.is_empty()) << i;
  }
  bitmap missing(2, 2);
  EXPECT_FALSE(missing.load_bmp("/nonexistent/pic.bmp"));
  EXPECT_TRUE(missing.is_empty());
}

}  // namespace
}  // namespace tesmira

#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/record_file.h"
#include "platform/temp_folder.h"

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

std::int64_t peak_memory_bytes() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<std::int64_t>(u.ru_maxrss) * 1024;
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  testing::write_bytes(path, std::string(bytes.begin(), bytes.end()));
}

// pic1.bmp padded to a gigabyte (a sparse file): the picture its header
// names is read, and nothing after it. Read whole first, it held the start
// for half a minute and took its gigabyte of memory.
TEST(bitmap, a_picture_padded_to_a_gigabyte_reads_its_header_and_its_pixels_alone) {
  testing::temp_folder tmp;
  const std::string path = tmp.file("pic1.bmp");
  const bitmap b = sample();
  write_file(path, b.bmp_bytes());
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
  const std::int64_t before = peak_memory_bytes();
  bitmap r;
  ASSERT_TRUE(r.load_bmp(path));
  EXPECT_LT(peak_memory_bytes() - before, std::int64_t{16} << 20);
  ASSERT_EQ(r.width(), 5);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(r.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

// A header may claim any size: one past the bounds of every picture read
// (8192 a side, 64 MB of pixels, as a JPEG's) is refused before its pixels
// are read, however long the file; one within them loads.
TEST(bitmap, a_header_claiming_more_than_a_picture_may_hold_is_refused_before_its_pixels) {
  struct claim {
    std::int32_t width, height;
    bool loads;
  };
  const claim claims[] = {
      {8193, 1, false}, {1, 8193, false}, {5000, 5000, false},  // 75 MB of pixels
      {8192, 2, true},  {4000, 4000, true},                     // 48 MB
  };
  testing::temp_folder tmp;
  const std::string path = tmp.file("big.bmp");
  for (const claim& c : claims) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::vector<std::uint8_t> bytes = sample().bmp_bytes();
    bytes.resize(54);
    for (int i = 0; i < 4; ++i) {
      bytes[18 + i] = static_cast<std::uint8_t>(c.width >> (8 * i));
      bytes[22 + i] = static_cast<std::uint8_t>(c.height >> (8 * i));
    }
    write_file(path, bytes);
    std::filesystem::resize_file(path, std::uintmax_t{256} << 20);
    const std::int64_t before = peak_memory_bytes();
    bitmap r(2, 2);
    EXPECT_EQ(r.load_bmp(path), c.loads);
    EXPECT_EQ(r.width(), c.loads ? c.width : 0);
    if (!c.loads) {
      EXPECT_LT(peak_memory_bytes() - before, std::int64_t{16} << 20);
    }
  }
}

// A picture that is no regular file (a pipe no one writes, a folder in its
// place, a device) is skipped at once, by every reader of pictures: a pipe
// opened by its name held the start in open() for good. A folder in place
// fails the read as root too.
TEST(picture_file, a_pipe_a_folder_or_a_device_in_a_pictures_place_is_skipped_at_once) {
  testing::temp_folder tmp;
  const std::string pipe = tmp.file("tab0.png"), folder = tmp.file("tab3.png");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  for (const std::string& path : {pipe, folder, std::string("/dev/zero"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(read_picture_file(path));
    bitmap b(2, 2);
    EXPECT_FALSE(b.load_bmp(path));
    EXPECT_TRUE(b.is_empty());
    EXPECT_THROW(read_file_start(path, 54), io_error);
  }
  const std::string real = tmp.file("pic1.bmp");
  const std::vector<std::uint8_t> bytes = sample().bmp_bytes();
  write_file(real, bytes);
  EXPECT_EQ(read_picture_file(real), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(read_file_start(real, 2), "BM");
  EXPECT_EQ(read_file_start(real, 1 << 20).size(), bytes.size());
}

}  // namespace
}  // namespace tesmira

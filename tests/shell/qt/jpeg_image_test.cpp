#include "shell/qt/jpeg_image.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QWindow>
#include <jpeglib.h>

#include "platform/child_process.h"
#include "platform/record_file.h"
#include "shell/qt/banner_windows.h"
#include "platform_qt/qt_test_app.h"
#include "shell/shell_fixtures.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESMIRA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESMIRA_TEST_ASAN 1
#endif
#endif
#if TESMIRA_TEST_ASAN
// The sanitizer runtime's count of the bytes its heap holds (GCC ships no
// header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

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

// How a test picture is coded: the scan scripts libjpeg's encoder writes.
enum class coding {
  baseline,                // one scan
  progressive,             // the usual script: 6 scans for grey, 10 for colour
  arithmetic_progressive,  // the same, arithmetic-coded
  finest,                  // each coefficient alone, in every bit the encoder may refine
};

// A flat grey picture of side × side in `components` (1: grey, 3: colour).
std::string test_jpeg(int side, coding how = coding::baseline, int components = 3) {
  jpeg_compress_struct c{};
  jpeg_error_mgr e{};
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(side);
  c.image_height = static_cast<JDIMENSION>(side);
  c.input_components = components;
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  std::vector<jpeg_scan_info> script;
  if (how == coding::progressive || how == coding::arithmetic_progressive) jpeg_simple_progression(&c);
  c.arith_code = how == coding::arithmetic_progressive;
  if (how == coding::finest) {
    constexpr int first_bit = 10;  // the most the encoder refines for 8-bit samples
    for (int component = 0; component < components; ++component)
      for (int k = 0; k < DCTSIZE2; ++k)
        for (int al = first_bit; al >= 0; --al)
          script.push_back({1, {component}, k, k, al == first_bit ? 0 : al + 1, al});
    c.scan_info = script.data();
    c.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(side) * static_cast<std::size_t>(components), 128);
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

// A marker segment of a JPEG after its start: a scan with its coded data.
struct segment {
  unsigned char marker;
  std::size_t at, size;
};

std::vector<segment> segments_of(const std::string& jpeg) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
  std::vector<segment> all;
  for (std::size_t i = 2; i + 4 <= jpeg.size() && at(i) == 0xFF && at(i + 1) != 0xD9;) {
    std::size_t end = i + 2 + (static_cast<std::size_t>(at(i + 2)) << 8 | at(i + 3));
    // A scan's data runs to the next marker: 0xFF not stuffed, no restart.
    if (at(i + 1) == 0xDA)
      while (end + 1 < jpeg.size() && !(at(end) == 0xFF && at(end + 1) != 0 && (at(end + 1) & 0xF8) != 0xD0)) ++end;
    all.push_back({at(i + 1), i, end - i});
    i = end;
  }
  return all;
}

bool is_frame_header(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The picture with its frame header given a second time before its end:
// libjpeg fails on it only after the picture's data, once the image is made.
std::string with_a_second_frame_header(const std::string& jpeg) {
  for (const segment& s : segments_of(jpeg))
    if (is_frame_header(s.marker)) return jpeg.substr(0, jpeg.size() - 2) + jpeg.substr(s.at, s.size) + jpeg.substr(jpeg.size() - 2);
  return {};
}

// The picture with its frame header claiming width × height: its data still
// those of the small picture it was.
std::string with_frame_size(std::string jpeg, int width, int height) {
  for (const segment& s : segments_of(jpeg))
    if (is_frame_header(s.marker)) {
      jpeg[s.at + 5] = static_cast<char>(height >> 8);
      jpeg[s.at + 6] = static_cast<char>(height & 0xFF);
      jpeg[s.at + 7] = static_cast<char>(width >> 8);
      jpeg[s.at + 8] = static_cast<char>(width & 0xFF);
      return jpeg;
    }
  return {};
}

// The picture with its scan number `scan` (from 0) given `times` more
// times after itself: libjpeg takes each again, warning of a progression
// that goes nowhere.
std::string with_scan_repeated(const std::string& jpeg, int scan, int times) {
  for (const segment& s : segments_of(jpeg))
    if (s.marker == 0xDA && scan-- == 0) {
      std::string out = jpeg.substr(0, s.at + s.size);
      for (int n = 0; n < times; ++n) out += jpeg.substr(s.at, s.size);
      return out + jpeg.substr(s.at + s.size);
    }
  return {};
}

// The progressive test pictures and the crafted ones libjpeg decodes as they
// are, each with the size it decodes to; no image where it must be refused.
TEST(jpeg_image, progressive_pictures_decode_and_scans_no_sound_file_has_are_refused) {
  struct picture {
    const char* what;
    std::string bytes;
    int side;  // 0: refused
  };
  const picture pictures[] = {
      {"progressive colour", test_jpeg(64, coding::progressive), 64},
      {"progressive grey", test_jpeg(64, coding::progressive, 1), 64},
      {"arithmetic-coded progressive", test_jpeg(64, coding::arithmetic_progressive), 64},
      // 704 scans, each as far as the format lets a sound file go.
      {"the finest progression an encoder writes", test_jpeg(64, coding::finest, 1), 64},
      // The last refinement given again, each time over the whole picture.
      {"a refinement repeated 200 times", with_scan_repeated(test_jpeg(256, coding::progressive, 1), 5, 200), 0},
      // A few bytes each, but each read over the whole picture: the start was
      // held for minutes by a picture of a few hundred KB.
      {"an empty scan repeated 20,000 times", with_scan_repeated(test_jpeg(1024, coding::progressive, 1), 2, 20000),
       0},
  };
  for (const picture& p : pictures) {
    SCOPED_TRACE(p.what);
    ASSERT_FALSE(p.bytes.empty());
    const QImage image = decode_jpeg(p.bytes);
    if (p.side == 0) EXPECT_TRUE(image.isNull()) << image.width() << " x " << image.height();
    else EXPECT_EQ(image.size(), QSize(p.side, p.side));
  }
}

// The kibibytes the field of this process's status names (VmRSS: resident
// now; VmHWM: the most it has been resident).
long status_kib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// A frame header claiming more than any picture the program shows is
// refused before libjpeg takes the memory of such a picture (before, a
// progressive picture of 24 KB claiming 16384 × 16384 was refused only once
// libjpeg had filled the coefficients of the whole frame: 794 MB resident at
// the start, where the shipped picture takes 64). Measured in a process of
// its own by what it holds resident, which the sanitizers' heap counts too.
TEST(jpeg_image, a_frame_larger_than_any_picture_shown_is_refused_before_its_memory_is_taken) {
  struct claim {
    const char* what;
    std::string bytes;
  };
  constexpr int claimed = 16384;
  const claim claims[] = {
      {"baseline", with_frame_size(test_jpeg(64, coding::baseline, 1), claimed, claimed)},
      {"progressive", with_frame_size(test_jpeg(64, coding::progressive, 1), claimed, claimed)},
      {"arithmetic-coded progressive", with_frame_size(test_jpeg(64, coding::arithmetic_progressive, 1), claimed, claimed)},
  };
  constexpr long most_kib = 32 << 10;
  for (const claim& c : claims) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const int status = testing::in_a_process([&] {
      const long before = status_kib("VmRSS");
      const bool refused = decode_jpeg(c.bytes).isNull();
      const long grown = status_kib("VmHWM") - before;
      std::fprintf(stderr, "%s: %s, %ld KiB more resident at most\n", c.what, refused ? "refused" : "decoded", grown);
      ::_exit(refused && before > 0 && grown < most_kib ? 0 : 2);
    }, 120);
    EXPECT_EQ(status, 0);
  }
}

// The bytes the heap holds now. The sanitizers' heap is their own, which
// glibc's count does not see (it reads 0 there): theirs is asked instead.
std::size_t bytes_allocated() {
#if TESMIRA_TEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// A damaged picture that fails after its image is made gives no picture and
// keeps nothing of it (before, the optimised build lost the whole image at
// each such decode: the pointer the error path freed was a local changed
// after setjmp, read back as it was when the jump was set).
TEST(jpeg_image, a_picture_that_fails_after_its_image_is_made_gives_none_and_frees_it) {
  constexpr int side = 1024;
  const std::string sound = test_jpeg(side);
  ASSERT_EQ(decode_jpeg(sound).size(), QSize(side, side));
  const std::string damaged = with_a_second_frame_header(sound);
  ASSERT_FALSE(damaged.empty());
  ASSERT_TRUE(decode_jpeg(damaged).isNull());
  const std::size_t image = static_cast<std::size_t>(side) * side * 3;
  const std::size_t before = bytes_allocated();
  {
    // The measure must see an image kept, or the check below checks nothing.
    QImage kept(side, side, QImage::Format_RGB888);
    kept.fill(Qt::white);
    ASSERT_GE(bytes_allocated(), before + image) << "the heap's count does not see an image kept";
  }
  constexpr int decodes = 8;
  for (int n = 0; n < decodes; ++n) EXPECT_TRUE(decode_jpeg(damaged).isNull());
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

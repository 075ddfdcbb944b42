#include "platform/bitmap.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace tesmira {

namespace {

std::uint32_t read_u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t read_u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void put_u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

bitmap::bitmap(int width, int height, std::uint32_t fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

bool bitmap::load_bmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *this = bitmap();
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return load_bmp_bytes(bytes);
}

bool bitmap::load_bmp_bytes(const std::vector<std::uint8_t>& b) {
  *this = bitmap();
  // File header (14) + at least the 40-byte info header.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t data_at = read_u32(b, 10);
  const std::uint32_t header_size = read_u32(b, 14);
  if (header_size < 40) return false;
  const auto w = static_cast<std::int32_t>(read_u32(b, 18));
  const auto h_raw = static_cast<std::int32_t>(read_u32(b, 22));
  const std::uint16_t bits = read_u16(b, 28);
  const std::uint32_t compression = read_u32(b, 30);
  // 3 = bit fields, which 32-bit files written by common tools use with the
  // standard masks; anything else compressed is refused.
  if (compression != 0 && !(compression == 3 && bits == 32)) return false;
  if (bits != 24 && bits != 32) return false;
  if (w <= 0 || h_raw == 0 || h_raw == INT32_MIN) return false;
  const bool top_down = h_raw < 0;
  const std::int32_t h = top_down ? -h_raw : h_raw;
  // Refuse absurd sizes before allocating (a damaged header).
  if (static_cast<std::int64_t>(w) * h > 64LL * 1024 * 1024) return false;
  const std::size_t bpp = bits / 8;
  const std::size_t stride = (static_cast<std::size_t>(w) * bpp + 3) / 4 * 4;
  if (data_at > b.size() || b.size() - data_at < stride * static_cast<std::size_t>(h)) return false;
  bitmap result(w, h);
  for (std::int32_t row = 0; row < h; ++row) {
    const std::int32_t y = top_down ? row : h - 1 - row;
    const std::size_t at = data_at + stride * static_cast<std::size_t>(row);
    for (std::int32_t x = 0; x < w; ++x) {
      const std::size_t p = at + static_cast<std::size_t>(x) * bpp;
      result.set_pixel(x, y, 0xFF000000u | (static_cast<std::uint32_t>(b[p + 2]) << 16) |
                                 (static_cast<std::uint32_t>(b[p + 1]) << 8) | b[p]);
    }
  }
  *this = std::move(result);
  return true;
}

std::vector<std::uint8_t> bitmap::bmp_bytes() const {
  const std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) / 4 * 4;
  const std::uint32_t image_size = static_cast<std::uint32_t>(stride * height_);
  std::vector<std::uint8_t> b;
  b.reserve(54 + image_size);
  b.push_back('B');
  b.push_back('M');
  put_u32(b, 54 + image_size);
  put_u32(b, 0);
  put_u32(b, 54);
  put_u32(b, 40);
  put_u32(b, static_cast<std::uint32_t>(width_));
  put_u32(b, static_cast<std::uint32_t>(height_));
  put_u16(b, 1);
  put_u16(b, 24);
  put_u32(b, 0);
  put_u32(b, image_size);
  put_u32(b, 2835);  // 72 dpi
  put_u32(b, 2835);
  put_u32(b, 0);
  put_u32(b, 0);
  for (int y = height_ - 1; y >= 0; --y) {
    std::size_t written = 0;
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = pixel(x, y);
      b.push_back(static_cast<std::uint8_t>(p));
      b.push_back(static_cast<std::uint8_t>(p >> 8));
      b.push_back(static_cast<std::uint8_t>(p >> 16));
      written += 3;
    }
    for (; written < stride; ++written) b.push_back(0);
  }
  return b;
}

}  // namespace tesmira

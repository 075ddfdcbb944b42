#include "platform/bitmap.h"

#include <climits>
#include <cstdint>
#include <optional>

#include "platform/record_file.h"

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

// File header (14) + the 40-byte info header: all a picture's size needs.
constexpr std::size_t bmp_header_bytes = 54;

struct bmp_header {
  std::size_t data_at = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool top_down = false;
  std::uint16_t bits = 0;
  std::size_t stride = 0;
};

// The header of a picture this reader takes, from the file's first bytes
// (at least bmp_header_bytes); nothing for anything else.
std::optional<bmp_header> read_bmp_header(const std::vector<std::uint8_t>& b) {
  if (b.size() < bmp_header_bytes || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  bmp_header h;
  h.data_at = read_u32(b, 10);
  const std::uint32_t header_size = read_u32(b, 14);
  if (header_size < 40 || h.data_at < bmp_header_bytes) return std::nullopt;
  h.width = static_cast<std::int32_t>(read_u32(b, 18));
  const auto h_raw = static_cast<std::int32_t>(read_u32(b, 22));
  h.bits = read_u16(b, 28);
  const std::uint32_t compression = read_u32(b, 30);
  // 3 = bit fields, which 32-bit files written by common tools use with the
  // standard masks; anything else compressed is refused.
  if (compression != 0 && !(compression == 3 && h.bits == 32)) return std::nullopt;
  if (h.bits != 24 && h.bits != 32) return std::nullopt;
  if (h.width <= 0 || h_raw == 0 || h_raw == INT32_MIN) return std::nullopt;
  h.top_down = h_raw < 0;
  h.height = h.top_down ? -h_raw : h_raw;
  // A damaged header may claim any size: refused before anything is allocated.
  if (h.width > picture_side_limit || h.height > picture_side_limit) return std::nullopt;
  h.stride = (static_cast<std::size_t>(h.width) * (h.bits / 8u) + 3) / 4 * 4;
  if (h.stride * static_cast<std::size_t>(h.height) > picture_byte_limit) return std::nullopt;
  // The pixels may not start inside the header or far from it.
  if (h.data_at > picture_byte_limit) return std::nullopt;
  return h;
}

// The bytes from the file's start to the end of the pixels its header names.
std::optional<std::size_t> bmp_bytes_needed(const std::vector<std::uint8_t>& start) {
  const std::optional<bmp_header> h = read_bmp_header(start);
  if (!h) return std::nullopt;
  return h->data_at + h->stride * static_cast<std::size_t>(h->height);
}

}  // namespace

bitmap::bitmap(int width, int height, std::uint32_t fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::optional<std::string> read_picture_file(const std::string& path) {
  try {
    return read_whole_file(path, picture_byte_limit);
  } catch (const io_error&) {
    return std::nullopt;
  }
}

bool bitmap::load_bmp(const std::string& path) {
  *this = bitmap();
  // The header says how many bytes the picture takes; only those are read,
  // whatever the file's length (a file padded to a gigabyte costs its header).
  std::string head, whole;
  try {
    head = read_file_start(path, bmp_header_bytes);
    const std::optional<std::size_t> needed = bmp_bytes_needed(std::vector<std::uint8_t>(head.begin(), head.end()));
    if (!needed) return false;
    whole = read_file_start(path, *needed);
  } catch (const io_error&) {
    return false;
  }
  return load_bmp_bytes(std::vector<std::uint8_t>(whole.begin(), whole.end()));
}

bool bitmap::load_bmp_bytes(const std::vector<std::uint8_t>& b) {
  *this = bitmap();
  const std::optional<bmp_header> head = read_bmp_header(b);
  if (!head || b.size() < head->data_at + head->stride * static_cast<std::size_t>(head->height)) return false;
  const std::int32_t w = head->width, h = head->height;
  const bool top_down = head->top_down;
  const std::size_t bpp = head->bits / 8u, stride = head->stride, data_at = head->data_at;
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

#pragma once
// A plain 32-bit pixel buffer: the ball strips and other pictures the core
// draws. Pixels are 0xFFRRGGBB, row by row from the top, the layout of
// QImage::Format_RGB32, so the Qt back end can wrap the buffer without copying.
// It is not a drawing surface: charts draw on a canvas (see canvas.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesmira {

// The largest picture the program reads, a JPEG or a bitmap: its file, or
// the pixels its header names, within picture_byte_limit, and each side
// within picture_side_limit, far above any picture shown here. A header that
// claims more is damaged and refused before anything more is read.
inline constexpr std::uint64_t picture_byte_limit = 64ull << 20;
inline constexpr std::int32_t picture_side_limit = 8192;

// The bytes of the picture file `path`, read by the layer's bounded reader
// (a regular file of at most picture_byte_limit bytes, opened without
// waiting, in the kept folder); nothing where it cannot be read: missing, a
// pipe, a device, a folder, too large. A picture that cannot be read is
// skipped, never waited for.
std::optional<std::string> read_picture_file(const std::string& path);

class bitmap {
 public:
  bitmap() = default;
  bitmap(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);

  int width() const { return width_; }
  int height() const { return height_; }
  bool is_empty() const { return width_ <= 0 || height_ <= 0; }

  std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void set_pixel(int x, int y, std::uint32_t argb) { pixels_[static_cast<std::size_t>(y) * width_ + x] = argb; }
  const std::uint32_t* data() const { return pixels_.data(); }
  std::uint32_t* data() { return pixels_.data(); }

  // Reads an uncompressed 24- or 32-bit Windows bitmap file (bottom-up or
  // top-down): its header first, then only the pixels it names (bytes after
  // them are no part of the picture). A missing or unreadable file, or one
  // whose header claims more than the picture bounds, gives false and leaves
  // the bitmap empty: a missing picture must not stop the program.
  bool load_bmp(const std::string& path);
  bool load_bmp_bytes(const std::vector<std::uint8_t>& bytes);
  // Writes a 24-bit bottom-up bitmap file (bytes of the file).
  std::vector<std::uint8_t> bmp_bytes() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace tesmira

#include "shell/qt/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <optional>
#include <utility>

#include <jpeglib.h>

#include "platform/bitmap.h"

namespace tesmira {

namespace {

struct error_manager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg's default ends the process on a bad file; jump back instead.
void on_error(j_common_ptr info) {
  auto* err = reinterpret_cast<error_manager*>(info->err);
  std::longjmp(err->jump, 1);
}

void on_message(j_common_ptr) {}

// What a decode changes while libjpeg may still jump out of it. It lives in
// the caller's frame, not in the one that holds the jump's target: a local of
// that frame changed after setjmp has no known value after the jump (an
// optimised build may keep it in a register and get back the value it had
// at the setjmp), and the picture made before a late failure would be lost.
struct decoding {
  jpeg_decompress_struct info{};
  error_manager err{};
  QImage image;
};

// False where libjpeg refused the data, or the picture is larger than any
// the program shows. Nothing here with a destructor lives across a jump.
bool decode_into(decoding& d, std::string_view bytes) {
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.info, TRUE);
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  // A header may claim any size; the splash never needs more than this.
  constexpr auto side = static_cast<JDIMENSION>(picture_side_limit);
  if (d.info.output_width == 0 || d.info.output_height == 0 || d.info.output_width > side ||
      d.info.output_height > side)
    return false;
  d.image = QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height),
                   QImage::Format_RGB888);
  if (d.image.isNull()) return false;
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = d.image.scanLine(static_cast<int>(d.info.output_scanline));
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  // A marker after the picture's data (a second frame's header) fails here,
  // once the whole picture is made.
  jpeg_finish_decompress(&d.info);
  return true;
}

}  // namespace

QImage decode_jpeg(std::string_view bytes) {
  if (bytes.size() < 4) return {};
  decoding d;
  d.info.err = jpeg_std_error(&d.err.base);
  d.err.base.error_exit = on_error;
  d.err.base.output_message = on_message;
  const bool whole = decode_into(d, bytes);
  // Frees what libjpeg holds however far it came (nothing before its create).
  jpeg_destroy_decompress(&d.info);
  return whole ? std::move(d.image) : QImage();
}

QImage load_jpeg_file(const std::string& path) {
  const std::optional<std::string> bytes = read_picture_file(path);
  return bytes ? decode_jpeg(*bytes) : QImage();
}

}  // namespace tesmira

#include "shell/qt/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <optional>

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

}  // namespace

QImage decode_jpeg(std::string_view bytes) {
  if (bytes.size() < 4) return {};
  jpeg_decompress_struct info{};
  error_manager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = on_error;
  err.base.output_message = on_message;
  // Only plain data lives across the jump: the image is built after it.
  QImage* image = nullptr;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    delete image;
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // A header may claim any size; the splash never needs more than this.
  constexpr auto side = static_cast<JDIMENSION>(picture_side_limit);
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > side || info.output_height > side) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  image = new QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  QImage out = *image;
  delete image;
  return out;
}

QImage load_jpeg_file(const std::string& path) {
  const std::optional<std::string> bytes = read_picture_file(path);
  return bytes ? decode_jpeg(*bytes) : QImage();
}

}  // namespace tesmira

#include "shell/qt/jpeg_image.h"

#include <csetjmp>
#include <cstdint>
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

// A header may claim any size; the splash never needs more than this.
constexpr auto side_limit = static_cast<JDIMENSION>(picture_side_limit);

// What libjpeg may take for itself: the coefficients of a frame of the
// largest side in three full components, the most that decode to RGB (a file
// of several scans keeps them all until its last), and room for its tables
// and rows. It has nowhere to put more, and fails.
constexpr long libjpeg_memory_limit =
    3L * (side_limit / DCTSIZE) * (side_limit / DCTSIZE) * DCTSIZE2 * static_cast<long>(sizeof(JCOEF)) + (16L << 20);

// A sound file decodes each coefficient of its frame at most 14 times: in its
// first scan, and once for each of the 13 bits a later scan may refine. A
// scan is read through every block of its components, even one that holds
// nothing, so a file whose scans ask for more (a scan given again and again)
// would cost more than any sound picture of its frame, with nothing more to
// show; it is refused at the scan that goes past.
constexpr std::uint64_t passes_per_coefficient = 14;

struct scan_budget {
  jpeg_progress_mgr base{};
  int scans_counted = 0;
  std::uint64_t left = 0;  // coefficients the scans may still decode
};

// libjpeg calls this between the steps of its reading (rows and scans).
void on_progress(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  auto* budget = reinterpret_cast<scan_budget*>(info->progress);
  if (info->input_scan_number == budget->scans_counted) return;
  budget->scans_counted = info->input_scan_number;
  const std::uint64_t per_block =
      info->progressive_mode ? static_cast<std::uint64_t>(info->Se - info->Ss + 1) : DCTSIZE2;
  std::uint64_t cost = 0;
  for (int i = 0; i < info->comps_in_scan; ++i)
    cost += std::uint64_t{info->cur_comp_info[i]->width_in_blocks} * info->cur_comp_info[i]->height_in_blocks * per_block;
  if (cost > budget->left) on_error(common);
  budget->left -= cost;
}

// What a decode changes while libjpeg may still jump out of it. It lives in
// the caller's frame, not in the one that holds the jump's target: a local of
// that frame changed after setjmp has no known value after the jump (an
// optimised build may keep it in a register and get back the value it had
// at the setjmp), and the picture made before a late failure would be lost.
struct decoding {
  jpeg_decompress_struct info{};
  error_manager err{};
  scan_budget budget;
  QImage image;
};

// False where libjpeg refused the data, or the picture is larger than any
// the program shows, or its scans ask more than any sound file's. Nothing
// here with a destructor lives across a jump.
bool decode_into(decoding& d, std::string_view bytes) {
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.info);
  d.info.mem->max_memory_to_use = libjpeg_memory_limit;
  d.budget.base.progress_monitor = on_progress;
  d.info.progress = &d.budget.base;
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.info, TRUE);
  // Before libjpeg sets up the frame it claims: a file of several scans has
  // it take the coefficients of the whole frame before the first row.
  if (d.info.image_width == 0 || d.info.image_height == 0 || d.info.image_width > side_limit ||
      d.info.image_height > side_limit)
    return false;
  std::uint64_t coefficients = 0;
  for (int i = 0; i < d.info.num_components; ++i)
    coefficients += std::uint64_t{d.info.comp_info[i].width_in_blocks} * d.info.comp_info[i].height_in_blocks * DCTSIZE2;
  d.budget.left = coefficients * passes_per_coefficient;
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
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

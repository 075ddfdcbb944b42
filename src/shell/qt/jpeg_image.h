#pragma once
// JPEG decoding straight through libjpeg, so the splash does not depend on
// which image plugins the Qt installation carries.

#include <string>
#include <string_view>

#include <QImage>

namespace tesmira {

// A null image when the bytes are no JPEG libjpeg can decode, or one whose
// frame is larger than any picture shown (picture_side_limit a side), or
// whose scans ask for more than any sound file's.
QImage decode_jpeg(std::string_view bytes);
QImage load_jpeg_file(const std::string& path);

}  // namespace tesmira

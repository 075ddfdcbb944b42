#include "platform/box_text.h"

#include <algorithm>

namespace tesmira {

std::size_t box_text_length(std::string_view utf8) {
  std::size_t n = 0;
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    // Each lead byte starts a character; a four-byte one lies beyond the
    // basic plane and takes two places. A stray continuation byte is shown
    // as a replacement character of its own.
    if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

std::string too_long_for_box(std::size_t length) {
  return "有" + std::to_string(length) + "个字符，超过了输入框最多能容纳的" + std::to_string(box_text_limit) + "个字符";
}

box_text_too_long::box_text_too_long(std::size_t length)
    : std::runtime_error("这段文字" + too_long_for_box(length) + "，没有放入输入框"), length_(length) {}

std::optional<long_line> first_line_too_long_for_box(const std::vector<std::string>& lines, std::size_t count) {
  const std::size_t n = std::min(count, lines.size());
  for (std::size_t i = 0; i < n; ++i) {
    // No line of fewer bytes than the limit can hold more characters.
    if (lines[i].size() <= box_text_limit) continue;
    if (const std::size_t length = box_text_length(lines[i]); length > box_text_limit) return long_line{i, length};
  }
  return std::nullopt;
}

std::string line_too_long_for_box(const std::string& what, const std::string& path, const long_line& line) {
  return what + "“" + path + "”第" + std::to_string(line.index + 1) + "行" + too_long_for_box(line.length);
}

}  // namespace tesmira

#include "platform/text_file.h"

#include "platform/gbk.h"

namespace tesmira {

text_bytes skip_utf8_mark(std::string_view bytes) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  if (!bytes.starts_with(mark)) return {bytes, false};
  return {bytes.substr(mark.size()), true};
}

std::string text_line_to_utf8(std::string_view line, bool utf8) { return utf8 ? utf8_cleaned(line) : gbk_to_utf8(line); }

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> read_gbk_lines(const std::string& path, std::uint64_t limit) {
  const std::string bytes = read_whole_file(path, limit);
  const text_bytes text = skip_utf8_mark(bytes);
  std::vector<std::string> lines = split_lines(text.bytes);
  for (std::string& line : lines) line = text_line_to_utf8(line, text.utf8);
  return lines;
}

void write_gbk_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += utf8_to_gbk(line);
    bytes += "\r\n";
  }
  write_file_atomically(path, bytes);
}

}  // namespace tesmira

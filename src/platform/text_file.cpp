#include "platform/text_file.h"

#include "platform/gbk.h"

namespace tesmira {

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

std::vector<std::string> read_gbk_lines(const std::string& path) {
  std::vector<std::string> lines = split_lines(read_whole_file(path));
  for (std::string& line : lines) line = gbk_to_utf8(line);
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

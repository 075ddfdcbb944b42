/*
 * Splits stored lines of named code groups into their parts, joins them again, and loads the list
 * file that holds them. The first blank alone divides name from codes, so the eight blanks written
 * by combination_line read back like a single one, and a name comes back whole only if it holds no
 * blank itself. The string functions keep no state; read_list_file is the one that touches the
 * disk, and it writes only when nothing is at the path.
 */
#include "analysis/common_combinations.h"

#include <filesystem>
#include <system_error>

#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> combination_codes(std::string_view line, std::size_t count) {
  constexpr std::size_t max_codes = 10;
  std::vector<std::string> codes;
  std::string_view rest = line;
  const std::size_t blank = line.find(' ');
  // The blank stays in rest and is trimmed below, so a line that starts with a blank has an empty
  // name and loses no code.
  if (blank != std::string_view::npos) rest = line.substr(blank);
  auto trim_left = [](std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  };
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  trim_left(rest);
  while (!rest.empty() && codes.size() < max_codes) {
    const std::size_t end = rest.find(' ');
    codes.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    trim_left(rest);
  }
  // Pads or cuts to exactly count entries, so a caller can index them whatever the line held: two
  // codes with count 4 give two codes and two empty strings.
  codes.resize(count);
  return codes;
}

std::string combination_line(std::string_view name, std::string_view codes) {
  std::string line(trimmed(name));
  line += "        ";
  line += trimmed(codes);
  return line;
}

combination_parts split_combination_line(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {std::string(line), {}};
  std::string_view rest = line.substr(blank);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return {std::string(line.substr(0, blank)), std::string(rest)};
}

std::vector<std::string> read_list_file(const std::string& path, const std::vector<std::string>& first_lines) {
  // Only a file that is not there at all is made: anything else of that
  // name (a folder, a file that cannot be opened) is reported by the read.
  if (nothing_at(path)) {
    make_folders(std::filesystem::path(path).parent_path().string());
    try {
      write_gbk_lines(path, first_lines);
    } catch (const io_error&) {
    }
    return first_lines;
  }
  return read_gbk_lines(path);
}

}  // namespace tesmira

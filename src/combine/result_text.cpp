/*
 * Formats stored rows as strings without a line end, and passes whole-file saving to
 * write_result_file, which formats the rows itself; a change to the line format must be made in
 * both.
 */
#include "combine/result_text.h"

#include "combine/result_writer.h"
#include "core/kinds.h"
#include "platform/text_file.h"

namespace tesmira {

std::string result_line(const std::uint8_t* ascending, int main_count) {
  std::string line;
  // Three characters a number, so 18 for six numbers.
  line.reserve(static_cast<std::size_t>(main_count) * 3);
  for (int p = 0; p < main_count; ++p) {
    line += num_two_digits(ascending[p]);
    line += ' ';
  }
  return line;
}

std::vector<std::string> result_lines(const result_store& results) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(results.count()));
  // Rows are numbered from 1, so the loop includes count().
  for (std::int32_t i = 1; i <= results.count(); ++i)
    lines.push_back(result_line(results.row(i).data(), results.main_count()));
  return lines;
}

void save_result_text_file(const std::string& path, const result_store& results) { write_result_file(path, results); }

}  // namespace tesmira

/*
 * Reads number combinations typed one per line, and loads and saves those lines as GBK text.
 * Parsing goes by fixed columns and stops at the first bad line; loading and saving only trim
 * blanks and check nothing, so loaded lines still have to go through the parser.
 */
#include "conditions/exclude_list.h"

#include "conditions/number_entry.h"
#include "platform/conversion.h"
#include "platform/text_file.h"

namespace tesmira {

exclude_list_parse parse_exclude_list(const std::vector<std::string>& lines, int count, std::int32_t low,
                                      std::int32_t high) {
  exclude_list_parse out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trim_blanks(lines[i]);
    const int line_no = static_cast<int>(i) + 1;
    std::vector<std::int32_t> numbers;
    for (int m = 1; m <= count; ++m) {
      // Number m takes two characters from offset 3m - 3: in "01 03 06" the second starts at 3 and
      // reads "03". Past the end of a short line the piece is empty.
      const std::size_t at = static_cast<std::size_t>(3 * m - 3);
      const std::string piece = at < line.size() ? trim_blanks(line.substr(at, 2)) : std::string();
      const std::optional<std::int32_t> number = try_to_int(piece);
      if (!number) {
        // One bad line discards the combinations already read from earlier lines, so a caller gets
        // the full list or none.
        out.combinations.clear();
        out.error = "第" + std::to_string(line_no) + "行号码组有误，请正确填入";
        out.error_line = line_no;
        return out;
      }
      numbers.push_back(*number);
    }
    const std::string range = out_of_range_message(numbers, low, high);
    if (!range.empty()) {
      out.combinations.clear();
      out.error = "第" + std::to_string(line_no) + "行号码组有误，" + range;
      out.error_line = line_no;
      return out;
    }
    out.combinations.push_back(std::move(numbers));
  }
  return out;
}

void save_exclude_list(const std::string& path, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& l : lines) out.push_back(trim_blanks(l));
  write_gbk_lines(path, out);
}

std::vector<std::string> load_exclude_list(const std::string& path) {
  std::vector<std::string> lines = read_gbk_lines(path);
  for (std::string& l : lines) l = trim_blanks(l);
  return lines;
}

// Other counts give an empty text, which leaves the hint without a sample.
std::string exclude_example(int main_count) {
  switch (main_count) {
    case 5: return "01 03 06 07 09";
    case 6: return "01 03 04 08 09 12";
    case 7: return "01 02 05 07 09 13 14";
    default: return {};
  }
}

std::string exclude_hint(int main_count) {
  return "号码组格式如：" + exclude_example(main_count) +
         "，当输完一条组号，可按回车键换行输入下一条组号（不能留空行,号码间只能一个空格）";
}

}  // namespace tesmira

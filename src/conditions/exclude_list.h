#pragma once
// The list of combinations to remove from the result list (滤除组号): lines
// of main numbers, two digits each, one blank between them, typed into the
// dialog's memo or kept in a text file.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

struct exclude_list_parse {
  std::vector<std::vector<std::int32_t>> combinations;
  // Empty when every line was read; else the message, and no combination.
  std::string error;
  int error_line = 0;  // from 1
};

// Number m (1 .. count) of a line is read from characters 3m - 2 and
// 3m - 1 of the trimmed line, trimmed: "01 05 12" and "1  5  12" give the
// same numbers. A blank piece (a short or empty line) refuses the list with
// "第<n>行号码组有误，请正确填入"; a number outside low .. high refuses it
// with the line and the numbers named. A piece that is no integer raises
// conversion_error.
exclude_list_parse parse_exclude_list(const std::vector<std::string>& lines, int count, std::int32_t low,
                                      std::int32_t high);

// Every line trimmed (an empty line stays an empty line); io_error when the
// file cannot be written or read.
void save_exclude_list(const std::string& path, const std::vector<std::string>& lines);
std::vector<std::string> load_exclude_list(const std::string& path);

// The example line for a count of main numbers ("" for counts other than 5, 6, 7).
std::string exclude_example(int main_count);
// The hint shown by 提示.
std::string exclude_hint(int main_count);

}  // namespace tesmira

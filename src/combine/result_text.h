#pragma once
// The result text file (组号结果文件, *.txt): one combination per line in list
// order, each number as two decimal digits followed by one blank; GBK text,
// every line (the last one included) ending in CR LF.

#include <cstdint>
#include <string>
#include <vector>

#include "combine/result_store.h"

namespace tesmira {

// "01 05 12 20 28 33 " for a row of the default kind.
std::string result_line(const std::uint8_t* ascending, int main_count);
std::vector<std::string> result_lines(const result_store& results);
// Written through a temporary file and a rename; io_error on failure.
void save_result_text_file(const std::string& path, const result_store& results);

}  // namespace tesmira

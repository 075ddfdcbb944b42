#pragma once
// 导出指标值: the analysed series as a text file, one line per draw in store
// order (the forecast row included): the issue, four blanks, the value.

#include <string>
#include <vector>

namespace tesmira {

class t_s_dm;

// The lines of the file, without their line ends.
std::vector<std::string> indicator_value_lines(const t_s_dm& store);


// Writes the lines (CR LF after each, GBK) atomically over `path`; io_error
// on failure, the old file untouched.
void save_indicator_values(const t_s_dm& store, const std::string& path);

}  // namespace tesmira

#pragma once
// The one writer of the result text file (组号结果文件), for the page's 保存组号
// and for the command-line runner: the rows are formatted into a block of
// about a megabyte at a time and streamed to a temporary file that replaces
// the old file only when it is whole. Memory stays at the block whatever the
// number of rows; a failed write leaves the old file as it was.
//
// Each number is two decimal digits followed by one blank, each line ends in
// CR LF (the text is plain digits, the same in GBK and ASCII).

#include <cstddef>
#include <string>

#include "combine/result_store.h"

namespace tesmira {

inline constexpr std::size_t result_write_block = std::size_t{1} << 20;

// io_error on failure.
void write_result_file(const std::string& path, const result_store& results);

}  // namespace tesmira

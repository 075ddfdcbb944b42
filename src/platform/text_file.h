#pragma once
// GBK text files read and written whole, line by line. Lines end in CR LF when
// written; a reader accepts CR LF, LF and a lone CR. In memory lines are UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"

namespace tesmira {

// Splits text at CR LF, LF or CR. A last line without a line end counts; a
// line end at the very end does not start another (empty) line.
std::vector<std::string> split_lines(std::string_view text);

// The lines of a GBK file, converted to UTF-8; io_error when it cannot be read.
std::vector<std::string> read_gbk_lines(const std::string& path);

// Writes the UTF-8 lines as GBK, each followed by CR LF, atomically (io_error
// on failure, the old file untouched).
void write_gbk_lines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace tesmira

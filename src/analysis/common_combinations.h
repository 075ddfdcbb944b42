#pragma once
// The user's lists of named indicator groups 常用指标组合: one line a group,
// the name, eight blanks, then the codes separated by blanks. The page keeps
// two such lists (save/zbzhfx.txt for 指标组合, save/zbzhxt.txt for the two
// shape tabs) and reads them whole, GBK with CR LF line ends.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

// The first `count` codes of a line (missing ones empty). The name ends at
// the first blank, so a line without a blank is one code, the whole line;
// any run of blanks separates two codes; at most ten codes are split out.
std::vector<std::string> combination_codes(std::string_view line, std::size_t count);

// A line as the entry dialog stores it: the name and the codes, each trimmed
// at both ends, with eight blanks between.
std::string combination_line(std::string_view name, std::string_view codes);

// What 修改 puts into the entry dialog: the text before the first blank and
// the text after it without its leading blanks (a line without a blank is
// all name).
struct combination_parts {
  std::string name;
  std::string codes;
};
combination_parts split_combination_line(std::string_view line);

// The lines of one of the page's list files; a missing file is first
// written with `first_lines` (its folder made when needed), and when it
// cannot be made the first lines are the list all the same: the start has
// told the user once that the folder cannot be written, and a later save
// says so for its file. io_error when the file is there but cannot be read;
// a file that is there is never written.
std::vector<std::string> read_list_file(const std::string& path, const std::vector<std::string>& first_lines = {});

}  // namespace tesmira

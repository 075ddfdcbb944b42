#pragma once
// The user's lists of named indicator groups 常用指标组合: one line a group,
// the name, eight blanks, then the codes separated by blanks.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

// The first `count` codes of a line (missing ones empty). The name ends at
// the first blank, so a line without a blank is one code, the whole line;
// any run of blanks separates two codes; at most ten codes are split out.
std::vector<std::string> combination_codes(std::string_view line, std::size_t count);

}  // namespace tesmira

#pragma once
// The draw text file of 追加导入 / 覆盖导入 / 导出: one draw a line, the 7-digit
// issue and then the numbers. The reader takes the file as a stream of
// whitespace-separated integers, so files written by other tools with any
// spacing are read alike; a short line borrows from the next one and the
// rest of a line after the last number of a record is skipped. Bytes in, bytes out: the file is GBK (or
// UTF-8 with its byte-order mark, which is skipped), but everything the
// reader accepts is ASCII.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

// The reader holds at most this many numbers per draw.
inline constexpr int max_text_numbers = 9;

struct text_draw {
  std::int32_t issue = 0;
  std::array<std::int32_t, max_text_numbers> numbers{};
  // Line (from 1) on which the issue and each number stood; 0 for a value
  // read past the end of the file (which reads as 0).
  int issue_line = 0;
  std::array<int, max_text_numbers> number_lines{};
};

// Whether the record's n numbers all stood on the line of its issue; a record
// that ran short took some from the lines after it, or from past the end.
int numbers_on_issue_line(const text_draw& d, int n);
inline bool runs_short(const text_draw& d, int n) { return numbers_on_issue_line(d, n) < n; }

// A token that is not an integer: where it stood and what it said (UTF-8).
struct text_token_error {
  int line = 0;
  std::string token;
  // The record the token fell in, when it stood where a number belongs (not
  // an issue): its issue and lines, and how many numbers came before it.
  std::optional<text_draw> record;
  int numbers_read = 0;
};

struct draw_text_parse {
  // The records up to (not including) an issue 0 or the end of the file.
  std::vector<text_draw> draws;
  // Set when a token was not an integer; `draws` then holds what came before
  // it, and the caller must not use them as a whole file.
  std::optional<text_token_error> error;
  bool complete() const { return !error.has_value(); }
};

// Reads records of one issue and n numbers (1 <= n <= max_text_numbers, else
// std::invalid_argument). White space is any byte up to the blank (line
// breaks, tabs); a Ctrl-Z byte ends the stream; reading past the end gives
// 0, so an issue 0 or the end ends the records. After the n-th number the
// rest of its line is skipped. Tokens convert as typed integers do (leading
// zeros and a sign allowed; a value outside 32 bits is not an integer). The
// values are returned whole: range rules belong to the caller.
draw_text_parse parse_draw_text(std::string_view bytes, int n);

// One line of the export: the issue and the first n numbers, each value as its
// decimal text, "0" in front of a value below 10, each followed by a blank
// (no line end).
std::string draw_text_line(std::int32_t issue, const std::int32_t* numbers, int n);


}  // namespace tesmira

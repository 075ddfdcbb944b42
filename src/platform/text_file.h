#pragma once
// GBK text files read and written whole, line by line. Lines end in CR LF when
// written; a reader accepts CR LF, LF and a lone CR. In memory lines are UTF-8.
// A file an editor saved as UTF-8 begins with the byte-order mark; every
// reader of a text file takes it through skip_utf8_mark, so the mark never
// spoils a first line and such a file is read as the UTF-8 it is.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"

namespace tesmira {

// The bytes of a text file after a leading UTF-8 byte-order mark, and whether
// the mark was there (the text is then UTF-8, else GBK).
struct text_bytes {
  std::string_view bytes;
  bool utf8 = false;
};
text_bytes skip_utf8_mark(std::string_view bytes);

// One line of such a file in UTF-8: `line` decoded from GBK, or only cleaned
// of broken sequences when the file is UTF-8.
std::string text_line_to_utf8(std::string_view line, bool utf8);

// Splits text at CR LF, LF or CR. A last line without a line end counts; a
// line end at the very end does not start another (empty) line.
std::vector<std::string> split_lines(std::string_view text);

// The largest text file of lines the program reads where its kind has no
// smaller bound (a history, a formula set, a list of numbers, settings): far
// above what any of them holds, and a file beyond it is no such file.
inline constexpr std::uint64_t text_file_limit = 64ull << 20;

// The lines of a GBK file (or of a UTF-8 one with its mark), in UTF-8;
// io_error when it cannot be read, is no regular file or is larger than
// `limit`.
std::vector<std::string> read_gbk_lines(const std::string& path, std::uint64_t limit = text_file_limit);

// One line of a text file as for_each_text_line gives it: its place (1 ..),
// its first bytes as the file holds them (GBK, or UTF-8 after the mark),
// whether the line goes on past them, and its whole length in bytes (its
// line end not counted).
struct text_line {
  std::int64_t number = 0;
  std::string_view bytes;
  bool cut = false;
  bool utf8 = false;
  std::uint64_t length = 0;
};

// The lines of a text file (after a leading UTF-8 mark, split as
// split_lines splits), each handed to `take` as it is read, the file read in
// blocks: memory holds a block and the first `held` bytes of one line,
// however long the file or its lines. The errors of read_file_blocks.
void for_each_text_line(const std::string& path, std::uint64_t limit, std::size_t held,
                        const std::function<void(const text_line&)>& take);

// Bytes of a file's text as a box shows them, in UTF-8: each character as it
// is, each byte that is no text (a control code, a byte that makes no
// character of the file's encoding) by its code, "\x00"; so a line of NUL
// bytes is named legibly instead of as nothing.
std::string legible_text(std::string_view bytes, bool utf8);

// Writes the UTF-8 lines as GBK, each followed by CR LF, atomically (io_error
// on failure, the old file untouched).
void write_gbk_lines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace tesmira

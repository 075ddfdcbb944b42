/*
 * Reads and writes line-based text whose encoding is decided by one test: a leading UTF-8 mark
 * means UTF-8, its absence GBK. Small files are read whole, split and then converted line by line,
 * while for_each_text_line works block by block and hands out raw bytes with the encoding flag,
 * leaving conversion to the callback. legible_text makes such raw bytes displayable. Writing
 * always produces GBK.
 */
#include "platform/text_file.h"

#include <cstring>

#include "platform/gbk.h"

namespace tesmira {

// The result is a view into the caller's buffer, which must outlive it.
text_bytes skip_utf8_mark(std::string_view bytes) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  if (!bytes.starts_with(mark)) return {bytes, false};
  return {bytes.substr(mark.size()), true};
}

std::string text_line_to_utf8(std::string_view line, bool utf8) { return utf8 ? utf8_cleaned(line) : gbk_to_utf8(line); }

// An empty line between two line ends is kept: "a\r\n\nb" gives "a", "" and "b", while "a\n" gives
// only "a".
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> read_gbk_lines(const std::string& path, std::uint64_t limit) {
  const std::string bytes = read_whole_file(path, limit);
  const text_bytes text = skip_utf8_mark(bytes);
  std::vector<std::string> lines = split_lines(text.bytes);
  for (std::string& line : lines) line = text_line_to_utf8(line, text.utf8);
  return lines;
}

void for_each_text_line(const std::string& path, std::uint64_t limit, std::size_t held,
                        const std::function<void(const text_line&)>& take) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  std::string start;  // the first bytes, until the mark is known there or not
  bool mark_known = false;
  bool utf8 = false;
  std::string line;
  std::uint64_t length = 0;  // of the line so far, held or not
  std::int64_t number = 0;
  bool after_cr = false;
  // The callback gets a view of the line buffer, which is cleared right after, so it must copy
  // whatever it wants to keep. A line is cut when more bytes were counted than held: with held 4,
  // a line of 10 bytes arrives as 4 bytes with length 10.
  const auto end_line = [&] {
    take(text_line{++number, line, length > line.size(), utf8, length});
    line.clear();
    length = 0;
  };
  const auto lines_of = [&](std::string_view b) {
    std::size_t p = 0;
    while (p < b.size()) {
      // CR LF, LF and a lone CR each end one line.
      if (after_cr) {
        after_cr = false;
        if (b[p] == '\n') {
          ++p;
          continue;
        }
      }
      const char* lf = static_cast<const char*>(std::memchr(b.data() + p, '\n', b.size() - p));
      const std::size_t to = lf ? static_cast<std::size_t>(lf - b.data()) : b.size();
      // The search for a CR stops at the LF already found, so the nearer of the two ends the line.
      const char* cr = static_cast<const char*>(std::memchr(b.data() + p, '\r', to - p));
      const std::size_t e = cr ? static_cast<std::size_t>(cr - b.data()) : to;
      if (line.size() < held) line.append(b.substr(p, std::min(e - p, held - line.size())));
      length += e - p;
      // No line end in the rest of this block: the line stays open and the next block continues
      // it.
      if (e == b.size()) return;
      end_line();
      after_cr = b[e] == '\r';
      p = e + 1;
    }
  };
  read_file_blocks(path, limit, [&](std::string_view block) {
    if (!mark_known) {
      // The mark may be split between blocks, so up to three bytes are gathered before deciding.
      // If they are not the mark they are text, and go through lines_of ahead of the rest of the
      // block.
      const std::size_t n = std::min(mark.size() - start.size(), block.size());
      start.append(block.substr(0, n));
      block.remove_prefix(n);
      if (start.size() < mark.size()) return;
      mark_known = true;
      utf8 = start == mark;
      if (!utf8) lines_of(start);
    }
    lines_of(block);
  });
  if (!mark_known) lines_of(start);  // a file shorter than the mark
  // A last line without a line end counts; a line end at the very end does
  // not start another line.
  if (length > 0) end_line();
}

std::string legible_text(std::string_view bytes, bool utf8) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  const auto code = [&](unsigned char b) {
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 15];
  };
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      if (b >= 0x20 && b != 0x7F)
        out += bytes[i];
      else
        code(b);
      ++i;
      continue;
    }
    if (utf8) {
      const std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
      // At the end of the input substr returns fewer than n bytes, and the size test below then
      // rejects the incomplete character. Only its first byte is written as a code; the following
      // ones are judged on their own.
      const std::string_view c = bytes.substr(i, n);
      // A whole character, and none of the control codes U+0080 .. U+009F.
      const bool control = b == 0xC2 && c.size() == 2 && static_cast<unsigned char>(c[1]) < 0xA0;
      if (n > 0 && c.size() == n && utf8_cleaned(c) == c && !control) {
        out += c;
        i += n;
      } else {
        code(b);
        ++i;
      }
      continue;
    }
    const auto second = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    const bool pair = b >= 0x81 && b <= 0xFE && second >= 0x40 && second <= 0xFE && second != 0x7F;
    // Only one byte is consumed, so the next is still examined by itself: 81 0A comes out as
    // \x81\x0A.
    if (!pair) {
      code(b);
      ++i;
      continue;
    }
    const std::string c = gbk_to_utf8(bytes.substr(i, 2));
    // The bytes searched for are U+FFFD in UTF-8, the replacement character that marks a failed
    // conversion.
    if (c.find("\xEF\xBF\xBD") == std::string::npos) {
      out += c;
    } else {
      // A code GBK leaves undefined: both its bytes.
      code(b);
      code(second);
    }
    i += 2;
  }
  return out;
}

// The whole content is built before the file is touched; an empty list writes an empty file.
void write_gbk_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += utf8_to_gbk(line);
    bytes += "\r\n";
  }
  write_file_atomically(path, bytes);
}

}  // namespace tesmira

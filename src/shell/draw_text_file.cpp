#include "shell/draw_text_file.h"

#include <stdexcept>

#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

constexpr char end_of_text = '\x1A';

bool is_blank(unsigned char c) { return c <= ' ' && c != static_cast<unsigned char>(end_of_text); }

// The integer stream over the file's bytes, with the line of every token.
class integer_stream {
 public:
  // `utf8`: the bytes are UTF-8, not GBK (only a token shown in a message
  // differs: every value read is ASCII either way).
  integer_stream(std::string_view bytes, bool utf8) : s_(bytes), utf8_(utf8) {}

  // The next integer; 0 with line 0 past the end. False when the token is
  // not an integer (error filled).
  bool read(std::int32_t& value, int& line, std::optional<text_token_error>& error) {
    while (!at_end() && is_blank(static_cast<unsigned char>(s_[pos_]))) step();
    if (at_end()) {
      value = 0;
      line = 0;
      return true;
    }
    const std::size_t start = pos_;
    while (!at_end() && !is_blank(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    const std::string_view token = s_.substr(start, pos_ - start);
    line = line_;
    const std::optional<std::int32_t> v = try_to_int(token);
    if (!v) {
      error = text_token_error{line_, utf8_ ? std::string(token) : gbk_to_utf8(token)};
      return false;
    }
    value = *v;
    return true;
  }

  // Past the end of the current line (its CR LF, LF or lone CR included).
  void skip_line() {
    while (!at_end()) {
      const char c = s_[pos_];
      step();
      if (c == '\n' || (c == '\r' && (at_end() || s_[pos_] != '\n'))) return;
    }
  }

 private:
  bool at_end() const { return pos_ >= s_.size() || s_[pos_] == end_of_text; }
  // One byte on, counting lines at LF and at a CR that no LF follows.
  void step() {
    const char c = s_[pos_++];
    if (c == '\n' || (c == '\r' && (pos_ >= s_.size() || s_[pos_] != '\n'))) ++line_;
  }

  std::string_view s_;
  bool utf8_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

draw_text_parse parse_draw_text(std::string_view bytes, int n) {
  if (n < 1 || n > max_text_numbers) throw std::invalid_argument("draw text: numbers per draw out of range");
  draw_text_parse out;
  // The digits after a UTF-8 mark read the same as in a GBK file.
  const text_bytes text = skip_utf8_mark(bytes);
  integer_stream in(text.bytes, text.utf8);
  for (;;) {
    text_draw d;
    if (!in.read(d.issue, d.issue_line, out.error)) return out;
    if (d.issue == 0) return out;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (!in.read(d.numbers[k], d.number_lines[k], out.error)) {
        out.error->record = d;
        out.error->numbers_read = i;
        return out;
      }
    }
    in.skip_line();
    out.draws.push_back(d);
  }
}

int numbers_on_issue_line(const text_draw& d, int n) {
  int on_it = 0;
  for (int i = 0; i < n && i < max_text_numbers; ++i)
    if (d.number_lines[static_cast<std::size_t>(i)] == d.issue_line) ++on_it;
  return on_it;
}

std::string draw_text_line(std::int32_t issue, const std::int32_t* numbers, int n) {
  std::string line;
  line.reserve(8 + 3 * static_cast<std::size_t>(n > 0 ? n : 0));
  auto put = [&line](std::int32_t v) {
    if (v < 10) line += '0';
    line += std::to_string(v);
    line += ' ';
  };
  put(issue);
  for (int i = 0; i < n; ++i) put(numbers[i]);
  return line;
}

}  // namespace tesmira

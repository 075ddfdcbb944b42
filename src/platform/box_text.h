#pragma once
// What a one-line text box holds. A box cuts whatever goes beyond its limit
// without a word, so a text from a file is measured against the limit before
// it is taken: a loader refuses a line longer than the box that would show it
// rather than store what the box cut.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

// The most characters a one-line box holds (that of a line edit).
inline constexpr std::size_t box_text_limit = 32767;

// The length of a UTF-8 text as a box counts it: one for each character, two
// for one beyond the basic plane.
std::size_t box_text_length(std::string_view utf8);

// "有N个字符，超过了输入框最多能容纳的32767个字符".
std::string too_long_for_box(std::size_t length);

// A text given to a box that cannot hold it whole; the box keeps what it had.
class box_text_too_long : public std::runtime_error {
 public:
  explicit box_text_too_long(std::size_t length);
  std::size_t length() const { return length_; }

 private:
  std::size_t length_;
};

// The first of lines[0 .. count) longer than a box holds, and its length.
struct long_line {
  std::size_t index = 0;  // 0-based
  std::size_t length = 0;
};
std::optional<long_line> first_line_too_long_for_box(const std::vector<std::string>& lines,
                                                     std::size_t count = static_cast<std::size_t>(-1));

// "<what>“<path>”第N行有L个字符，超过了输入框最多能容纳的32767个字符": the
// reason a file of lines is refused.
std::string line_too_long_for_box(const std::string& what, const std::string& path, const long_line& line);

}  // namespace tesmira

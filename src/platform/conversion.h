#pragma once
// Integer conversion of typed or file-held text, one rule for every edit and
// file: surrounding blanks (spaces, tabs) are accepted, then an optional
// sign, then decimal digits, or hexadecimal after "$", "x", "X", "0x" or "0X".
// A value outside the signed 32-bit range, an empty text or any other character
// raises conversion_error with the message "'<text>' 不是有效的整数值".

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tesmira {

class conversion_error : public std::runtime_error {
 public:
  explicit conversion_error(std::string_view text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The text without the spaces and tabs around it, the blanks to_int accepts.
std::string_view trimmed_view(std::string_view text);
inline std::string trimmed(std::string_view text) { return std::string(trimmed_view(text)); }

std::int32_t to_int(std::string_view text);
// The same rule without the exception.
std::optional<std::int32_t> try_to_int(std::string_view text);

}  // namespace tesmira

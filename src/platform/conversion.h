#pragma once
// Integer conversion of typed or file-held text, one rule for every edit and
// file: surrounding blanks (spaces, tabs) are accepted, then an optional
// sign, then decimal digits, or hexadecimal after "$", "x", "X", "0x" or "0X".
// A value outside the signed 32-bit range or any other character raises
// conversion_error with the message "'<text>' 不是有效的整数值"; an empty (or
// blank) text raises it with "数值不能为空".
// Where the text came from a control or names a condition, the message names
// that caption, so the user knows which box to mend:
// "主号1：'x' 不是有效的整数值", "主号1不能为空".

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tesmira {

class conversion_error : public std::runtime_error {
 public:
  explicit conversion_error(std::string_view text, std::string_view label = {});
  const std::string& text() const { return text_; }
  const std::string& label() const { return label_; }
  // The same error named after `label`; one that names its field already
  // keeps the nearer name.
  conversion_error labelled(std::string_view label) const;

 private:
  std::string text_;
  std::string label_;
};

// "<label>：" in front of a message, nothing for an empty label.
std::string label_prefix(std::string_view label);

// Why a text is no valid value of the kind `what` ("整数值", "浮点数值"), in
// the words of the field `label`. An empty or blank text is named as empty:
// the user looks at an empty box, not at a wrong value.
std::string invalid_value_message(std::string_view text, std::string_view label, std::string_view what);

// Runs f; a conversion error it raises names `label`.
template <class F>
decltype(auto) with_label(std::string_view label, F&& f) {
  try {
    return f();
  } catch (const conversion_error& e) {
    if (!e.label().empty()) throw;
    throw e.labelled(label);
  }
}

// The text without the spaces and tabs around it, the blanks to_int accepts.
std::string_view trimmed_view(std::string_view text);
inline std::string trimmed(std::string_view text) { return std::string(trimmed_view(text)); }

std::int32_t to_int(std::string_view text);
// The conversion of the text of the field `label`.
std::int32_t to_int(std::string_view text, std::string_view label);
// The same rule without the exception.
std::optional<std::int32_t> try_to_int(std::string_view text);
// An empty text or a lone sign: what a user has typed so far into a box that
// acts on every change, not yet a number to refuse.
bool incomplete_integer(std::string_view text);

}  // namespace tesmira

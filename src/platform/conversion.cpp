/*
 * Parses typed text into a 32-bit integer and, where that fails, builds a Chinese message naming
 * the field. Both to_int overloads go through try_to_int, which reports failure as nullopt, and
 * turn that into a conversion_error. Parsing ignores surrounding blanks, but the error quotes the
 * text as it was passed in.
 */
#include "platform/conversion.h"

namespace tesmira {

std::string label_prefix(std::string_view label) {
  if (label.empty()) return {};
  return std::string(label) + "：";
}

std::string invalid_value_message(std::string_view text, std::string_view label, std::string_view what) {
  if (trimmed_view(text).empty()) return (label.empty() ? std::string("数值") : std::string(label)) + "不能为空";
  return label_prefix(label) + "'" + std::string(text) + "' 不是有效的" + std::string(what);
}

conversion_error::conversion_error(std::string_view text, std::string_view label)
    : std::runtime_error(invalid_value_message(text, label, "整数值")), text_(text), label_(label) {}

// A new error is built because the message is fixed at construction; text_ is kept so that it can
// be composed again.
conversion_error conversion_error::labelled(std::string_view label) const {
  return label_.empty() ? conversion_error(text_, label) : *this;
}

std::string_view trimmed_view(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  // The result points into the caller's text and must not outlive it.
  return text.substr(b, e - b);
}

std::optional<std::int32_t> try_to_int(std::string_view text) {
  std::string_view s = trimmed_view(text);

  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The prefix is looked for after the sign, so "-$10" gives -16; a prefix without digits leaves s
  // empty and is refused below.
  if (!s.empty() && (s[0] == '$' || s[0] == 'x' || s[0] == 'X')) {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;

  // The magnitude may reach 2^31 only for a negative value.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    // Checking the limit after each digit keeps v far inside 64 bits, however long the text.
    v = v * base + d;
    if (v > limit) return std::nullopt;
  }
  // Negated while still 64 bits wide, so 2147483648 can become -2147483648.
  return static_cast<std::int32_t>(negative ? -v : v);
}

std::int32_t to_int(std::string_view text) {
  if (auto v = try_to_int(text)) return *v;
  throw conversion_error(text);
}

std::int32_t to_int(std::string_view text, std::string_view label) {
  if (auto v = try_to_int(text)) return *v;
  throw conversion_error(text, label);
}

bool incomplete_integer(std::string_view text) {
  const std::string_view t = trimmed_view(text);
  return t.empty() || t == "-" || t == "+";
}

}  // namespace tesmira

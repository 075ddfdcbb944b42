/*
 * Converts between number lists and the "-" joined text of the masked edits, and words the
 * messages for bad input. Unreadable numbers raise conversion_error out of to_int, while range and
 * issue problems come back as text, empty when there is none.
 */
#include "conditions/number_entry.h"

#include "core/kinds.h"
#include "platform/conversion.h"

namespace tesmira {

std::string number_mask(int count) {
  std::string fields;
  for (int i = 0; i < count; ++i) fields += i ? "-99" : "99";
  return "!" + fields + ";1;_";
}

std::string join_two_digits(const std::vector<std::int32_t>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i) out += '-';
    out += num_two_digits(numbers[i]);
  }
  return out;
}

// The cast to unsigned char keeps UTF-8 bytes of 0x80 and above from comparing as negative and
// being cut off.
std::string trim_blanks(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::vector<std::int32_t> split_numbers(const std::string& text) {
  std::vector<std::int32_t> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = text.find('-', start);
    out.push_back(to_int(trim_blanks(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start))));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return out;
}

// Reads exactly count fields and ignores text after them. A single field is not split, so a "-"
// inside it goes to to_int.
std::vector<std::int32_t> field_numbers(const std::string& text, int count, const std::string& group) {
  std::vector<std::int32_t> out;
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t dash = count == 1 ? std::string::npos : text.find('-', pos);
    const std::string piece =
        pos > text.size() ? std::string() : text.substr(pos, dash == std::string::npos ? std::string::npos : dash - pos);
    out.push_back(to_int(trim_blanks(piece), count == 1 ? group : group + std::to_string(i + 1)));
    // One past the end marks that the fields are used up. "03-12" with count 3 leaves pos at 6,
    // beyond size 5, so the third piece is empty and to_int reports group + "3".
    pos = dash == std::string::npos ? text.size() + 1 : dash + 1;
  }
  return out;
}

std::string out_of_range_message(const std::vector<std::int32_t>& numbers, std::int32_t low, std::int32_t high) {
  std::string bad;
  for (std::int32_t n : numbers) {
    if (n >= low && n <= high) continue;
    if (!bad.empty()) bad += "、";
    bad += std::to_string(n);
  }
  if (bad.empty()) return {};
  return "号码" + bad + "不在" + std::to_string(low) + "到" + std::to_string(high) + "之间";
}

std::string issue_error(const std::string& text) {
  return trim_blanks(text).size() == 7 ? std::string() : std::string(issue_length_message);
}

}  // namespace tesmira

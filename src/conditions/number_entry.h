#pragma once
// Numbers and issues typed into the masked edits of the dialogs: one
// two-digit field per number joined by "-", and a seven-digit issue.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

// "!" + "99-" once per number with the last "-" dropped + ";1;_":
// 6 -> "!99-99-99-99-99-99;1;_", 1 -> "!99;1;_".
std::string number_mask(int count);

// The numbers as two-digit texts joined by "-" (3, 12 -> "03-12").
std::string join_two_digits(const std::vector<std::int32_t>& numbers);

// Leading and trailing blanks (and control characters) removed.
std::string trim_blanks(const std::string& s);

// Splits at each "-", trims each piece and converts it; a piece that is no
// integer (a blank field) raises conversion_error.
std::vector<std::int32_t> split_numbers(const std::string& text);

// The `count` numbers of a masked edit's fields split at "-", each trimmed and
// converted; a field that is no integer (left blank, or missing) raises
// conversion_error naming it by the group and its place, as the grids head
// their columns: "红号6不能为空" (the group alone when there is one field).
std::vector<std::int32_t> field_numbers(const std::string& text, int count, const std::string& group);

// "" when every number lies in low .. high, else the message naming the
// numbers outside ("号码34、35不在1到33之间").
std::string out_of_range_message(const std::vector<std::int32_t>& numbers, std::int32_t low, std::int32_t high);

inline constexpr const char* issue_length_message = "期数必须是七位比如2009001";

// "" when the trimmed text has exactly seven characters, else the message.
std::string issue_error(const std::string& text);

}  // namespace tesmira

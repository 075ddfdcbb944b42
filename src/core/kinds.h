#pragma once
// Lottery kinds in memory (tcpstyle), the rule that names the two number groups,
// the step that makes a kind current, and two number-to-text helpers.

#include <cstdint>
#include <string>

namespace tesmira {

struct app_context;

inline constexpr int kind_count = 21;

// One lottery kind. Texts are UTF-8 in memory (GBK only in the kind file).
struct tcpstyle {
  std::string name;
  std::uint8_t main_count = 6;     // 1 .. 7
  std::uint8_t main_min = 1;       // 0 .. 49
  std::uint8_t main_max = 33;      // 0 .. 49
  std::uint8_t special_count = 1;  // 0 .. 7
  std::uint8_t special_min = 1;    // 0 .. 49
  std::uint8_t special_max = 16;   // 0 .. 49
  std::uint8_t has_special = 1;    // 1 when the kind draws special numbers
  std::uint8_t kind_type = 1;      // 1 乐透型, 0 数字型; nothing computes with it
  std::string main_group_name;
  std::string special_group_name;
};

// The values of the current kind that nearly every computation reads. One
// copyable value, so that a scratch context or a saved state takes it whole
// and a field added later cannot be missed.
struct kind_values {
  std::uint8_t index = 0;  // 0 .. 20, part of every per-kind file name
  int main_count = 6;
  int special_count = 1;  // 0 when the kind has no special numbers
  int main_min = 1;
  int main_max = 33;
  int special_min = 1;
  int special_max = 16;
  bool has_special = true;
};

// The current-kind values of kind `index` of a table: has_special is the
// kind's flag being non-zero and special_count is the kind's count when it
// has special numbers, else 0.
kind_values kind_values_of(const tcpstyle& k, int index);

// Default kind n: "自定义彩种<n>", 6 of 1 .. 33 and 1 of 1 .. 16, lotto type,
// empty group names.
tcpstyle default_kind(int n);

// Sets the group names of `kind` from its name, compared whole and exactly:
// 双色球 gives 红号 / 蓝号, 超级大乐透 gives 主号 / 副号, any other 主号 / 特别号.
void kind_set_group_names(tcpstyle& kind);
// The same for kind_table[kind_index] of the context.
void kind_set_group_names(app_context& ctx);

// Makes kind `index` (0 .. 20, else std::out_of_range) current: ctx.kind
// becomes kind_values_of the kind; the group names are set;
// and every draw store of the context learns m + s (set_number_fields), which
// decides where its work columns live. Zone tables and the draw file are the
// caller's next steps.
void make_kind_current(app_context& ctx, int index);

// Decimal text of n with a "0" in front when that text is one character long
// (7 -> "07"; 10, -1, 123 unchanged).
std::string num_two_digits(std::int32_t n);

// Exactly `width` characters: width copies of '0' (or ' ' when blank) put in
// front of the decimal text of n, then its last width characters
// (num_pad(12345, 3, false) -> "345", num_pad(-5, 4, false) -> "00-5").
// A width of 0 or less gives "".
std::string num_pad(std::int32_t n, std::int32_t width, bool blank);

}  // namespace tesmira

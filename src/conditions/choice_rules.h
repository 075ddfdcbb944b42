#pragma once
// The rules of 按条件选择 of the value-choice dialogs, without widgets: which
// values of low .. high pass every ticked test, tested in a fixed order
// (奇偶, 质合, 尾数, 除k余数 for k = 3 .. 9, 振幅, 取值范围, 二期均值).
//
// The bounds are the edit texts as typed. A ticked 振幅 / 取值范围 / 二期均值
// test with an empty bound stops the run at the first value that reaches it
// with that test's message; a bound that is not a number raises the
// conversion error. Either way no value ends up chosen.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

// The ranges the two dialogs can show.
inline constexpr int choice_small_max = 180;
inline constexpr int choice_plus_max = 2000;

struct choice_range {
  std::int32_t first = 0;
  std::int32_t last = -1;  // last < first: nothing offered
  bool empty() const { return last < first; }
};
// Callers compute ranges such as main_max − 6, which go negative for small
// kinds; a range is clamped into 0 .. max instead of wrapping.
choice_range clamp_choice_range(std::int32_t first, std::int32_t last, std::int32_t max);

struct choice_tests {
  bool odd_even = false;
  bool odd = true;  // rb_js selected, else rb_os
  bool prime_composite = false;
  bool prime = true;  // rb_zs selected, else rb_hs
  bool tail = false;  // plus dialog only
  std::string tail_text = "0 1 2 3 4 5 6 7 8 9";
  struct remainder_test {
    bool on = false;
    std::array<bool, 9> ticked{};  // by remainder 0 .. k − 1
  };
  // By divisor k (3 .. 9 used; the small dialog has 3 .. 5).
  std::array<remainder_test, 10> remainder{};
  bool amplitude = false;
  std::string amplitude_from, amplitude_to;
  bool range = false;
  std::string range_from, range_to;
  bool two_mean = false;
  std::string two_mean_from, two_mean_to;
};

inline constexpr const char* amplitude_empty_message = "变化量未输入数据";
inline constexpr const char* range_empty_message = "取值范围未输入数据";
inline constexpr const char* two_mean_empty_message = "二期均值未输入数据";

struct choice_outcome {
  std::vector<std::int32_t> values;  // ascending
  std::string message;               // non-empty: the run stopped there
};

// `current` is the indicator's value on the latest draw (振幅, 二期均值).
// Throws conversion_error for a bound that is not a number.
choice_outcome choose_by_tests(const choice_tests& tests, std::int32_t low, std::int32_t high, std::int32_t current);

// A real number typed as 二期均值's bound (surrounding blanks allowed);
// conversion_error-like std::runtime_error "'x' 不是有效的浮点数" otherwise.
double to_real(const std::string& text);

}  // namespace tesmira

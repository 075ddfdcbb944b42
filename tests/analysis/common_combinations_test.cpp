#include "analysis/common_combinations.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

struct codes_case {
  const char* line;
  std::size_t count;
  std::vector<std::string> codes;
};

TEST(combination_codes, split_after_the_name_at_any_run_of_blanks) {
  const codes_case cases[] = {
      {"和值组合        z_num1_w z_num2_w", 3, {"z_num1_w", "z_num2_w", ""}},
      {"name   a    b  c  ", 3, {"a", "b", "c"}},
      {"z_hz", 2, {"z_hz", ""}},  // no blank: the whole line is the one code
      {"two words x y", 2, {"words", "x"}},
      {"n 1 2 3 4 5 6 7 8 9 10 11 12", 12, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", ""}},
      {"", 1, {""}},
  };
  for (const codes_case& c : cases) EXPECT_EQ(combination_codes(c.line, c.count), c.codes) << c.line;
}

}  // namespace
}  // namespace tesmira

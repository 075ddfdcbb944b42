/*
 * Checks how many places a text takes in an input box and how the first line over 32767 places is
 * found and worded. Places are UTF-16 units, not bytes.
 */
#include "platform/box_text.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

TEST(box_text, a_text_is_counted_as_a_box_counts_it) {
  const struct {
    std::string text;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"[-1]z_hw", 8},
      {"红号一+z_hz", 8},           // three bytes each, one place each
      {"\U0001F600", 2},            // beyond the basic plane: two places
      {std::string(32767, 'a'), 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(box_text_length(c.text), c.length) << c.text.substr(0, 20);
}

TEST(box_text, the_first_line_beyond_the_limit_is_found_among_those_taken) {
  // 10,923 Chinese characters are 32,769 bytes, yet fit.
  std::string wide;
  for (int i = 0; i < 10923; ++i) wide += "红";
  // The third line is one place over and the fourth far over: the first is reported, not the
  // longest.
  const std::vector<std::string> lines = {"z_hz", wide, std::string(32768, '1'), std::string(40000, '1')};
  const std::optional<long_line> found = first_line_too_long_for_box(lines);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->index, 2u);
  EXPECT_EQ(found->length, 32768u);
  // With two lines taken, only indexes 0 and 1 count.
  EXPECT_FALSE(first_line_too_long_for_box(lines, 2));
  EXPECT_EQ(line_too_long_for_box("公式集文件", "/a/b.txt", *found),
            "公式集文件“/a/b.txt”第3行有32768个字符，超过了输入框最多能容纳的32767个字符");
}

}  // namespace
}  // namespace tesmira

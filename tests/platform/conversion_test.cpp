/*
 * Holds to_int to its accepted forms, its 32-bit range and the exact wording of its errors. A
 * refusal throws conversion_error, which keeps the raw text apart from the message. A field's
 * label comes from to_int's second argument or from with_label around the call, and the inner one
 * wins.
 */
#include "platform/conversion.h"

#include <gtest/gtest.h>

namespace tesmira {

TEST(conversion, decimal_with_sign_and_blanks) {
  EXPECT_EQ(to_int("0"), 0);
  EXPECT_EQ(to_int("2009001"), 2009001);
  EXPECT_EQ(to_int("-5"), -5);
  EXPECT_EQ(to_int("+7"), 7);
  EXPECT_EQ(to_int("  12  "), 12);
  EXPECT_EQ(to_int("\t3"), 3);
  EXPECT_EQ(to_int("007"), 7);
}

TEST(conversion, hexadecimal_as_the_platform_accepts_it) {
  EXPECT_EQ(to_int("$1F"), 31);
  EXPECT_EQ(to_int("0x1F"), 31);
  EXPECT_EQ(to_int("0X1f"), 31);
  EXPECT_EQ(to_int("x10"), 16);
  // The sign stands before the hexadecimal prefix.
  EXPECT_EQ(to_int("-$10"), -16);
  EXPECT_EQ(to_int("$7FFFFFFF"), 2147483647);
}

TEST(conversion, the_32_bit_range_holds) {
  EXPECT_EQ(to_int("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, and the minus would apply
  // only after the literal.
  EXPECT_EQ(to_int("-2147483648"), -2147483647 - 1);
  EXPECT_THROW(to_int("2147483648"), conversion_error);
  EXPECT_THROW(to_int("-2147483649"), conversion_error);
  EXPECT_THROW(to_int("99999999999999999999"), conversion_error);
  // This is 2147483648, refused as too large rather than read as the bit pattern of a negative
  // number.
  EXPECT_THROW(to_int("$80000000"), conversion_error);
}

TEST(conversion, anything_else_is_refused_with_the_text_named) {
  // Blanks are allowed around a number but not inside it, and full-width digits do not count as
  // digits.
  for (const char* bad : {"", "  ", "abc", "12a", "1 2", "--1", "+", "-", "$", "0x", "1.5", "１２", "1e3"}) {
    EXPECT_THROW(to_int(bad), conversion_error) << bad;
    EXPECT_EQ(try_to_int(bad), std::nullopt) << bad;
  }
  try {
    to_int("abc");
    FAIL();
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "'abc' 不是有效的整数值");
    EXPECT_EQ(e.text(), "abc");
  }
}

// An empty box is named as empty, not as a wrong value "''"; a lone sign is typed text.
TEST(conversion, an_empty_or_blank_text_is_named_as_empty) {
  const struct {
    const char* text;
    const char* label;
    const char* message;
  } cases[] = {{"", "", "数值不能为空"},
               {" \t ", "", "数值不能为空"},
               {"", "回溯期数", "回溯期数不能为空"},
               {"   ", "主号1", "主号1不能为空"},
               {"-", "主号1", "主号1：'-' 不是有效的整数值"}};
  for (const auto& c : cases) {
    try {
      to_int(c.text, c.label);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.label << " '" << c.text << "' converted";
    } catch (const conversion_error& e) {
      EXPECT_STREQ(e.what(), c.message);
      // The raw text keeps its blanks even where the message does not quote them.
      EXPECT_EQ(e.text(), c.text);
    }
  }
  // A caption given further out names the empty field too.
  try {
    // The label takes the place of the general word for a value in the message, instead of being
    // put in front of it.
    with_label("标准差", [] { return to_int(""); });
    FAIL();
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "标准差不能为空");
  }
}

TEST(conversion_label, names_the_field_in_front_and_keeps_the_nearer_name) {
  try {
    to_int("x", "主号1");
    FAIL();
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "主号1：'x' 不是有效的整数值");
    EXPECT_EQ(e.text(), "x");
  }
  // A caption given further out names an error that names nothing yet, and
  // leaves one alone that names its field already.
  try {
    with_label("标准差", [] { return to_int("abc"); });
    FAIL();
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "标准差：'abc' 不是有效的整数值");
  }
  try {
    with_label("数据添加", [] { return to_int("x1y", "期数"); });
    FAIL();
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "期数：'x1y' 不是有效的整数值");
  }
  // On success the converted value passes through unchanged.
  EXPECT_EQ(with_label("期数", [] { return to_int(" 12 "); }), 12);
  EXPECT_STREQ(conversion_error("q").what(), "'q' 不是有效的整数值");
}

TEST(conversion, a_lone_sign_or_nothing_is_still_being_typed) {
  for (const char* t : {"", "  ", "-", " + "}) EXPECT_TRUE(incomplete_integer(t)) << '"' << t << '"';
  // "x" counts as wrong, not unfinished, although "x10" would convert.
  for (const char* t : {"0", "-3", "x", "--"}) EXPECT_FALSE(incomplete_integer(t)) << '"' << t << '"';
}

}  // namespace tesmira

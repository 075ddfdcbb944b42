#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace tesmira {

TEST(gbk, round_trip_of_shuang_se_qiu) {
  const std::string gbk = utf8_to_gbk("双色球");
  EXPECT_EQ(gbk, "\xCB\xAB\xC9\xAB\xC7\xF2");
  EXPECT_EQ(gbk_to_utf8(gbk), "双色球");
}

TEST(gbk, ascii_passes_unchanged) {
  EXPECT_EQ(utf8_to_gbk("2013001 06 08\r\n"), "2013001 06 08\r\n");
  EXPECT_EQ(gbk_to_utf8("abc 123"), "abc 123");
  EXPECT_EQ(gbk_to_utf8(""), "");
}

TEST(gbk, bad_gbk_bytes_are_replaced_and_the_rest_converted) {
  // 0xFF starts no character; a lone lead byte at the end is cut off.
  EXPECT_EQ(gbk_to_utf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(gbk_to_utf8("\xCB\xAB\xC9"), "双\xEF\xBF\xBD");
  // A lead byte followed by a byte that cannot trail it loses only the lead.
  EXPECT_EQ(gbk_to_utf8("\x81\x7F" "x"), "\xEF\xBF\xBD\x7Fx");
}

TEST(gbk, unmappable_or_bad_utf8_becomes_a_question_mark) {
  EXPECT_EQ(utf8_to_gbk("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no GBK code
  EXPECT_EQ(utf8_to_gbk("a\xFF" "b"), "a?b");
  EXPECT_EQ(utf8_to_gbk("\xE5\x8F"), "?");  // cut-off sequence
}

TEST(gbk, long_text_converts_whole) {
  std::string utf8;
  for (int i = 0; i < 5000; ++i) utf8 += "红号a";
  const std::string gbk = utf8_to_gbk(utf8);
  EXPECT_EQ(gbk.size(), 5000u * 5);
  EXPECT_EQ(gbk_to_utf8(gbk), utf8);
}

TEST(gbk, cut_never_splits_a_double_byte_character) {
  const std::string gbk = utf8_to_gbk("a双色球");  // 1 + 6 bytes
  EXPECT_EQ(gbk_cut(gbk, 7), gbk);
  EXPECT_EQ(gbk_cut(gbk, 6), gbk.substr(0, 5));
  EXPECT_EQ(gbk_cut(gbk, 5), gbk.substr(0, 5));
  EXPECT_EQ(gbk_cut(gbk, 2), "a");
  EXPECT_EQ(gbk_cut(gbk, 0), "");
  EXPECT_EQ(gbk_cut("abc", 50), "abc");
  EXPECT_EQ(gbk_cut("ab\xCB", 50), "ab");  // a lead byte without its second byte
}

}  // namespace tesmira

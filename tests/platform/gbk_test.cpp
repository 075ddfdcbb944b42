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

TEST(gbk, the_first_character_gbk_cannot_hold_is_found) {
  struct name_case {
    const char* text;
    const char* outside;
  };
  const name_case cases[] = {
      {"和值除7", ""},        {"", ""},
      {"AC值 (1-14)", ""},    {"龍鳳", ""},  // traditional characters are in GBK
      {"和值😀除7", "😀"},     {"一한국", "한"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},  // what a broken byte was read as
  };
  for (const name_case& c : cases) EXPECT_EQ(first_character_outside_gbk(c.text), c.outside) << c.text;
  EXPECT_EQ(outside_gbk_message("矩阵名称", "常规"), "");
  EXPECT_EQ(outside_gbk_message("矩阵名称", "常规😀"), "矩阵名称中的“😀”不能保存在文件中，请改用其他字符");
}

TEST(gbk, utf8_read_from_a_file_keeps_sound_characters_and_replaces_broken_bytes) {
  struct utf8_case {
    const char* what;
    std::string in;
    std::string out;
  };
  const std::string r = "\xEF\xBF\xBD";
  const utf8_case cases[] = {
      {"sound text", "红号 z_hz😀", "红号 z_hz😀"},
      {"a stray byte", "a\xFF" "b", "a" + r + "b"},
      {"a sequence cut off at the end", "a\xE7\xBA", "a" + r + r},
      {"a lead byte without its trail", "\xE7" "ab", r + "ab"},
      {"an overlong slash", "\xC0\xAF", r + r},
      {"an overlong three-byte form", "\xE0\x80\xAF", r + r + r},
      {"a UTF-16 surrogate", "\xED\xA0\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
  };
  for (const utf8_case& c : cases) EXPECT_EQ(utf8_cleaned(c.in), c.out) << c.what;
}


// Codes of GBK's user-defined areas, which other writers store, are one
// character each: replaced lead bytes alone let the second byte pair with
// the next and show characters the text never held.
TEST(gbk, by_character_a_code_gbk_leaves_undefined_is_one_replacement) {
  const std::string r = "\xEF\xBF\xBD";
  struct case_ {
    std::string gbk;
    std::string utf8;
  };
  const case_ cases[] = {
      {"\xAA\xA1\xAA\xA2", r + r},  // read whole, 0xA1 0xAA would be "—"
      {"\xB2\xCA\xAF\xFE\xC6\xB1", "彩" + r + "票"},
      {"\xF8\xA1\xFE\xFE", r + r},
      {"A\xA1\x40\xA7\xA0" "B", "A" + r + r + "B"},
      {"\xB0 a", r + " a"},      // a lead byte before no second byte of GBK
      {"ab\xB0", "ab" + r},      // cut off at the end
      {"\xFF" "x", r + "x"},
  };
  for (const case_& c : cases) EXPECT_EQ(gbk_to_utf8_by_character(c.gbk), c.utf8) << c.gbk;
  EXPECT_EQ(gbk_to_utf8_by_character(utf8_to_gbk("双色球 6/33")), "双色球 6/33");
}

}  // namespace tesmira

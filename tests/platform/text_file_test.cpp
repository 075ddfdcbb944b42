#include "platform/text_file.h"

#include <gtest/gtest.h>

#include "platform/temp_folder.h"

namespace tesmira {

using testing::temp_folder;

TEST(text_file, splits_at_crlf_lf_and_cr) {
  EXPECT_EQ(split_lines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(split_lines("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(split_lines("a\rb\r\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_TRUE(split_lines("").empty());
  EXPECT_EQ(split_lines("\r\n"), (std::vector<std::string>{""}));
}

TEST(text_file, writes_gbk_with_crlf_and_reads_it_back) {
  temp_folder tmp;
  const std::string path = tmp.file("lines.txt");
  write_gbk_lines(path, {"双色球", "", "2013001 06"});
  EXPECT_EQ(testing::read_bytes(path), "\xCB\xAB\xC9\xAB\xC7\xF2\r\n\r\n2013001 06\r\n");
  EXPECT_EQ(read_gbk_lines(path), (std::vector<std::string>{"双色球", "", "2013001 06"}));
}

TEST(text_file, reads_lf_files_too) {
  temp_folder tmp;
  testing::write_bytes(tmp.file("lf.txt"), "\xBA\xEC\xBA\xC5\nb");
  EXPECT_EQ(read_gbk_lines(tmp.file("lf.txt")), (std::vector<std::string>{"红号", "b"}));
}

TEST(text_file, missing_file_raises_io_error_naming_it) {
  temp_folder tmp;
  const std::string path = tmp.file("none.txt");
  try {
    read_gbk_lines(path);
    FAIL() << "no error";
  } catch (const io_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    EXPECT_EQ(e.path(), path);
  }
}

TEST(text_file, loads_the_real_ssq_history_as_gbk_lines) {
  const auto lines = read_gbk_lines(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt");
  ASSERT_EQ(lines.size(), 2054u);
  EXPECT_EQ(lines.front(), "2013001 06 08 14 15 24 25 06 ");
  EXPECT_EQ(lines.back().substr(0, 7), "2026096");
  for (const auto& line : lines) ASSERT_EQ(line.size(), 29u) << line;
}

// Editors that save UTF-8 put a byte-order mark in front: the first line
// reads without it, and the rest as the UTF-8 it is.
TEST(text_file, a_file_with_the_utf8_mark_reads_its_first_line_whole) {
  struct mark_case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const mark_case cases[] = {
      {"UTF-8 lines", "\xEF\xBB\xBF" "[-1]z_hw\r\n红号 和值\r\n", {"[-1]z_hw", "红号 和值"}},
      {"the mark alone", "\xEF\xBB\xBF", {}},
      {"a broken byte after the mark", "\xEF\xBB\xBF" "a\xFF\n", {"a\xEF\xBF\xBD"}},
      {"GBK without a mark", "\xBA\xEC\xBA\xC5\r\n", {"红号"}},
      // Only the whole mark at the very start is one; GBK text that merely
      // begins with 0xEF 0xBB is GBK.
      {"two bytes of the mark", "\xEF\xBB" "a\r\n", {"锘a"}},
  };
  for (const mark_case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_folder tmp;
    testing::write_bytes(tmp.file("f.txt"), c.bytes);
    EXPECT_EQ(read_gbk_lines(tmp.file("f.txt")), c.lines);
  }
  EXPECT_FALSE(skip_utf8_mark("\xEF\xBB\xBF").bytes.size());
  EXPECT_TRUE(skip_utf8_mark("\xEF\xBB\xBF" "x").utf8);
  EXPECT_FALSE(skip_utf8_mark("x\xEF\xBB\xBF").utf8);
}

// A text file is read to its own limit and no further; a device, never
// ending, is refused at once.
TEST(text_file, a_text_past_its_limit_or_a_device_is_refused) {
  temp_folder tmp;
  const std::string path = tmp.file("set.txt");
  testing::write_bytes(path, std::string(text_file_limit + 1, '1'));
  EXPECT_THROW(read_gbk_lines(path), file_too_large);
  EXPECT_THROW(read_gbk_lines("/dev/zero"), io_error);
  testing::write_bytes(path, "1\r\n2\r\n");
  EXPECT_EQ(read_gbk_lines(path, 6).size(), 2u);
  EXPECT_THROW(read_gbk_lines(path, 5), file_too_large);
}

// The lines as for_each_text_line hands them out, held whole.
std::vector<std::string> lines_read(const std::string& path, std::size_t held = 1 << 20, bool* utf8 = nullptr) {
  std::vector<std::string> out;
  std::int64_t number = 0;
  for_each_text_line(path, text_file_limit, held, [&](const text_line& l) {
    EXPECT_EQ(l.number, ++number);
    out.emplace_back(l.bytes);
    if (utf8) *utf8 = l.utf8;
  });
  return out;
}

// Read in blocks, a file gives the lines split_lines gives of it whole: a
// CR LF that a block's end parts, a lone CR there, the mark, a file shorter
// than the mark.
TEST(text_file, lines_read_block_by_block_are_the_lines_of_the_whole_text) {
  const std::size_t block = std::size_t{1} << 20;
  const std::string long_line(block - 1, 'a');
  const std::string texts[] = {
      "",
      "a",
      "\r",
      "\xEF\xBB",
      "a\r\nb\r\n",
      "a\rb\r\n\r\nc",
      "\n\n\n",
      long_line + "\r\nb\r\n",       // CR last byte of the first block, LF first of the second
      long_line + "\rb",             // a lone CR there
      long_line + "b\r\n" + long_line + "\n\r",
  };
  temp_folder tmp;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size() > 40 ? std::to_string(text.size()) + " bytes" : text);
    testing::write_bytes(tmp.file("t.txt"), text);
    bool utf8 = false;
    EXPECT_EQ(lines_read(tmp.file("t.txt"), block, &utf8), split_lines(text));
    EXPECT_FALSE(utf8);
    testing::write_bytes(tmp.file("t.txt"), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(lines_read(tmp.file("t.txt"), block, &utf8), split_lines(text));
    EXPECT_EQ(utf8, !split_lines(text).empty());
  }
}

// A line longer than what is held is handed out cut, the lines after it in
// their places; nothing past the held bytes stays in memory.
TEST(text_file, a_line_longer_than_what_is_held_is_handed_out_cut) {
  temp_folder tmp;
  testing::write_bytes(tmp.file("t.txt"), "12345678\r\n1234\r\n" + std::string(3'000'000, 'x') + "\nend");
  std::vector<text_line> lines;
  std::vector<std::string> held;
  for_each_text_line(tmp.file("t.txt"), text_file_limit, 4, [&](const text_line& l) {
    lines.push_back(l);
    held.emplace_back(l.bytes);
  });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(held, (std::vector<std::string>{"1234", "1234", "xxxx", "end"}));
  EXPECT_TRUE(lines[0].cut);
  EXPECT_FALSE(lines[1].cut);
  EXPECT_TRUE(lines[2].cut);
  EXPECT_EQ(lines[3].number, 4);
  EXPECT_FALSE(lines[3].cut);
}

TEST(text_file, lines_read_in_blocks_meet_the_errors_of_a_whole_read) {
  temp_folder tmp;
  const auto none = [](const text_line&) {};
  EXPECT_THROW(for_each_text_line(tmp.file("none.txt"), text_file_limit, 16, none), io_error);
  EXPECT_THROW(for_each_text_line("/dev/zero", text_file_limit, 16, none), io_error);
  EXPECT_THROW(for_each_text_line(tmp.path(), text_file_limit, 16, none), io_error);
  testing::write_bytes(tmp.file("t.txt"), "1\r\n2\r\n");
  int seen = 0;
  EXPECT_THROW(for_each_text_line(tmp.file("t.txt"), 5, 16, [&](const text_line&) { ++seen; }), file_too_large);
  EXPECT_EQ(seen, 0);  // refused by its size before any line
}

// What a box shows of a file's bytes: characters as they are, every byte
// that is no text by its code.
TEST(text_file, bytes_that_are_no_text_are_shown_by_their_codes) {
  struct shown {
    std::string bytes;
    bool utf8;
    std::string text;
  };
  const shown cases[] = {
      {std::string(4, '\0'), false, "\\x00\\x00\\x00\\x00"},
      {"ab\x01\x1B\x7F" "c", false, "ab\\x01\\x1B\\x7Fc"},
      {"\xBA\xEC\xBA\xC5", false, "红号"},
      {"\x80\xFF" "a", false, "\\x80\\xFFa"},
      {"\xBA", false, "\\xBA"},                         // a lead byte cut off from its second
      {"\xAA\xA1" "1", false, "\\xAA\\xA11"},            // a code GBK leaves undefined
      {"红号", true, "红号"},
      {"a\xFF\xC3\x28", true, "a\\xFF\\xC3("},
      {"\xC2\x85", true, "\\xC2\\x85"},                 // a control code of UTF-8
      {"\xE4\xB8", true, "\\xE4\\xB8"},
  };
  for (const shown& c : cases) EXPECT_EQ(legible_text(c.bytes, c.utf8), c.text) << c.text;
}

}  // namespace tesmira

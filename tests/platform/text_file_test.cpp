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

}  // namespace tesmira

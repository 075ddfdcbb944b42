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

}  // namespace tesmira

/*
 * Pins down how a combination line is built, cut and split into codes, and how a list file is read
 * or created. The line tests work on strings alone. The file tests use a temporary folder and
 * compare raw bytes, so that line ends and encoding are checked as well as the returned lines.
 */
#include "analysis/common_combinations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

struct codes_case {
  const char* line;
  std::size_t count;
  std::vector<std::string> codes;
};

// The result has exactly the requested number of entries: missing codes become empty strings and
// surplus ones are dropped, as y is in the fourth case.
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

TEST(combination_line, trims_both_parts_and_puts_eight_blanks_between) {
  EXPECT_EQ(combination_line("  和值 ", "  z_hz   z_kd "), "和值        z_hz   z_kd");
  EXPECT_EQ(combination_line("a b", "x"), "a b        x");  // an inner blank stays as typed
  // Two empty parts still leave the eight separating blanks.
  EXPECT_EQ(combination_line("", ""), "        ");
}

TEST(split_combination_line, cuts_at_the_first_blank_and_drops_the_blanks_after_it) {
  struct split_case {
    const char* line;
    const char* name;
    const char* codes;
  };
  const split_case cases[] = {
      {"和值        z_hz z_kd  ", "和值", "z_hz z_kd  "},
      {"z_hz", "z_hz", ""},
      {"a b        x", "a", "b        x"},  // what a blank in the name becomes on 修改
      {"name ", "name", ""},
      {"", "", ""},
  };
  for (const split_case& c : cases) {
    const combination_parts p = split_combination_line(c.line);
    EXPECT_EQ(p.name, c.name) << c.line;
    EXPECT_EQ(p.codes, c.codes) << c.line;
  }
}

TEST(read_list_file, makes_a_missing_file_and_its_folder_with_the_first_lines) {
  testing::temp_folder dir;
  const std::string path = dir.file("save/list.txt");
  EXPECT_EQ(read_list_file(path, {"甲", "b"}), (std::vector<std::string>{"甲", "b"}));
  // The new file is written in GBK, where 甲 is the two bytes bc d7, with CR LF after each line,
  // the last included.
  EXPECT_EQ(testing::read_bytes(path), "\xbc\xd7\r\nb\r\n");
  const std::string empty = dir.file("save/empty.txt");
  EXPECT_TRUE(read_list_file(empty).empty());
  EXPECT_TRUE(std::filesystem::exists(empty));
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

TEST(read_list_file, reads_a_file_that_is_there_without_writing_it) {
  testing::temp_folder dir;
  const std::string path = dir.file("list.txt");
  // Mixes LF and CR LF, an empty line and a last line without an end; the trailing blanks of a
  // line must survive.
  testing::write_bytes(path, "one\ntwo  \r\n\r\nlast");
  EXPECT_EQ(read_list_file(path, {"default"}), (std::vector<std::string>{"one", "two  ", "", "last"}));
  EXPECT_EQ(testing::read_bytes(path), "one\ntwo  \r\n\r\nlast");
}

TEST(read_list_file, a_file_that_cannot_be_read_is_named_and_left_alone) {
  testing::temp_folder dir;
  const std::string path = dir.file("list.txt");
  // A folder of that name makes the path exist, so the default lines must not be written in its
  // place.
  std::filesystem::create_directory(path);  // there, but no file that can be read
  try {
    read_list_file(path, {"default"});
    // Reached only when nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "no io_error";
  } catch (const io_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace tesmira

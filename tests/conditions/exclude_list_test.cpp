/*
 * Checks the texts in which number groups are typed, stored and shown. parse_exclude_list turns
 * lines into combinations for a given count and number range, or stops at the first bad line and
 * reports its number and a message. Saving and loading move the lines to and from a file without
 * judging them, so a line the parser refuses can still be stored. The last tests cover the hint
 * texts and the helpers for masked number edits.
 */
#include "conditions/exclude_list.h"

#include <gtest/gtest.h>

#include "conditions/number_entry.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

using combos = std::vector<std::vector<std::int32_t>>;

TEST(exclude_list, accepted_lines_give_their_numbers_position_by_position) {
  struct accepted {
    std::vector<std::string> lines;
    combos want;
  };
  // Fields are three characters wide, so "1  5  12 " is cut into "1  ", "5  " and "12 ". A single
  // digit needs the second blank to keep the numbers after it in place.
  const accepted cases[] = {
      {{"01 05 12 20 28 33"}, {{1, 5, 12, 20, 28, 33}}},
      // single-digit numbers with two blanks read the same
      {{"1  5  12 20 28 33"}, {{1, 5, 12, 20, 28, 33}}},
      // blanks around the line are trimmed first
      {{"  01 05 12 20 28 33\t", "02 03 04 05 06 07"}, {{1, 5, 12, 20, 28, 33}, {2, 3, 4, 5, 6, 7}}},
      // what follows the six fields is not read
      {{"01 05 12 20 28 33 09"}, {{1, 5, 12, 20, 28, 33}}},
      {{}, {}},
  };
  for (const accepted& c : cases) {
    const exclude_list_parse p = parse_exclude_list(c.lines, 6, 1, 33);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.combinations, c.want);
  }
}

TEST(exclude_list, refused_lines_name_the_line_and_keep_nothing) {
  struct refused {
    std::vector<std::string> lines;
    int line;
    std::string message;
  };
  const refused cases[] = {
      {{"01 05"}, 1, "第1行号码组有误，请正确填入"},
      {{"01 05 12 20 28 33", ""}, 2, "第2行号码组有误，请正确填入"},
      {{"01 05 12 20 28 33", "01 05 12 20 28 34", "01 02"}, 2, "第2行号码组有误，号码34不在1到33之间"},
      {{"00 05 12 20 28 40"}, 1, "第1行号码组有误，号码0、40不在1到33之间"},
  };
  for (const refused& c : cases) {
    const exclude_list_parse p = parse_exclude_list(c.lines, 6, 1, 33);
    EXPECT_EQ(p.error, c.message);
    EXPECT_EQ(p.error_line, c.line);
    // Even a correct first line is dropped, so a caller never gets half a list.
    EXPECT_TRUE(p.combinations.empty());
  }
}

// A bare conversion box would not say which of thousands of lines is wrong.
TEST(exclude_list, a_piece_that_is_no_number_names_its_line) {
  const exclude_list_parse p = parse_exclude_list({"01 05 12 20 28 33", "01 05 ab 20 28 33"}, 6, 1, 33);
  EXPECT_EQ(p.error, "第2行号码组有误，请正确填入");
  EXPECT_EQ(p.error_line, 2);
  EXPECT_TRUE(p.combinations.empty());
}

TEST(exclude_list, saving_trims_lines_and_keeps_empty_ones_and_loading_gives_them_back) {
  testing::temp_folder dir;
  const std::string path = dir.file("list.txt");
  save_exclude_list(path, {"  01 02 03 04 05 06  ", ""});
  // Each line ends in CR LF, the empty one included, and the final line end does not come back as
  // an extra line on loading.
  EXPECT_EQ(testing::read_bytes(path), "01 02 03 04 05 06\r\n\r\n");
  EXPECT_EQ(load_exclude_list(path), (std::vector<std::string>{"01 02 03 04 05 06", ""}));
  EXPECT_THROW(load_exclude_list(dir.file("missing.txt")), io_error);
}

TEST(exclude_list, the_hint_example_follows_the_count) {
  EXPECT_EQ(exclude_hint(6),
            "号码组格式如：01 03 04 08 09 12，当输完一条组号，可按回车键换行输入下一条组号（不能留空行,号码间只能一个空格）");
  // A count of 4 has no example, so the hint keeps its wording around an empty place.
  EXPECT_EQ(exclude_hint(4).rfind("号码组格式如：，当输完一条组号", 0), 0u);
  EXPECT_EQ(exclude_example(5), "01 03 06 07 09");
  EXPECT_EQ(exclude_example(7), "01 02 05 07 09 13 14");
}

TEST(number_entry, masks_and_texts_of_typed_numbers) {
  EXPECT_EQ(number_mask(6), "!99-99-99-99-99-99;1;_");
  EXPECT_EQ(number_mask(2), "!99-99;1;_");
  EXPECT_EQ(number_mask(1), "!99;1;_");
  EXPECT_EQ(join_two_digits({3, 12, 33}), "03-12-33");
  // One blank beside a digit is accepted, as a masked edit leaves it, but a piece of blanks alone
  // raises instead of reading as 0.
  EXPECT_EQ(split_numbers(" 3-12-33"), (std::vector<std::int32_t>{3, 12, 33}));
  EXPECT_THROW(split_numbers("03-  -33"), conversion_error);
  EXPECT_EQ(out_of_range_message({1, 33}, 1, 33), "");
  EXPECT_EQ(out_of_range_message({0, 5, 34}, 1, 33), "号码0、34不在1到33之间");
  EXPECT_EQ(issue_error("2009001"), "");
  EXPECT_EQ(issue_error("  20091 "), "期数必须是七位比如2009001");
}

}  // namespace
}  // namespace tesmira

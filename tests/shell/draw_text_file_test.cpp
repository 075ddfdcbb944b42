#include "shell/draw_text_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesmira {
namespace {

struct parse_case {
  const char* name;
  std::string bytes;
  int n;
  std::vector<std::vector<std::int32_t>> want;  // issue, then the n numbers
  int error_line = 0;                            // 0: the whole file was read
};

std::vector<std::vector<std::int32_t>> rows_of(const draw_text_parse& p, int n) {
  std::vector<std::vector<std::int32_t>> out;
  for (const text_draw& d : p.draws) {
    std::vector<std::int32_t> row{d.issue};
    for (int i = 0; i < n; ++i) row.push_back(d.numbers[static_cast<std::size_t>(i)]);
    out.push_back(row);
  }
  return out;
}

TEST(draw_text_file, reads_the_integer_stream_by_its_rules) {
  const parse_case cases[] = {
      {"plain lines, leading zeros", "2009001 03 09 12\r\n2009002 01 02 03 \r\n", 3,
       {{2009001, 3, 9, 12}, {2009002, 1, 2, 3}}},
      {"tabs and a last line without its end", "2009001\t1\t2\t3\r\n2009002 4 5 6", 3,
       {{2009001, 1, 2, 3}, {2009002, 4, 5, 6}}},
      {"the rest of a line after the n-th number is skipped", "2009001 1 2 3 77 88\r\n2009002 4 5 6 99\r\n", 3,
       {{2009001, 1, 2, 3}, {2009002, 4, 5, 6}}},
      {"a short line borrows from the next, whose rest is skipped", "2009001 1 2\r\n3 44 55\r\n2009002 4 5 6\r\n",
       3, {{2009001, 1, 2, 3}, {2009002, 4, 5, 6}}},
      {"issue 0 in the second record ends the file", "2009001 1 2 3\r\n0 4 5 6\r\n2009003 7 8 9\r\n", 3,
       {{2009001, 1, 2, 3}}},
      {"Ctrl-Z ends the stream", "2009001 1 2 3\r\n\x1A" "2009002 4 5 6\r\n", 3, {{2009001, 1, 2, 3}}},
      {"reading past the end gives 0", "2009001 1 2", 3, {{2009001, 1, 2, 0}}},
      {"values come whole; ranges are the caller's", "2009001 300 -4 +5\n", 3, {{2009001, 300, -4, 5}}},
      {"LF and lone CR line ends", "2009001 1 2 3 9\n2009002 4 5 6 9\r2009003 7 8 9\n", 3,
       {{2009001, 1, 2, 3}, {2009002, 4, 5, 6}, {2009003, 7, 8, 9}}},
      {"an empty file holds no draw", "", 3, {}},
      {"blank lines only", "\r\n\r\n  \r\n", 3, {}},
      {"a token that is not an integer names its line", "2009001 1 2 3\r\n2009002 4 5a 6\r\n", 3,
       {{2009001, 1, 2, 3}}, 2},
      {"a value beyond 32 bits is no integer", "2009001 1 2 99999999999\r\n", 3, {}, 1},
  };
  for (const parse_case& c : cases) {
    const draw_text_parse p = parse_draw_text(c.bytes, c.n);
    EXPECT_EQ(rows_of(p, c.n), c.want) << c.name;
    EXPECT_EQ(p.complete(), c.error_line == 0) << c.name;
    if (c.error_line) {
      EXPECT_EQ(p.error->line, c.error_line) << c.name;
    }
  }
}

TEST(draw_text_file, names_the_bad_token_and_the_lines_of_values) {
  const draw_text_parse p = parse_draw_text("2009001 1 2 3\r\n\r\n2009002 4 5\r\n6\r\n2009003 a 8 9\r\n", 3);
  ASSERT_TRUE(p.error);
  EXPECT_EQ(p.error->line, 5);
  EXPECT_EQ(p.error->token, "a");
  ASSERT_EQ(p.draws.size(), 2u);
  EXPECT_EQ(p.draws[1].issue_line, 3);
  EXPECT_EQ(p.draws[1].number_lines[2], 4);
}

// A record that ran short is told from one whose numbers all stood on its
// line, so that it can be named by the line it starts on, also when a token
// that is not an integer cut it.
TEST(draw_text_file, tells_a_record_that_ran_short_and_where_a_bad_token_cut_one) {
  const draw_text_parse p = parse_draw_text("2009001 1 2 3\r\n2009002 4 5\r\n6 9\r\n2009003 7", 3);
  ASSERT_TRUE(p.complete());
  ASSERT_EQ(p.draws.size(), 3u);
  EXPECT_FALSE(runs_short(p.draws[0], 3));
  EXPECT_EQ(numbers_on_issue_line(p.draws[1], 3), 2);
  EXPECT_TRUE(runs_short(p.draws[1], 3));
  EXPECT_EQ(numbers_on_issue_line(p.draws[2], 3), 1);  // the rest read past the end
  EXPECT_EQ(p.draws[2].number_lines[1], 0);

  const draw_text_parse cut = parse_draw_text("2009001 1 2 3\r\n2009002 4 5\r\nx 9\r\n", 3);
  ASSERT_TRUE(cut.error);
  EXPECT_EQ(cut.error->line, 3);
  ASSERT_TRUE(cut.error->record);
  EXPECT_EQ(cut.error->record->issue, 2009002);
  EXPECT_EQ(cut.error->record->issue_line, 2);
  EXPECT_EQ(cut.error->numbers_read, 2);
  // A bad token where an issue belongs cuts no record.
  const draw_text_parse at_issue = parse_draw_text("2009001 1 2 3\r\nx 4 5 6\r\n", 3);
  ASSERT_TRUE(at_issue.error);
  EXPECT_FALSE(at_issue.error->record);
}

// Notepad and most editors put a byte-order mark in front of a UTF-8 file; it
// used to be read as part of the first issue ('锘�2009007').
TEST(draw_text_file, a_utf8_file_with_its_byte_order_mark_reads_as_utf8) {
  const draw_text_parse ok = parse_draw_text("\xEF\xBB\xBF" "2009007 1 2 3\r\n2009008 4 5 6\r\n", 3);
  EXPECT_TRUE(ok.complete());
  EXPECT_EQ(rows_of(ok, 3), (std::vector<std::vector<std::int32_t>>{{2009007, 1, 2, 3}, {2009008, 4, 5, 6}}));
  EXPECT_EQ(ok.draws[0].issue_line, 1);

  // A bad token is shown as the file wrote it, a UTF-8 full-width digit here.
  const draw_text_parse bad = parse_draw_text("\xEF\xBB\xBF" "2009007 1 2 3\r\n2009008 4 \xEF\xBC\x95 6\r\n", 3);
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->line, 2);
  EXPECT_EQ(bad.error->token, "５");
  // The same bytes without the mark are GBK.
  const draw_text_parse gbk = parse_draw_text("2009008 4 \xA3\xB5 6\r\n", 3);
  ASSERT_TRUE(gbk.error);
  EXPECT_EQ(gbk.error->token, "５");
}

TEST(draw_text_file, refuses_a_count_the_reader_cannot_hold) {
  EXPECT_THROW(parse_draw_text("1 2", 0), std::invalid_argument);
  EXPECT_THROW(parse_draw_text("1 2", max_text_numbers + 1), std::invalid_argument);
}

TEST(draw_text_file, writes_two_digit_values_each_followed_by_a_blank) {
  const std::int32_t n[] = {3, 9, 12, 20, 27, 33, 5};
  EXPECT_EQ(draw_text_line(2009001, n, 7), "2009001 03 09 12 20 27 33 05 ");
  EXPECT_EQ(draw_text_line(2009001, n, 6), "2009001 03 09 12 20 27 33 ");
  EXPECT_EQ(draw_text_line(2009001, n, 0), "2009001 ");
}

}  // namespace
}  // namespace tesmira

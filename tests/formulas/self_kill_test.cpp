/*
 * Checks how the lines of a self-kill file become one indicator with its range and formulas, and
 * how such formulas are back-tested against that indicator. The parsing cases build whole blocks
 * with block() and then join, shorten or spoil them; a refused file yields no set, only an error
 * naming the line. The run case needs no file and uses a single draw, so its cells can be worked
 * out by hand.
 */
#include "formulas/self_kill.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

std::vector<std::string> block(const std::string& indicator, const std::string& low, const std::string& high,
                               const std::string& first_formula) {
  std::vector<std::string> b = {indicator, low, high};
  for (int i = 0; i < 10 * self_kill_formulas; ++i) b.push_back(i == 0 ? first_formula : "");
  return b;
}

TEST(parse_self_kill_file, the_last_whole_block_is_in_force) {
  std::vector<std::string> lines = block("z_hz", " 21 ", "183", "[-1]z_hz");
  self_kill_read one = parse_self_kill_file(lines);
  ASSERT_TRUE(one.set);
  EXPECT_EQ(one.set->indicator, "z_hz");
  EXPECT_EQ(one.set->low, 21);
  EXPECT_EQ(one.set->schemes[0], "[-1]z_hz");
  const std::vector<std::string> second = block("z_kd", "0", "32", "[-1]z_kd");
  lines.insert(lines.end(), second.begin(), second.end());
  lines.push_back("");  // a blank line after the last block
  self_kill_read two = parse_self_kill_file(lines);
  ASSERT_TRUE(two.set);
  EXPECT_EQ(two.error, "");
  EXPECT_EQ(two.set->indicator, "z_kd");
  EXPECT_EQ(two.set->high, 32);
}

TEST(parse_self_kill_file, a_bad_block_names_its_line_and_takes_nothing) {
  std::vector<std::string> lines = block("z_hz", "x", "183", "");
  self_kill_read bad = parse_self_kill_file(lines);
  EXPECT_FALSE(bad.set);
  EXPECT_NE(bad.error.find("第2行"), std::string::npos) << bad.error;
}

TEST(parse_self_kill_file, a_short_file_with_its_range_reads_the_missing_formulas_as_empty) {
  std::vector<std::string> lines = block("z_hz", "1", "183", "[-1]z_hz");
  // Index 499 holds formula 496, counted from 0 after the three heading lines; it is the last one
  // left once the file is cut to 500 lines.
  lines[499] = "last";
  lines.resize(500);
  const self_kill_read short_one = parse_self_kill_file(lines);
  ASSERT_TRUE(short_one.set) << short_one.error;
  EXPECT_EQ(short_one.error, "");
  EXPECT_EQ(short_one.set->schemes[0], "[-1]z_hz");
  EXPECT_EQ(short_one.set->schemes[496], "last");
  EXPECT_EQ(short_one.set->schemes[497], "");
  EXPECT_EQ(short_one.set->schemes[999], "");
  lines.resize(3);
  EXPECT_TRUE(parse_self_kill_file(lines).set);
}

TEST(parse_self_kill_file, a_cut_second_block_or_a_range_the_search_cannot_hold_takes_nothing) {
  const std::vector<std::string> first = block("z_hz", "1", "183", "[-1]z_hz");
  // Error lines count through the whole file, from 1: the second block has its low at 1005 and its
  // high at 1006. The widest range would hold 2147483647 + 2147483648 + 1 = 4294967296 values, one
  // more than 32 bits can count.
  const struct {
    const char* what;
    std::vector<std::string> second;
    const char* line;
  } cases[] = {
      {"cut after its indicator", {"z_kd"}, "第1005行"},
      {"cut after its low line", {"z_kd", "0"}, "第1006行"},
      {"low above high", {"z_kd", "9", "3"}, "第1005至1006行"},
      {"a span past 32 bits", {"z_kd", "-2147483648", "2147483647"}, "第1005至1006行"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = first;
    lines.insert(lines.end(), c.second.begin(), c.second.end());
    const self_kill_read r = parse_self_kill_file(lines);
    // A valid first block is not used as a fallback when the second one is bad.
    EXPECT_FALSE(r.set) << c.what;
    EXPECT_NE(r.error.find(c.line), std::string::npos) << c.what << ": " << r.error;
  }
  // The same fault in the first block of a file.
  const self_kill_read reversed = parse_self_kill_file(block("z_hz", "183", "1", ""));
  EXPECT_FALSE(reversed.set);
  EXPECT_NE(reversed.error.find("上限应不小于下限"), std::string::npos) << reversed.error;
}

TEST(run_self_kill, kills_the_values_that_differ_from_the_indicator) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 7, 9}});
  // z_num6 is 7 on that draw.
  const backtest_grid g = run_self_kill(ctx, "z_num6", {"7", "3", "1+"}, 2020001, 0);
  // Three leading columns, the indicator, three formulas and three closing columns make ten.
  ASSERT_EQ(g.columns(), 10);
  EXPECT_EQ(g.cells[0][3], "指标z_num6");
  EXPECT_EQ(g.cells[0][7], "杀z_num6列表");
  EXPECT_EQ(g.cells[1][2], "01  02  03  04  05  07  :09  ");
  EXPECT_EQ(g.cells[1][3], "7");
  EXPECT_EQ(g.cells[1][4], "7");
  EXPECT_EQ(g.cells[1][5], "3    正确");
  EXPECT_EQ(g.cells[1][6], "");  // failed: no number, never right
  EXPECT_EQ(g.cells[1][7], "  3   7 ");
  EXPECT_EQ(g.cells[1][8], "2");
  // These are the formulas without 正确: the first equals the indicator's 7 and the third gives no
  // value.
  EXPECT_EQ(g.cells[1][9], "01 03 ");
  // With one draw the rates stand at row 4, and formula 2 was right in 1 of 1.
  EXPECT_EQ(g.cells[4][5], "100");
  EXPECT_EQ(g.message.rfind("第3条公式有误：", 0), 0u);
}

}  // namespace
}  // namespace tesmira

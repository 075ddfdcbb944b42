/*
 * Checks the jigsaw from its text lines to the finished table. The line tests cover how one line
 * becomes a formula and a title, the file tests cover the GBK files holding such lines, and the
 * table tests feed lines to build_jigsaw_table over a small made-up history. The table fixture
 * sets the kind before filling the history, and tests that need other draws or another cursor
 * position change the shared context first.
 */
#include "analysis/jigsaw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

using texts = std::vector<std::string>;

TEST(jigsaw_lines, a_line_splits_into_formula_and_title) {
  struct line_case {
    const char* line;
    const char* formula;
    const char* title;
  };
  const line_case cases[] = {
      {" 空白列 ", "", "空白列"},          // a leading blank: a title only
      {"z_num1", "z_num1", "z_num1"},      // no blank: both
      {"z_hz 和值", "z_hz", "和值"},
      {"z_hz  和值", "z_hz", " 和值"},     // the title keeps the second blank
      {"z_hz 和值 尾 ", "z_hz", "和值 尾"},  // trimmed first, then split once
      {"", "", ""},
  };
  for (const line_case& c : cases) {
    const jigsaw_column col = split_jigsaw_line(c.line);
    EXPECT_EQ(col.formula, c.formula) << '"' << c.line << '"';
    EXPECT_EQ(col.title, c.title) << '"' << c.line << '"';
  }
}

// The two readers differ when a line has no blank: split_jigsaw_line uses the text as both formula
// and title, while jigsaw_line_fields leaves the code empty and puts everything in the name.
TEST(jigsaw_lines, the_editor_writes_and_reads_back_its_two_edits) {
  EXPECT_EQ(jigsaw_editor_line("  z_hz ", " 和值  "), "z_hz 和值");
  const jigsaw_fields f = jigsaw_line_fields("z_hz 和值 尾");
  EXPECT_EQ(f.code, "z_hz");
  EXPECT_EQ(f.name, "和值 尾");
  const jigsaw_fields whole = jigsaw_line_fields("z_num1");
  EXPECT_EQ(whole.code, "");
  EXPECT_EQ(whole.name, "z_num1");
}

class jigsaw_file_test : public ::testing::Test {
 protected:
  // Binary mode keeps the CR LF pairs and GBK bytes as they are on disk, so the tests can compare
  // them exactly.
  std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Must stay declared before dir, whose initializer calls folder.path(); members are initialised
  // in declaration order.
  tesmira::testing::temp_folder folder;
  std::filesystem::path dir{folder.path()};
};

TEST_F(jigsaw_file_test, lines_round_trip_as_gbk_with_cr_lf) {
  const std::string path = (dir / "a.zbz").string();
  write_jigsaw_file(path, {"z_hz 和值", " 空"});
  // The blank before 空 has to reach the file, since a leading blank is what marks a line as title
  // only.
  EXPECT_EQ(bytes(path), "z_hz \xBA\xCD\xD6\xB5\r\n \xBF\xD5\r\n");
  EXPECT_EQ(read_jigsaw_file(path), (texts{"z_hz 和值", " 空"}));
}

TEST_F(jigsaw_file_test, more_than_fifty_lines_are_refused_naming_the_file) {
  const std::string path = (dir / "long.zbz").string();
  texts fifty(50, "z_hz 和值");
  write_jigsaw_file(path, fifty);
  EXPECT_EQ(read_jigsaw_file(path).size(), 50u);
  const std::string before = bytes(path);
  texts fifty_one = fifty;
  fifty_one.push_back("z_ac AC");
  EXPECT_THROW(write_jigsaw_file(path, fifty_one), jigsaw_too_long);
  EXPECT_EQ(bytes(path), before);  // the refused write left the file alone

  // write_gbk_lines has no fifty-line limit, so it can put 51 lines on disk for the reader to
  // refuse.
  write_gbk_lines(path, fifty_one);
  try {
    read_jigsaw_file(path);
    FAIL() << "51 lines were taken";
  } catch (const jigsaw_too_long& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("51"), std::string::npos) << text;
  }
  EXPECT_THROW(read_jigsaw_file((dir / "missing.zbz").string()), io_error);
}

TEST(jigsaw_files, cell_widths_step_by_five_then_ten) {
  const texts w = jigsaw_cell_widths();
  // 10 to 100 in fives gives 19 entries (indexes 0 to 18), and 110 to 200 in tens gives 10 more.
  ASSERT_EQ(w.size(), 29u);
  EXPECT_EQ(w.front(), "10");
  EXPECT_EQ(w[1], "15");
  EXPECT_EQ(w[18], "100");
  EXPECT_EQ(w[19], "110");
  EXPECT_EQ(w.back(), "200");
}

class jigsaw_table_test : public ::testing::Test {
 protected:
  void SetUp() override {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 9, 8}, {10, 11, 12, 13, 14, 15, 16}});
  }
  app_context ctx;
};

TEST_F(jigsaw_table_test, one_column_a_line_one_row_a_draw) {
  // Parks the cursor on record 2 to prove that the build puts it back after walking the draws.
  ctx.draw_store.go_to(2);
  const jigsaw_table t = build_jigsaw_table(ctx, {"z_num1", " 备注", "z_num1+z_num2 前两和"}, "2020001", 0, 2);
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  EXPECT_TRUE(t.complete());
  EXPECT_EQ(t.header, (texts{"期数", "开奖号", "z_num1", "备注", "前两和"}));
  // One more than the three draws asked for: |2 - 0 + 1| + 1 = 4, whereas rows holds draws only.
  EXPECT_EQ(t.row_count, 4);
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0], (texts{"2020001", "01 02 03 04 05 06 -07 ", "1", "", "3"}));
  EXPECT_EQ(t.rows[2], (texts{"2020003", "10 11 12 13 14 15 -16 ", "10", "", "21"}));
}

TEST_F(jigsaw_table_test, without_special_numbers_the_dash_stays) {
  test::use_kind(ctx, 3, 1, 9, 0, 0, 0);
  test::fill_history(ctx, {{1, 2, 3}});
  const jigsaw_table t = build_jigsaw_table(ctx, {}, "2020001", 0, 0);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0], (texts{"2020001", "01 02 03 -"}));
}

TEST_F(jigsaw_table_test, a_rejected_formula_stops_the_fill_where_it_failed) {
  // z_num1 - 2 is 0 at the second draw only: the division fails there.
  const jigsaw_table t = build_jigsaw_table(ctx, {"z_num1", "10/(z_num1-2) 商", "z_num2"}, "2020001", 0, 2);
  // Draw 1 gives 10/(1-2) = -10. At draw 2 the divisor is 0, so the cells already filled stay, the
  // failing cell and those to its right stay empty, and draw 3 gets no row.
  EXPECT_FALSE(t.complete());
  EXPECT_EQ(t.error.rfind("公式有误:", 0), 0u) << t.error;
  EXPECT_GT(t.error.size(), std::string("公式有误:").size());
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0], (texts{"2020001", "01 02 03 04 05 06 -07 ", "1", "-10", "2"}));
  EXPECT_EQ(t.rows[1], (texts{"2020002", "02 03 04 05 06 09 -08 ", "2", "", ""}));
}

TEST_F(jigsaw_table_test, ranges_the_forecast_row_and_a_start_that_is_no_draw) {
  ctx.draw_store.go_to(3);
  // Field 0 is the issue, so this turns the third draw into the forecast row, which the table
  // labels 预测区.
  ctx.draw_store.set_field(0, forecast_issue);
  const jigsaw_table reversed = build_jigsaw_table(ctx, {"z_num1"}, "2020002", 2, 0);
  EXPECT_EQ(reversed.row_count, 2);  // |0 - 2 + 1| = 1 row
  ASSERT_EQ(reversed.rows.size(), 1u);
  EXPECT_EQ(reversed.rows[0][0], "2020002");
  // Offsets 0 to 5 ask for six rows, but only two records remain from 2020002 on, so the fill ends
  // there.
  const jigsaw_table to_end = build_jigsaw_table(ctx, {"z_num1"}, "2020002", 0, 5);
  ASSERT_EQ(to_end.rows.size(), 2u);
  EXPECT_EQ(to_end.rows[1][0], "预测区");
  // A well-formed issue that is not held gives an empty table; a text that is no number throws
  // instead.
  EXPECT_TRUE(build_jigsaw_table(ctx, {"z_num1"}, "2019001", 0, 5).rows.empty());
  EXPECT_THROW(build_jigsaw_table(ctx, {"z_num1"}, "", 0, 5), conversion_error);
}

}  // namespace
}  // namespace tesmira

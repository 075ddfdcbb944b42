/*
 * Checks the three analysis tables cell by cell against small draw histories whose expected
 * ratios, lists and classes can be worked out by hand. Each table test sets up a context in a
 * fixed order: choose the kind, name its number groups where headers depend on them, fill the
 * history, then build the table. Row 0 of a table is its header and the draws follow from row 1,
 * with the forecast row last when one was written. The context is built anew for each case, so
 * cursor position and cold/hot settings never leak between tests.
 */
#include "analysis/data_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forecast_row.h"
#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// Writes into the kind table entry that ctx.kind.index selects, so callers run use_kind first.
void name_groups(app_context& ctx, const char* main, const char* special) {
  ctx.kind_table[ctx.kind.index].main_group_name = main;
  ctx.kind_table[ctx.kind.index].special_group_name = special;
}

// Note that cell() takes the column before the row.
std::vector<std::string> row_of(const data_table& t, int r) {
  std::vector<std::string> out;
  for (int c = 0; c < t.cols; ++c) out.push_back(t.cell(c, r));
  return out;
}

TEST(data_tables, number_headers_by_special_count) {
  struct header_case {
    int specials;
    const char* special_name;
    std::vector<std::string> headers;
  };
  // A single special number keeps the bare group name, two or more get a numeric suffix, and with
  // none the name does not appear at all.
  const header_case cases[] = {
      {1, "蓝号", {"期数", "红号1", "红号2", "蓝号"}},
      {2, "副号", {"期数", "红号1", "红号2", "副号1", "副号2"}},
      {0, "特别号", {"期数", "红号1", "红号2"}},
  };
  for (const header_case& c : cases) {
    app_context ctx;
    test::use_kind(ctx, 2, 1, 33, c.specials, 1, 16);
    name_groups(ctx, "红号", c.special_name);
    EXPECT_EQ(number_headers(ctx), c.headers) << c.specials;
  }
}

TEST(data_tables, table1_row_of_a_draw) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  name_groups(ctx, "红号", "蓝号");
  test::fill_history(ctx, {{2, 9, 15, 21, 28, 33, 5}, {3, 8, 9, 10, 21, 33, 7}});
  // Parks the cursor on a known record so the last check can show that the build restores it.
  ctx.draw_store.go_to(1);
  const data_table t = build_data_table1(ctx);
  // Column 0 is the issue, 1 to 7 the drawn numbers and 8 to 29 the indicators. This must be an
  // ASSERT because row[29] is read below.
  ASSERT_EQ(t.cols, 7 + 23);
  EXPECT_EQ(t.fixed_cols, 8);
  EXPECT_EQ(t.rows(), 3);
  EXPECT_EQ(t.cell(8, 0), "跨度");
  EXPECT_EQ(t.cell(29, 0), "邻位号");
  const std::vector<std::string> row = row_of(t, 2);
  // Cells given as row[n] are copied from the result, so the comparison says nothing about their
  // values. The gaps of 3 8 9 10 21 33 are 5, 1, 1, 11 and 12: four distinct values.
  const std::vector<std::string> expected = {
      std::to_string(test::default_first_issue + 1), "3", "8", "9", "10", "21", "33", "7",
      "30",                   // 跨度
      row[9],                 // 尾组个数 (from its indicator)
      row[10],                // 连号组数
      "3",                    // 重复号数: 9, 21, 33
      row[12],                // 邻号组数
      "4:2",                  // 主区奇偶比
      "03,09,21,33,", "08,10,",
      "1:5", "03,", "08,09,10,21,33,",  // 质合: only 3 is prime
      "08,09,10",             // 连续号
      "03,33",                // 同尾号
      "05,01,01,11,12,",      // 邻位间距
      "12", "1", "4",         // largest, smallest and distinct gaps
      "84", "0",              // 和值 and its remainder
      row[27], row[28], row[29]};
  EXPECT_EQ(row, expected);
  EXPECT_EQ(std::to_string(std::stoi(row[27]) % 3), row[28]);
  // Column 20 is the one holding "03,33" in the row above.
  EXPECT_EQ(t.width_texts[7 + 13], "01,11 | 02,22 | 03,33 | 04 44");
  EXPECT_EQ(t.kinds[1], data_table::column_kind::main_number);
  EXPECT_EQ(t.kinds[7], data_table::column_kind::special_number);
  EXPECT_EQ(ctx.draw_store.recno(), 1);  // the cursor is back where it was
}

TEST(data_tables, table2_zone_and_remainder_ratios_and_the_forecast_row) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1}, {1, 12, 17, 23, 30, 33, 2}});
  // The forecast repeats the first draw's main numbers, so rows 1 and 3 can share one expected
  // list.
  ASSERT_TRUE(write_forecast_row(ctx, {1, 2, 3, 4, 5, 6}));
  const data_table t = build_data_table2(ctx);
  ASSERT_EQ(t.cols, 7 + 8);
  EXPECT_EQ(row_of(t, 0), (std::vector<std::string>{"期数", "1", "2", "3", "4", "5", "6", "", "小大比", "三区比",
                                                    "五区比", "七区比", "除三余数比", "除四余数比", "除五余数比"}));
  // Remainder ratios start at remainder 0: modulo 4, only 4 leaves 0, while 1 and 5 leave 1,
  // giving 1:2:2:1.
  const std::vector<std::string> all_small = {"6:0", "6:0:0", "6:0:0:0:0", "4:2:0:0:0:0:0", "2:2:2", "1:2:2:1", "1:2:1:1:1"};
  for (int r : {1, 3})
    for (int c = 0; c < 7; ++c) EXPECT_EQ(t.cell(8 + c, r), all_small[static_cast<std::size_t>(c)]) << r << " " << c;
  // 1..16 small; zones of 3: 11 each; of 5: 6,6,7,7,7; of 7: 4,4,5,5,5,5,5.
  EXPECT_EQ(row_of(t, 2)[8], "2:4");
  // 1 falls in 1..11, 12 and 17 in 12..22, and 23, 30 and 33 in 23..33.
  EXPECT_EQ(row_of(t, 2)[9], "1:2:3");
  EXPECT_EQ(row_of(t, 2)[10], "1:1:1:1:2");
  EXPECT_EQ(t.cell(0, 3), "预测区");
  EXPECT_EQ(t.cell(7, 3), "1");  // the special field the forecast row writes
}

// With these bounds a number is cold at no hits in the window, warm at one and hot at two.
struct coldhot_table : ::testing::Test {
  app_context ctx;
  void SetUp() override {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    name_groups(ctx, "红号", "蓝号");
    ctx.coldhot.cold_hot_window = 2;
    ctx.coldhot.cold_max = 0;
    ctx.coldhot.hot_min = 2;
    ctx.coldhot.special_cold_hot_window = 2;
    ctx.coldhot.special_cold_max = 0;
    ctx.coldhot.special_hot_min = 2;
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1}, {1, 2, 3, 7, 8, 9, 1}});
  }
};

TEST_F(coldhot_table, each_draw_is_classed_by_the_window_before_it_the_first_by_its_own) {
  const data_table t = build_data_table3(ctx);
  ASSERT_EQ(t.cols, 11);
  EXPECT_EQ(t.cell(1, 0), "红号冷温热比");
  EXPECT_EQ(t.cell(10, 0), "蓝号下期冷温热号");
  // First draw: only itself is known, so all six are warm.
  EXPECT_EQ(t.cell(1, 1), "0:6:0");
  EXPECT_EQ(t.cell(3, 1), "01,02,03,04,05,06,");
  // Second: classed by the window ending with the first.
  EXPECT_EQ(t.cell(1, 2), "3:3:0");
  EXPECT_EQ(t.cell(2, 2), "07,08,09,");
  EXPECT_EQ(t.cell(3, 2), "01,02,03,");
  EXPECT_EQ(t.cell(6, 2), "0:1:0");
  std::string cold;
  for (int v = 10; v <= 33; ++v) cold += std::to_string(v) + ",";
  // This column classes for the next draw, so its window includes the second draw too: 1 to 3 now
  // have two hits and turn hot.
  EXPECT_EQ(t.cell(5, 2), "冷号：" + cold + " 温号：04,05,06,07,08,09, 热号：01,02,03,");
  EXPECT_EQ(t.cell(10, 2), "冷号：02,03,04,05,06,07,08,09,10,11,12,13,14,15,16, 温号： 热号：01,");
  EXPECT_FALSE(t.coloured);
}

TEST(data_tables, table3_of_a_kind_without_special_numbers) {
  app_context ctx;
  test::use_kind(ctx, 3, 1, 10, 0, 0, 0);
  test::fill_history(ctx, {{1, 2, 3}, {4, 5, 6}});
  const data_table t = build_data_table3(ctx);
  for (int r : {1, 2}) {
    // Without special numbers the ratio is still written as zeros, while the list columns stay
    // blank.
    EXPECT_EQ(t.cell(6, r), "0:0:0");
    for (int c : {7, 8, 9, 10}) EXPECT_EQ(t.cell(c, r), "") << c;
  }
}

TEST(data_tables, empty_history_gives_the_header_alone) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  ctx.draw_store.reset();
  EXPECT_EQ(build_data_table1(ctx).rows(), 1);
  EXPECT_EQ(build_data_table2(ctx).rows(), 1);
  EXPECT_EQ(build_data_table3(ctx).rows(), 1);
}

}  // namespace
}  // namespace tesmira

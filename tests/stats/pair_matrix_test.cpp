// 相生相克's counts and lists: the window walked back from its last draw, the
// list order by the larger number, the thresholds, number 0.

#include "stats/pair_matrix.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

struct pair_matrix : ::testing::Test {
  app_context ctx;
  void SetUp() override {
    test::use_kind(ctx, 3, 1, 4, 1, 1, 16);
    test::fill_history(ctx, {{1, 2, 3, 9}, {1, 2, 4, 1}, {2, 3, 4, 2}});
  }
};

TEST_F(pair_matrix, counts_pairs_of_main_numbers_walking_back_n_draws) {
  const pair_counts all = count_pairs(ctx.draw_store, 3, 3, 3);
  EXPECT_EQ(all.at(1, 2), 2);
  EXPECT_EQ(all.at(2, 1), 2);
  EXPECT_EQ(all.at(2, 2), 3);  // the draws holding 2
  EXPECT_EQ(all.at(3, 4), 1);
  EXPECT_EQ(all.at(9, 9), 0);  // the special number is not counted
  const pair_counts last_two = count_pairs(ctx.draw_store, 3, 3, 2);
  EXPECT_EQ(last_two.at(1, 3), 0);
  EXPECT_EQ(last_two.at(2, 4), 2);
  // More than the history: every draw once.
  EXPECT_EQ(count_pairs(ctx.draw_store, 3, 3, 300).at(1, 2), 2);
  // A custom window ending at record 2.
  EXPECT_EQ(count_pairs(ctx.draw_store, 3, 2, 1).at(1, 4), 1);
  // A window whose end lies before its start counts nothing.
  EXPECT_EQ(count_pairs(ctx.draw_store, 3, 3, window_size(3, 1)).at(2, 2), 0);
}

TEST_F(pair_matrix, lists_are_ordered_by_the_larger_number_then_the_smaller) {
  const pair_table t = build_pair_table(count_pairs(ctx.draw_store, 3, 3, 3), 4, 1, 2);
  // Counts: 1-2 2, 1-3 1, 2-3 2, 1-4 1, 2-4 2, 3-4 1.
  EXPECT_EQ(t.together, (std::vector<std::string>{"01:02==>2次", "02:03==>2次", "02:04==>2次"}));
  EXPECT_EQ(t.apart, (std::vector<std::string>{"01:03==>1次", "01:04==>1次", "03:04==>1次"}));
  EXPECT_EQ(t.cell(0, 0), "");
  EXPECT_EQ(t.cell(3, 0), "3");
  EXPECT_EQ(t.cell(0, 4), "4");
  EXPECT_EQ(t.cell(2, 1), "2");
  EXPECT_EQ(t.cell(2, 2), "");  // the diagonal stays empty
  EXPECT_EQ(t.cell_class(2, 1), pair_class::together);
  EXPECT_EQ(t.cell_class(1, 3), pair_class::apart);
  EXPECT_EQ(t.cell_class(2, 2), pair_class::plain);
}

TEST_F(pair_matrix, thresholds_at_their_ends_list_nothing) {
  const pair_counts c = count_pairs(ctx.draw_store, 3, 3, 3);
  const pair_table none = build_pair_table(c, 4, 1000, 0);
  EXPECT_TRUE(none.together.empty());
  EXPECT_TRUE(none.apart.empty());
  // An empty window with XK above 0: every pair is 相克.
  const pair_table empty = build_pair_table(count_pairs(ctx.draw_store, 3, 3, 0), 4, 6, 1);
  EXPECT_EQ(empty.apart.size(), 6u);
  EXPECT_EQ(pair_line(17, 3, 8), "03:17==>8次");
}

TEST_F(pair_matrix, number_zero_is_counted_but_never_listed) {
  test::use_kind(ctx, 2, 0, 3, 0, 0, 0);
  test::fill_history(ctx, {{0, 1}, {0, 1}, {2, 3}});
  const pair_counts c = count_pairs(ctx.draw_store, 2, 3, 3);
  EXPECT_EQ(c.at(0, 1), 2);
  const pair_table t = build_pair_table(c, 3, 0, 1);
  EXPECT_EQ(t.together, (std::vector<std::string>{"02:03==>1次"}));
  for (const std::string& line : t.apart) EXPECT_EQ(line.find("00:"), std::string::npos) << line;
}

}  // namespace
}  // namespace tesmira

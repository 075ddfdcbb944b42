#include "core/test_stats.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// One draw per value, issues 2020001 ..., the values in the test column; the
// cursor on the last draw.
void fill_test_column(app_context& ctx, const std::vector<std::int32_t>& values) {
  test::history_rows rows(values.size(), std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7});
  test::fill_history(ctx, rows);
  t_s_dm& s = ctx.draw_store;
  for (std::size_t i = 0; i < values.size(); ++i) {
    s.go_to(static_cast<int>(i) + 1);
    s.set_work_field(test_column, values[i]);
  }
  s.go_to(s.count());
}

TEST(shown_issue_count, reads_the_combo_texts) {
  EXPECT_EQ(shown_issue_count("显示36期"), 36);
  EXPECT_EQ(shown_issue_count("显示45期"), 45);
  EXPECT_EQ(shown_issue_count("显示54期"), 54);
  EXPECT_EQ(shown_issue_count("显示60期"), 60);
  EXPECT_EQ(shown_issue_count("显示66期"), 66);
  EXPECT_EQ(shown_issue_count(""), 0);
  EXPECT_EQ(shown_issue_count("显示100期"), 0);
}

struct averages {
  std::int32_t a2, a3, a4, a5, a10;
  bool operator==(const averages&) const = default;
};
void PrintTo(const averages& a, std::ostream* os) {
  *os << a.a2 << ' ' << a.a3 << ' ' << a.a4 << ' ' << a.a5 << ' ' << a.a10;
}

averages averages_at(app_context& ctx, int recno) {
  ctx.draw_store.go_to(recno);
  averages a{};
  zb_test_averages(ctx, a.a2, a.a3, a.a4, a.a5, a.a10);
  EXPECT_EQ(ctx.draw_store.recno(), recno);
  return a;
}

TEST(zb_test_averages, divides_by_k_also_near_the_first_draw) {
  app_context ctx;
  fill_test_column(ctx, {1, 2, 3, 4});
  EXPECT_EQ(averages_at(ctx, 4), (averages{35, 30, 25, 20, 10}));
}

TEST(zb_test_averages, rounds_halves_to_the_even_neighbour) {
  app_context ctx;
  fill_test_column(ctx, {7, 100});
  // 7/4 = 1.75 gives 17.5, which goes to the even 18; 7/3 gives 23.
  EXPECT_EQ(averages_at(ctx, 1), (averages{35, 23, 18, 14, 7}));
  // 5/4 = 1.25 gives 12.5, which goes down to the even 12.
  fill_test_column(ctx, {1, 1, 1, 1, 1, 0, 0, 0, 1, 4});
  EXPECT_EQ(averages_at(ctx, 10), (averages{25, 17, 12, 10, 10}));
  fill_test_column(ctx, {5});
  EXPECT_EQ(averages_at(ctx, 1).a4, 12);
}

TEST(zb_test_averages, walks_at_most_ten_draws) {
  app_context ctx;
  fill_test_column(ctx, {1000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(averages_at(ctx, 11), (averages{10, 10, 10, 10, 10}));
  EXPECT_EQ(ctx.draw_store.state(), state_key);
}

class segment_stat : public ::testing::Test {
 protected:
  std::int32_t stat(const std::vector<std::int32_t>& values, const char* kind) {
    fill_test_column(ctx, values);
    const int n = static_cast<int>(values.size());
    ctx.draw_store.go_to(1);
    const std::int32_t v = zb_test_segment_stat(ctx, 2020001, 2020000 + n, kind);
    EXPECT_EQ(ctx.draw_store.recno(), 1);
    return v;
  }
  app_context ctx;
};

TEST_F(segment_stat, same_count_counts_the_draws_of_repeated_values) {
  EXPECT_EQ(stat({5, 5, 3, 5, 3}, "相同个数"), 5);
  EXPECT_EQ(stat({5, 6, 7}, "相同个数"), 0);
  EXPECT_EQ(stat({1, 1, 1, 2}, "相同个数"), 3);
  // More than 50 draws: every one has a twin.
  std::vector<std::int32_t> many;
  for (int i = 0; i < 120; ++i) many.push_back(i % 60);
  EXPECT_EQ(stat(many, "相同个数"), 120);
}

TEST_F(segment_stat, average_step_rounds_halves_to_even) {
  EXPECT_EQ(stat({5, 8, 6}, "区段平均振幅"), 2);  // 5 / 2
  EXPECT_EQ(stat({0, 7, 0}, "区段平均振幅"), 7);
  EXPECT_EQ(stat({1, 4}, "区段平均振幅"), 3);
  EXPECT_EQ(stat({9}, "区段平均振幅"), 0);
}

TEST_F(segment_stat, sums_averages_and_extremes) {
  EXPECT_EQ(stat({1, 2, 3, 4}, "区段总和"), 10);
  EXPECT_EQ(stat({1, 2, 3, 4}, "区段平均值"), 2);  // 2.5 to the even 2
  EXPECT_EQ(stat({1, 2}, "区段平均值"), 2);        // 1.5 to the even 2
  EXPECT_EQ(stat({4, 9, 2}, "区段最大值"), 9);
  EXPECT_EQ(stat({4, 9, 2}, "区段最小值"), 2);
  // Mended: extremes start from the first value, so a segment wholly below -1
  // or above 999999 is reported as it is.
  EXPECT_EQ(stat({-5, -3, -999}, "区段最大值"), -3);
  EXPECT_EQ(stat({2000000, 1500000}, "区段最小值"), 1500000);
  EXPECT_EQ(stat({4, 9, 2}, "其他"), 0);
}

TEST_F(segment_stat, walks_from_the_end_issue_back_to_the_start_issue) {
  fill_test_column(ctx, {1, 2, 3, 4, 5});
  t_s_dm& s = ctx.draw_store;
  s.go_to(5);
  EXPECT_EQ(zb_test_segment_stat(ctx, 2020002, 2020004, "区段总和"), 9);
  // A start before the first draw walks to the first draw.
  EXPECT_EQ(zb_test_segment_stat(ctx, 2019001, 2020003, "区段总和"), 6);
  // An end issue that is not there: the walk begins at the current draw.
  s.go_to(2);
  EXPECT_EQ(zb_test_segment_stat(ctx, 2020001, 2029999, "区段总和"), 3);
  EXPECT_EQ(s.recno(), 2);
  EXPECT_EQ(s.state(), state_key);
}

}  // namespace
}  // namespace tesmira

/*
 * Checks how a row of picks is written into the draw store, found there and removed again. The row
 * is a record marked by issue 9999999, and a later write reuses it instead of adding another. The
 * fixture starts its tests with 30 drawn rows, so the row lands on record 31. The two tests
 * outside the fixture build their own context to cover kinds without special numbers.
 */
#include "core/forecast_row.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

struct forecast : ::testing::Test {
  app_context ctx;
  void SetUp() override {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, test::random_rows(ctx, 30));
  }
  // Copies the first n values of record r, which counts from 1; index 0 holds the issue.
  std::vector<std::int32_t> fields(int r, int n) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(ctx.draw_store.record(r)[i]);
    return out;
  }
};

TEST_F(forecast, import_appends_one_last_row_with_the_picks_ascending) {
  ASSERT_TRUE(write_forecast_row(ctx, {30, 2, 17, 9, 5, 21}));
  const t_s_dm& ds = ctx.draw_store;
  ASSERT_EQ(ds.count(), 31);
  EXPECT_EQ(fields(31, 9), (std::vector<std::int32_t>{9999999, 2, 5, 9, 17, 21, 30, 1, 2}));
  EXPECT_EQ(ds.recno(), 31);
  EXPECT_EQ(find_forecast_row(ds), 31);
}

TEST_F(forecast, importing_again_overwrites_the_same_record) {
  ASSERT_TRUE(write_forecast_row(ctx, {1, 2, 3, 4, 5, 6}));
  ctx.draw_store.go_to(3);
  ASSERT_TRUE(write_forecast_row(ctx, {7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(ctx.draw_store.count(), 31);
  EXPECT_EQ(fields(31, 7), (std::vector<std::int32_t>{9999999, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(ctx.draw_store.recno(), 31);
}

// The row is record 31 and the later draw record 32, so a search that looked only at the last
// record, or counted on ascending issues, could miss the row and add a second one.
TEST_F(forecast, a_row_out_of_order_is_still_found_so_none_is_added_twice) {
  ASSERT_TRUE(write_forecast_row(ctx, {1, 2, 3, 4, 5, 6}));
  // A draw appended behind the forecast row leaves the records out of order.
  test::append_draw(ctx, 2030001, {1, 2, 3, 4, 5, 6, 7});
  ASSERT_TRUE(write_forecast_row(ctx, {7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(ctx.draw_store.count(), 32);
  EXPECT_EQ(find_forecast_row(ctx.draw_store), 31);
  EXPECT_EQ(ctx.draw_store.record(31)[1], 7);
}

TEST_F(forecast, a_wrong_count_changes_nothing) {
  const auto before = ctx.draw_store.cursor();
  for (const std::vector<std::int32_t>& picks : {std::vector<std::int32_t>{1, 2, 3, 4, 5},
                                                 std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7},
                                                 std::vector<std::int32_t>{}}) {
    // With six picks wanted, lists of 5, 7 and 0 are refused, and neither the count nor the cursor
    // may move.
    EXPECT_FALSE(write_forecast_row(ctx, picks));
    EXPECT_EQ(ctx.draw_store.count(), 30);
    EXPECT_EQ(ctx.draw_store.recno(), before.recno);
  }
  EXPECT_EQ(forecast_pick_count_message(6), "选号区红号个数应为6个");
}

TEST_F(forecast, clearing_removes_the_row_and_nothing_when_there_is_none) {
  EXPECT_FALSE(remove_forecast_row(ctx));
  EXPECT_EQ(ctx.draw_store.count(), 30);
  ASSERT_TRUE(write_forecast_row(ctx, {1, 2, 3, 4, 5, 6}));
  ctx.draw_store.go_to(10);
  EXPECT_TRUE(remove_forecast_row(ctx));
  EXPECT_EQ(ctx.draw_store.count(), 30);
  // Record 31 is gone, but the cursor has to stay on draw 10, where it was before the call.
  EXPECT_EQ(ctx.draw_store.recno(), 10);
  EXPECT_EQ(find_forecast_row(ctx.draw_store), 0);
  EXPECT_FALSE(remove_forecast_row(ctx));
}

TEST(forecast_row, a_kind_without_special_numbers_still_gets_1_and_2_after_the_picks) {
  app_context ctx;
  test::use_kind(ctx, 3, 0, 9, 0, 0, 0);
  test::fill_history(ctx, {{1, 2, 3}});
  // 0 is a real number of this kind, so it sorts to the front and is not taken for an empty pick.
  ASSERT_TRUE(write_forecast_row(ctx, {9, 0, 4}));
  const draw_record& d = ctx.draw_store.record(2);
  EXPECT_EQ((std::vector<std::int32_t>{d[0], d[1], d[2], d[3], d[4], d[5]}),
            (std::vector<std::int32_t>{9999999, 0, 4, 9, 1, 2}));
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// The pair 1 and 2 goes right behind the ninth pick, at indexes 10 and 11, so a record needs room
// for at least 12 values.
TEST(forecast_row, nine_numbers_without_specials_write_1_and_2_into_the_record) {
  app_context ctx;
  test::use_kind(ctx, 9, 1, 33, 0, 0, 0);
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7, 8, 9}});
  ASSERT_TRUE(write_forecast_row(ctx, {9, 8, 7, 6, 5, 4, 3, 2, 1}));
  const draw_record& rec = ctx.draw_store.record(2);
  EXPECT_EQ(rec[0], forecast_issue);
  EXPECT_EQ(rec[9], 9);
  EXPECT_EQ(rec[10], 1);
  EXPECT_EQ(rec[11], 2);
}

}  // namespace
}  // namespace tesmira

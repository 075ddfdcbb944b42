// The histories the benchmarks and tests build from the real draws.

#include "core/test_history.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

TEST(fill_real_history_to, the_real_draws_then_random_ones_on_the_issues_after_them) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  const test::history_file real = test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt");
  ASSERT_EQ(real.rows.size(), 2054u);
  test::fill_real_history_to(ctx, 3000, 7);
  const t_s_dm& ds = ctx.draw_store;
  ASSERT_EQ(ds.count(), 3000);
  EXPECT_EQ(ds.recno(), 3000);
  EXPECT_EQ(ds.record(2054)[0], real.issues.back());
  EXPECT_EQ(ds.record(2054)[7], real.rows.back()[6]);
  EXPECT_EQ(ds.record(2055)[0], real.issues.back() + 1);
  EXPECT_EQ(ds.record(3000)[0], real.issues.back() + 946);
  const test::history_rows extra = test::random_rows(ctx, 946, 7);
  for (int f = 1; f <= 7; ++f) EXPECT_EQ(ds.record(2055)[f], extra[0][static_cast<std::size_t>(f - 1)]);

  // Fewer than the real draws asked for: the real ones all the same.
  test::fill_real_history_to(ctx, 100, 7);
  EXPECT_EQ(ctx.draw_store.count(), 2054);
}

}  // namespace
}  // namespace tesmira

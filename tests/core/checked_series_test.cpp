// A formula's values with their failures: what a conversion error does to a
// range depends on who reads it.

#include "core/checked_series.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/formula.h"
#include "core/series.h"
#include "core/test_history.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

struct checked_series_test : ::testing::Test {
  app_context ctx;
  void SetUp() override {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8, 9}});
    // The cursor rests on the middle record, so a read over records 1 to 3 that left it at either
    // end would show in the recno check.
    ctx.draw_store.go_to(2);
  }
  tgs_program parsed(const char* formula) { return tgs(ctx).parse(formula); }
};

TEST_F(checked_series_test, a_conversion_error_fails_each_record_or_raises_out_of_the_range) {
  // One memo serves all three calls, so the plain formula must still give its values after a call
  // that threw.
  series_memo memo(ctx);
  // The literal does not fit 32 bits, so by default all three records get an error entry;
  // first_failure is a zero-based position, or -1 when nothing failed.
  const checked_series failed = checked_series_of(ctx, parsed("z_num1+99999999999"), 1, 3, memo);
  ASSERT_EQ(failed.errors.size(), 3u);
  EXPECT_EQ(failed.first_failure(), 0);
  EXPECT_EQ(failed.errors[2], "'99999999999' 不是有效的整数值");

  EXPECT_THROW(checked_series_of(ctx, parsed("z_num1+99999999999"), 1, 3, memo, conversion_errors::raise),
               conversion_error);
  EXPECT_EQ(ctx.draw_store.recno(), 2);

  const checked_series fine = checked_series_of(ctx, parsed("z_num1"), 1, 3, memo, conversion_errors::raise);
  EXPECT_EQ(fine.values, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(fine.first_failure(), -1);
}

}  // namespace
}  // namespace tesmira

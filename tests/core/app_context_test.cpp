/*
 * Checks both ends of a fresh context's layout_order: slot 0 holds 1 and slot 99 holds 100.
 */
#include "core/app_context.h"

#include <gtest/gtest.h>

namespace tesmira {

TEST(app_context, starts_with_the_identity_matrix_layout) {
  app_context ctx;
  EXPECT_EQ(ctx.layout_order[0], 1);
  EXPECT_EQ(ctx.layout_order[99], 100);
}

}  // namespace tesmira

/*
 * Checks the millisecond tick counter against a real sleep.
 */
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tesmira {

TEST(ticks, count_in_milliseconds_never_goes_back) {
  const std::uint64_t a = tick_count_ms();
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  const std::uint64_t b = tick_count_ms();
  EXPECT_GE(b - a, 20u);
  // The difference is unsigned, so a backward step wraps huge, passes the check above and fails
  // here.
  EXPECT_LT(b - a, 5000u);
  EXPECT_GE(tick_count_ms(), b);
}

}  // namespace tesmira

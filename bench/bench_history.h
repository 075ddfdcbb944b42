#pragma once
// The history most benchmarks read: the 双色球 kind with its 2,054 real
// draws, then random ones up to 3,000 draws, the cursor on the last. Made on
// the first call; one a program, so the seed of that first call holds.

#include <memory>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira::bench {

inline constexpr int history_draws = 3000;

inline app_context& ssq_history(unsigned seed = 2026) {
  static const std::unique_ptr<app_context> ctx = [seed] {
    auto c = std::make_unique<app_context>();
    test::use_kind(*c, 6, 1, 33, 1, 1, 16);
    test::fill_real_history_to(*c, history_draws, seed);
    return c;
  }();
  return *ctx;
}

}  // namespace tesmira::bench

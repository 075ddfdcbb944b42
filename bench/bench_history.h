#pragma once
// The histories the benchmarks read, of the 双色球 kind: each made on its
// first call and kept for the program, so the seed of that first call holds.

#include <memory>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira::bench {

inline constexpr int history_draws = 3000;

// One context a Fill type (each function below has its own).
template <class Fill>
app_context& made_once(Fill fill) {
  static const std::unique_ptr<app_context> ctx = [&fill] {
    auto c = std::make_unique<app_context>();
    test::use_kind(*c, 6, 1, 33, 1, 1, 16);
    fill(*c);
    return c;
  }();
  return *ctx;
}

// The 2,054 real draws, then random ones up to 3,000; the cursor on the last.
inline app_context& ssq_history(unsigned seed = 2026) {
  return made_once([seed](app_context& c) { test::fill_real_history_to(c, history_draws, seed); });
}

// The 2,054 real draws alone.
inline app_context& ssq_real_history() {
  return made_once([](app_context& c) { test::fill_real_history_to(c, 0, 0); });
}

// 3,000 random draws.
inline app_context& ssq_random_history(unsigned seed) {
  return made_once([seed](app_context& c) { test::fill_history(c, test::random_rows(c, history_draws, seed)); });
}

}  // namespace tesmira::bench

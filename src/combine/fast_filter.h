#pragma once
// The fast per-combination test: the same decisions as reference_test, taken
// without writing the test row. Everything the test row's indicators read of
// earlier draws is tabled once per run (fast_history.h), every value list
// becomes a membership lookup, every classic slot a direct function of the
// sorted combination, every custom formula is parsed once and run over its
// keys resolved to those same functions.
//
// What cannot be shown equal that way - a key without a direct form (c_ylz,
// the shape and group keys, f_pd, ...), a formula whose offsets could reach
// the test row from an earlier draw, a formula that raises - is evaluated for
// that one condition exactly as the reference does it: on a test row appended
// for the purpose. Bounds or band texts that are no integers make the whole
// test the reference's, so that the conversion error comes where it comes.
//
// `enumerate` fuses the generator with the test: the same combinations in
// the same order as combination_engine::enumerate_combinations, the same
// rows in main_results, the same tested and pass counts.

#include <cstdint>
#include <memory>

#include "combine/combination_engine.h"

namespace tesmira {

class fast_filter final : public combination_test {
 public:
  // `fused` false keeps the engine's generator (each combination through
  // test_combination), for comparing the two ways in.
  explicit fast_filter(bool fused = true);
  ~fast_filter() override;
  fast_filter(const fast_filter&) = delete;
  fast_filter& operator=(const fast_filter&) = delete;

  void prepare(app_context& ctx, combination_engine& engine, const condition_model& snapshot) override;
  bool test_combination(int mode) override;
  // The run's generator: `enumerate`, unless built with fused false.
  bool generate(combination_engine& engine) override {
    if (!fused_) return false;
    enumerate(engine);
    return true;
  }

  // The generator with this test, after prepare: appends the survivors to
  // engine.main_results (result_capacity_error when they no longer fit) and
  // counts engine.tested_count, as enumerate_combinations(selectable + 1) does.
  void enumerate(combination_engine& engine);

  // Threads the fused generator spreads a run over: 0 (the default) takes
  // every core, 1 keeps the whole run on the calling thread. A run whose
  // conditions are measured on the shared store's test row (any fallback)
  // stays on one thread whatever is set. The rows, their order and the
  // counts are the same for every setting.
  void set_threads(int threads);
  int threads() const { return threads_; }
  // Threads the last fused run took (1: the calling thread alone).
  int threads_used() const { return threads_used_; }

  // Conditions of the prepared run that go through the reference evaluation
  // (each custom formula or classic slot counted once); -1 when the whole
  // test is the reference's.
  int fallback_count() const;

  struct impl;

 private:
  int threads_for_run() const;

  std::unique_ptr<impl> p_;
  bool fused_ = true;
  int threads_ = 0;
  int threads_used_ = 1;
};

}  // namespace tesmira

#pragma once
// The combination generator and the per-combination test of the combination
// page, and the engine state they work on.
//
// The generator walks the selectable numbers from the largest down and tries
// "with n" before "without n", so combinations come out in decreasing
// colexicographic order; every completed combination goes through a
// combination_test. The reference_test is the oracle: it appends the
// combination to draw_store as the test row and measures every classic
// condition through the key dispatcher and every custom indicator through the
// formula evaluator, exactly as the indicators are measured on a real draw. A
// faster test may sit beside it behind the same interface; it must keep
// exactly the combinations the reference keeps, in the same order.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combine/condition_model.h"
#include "combine/history_hash.h"
#include "combine/result_store.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/value_lists.h"

namespace tesmira {

struct app_context;
class combination_engine;

inline constexpr int max_main_count = 7;

// tolerance_marker codes of the list conditions (a classic slot's marker is its
// slot number; only zero or non-zero is ever read).
inline constexpr std::uint8_t custom_indicator_marker = 134;
inline constexpr std::uint8_t self_condition_marker = 135;
inline constexpr std::uint8_t tail_condition_marker = 136;

// The test row (issue 9999998) appended after the last record: fields 1 .. K
// the numbers ascending, every other field and the work columns zero, so that
// nothing of an earlier record in that slot (a cut draw's special numbers,
// say) is measured. Returns its record number; the cursor stands on it.
int append_test_row(app_context& ctx, const std::uint8_t* ascending, int main_count);
// Drops every test row at the end of draw_store.
void remove_test_rows(app_context& ctx);

class combination_test {
 public:
  virtual ~combination_test() = default;
  // Once per run, after the back-test cut, the cold/warm/hot classes and the
  // history hash are in place. The snapshot outlives the run.
  virtual void prepare(app_context& ctx, combination_engine& engine, const condition_model& snapshot) = 0;
  // Tf_zh.test_combination: the combination in engine.test_array (d1 > d2 >
  // ... > dK at indices 1 .. K). Mode 0: a generated combination or a wheel
  // candidate; mode 1: a stored row (continued filtering). Writes
  // engine.tolerance_marker and, on a pass, engine.pass_count + 1. A band or
  // bound text that is no integer raises conversion_error when the test
  // reaches it; the test row is gone again on every path.
  virtual bool test_combination(int mode) = 0;
  // A test that walks the combinations itself (in the generator's order,
  // appending the survivors to engine.main_results and counting
  // engine.tested_count) does so here and returns true; by default the
  // engine's generator calls test_combination for each one.
  virtual bool generate(combination_engine& engine) {
    (void)engine;
    return false;
  }
};

class reference_test final : public combination_test {
 public:
  void prepare(app_context& ctx, combination_engine& engine, const condition_model& snapshot) override;
  bool test_combination(int mode) override;

 private:
  // A classic condition measured on the test row.
  struct classic_check {
    std::int16_t slot = 0;
    bool tolerance = false;
    slot_value_kind kind = slot_value_kind::indicator;
    resolved_key key;           // indicator, field, difference and sum slots
    std::string measured_key;   // amplitude and omission slots
    const tseqlist* values = nullptr;
  };
  struct custom_check {
    tgs_program program;
    bool tolerance = false;
    const tseqlist* values = nullptr;
    std::string label;  // names the condition in an error its formula raises
  };
  // A bound converted once; a text that is no integer raises when used.
  struct bound {
    std::optional<std::int32_t> value;
    std::string text;
    std::string label;  // the condition's caption, named by the error
    std::int32_t get() const;
  };

  std::int32_t measure(const classic_check& check);

  app_context* ctx_ = nullptr;
  combination_engine* engine_ = nullptr;
  const condition_model* model_ = nullptr;
  int k_ = 6;
  int banker_flag_count_ = 0;
  bool bzc_ = false, bzc_tolerance_ = false;
  bool lsxs_ = false, lsxs_tolerance_ = false;
  bound bzc_from_, bzc_to_, lsxs_from_, lsxs_to_;
  bool gap_ = false, gap_tolerance_ = false;
  const tseqlist* gap_values_ = nullptr;
  bool not_equal_dist_ = false, spec_next_ = false, not_history_ = false;
  std::vector<classic_check> classic_;
  bool self_on_ = false, tail_on_ = false, custom_on_ = false;
  std::vector<custom_check> custom_;
  bool band_ = false;
  bound band_from_, band_to_;
};

class combination_engine {
 public:
  // Weights drawn from the clock, once for the life of the page.
  combination_engine();
  explicit combination_engine(std::uint32_t seed);

  // --- results ---------------------------------------------------------------
  result_store main_results;
  std::int32_t main_result_count() const { return main_results.count(); }

  // --- the run's working state ------------------------------------------------
  int main_count = 6;
  // Banker flags of the run by number 1 .. 49 (from the condition model).
  std::array<std::int32_t, number_capacity + 1> main_banker{};
  // The selectable numbers, ascending, rebuilt at every run.
  tseqlist selectable_list;
  // The combination being built: the bankers first (all of them, so that more
  // bankers than K can be seen and give nothing), then the chosen numbers.
  std::array<std::uint8_t, number_capacity + 1> work_combination{};
  int work_count = 0;
  // The combination under test, d1 > ... > dK at indices 1 .. K.
  std::array<std::uint8_t, max_main_count + 1> test_array{};

  // Random weights per number 1 .. 49, uniform in 0 .. 199,999,999; the
  // coverage wheel identifies target sets by their sums.
  std::array<std::int32_t, number_capacity + 1> slot_weight{};
  std::array<std::int32_t, number_capacity + 1> key_weight{};

  history_hash history;
  bool hits_valid = false;
  std::int32_t pass_count = 0;
  std::uint8_t tolerance_marker = 0;
  std::int32_t elapsed_ms = 0;
  std::int32_t page_number = 1;
  // Combinations the generator completed and tested in the last run.
  std::int64_t tested_count = 0;
  // b_contfilter: enabled by the first filter run, even one that stops at the bound check.
  bool continue_enabled = false;

  // Tf_zh.history_hash_add / history_hash_find on a set of numbers.
  bool history_hash_add(const std::int32_t* numbers, int n) { return history.add(history_hash::mask_of(numbers, n)); }
  bool history_hash_find(const std::uint8_t* numbers, int n) const {
    return history.find(history_hash::mask_of(numbers, n));
  }

  // Loads k numbers (any order) into test_array, descending.
  void load_test_array(const std::uint8_t* numbers, int k);

  // Tf_zh.enumerate_combinations(index): the filter run calls it with
  // selectable_list.count() + 1 after placing the bankers; survivors are
  // appended to main_results (result_capacity_error when they no longer fit).
  void enumerate_combinations(int index, combination_test& test);

  // The most combinations the generator can produce: C(free selectable, K − bankers).
  std::int64_t combination_bound() const;

 private:
  void draw_weights(std::uint32_t seed);
};

}  // namespace tesmira

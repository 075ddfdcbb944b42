#pragma once
// How the filter decides a main-zone condition, in one place: the combination
// test applies these rules to a candidate, the right/wrong test of the
// condition menu to a real draw of the history. Whatever the filter would let
// through is "right" on a draw, whatever it would reject is "wrong"; a
// condition the filter does not test (no allowed values, a position the kind
// has not, a custom indicator after the first one that could not be tested)
// lets every draw through.
//
// Numbers are given as the combination test holds them: d[1] > d[2] > ... >
// d[k] (d[0] unused).

#include <cstdint>
#include <string>
#include <vector>

#include "combine/condition_model.h"

namespace tesmira {

struct app_context;

// A condition with no allowed values is not tested.
bool values_admit(const tseqlist& values, std::int32_t v);

// 去除等间距组合: every gap the same (needs three numbers).
bool is_equal_distance(const std::uint8_t* d, int k);
// 去除特殊连号 on the six largest numbers (needs six): two runs of three,
// three pairs, or a run of four.
bool is_special_consecutive(const std::uint8_t* d, int k);
// 自设条件: how many of the numbers belong to the entry's group.
std::int32_t self_condition_hits(const self_condition& entry, const std::uint8_t* d, int k);
// 尾数设置: how many numbers end in one of the entry's digits; with the
// count-once flag, how many of its digits occur at all.
std::int32_t tail_condition_hits(const tail_condition& entry, const std::uint8_t* d, int k);
// 离散系数 in %: deviation / mean rounded to three decimals (halves to even),
// times 100, as a single float; 0 for a zero mean.
float coefficient_of_variation(float mean, float deviation);

// The verdict of one custom indicator.
struct custom_verdict {
  bool right = true;
  // The evaluator's error text when the formula could not be evaluated (the
  // filter then tests no further custom indicator).
  std::string formula_error;
  bool failed() const { return !formula_error.empty(); }
};

// Every verdict of the main-zone conditions on one record of draw_store.
// The record's fields 1 .. main_count are its main numbers; the indicator
// functions that look back read the records before it.
class draw_verdicts {
 public:
  draw_verdicts(app_context& ctx, const condition_model& model, int row);

  // Every main number of the draw is selectable.
  bool selectable() const;
  // Every banker is among the draw's numbers (true without bankers).
  bool bankers() const;
  // A classic slot 1 .. 133 other than 34, 35, 36. The cursor ends on the row.
  bool classic(int slot);
  // 标准差 / 离散系数 between the two bound texts; a bound that is no integer
  // raises conversion_error, as it ends a filter run.
  bool deviation() const;
  bool variation() const;
  bool equal_distance() const { return !is_equal_distance(d_, k_); }
  bool special_consecutive() const { return !is_special_consecutive(d_, k_); }
  bool self_condition(int e) const;
  bool tail_condition(int e) const;
  // Custom indicators 1 .. count in the filter's order; empty when the
  // custom switch is off or there is none. The cursor ends on the row.
  std::vector<custom_verdict> custom();

  float mean() const { return mean_; }
  float deviation_value() const { return deviation_; }

 private:
  app_context& ctx_;
  const condition_model& model_;
  int row_;
  int k_;
  std::uint8_t d_[number_capacity + 1] = {};
  float mean_ = 0.0f, deviation_ = 0.0f;
};

}  // namespace tesmira

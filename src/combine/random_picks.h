#pragma once
// 机选组号 and 过滤后机选: random combinations of 1 .. N, and a random
// selection of the filtered results. The page seeds one generator once and
// keeps drawing from it; tests and the command-line runner hand in a seed so
// that the same seed gives the same rows.

#include <cstdint>
#include <random>
#include <string_view>

#include "combine/result_store.h"

namespace tesmira {

class random_source {
 public:
  // Seeded once from the clock.
  random_source();
  explicit random_source(std::uint64_t seed) : gen_(seed) {}
  // Uniform in 1 .. n (n >= 1).
  std::int32_t uniform(std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(1, n)(gen_); }

 private:
  std::mt19937_64 gen_;
};

inline constexpr std::int32_t default_pick_count = 10;

// me_jxzh's text: 10 when blank, else its integer (conversion_error when it is
// none); below 0 counts as 0.
std::int32_t pick_count_of(std::string_view text);

// n random rows of K distinct numbers of 1 .. N, each ascending, appended to
// `results`: one sequence 1 .. N, shuffled position by position for every
// pick and never reset, whose last K entries make the row. Bankers,
// selectable numbers and conditions play no part; two picks may be equal.
void random_picks(result_store& results, int main_count, int main_max, std::int32_t n, random_source& rng);

// Row i exchanges its numbers with row r, r uniform in 1 .. count, for every
// i in turn; then only the first n rows stay.
void shuffle_results(result_store& results, std::int32_t n, random_source& rng);

}  // namespace tesmira

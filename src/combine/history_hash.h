#pragma once
// The past draws of the history, for 不允许所有主号与历史完全相同: one probe per
// combination tells whether some draw holds exactly its numbers.
//
// A set of numbers is identified exactly, by its bit mask (bit n for number
// n; every kind's numbers lie in 0 .. 49). Sums of random per-number weights
// would let two different sets share a key, and a combination would then be
// rejected for a draw it does not equal.

#include <cstdint>
#include <unordered_set>

namespace tesmira {

class history_hash {
 public:
  // The mask of a set that can equal no combination (a number outside 0 .. 63).
  static constexpr std::uint64_t no_set = ~std::uint64_t{0};

  // The mask of n numbers in any order; no_set when one lies outside 0 .. 63.
  static std::uint64_t mask_of(const std::int32_t* numbers, int n);
  static std::uint64_t mask_of(const std::uint8_t* numbers, int n);

  void clear() { masks_.clear(); }
  // Stores a draw's set; false (nothing stored) for no_set. Adding the same
  // set twice keeps one entry: equal sets are one set.
  bool add(std::uint64_t mask);
  bool find(std::uint64_t mask) const { return mask != no_set && masks_.count(mask) != 0; }
  std::size_t size() const { return masks_.size(); }

 private:
  std::unordered_set<std::uint64_t> masks_;
};

}  // namespace tesmira

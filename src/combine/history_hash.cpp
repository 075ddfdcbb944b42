/*
 * Packs a set of numbers into one 64-bit mask and stores each past draw's mask for exact lookup.
 */
#include "combine/history_hash.h"

namespace tesmira {

namespace {

template <class T>
std::uint64_t mask_of_numbers(const T* numbers, int n) {
  // Order and repeats do not matter: 5, 1, 3 gives 2 + 8 + 32 = 42, as does 1, 3, 5.
  std::uint64_t mask = 0;
  for (int i = 0; i < n; ++i) {
    const std::int64_t v = numbers[i];
    if (v < 0 || v > 63) return history_hash::no_set;
    mask |= std::uint64_t{1} << v;
  }
  return mask;
}

}  // namespace

std::uint64_t history_hash::mask_of(const std::int32_t* numbers, int n) { return mask_of_numbers(numbers, n); }
std::uint64_t history_hash::mask_of(const std::uint8_t* numbers, int n) { return mask_of_numbers(numbers, n); }

bool history_hash::add(std::uint64_t mask) {
  if (mask == no_set) return false;
  masks_.insert(mask);
  return true;
}

}  // namespace tesmira

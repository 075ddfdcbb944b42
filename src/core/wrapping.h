#pragma once
// Integer arithmetic on record values that wraps at 32 bits the way the
// program's integers always have, without signed overflow: a corrupt file
// may hold any value in a field, and a sum or difference of two of them must
// still be defined.

#include <cstdint>

namespace tesmira {

inline std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b);
}

inline std::int32_t wrap_sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) - b);
}

// |a - b| wrapped: the amplitude of the walks.
inline std::int32_t wrapped_abs_diff(std::int32_t a, std::int32_t b) {
  const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  return d < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(d)) : d;
}

// |a - b| exactly, for comparisons against small distances.
inline std::int64_t distance(std::int32_t a, std::int32_t b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return d < 0 ? -d : d;
}

}  // namespace tesmira

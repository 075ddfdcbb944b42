#pragma once
// The one rounding of the program's statistics and formulas: nearest integer
// with halves going to the even neighbour, in binary floating point.
#include <cmath>

namespace tesmira {

inline double round_half_even(double x) {
  const double f = std::floor(x);
  const double d = x - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

}  // namespace tesmira

/*
 * Filters a run of integers through the ticked tests and returns the survivors. A value drops out
 * at the first test it fails, so later tests see only what the earlier ones let through. The bound
 * texts are converted on first need and then kept for the rest of that call. Survivors gather in a
 * local vector that is moved into the outcome only after the last value, so an early return or a
 * throw hands out none.
 */
#include "conditions/choice_rules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "core/indicators.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// RoundTo(x, -1): halves go to the even neighbour.
double round_one_decimal(double x) { return std::nearbyint(x * 10.0) / 10.0; }

// A ticked test with two bounds, converted when the first value reaches it.
template <class T>
struct bounds {
  bool ready = false;
  T from{}, to{};
};

}  // namespace

// With max 180, -3 .. 4 becomes 0 .. 4, while -5 .. -2 becomes 0 .. -1 and 190 .. 200 becomes 180
// .. 179, both empty.
choice_range clamp_choice_range(std::int32_t first, std::int32_t last, std::int32_t max) {
  choice_range r;
  r.first = std::clamp(first, 0, max);
  r.last = std::clamp(last, 0, max);
  if (last < 0 || first > max) r.last = r.first - 1;  // wholly outside: nothing offered
  return r;
}

double to_real(const std::string& text) {
  const std::string t = trimmed(text);
  if (!t.empty()) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole trimmed text must be consumed without a range error. The letter check refuses what
    // strtod would also accept: hexadecimal, infinity and NaN.
    if (end == t.c_str() + t.size() && errno == 0 && std::isfinite(v) &&
        t.find_first_of("xXnNiI") == std::string::npos)
      return v;
  }
  throw std::runtime_error("'" + text + "' 不是有效的浮点数");
}

choice_outcome choose_by_tests(const choice_tests& t, std::int32_t low, std::int32_t high, std::int32_t current) {
  choice_outcome out;
  bounds<std::int32_t> amp, range;
  bounds<double> mean;
  const auto fetch_int = [&](bounds<std::int32_t>& b, const std::string& from, const std::string& to,
                             const char* message, std::string_view label) {
    if (b.ready) return true;
    const std::string f = trimmed(from), e = trimmed(to);
    if (f.empty() || e.empty()) {
      out.message = message;
      return false;
    }
    b.from = to_int(f, label);
    b.to = to_int(e, label);
    b.ready = true;
    return true;
  };

  std::vector<std::int32_t> chosen;
  for (std::int32_t v = low; v <= high; ++v) {
    if (t.odd_even && ((v % 2 != 0) != t.odd)) continue;
    if (t.prime_composite && ((zb_is_prime(v) == 1) != t.prime)) continue;
    // The remainder of a negative value is negative in C++, so adding 10 and reducing again gives
    // a digit: -3 is looked up as 7.
    if (t.tail && t.tail_text.find(static_cast<char>('0' + (v % 10 + 10) % 10)) == std::string::npos) continue;
    bool fails = false;
    for (int k = 3; k <= 9 && !fails; ++k) {
      const auto& rt = t.remainder[static_cast<std::size_t>(k)];
      if (rt.on && !rt.ticked[static_cast<std::size_t>(((v % k) + k) % k)]) fails = true;
    }
    if (fails) continue;
    if (t.amplitude) {
      if (!fetch_int(amp, t.amplitude_from, t.amplitude_to, amplitude_empty_message, "振幅")) return out;
      const std::int32_t d = std::abs(v - current);
      if (d < amp.from || d > amp.to) continue;
    }
    if (t.range) {
      if (!fetch_int(range, t.range_from, t.range_to, range_empty_message, "取值范围")) return out;
      if (v < range.from || v > range.to) continue;
    }
    if (t.two_mean) {
      if (!mean.ready) {
        const std::string f = trimmed(t.two_mean_from), e = trimmed(t.two_mean_to);
        if (f.empty() || e.empty()) {
          out.message = two_mean_empty_message;
          return out;
        }
        try {
          mean.from = to_real(f);
          mean.to = to_real(e);
        } catch (const std::runtime_error& e_) {
          throw std::runtime_error(label_prefix("二期均值") + e_.what());
        }
        mean.ready = true;
      }
      // For v 7 and current 4 the mean is 5.5, which passes bounds 5.5 .. 6; both ends are
      // inclusive.
      const double m = round_one_decimal((static_cast<double>(v) + current) / 2.0);
      if (m < mean.from || m > mean.to) continue;
    }
    chosen.push_back(v);
  }
  out.values = std::move(chosen);
  return out;
}

}  // namespace tesmira

/*
 * Fills a result_store with random rows and cuts an existing one down to a random selection. Both
 * draw from the random_source the caller passes in, so successive calls continue one sequence. The
 * wanted row count comes from the user's text through pick_count_of.
 */
#include "combine/random_picks.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/conversion.h"

namespace tesmira {

random_source::random_source()
    : gen_(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

std::int32_t pick_count_of(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return default_pick_count;
  const auto last = text.find_last_not_of(" \t");
  return std::max(0, to_int(text.substr(first, last - first + 1), "机选组号"));
}

void random_picks(result_store& results, int main_count, int main_max, std::int32_t n, random_source& rng) {
  const int k = main_count;
  const int big_n = main_max;
  // Numbers are stored as bytes, so N above 255 is declined, and K above N could not give distinct
  // numbers; nothing is appended then.
  if (k < 1 || k > big_n || big_n > 255) return;
  std::vector<std::uint8_t> s(static_cast<std::size_t>(big_n) + 1);
  for (int q = 1; q <= big_n; ++q) s[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(q);
  results.reserve_for(n);
  std::array<std::uint8_t, result_row_bytes> row{};
  for (std::int32_t i = 1; i <= n; ++i) {
    for (int q = 1; q <= big_n; ++q) std::swap(s[static_cast<std::size_t>(q)], s[static_cast<std::size_t>(rng.uniform(big_n))]);
    // The sequence stays a permutation, so its tail has no duplicates: with N = 5 and K = 2, the
    // order 4 1 5 3 2 gives 3 2, sorted to 2 3.
    std::copy(s.end() - k, s.end(), row.begin());
    std::sort(row.begin(), row.begin() + k);
    results.append(row.data());
  }
}

void shuffle_results(result_store& results, std::int32_t n, random_source& rng) {
  const std::int32_t count = results.count();
  const int k = results.main_count();
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t r = rng.uniform(count);
    if (r == i) continue;
    result_store::row_type& a = results.row(i);
    result_store::row_type& b = results.row(r);
    for (int p = 0; p < k; ++p) std::swap(a[static_cast<std::size_t>(p)], b[static_cast<std::size_t>(p)]);
  }
  results.truncate(std::min(count, std::max(n, 0)));
}

}  // namespace tesmira

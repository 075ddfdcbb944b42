#pragma once
// 相生相克: how often every two main numbers were drawn together within a
// window of draws, and the pairs drawn together more often than one
// threshold (相生) or less often than another (相克).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

class t_s_dm;

// counts[a][b]: draws of the window whose main numbers hold both a and b;
// counts[a][a]: draws holding a. Numbers outside 0 .. 49 are not counted.
struct pair_counts {
  std::array<std::array<std::int32_t, 50>, 50> counts{};
  std::int32_t at(int a, int b) const;
};

// N draws walking back from record `last` (stopping before the first record);
// nothing for N <= 0 or a `last` outside the store.
pair_counts count_pairs(const t_s_dm& store, int main_count, int last, int n);

// "03:17==>8次": the smaller number first.
std::string pair_line(int a, int b, std::int32_t count);

enum class pair_class : std::uint8_t { plain, together, apart };
// 相生 when count > xs, else 相克 when count < xk.
pair_class classify_pair(std::int32_t count, std::int32_t xs, std::int32_t xk);

struct pair_table {
  int size = 0;  // main_max: numbers 1 .. size in row 0 and column 0
  std::int32_t xs = 0, xk = 0;
  pair_counts counts;
  std::vector<std::string> together;  // 相生 lines, by the larger number, then the smaller
  std::vector<std::string> apart;     // 相克 lines, the same order

  // The text of grid cell (c, r): a number in row 0 and column 0, a count off
  // the diagonal, "" on it and at (0, 0).
  std::string cell(int c, int r) const;
  // The class of a count cell; plain for the headers and the diagonal.
  pair_class cell_class(int c, int r) const;
};

pair_table build_pair_table(const pair_counts& counts, int main_max, std::int32_t xs, std::int32_t xk);

// The window size of 自定义: r2 - r1 + 1 of the two records.
inline int window_size(int from_record, int to_record) { return to_record - from_record + 1; }

}  // namespace tesmira

#pragma once
// 综合形态: every draw of the history with a one-digit code per ball and per
// gap between neighbouring balls (big/small, odd/even, a remainder ...), so
// that the shape of each draw reads down the whole history. The table is
// built once per option change; the grid asks it for the cells it shows.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesmira {

struct app_context;

enum class shape_code_rule { dx, dzx, jo, zh, c3, c4, c5, cn };

struct shape_code_options {
  shape_code_rule rule = shape_code_rule::dx;
  int divisor = 6;    // 除 N 余数 (6 .. 10)
  bool tail = true;   // 尾号分析: code the last digits, the special numbers too
  bool hide_gaps = false;  // 隐掉间隔数: the gap text column emptied
};

// The zone bounds the codes compare with: the last number of the first of two
// zones, and of the first and second of three.
struct shape_code_bounds {
  std::int32_t b2 = 16;
  std::int32_t b3a = 11;
  std::int32_t b3b = 22;
};

// Gaps of the main numbers in stored order: |num(k+1) - num(k)| - 1 for
// k = 1 .. m - 1, then the wrap-around gap (max - num(m)) + (num(1) - min).
std::vector<std::int32_t> draw_gaps(std::span<const std::int32_t> mains, std::int32_t main_min,
                                    std::int32_t main_max);

// The code 0 .. 9 of a value (a number, or a gap already reduced to its last
// digit in tail mode).
int shape_code(const shape_code_options& o, const shape_code_bounds& b, std::int32_t value);

struct shape_code_table {
  int cols = 0;
  int rows = 0;  // draws; row 0 of the grid is the header
  int coded = 0;          // n: coded balls
  int gap_text_col = 0;   // n + 2
  std::vector<std::string> headers;
  std::vector<std::string> cells;  // (rows) x (cols), row-major, row r - 1 for grid row r
  std::vector<std::int8_t> codes;  // the same layout; -1 where a cell holds no code

  const std::string& cell(int c, int r) const;
  // The code shown in a cell, or -1.
  int code(int c, int r) const;
};

shape_code_table build_shape_code_table(app_context& ctx, const shape_code_options& o);

}  // namespace tesmira

#pragma once
// 关联分析: the draws of the history that fit a description (numbers at given
// positions, the last digit of the issue, up to three formulas with allowed
// values), each beside the draw that followed it; the export of the
// next-draw series and the rows a column hands to the analysis window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/hand_over.h"

namespace tesmira {

struct app_context;

struct association_indicator {
  std::string formula;  // trimmed before use
  // Empty: any value the formula gives passes (it must still evaluate).
  bool restricted = false;
  std::vector<std::int32_t> values;
};

struct association_conditions {
  // Field k + 1 of a draw must equal balls[k]; -1 is "all".
  std::array<std::int32_t, 7> balls{-1, -1, -1, -1, -1, -1, -1};
  bool any_position = false;  // 红球不对位: a main selector matches any main number
  std::int32_t issue_tail = -1;
  std::vector<association_indicator> indicators;  // those in force, at most 3
};

struct association_table {
  int m = 0, s = 0, k = 0;
  int half = 0;  // A = m + s + K + 1: the first column of the next-draw half
  int rows = 0;  // R matching draws; grid rows 1 .. R
  int next_rows = 0;  // R'
  std::vector<std::string> headers;  // 2A
  std::vector<std::string> cells;    // R x 2A, row-major

  int cols() const { return 2 * half; }
  const std::string& cell(int c, int r) const;
  // "本期系列一共有R条;下期系列一共有R'条"
  std::string count_label() const;
};

// Walks the history once; the cursor is where it was afterwards.
association_table build_association_table(app_context& ctx, const association_conditions& cond);

// The export: one line per row with a next draw (up to the first row without
// one), its issue and its numbers, each followed by a blank: the m main and s
// special numbers `with_special`, else the m main numbers alone.
std::vector<std::string> association_export_lines(const association_table& t, bool with_special);

// What the export asks before it writes.
inline constexpr const char* association_export_question = "是否有蓝号，如果有蓝号请选yes,如果没有请选no.";

// The rows column c hands over to the analysis window: the issue and numbers
// of its half with the column's value, up to the first row without an issue
// in that half. A row whose value is empty (its formula failed on that draw)
// is left out. Nothing for column 0, column A, a column outside the grid, or
// a column without one row to hand over (an empty grid).
std::optional<scratch_rows> association_column_rows(const association_table& t, int c);

}  // namespace tesmira

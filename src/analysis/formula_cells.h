#pragma once
// The value of one formula at every record of a range, with whether the
// evaluator accepted it there: the tables of the comprehensive page show a
// failed cell (as 0, or stop at it with the evaluator's message) where the
// charts simply take the value reached.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

struct app_context;
class series_memo;

struct formula_cells {
  std::vector<std::int32_t> values;  // one per record of the range
  std::vector<bool> ok;
  // The evaluator's text of the first record that failed, and its index
  // (-1 when every record passed).
  int first_failure = -1;
  std::string first_error;
};

// Records first .. last (cut to the store). The walks the formula makes are
// read through `memo` (one per table, so columns share them). A conversion
// error of the formula's text raises. The cursor is where it was afterwards.
formula_cells evaluate_cells(app_context& ctx, std::string_view formula, int first, int last, series_memo& memo);

}  // namespace tesmira

#pragma once
// The value of one formula at every record of a range, with whether the
// evaluator accepted it there: the tables of the comprehensive page show a
// failed cell (as 0, or stop at it with the evaluator's message) where the
// charts simply take the value reached.

#include <string_view>

#include "core/checked_series.h"

namespace tesmira {

struct app_context;
class series_memo;

// Records first .. last (cut to the store). The walks the formula makes are
// read through `memo` (one per table, so columns share them). A conversion
// error of the formula's text raises out of the table. The cursor is where it
// was afterwards.
checked_series table_cells(app_context& ctx, std::string_view formula, int first, int last, series_memo& memo);

}  // namespace tesmira

/*
 * Parses one formula once and hands it with the range to checked_series_of; a range without any
 * stored record returns empty before parsing.
 */
#include "analysis/formula_cells.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/formula.h"

namespace tesmira {

checked_series table_cells(app_context& ctx, std::string_view formula, int first, int last, series_memo& memo) {
  if (std::max(first, 1) > std::min(last, ctx.draw_store.count())) return {};
  const tgs parser(ctx);
  return checked_series_of(ctx, parser.parse(formula), first, last, memo, conversion_errors::raise);
}

}  // namespace tesmira

#include "analysis/formula_cells.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/formula.h"
#include "core/series.h"

namespace tesmira {

formula_cells evaluate_cells(app_context& ctx, std::string_view formula, int first, int last, series_memo& memo) {
  formula_cells out;
  t_s_dm& ds = ctx.draw_store;
  const int from = std::max(first, 1);
  const int to = std::min(last, ds.count());
  if (from > to) return out;
  const cursor_guard keep(ds);
  tgs evaluator(ctx);
  const tgs_program program = evaluator.parse(formula);
  evaluator.set_series_memo(&memo);
  const active_fill running(memo);
  out.values.reserve(static_cast<std::size_t>(to - from + 1));
  for (int r = from; r <= to; ++r) {
    ds.go_to(r);
    bool ok = false;
    out.values.push_back(evaluator.evaluate(program, ok));
    out.ok.push_back(ok);
    if (!ok && out.first_failure < 0) {
      out.first_failure = r - from;
      out.first_error = evaluator.error_text;
    }
  }
  return out;
}

}  // namespace tesmira

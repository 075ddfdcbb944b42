/*
 * Evaluates one parsed formula at each record of a clamped range by moving the shared draw cursor,
 * storing value and error text side by side so that index i stands for record from + i.
 */
#include "core/checked_series.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/formula.h"
#include "core/series.h"
#include "platform/conversion.h"

namespace tesmira {

checked_series checked_series_of(app_context& ctx, const tgs_program& formula, int first, int last,
                                 series_memo& memo, conversion_errors conversions) {
  t_s_dm& ds = ctx.draw_store;
  const int from = std::max(first, 1);
  const int to = std::min(last, ds.count());
  checked_series out;
  // Must precede the reserves: first 5 with last 3 gives -1, an enormous size_t.
  if (from > to) return out;
  out.values.reserve(static_cast<std::size_t>(to - from + 1));
  out.errors.reserve(static_cast<std::size_t>(to - from + 1));
  // Puts the cursor back even when a conversion error is rethrown.
  const cursor_guard keep(ds);
  tgs evaluator(ctx);
  evaluator.set_series_memo(&memo);
  const active_fill running(memo);
  for (int r = from; r <= to; ++r) {
    ds.go_to(r);
    bool ok = false;
    std::int32_t v = 0;
    try {
      v = evaluator.evaluate(formula, ok);
    } catch (const conversion_error& e) {
      if (conversions == conversion_errors::raise) throw;
      ok = false;
      evaluator.error_text = e.what();
    }
    // Pushed on failure too, or later values would slip against their errors.
    out.values.push_back(v);
    // An evaluator that failed without a text still failed.
    out.errors.push_back(ok ? std::string() : evaluator.error_text.empty() ? "公式有误" : evaluator.error_text);
  }
  return out;
}

}  // namespace tesmira

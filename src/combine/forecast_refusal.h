#pragma once
// The zone filters refuse to run while a forecast row is in the history: it
// would be measured as the last draw. The row is removed so that the next run
// can go ahead, and the cursor comes back as near to where it was as the
// shorter history allows.

#include <algorithm>

#include "combine/filter_run.h"
#include "core/app_context.h"
#include "core/draw_store.h"

namespace tesmira {

// True when a forecast row was found (and removed): the caller refuses its run.
inline bool drop_forecast_row(app_context& ctx, int saved_recno) {
  t_s_dm& ds = ctx.draw_store;
  if (!ds.locate_issue(forecast_issue)) return false;
  clear_forecast_row(ctx);
  ds.go_to(std::min(saved_recno, ds.count()));
  return true;
}

}  // namespace tesmira

#pragma once
// What the chart tests (the ones here and the indicator pages drawn on top of
// them) set up again and again: a history whose test column holds a series,
// and a scene of one panel. Header-only.
//
// Most pages read nothing of a draw but the test column, so a test states only
// that column's series and leaves the numbers alike:
//
//   tesmira::app_context ctx;
//   tesmira::test::fill(ctx, 12, {2, 7});  // 12 draws, test column 2 7 2 7 ..

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "charts/chart_scene.h"
#include "core/test_history.h"

namespace tesmira::test {

// The issue of record r of a history that starts at default_first_issue.
constexpr std::int32_t issue(int r) { return default_first_issue + r - 1; }

// Gives the test column of every record r the value value_of(r); the cursor
// ends on the last record.
template <class value_fn>
void set_test_column(app_context& ctx, value_fn value_of) {
  t_s_dm& ds = ctx.draw_store;
  for (int r = 1; r <= ds.count(); ++r) {
    ds.go_to(r);
    ds.set_work_field(test_column, value_of(r));
  }
}

// n draws of 6 of 33 + 1 of 16 from default_first_issue, each 1 2 3 4 5 6 + 7,
// the test column of record r holding values[(r - 1) % values.size()];
// forecast_last turns the last draw into the forecast row. The cursor ends on
// the last draw.
inline void fill(app_context& ctx, int n, const std::vector<std::int32_t>& values, bool forecast_last = false) {
  use_kind(ctx, 6, 1, 33, 1, 1, 16);
  fill_history(ctx, history_rows(static_cast<std::size_t>(n), {1, 2, 3, 4, 5, 6, 7}));
  set_test_column(ctx, [&values](int r) { return values[static_cast<std::size_t>(r - 1) % values.size()]; });
  if (forecast_last && n > 0) ctx.draw_store.set_field(0, forecast_issue);
}

// One draw per value.
inline void fill(app_context& ctx, const std::vector<std::int32_t>& values, bool forecast_last = false) {
  fill(ctx, static_cast<int>(values.size()), values, forecast_last);
}

// n draws of 6 of 33 + 1 of 16 from default_first_issue whose first number
// runs 1 .. 33 and round again, so that sums and the like move from draw to
// draw. The test column stays as the store leaves it.
inline void fill_draws(app_context& ctx, int n) {
  use_kind(ctx, 6, 1, 33, 1, 1, 16);
  history_rows rows;
  for (int i = 0; i < n; ++i) rows.push_back({1 + i % 33, 2, 3, 4, 5, 6, 7});
  fill_history(ctx, rows);
}

// A scene of the one panel p on a width x height image.
inline chart_scene one_panel_scene(chart_panel p, std::int32_t width, std::int32_t height) {
  chart_scene scene;
  scene.width = width;
  scene.height = height;
  scene.panels.push_back(std::move(p));
  return scene;
}

}  // namespace tesmira::test

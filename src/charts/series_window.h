#pragma once
// The draws an image chart shows: from the draw at the cursor over n more
// (n + 1 in all, fewer at the end of the history), with the values of one or
// more series at each of them, read through series_of. The cursor and the
// store's state are where they were afterwards, also when a series throws.

#include <cstdint>
#include <string>
#include <vector>

#include "charts/chart_scene.h"

namespace tesmira {

struct app_context;
class t_s_dm;

struct series_window {
  std::int32_t first_record = 0;       // the cursor's record (0 on an empty store)
  std::int32_t shown = 0;              // n
  std::vector<std::int32_t> records;   // first_record .. , at most n + 1
  std::vector<std::int32_t> issues;    // the issue of each record
  // values[k][lead + i] is series k at records[i]; the `lead` values before
  // are those of the draws just before the window (fewer near the first draw).
  std::vector<std::vector<std::int32_t>> values;
  std::int32_t lead = 0;
  // The index into records of the forecast row, or -1.
  int forecast_index = -1;

  std::size_t size() const { return records.size(); }
  std::int32_t value(std::size_t series, std::size_t i) const {
    return values[series][static_cast<std::size_t>(lead) + i];
  }
};

// A cursor past the end of the history gives no points.
// keys: indicator keys of series_of ("test" is the column an opener handed
// over). lead: how many draws before the cursor to read as well (for moving
// averages).
series_window walk_series_window(app_context& ctx, std::int32_t shown, const std::vector<std::string>& keys,
                                 std::int32_t lead = 0);

// The issue axis of the window: x from the cursor's record to it + n, a grid
// tick a draw, a label every third draw while the history lasts (label k is
// the issue 3k draws after the cursor, at most n div 3 of them).
chart_x_axis issue_x_axis(const series_window& w);

// The record of the draw of an issue, or the cursor's record when no draw has
// it; the cursor and the store's state do not change.
std::int32_t record_of_issue(t_s_dm& store, std::int32_t issue);

// The forecast column of the window, when it shows the forecast row.
std::optional<std::int32_t> forecast_column(const series_window& w);

}  // namespace tesmira

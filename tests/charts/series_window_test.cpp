/*
 * Checks the walk that copies a run of draws from the store into a window, and the axis built from
 * that window. The tests fill the store so that issue 2020000 + n sits on record n, place the
 * cursor and compare points, lead and labels. The cursor is shared state, so three of the tests
 * also check the record it stands on afterwards.
 */
#include "charts/series_window.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// test::fill_draws, the test column holding 100 + record: a value tells its
// record.
void fill(app_context& ctx, int n) {
  test::fill_draws(ctx, n);
  test::set_test_column(ctx, [](int r) { return 100 + r; });
}

TEST(SeriesWindow, FromTheCursorOverNPlusOneDrawsWithALeadAndTheCursorBack) {
  app_context ctx;
  fill(ctx, 50);
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(5);
  // Puts the store in the key state, which the end of the test expects again together with record
  // 5.
  ds.set_key();
  const series_window w = walk_series_window(ctx, 36, {"test", "z_hz"}, 9);
  EXPECT_EQ(w.first_record, 5);
  ASSERT_EQ(w.size(), 37u);
  EXPECT_EQ(w.records.back(), 41);
  EXPECT_EQ(w.issues.front(), 2020005);
  EXPECT_EQ(w.lead, 4);  // only four draws before record 5
  ASSERT_EQ(w.values.size(), 2u);
  // The lead comes first in the column, so index 0 is record 1 (100 + 1), while value(0, 0) skips
  // the 4 lead entries and gives record 5.
  EXPECT_EQ(w.values[0].front(), 101);
  EXPECT_EQ(w.value(0, 0), 105);
  EXPECT_EQ(w.value(0, 36), 141);
  EXPECT_EQ(w.forecast_index, -1);
  EXPECT_EQ(ds.recno(), 5);
  EXPECT_EQ(ds.state(), state_key);

  const chart_x_axis x = issue_x_axis(w);
  EXPECT_EQ(x.min, 5);
  EXPECT_EQ(x.max, 41);
  // 36 draws at one label per 3 give 12 labels, on records 8, 11, .. 41.
  ASSERT_EQ(x.labels.size(), 12u);
  EXPECT_EQ(x.labels.front(), "2020008");
  EXPECT_EQ(x.labels.back(), "2020041");
}

TEST(SeriesWindow, StopsAtTheLastDrawAndMarksTheForecastRow) {
  app_context ctx;
  fill(ctx, 20);
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(12);
  const series_window w = walk_series_window(ctx, 36, {"test"});
  ASSERT_EQ(w.size(), 10u);  // records 12 .. 21
  EXPECT_EQ(w.forecast_index, 9);
  EXPECT_EQ(forecast_column(w), 21);
  // The axis keeps its span of 36 draws; its labels stop with the history.
  const chart_x_axis x = issue_x_axis(w);
  EXPECT_EQ(x.max, 48);
  // Record 21, the third label, is the forecast row, so its text is the forecast issue itself.
  EXPECT_EQ(x.labels, (std::vector<std::string>{"2020015", "2020018", "9999999"}));
  EXPECT_EQ(ds.recno(), 12);
}

TEST(SeriesWindow, AnEmptyStoreOrACursorPastTheEndGivesNoPoints) {
  app_context ctx;
  ctx.draw_store.reset();
  EXPECT_EQ(walk_series_window(ctx, 36, {"test"}).size(), 0u);
  fill(ctx, 5);
  ctx.draw_store.go_to(5);
  ctx.draw_store.next();  // past the end, still on record 5
  EXPECT_EQ(walk_series_window(ctx, 36, {"test"}).size(), 0u);
}

TEST(SeriesWindow, RecordOfAnIssueLeavesTheCursorWhereItStood) {
  app_context ctx;
  fill(ctx, 30);
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(7);
  ds.edit();
  EXPECT_EQ(record_of_issue(ds, 2020020), 20);
  EXPECT_EQ(record_of_issue(ds, 2030001), 7);  // no such draw: the cursor's record
  EXPECT_EQ(ds.recno(), 7);
  EXPECT_EQ(ds.state(), state_edit);
}

}  // namespace
}  // namespace tesmira

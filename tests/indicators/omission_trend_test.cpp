/*
 * Checks omissions, the number of draws since a value last came, in two forms: for each draw of
 * the history, written to work columns of the store and charted from the cursor, and for the
 * occurrences of one chosen value. The calculations run first and return plain data, from which
 * the scene functions build two panels, the omissions above and their changes below. The store's
 * cursor sets where the first chart begins and has to be unmoved afterwards.
 */
#include "indicators/omission_trend.h"

#include <gtest/gtest.h>

#include <numeric>

#include "charts/chart_fixture.h"
#include "core/series.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// test::fill with the store then in its key state, not the edit state fill
// leaves: a field write no longer reaches the records.
void fill(app_context& ctx, int n, const std::vector<std::int32_t>& values) {
  test::fill(ctx, n, values);
  ctx.draw_store.set_key();
}

// Reads the values back from the store, so that expected omissions are worked out from what the
// records hold.
std::vector<std::int32_t> series_of_test(app_context& ctx) {
  return series_of(ctx, "test", 1, ctx.draw_store.count());
}

TEST(Omissions, EachDrawCountsTheDrawsSinceItsValueLastCame) {
  // A repeat at once gives 0; a value never seen before, every earlier draw.
  EXPECT_EQ(omissions_of({3, 3, 5, 3, 7, 5}), (std::vector<std::int32_t>{0, 0, 2, 1, 4, 2}));
  // Negative and very large values are counted like others, so the omissions cannot come from a
  // table indexed by value. The last -999 has one draw between it and the one before: 1.
  EXPECT_EQ(omissions_of({-999, -999, 2000000000, -999}), (std::vector<std::int32_t>{0, 0, 2, 1}));
  EXPECT_TRUE(omissions_of({}).empty());
}

TEST(OmissionColumns, SeventyOneDrawsFromTwoBeforeTheCursorAreFilledAndTheCursorStays) {
  app_context ctx;
  fill(ctx, 200, {1, 2, 1, 3, 3, 4, 2});
  t_s_dm& ds = ctx.draw_store;
  // work_ref reaches a record by number without moving the cursor. The -1 is no possible omission,
  // so a record that still holds it was not written.
  for (int r = 1; r <= 200; ++r) ds.work_ref(r, omission_column) = -1;
  ds.go_to(50);
  const omission_trend_data d = compute_omission_columns(ctx, 36);
  EXPECT_EQ(ds.recno(), 50);
  EXPECT_EQ(ds.work_at(47, omission_column), -1);
  EXPECT_EQ(ds.work_at(119, omission_column), -1);
  // The expected omissions need the whole history, since a value's last occurrence may lie before
  // record 48. The vector counts from 0 and records from 1: record r is o[r - 1], the draw before
  // it o[r - 2].
  const std::vector<std::int32_t> o = omissions_of(series_of_test(ctx));
  for (int r = 48; r <= 118; ++r) {
    EXPECT_EQ(ds.work_at(r, omission_column), o[static_cast<std::size_t>(r - 1)]) << r;
    EXPECT_EQ(ds.work_at(r, omission_change_column),
              std::abs(o[static_cast<std::size_t>(r - 1)] - o[static_cast<std::size_t>(r - 2)]))
        << r;
  }
  // 36 draws shown means the cursor's own and 36 after it, records 50 .. 86, although the columns
  // are filled from 48 to 118.
  ASSERT_EQ(d.omission.size(), 37u);
  EXPECT_EQ(d.window.records.front(), 50);
  EXPECT_EQ(d.omission[0], o[49]);
  EXPECT_EQ(d.change[1], std::abs(o[50] - o[49]));
}

TEST(OmissionTrend, TheChartsEndAtTheLastDrawAndALimitedAxisEndsAtItsValue) {
  app_context ctx;
  // Value 7 once in 150 draws, else 1 and 2 in turn: an omission of 150 at the last.
  std::vector<std::int32_t> v;
  for (int i = 0; i < 200; ++i) v.push_back(i % 2 + 1);
  // These are records 49 and 200; records 50 .. 199 lie between them, which makes the 150.
  v[48] = 7;
  v[199] = 7;
  fill(ctx, 200, v);
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(164);
  omission_trend_options o;
  o.shown = 66;
  const omission_trend_data d = compute_omission_columns(ctx, 66);
  const chart_scene dynamic = omission_trend_scene(d, o, 1000, 600);
  ASSERT_EQ(dynamic.panels.size(), 2u);
  const chart_panel& up = dynamic.panels[0];
  const chart_panel& down = dynamic.panels[1];
  EXPECT_EQ(up.title, "遗漏值");
  EXPECT_EQ(down.title, "遗漏值振幅");
  // Each panel has half of the 600: y0 is 30 above the lower edge of its half, at 270 and 570.
  EXPECT_EQ(up.layout.y0, 270);
  EXPECT_EQ(down.layout.y0, 570);
  EXPECT_EQ(up.layout.height, 250);
  // The axis runs from 164 to 230, but the history ends at 200: 37 points, and the rest of the
  // plot stays empty.
  ASSERT_EQ(up.lines[0].points.size(), 37u);
  EXPECT_EQ(up.lines[0].points.back().x, 200);
  EXPECT_EQ(up.lines[0].points.back().y, 150);
  // The first point has no label although its omission is 1; labels begin with the second.
  EXPECT_EQ(up.lines[0].points.front().text, "");
  EXPECT_EQ(up.lines[0].points[1].text, "1");
  EXPECT_EQ(up.lines[0].text_anchor, "0");
  EXPECT_EQ(down.lines[0].points.back().y, 149);  // from the 1 before
  EXPECT_EQ(up.x.min, 164);
  EXPECT_EQ(up.x.max, 230);
  // Dynamic: the largest of 67 draws from the cursor, 150, gives steps of 16.
  EXPECT_EQ(up.y.label_step, 16);
  EXPECT_EQ(up.y.ymax, 160);
  // The lower panel takes the upper one's scale. Its own largest change, 149, would give steps of
  // 149 div 10 + 1 = 15 and a top of 150.
  EXPECT_EQ(down.y.ymax, 160);

  o.limited = true;
  o.y_max = 100;
  const chart_scene limited = omission_trend_scene(d, o, 1000, 600);
  const y_axis& y = limited.panels[0].y;
  EXPECT_EQ(y.ymax, 100);
  // 100 div 10 + 1 = 11. The ninth label is 99; a tenth, 110, would lie beyond the axis.
  EXPECT_EQ(y.label_step, 11);
  EXPECT_EQ(y.labels.at(8), "99");
  // 150 stands on the plot's top edge with its own label, not over the
  // lower panel.
  EXPECT_EQ(limited.panels[0].lines[0].points.back().y, 100);
  EXPECT_EQ(limited.panels[0].lines[0].points.back().text, "150");
  // The change of 149 is held to the edge in the same way.
  EXPECT_EQ(limited.panels[1].lines[0].points.back().y, 100);
}

TEST(OmissionTrend, AnEmptyHistoryGivesNoPoints) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  const omission_trend_data d = compute_omission_columns(ctx, 36);
  EXPECT_TRUE(d.omission.empty());
  // The scene keeps its panels and their line without data, so indexing them here is valid.
  EXPECT_TRUE(omission_trend_scene(d, {}, 800, 400).panels[0].lines[0].points.empty());
}

std::vector<std::int32_t> issues_from(std::int32_t first, int n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), first);
  return v;
}

TEST(ValueOccurrences, EachOccurrenceWithTheOmissionBeforeItAndTheCurrentOneLast) {
  const std::vector<std::int32_t> values = {1, 2, 1, 1, 3, 2};
  const std::vector<std::int32_t> issues = issues_from(2020001, 6);
  struct list_case {
    std::int32_t v;
    std::vector<std::pair<std::int32_t, std::int32_t>> want;
  };
  // Value 1 came at draws 1, 3 and 4 with 0, 1 and 0 draws before each; draws 5 and 6 without it
  // close its list as 2 at the last issue.
  const list_case cases[] = {
      {1, {{2020001, 0}, {2020003, 1}, {2020004, 0}, {2020006, 2}}},  // the current omission at the last
      {2, {{2020002, 1}, {2020006, 3}}},                              // held by the last draw: no extra entry
      {9, {{2020006, 6}}},                                            // never: every draw
      {-999, {{2020006, 6}}},
  };
  for (const list_case& c : cases) {
    const value_occurrence_list l = list_value_occurrences(issues, values, c.v);
    ASSERT_EQ(l.entries.size(), c.want.size()) << c.v;
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(l.entries[i].issue, c.want[i].first) << c.v;
      EXPECT_EQ(l.entries[i].omission, c.want[i].second) << c.v;
    }
    EXPECT_EQ(l.first, 1);
  }
  // The current omission sets the scale too, so its point stays on the plot.
  EXPECT_EQ(list_value_occurrences(issues, values, 9).largest, 6);
  // Without draws there is no last issue to carry a current omission, so not even that entry
  // appears.
  EXPECT_TRUE(list_value_occurrences({}, {}, 1).entries.empty());
}

TEST(ValueOccurrences, MoreThanThirtySixShowTheLastThirtySix) {
  std::vector<std::int32_t> values(100);
  for (int i = 0; i < 100; ++i) values[static_cast<std::size_t>(i)] = i % 2;
  const value_occurrence_list l = list_value_occurrences(issues_from(2020001, 100), values, 0);
  ASSERT_EQ(l.entries.size(), 51u);  // 50 occurrences and the current omission of 1
  // first counts from 1: 51 - 36 + 1 = 16, so entries 16 .. 51 are shown.
  EXPECT_EQ(l.first, 16);
  const chart_scene s = single_value_trend_scene(l, "0", 1000, 600);
  ASSERT_EQ(s.panels.size(), 2u);
  EXPECT_EQ(s.panels[0].lines[0].points.size(), 36u);
  EXPECT_EQ(s.panels[0].lines[0].points.back().text, "1");
}

TEST(SingleValueTrend, OmissionsAndTheirChangesWithTheIssueInTwoPieces) {
  const std::vector<std::int32_t> values = {5, 1, 1, 5, 2, 2, 2, 5};
  const value_occurrence_list l = list_value_occurrences(issues_from(2020001, 8), values, 5);
  // 5 at issues 1, 4 and 8: omissions 0, 2, 3.
  const chart_scene s = single_value_trend_scene(l, "5", 1000, 600);
  const chart_panel& up = s.panels[0];
  const chart_panel& down = s.panels[1];
  EXPECT_EQ(up.title, "5的遗漏走势");
  EXPECT_EQ(down.title, "5的遗漏振幅走势");
  EXPECT_EQ(up.layout.y0, 265);
  EXPECT_EQ(down.layout.y0, 565);
  EXPECT_EQ(up.layout.height, 240);
  EXPECT_EQ(up.x.max, 36);
  // The x axis counts occurrences, not draws, so it has no labels of its own; the issues stand
  // below the points as notes.
  EXPECT_TRUE(up.x.labels.empty());
  // The largest omission is 3: 3 div 10 + 1 = 1, and ten steps of 1 end at 10.
  EXPECT_EQ(up.y.ymax, 10);
  EXPECT_EQ(*up.middle, 5);
  std::vector<std::int32_t> ys, changes;
  for (const chart_point& p : up.lines[0].points) ys.push_back(p.y);
  for (const chart_point& p : down.lines[0].points) changes.push_back(p.y);
  EXPECT_EQ(ys, (std::vector<std::int32_t>{0, 2, 3}));
  // The first occurrence has none before it and stands at 0; then 2 - 0 and 3 - 2.
  EXPECT_EQ(changes, (std::vector<std::int32_t>{0, 2, 1}));
  EXPECT_EQ(up.lines[0].points[0].text, "0");  // every point carries its value
  // Two notes for each of the three points. Notes 2 and 3 belong to the second, issue 2020004, its
  // number within the year 20 lower than the year.
  ASSERT_EQ(up.notes.size(), 6u);
  EXPECT_EQ(up.notes[2].text, "2020");
  EXPECT_EQ(up.notes[3].text, "004");
  EXPECT_EQ(up.notes[3].dy, 20);
}

TEST(ValueChoice, TheRangeIsOfferedValueByValueUpToTheListsCapacity) {
  EXPECT_EQ(value_choice_items(-2, 1), (std::vector<std::string>{"-2", "-1", "0", "1"}));
  EXPECT_TRUE(value_choice_note(-2, 1).empty());
  const std::vector<std::string> wide = value_choice_items(-999, 2000000000);
  ASSERT_EQ(wide.size(), static_cast<std::size_t>(value_choice_capacity));
  // From -999 the 2001 items end at -999 + 2000 = 1001.
  EXPECT_EQ(wide.back(), "1001");
  EXPECT_NE(value_choice_note(-999, 2000000000).find("2001"), std::string::npos);
  // The range ends at the largest 32-bit value, where a counter of that width could not step past
  // the end to finish the loop.
  EXPECT_EQ(value_choice_items(2147483640, 2147483647).size(), 8u);
}

}  // namespace
}  // namespace tesmira

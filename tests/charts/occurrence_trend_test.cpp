/*
 * Checks the two-panel omission chart, from choosing the first visible entry to the points and
 * notes of the scene. Entry positions count from 1 throughout. The upper panel plots the
 * omissions, the lower one the distance between each omission and the one before it.
 */
#include "charts/occurrence_trend.h"

#include <gtest/gtest.h>

namespace tesmira {
namespace {

// Odd positions hold i and even ones 3 * i, giving 1, 6, 3, 12, 5, so neighbours differ and the
// amplitudes can be told from the omissions.
std::vector<occurrence_entry> entries(std::int32_t n) {
  std::vector<occurrence_entry> e;
  for (std::int32_t i = 1; i <= n; ++i) e.push_back({2007000 + i, i % 2 == 0 ? 3 * i : i});
  return e;
}

TEST(occurrence_trend, the_last_view_ends_on_the_last_entry) {
  struct row {
    std::size_t entries;
    std::int32_t first;
  };
  // With a window of 36, 100 entries start at 100 - 36 + 1 = 65; shorter lists, even an empty one,
  // stay at 1.
  for (const row r : {row{0, 1}, row{1, 1}, row{36, 1}, row{37, 2}, row{100, 65}})
    EXPECT_EQ(last_occurrence_view(r.entries), r.first) << r.entries;
}

TEST(occurrence_trend, omissions_over_amplitudes_with_the_issue_in_two_lines) {
  const std::vector<occurrence_entry> e = entries(40);
  const chart_scene s = occurrence_trend_scene(e, 80, 5, "07", 1000, 800);
  ASSERT_EQ(s.panels.size(), 2u);
  const chart_panel& upper = s.panels[0];
  const chart_panel& lower = s.panels[1];
  EXPECT_EQ(upper.title, "07的遗漏走势");
  EXPECT_EQ(lower.title, "07的遗漏振幅走势");
  EXPECT_EQ(upper.layout.y0, 800 / 2 - 35);
  EXPECT_EQ(lower.layout.y0, 800 - 35);
  EXPECT_EQ(upper.x.max, occurrence_trend_window);
  EXPECT_EQ(upper.y.label_step, 9);  // 80 div 10 + 1
  EXPECT_EQ(upper.middle, 45.0);
  ASSERT_EQ(upper.lines[0].points.size(), 36u);
  // Entry 5 (omission 5) first; its amplitude against entry 4 (12).
  EXPECT_EQ(upper.lines[0].points[0].y, 5);
  // The sign is dropped: 5 - 12 counts as 7.
  EXPECT_EQ(lower.lines[0].points[0].y, 7);
  EXPECT_EQ(lower.lines[0].points[0].text, "7");
  // Issue 2007005 is split into its year and its three-digit number.
  EXPECT_EQ(upper.notes[0].text, "2007");
  EXPECT_EQ(upper.notes[1].text, "005");
}

TEST(occurrence_trend, a_short_list_fills_part_of_the_window_and_a_first_below_one_starts_at_the_first) {
  const std::vector<occurrence_entry> e = entries(3);
  const chart_scene s = occurrence_trend_scene(e, 6, 0, "5", 600, 400);
  ASSERT_EQ(s.panels[0].lines[0].points.size(), 3u);
  EXPECT_EQ(s.panels[0].lines[0].points[0].y, 1);
  // The first amplitude is the omission itself.
  EXPECT_EQ(s.panels[1].lines[0].points[0].y, 1);
  // An empty list, or a first position past the end (4 of 3), still yields panels, only without
  // points.
  EXPECT_TRUE(occurrence_trend_scene({}, 0, 1, "5", 600, 400).panels[0].lines[0].points.empty());
  EXPECT_TRUE(occurrence_trend_scene(e, 6, 4, "5", 600, 400).panels[0].lines[0].points.empty());
}

TEST(occurrence_trend, amplitudes_outside_the_entries_are_nought) {
  const std::vector<occurrence_entry> e = entries(4);
  EXPECT_EQ(occurrence_amplitude(e, 0), 0);
  EXPECT_EQ(occurrence_amplitude(e, 1), 1);
  // 6 after 1 gives 5; positions 0 and 5 lie just outside the four entries.
  EXPECT_EQ(occurrence_amplitude(e, 2), 5);
  EXPECT_EQ(occurrence_amplitude(e, 5), 0);
}

}  // namespace
}  // namespace tesmira

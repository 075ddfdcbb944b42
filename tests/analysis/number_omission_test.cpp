#include "analysis/number_omission.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

struct number_omission : ::testing::Test {
  app_context ctx;
  void SetUp() override { test::use_kind(ctx, 6, 1, 33, 1, 1, 16); }
  // Draws holding `number` where `holds` says so, the others 20..25.
  void history(const std::vector<bool>& holds, std::int32_t number = 7) {
    test::history_rows rows;
    for (bool h : holds) rows.push_back({h ? number : 19, 20, 21, 22, 23, 24, number});
    test::fill_history(ctx, rows);
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> entries(std::int32_t number = 7) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const auto& e : collect_number_omissions(ctx.draw_store, 6, number).entries)
      out.emplace_back(e.issue - test::default_first_issue, e.omission);
    return out;
  }
};

using pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST_F(number_omission, entries_count_the_draws_missed_before_each_hit_and_now) {
  struct row {
    std::vector<bool> holds;
    pairs expected;  // issue offset, omission
  };
  const row rows[] = {
      // Drawn in the last draw: no extra entry.
      {{false, true, false, false, true}, {{1, 1}, {4, 2}}},
      // Drawn only in the first: the current omission follows.
      {{true, false, false, false}, {{0, 0}, {3, 3}}},
      // Two hits in a row: the second has omission 0.
      {{false, false, true, true}, {{2, 2}, {3, 0}}},
      // Never drawn: one entry holding every draw.
      {{false, false, false}, {{2, 3}}},
  };
  for (const row& r : rows) {
    history(r.holds);
    EXPECT_EQ(entries(), r.expected);
  }
  // The special number is not a main number.
  history({false, false});
  EXPECT_EQ(entries(7), (pairs{{1, 2}}));
}

TEST_F(number_omission, amplitudes_and_the_first_entry_shown) {
  history({false, false, true, true, false});
  const number_omissions n = collect_number_omissions(ctx.draw_store, 6, 7);
  ASSERT_EQ(n.entries.size(), 3u);
  EXPECT_EQ(number_omission_amplitude(n, 1), 2);
  EXPECT_EQ(number_omission_amplitude(n, 2), 2);  // the second hit: 0 after 2
  EXPECT_EQ(number_omission_amplitude(n, 3), 1);
  EXPECT_EQ(n.largest, 2);
  EXPECT_EQ(n.first_shown, 1);

  std::vector<bool> hundred(100, true);
  history(hundred);
  EXPECT_EQ(collect_number_omissions(ctx.draw_store, 6, 7).first_shown, 65);
}

TEST_F(number_omission, a_history_longer_than_ten_thousand_hits_keeps_every_entry) {
  // More entries than the fixed table of old could hold.
  std::vector<bool> holds(12001, true);
  holds.back() = false;
  history(holds);
  const number_omissions n = collect_number_omissions(ctx.draw_store, 6, 7);
  ASSERT_EQ(n.entries.size(), 12001u);
  EXPECT_EQ(n.entries.back().omission, 1);
  EXPECT_EQ(n.first_shown, 12001 - 35);
}

TEST_F(number_omission, the_scene_shows_36_entries_from_the_first_shown_with_their_issues) {
  std::vector<bool> holds;
  for (int i = 0; i < 40; ++i) holds.push_back(i % 3 == 0);
  history(holds);
  const number_omissions n = collect_number_omissions(ctx.draw_store, 6, 7);
  const chart_scene s = number_omission_scene(n, 2, "7", 1000, 800);
  ASSERT_EQ(s.panels.size(), 2u);
  EXPECT_EQ(s.panels[0].title, "7的遗漏走势");
  EXPECT_EQ(s.panels[1].title, "7的遗漏振幅走势");
  EXPECT_EQ(s.panels[0].layout.y0, 800 / 2 - 35);
  EXPECT_EQ(s.panels[1].layout.y0, 800 - 35);
  // Largest omission 2: s = 1, labels 1 .. 10, the purple line at 5.
  EXPECT_EQ(s.panels[0].y.labels.front(), "1");
  EXPECT_EQ(s.panels[0].y.labels.back(), "10");
  EXPECT_EQ(s.panels[0].middle, 5.0);
  const auto& pts = s.panels[0].lines[0].points;
  ASSERT_EQ(pts.size(), n.entries.size() - 1);  // 14 entries from the second
  EXPECT_EQ(pts[0].x, 1);
  EXPECT_EQ(pts[0].y, 2);
  EXPECT_EQ(s.panels[1].lines[0].points[0].y, 2);  // entry 2 after entry 1's 0
  // Issue 2020004 of entry 2 in two lines: "2020" and "004".
  EXPECT_EQ(s.panels[0].notes[0].text, "2020");
  EXPECT_EQ(s.panels[0].notes[1].text, "004");
  EXPECT_EQ(s.panels[0].notes[1].dy, 20);

  history(std::vector<bool>(20, false));
  const number_omissions big = collect_number_omissions(ctx.draw_store, 6, 7);
  EXPECT_EQ(number_omission_scene(big, 1, "7", 1000, 800).panels[0].y.label_step, 3);  // 20 div 10 + 1
}

}  // namespace
}  // namespace tesmira

/*
 * Builds wheels through the fixture's filter run over small pools and checks tickets, coverage
 * figures and messages. wheel() starts the run and returns its report, and the tickets are then
 * read from the same fixture. For the guarantee, subsets() and inside() count by brute force which
 * draws no ticket serves, independently of the engine's own figures. Further tests cover bankers,
 * a wheel with a sum condition and the question asked before a wide wheel.
 */
#include "combine/wheels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "combine/filter_run.h"
#include "filter_fixture.h"

namespace tesmira {
namespace {

using test::filter_fixture;
using outcome = filter_run_result::outcome;
using rows = std::vector<std::vector<int>>;

// The selection, bankers and conditions must be set on the fixture before the call. The tickets
// stay in the fixture, so read f.results() before its next run. The default button builds the
// wheel without testing the conditions.
filter_run_result wheel(filter_fixture& f, const char* type, run_button button = run_button::filter) {
  run_options o;
  o.kind = run_kind::wheel;
  o.button = button;
  o.wheel_text = type;
  return f.run(o);
}

// Every `size`-subset of the numbers.
std::vector<std::vector<int>> subsets(const std::vector<int>& numbers, int size) {
  std::vector<std::vector<int>> out;
  const int n = static_cast<int>(numbers.size());
  // Each mask stands for one choice of numbers. The shift needs fewer than 32 numbers, and the
  // work doubles with each one: ten numbers give 1024 masks. The subsets keep the input's order,
  // so sorted input gives the sorted lists that inside() needs.
  for (unsigned m = 0; m < (1u << n); ++m) {
    if (__builtin_popcount(m) != size) continue;
    std::vector<int> s;
    for (int i = 0; i < n; ++i)
      if (m >> i & 1u) s.push_back(numbers[static_cast<std::size_t>(i)]);
    out.push_back(s);
  }
  return out;
}

// std::includes requires both lists in ascending order.
bool inside(const std::vector<int>& small, const std::vector<int>& ticket) {
  return std::includes(ticket.begin(), ticket.end(), small.begin(), small.end());
}

TEST(wheels, over_one_to_seven_as_the_page_builds_them) {
  struct expected {
    const char* type;
    std::size_t tickets;
    rows first;
    bool complete;
    std::int64_t targets, covered;
  };
  const expected cases[] = {
      // Every other candidate shares five numbers with the first ticket and is discarded.
      {"中六保五", 1, {{2, 3, 4, 5, 6, 7}}, false, 21, 6},
      {"中五保五", 6, {{2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6}}, true, 21, 21},
      {"中四保四", 5, {{2, 3, 4, 5, 6, 7}}, true, 35, 35},
  };
  for (const expected& c : cases) {
    SCOPED_TRACE(c.type);
    filter_fixture f(6, 1, 33);
    f.select_only({1, 2, 3, 4, 5, 6, 7});
    const filter_run_result r = wheel(f, c.type);
    ASSERT_EQ(r.result, outcome::completed);
    const rows got = f.results();
    // This has to stop the test on a mismatch, because the next line cuts the expected first
    // tickets out of the list.
    ASSERT_EQ(got.size(), c.tickets);
    EXPECT_EQ(rows(got.begin(), got.begin() + static_cast<long>(c.first.size())), c.first);
    ASSERT_TRUE(r.wheel);
    EXPECT_EQ(r.wheel->complete, c.complete);
    // Targets are the sets of kept size over the pool: 21 fives or 35 fours of seven numbers. A
    // single ticket of six holds 6 of those fives, which is the covered count in the first case.
    EXPECT_EQ(r.wheel->targets, c.targets);
    EXPECT_EQ(r.wheel->targets_covered, c.covered);
    EXPECT_EQ(r.wheel->tickets, static_cast<std::int32_t>(c.tickets));
  }
}

TEST(wheels, the_six_keep_five_packing_reports_its_guarantee) {
  filter_fixture f(6, 1, 33);
  f.select_only({1, 2, 3, 4, 5, 6, 7});
  const filter_run_result r = wheel(f, "中六保五");
  // Any six of 1 .. 7 share five numbers with 02 .. 07, though 15 of the 21
  // five-number targets lie in no ticket.
  EXPECT_EQ(r.wheel->guarantee_sets, 7);
  EXPECT_TRUE(r.wheel->guarantee_holds());
  EXPECT_FALSE(r.wheel->complete);
  // The promise is kept: no box, only the status line's count of targets.
  EXPECT_EQ(r.notice, "");
  EXPECT_TRUE(f.sink.messages.empty());
  EXPECT_NE(r.status.find("覆盖目标6/21"), std::string::npos) << r.status;

  // Over nine numbers the packing leaves draws with no ticket holding five of them.
  filter_fixture g(6, 1, 33);
  g.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9});
  const filter_run_result s = wheel(g, "中六保五");
  EXPECT_EQ(s.wheel->guarantee_sets, 84);
  std::int64_t missed = 0;
  // There are 84 ways to draw six of nine. A draw is served when at least one of its six fives
  // lies in some ticket; the others are counted as missed and must equal the engine's figure.
  for (const auto& draw : subsets({1, 2, 3, 4, 5, 6, 7, 8, 9}, 6)) {
    bool held = false;
    for (const auto& t : g.results())
      for (const auto& five : subsets(draw, 5)) held = held || inside(five, t);
    if (!held) ++missed;
  }
  EXPECT_EQ(s.wheel->guarantee_missed, missed);
  // The notice appears only when the guarantee fails, and it then names the number of draws, the
  // missed ones and the tickets.
  if (missed > 0) {
    EXPECT_EQ(s.notice, "中六保五的保证不成立：共84组6个号码中，有" + std::to_string(missed) +
                            "组开出时没有一注含其中5个（" + std::to_string(s.wheel->tickets) + "注）。");
  } else {
    EXPECT_EQ(s.notice, "");
  }
}

// 中六保四 is a packing too: over ten numbers it leaves targets uncovered
// and still gives every drawn six four numbers in some ticket.
TEST(wheels, a_packing_that_keeps_its_guarantee_tells_nothing) {
  filter_fixture f(6, 1, 33);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const filter_run_result r = wheel(f, "中六保四");
  ASSERT_EQ(r.result, outcome::completed);
  std::int64_t missed = 0;
  // Here a draw of six is served by any one of its 15 fours. This is weaker than covering every
  // four, so targets can stay uncovered while no draw is missed.
  for (const auto& draw : subsets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6)) {
    bool held = false;
    for (const auto& t : f.results())
      for (const auto& four : subsets(draw, 4)) held = held || inside(four, t);
    if (!held) ++missed;
  }
  EXPECT_EQ(r.wheel->guarantee_missed, missed);
  EXPECT_LT(r.wheel->targets_covered, r.wheel->targets);
  EXPECT_EQ(r.notice.empty(), missed == 0) << r.notice;
  // 210 is the number of fours in ten numbers, the targets of this type.
  EXPECT_NE(r.status.find("覆盖目标" + std::to_string(r.wheel->targets_covered) + "/210"), std::string::npos)
      << r.status;
}

TEST(wheels, every_complete_wheel_holds_every_target_and_its_guarantee) {
  const std::vector<int> pool = {3, 5, 8, 11, 14, 17, 20, 26, 31};
  for (const char* type : {"中五保五", "中四保四", "中五保四", "中六保四"}) {
    SCOPED_TRACE(type);
    filter_fixture f(6, 1, 33);
    f.select_only({3, 5, 8, 11, 14, 17, 20, 26, 31});
    const filter_run_result r = wheel(f, type);
    ASSERT_EQ(r.result, outcome::completed);
    const rows tickets = f.results();
    ASSERT_FALSE(tickets.empty());
    std::set<std::vector<int>> distinct(tickets.begin(), tickets.end());
    // A ticket written twice would make the set smaller than the list.
    EXPECT_EQ(distinct.size(), tickets.size());
    for (const auto& t : tickets) {
      EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
      for (int n : t) EXPECT_NE(std::find(pool.begin(), pool.end(), n), pool.end());
    }
    const wheel_type wt = *wheel_type_of(type);
    std::int64_t missed = 0;
    // The draw size and the kept size come from the type: for 中六保四 every six of the pool is drawn
    // and one of its fours must lie in a ticket.
    for (const auto& draw : subsets(pool, wheel_drawn(wt))) {
      bool held = false;
      for (const auto& t : tickets)
        for (const auto& part : subsets(draw, wheel_kept(wt))) held = held || inside(part, t);
      if (!held) ++missed;
    }
    EXPECT_EQ(r.wheel->guarantee_missed, missed);
    // In these two types the drawn set is itself a target, so full coverage leaves no draw missed.
    // In the other types the two are different sets, and only the count above is compared.
    if (r.wheel->complete && (wt == wheel_type::five_five || wt == wheel_type::four_four)) {
      EXPECT_EQ(missed, 0);
    }
  }
}

TEST(wheels, bankers_are_in_every_ticket_and_too_few_numbers_give_none) {
  filter_fixture f(6, 1, 33);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8});
  // A banker that is not selectable is placed all the same.
  f.bankers({9});
  const filter_run_result r = wheel(f, "中五保五");
  ASSERT_FALSE(f.results().empty());
  for (const auto& t : f.results()) EXPECT_NE(std::find(t.begin(), t.end(), 9), t.end());
  EXPECT_TRUE(r.wheel->complete);

  // Five numbers cannot fill a ticket of six. The run still completes, with an empty list and its
  // one target, the five numbers themselves, uncovered.
  filter_fixture g(6, 1, 33);
  g.select_only({1, 2, 3, 4, 5});
  const filter_run_result s = wheel(g, "中五保五");
  EXPECT_EQ(s.result, outcome::completed);
  EXPECT_TRUE(g.results().empty());
  EXPECT_FALSE(s.wheel->complete);
  EXPECT_EQ(s.wheel->targets, 1);
}

TEST(wheels, the_filtered_wheel_keeps_only_tickets_that_pass_the_test) {
  filter_fixture f(6, 1, 33);
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30}, {4, 8, 16, 22, 27, 31}});
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // 和值 (slot 25) 25 .. 40 only.
  std::initializer_list<int> sums = {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
  // Tickets from 1 to 10 add up to between 21 and 45, so the band cuts off sums at both ends.
  f.tick(25, sums);
  const filter_run_result r = wheel(f, "中五保五", run_button::filter_then);
  ASSERT_EQ(r.result, outcome::completed);
  ASSERT_FALSE(f.results().empty());
  for (const auto& t : f.results()) {
    // Each ticket is put to the fixture's test again and its sum is added up by hand, so the check
    // does not rest on the wheel's own filtering.
    EXPECT_TRUE(f.keeps(t)) << t[0] << " " << t[5];
    int sum = 0;
    for (int n : t) sum += n;
    EXPECT_TRUE(sum >= 25 && sum <= 40);
  }
  // Without the test the same wheel has tickets above 40.
  filter_fixture g(6, 1, 33);
  g.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  wheel(g, "中五保五");
  EXPECT_NE(g.results(), f.results());
}

TEST(wheels, a_wide_wheel_asks_first_and_a_no_ends_the_run_with_the_draws_intact) {
  filter_fixture f(6, 1, 33);
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30}, {4, 8, 16, 22, 27, 31}, {2, 9, 15, 21, 28, 33}});
  // Copied before the runs, to compare the draws field by field once the run has been refused.
  const auto before = f.records();
  f.select_only({1, 2, 3, 4, 5, 6, 7});
  f.run();  // a list to keep
  const auto rows = f.results();
  // 21 numbers bring up the question, and the 20 further down do not.
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
  int asked = 0;
  run_options o;
  o.kind = run_kind::wheel;
  o.back_test_issue = "2020002";
  // The answer is no, and the counter shows how often it was asked. The same options serve the
  // last run, where the counter staying at 1 proves that nothing was asked.
  o.confirm_wide_wheel = [&] {
    ++asked;
    return false;
  };
  const filter_run_result r = f.run(o);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(r.result, outcome::cancelled);
  // The refused run leaves the earlier tickets in place, so the question comes before the old list
  // is cleared.
  EXPECT_EQ(f.results(), rows);
  const auto after = f.records();
  // The sizes must match before the loop reads both lists by one index.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].f, before[i].f);

  // Twenty numbers ask nothing.
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  o.wheel_text = "中六保五";
  EXPECT_EQ(f.run(o).result, outcome::completed);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace tesmira

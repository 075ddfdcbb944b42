/*
 * Checks a complete filter run from the outside: what it keeps, what it reports, and what it
 * leaves behind in the engine and the draw store. A typical test builds a filter_fixture, loads a
 * history, sets conditions, runs, and compares the outcome with snapshots taken beforehand.
 * Several tests run more than once on one fixture, because the list of an earlier run is what a
 * refused or failed run must leave in place. Many expected counts are small binomials, such as 7
 * for six numbers out of seven, while the real-data test works out its own.
 */
#include "combine/filter_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "combine/fast_filter.h"
#include "combine/restore_points.h"
#include "filter_fixture.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

using test::filter_fixture;
using outcome = filter_run_result::outcome;

// Six main numbers and one special number per draw. The tests address these draws by issue, with
// 2020001 as the first, so changing the rows or their order shifts what a back-test cut leaves
// visible.
void default_history(filter_fixture& f) {
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30, 3},
                             {4, 8, 16, 22, 27, 31, 9},
                             {2, 9, 15, 21, 28, 33, 5},
                             {3, 6, 10, 19, 24, 32, 12},
                             {5, 11, 14, 18, 26, 29, 1}});
}

// The size check guards the indexing below it. Being an ASSERT in a helper, it leaves only this
// function, and the calling test carries on.
void expect_same_records(const std::vector<draw_record>& a, const std::vector<draw_record>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].f, b[i].f) << "record " << i + 1;
}

// The first run fills the list with all 10 triples of 1 to 5. The refused run must leave those 10
// alone although the selection has changed, and must take the forecast row out, bringing the draws
// from 3 back to 2. The same call then completes and keeps the single triple 1 2 3.
TEST(filter_run, a_forecast_row_is_removed_and_the_run_refused) {
  filter_fixture f(3, 1, 5);
  test::fill_history(f.ctx, {{1, 2, 3}, {2, 3, 4}});
  f.run();
  ASSERT_EQ(f.engine.main_result_count(), 10);
  test::append_draw(f.ctx, forecast_issue, {1, 2, 3});
  f.select_only({1, 2, 3});

  const filter_run_result r = f.run();
  EXPECT_EQ(r.result, outcome::forecast_refused);
  EXPECT_EQ(r.message, forecast_refusal_message);
  EXPECT_EQ(f.sink.messages, std::vector<std::string>{std::string(forecast_refusal_message)});
  EXPECT_EQ(f.ctx.draw_store.count(), 2);
  EXPECT_EQ(f.engine.main_result_count(), 10);  // the list as it was

  EXPECT_EQ(f.run().result, outcome::completed);
  EXPECT_EQ(f.engine.main_result_count(), 1);
}

TEST(filter_run, a_blank_bound_stops_before_the_cut_and_enables_continued_filtering) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.tick(34, {});
  f.model.main.bzc_from = "  ";
  f.model.main.bzc_to = "9";
  run_options o;
  o.back_test_issue = "2020002";
  const filter_run_result r = f.run(o);
  EXPECT_EQ(r.result, outcome::bounds_missing);
  EXPECT_EQ(r.message, "标准差还未确定范围");
  EXPECT_TRUE(f.engine.continue_enabled);
  EXPECT_EQ(f.ctx.draw_store.count(), 5);

  // Slot 34 has to be off, or its blank bound would be reported again before slot 35 is looked at.
  // Only the lower bound is filled in here, so one given side is not enough.
  f.model.set_classic(34, false);
  f.tick(35, {});
  f.model.main.lsxs_from = "10";
  EXPECT_EQ(f.run().message, "离散系数还未确定范围");
}

TEST(filter_run, the_cut_hides_the_later_draws_and_restores_them) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  // The cursor is moved off the last draw on purpose, so that the run has a position to put back
  // and not just the records.
  f.ctx.draw_store.go_to(2);
  const auto before = f.records();
  // 重号个数 against the last draw before the cut (04 08 16 22 27 31).
  f.select_only({4, 8, 16, 22, 27, 31, 33});
  // Seven selectable numbers give seven combinations. Requiring six repeats leaves the one without
  // 33, and only if the comparison uses draw 2 and not draw 5, the last in the full history.
  f.tick(6, {6});
  run_options o;
  o.back_test_issue = "2020003";
  const filter_run_result r = f.run(o);
  EXPECT_EQ(r.result, outcome::completed);
  EXPECT_EQ(f.results(), (std::vector<std::vector<int>>{{4, 8, 16, 22, 27, 31}}));
  expect_same_records(f.records(), before);
  EXPECT_EQ(f.ctx.draw_store.recno(), 2);
  // The cut takes the named issue itself as well as the later ones: draws 3, 4 and 5 were held
  // back.
  EXPECT_EQ(f.ctx.held_draw_store.count(), 3);

  // With the first issue the history is empty during the run.
  o.back_test_issue = "2020001";
  // With no earlier draw there is nothing to repeat, so the slot is switched off and all seven
  // combinations are expected.
  f.model.set_classic(6, false);
  EXPECT_EQ(f.run(o).kept, 7);
  expect_same_records(f.records(), before);
}

// An error in the middle of a run: the cut draws come back, the test row goes.
TEST(filter_run, a_conversion_error_mid_run_restores_the_draw_store) {
  struct error_case {
    const char* name;
    void (*set)(condition_model&);
  };
  // Two different sources of the same failure: a band limit that is not a number, and a formula
  // literal one above 2147483647, the largest 32-bit signed value.
  const error_case cases[] = {
      {"band text", [](condition_model& m) {
         m.main.rcnum_limit = true;
         m.main.rcnum_to = "x";
       }},
      {"throwing formula", [](condition_model& m) {
         m.set_custom_on(true);
         m.main.red_custom_indicators.count = 1;
         m.main.red_custom_indicators.node(1).formula = "z_hz+2147483648";
         m.custom_values(1).add(1);
       }},
  };
  for (const error_case& c : cases) {
    SCOPED_TRACE(c.name);
    filter_fixture f(6, 1, 33, 1, 1, 16);
    default_history(f);
    // Draw 4 is itself among the draws the cut at 2020004 removes, so the cursor can only return
    // to it once the records are back.
    f.ctx.draw_store.go_to(4);
    const auto before = f.records();
    c.set(f.model);
    run_options o;
    o.back_test_issue = "2020004";
    const filter_run_result r = f.run(o);
    EXPECT_EQ(r.result, outcome::conversion_failed);
    EXPECT_NE(r.message.find("不是有效的整数值"), std::string::npos);
    EXPECT_FALSE(f.holds_test_row());
    expect_same_records(f.records(), before);
    EXPECT_EQ(f.ctx.draw_store.recno(), 4);
  }
}

// A condition whose formula raises at the first combination that reaches it:
// the run stops part-way, the user keeps the list of the last run, and the
// box says which condition to mend.
TEST(filter_run, a_run_that_fails_part_way_keeps_the_earlier_list_and_names_the_condition) {
  // The same failing condition is sent through the reference test, the fast test, a wheel and
  // random picks, since each must stop with the same message and the same untouched list.
  struct run_case {
    const char* name;
    bool fast;
    run_kind kind;
  };
  const run_case cases[] = {
      {"generator, reference test", false, run_kind::regular},
      {"generator, fast test", true, run_kind::regular},
      {"wheel whose picks pass the test", true, run_kind::wheel},
      {"random picks of the filtered list", true, run_kind::random_pick},
  };
  for (const run_case& c : cases) {
    SCOPED_TRACE(c.name);
    filter_fixture f(6, 1, 33, 1, 1, 16);
    default_history(f);
    // Eight numbers give 28 combinations of six, the list that has to survive the failing run.
    f.select_only({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(f.run().result, outcome::completed);
    const auto earlier = f.results();
    ASSERT_EQ(earlier.size(), 28u);

    // The first condition lets some combinations through to the second.
    f.add_custom("z_hz", {21, 22, 23, 24, 25});
    f.add_custom("z_hz+2147483648", {1});
    fast_filter fast;
    run_options o;
    if (c.fast) o.test = &fast;
    o.kind = c.kind;
    // The button and the wheel type are set for all four cases, which spares the table two more
    // columns.
    o.button = run_button::filter_then;
    o.wheel_text = "中六保五";
    const filter_run_result r = f.run(o);
    EXPECT_EQ(r.result, outcome::conversion_failed);
    // The message carries the formula as typed, followed by the literal that could not be
    // converted, so the user can tell which of the two conditions failed.
    EXPECT_EQ(r.message, "自定义指标条件 z_hz+2147483648：'2147483648' 不是有效的整数值");
    EXPECT_EQ(f.sink.messages.back(), r.message);
    EXPECT_EQ(f.results(), earlier);
    EXPECT_FALSE(f.holds_test_row());
  }
}

// Covers two kinds of bad issue. Text that is no integer ends the run as a conversion failure,
// while a well-formed issue absent from the history lets the run complete, here with the one
// combination that six numbers allow.
TEST(filter_run, a_back_test_issue_that_is_no_integer_ends_the_run_with_nothing_moved) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  const auto before = f.records();
  run_options o;
  o.back_test_issue = "20x0";
  EXPECT_EQ(f.run(o).result, outcome::conversion_failed);
  expect_same_records(f.records(), before);
  // An issue that is not in the history cuts nothing.
  o.back_test_issue = "2019001";
  f.select_only({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(f.run(o).kept, 1);
  expect_same_records(f.records(), before);
}

// The first draw is stored as 33 1 12 5 20 28, yet it must match the ascending combination 1 5 12
// 20 28 33. Seven numbers give 7 rows with the switch off and 6 with it on. The second draw shares
// no number with the selection, so it cannot remove a row.
TEST(filter_run, history_exclusion_ignores_the_stored_order_and_needs_its_switch) {
  filter_fixture f(6, 1, 33, 1, 1, 16);
  test::fill_history(f.ctx, {{33, 1, 12, 5, 20, 28, 7}, {2, 3, 4, 6, 7, 8, 1}});
  f.select_only({1, 5, 12, 20, 28, 33, 30});
  EXPECT_EQ(f.run().kept, 7);
  f.model.main.not_history = true;
  f.run();
  EXPECT_EQ(f.engine.main_result_count(), 6);
  for (const auto& row : f.results()) EXPECT_NE(row, (std::vector<int>{1, 5, 12, 20, 28, 33}));
}

// The first fixture fails on its five main numbers. The second has six, so the check on the wheel
// type is reached and refuses the text. The back-test issue is set to show that no draw has been
// moved by the time the run is refused.
TEST(filter_run, a_wheel_needs_six_main_numbers_and_a_wheel_type) {
  filter_fixture f(5, 1, 35, 2, 1, 12);
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 3, 4}, {4, 8, 16, 22, 27, 9, 10}, {2, 9, 15, 21, 28, 5, 6}});
  const auto before = f.records();
  run_options o;
  o.back_test_issue = "2020002";
  o.kind = run_kind::wheel;
  filter_run_result r = f.run(o);
  EXPECT_EQ(r.result, outcome::not_available);
  EXPECT_EQ(r.message, wheel_main_count_message);
  expect_same_records(f.records(), before);

  filter_fixture g(6, 1, 33, 1, 1, 16);
  default_history(g);
  o.wheel_text = "中七保六";
  r = g.run(o);
  EXPECT_EQ(r.result, outcome::not_available);
  EXPECT_EQ(r.message, wheel_type_message);
}

// Every refusal comes before the banner text and before the list is
// touched: the user keeps the results of the last run.
TEST(filter_run, a_refused_run_keeps_the_list_and_shows_no_banner) {
  struct refusal {
    const char* name;
    int k, n;
    void (*set)(filter_fixture&, run_options&);
    outcome result;
    std::string_view message;  // empty: the platform's conversion message
  };
  // Each entry changes one thing in an otherwise runnable setup. Captureless lambdas are needed
  // here, because set is a plain function pointer.
  const refusal cases[] = {
      {"wheel for five main numbers", 5, 35, [](filter_fixture&, run_options& o) { o.kind = run_kind::wheel; },
       outcome::not_available, wheel_main_count_message},
      {"typed wheel type naming none", 6, 33,
       [](filter_fixture&, run_options& o) {
         o.kind = run_kind::wheel;
         o.wheel_text = "中七保六";
       },
       outcome::not_available, wheel_type_message},
      {"pick count that is no integer", 6, 33,
       [](filter_fixture&, run_options& o) {
         o.kind = run_kind::random_pick;
         o.pick_count_text = "1 2";
       },
       outcome::conversion_failed, {}},
      {"filtered picks with a count that is no integer", 6, 33,
       [](filter_fixture&, run_options& o) {
         o.kind = run_kind::random_pick;
         o.button = run_button::filter_then;
         o.pick_count_text = "1 2";
       },
       outcome::conversion_failed, {}},
      {"wide wheel not wanted", 6, 33,
       [](filter_fixture& f, run_options& o) {
         // Selects 21 numbers so that the run asks for confirmation, and the callback then
         // declines.
         f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
         o.kind = run_kind::wheel;
         o.confirm_wide_wheel = [] { return false; };
       },
       outcome::cancelled, {}},
      {"blank bound", 6, 33,
       [](filter_fixture& f, run_options&) {
         f.tick(34, {});
         f.model.main.bzc_from = "";
         f.model.main.bzc_to = "5";
       },
       outcome::bounds_missing, deviation_bounds_message},
      {"back-test issue that is no integer", 6, 33,
       [](filter_fixture&, run_options& o) { o.back_test_issue = "20x0"; }, outcome::conversion_failed, {}},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    filter_fixture f(c.k, 1, c.n);
    test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30}, {4, 8, 16, 22, 27, 31}, {2, 9, 15, 21, 28, 33}});
    f.select_only({1, 2, 3, 4, 5, 6, 7, 8});
    // A completed run comes first, so there is a list that a refused run could damage. Its rows
    // and the draws are saved before the case is applied.
    ASSERT_EQ(f.run().result, outcome::completed);
    const auto rows = f.results();
    const auto draws = f.records();
    ASSERT_FALSE(rows.empty());

    run_options o;
    std::vector<std::string> texts;
    // The callback is attached after the first run, so any text collected here comes from the
    // refused one.
    o.on_status = [&](std::string_view t) { texts.emplace_back(t); };
    c.set(f, o);
    const filter_run_result r = f.run(o);
    EXPECT_EQ(r.result, c.result);
    if (!c.message.empty()) EXPECT_EQ(r.message, c.message);
    if (c.result == outcome::conversion_failed) EXPECT_NE(r.message.find("不是有效的整数值"), std::string::npos) << r.message;
    if (c.result == outcome::cancelled) EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(f.results(), rows);
    // The streamed part is evaluated only when the check fails, so front is not called on an empty
    // vector.
    EXPECT_TRUE(texts.empty()) << texts.front();
    expect_same_records(f.records(), draws);
  }
}

// Three texts are expected, two while the run is working and one at the end. The last is built
// from the elapsed time the run itself returned, so the test does not depend on speed, and its
// count of 7 is six numbers out of seven. The restore point is looked up through the ring's tail
// as it stands after the run.
TEST(filter_run, status_texts_and_the_restore_point) {
  testing::temp_folder dir;
  filter_fixture f(6, 1, 33, 1, 1, 16);
  default_history(f);
  f.select_only({1, 2, 3, 4, 5, 6, 7});
  tjlq ring;
  std::vector<std::string> texts;
  run_options o;
  o.restore_ring = &ring;
  o.app_dir = dir.dir();
  o.on_status = [&](std::string_view t) { texts.emplace_back(t); };
  const filter_run_result r = f.run(o);
  ASSERT_EQ(r.result, outcome::completed);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "正在过滤中，请稍候...");
  EXPECT_EQ(texts[1], "超强组号   正在过滤中,请稍候");
  EXPECT_EQ(texts[2], "超强组号  筛选耗时" + std::to_string(r.elapsed_ms) + "毫秒  已得到符合条件的红号组有7个");
  EXPECT_EQ(r.restore_point, restore_point_file(dir.dir(), ring.tail));
  EXPECT_TRUE(file_exists(r.restore_point));
  EXPECT_EQ(f.engine.page_number, 1);
  EXPECT_FALSE(f.engine.hits_valid);
}

// Three of ten numbers give 120 combinations. A limit of 50 stops the run with exactly 50 rows
// kept and the draws restored, while a limit of 120 is filled completely without counting as
// exceeded.
TEST(filter_run, results_beyond_the_row_limit_stop_the_run_with_a_message) {
  filter_fixture f(3, 1, 10);
  test::fill_history(f.ctx, {{1, 2, 3}});
  f.engine.main_results.row_limit = 50;
  const auto before = f.records();
  const filter_run_result r = f.run();
  EXPECT_EQ(r.result, outcome::capacity_exceeded);
  EXPECT_EQ(r.kept, 50);
  EXPECT_NE(r.message.find("内存不足"), std::string::npos);
  EXPECT_FALSE(f.holds_test_row());
  expect_same_records(f.records(), before);
  f.engine.main_results.row_limit = 120;
  EXPECT_EQ(f.run().kept, 120);
}

// --- real data -----------------------------------------------------------------

// The count of an independent brute force over the 6-subsets of the
// selectable numbers, on the history before the back-test issue.
TEST(filter_run, real_history_count_matches_a_brute_force) {
  const test::history_file h = test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt");
  // The cut below uses index 2000, so the file must hold at least 2001 rows.
  ASSERT_GT(h.rows.size(), 2000u);
  filter_fixture f(6, 1, 33, 1, 1, 16);
  test::fill_history_file(f.ctx, h);
  const auto before = f.records();

  // Counted from 0, so rows 0 to 1999 form the visible history and row 1999 is the last draw
  // before the cut.
  const int cut = 2000;  // index of the back-test draw
  // Limits the selection to 1 to 26, which gives 230230 combinations: enough for a varied mix, yet
  // quick for the nested loops.
  const int top = 26;
  f.model.main.main_selectable.fill(0);
  for (int n = 1; n <= top; ++n) f.model.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  // The empty list clears the slot, and the loop then adds 70 to 100 one by one. Both ends are
  // allowed values, which the brute force mirrors by rejecting sums below 70 or above 100.
  f.tick(25, {});
  for (int v = 70; v <= 100; ++v) f.model.classic_values(25)->add(v);  // 和值
  f.tick(2, {2, 3, 4});                                                  // 奇数个数
  f.tick(6, {0, 1});                                                     // 重号个数
  f.tick(34, {});
  f.model.main.bzc_from = "5";
  f.model.main.bzc_to = "8";  // 标准差
  f.tick(42, {0, 1, 2, 3, 4, 5});                                        // 红号一振幅
  f.tick(121, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});                      // 红号一遗漏
  f.model.main.not_history = true;
  run_options o;
  o.back_test_issue = std::to_string(h.issues[cut]);
  const filter_run_result r = f.run(o);
  ASSERT_EQ(r.result, outcome::completed);
  expect_same_records(f.records(), before);

  std::set<std::vector<int>> past;
  for (int j = 0; j < cut; ++j) {
    std::vector<int> s(h.rows[static_cast<std::size_t>(j)].begin(), h.rows[static_cast<std::size_t>(j)].begin() + 6);
    // Sorting gives each past draw the ascending form in which the loops below build their
    // combinations, so the set lookup does not depend on the stored order.
    std::sort(s.begin(), s.end());
    past.insert(s);
  }
  const std::vector<std::int32_t>& last = h.rows[static_cast<std::size_t>(cut - 1)];
  // Omission of a first number v: draws since the latest draw whose first
  // number was v (0 for the draw just before), all of them when none was.
  std::vector<int> first_omission(34, cut);
  // Going from old to new lets a later draw overwrite an earlier one, so the latest occurrence
  // wins. A number first seen in row 1990 and not since gets 1999 - 1990 = 9, which is within the
  // allowed 10.
  for (int j = 0; j < cut; ++j) first_omission[static_cast<std::size_t>(h.rows[static_cast<std::size_t>(j)][0])] = cut - 1 - j;
  std::int32_t expected = 0;
  std::int32_t tested = 0;
  int c[6];
  for (c[0] = 1; c[0] <= top; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= top; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= top; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= top; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= top; ++c[4])
            for (c[5] = c[4] + 1; c[5] <= top; ++c[5]) {
              // Counted before any condition is looked at, because the run's tested figure covers
              // rejected combinations too.
              ++tested;
              int sum = 0, odd = 0, repeat = 0;
              for (int x : c) {
                sum += x;
                odd += x % 2;
                repeat += static_cast<int>(std::count(last.begin(), last.begin() + 6, x));
              }
              double sq = 0;
              for (int x : c) sq += (x - sum / 6.0) * (x - sum / 6.0);
              // The deviation divides by 6, not 5. For 1 2 3 4 5 6 the mean is 3.5, the squares
              // add up to 17.5 and the result is about 1.71, below the lower bound of 5.
              const double dev = std::sqrt(sq / 6);
              if (sum < 70 || sum > 100 || odd < 2 || odd > 4 || repeat > 1 || dev < 5 || dev > 8) continue;
              // Mirrors slots 42 and 121: the first number may differ from that of the last draw
              // by at most 5, and may have been missing for at most 10 draws.
              if (std::abs(c[0] - last[0]) > 5 || first_omission[static_cast<std::size_t>(c[0])] > 10) continue;
              if (past.count(std::vector<int>(c, c + 6))) continue;
              ++expected;
            }
  EXPECT_EQ(r.tested, tested);
  EXPECT_EQ(r.kept, expected);
  // Guards against an agreement that proves little, such as both sides counting zero.
  EXPECT_GT(expected, 100);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// The seam a faster test plugs into: the run prepares it once and the
// generator asks it about every combination.
TEST(filter_run, runs_the_test_it_is_given) {
  // Keeps a combination when position 3 of the test array holds 1. The expected rows show that
  // this position carries the smallest number, so the array runs downwards while the result rows
  // read upwards. The engine pointer is taken in prepare, which therefore has to come before the
  // first test call.
  struct only_with_one final : combination_test {
    int prepared = 0;
    combination_engine* engine = nullptr;
    void prepare(app_context&, combination_engine& e, const condition_model&) override {
      ++prepared;
      engine = &e;
    }
    bool test_combination(int) override { return engine->test_array[3] == 1; }
  } test;
  test::filter_fixture f(3, 1, 5);
  run_options o;
  o.test = &test;
  const filter_run_result r = f.run(o);
  EXPECT_EQ(test.prepared, 1);
  // All 10 triples of 1 to 5 are offered, and the 6 containing 1 are kept. Their order is part of
  // the check: largest number first by descending value, then the middle one.
  EXPECT_EQ(r.tested, 10);
  EXPECT_EQ(f.results(), (std::vector<std::vector<int>>{{1, 4, 5}, {1, 3, 5}, {1, 2, 5}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}}));
}

}  // namespace
}  // namespace tesmira

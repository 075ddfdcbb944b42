/*
 * Filters an existing result list again, in place, and checks which rows survive, in what order,
 * and what a refused or failed run leaves behind. Two tests drive continue_filter_rows with
 * scripted verdicts, which pins down how rows change places. The others go through
 * run_continue_filter with real conditions, on lists made by an earlier run or by fill_rows.
 * Refusals and failures must leave the stored rows untouched, and draws cut for a back test must
 * be back by the end.
 */
#include "combine/continue_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "combine/fast_filter.h"
#include "combine/restore_points.h"
#include "filter_fixture.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

using test::filter_fixture;
using outcome = filter_run_result::outcome;
using rows = std::vector<std::vector<int>>;

// A test whose verdict is set per row by the row's largest number:
// 'R' rejected, 'C' clean, 'T' passed with a tolerated failure.
class scripted_test final : public combination_test {
 public:
  // A row whose largest number has no entry makes at() throw, so each row that gets tested must be
  // scripted.
  std::map<int, char> verdict;
  std::vector<int> tested;

  // Must be called before rows are tested: the verdict reads the current row through this pointer,
  // which the test does not own.
  void prepare(app_context&, combination_engine& engine, const condition_model&) override { engine_ = &engine; }
  bool test_combination(int mode) override {
    EXPECT_EQ(mode, 1);
    const int largest = engine_->test_array[1];
    tested.push_back(largest);
    const char v = verdict.at(largest);
    if (v == 'R') return false;
    // Set to 0 for a clean row too, so that the 7 of an earlier tolerated row is not carried over.
    engine_->tolerance_marker = v == 'T' ? 7 : 0;
    ++engine_->pass_count;
    return true;
  }

 private:
  combination_engine* engine_ = nullptr;
};

// Rows get six numbers whatever the fixture's kind, and the last number identifies the row. It
// must be above 5 to keep the row ascending.
void fill_rows(combination_engine& e, const std::vector<int>& largest) {
  e.main_results.clear(6);
  for (int n : largest) {
    const std::uint8_t row[6] = {1, 2, 3, 4, 5, static_cast<std::uint8_t>(n)};
    e.main_results.append(row);
  }
}

std::vector<int> largest_of(const combination_engine& e) {
  std::vector<int> out;
  for (std::int32_t i = 1; i <= e.main_result_count(); ++i) out.push_back(e.main_results.number(i, 6));
  return out;
}

// The expected order is what swapping each clean row with the first tolerated one gives: 23
// changes places with 21, making 23 22 21 24 25, then 25 with 22, making 23 25 21 24 22.
TEST(continue_filter, clean_rows_end_in_front_and_the_tolerated_ones_rotate) {
  filter_fixture f(6, 1, 33);
  scripted_test t;
  // T1 T2 C1 T3 C2.
  t.verdict = {{21, 'T'}, {22, 'T'}, {23, 'C'}, {24, 'T'}, {25, 'C'}};
  fill_rows(f.engine, {21, 22, 23, 24, 25});
  t.prepare(f.ctx, f.engine, f.model);
  continue_filter_rows(f.engine, t);
  // C1 C2 T1 T3 T2.
  EXPECT_EQ(largest_of(f.engine), (std::vector<int>{23, 25, 21, 24, 22}));
  EXPECT_EQ(f.engine.main_results.marker(1), 0);
  EXPECT_EQ(f.engine.main_results.marker(2), 0);
  for (std::int32_t i = 3; i <= 5; ++i) EXPECT_NE(f.engine.main_results.marker(i), 0);
}

TEST(continue_filter, a_rejected_row_takes_the_last_row_which_is_tested_next) {
  filter_fixture f(6, 1, 33);
  scripted_test t;
  t.verdict = {{21, 'C'}, {22, 'R'}, {23, 'C'}, {24, 'R'}, {25, 'C'}};
  fill_rows(f.engine, {21, 22, 23, 24, 25});
  t.prepare(f.ctx, f.engine, f.model);
  continue_filter_rows(f.engine, t);
  // 22 is rejected and 25 takes its place, so 25 is tested before 23; 24 is by then the last row
  // and simply drops off.
  EXPECT_EQ(t.tested, (std::vector<int>{21, 22, 25, 23, 24}));
  EXPECT_EQ(largest_of(f.engine), (std::vector<int>{21, 25, 23}));
  EXPECT_EQ(f.engine.pass_count, 3);
}

void history(filter_fixture& f) {
  test::fill_history(f.ctx, {{1, 7, 12, 20, 25, 30}, {4, 8, 16, 22, 27, 31}, {2, 9, 15, 21, 28, 33},
                             {3, 6, 10, 19, 24, 32}, {5, 11, 14, 18, 26, 29}});
}

TEST(continue_filter, unchanged_conditions_keep_every_row_with_the_tolerated_ones_behind) {
  filter_fixture f(6, 1, 33);
  history(f);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  f.tick(25, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}, true);  // 和值, tolerated
  f.tick(2, {2, 3, 4});                                              // 奇数个数
  ASSERT_EQ(f.run().result, outcome::completed);
  const rows before = f.results();
  ASSERT_GT(before.size(), 20u);

  const filter_run_result r = run_continue_filter(f.ctx, f.engine, f.model, {});
  ASSERT_EQ(r.result, outcome::completed);
  const rows after = f.results();
  ASSERT_EQ(after.size(), before.size());
  // The clean rows first, in their earlier order; then every tolerated row.
  rows clean, tolerated;
  for (const auto& row : before) {
    int sum = 0;
    for (int n : row) sum += n;
    (sum >= 30 && sum <= 40 ? clean : tolerated).push_back(row);
  }
  // With either group empty, the order checks below would prove nothing.
  ASSERT_FALSE(clean.empty());
  ASSERT_FALSE(tolerated.empty());
  EXPECT_EQ(rows(after.begin(), after.begin() + static_cast<long>(clean.size())), clean);
  rows tail(after.begin() + static_cast<long>(clean.size()), after.end());
  // Swapping rotates the tolerated rows, so they are compared without regard to their order.
  std::sort(tail.begin(), tail.end());
  std::sort(tolerated.begin(), tolerated.end());
  EXPECT_EQ(tail, tolerated);
  // The time is taken from the result itself, as it differs from run to run.
  EXPECT_EQ(r.status, "超强组号  筛选耗时" + std::to_string(r.elapsed_ms) + "毫秒  已得到符合条件的红号组有" +
                          std::to_string(before.size()) + "个  系统保留的记录个数" + std::to_string(before.size()));
}

TEST(continue_filter, a_number_taken_out_or_a_banker_added_removes_the_rows) {
  filter_fixture f(6, 1, 33);
  history(f);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  f.run();
  // Six of ten numbers give 210 rows. Without 10, six of nine remain, 84; with banker 3 fixed,
  // five of the other eight, 56.
  ASSERT_EQ(f.results().size(), 210u);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9});
  run_continue_filter(f.ctx, f.engine, f.model, {});
  EXPECT_EQ(f.results().size(), 84u);
  for (const auto& row : f.results()) EXPECT_EQ(std::count(row.begin(), row.end(), 10), 0);
  f.bankers({3});
  run_continue_filter(f.ctx, f.engine, f.model, {});
  EXPECT_EQ(f.results().size(), 56u);
  for (const auto& row : f.results()) EXPECT_EQ(std::count(row.begin(), row.end(), 3), 1);
}

TEST(continue_filter, a_banker_that_is_not_selectable_keeps_its_rows_as_generation_made_them) {
  filter_fixture f(6, 1, 33);
  history(f);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8});
  f.bankers({20});
  f.run();
  // Each row is 20 plus five of the eight selectable numbers, 56 in all. The second run must not
  // reject 20 for being unselectable.
  ASSERT_EQ(f.results().size(), 56u);
  const rows before = f.results();
  const filter_run_result r = run_continue_filter(f.ctx, f.engine, f.model, {});
  EXPECT_EQ(r.result, outcome::completed);
  EXPECT_EQ(f.results(), before);
}

TEST(continue_filter, the_cut_draws_are_back_before_the_restore_point_is_written) {
  filter_fixture f(6, 1, 33);
  history(f);
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8});
  f.run();
  const auto before = f.records();
  tjlq ring;
  run_options o;
  o.back_test_issue = "2020003";
  o.restore_ring = &ring;
  // A folder that cannot be written: the point fails, the draws stay.
  o.app_dir = "/proc/no-such-folder/";
  std::size_t held_during_write = 0;
  // Overwritten at each status text, so it ends up as the number of draws held at the last one.
  o.on_status = [&](std::string_view) { held_during_write = static_cast<std::size_t>(f.ctx.draw_store.count()); };
  const filter_run_result r = run_continue_filter(f.ctx, f.engine, f.model, o);
  EXPECT_EQ(r.result, outcome::completed);
  // A restore point that cannot be written is reported but does not turn the run into a failure.
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(held_during_write, before.size());  // the final status comes after the restore
  const auto after = f.records();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].f, before[i].f);
  EXPECT_EQ(f.results().size(), 28u);  // rows equal to no draw: the cut changes nothing here

  testing::temp_folder dir;
  o.app_dir = dir.dir();
  const filter_run_result ok = run_continue_filter(f.ctx, f.engine, f.model, o);
  EXPECT_TRUE(file_exists(ok.restore_point));
}

TEST(continue_filter, an_empty_list_reports_nothing_and_a_forecast_row_refuses) {
  filter_fixture f(6, 1, 33);
  history(f);
  const filter_run_result r = run_continue_filter(f.ctx, f.engine, f.model, {});
  EXPECT_EQ(r.result, outcome::completed);
  EXPECT_EQ(r.kept, 0);
  test::append_draw(f.ctx, forecast_issue, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(run_continue_filter(f.ctx, f.engine, f.model, {}).result, outcome::forecast_refused);
  // The five draws of history() remain: the refusal has taken the forecast row out.
  EXPECT_EQ(f.ctx.draw_store.count(), 5);
}

// After a switch to a kind of another main count the stored rows have the
// old length: testing them would read past their numbers, and keeping them
// untested would report them as kept.
TEST(continue_filter, rows_of_another_length_are_refused_before_the_banner) {
  filter_fixture f(5, 1, 35);
  history(f);
  fill_rows(f.engine, {6, 7, 8});
  std::vector<std::string> texts;
  run_options o;
  o.on_status = [&](std::string_view t) { texts.emplace_back(t); };
  const filter_run_result r = run_continue_filter(f.ctx, f.engine, f.model, o);
  EXPECT_EQ(r.result, outcome::not_available);
  EXPECT_EQ(r.message, "第1条组号有6个号码，当前彩种每组有5个主号，不能继续过滤。请重新过滤，或载入当前彩种的组号结果文件。");
  // The text of the result also goes to the message sink, exactly once.
  EXPECT_EQ(f.sink.messages, std::vector<std::string>{r.message});
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(largest_of(f.engine), (std::vector<int>{6, 7, 8}));
  EXPECT_TRUE(r.status.empty());
}

// The bound check and the issue text come before the banner, and leave the rows.
TEST(continue_filter, a_refusal_shows_no_banner_and_keeps_the_rows) {
  filter_fixture f(6, 1, 33);
  history(f);
  fill_rows(f.engine, {6, 7, 8});
  std::vector<std::string> texts;
  run_options o;
  o.on_status = [&](std::string_view t) { texts.emplace_back(t); };
  f.tick(35, {});
  // Sets just one of the two bounds, which is enough for the refusal.
  f.model.main.lsxs_from = "1";
  EXPECT_EQ(run_continue_filter(f.ctx, f.engine, f.model, o).result, outcome::bounds_missing);
  // Unticked so that the second run can be refused for the issue text alone.
  f.model.set_classic(35, false);
  o.back_test_issue = "1x";
  EXPECT_EQ(run_continue_filter(f.ctx, f.engine, f.model, o).result, outcome::conversion_failed);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(largest_of(f.engine), (std::vector<int>{6, 7, 8}));
}

// The rows are tested in place: a formula that raises only when the first
// row reaches it, after earlier rows were dropped, must not leave the list cut.
TEST(continue_filter, a_run_that_fails_part_way_gives_the_list_back_whole) {
  for (const bool fast_test : {false, true}) {
    SCOPED_TRACE(fast_test ? "fast test" : "reference test");
    filter_fixture f(6, 1, 33);
    history(f);
    // The sums are 22, 23, 21 and 24. 7 is dropped and 9 takes its place, 9 is dropped and 6 takes
    // its place, and 6 passes the sum and raises in the second formula, when two rows are already
    // gone.
    fill_rows(f.engine, {7, 8, 6, 9});
    // Only 1 2 3 4 5 6 (sum 21) passes the first condition and reaches the second.
    f.add_custom("z_hz", {21});
    // The constant is one above the largest signed 32-bit integer, so its conversion fails once a
    // row reaches this formula.
    f.add_custom("z_hz+2147483648", {1});
    fast_filter fast;
    run_options o;
    if (fast_test) o.test = &fast;
    const filter_run_result r = run_continue_filter(f.ctx, f.engine, f.model, o);
    EXPECT_EQ(r.result, outcome::conversion_failed);
    EXPECT_EQ(r.message, "自定义指标条件 z_hz+2147483648：'2147483648' 不是有效的整数值");
    EXPECT_EQ(largest_of(f.engine), (std::vector<int>{7, 8, 6, 9}));
    // The row put into the history for measuring must be gone after the exception as well.
    EXPECT_FALSE(f.holds_test_row());
  }
}

}  // namespace
}  // namespace tesmira

// Continued filtering through the fast filter against the reference, and
// continued filtering (mode 1) against generation (mode 0): random kinds,
// histories and condition sets; the rows kept, their order and the counts
// must be the same.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/continue_filter.h"
#include "combine/fast_filter.h"
#include "combine/fast_run_fixture.h"
#include "combine/filter_run.h"
#include "combine/random_conditions.h"
#include "core/app_context.h"
#include "platform/message_sink.h"

namespace tesmira {
namespace {

using random_sets::case_setup;
using random_sets::random_conditions;
using outcome = filter_run_result::outcome;

std::vector<result_store::row_type> rows_of(const combination_engine& e) {
  std::vector<result_store::row_type> rows;
  for (std::int32_t i = 1; i <= e.main_result_count(); ++i) rows.push_back(e.main_results.row(i));
  return rows;
}

// Every combination of K of 1 .. N, in the generator's order.
void all_rows(app_context& ctx, combination_engine& e) {
  condition_model plain(ctx.kind.main_max, ctx.kind.special_max);
  run_options o;
  ASSERT_EQ(run_filter(ctx, e, plain, o).result, outcome::completed);
}

TEST(continue_differential, fast_and_reference_keep_the_same_rows_and_mode_one_equals_generation) {
  const case_setup setups[] = {{6, 12, 1, 16}, {5, 13, 2, 12}, {7, 11, 0, 0}, {6, 11, 1, 16}, {4, 14, 1, 10}};
  std::mt19937 gen(151215);
  int compared = 0, with_rows = 0, with_tolerated = 0;
  for (int round = 0; round < 200; ++round) {
    const case_setup& cs = setups[static_cast<std::size_t>(round) % std::size(setups)];
    app_context ctx;
    recording_message_sink messages;
    ctx.messages = &messages;
    fast_fixture::use_kind(ctx, cs.k, cs.n, cs.s, cs.s_max);
    const int draws = std::uniform_int_distribution<int>(3, 30)(gen);
    fast_fixture::fill_history(ctx, gen, draws);
    condition_model model(ctx.kind.main_max, ctx.kind.special_max);
    random_conditions(gen, model, ctx);
    SCOPED_TRACE(testing::Message() << "round " << round);

    combination_engine reference_engine(7);
    all_rows(ctx, reference_engine);
    combination_engine fast_engine(7);
    all_rows(ctx, fast_engine);
    ASSERT_EQ(rows_of(fast_engine), rows_of(reference_engine));

    reference_test reference;
    run_options ref_options;
    ref_options.test = &reference;
    const filter_run_result expected = run_continue_filter(ctx, reference_engine, model, ref_options);
    fast_filter fast(false);
    run_options fast_options;
    fast_options.test = &fast;
    const filter_run_result got = run_continue_filter(ctx, fast_engine, model, fast_options);
    ASSERT_EQ(got.result, expected.result);
    ASSERT_EQ(ctx.draw_store.count(), draws);
    if (expected.result != outcome::completed) continue;
    ASSERT_EQ(fast_engine.pass_count, reference_engine.pass_count);
    ASSERT_EQ(rows_of(fast_engine), rows_of(reference_engine));
    for (std::int32_t i = 1; i <= reference_engine.main_result_count(); ++i)
      ASSERT_EQ(fast_engine.main_results.marker(i) != 0, reference_engine.main_results.marker(i) != 0) << i;

    // Generation under the same conditions keeps the same set of rows.
    combination_engine generated(7);
    reference_test again;
    run_options gen_options;
    gen_options.test = &again;
    ASSERT_EQ(run_filter(ctx, generated, model, gen_options).result, outcome::completed);
    const auto g = rows_of(generated);
    const auto c = rows_of(reference_engine);
    ASSERT_EQ(std::multiset(c.begin(), c.end()), std::multiset(g.begin(), g.end()));
    // The clean rows come first (a rejected row's place goes to the last
    // row, so their order is generation's only where nothing was rejected).
    std::vector<result_store::row_type> clean;
    for (std::int32_t i = 1; i <= reference_engine.main_result_count() && reference_engine.main_results.marker(i) == 0; ++i)
      clean.push_back(reference_engine.main_results.row(i));
    for (std::int32_t i = static_cast<std::int32_t>(clean.size()) + 1; i <= reference_engine.main_result_count(); ++i)
      ASSERT_NE(reference_engine.main_results.marker(i), 0);
    if (!c.empty()) ++with_rows;
    if (clean.size() < c.size()) ++with_tolerated;
    ++compared;
  }
  EXPECT_GT(with_rows, compared / 4);
  EXPECT_GT(with_tolerated, 5);
}

}  // namespace
}  // namespace tesmira

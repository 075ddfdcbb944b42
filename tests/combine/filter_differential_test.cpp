// The fast filter against the reference: random kinds, histories, condition
// sets and formulas; the kept rows, in their order, and the counts must be
// the same, through the test interface (the engine's generator) and through
// the fused generator that run_filter takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/condition_slots.h"
#include "combine/fast_filter.h"
#include "combine/filter_run.h"
#include "combine/fast_run_fixture.h"
#include "combine/random_conditions.h"
#include "core/app_context.h"
#include "platform/message_sink.h"

namespace tesmira {
namespace {

using random_sets::case_setup;
using random_sets::random_conditions;

// Rows are numbered from 1, and the vector keeps their stored order, so comparing two of these
// vectors also catches the same rows kept in a different sequence.
std::vector<result_store::row_type> rows_of(const combination_engine& e) {
  std::vector<result_store::row_type> rows;
  for (std::int32_t i = 1; i <= e.main_result_count(); ++i) rows.push_back(e.main_results.row(i));
  return rows;
}

TEST(filter_differential, fast_path_keeps_exactly_the_reference_rows) {
  // The number ranges are small so that 500 rounds of full enumeration stay quick: the largest
  // setup, 6 of 16, has 8008 combinations. The 7 of 13 setup covers a kind without special
  // numbers.
  const case_setup setups[] = {{6, 13, 1, 16}, {5, 14, 2, 12}, {7, 13, 0, 0}, {6, 12, 1, 16}, {5, 15, 2, 12}, {6, 16, 1, 16}};
  // The fixed seed gives the same sequence of rounds on each run with the same standard library,
  // so the round number in the trace is enough to find a failing case again.
  std::mt19937 gen(20261215);
  int compared = 0, with_results = 0;
  for (int round = 0; round < 500; ++round) {
    const case_setup& cs = setups[static_cast<std::size_t>(round) % std::size(setups)];
    app_context ctx;
    recording_message_sink messages;
    ctx.messages = &messages;
    fast_fixture::use_kind(ctx, cs.k, cs.n, cs.s, cs.s_max);
    ctx.coldhot.cold_hot_window = std::uniform_int_distribution<int>(0, 12)(gen);
    ctx.coldhot.cold_max = std::uniform_int_distribution<int>(0, 2)(gen);
    ctx.coldhot.hot_min = std::uniform_int_distribution<int>(1, 5)(gen);
    // Every fourth round has a very short history: rounds 0, 4, 8 and 12 get 0, 1, 2 and 3 draws,
    // then the pattern repeats. The others get 4 to 40.
    const int draws = round % 4 == 0 ? round / 4 % 4 : std::uniform_int_distribution<int>(4, 40)(gen);
    fast_fixture::fill_history(ctx, gen, draws);
    condition_model model(ctx.kind.main_max, ctx.kind.special_max);
    random_conditions(gen, model, ctx);
    SCOPED_TRACE(testing::Message() << "round " << round << ", draws " << draws);

    combination_engine reference_engine(7);
    reference_test reference;
    run_options ref_options;
    ref_options.test = &reference;
    const filter_run_result expected = run_filter(ctx, reference_engine, model, ref_options);

    combination_engine fast_engine(7);
    fast_filter fast(false);
    run_options fast_options;
    fast_options.test = &fast;
    const filter_run_result got = run_filter(ctx, fast_engine, model, fast_options);
    ASSERT_EQ(got.result, expected.result);
    ASSERT_EQ(got.tested, expected.tested);
    ASSERT_EQ(fast_engine.pass_count, reference_engine.pass_count);
    ASSERT_EQ(rows_of(fast_engine), rows_of(reference_engine));
    // The runs share one context, so the draws must be back in place before the next engine
    // starts, or it would filter against another history.
    ASSERT_EQ(ctx.draw_store.count(), draws);

    // A round that ends in another way skips the fused run. It still adds to compared but never to
    // with_results, so such rounds weigh against the final check: with 500 rounds, more than 125
    // must complete with rows.
    if (expected.result == filter_run_result::outcome::completed) {
      combination_engine fused_engine(7);
      fast_filter fused;
      run_options fused_options;
      fused_options.test = &fused;
      ASSERT_EQ(run_filter(ctx, fused_engine, model, fused_options).result, expected.result);
      ASSERT_EQ(fused_engine.tested_count, reference_engine.tested_count);
      ASSERT_EQ(fused_engine.pass_count, reference_engine.pass_count);
      ASSERT_EQ(rows_of(fused_engine), rows_of(reference_engine));
      ASSERT_EQ(ctx.draw_store.count(), draws);
      if (reference_engine.main_result_count() > 0) ++with_results;
    }
    ++compared;
  }
  // The random sets must not all reject everything, or nothing was compared.
  EXPECT_GT(with_results, compared / 4);
}

}  // namespace
}  // namespace tesmira

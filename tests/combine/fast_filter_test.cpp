// The per-run tables of the fast filter against the indicator functions they
// stand for, and the membership lookups over every kind of value list.

#include <gtest/gtest.h>

#include <random>

#include "combine/combination_engine.h"
#include "combine/fast_history.h"
#include "combine/fast_run_fixture.h"
#include "combine/fast_filter.h"
#include "combine/filter_run.h"
#include "combine/random_conditions.h"
#include "platform/message_sink.h"
#include "core/app_context.h"
#include "core/indicators.h"

namespace tesmira {
namespace {

TEST(value_set, answers_like_the_list_for_small_wide_and_sparse_lists) {
  const std::vector<std::vector<std::int32_t>> lists = {
      {0, 3, 63}, {5, 100, -1}, {-999, 7, 2000}, {-2000000000, 0, 2000000000}, {}};
  for (const auto& values : lists) {
    tseqlist list;
    for (const std::int32_t v : values) list.add(v);
    const value_set set(list);
    EXPECT_EQ(set.empty(), values.empty());
    for (const std::int32_t probe : {-2000000000, -999, -1, 0, 1, 3, 5, 7, 63, 64, 100, 2000, 2000000000}) {
      const bool expected = std::find(values.begin(), values.end(), probe) != values.end();
      EXPECT_EQ(set.contains(probe), expected) << probe;
    }
  }
}

TEST(last_seen_table, omission_is_the_draws_since_the_latest_equal_value) {
  for (const bool sparse : {false, true}) {
    const std::int32_t far = sparse ? 2000000000 : 9;
    // Values at records 1 .. 6.
    const std::vector<std::int32_t> series = {4, far, 4, 7, far, 1};
    last_seen_table t;
    t.build(series);
    EXPECT_EQ(t.omission(1), 0);    // at the last record
    EXPECT_EQ(t.omission(far), 1);  // record 5
    EXPECT_EQ(t.omission(4), 3);    // record 3, not record 1
    EXPECT_EQ(t.omission(5), 6);    // never: every earlier draw
  }
  last_seen_table empty;
  empty.build({});
  EXPECT_EQ(empty.omission(3), 0);  // the first draw
}

// The snapshot's tables equal the row functions measured on a test row
// appended after the history, for every number.
TEST(history_snapshot, tables_equal_the_row_functions_on_the_test_row) {
  for (const int draws : {0, 1, 2, 7, 40}) {
    app_context ctx;
    fast_fixture::use_kind(ctx, 6, 16, 1, 16);
    ctx.coldhot.cold_hot_window = 5;
    ctx.coldhot.cold_max = 0;
    ctx.coldhot.hot_min = 2;
    std::mt19937 gen(static_cast<std::uint32_t>(draws));
    fast_fixture::fill_history(ctx, gen, draws);
    history_snapshot h;
    h.build(ctx);
    ASSERT_EQ(h.history, draws);
    for (int n = 1; n <= 16; ++n) {
      // A row of six copies of n measures n alone, six times over.
      const std::uint8_t row[6] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n),
                                   static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n),
                                   static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n)};
      const int r = append_test_row(ctx, row, 6);
      ctx.draw_store.go_to(r);
      EXPECT_EQ(6 * h.omission[static_cast<std::size_t>(n)], zb_omission_sum(ctx)) << n;
      ctx.draw_store.go_to(r);
      const int heat = zb_cold_count(ctx) == 6 ? 0 : zb_warm_count(ctx) == 6 ? 1 : 2;
      ctx.draw_store.go_to(r);
      EXPECT_EQ(h.heat[static_cast<std::size_t>(n)], heat) << n;
      ctx.draw_store.go_to(r);
      if (draws > 0) {
        EXPECT_EQ(h.distance[static_cast<std::size_t>(n)], zb_main_deviation(ctx)) << n;
      }
      ctx.draw_store.go_to(r);
      const bool in_previous = (h.previous_mask >> n) & 1u;
      EXPECT_EQ(in_previous ? 6 : 0, zb_repeat_count(ctx)) << n;
      remove_test_rows(ctx);
    }
  }
}

// More bankers than numbers, no selectable number, a banker outside the
// selectable ones: the fused generator gives what the engine's gives.
TEST(fast_filter, fused_generator_agrees_on_banker_edge_cases) {
  app_context ctx;
  fast_fixture::use_kind(ctx, 3, 6, 0, 0);
  std::mt19937 gen(1);
  fast_fixture::fill_history(ctx, gen, 3);
  struct case_t {
    std::vector<int> selectable, bankers;
  };
  const case_t cases[] = {{{1, 2, 3, 4, 5, 6}, {}},      {{1, 2, 3, 4, 5, 6}, {2}}, {{1, 3, 4}, {2}},
                          {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}}, {{}, {}},              {{5, 6}, {}},
                          {{1, 2}, {1, 2, 3}}};
  for (const case_t& c : cases) {
    condition_model model(6, 0);
    for (int n = 1; n <= 6; ++n) model.main.main_selectable[static_cast<std::size_t>(n)] = 0;
    for (const int n : c.selectable) model.main.main_selectable[static_cast<std::size_t>(n)] = -1;
    for (const int n : c.bankers) model.main.main_banker[static_cast<std::size_t>(n)] = -1;
    combination_engine fused_engine(1), plain_engine(1);
    fast_filter fused, plain;
    fast_fixture::run_fused(ctx, fused_engine, model, fused);
    // The same run through the engine's generator.
    plain_engine.history.clear();
    plain_engine.work_count = 0;
    plain_engine.main_count = 3;
    plain_engine.main_banker = model.main.main_banker;
    for (int n = 1; n <= 6; ++n)
      if (model.main.main_banker[static_cast<std::size_t>(n)] != 0)
        plain_engine.work_combination[static_cast<std::size_t>(plain_engine.work_count++)] = static_cast<std::uint8_t>(n);
    plain_engine.main_results.clear(3);
    plain_engine.selectable_list.clear();
    for (const int n : c.selectable) plain_engine.selectable_list.add(n);
    plain.prepare(ctx, plain_engine, model);
    plain_engine.enumerate_combinations(plain_engine.selectable_list.count() + 1, plain);
    ASSERT_EQ(fused_engine.main_result_count(), plain_engine.main_result_count());
    for (int i = 1; i <= plain_engine.main_result_count(); ++i)
      EXPECT_EQ(fused_engine.main_results.row(i), plain_engine.main_results.row(i));
    EXPECT_EQ(fused_engine.tested_count, plain_engine.tested_count);
  }
}

std::vector<result_store::row_type> rows_of(const combination_engine& e) {
  std::vector<result_store::row_type> rows;
  for (std::int32_t i = 1; i <= e.main_result_count(); ++i) rows.push_back(e.main_results.row(i));
  return rows;
}

// A history holding numbers outside 0 .. 63 - a corrupt or hand-edited file,
// 64, -1, the extremes of 32 bits - is filtered by the fast path all the same
// (not handed whole to the reference), with the reference's rows.
TEST(fast_filter, histories_with_numbers_out_of_range_keep_the_reference_rows) {
  const std::int32_t odd_values[] = {0, -1, 64, 65, 100, 2147483647, -2147483647 - 1, 1000000};
  std::mt19937 gen(13014);
  int on_the_fast_path = 0;
  for (int round = 0; round < 120; ++round) {
    app_context ctx;
    recording_message_sink messages;
    ctx.messages = &messages;
    const int k = 5 + round % 2;
    fast_fixture::use_kind(ctx, k, 13, 1, 16);
    const int draws = std::uniform_int_distribution<int>(2, 25)(gen);
    fast_fixture::fill_history(ctx, gen, draws);
    // A few fields of a few records, the last one among them most rounds.
    for (int hits = std::uniform_int_distribution<int>(1, 4)(gen); hits > 0; --hits) {
      const int r = hits == 1 && round % 3 != 0 ? draws : std::uniform_int_distribution<int>(1, draws)(gen);
      const int f = std::uniform_int_distribution<int>(1, k)(gen);
      ctx.draw_store.record(r)[f] = odd_values[std::uniform_int_distribution<std::size_t>(0, std::size(odd_values) - 1)(gen)];
    }
    condition_model model(ctx.kind.main_max, ctx.kind.special_max);
    random_sets::random_conditions(gen, model, ctx);
    SCOPED_TRACE(testing::Message() << "round " << round);

    combination_engine reference_engine(7);
    reference_test reference;
    run_options ref_options;
    ref_options.test = &reference;
    const filter_run_result expected = run_filter(ctx, reference_engine, model, ref_options);

    combination_engine fused_engine(7);
    fast_filter fused;
    run_options fused_options;
    fused_options.test = &fused;
    const filter_run_result got = run_filter(ctx, fused_engine, model, fused_options);
    ASSERT_EQ(got.result, expected.result);
    if (expected.result != filter_run_result::outcome::completed) continue;
    ASSERT_EQ(fused_engine.tested_count, reference_engine.tested_count);
    ASSERT_EQ(fused_engine.pass_count, reference_engine.pass_count);
    ASSERT_EQ(rows_of(fused_engine), rows_of(reference_engine));
    if (fused.fallback_count() != -1) ++on_the_fast_path;  // -1: bound texts that are no integers
  }
  EXPECT_GT(on_the_fast_path, 40);
}

}  // namespace
}  // namespace tesmira

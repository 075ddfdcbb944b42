// The fused generator spread over threads against the reference: random
// kinds (5 of 35 + 2 of 12 and 7 of 49 among them), histories and condition
// sets; with 1, 2, 3 and 8 threads the outcome, the rows in their order, the
// markers, the counts and the status text (but for the time) are the
// reference's. The wide kinds get a few selectable numbers so that every
// case stays small; 7 of 49 takes no custom formulas, whose reference
// evaluation is the slow part.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/fast_filter.h"
#include "combine/fast_run_fixture.h"
#include "combine/filter_run.h"
#include "combine/random_conditions.h"
#include "core/app_context.h"
#include "platform/message_sink.h"

namespace tesmira {
namespace {

using random_sets::case_setup;

struct run_image {
  filter_run_result::outcome outcome = filter_run_result::outcome::completed;
  std::string message;
  std::string status_after_time;
  std::int64_t tested = 0;
  std::int32_t passes = 0;
  std::vector<result_store::row_type> rows;
  std::vector<std::uint8_t> markers;
};

run_image image_of(const filter_run_result& r, const combination_engine& e) {
  run_image im;
  im.outcome = r.result;
  im.message = r.message;
  // "…筛选耗时N毫秒…": everything from the unit on.
  const std::size_t unit = r.status.find("毫秒");
  im.status_after_time = unit == std::string::npos ? r.status : r.status.substr(unit);
  im.tested = e.tested_count;
  im.passes = e.pass_count;
  for (std::int32_t i = 1; i <= e.main_result_count(); ++i) {
    im.rows.push_back(e.main_results.row(i));
    im.markers.push_back(e.main_results.marker(i));
  }
  return im;
}

void expect_same(const run_image& got, const run_image& want) {
  ASSERT_EQ(got.outcome, want.outcome);
  ASSERT_EQ(got.message, want.message);
  ASSERT_EQ(got.status_after_time, want.status_after_time);
  ASSERT_EQ(got.tested, want.tested);
  ASSERT_EQ(got.passes, want.passes);
  ASSERT_EQ(got.rows, want.rows);
  ASSERT_EQ(got.markers, want.markers);
}

// Keeps `keep` of the selectable numbers, spread over the whole range.
void narrow_selection(std::mt19937& gen, main_conditions& m, int n_max, int keep) {
  std::vector<int> chosen;
  for (int n = 1; n <= n_max; ++n)
    if (m.main_selectable[static_cast<std::size_t>(n)] != 0) chosen.push_back(n);
  std::shuffle(chosen.begin(), chosen.end(), gen);
  for (std::size_t i = static_cast<std::size_t>(keep); i < chosen.size(); ++i)
    m.main_selectable[static_cast<std::size_t>(chosen[i])] = 0;
}

TEST(filter_threads, every_thread_count_keeps_exactly_the_reference_rows) {
  struct kind_case {
    case_setup kind;
    int selectable;  // 0: as drawn
    bool formulas;
  };
  const kind_case kinds[] = {
      {{5, 35, 2, 12}, 15, true}, {{7, 49, 0, 0}, 15, false}, {{6, 16, 1, 16}, 0, true},
      {{7, 14, 1, 16}, 0, true},  {{6, 33, 1, 16}, 14, true}, {{3, 12, 1, 6}, 0, true},
  };
  std::mt19937 gen(31);
  int compared = 0, shared = 0, with_results = 0;
  for (int round = 0; round < 1000; ++round) {
    const kind_case& kc = kinds[static_cast<std::size_t>(round) % std::size(kinds)];
    app_context ctx;
    recording_message_sink messages;
    ctx.messages = &messages;
    fast_fixture::use_kind(ctx, kc.kind.k, kc.kind.n, kc.kind.s, kc.kind.s_max);
    ctx.coldhot.cold_hot_window = std::uniform_int_distribution<int>(0, 12)(gen);
    const int draws = round % 5 == 0 ? round / 5 % 3 : std::uniform_int_distribution<int>(3, 30)(gen);
    fast_fixture::fill_history(ctx, gen, draws);
    condition_model model(ctx.kind.main_max, ctx.kind.special_max);
    random_sets::random_conditions(gen, model, ctx);
    if (kc.selectable > 0) narrow_selection(gen, model.main, ctx.kind.main_max, kc.selectable);
    if (!kc.formulas) model.main.custom_on = false;
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << kc.kind.k << " of " << kc.kind.n << ", draws "
                                    << draws);

    combination_engine reference_engine(7);
    reference_test reference;
    run_options options;
    options.test = &reference;
    const run_image want = image_of(run_filter(ctx, reference_engine, model, options), reference_engine);
    // A run that raises counts, on any path, the combinations before the
    // raise; the fast test reaches a bad text at another point than the
    // reference, so there the count is one thread's.
    std::int64_t one_thread_tested = 0;
    for (const int threads : {1, 2, 3, 8}) {
      SCOPED_TRACE(testing::Message() << threads << " threads");
      combination_engine engine(7);
      fast_filter fast;
      fast.set_threads(threads);
      options.test = &fast;
      run_image got = image_of(run_filter(ctx, engine, model, options), engine);
      if (threads == 1) one_thread_tested = got.tested;
      if (want.outcome != filter_run_result::outcome::completed) {
        ASSERT_EQ(got.tested, one_thread_tested);
        got.tested = want.tested;
      }
      ASSERT_NO_FATAL_FAILURE(expect_same(got, want));
      ASSERT_EQ(ctx.draw_store.count(), draws);
      if (threads == 8 && fast.threads_used() > 1) ++shared;
    }
    if (!want.rows.empty()) ++with_results;
    ++compared;
  }
  // Most sets must reach the shared walk, and not all reject everything,
  // or little was compared.
  EXPECT_GT(shared, compared / 2);
  EXPECT_GT(with_results, compared / 4);
}

// A run spread over threads stops at the row limit where the single-thread
// run stops: the same rows kept, the same count tested, the same message.
TEST(filter_threads, the_row_limit_stops_a_shared_run_where_one_thread_stops) {
  for (const int limit : {0, 1, 37, 400}) {
    SCOPED_TRACE(testing::Message() << "limit " << limit);
    app_context ctx;
    recording_message_sink messages;
    ctx.messages = &messages;
    fast_fixture::use_kind(ctx, 5, 20, 1, 12);
    std::mt19937 gen(5);
    fast_fixture::fill_history(ctx, gen, 30);
    condition_model model(20, 12);
    std::vector<run_image> images;
    for (const int threads : {1, 8}) {
      combination_engine engine(7);
      engine.main_results.row_limit = limit;
      fast_filter fast;
      fast.set_threads(threads);
      run_options options;
      options.test = &fast;
      images.push_back(image_of(run_filter(ctx, engine, model, options), engine));
    }
    EXPECT_EQ(images[0].outcome, filter_run_result::outcome::capacity_exceeded);
    EXPECT_EQ(images[0].rows.size(), static_cast<std::size_t>(limit));
    expect_same(images[1], images[0]);
  }
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// Pieces too large for a buffer of their own write into their stretch of
// the list, and the stretches close up over what the pieces before them
// dropped; with bankers, a band and a tolerated count among the sets, the
// rows are still one thread's.
TEST(filter_threads, pieces_with_many_survivors_keep_the_order_of_one_thread) {
  app_context ctx;
  recording_message_sink messages;
  ctx.messages = &messages;
  fast_fixture::use_kind(ctx, 7, 26, 0, 0);
  std::mt19937 gen(26);
  fast_fixture::fill_history(ctx, gen, 40);
  auto tick = [](condition_model& model, int slot, int lo, int hi, bool tolerance) {
    model.main.classic[static_cast<std::size_t>(slot)] = {true, tolerance};
    tseqlist* list = model.classic_values(slot);
    list->clear();
    for (int v = lo; v <= hi; ++v) list->add(v);
  };
  std::vector<condition_model> sets(4, condition_model(26, 0));
  tick(sets[1], 2, 3, 5, false);  // 奇数个数
  tick(sets[2], 2, 3, 4, true);
  tick(sets[2], 25, 60, 120, true);  // 和值
  sets[2].main.rcnum_limit = true;
  sets[2].main.rcnum_from = "0";
  sets[2].main.rcnum_to = "1";
  sets[3].main.main_banker[5] = -1;
  sets[3].main.not_history = true;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "set " << i);
    std::vector<run_image> images;
    for (const int threads : {1, 8}) {
      combination_engine engine(7);
      fast_filter fast;
      fast.set_threads(threads);
      run_options options;
      options.test = &fast;
      images.push_back(image_of(run_filter(ctx, engine, sets[i], options), engine));
      if (threads == 8) EXPECT_GT(fast.threads_used(), 1);
    }
    EXPECT_GT(images[0].rows.size(), 4096u * 4);
    expect_same(images[1], images[0]);
  }
}

}  // namespace
}  // namespace tesmira

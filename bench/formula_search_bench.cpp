// Candidates a second of the formula search with 加速: six terms of z_hw,
// values 1 .. 33, a 红码杀号 target over the last 1,000 of the real 双色球
// draws, no constraint and a target accuracy no candidate reaches, so that
// every candidate is tested over all 1,000 draws.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/app_context.h"
#include "core/test_history.h"
#include "formulas/formula_search.h"

namespace {

using namespace tesmira;

app_context& history() {
  static const std::unique_ptr<app_context> ctx = [] {
    auto c = std::make_unique<app_context>();
    test::use_kind(*c, 6, 1, 33, 1, 1, 16);
    test::fill_history_file(*c, test::read_history_file(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt"));
    return c;
  }();
  return *ctx;
}

void BM_search_candidates(benchmark::State& state) {
  app_context& ctx = history();
  const t_s_dm& ds = ctx.draw_store;
  search_settings s;
  s.scheme_mode = true;
  s.wanted = 100;
  s.target_kind = "hmsh";
  s.from = 1;
  s.to = 33;
  s.accuracy_from = 100;
  s.start_issue = ds.record(ds.count() - 999)[0];
  s.end_issue = ds.record(ds.count())[0];
  formula_search f(ctx, s, 2026);
  std::int64_t made = 0;
  for (auto _ : state) made += f.run(1000);
  state.counters["candidates/s"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_search_candidates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Candidates a second of the formula search with 加速: six terms of z_hw,
// values 1 .. 33, a 红码杀号 target over the last 1,000 of the real 双色球
// draws, no constraint and a target accuracy no candidate reaches, so that
// every candidate is tested over all 1,000 draws.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_history.h"
#include "core/app_context.h"
#include "formulas/formula_search.h"

namespace {

using namespace tesmira;

app_context& history() { return bench::ssq_real_history(); }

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

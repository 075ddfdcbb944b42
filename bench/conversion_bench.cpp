// 转换法杀号 over a 3,000-draw history (the 2,054 real 双色球 draws, then random
// draws): the conversion table of 刷新, and the work table with the kill
// back-test of its 刷新 at 30 and 200 conversions.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_history.h"
#include "analysis/conversion_kill.h"
#include "core/app_context.h"

namespace {

using namespace tesmira;

app_context& history() { return bench::ssq_history(2026); }

void BM_conversion_table(benchmark::State& state) {
  app_context& ctx = history();
  for (auto _ : state) benchmark::DoNotOptimize(build_conversion_table(ctx, "z_num1", "红号一"));
}
BENCHMARK(BM_conversion_table)->Unit(benchmark::kMillisecond);

void BM_conversion_kill(benchmark::State& state) {
  app_context& ctx = history();
  const int p2 = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const kill_work_table work = build_kill_table(ctx, "z_num1", "红号一", 1, ctx.draw_store.count());
    benchmark::DoNotOptimize(run_conversion_kill(work, 1, p2));
  }
}
BENCHMARK(BM_conversion_kill)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

// The reverse calculation of 计算对应值 for conversion 200.
void BM_reverse_values(benchmark::State& state) {
  const conversion_table t = build_conversion_table(history(), "z_num1", "红号一");
  for (auto _ : state) benchmark::DoNotOptimize(reverse_values_text(t.chains, 200, {0, 1, 2, 3}));
}
BENCHMARK(BM_reverse_values)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The back-test of each banker/kill tab with 100 formulas over a 3,000-draw
// history (the 2,054 real 双色球 draws, then random draws), from the first
// draw: what one 开始分析 computes before the grid is filled.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_history.h"
#include "core/app_context.h"
#include "formulas/backtest.h"

namespace {

using namespace tesmira;

app_context& history() { return bench::ssq_history(2026); }

// Offsets, sums of keys and an omission walk, as users write them.
std::vector<std::string> hundred_formulas() {
  const char* const keys[] = {"z_hw", "z_num1", "z_num2", "z_num3", "z_num6", "z_hz", "z_kd", "z_jos"};
  std::vector<std::string> f;
  for (int i = 0; i < 100; ++i) {
    const std::string k = keys[i % 8];
    switch (i % 4) {
      case 0: f.push_back("[-1]" + k); break;
      case 1: f.push_back("[-2]" + k + "+" + std::to_string(i % 7)); break;
      case 2: f.push_back("[-1]" + k + "-[-2]" + k + "+" + std::to_string(10 + i % 5)); break;
      default: f.push_back("getylz(z_num1)+" + std::to_string(i % 9)); break;
    }
  }
  return f;
}

void BM_backtest(benchmark::State& state) {
  app_context& ctx = history();
  backtest_request r;
  r.tab = static_cast<scheme_tab>(state.range(0));
  r.formulas = hundred_formulas();
  r.start_issue = ctx.draw_store.record(1)[0];
  for (auto _ : state) benchmark::DoNotOptimize(run_backtest(ctx, r));
  state.SetLabel(std::string(scheme_key(r.tab)));
}
BENCHMARK(BM_backtest)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

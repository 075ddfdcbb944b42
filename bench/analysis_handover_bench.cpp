// The hand-over of 开始剖析 over the 2,054 real 双色球 draws: the series of a
// catalogue key or formula filled and checked, then written into the test
// column, for a plain key, an omission key and a nested omission formula.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_history.h"
#include "core/app_context.h"
#include "core/hand_over.h"

namespace {

using namespace tesmira;

app_context& history() { return bench::ssq_real_history(); }

void hand_over(benchmark::State& state, const char* formula) {
  app_context& ctx = history();
  for (auto _ : state) {
    handover_request r;
    r.series = formula_series{formula, true};
    const handover_result out = tesmira::hand_over(ctx, r, {});
    benchmark::DoNotOptimize(out.handover.range_high);
  }
  state.SetItemsProcessed(state.iterations() * ctx.draw_store.count());
}

}  // namespace

BENCHMARK_CAPTURE(hand_over, sum, "z_hz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_over, sum_omission, "z_hzyl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hand_over, nested_omission, "getylz(getylz(f_num1)%10)")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The tables of the comprehensive page over a 3,000-draw history (the 2,054
// real 双色球 draws, then random draws of 6 of 1 .. 33 + 1 of 1 .. 16): one
// build of 红号遗漏图表 and 尾数遗漏图表 over the last 100 draws (what a tab
// first shows) and over every draw, and one build of each data table of
// 常规数据表. A build is what a redraw costs: the grids ask the table for
// the cells on screen.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_history.h"
#include "analysis/data_tables.h"
#include "analysis/omission_tables.h"
#include "core/app_context.h"

namespace {

using namespace tesmira;

using bench::history_draws;

app_context& history() { return bench::ssq_history(2026); }

omission_table_options range(int draws, int zones) {
  const t_s_dm& ds = history().draw_store;
  return {.from_issue = ds.record(ds.count() - draws + 1)[0], .to_issue = ds.record(ds.count())[0], .order = 0,
          .zone_count = zones};
}

void red_table(benchmark::State& state) {
  app_context& ctx = history();
  const omission_table_options o = range(static_cast<int>(state.range(0)), 3);
  for (auto _ : state) benchmark::DoNotOptimize(build_red_omission_table(ctx, o, red_hits::both));
}
BENCHMARK(red_table)->Arg(100)->Arg(history_draws)->Unit(benchmark::kMillisecond);

void tail_table(benchmark::State& state) {
  app_context& ctx = history();
  const omission_table_options o = range(static_cast<int>(state.range(0)), 2);
  for (auto _ : state) benchmark::DoNotOptimize(build_tail_omission_table(ctx, o, true));
}
BENCHMARK(tail_table)->Arg(100)->Arg(history_draws)->Unit(benchmark::kMillisecond);

void data_table_1(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(build_data_table1(history()));
}
BENCHMARK(data_table_1)->Unit(benchmark::kMillisecond);

void data_table_2(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(build_data_table2(history()));
}
BENCHMARK(data_table_2)->Unit(benchmark::kMillisecond);

void data_table_3(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(build_data_table3(history()));
}
BENCHMARK(data_table_3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

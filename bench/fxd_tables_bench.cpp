// The tables of the comprehensive page over a 3,000-draw history (the 2,054
// real 双色球 draws, then random draws of 6 of 1 .. 33 + 1 of 1 .. 16): one
// build of 红号遗漏图表 and 尾数遗漏图表 over the last 100 draws (what a tab
// first shows) and over every draw, and one build of each data table of
// 常规数据表. A build is what a redraw costs: the grids ask the table for
// the cells on screen.

#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/data_tables.h"
#include "analysis/omission_tables.h"
#include "core/app_context.h"
#include "core/test_history.h"

namespace {

using namespace tesmira;

constexpr int history_draws = 3000;

app_context& history() {
  static const std::unique_ptr<app_context> ctx = [] {
    auto c = std::make_unique<app_context>();
    test::use_kind(*c, 6, 1, 33, 1, 1, 16);
    c->kind_table[0].main_group_name = "红号";
    c->kind_table[0].special_group_name = "蓝号";
    test::history_file real = test::read_history_file(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt");
    const test::history_rows extra =
        test::random_rows(*c, history_draws - static_cast<int>(real.rows.size()), 2026);
    std::int32_t issue = real.issues.back();
    for (const auto& row : extra) {
      real.issues.push_back(++issue);
      real.rows.push_back(row);
    }
    test::fill_history_file(*c, real);
    return c;
  }();
  return *ctx;
}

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

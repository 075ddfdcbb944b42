// The three grid tabs of the more-charts page over a 3,000-draw history (the
// 2,054 real 双色球 draws, then random draws of 6 of 1 .. 33 + 1 of 1 .. 16):
// one build of each, which is what a redraw costs (the grids ask the tables
// for the cells on screen). 综合形态 in tail mode and not; 关联分析 with no
// condition (every draw listed beside the next) and with one formula in
// force; 相生相克 over the last 100 draws and over every draw.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/app_context.h"
#include "core/test_history.h"
#include "stats/association.h"
#include "stats/pair_matrix.h"
#include "stats/shape_codes.h"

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

void shape_codes(benchmark::State& state) {
  app_context& ctx = history();
  shape_code_options o;
  o.tail = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(build_shape_code_table(ctx, o));
}
BENCHMARK(shape_codes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void association_all(benchmark::State& state) {
  app_context& ctx = history();
  for (auto _ : state) benchmark::DoNotOptimize(build_association_table(ctx, {}));
}
BENCHMARK(association_all)->Unit(benchmark::kMillisecond);

void association_formula(benchmark::State& state) {
  app_context& ctx = history();
  association_conditions c;
  c.indicators.push_back({"z_hz", true, {100, 101, 102, 103, 104, 105}});
  for (auto _ : state) benchmark::DoNotOptimize(build_association_table(ctx, c));
}
BENCHMARK(association_formula)->Unit(benchmark::kMillisecond);

void pair_matrix(benchmark::State& state) {
  app_context& ctx = history();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(build_pair_table(count_pairs(ctx.draw_store, 6, ctx.draw_store.count(), n), 33, 6, 1));
}
BENCHMARK(pair_matrix)->Arg(100)->Arg(history_draws)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

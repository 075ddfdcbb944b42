// The trend tabs of the comprehensive page over a 3,000-draw history (the
// 2,054 real 双色球 draws, then random draws of 6 of 1 .. 33 + 1 of 1 .. 16):
// what a show or option change of 指标走势 costs before painting (the key over
// every draw and its feature: the sum, and the omission of the sum's
// omission, their statistics and the scene of both charts), collecting the entries of one number for 主号遗漏走势, and one
// scene of 间隔分析 and of 红号余数图 at 显示66期.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_history.h"
#include "analysis/indicator_trend.h"
#include "analysis/interval_charts.h"
#include "analysis/number_omission.h"
#include "core/app_context.h"
#include "core/hand_over.h"

namespace {

using namespace tesmira;

app_context& history() {
  static app_context& ctx = []() -> app_context& {
    app_context& c = bench::ssq_history(2026);
    c.draw_store.set_key();
    return c;
  }();
  return ctx;
}

void indicator_trend(benchmark::State& state, const char* key, trend_feature f) {
  app_context& ctx = history();
  std::vector<std::int32_t> issues;
  for (int r = 1; r <= ctx.draw_store.count(); ++r) issues.push_back(ctx.draw_store.record(r)[0]);
  trend_series a, b;
  for (auto _ : state) {
    const series_result s = evaluate_series(ctx, key);
    fill_trend_charts(s.values, issues, key, f, a, b);
    trend_window w;
    w.open(a.last);
    benchmark::DoNotOptimize(indicator_trend_scene(a, b, w, trend_show::both, 6, 1360, 780).frames.size());
    benchmark::DoNotOptimize(trend_statistics(a, b, w));
  }
}

void trend_of_the_sum(benchmark::State& state) { indicator_trend(state, "z_hz", {trend_feature_kind::listed, 0}); }
void omission_feature_of_an_omission(benchmark::State& state) {
  indicator_trend(state, "z_hzyl", {trend_feature_kind::listed, 5});
}

void number_entries(benchmark::State& state) {
  app_context& ctx = history();
  for (auto _ : state) benchmark::DoNotOptimize(collect_number_omissions(ctx.draw_store, 6, 1).entries.size());
}

void interval_scene(benchmark::State& state) {
  app_context& ctx = history();
  ctx.draw_store.go_to(ctx.draw_store.count() - 66);
  for (auto _ : state) benchmark::DoNotOptimize(interval_chart_at_cursor(ctx, {}, 66, 1360, 780).panels.size());
}

void remainder_scene(benchmark::State& state) {
  app_context& ctx = history();
  ctx.draw_store.go_to(ctx.draw_store.count() - 66);
  for (auto _ : state) benchmark::DoNotOptimize(number_remainder_at_cursor(ctx, 3, 66, 1360, 780).panels.size());
}

}  // namespace

BENCHMARK(trend_of_the_sum)->Unit(benchmark::kMillisecond);
BENCHMARK(omission_feature_of_an_omission)->Unit(benchmark::kMillisecond);
BENCHMARK(number_entries)->Unit(benchmark::kMillisecond);
BENCHMARK(interval_scene)->Unit(benchmark::kMillisecond);
BENCHMARK(remainder_scene)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

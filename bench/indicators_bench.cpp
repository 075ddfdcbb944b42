// Indicator series over a synthetic 3,000-draw history of 6 of 1 .. 33 and 1
// of 1 .. 16: what the analysis pages do when they fill a column per key, and
// the single-call costs the combination filter pays per candidate.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_history.h"
#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"

namespace {

using namespace tesmira;

app_context& history() { return bench::ssq_random_history(2024); }

// Every catalogue key at every draw, each key resolved once as the pages do.
void bm_all_catalogue_keys_series(benchmark::State& state) {
  app_context& ctx = history();
  std::vector<resolved_key> keys;
  for (const catalogue_entry& e : indicator_catalogue()) keys.emplace_back(e.code);
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (const resolved_key& k : keys)
      for (int r = 1; r <= ds.count(); ++r) {
        ds.go_to(r);
        total += k(ctx);
      }
    benchmark::DoNotOptimize(total);
  }
  state.counters["values"] = static_cast<double>(keys.size()) * ds.count();
}
BENCHMARK(bm_all_catalogue_keys_series)->Unit(benchmark::kMillisecond);

// The same through the string dispatcher on every call.
void bm_all_catalogue_keys_series_by_text(benchmark::State& state) {
  app_context& ctx = history();
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (const catalogue_entry& e : indicator_catalogue())
      for (int r = 1; r <= ds.count(); ++r) {
        ds.go_to(r);
        total += zb_value_by_key(ctx, e.code);
      }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(bm_all_catalogue_keys_series_by_text)->Unit(benchmark::kMillisecond);

// A whole-history series of one key; the walking keys are the slow ones.
void bm_key_series(benchmark::State& state, const char* key) {
  app_context& ctx = history();
  const resolved_key k(key);
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (int r = 1; r <= ds.count(); ++r) {
      ds.go_to(r);
      total += k(ctx);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK_CAPTURE(bm_key_series, z_hzyl, "z_hzyl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_key_series, z_hzylzf, "z_hzylzf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_key_series, z_ylhzzf, "z_ylhzzf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_key_series, z_lwr_lmgs, "z_lwr_lmgs")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_key_series, z_hz, "z_hz")->Unit(benchmark::kMillisecond);

// A formula's omission through the evaluator (parsed once per call).
void bm_formula_omission_series(benchmark::State& state) {
  app_context& ctx = history();
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (int r = 1; r <= ds.count(); ++r) {
      ds.go_to(r);
      total += gs_omission(ctx, "z_hz%10");
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(bm_formula_omission_series)->Unit(benchmark::kMillisecond);

// Per-candidate costs of the filter on the last draw.
void bm_single_call(benchmark::State& state, indicator_fn fn) {
  app_context& ctx = history();
  ctx.draw_store.go_to(ctx.draw_store.count());
  for (auto _ : state) benchmark::DoNotOptimize(fn(ctx));
}
BENCHMARK_CAPTURE(bm_single_call, zb_odd_count, &zb_odd_count);
BENCHMARK_CAPTURE(bm_single_call, zb_ac_value, &zb_ac_value);
BENCHMARK_CAPTURE(bm_single_call, zb_repeat_count, &zb_repeat_count);
BENCHMARK_CAPTURE(bm_single_call, zb_omission_sum, &zb_omission_sum);
BENCHMARK_CAPTURE(bm_single_call, zb_cold_count, &zb_cold_count);

void bm_dispatch_by_text(benchmark::State& state) {
  app_context& ctx = history();
  for (auto _ : state) benchmark::DoNotOptimize(zb_value_by_key(ctx, "z_jsgs"));
}
BENCHMARK(bm_dispatch_by_text);

}  // namespace

BENCHMARK_MAIN();

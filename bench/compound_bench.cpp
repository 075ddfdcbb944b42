// Whole-history series of compound keys over 3,000 draws of 6 of 1 .. 33 (the
// 2,054 real draws of the ssq history, then random draws up to 3,000): what an
// analysis page does when it fills a column with getzb(c_3zbzh:...) or a
// group feature. The formula is parsed once, as the pages do; the shape and
// group keys parse their inner formulas through the context's cache, and the
// "parse every call" runs empty that cache before each draw to show what the
// cache saves.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_history.h"
#include "core/app_context.h"
#include "core/compound.h"
#include "core/compound_formulas.h"
#include "core/formula.h"
#include "core/series.h"

namespace {

using namespace tesmira;

app_context& history() { return bench::ssq_history(2024); }

// The formula at every draw, walked as the pages walk (first / next).
void run_series(benchmark::State& state, const char* formula, bool parse_every_call) {
  app_context& ctx = history();
  tgs& evaluator = *ctx.formula_evaluator;
  const tgs_program program = evaluator.parse(formula);
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    bool all_ok = true;
    for (ds.first(); !ds.eof(); ds.next()) {
      if (parse_every_call) ctx.compound_cache.reset();
      bool ok = false;
      total += evaluator.evaluate(program, ok);
      all_ok = all_ok && ok;
    }
    if (!all_ok) state.SkipWithError("the formula failed");
    benchmark::DoNotOptimize(total);
  }
  state.counters["draws"] = ds.count();
}

// 复隔中 evaluates the three formulas at this draw and at the two before.
void bm_shape3_repeat_gap_series(benchmark::State& state) {
  run_series(state, "getzb(c_3zbzh:z_num1|z_num2|z_num3:10)", false);
}
BENCHMARK(bm_shape3_repeat_gap_series)->Unit(benchmark::kMillisecond);

void bm_shape3_repeat_gap_series_parse_every_call(benchmark::State& state) {
  run_series(state, "getzb(c_3zbzh:z_num1|z_num2|z_num3:10)", true);
}
BENCHMARK(bm_shape3_repeat_gap_series_parse_every_call)->Unit(benchmark::kMillisecond);

void bm_shape3_sum_series(benchmark::State& state) {
  run_series(state, "getzb(c_3zbzh:z_hz|z_num1+z_num2|z_ac:24)", false);
}
BENCHMARK(bm_shape3_sum_series)->Unit(benchmark::kMillisecond);

void bm_shape2_series(benchmark::State& state) { run_series(state, "getzb(c_2zbzh:z_num1_w|z_num2_w:7)", false); }
BENCHMARK(bm_shape2_series)->Unit(benchmark::kMillisecond);

// Feature 5 evaluates six formulas here and at the draw before.
void bm_group_feature_series(benchmark::State& state) {
  run_series(state, "getzb(c_zhfx:z_num1|z_num2|z_num3|z_num4|z_num5|z_num6:5)", false);
}
BENCHMARK(bm_group_feature_series)->Unit(benchmark::kMillisecond);

void bm_group_feature_series_parse_every_call(benchmark::State& state) {
  run_series(state, "getzb(c_zhfx:z_num1|z_num2|z_num3|z_num4|z_num5|z_num6:5)", true);
}
BENCHMARK(bm_group_feature_series_parse_every_call)->Unit(benchmark::kMillisecond);

// Keys that need only the draw store, straight through zb_compound_by_key.
void bm_numeric_keys_series(benchmark::State& state) {
  app_context& ctx = history();
  t_s_dm& ds = ctx.draw_store;
  const char* keys[] = {"c_cz_1", "c_hz_42", "c_xw_cz_1", "c_fq_1_7_7", "c_ys_0_3_0", "c_hnszhxt_2_10_10"};
  for (auto _ : state) {
    std::int64_t total = 0;
    for (const char* k : keys) {
      for (ds.first(); !ds.eof(); ds.next()) total += zb_compound_by_key(ctx, k).value_or(0);
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["values"] = 6.0 * ds.count();
}
BENCHMARK(bm_numeric_keys_series)->Unit(benchmark::kMillisecond);

// The omission band walks back from every number at every draw.
void bm_omission_band_series(benchmark::State& state) {
  app_context& ctx = history();
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (ds.first(); !ds.eof(); ds.next()) total += zb_compound_by_key(ctx, "c_ylz_0_0_5").value_or(0);
    benchmark::DoNotOptimize(total);
  }
  state.counters["draws"] = ds.count();
}
BENCHMARK(bm_omission_band_series)->Unit(benchmark::kMillisecond);

// The same series filled by series_of, as a page fills a column: the values of
// the inner formulas at earlier draws, and the numbers' omissions, come from
// the fill's memo instead of a walk back from every draw.
void run_fill(benchmark::State& state, const char* key) {
  app_context& ctx = history();
  const int n = ctx.draw_store.count();
  for (auto _ : state) {
    const std::vector<std::int32_t> values = series_of(ctx, key, 1, n);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["draws"] = n;
}

void bm_shape3_repeat_gap_fill(benchmark::State& state) { run_fill(state, "c_3zbzh:z_num1|z_num2|z_num3:10"); }
BENCHMARK(bm_shape3_repeat_gap_fill)->Unit(benchmark::kMillisecond);

void bm_group_feature_fill(benchmark::State& state) {
  run_fill(state, "c_zhfx:z_num1|z_num2|z_num3|z_num4|z_num5|z_num6:5");
}
BENCHMARK(bm_group_feature_fill)->Unit(benchmark::kMillisecond);

void bm_omission_band_fill(benchmark::State& state) { run_fill(state, "c_ylz_0_0_5"); }
BENCHMARK(bm_omission_band_fill)->Unit(benchmark::kMillisecond);

// An inner formula with a walk of its own: walked back from every draw it
// costs a walk per earlier draw; in a fill its earlier values are read once.
void bm_shape3_walked_formula_series(benchmark::State& state) {
  run_series(state, "getzb(c_3zbzh:getylz(z_hz%7)|z_num2|z_num3:10)", false);
}
BENCHMARK(bm_shape3_walked_formula_series)->Unit(benchmark::kMillisecond);

void bm_shape3_walked_formula_fill(benchmark::State& state) { run_fill(state, "c_3zbzh:getylz(z_hz%7)|z_num2|z_num3:10"); }
BENCHMARK(bm_shape3_walked_formula_fill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

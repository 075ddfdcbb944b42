// Series over a 3,000-draw history (the 2,054 real 双色球 draws, then random
// draws of 6 of 1 .. 33 + 1 of 1 .. 16): an omission key and omission
// formulas filled with series_of, beside the record-by-record way (the cursor
// on each record, the key or the parsed formula evaluated there, every walk
// stepping back from that record).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_history.h"
#include "core/app_context.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/series.h"

namespace {

using namespace tesmira;

using bench::history_draws;

// Times two ways to get one value per draw, giving both the same key or formula text where they
// are paired. The by_record functions put the store's cursor on records 1 .. count in turn and sum
// what they evaluate there. The filled ones ask series_of for the whole range 1 .. history_draws
// in one call and move no cursor themselves.
app_context& history() { return bench::ssq_history(2026); }

void by_record_key(benchmark::State& state, const char* key) {
  app_context& ctx = history();
  // Resolved once ahead of the loop, so the time holds cursor moves and evaluations but not this
  // construction.
  const resolved_key k(key);
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (int r = 1; r <= ds.count(); ++r) {
      ds.go_to(r);
      total += k(ctx);
    }
    // Handing over the sum keeps the compiler from dropping evaluations whose results nothing else
    // reads.
    benchmark::DoNotOptimize(total);
  }
  state.counters["draws"] = ds.count();
}

void filled_key(benchmark::State& state, const char* key) {
  app_context& ctx = history();
  for (auto _ : state) {
    // The key goes in as text, so any resolving of it counts in each iteration, unlike in
    // by_record_key.
    const std::vector<std::int32_t> s = series_of(ctx, key, 1, history_draws);
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["draws"] = history_draws;
}

void by_record_formula(benchmark::State& state, const char* text) {
  app_context& ctx = history();
  const tgs_program p = ctx.formula_evaluator->parse(text);
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (int r = 1; r <= ds.count(); ++r) {
      ds.go_to(r);
      bool ok = false;
      total += ctx.formula_evaluator->evaluate(p, ok);
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["draws"] = ds.count();
}

void filled_formula(benchmark::State& state, const char* text) {
  app_context& ctx = history();
  // Parsed before the timing, as in by_record_formula, so neither side of the pair pays for
  // parsing.
  const tgs_program p = ctx.formula_evaluator->parse(text);
  for (auto _ : state) {
    const std::vector<std::int32_t> s = series_of(ctx, p, 1, history_draws);
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["draws"] = history_draws;
}

BENCHMARK_CAPTURE(by_record_key, z_hzyl, "z_hzyl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filled_key, z_hzyl, "z_hzyl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(by_record_key, z_hzylzf, "z_hzylzf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filled_key, z_hzylzf, "z_hzylzf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(by_record_formula, getylz_hz_mod10, "getylz(z_hz%10)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filled_formula, getylz_hz_mod10, "getylz(z_hz%10)")->Unit(benchmark::kMillisecond);
// Held to one pass, since nested walks restart from each record and the cost multiplies with the
// nesting.
BENCHMARK_CAPTURE(by_record_formula, getylz_getylz_hz, "getylz(getylz(z_hz))")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(filled_formula, getylz_getylz_hz, "getylz(getylz(z_hz))")->Unit(benchmark::kMillisecond);
// Four levels deep, timed for the filled way alone.
BENCHMARK_CAPTURE(filled_formula, getylz_x4_hz, "getylz(getylz(getylz(getylz(z_hz))))")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

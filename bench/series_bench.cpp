// Series over a 3,000-draw history (the 2,054 real 双色球 draws, then random
// draws of 6 of 1 .. 33 + 1 of 1 .. 16): an omission key and omission
// formulas filled with series_of, beside the record-by-record way (the cursor
// on each record, the key or the parsed formula evaluated there, every walk
// stepping back from that record).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/series.h"
#include "core/test_history.h"

namespace {

using namespace tesmira;

constexpr int history_draws = 3000;

app_context& history() {
  static const std::unique_ptr<app_context> ctx = [] {
    auto c = std::make_unique<app_context>();
    test::use_kind(*c, 6, 1, 33, 1, 1, 16);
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

void by_record_key(benchmark::State& state, const char* key) {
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
  state.counters["draws"] = ds.count();
}

void filled_key(benchmark::State& state, const char* key) {
  app_context& ctx = history();
  for (auto _ : state) {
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
BENCHMARK_CAPTURE(by_record_formula, getylz_getylz_hz, "getylz(getylz(z_hz))")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(filled_formula, getylz_getylz_hz, "getylz(getylz(z_hz))")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filled_formula, getylz_x4_hz, "getylz(getylz(getylz(getylz(z_hz))))")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

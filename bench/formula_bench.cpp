// A formula series over a synthetic 3,000-draw history of 6 of 1 .. 33 and 1
// of 1 .. 16, as the analysis pages and the filter build one: a five-term
// formula with an offset and an omission, evaluated at every draw, once by
// scanning its text at every draw and once from the program parsed before
// the walk.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_history.h"
#include "core/app_context.h"
#include "core/formula.h"

namespace {

using namespace tesmira;

app_context& history() { return bench::ssq_random_history(2024); }

// Five terms: an offset name, an omission, and three plain keys.
constexpr const char* five_terms = "z_hz+[-1]z_hw*2-getylz(z_num1)+z_jsgs%3";
// The same without the omission walk, to show the scan's own share.
constexpr const char* five_plain_terms = "z_hz+[-1]z_hw*2-z_num1+z_jsgs%3";

template <bool parsed>
void series(benchmark::State& state, const char* formula) {
  app_context& ctx = history();
  tgs& e = *ctx.formula_evaluator;
  t_s_dm& ds = ctx.draw_store;
  for (auto _ : state) {
    std::int64_t total = 0;
    bool ok = false;
    if constexpr (parsed) {
      const tgs_program p = e.parse(formula);
      for (int r = 1; r <= ds.count(); ++r) {
        ds.go_to(r);
        total += e.evaluate(p, ok);
      }
    } else {
      for (int r = 1; r <= ds.count(); ++r) {
        ds.go_to(r);
        total += e.evaluate(formula, ok);
      }
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["draws"] = ds.count();
}

void bm_five_terms_text(benchmark::State& s) { series<false>(s, five_terms); }
void bm_five_terms_parsed(benchmark::State& s) { series<true>(s, five_terms); }
void bm_five_plain_terms_text(benchmark::State& s) { series<false>(s, five_plain_terms); }
void bm_five_plain_terms_parsed(benchmark::State& s) { series<true>(s, five_plain_terms); }
BENCHMARK(bm_five_terms_text)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_five_terms_parsed)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_five_plain_terms_text)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_five_plain_terms_parsed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

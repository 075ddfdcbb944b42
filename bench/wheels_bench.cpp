// The coverage wheels over many numbers, the fast routine beside the plain
// scan it replaced: 中五保五 over 1 .. 20, 22 and 26 on the real ssq history,
// 中六保五 over 1 .. 44 (a 6 of 44 kind on random draws), each a whole filter
// run (旋转缩水) as filter_run --wheel times it. One iteration is one run;
// the plain scan runs once (over 26 numbers it takes about two minutes and
// is left out). `fives_missing` counts, apart from the wheel's own check,
// the five-number sets of the pool that lie in no ticket.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/filter_run.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/message_sink.h"

namespace {

using namespace tesmira;

struct history {
  app_context ctx;
  recording_message_sink sink;
  explicit history(int main_max) {
    ctx.messages = &sink;
    if (main_max == 33) {
      test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
      test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    } else {
      test::use_kind(ctx, 6, 1, main_max, 0, 0, 0);
      test::fill_history(ctx, test::random_rows(ctx, 300));
    }
  }
};

history& real(int main_max) {
  static history ssq(33);
  static history wide(44);
  return main_max == 33 ? ssq : wide;
}

// Five-number sets of 1 .. n in no ticket (n up to 26: one bit per set).
std::int64_t fives_missing(const result_store& tickets, int n) {
  if (n > 26) return -1;
  std::vector<bool> held(std::size_t{1} << n, false);
  for (std::int32_t i = 1; i <= tickets.count(); ++i) {
    std::uint32_t t = 0;
    for (int p = 1; p <= 6; ++p) t |= 1u << (tickets.number(i, p) - 1);
    for (int out = 0; out < n; ++out)
      if (t >> out & 1u) held[t & ~(1u << out)] = true;
  }
  std::int64_t missing = 0;
  for (std::uint32_t m = 0; m < (1u << n); ++m)
    if (__builtin_popcount(m) == 5 && !held[m]) ++missing;
  return missing;
}

void run_wheel(benchmark::State& state, const char* type, int main_max, wheel_routine routine) {
  const int n = static_cast<int>(state.range(0));
  history& h = real(main_max);
  condition_model model(main_max, main_max == 33 ? 16 : 0);
  model.main.main_selectable.fill(0);
  for (int i = 1; i <= n; ++i) model.main.main_selectable[static_cast<std::size_t>(i)] = -1;
  combination_engine engine(20261215u);
  run_options o;
  o.kind = run_kind::wheel;
  o.wheel_text = type;
  o.wheel_by = routine;
  filter_run_result r;
  for (auto _ : state) r = run_filter(h.ctx, engine, model, o);
  state.SetLabel(std::string(type) + (routine == wheel_routine::fast ? " fast" : " plain"));
  state.counters["tickets"] = r.kept;
  state.counters["complete"] = r.wheel && r.wheel->complete ? 1 : 0;
  state.counters["guarantee"] = r.wheel && r.wheel->guarantee_holds() ? 1 : 0;
  if (std::string(type) == "中五保五") state.counters["fives_missing"] = static_cast<double>(fives_missing(engine.main_results, n));
}

void BM_five_keep_five(benchmark::State& state) { run_wheel(state, "中五保五", 33, wheel_routine::fast); }
BENCHMARK(BM_five_keep_five)->Arg(20)->Arg(22)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_five_keep_five_plain(benchmark::State& state) { run_wheel(state, "中五保五", 33, wheel_routine::plain); }
BENCHMARK(BM_five_keep_five_plain)->Arg(20)->Arg(22)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_six_keep_five(benchmark::State& state) { run_wheel(state, "中六保五", 44, wheel_routine::fast); }
BENCHMARK(BM_six_keep_five)->Arg(44)->Unit(benchmark::kMillisecond);

void BM_six_keep_five_plain(benchmark::State& state) { run_wheel(state, "中六保五", 44, wheel_routine::plain); }
BENCHMARK(BM_six_keep_five_plain)->Arg(44)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

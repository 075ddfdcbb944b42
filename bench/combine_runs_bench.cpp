// The runs of the combination page beside the plain filter, on the 2,054 real
// ssq draws: the five coverage wheels over 16, 18 and 20 selectable numbers,
// and 继续过滤 of all 1,107,568 combinations of 6 of 33 under a history-heavy
// condition set through the fast filter and the reference test. One
// iteration is one run.

#include <benchmark/benchmark.h>

#include <string>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/continue_filter.h"
#include "combine/fast_filter.h"
#include "combine/filter_run.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/message_sink.h"

namespace {

using namespace tesmira;

// The context keeps a pointer to the sink beside it, so the two must live together; a copied
// object would still point at the first one's sink.
struct history {
  app_context ctx;
  recording_message_sink sink;
  history() {
    ctx.messages = &sink;
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
  }
};

// The draw file is read on the first call only, and both benchmarks call this before their timing
// loops, so loading is not counted in a run.
history& real() {
  static history h;
  return h;
}

const char* const wheel_names[] = {"中六保五", "中五保五", "中五保四", "中六保四", "中四保四"};

// The first argument picks the wheel name, the second how many numbers are selectable.
void BM_wheel(benchmark::State& state) {
  history& h = real();
  condition_model model(33, 16);
  // Clearing first matters: with 16, entries 1 to 16 become -1 and 17 to 33 stay 0.
  model.main.main_selectable.fill(0);
  for (int n = 1; n <= state.range(1); ++n) model.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  combination_engine engine(20261215u);
  run_options o;
  o.kind = run_kind::wheel;
  o.wheel_text = wheel_names[state.range(0)];
  filter_run_result r;
  for (auto _ : state) r = run_filter(h.ctx, engine, model, o);
  state.SetLabel(o.wheel_text);
  state.counters["tickets"] = r.kept;
  state.counters["covered"] = r.wheel && r.wheel->complete ? 1 : 0;
}
BENCHMARK(BM_wheel)->ArgsProduct({{0, 1, 2, 3, 4}, {16, 18, 20}})->Unit(benchmark::kMillisecond);

void heavy_set(condition_model& m) {
  // Replaces a slot's values with lo to hi, both ends included; 60 to 150 gives 91 values.
  auto range = [&](int slot, int lo, int hi) {
    m.set_classic(slot, true);
    tseqlist* l = m.classic_values(slot);
    l->clear();
    for (int v = lo; v <= hi; ++v) l->add(v);
  };
  range(2, 1, 5);      // 奇数个数
  range(25, 60, 150);  // 和值
  range(6, 0, 2);      // 重号个数
  range(121, 0, 20);   // 红号一遗漏
  range(42, 0, 15);    // 红号一振幅
  m.set_custom_on(true);
  m.main.red_custom_indicators.count = 1;
  m.main.red_custom_indicators.node(1).formula = "getylz(z_hz)";
  m.custom_values(1).clear();
  for (int v = 0; v <= 400; ++v) m.custom_values(1).add(v);
  m.main.not_history = true;
}

// An unconditioned run fills one engine once, and its rows are the input of every iteration.
void BM_continue_all_rows(benchmark::State& state) {
  history& h = real();
  combination_engine all(1u);
  const condition_model nothing(33, 16);
  run_filter(h.ctx, all, nothing, {});
  condition_model model(33, 16);
  heavy_set(model);
  combination_engine engine(1u);
  filter_run_result r;
  for (auto _ : state) {
    state.PauseTiming();
    // Restores the full rows so that no iteration starts from what the previous one kept; the copy
    // is made while the clock is stopped.
    engine.main_results = all.main_results;
    state.ResumeTiming();
    // Built inside the timed part for both arguments, but handed to the run only for argument 0.
    fast_filter fast;
    run_options o;
    if (state.range(0) == 0) o.test = &fast;
    r = run_continue_filter(h.ctx, engine, model, o);
  }
  state.SetLabel(state.range(0) == 0 ? "fast" : "reference");
  state.counters["kept"] = r.kept;
}
BENCHMARK(BM_continue_all_rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

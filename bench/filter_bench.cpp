// The filter over every combination of 6 of 1 .. 33 on a 3,000-draw history
// (fixed seed), beside the floor: the same combinations in the same order,
// only summed. Sets:
//   D  nothing ticked (all 1,107,568 kept);
//   A  cheap counts and sums, 标准差, 不同间距个数 and the three exclusions;
//   B  A plus repeats, neighbours, cold/warm/hot, the six position omissions,
//      遗漏和值 and amplitudes;
//   C  B plus 5 custom formulas, 20 self-set groups, 5 tail sets and 8
//      tolerated conditions under 总容错 0 .. 2.
// fast_* run the fused generator (what run_filter takes from fast_filter) on
// 1, 2, 4 and 8 threads (wall time); fast_filter_49_D is every combination of
// 7 of 1 .. 49 (85,900,584, all kept) on a 3,000-draw 7-number history, beside
// its own floor;
// fast_filter_engine_generator_* the fast filter behind the engine's generator; reference_B the
// oracle.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/condition_slots.h"
#include "combine/fast_run_fixture.h"
#include "combine/fast_filter.h"
#include "combine/filter_run.h"
#include "core/app_context.h"
#include "platform/message_sink.h"

namespace {

using namespace tesmira;

struct world {
  app_context ctx;
  recording_message_sink messages;
  world() {
    ctx.messages = &messages;
    fast_fixture::use_kind(ctx, 6, 33, 1, 16);
    std::mt19937 gen(3000);
    fast_fixture::fill_history(ctx, gen, 3000);
  }
};

world& the_world() {
  static world w;
  return w;
}

void set(condition_model& model, int slot, int lo, int hi, bool tolerance = false) {
  model.main.classic[static_cast<std::size_t>(slot)] = {true, tolerance};
  tseqlist* list = model.classic_values(slot);
  list->clear();
  for (int v = lo; v <= hi; ++v) list->add(v);
}

condition_model make_set(char which) {
  condition_model model(33, 16);
  main_conditions& m = model.main;
  if (which == 'D') return model;
  // A
  set(model, 1, 2, 4);     // 大数个数
  set(model, 2, 2, 4);     // 奇数个数
  set(model, 3, 1, 3);     // 质数个数
  set(model, 8, 1, 3);     // 一区个数
  set(model, 11, 1, 3);    // 除三余0个数
  set(model, 25, 75, 130); // 和值
  set(model, 26, 16, 36);  // 尾和
  set(model, 15, 5, 10);   // AC值
  set(model, 14, 3, 5);    // 不同间距个数
  m.classic[standard_deviation_slot] = {true, false};
  m.bzc_from = "06";
  m.bzc_to = "13";
  m.not_equal_dist = m.spec_next = m.not_history = true;
  if (which == 'A') return model;
  // B
  set(model, 6, 0, 2);     // 重号个数
  set(model, 7, 0, 3);     // 邻号个数
  set(model, 39, 0, 4);    // 冷号个数
  set(model, 40, 0, 5);    // 温号个数
  set(model, 41, 0, 3);    // 热号个数
  for (int slot = 121; slot <= 126; ++slot) set(model, slot, 0, 25);  // 红号一遗漏 .. 红号六遗漏
  set(model, 27, 5, 90);   // 遗漏和值
  for (int slot = 42; slot <= 47; ++slot) set(model, slot, 0, 20);    // 红号一振幅 .. 红号六振幅
  set(model, 49, 0, 60);   // 和值振幅
  if (which == 'B') return model;
  // C
  const char* formulas[] = {"z_hz%7", "getylz(z_hz)", "[-1]z_hz+z_num1", "max(z_num1,z_num2)+min(z_num5,z_num6)",
                            "getzf(z_wh)"};
  const int lows[] = {0, 0, 0, 0, 0}, highs[] = {5, 150, 200, 80, 25};
  m.custom_on = true;
  for (int i = 1; i <= 5; ++i) {
    m.red_custom_indicators.node(i) = {formulas[i - 1], static_cast<std::uint8_t>(i % 2)};
    for (int v = lows[i - 1]; v <= highs[i - 1]; ++v) model.custom_values(i).add(v);
  }
  m.red_custom_indicators.count = 5;
  m.self_conditions_on = true;
  std::mt19937 gen(20);
  for (int e = 1; e <= 20; ++e) {
    self_condition& s = m.self_conditions.entry(e);
    s.count = 0;
    for (int n = 1; n <= 33; ++n)
      if (std::bernoulli_distribution(0.3)(gen)) s.numbers[s.count++] = static_cast<std::uint8_t>(n);
    s.tolerance = e % 3 == 0 ? 1 : 0;
    for (int c = 0; c <= 5; ++c) s.counts.add(c);
  }
  m.self_conditions.count = 20;
  m.tail_conditions_on = true;
  for (int e = 1; e <= 5; ++e) {
    tail_condition& t = m.tail_conditions.entry(e);
    t.count = 0;
    for (int d = e - 1; d <= 9; d += 3) t.digits[t.count++] = static_cast<std::uint8_t>(d);
    t.once = e % 2 == 0 ? 1 : 0;
    t.tolerance = e == 5 ? 1 : 0;
    for (int c = 0; c <= 4; ++c) t.counts.add(c);
  }
  m.tail_conditions.count = 5;
  // 8 tolerated conditions
  set(model, 5, 0, 1, true);     // 连号组数
  set(model, 18, 1, 4, true);    // 高尾个数
  set(model, 23, 1, 2, true);    // 最大升序连号
  set(model, 95, 0, 7, true);    // 和尾
  set(model, 37, 0, 5, true);    // 偏度
  set(model, 38, 2, 9, true);    // 散度
  set(model, 111, 10, 24, true); // 平均值
  set(model, 131, 0, 60, true);  // 和值遗漏
  m.rcnum_limit = true;
  m.rcnum_from = "0";
  m.rcnum_to = "2";
  return model;
}

double peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The floor: the same decreasing-colex walk over 1 .. n, only summing.
template <int n, int k>
void BM_floor(benchmark::State& state) {
  for (auto _ : state) {
    std::uint64_t total = 0;
    struct frame {
      int index;
      std::uint64_t mask;
    };
    std::array<frame, 8> stack{};
    int depth = 0;
    stack[0] = {n - 1, 0};
    while (depth >= 0) {
      frame& f = stack[static_cast<std::size_t>(depth)];
      if (f.index < k - 1 - depth) {
        --depth;
        continue;
      }
      const int i = f.index--;
      const std::uint64_t mask = f.mask | (std::uint64_t{1} << (i + 1));
      if (depth == k - 1) {
        std::uint64_t bits = mask;
        for (int j = 0; j < k; ++j) {
          total += static_cast<std::uint64_t>(std::countr_zero(bits));
          bits &= bits - 1;
        }
      } else {
        stack[static_cast<std::size_t>(depth + 1)] = {i - 1, mask};
        ++depth;
      }
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_floor<33, 6>)->Name("BM_floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_floor<49, 7>)->Name("BM_floor_49")->Unit(benchmark::kMillisecond);

// The fused run of `model` on `w`, on state.range(0) threads, one run an iteration.
void time_fused(benchmark::State& state, world& w, const condition_model& model) {
  combination_engine engine(7);
  fast_filter test;
  test.set_threads(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    fast_fixture::run_fused(w.ctx, engine, model, test);
    benchmark::DoNotOptimize(engine.main_result_count());
  }
  state.counters["kept"] = engine.main_result_count();
  state.counters["fallbacks"] = test.fallback_count();
  state.counters["threads"] = test.threads_used();
  state.counters["peak_MB"] = peak_mb();
}

void fast_set(benchmark::State& state, char which) { time_fused(state, the_world(), make_set(which)); }
void BM_fast_filter_D(benchmark::State& s) { fast_set(s, 'D'); }
void BM_fast_filter_A(benchmark::State& s) { fast_set(s, 'A'); }
void BM_fast_filter_B(benchmark::State& s) { fast_set(s, 'B'); }
void BM_fast_filter_C(benchmark::State& s) { fast_set(s, 'C'); }
BENCHMARK(BM_fast_filter_D)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fast_filter_A)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fast_filter_B)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fast_filter_C)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// 7 of 1 .. 49 with nothing ticked: every one of the 85,900,584 combinations kept.
void BM_fast_filter_49_D(benchmark::State& state) {
  static world& w = *[] {
    auto* made = new world;
    fast_fixture::use_kind(made->ctx, 7, 49, 0, 0);
    std::mt19937 gen(4900);
    fast_fixture::fill_history(made->ctx, gen, 3000);
    return made;
  }();
  time_fused(state, w, condition_model(49, 0));
}
BENCHMARK(BM_fast_filter_49_D)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// A with one custom indicator: a walk of a walk of ... of the sum, `depth` deep.
condition_model nested_set(int depth) {
  condition_model model = make_set('A');
  std::string formula = "z_hz";
  for (int d = 0; d < depth; ++d) formula = "getylz(" + formula + ")";
  main_conditions& m = model.main;
  m.custom_on = true;
  m.red_custom_indicators.node(1) = {formula, 0};
  for (int v = 0; v <= 40; ++v) model.custom_values(1).add(v);
  m.red_custom_indicators.count = 1;
  return model;
}

// A with custom indicators whose formulas are garbage: texts of a damaged
// condition file, half-typed formulas, keys and offsets that do not exist.
const std::vector<std::string> garbage_formulas = {
    "\x01\xfe\x7f", "z_hz+", "((z_hz", "getylz(", "c_zz_9", "[-1", "zz_qq*3", "c_ylz_a_b_c",
    "getzb(c_3zbzh:x|y:z)", "[1]getylz(z_hz)", "c_hz_99999999999", "[-1]c_ylz_0_0_5", "getylz(c_ylz_1_0_5)",
    "99999999999", "[1-]z_hz", "c_cz_1[-1]"};
condition_model garbage_set(std::size_t first, std::size_t count) {
  condition_model model = make_set('A');
  main_conditions& m = model.main;
  m.custom_on = true;
  int n = 0;
  for (std::size_t i = first; i < first + count && i < garbage_formulas.size(); ++i) {
    ++n;
    m.red_custom_indicators.node(n) = {garbage_formulas[i], 0};
    for (int v = -999; v <= 200; ++v) model.custom_values(n).add(v);
  }
  m.red_custom_indicators.count = n;
  return model;
}

// Every classic slot ticked with the whole range of values: nothing rejects,
// every check runs on every combination.
condition_model full_range_set() {
  condition_model model(33, 16);
  for (const condition_slot& sl : classic_condition_slots()) {
    if (sl.slot == standard_deviation_slot || sl.slot == variation_slot) continue;
    set(model, sl.slot, -1000, 1000);
  }
  return model;
}

// The world's history with a few numbers out of range and huge.
world& odd_world() {
  static world w;
  static const bool made = [] {
    t_s_dm& ds = w.ctx.draw_store;
    const std::int32_t odd[] = {0, 64, 99, -1, 2147483647, -2147483647 - 1};
    for (int i = 0; i < 6; ++i) ds.record(100 + 400 * i)[1 + i] = odd[i];
    return true;
  }();
  (void)made;
  return w;
}

void run_model(benchmark::State& state, world& w, const condition_model& model) {
  combination_engine engine(7);
  fast_filter test;
  bool raised = false;
  for (auto _ : state) {
    try {
      fast_fixture::run_fused(w.ctx, engine, model, test);
    } catch (const std::exception&) {
      raised = true;  // a conversion error ends the run, as it does in the program
      w.ctx.draw_store.set_count(3000);
    }
    benchmark::DoNotOptimize(engine.main_result_count());
  }
  state.counters["kept"] = engine.main_result_count();
  state.counters["fallbacks"] = test.fallback_count();
  state.counters["raised"] = raised ? 1 : 0;
}
void BM_fast_filter_nested_walks(benchmark::State& s) {
  run_model(s, the_world(), nested_set(static_cast<int>(s.range(0))));
}
BENCHMARK(BM_fast_filter_nested_walks)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
void BM_fast_filter_garbage_formulas(benchmark::State& s) {
  run_model(s, the_world(), garbage_set(static_cast<std::size_t>(s.range(0)), static_cast<std::size_t>(s.range(1))));
}
BENCHMARK(BM_fast_filter_garbage_formulas)->ArgsProduct({benchmark::CreateDenseRange(0, 15, 1), {1}})
    ->Unit(benchmark::kMillisecond);
void BM_fast_filter_full_range(benchmark::State& s) { run_model(s, the_world(), full_range_set()); }
void BM_fast_filter_full_range_odd_history(benchmark::State& s) { run_model(s, odd_world(), full_range_set()); }
BENCHMARK(BM_fast_filter_full_range)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fast_filter_full_range_odd_history)->Unit(benchmark::kMillisecond);

void run_set(benchmark::State& state, char which, bool reference) {
  world& w = the_world();
  const condition_model model = make_set(which);
  combination_engine engine(7);
  fast_filter fast(false);
  reference_test ref;
  run_options options;
  options.test = reference ? static_cast<combination_test*>(&ref) : &fast;
  for (auto _ : state) {
    const filter_run_result r = run_filter(w.ctx, engine, model, options);
    benchmark::DoNotOptimize(r.kept);
  }
  state.counters["kept"] = engine.main_result_count();
}
void BM_fast_filter_engine_generator_B(benchmark::State& s) { run_set(s, 'B', false); }
void BM_fast_filter_engine_generator_C(benchmark::State& s) { run_set(s, 'C', false); }
void BM_reference_B(benchmark::State& s) { run_set(s, 'B', true); }
BENCHMARK(BM_fast_filter_engine_generator_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fast_filter_engine_generator_C)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_B)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

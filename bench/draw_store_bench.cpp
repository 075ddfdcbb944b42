// The combination filter's use of the draw store: for each of the 1,107,568
// combinations of 6 of 33 a test row is appended, fields 0 .. 6 written, and
// the row dropped again with set_count(count - 1). One iteration is the whole
// run, on a history of 999 draws (the test row lands on a multiple of 1000)
// and of 3,000 draws.
#include <benchmark/benchmark.h>

#include "core/draw_store.h"

namespace {

constexpr int combinations_6_of_33 = 1107568;

tesmira::t_s_dm history(int draws) {
  tesmira::t_s_dm s;
  for (int i = 0; i < draws; ++i) {
    s.append();
    s.set_field(0, 2003001 + i);
    for (int f = 1; f <= 7; ++f) s.set_field(f, (i + f) % 33 + 1);
  }
  return s;
}

void test_row_pairs(benchmark::State& state) {
  tesmira::t_s_dm s = history(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int c = 0; c < combinations_6_of_33; ++c) {
      s.append();
      s.set_field(0, tesmira::test_issue);
      for (int f = 1; f <= 6; ++f) s.set_field(f, (c + f) & 31);
      benchmark::DoNotOptimize(s.field(3));
      s.set_count(s.count() - 1);
    }
    benchmark::ClobberMemory();
  }
  state.counters["pairs"] = combinations_6_of_33;
  state.counters["capacity"] = s.capacity();
}

}  // namespace

BENCHMARK(test_row_pairs)->Arg(999)->Arg(3000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

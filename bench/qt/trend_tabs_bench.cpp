// 按期数分段走势, 遗漏值走势 and 单个取值遗漏走势 as the user waits for them, on a
// 3,000-draw history with the window shown (offscreen) in a 1400 x 900 sheet
// and the sum of the reds as the series: the segment tab's cut of the whole
// history at the shortest length (1,500 segments) with its redraw; one step
// of 遗漏值走势's scroll bar at 显示66期 (the omissions of the whole history,
// the work columns, the scene and the render); a new value chosen in
// 单个取值遗漏走势 (its occurrences over the history and the redraw).

#include <benchmark/benchmark.h>

#include "platform/qt/controls.h"
#include "qt/window_bench_setup.h"

namespace {

using namespace tesmira;

bench::analysis_window_setup& setup() {
  static bench::analysis_window_setup s(bench::red_sum, "红号和值", 21, 183);
  return s;
}

void open(bench::analysis_window_setup& s, int tab) {
  s.w->pc_zbpxz->setCurrentIndex(tab);
  QCoreApplication::processEvents();
}

void BM_segment_cut_and_redraw(benchmark::State& state) {
  bench::analysis_window_setup& s = setup();
  open(s, tab_sjzfdzs);
  auto* content = s.control<combo_box>("cb_xslr");
  content->set_item_index(5);  // 相同个数, the costliest statistic
  auto* length = s.control<combo_box>("cb_qdcd");
  length->set_text_u8("2");
  for (auto _ : state) length->on_change();
  state.counters["segments"] = static_cast<double>(s.control<scroll_bar>("sb_sjzfdzs_h")->maximum());
}
BENCHMARK(BM_segment_cut_and_redraw)->Unit(benchmark::kMillisecond);

void BM_omission_trend_scroll_step_66(benchmark::State& state) {
  bench::analysis_window_setup& s = setup();
  open(s, tab_ylzzs);
  auto* shown = s.control<combo_box>("cb_ylzzs");
  shown->set_item_index(4);  // 显示66期
  shown->on_change();
  auto* sb = s.control<scroll_bar>("sb_ylzzs_h");
  bench::step_bar_between(state, sb, 100, 2900);
}
BENCHMARK(BM_omission_trend_scroll_step_66)->Unit(benchmark::kMillisecond);

void BM_single_value_choice(benchmark::State& state) {
  bench::analysis_window_setup& s = setup();
  open(s, tab_dgqzylzs);
  auto* value = s.control<combo_box>("cb_dgqzylzs");
  int k = 0;
  for (auto _ : state) {
    // Values round the middle of the sums occur most often.
    value->set_text_u8(std::to_string(95 + k++ % 20));
    value->on_change();
  }
}
BENCHMARK(BM_single_value_choice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The two chart tabs of the analysis window as the user waits for them, on a
// 3,000-draw history with the window shown (offscreen) at 1400 x 900: one
// redraw of 均值走势图 at 显示66期 with all six lines (series window, scene,
// render into the image), one scroll step of its bar (the same and the
// cursor's move), and 出现次数统计图 drawn from its counts, and counted over
// the last 66 draws and over all 3,000 before it is drawn.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt/window_bench_setup.h"

namespace {

using namespace tesmira;

bench::analysis_window_setup& setup() {
  static bench::analysis_window_setup s(bench::red_sum, "和值", 21, 183);
  return s;
}

void BM_mean_chart_redraw_66(benchmark::State& state) {
  bench::analysis_window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_jzzs);
  auto* shown = s.control<combo_box>("cb_jzzsshowqs");
  shown->set_item_index(4);
  for (const char* b : {"cb_cgx", "cb_twojz", "cb_threejz", "cb_fourjz", "cb_fivejz", "cb_tenjz"})
    s.control<check_box>(b)->setChecked(true);
  chart_view* view = s.w->views[tab_jzzs];
  for (auto _ : state) view->redraw();
  state.counters["image_w"] = view->image()->bitmap_width();
  state.counters["image_h"] = view->image()->bitmap_height();
}
BENCHMARK(BM_mean_chart_redraw_66)->Unit(benchmark::kMillisecond);

void BM_mean_chart_scroll_step_66(benchmark::State& state) {
  bench::analysis_window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_jzzs);
  chart_view* view = s.w->views[tab_jzzs];
  int dir = 1;
  for (auto _ : state) {
    if (!view->step(dir)) {
      dir = -dir;
      view->step(dir);
    }
  }
}
BENCHMARK(BM_mean_chart_scroll_step_66)->Unit(benchmark::kMillisecond);

void BM_occurrence_chart_redraw(benchmark::State& state) {
  bench::analysis_window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_tjt);
  chart_view* view = s.w->views[tab_tjt];
  for (auto _ : state) view->redraw();
}
BENCHMARK(BM_occurrence_chart_redraw)->Unit(benchmark::kMillisecond);

// A choice of the number of draws: count, then draw.
void BM_occurrence_chart_count_and_redraw(benchmark::State& state) {
  bench::analysis_window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_tjt);
  auto* combo = s.control<combo_box>("combo_tjt_nearqs");
  const std::string n = state.range(0) == 0 ? "所有" : std::to_string(state.range(0));
  for (auto _ : state) {
    combo->set_text_u8(n);
    combo->on_change();
  }
}
BENCHMARK(BM_occurrence_chart_count_and_redraw)->Arg(66)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

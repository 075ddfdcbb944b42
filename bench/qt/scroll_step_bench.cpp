// One scroll step of each series chart page of 综合分析 as the user meets it:
// the page shown in a 1400 x 900 sheet over 3,000 draws (the 2,054 real
// 双色球 draws, then random ones), the cursor near draw 1500, one click's
// action on the page's scroll bar (a single step, back and forth), then the
// event loop until the chart's image has been painted. Offscreen by default;
// run with QT_QPA_PLATFORM=xcb and a DISPLAY to have the paint reach a real
// window (bench/scroll_step_run.sh times the real program's pixels).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTabWidget>

#include "analysis/fxd_frame.h"
#include "platform/qt/controls.h"
#include "platform/qt/image_control.h"
#include "qt/fxd_page_setup.h"

namespace {

using namespace tesmira;

bench::fxd_page_setup& setup() {
  static bench::fxd_page_setup s(bench::fxd_draws::real_then_random);
  return s;
}

struct paint_watch : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void step_to_painted(benchmark::State& state, int tab, const char* bar_name, const char* image_name) {
  bench::fxd_page_setup& s = setup();
  s.show_tab(tab);
  auto* bar = s.control<scroll_bar>(bar_name);
  bar->set_position(1500);
  QCoreApplication::processEvents();
  paint_watch watch;
  s.control<image_control>(image_name)->installEventFilter(&watch);
  int direction = 1;
  for (auto _ : state) {
    if (bar->position() >= 1600) direction = -1;
    if (bar->position() <= 1400) direction = 1;
    const int before = watch.paints;
    bar->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    QElapsedTimer limit;
    limit.start();
    while (watch.paints == before && limit.elapsed() < 2000) QCoreApplication::processEvents();
    if (watch.paints == before) state.SkipWithError("the chart was never painted");
  }
  s.control<image_control>(image_name)->removeEventFilter(&watch);
}

void BM_step_extend1(benchmark::State& state) { step_to_painted(state, fxd_extend, "sb_extend_h", "i_extend"); }
BENCHMARK(BM_step_extend1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_step_extend2(benchmark::State& state) { step_to_painted(state, fxd_extend2, "sb_extend2_h", "i_extend2"); }
BENCHMARK(BM_step_extend2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_step_combination(benchmark::State& state) { step_to_painted(state, fxd_zbzhfx, "sb_zbzhfx_h", "i_zbzhfx"); }
BENCHMARK(BM_step_combination)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_step_shape_trend(benchmark::State& state) { step_to_painted(state, fxd_zbzhxt, "sb_zbzhxt_h", "i_zbzhxt"); }
BENCHMARK(BM_step_shape_trend)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// 转换法杀号's 刷新 as the user waits for it: the comprehensive page shown in
// a 1400 x 900 sheet over 3,000 draws (the 2,054 real 双色球 draws, then
// random ones), the kill sheet over the whole history with conversions
// 1 .. 200, from the click to the grid painted: the work table, the back-test
// with its progress bar pumping the event loop, the grid's new rows and
// widths, the paint. Offscreen by default; run with QT_QPA_PLATFORM=xcb and a
// DISPLAY to time it in a real window.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QTabWidget>

#include "analysis/fxd_frame.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"
#include "qt/fxd_page_setup.h"

namespace {

using namespace tesmira;

bench::fxd_page_setup& setup() {
  static bench::fxd_page_setup s(bench::fxd_draws::real_then_random);
  return s;
}

// Counts the paints of a widget.
struct paint_counter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void kill_click(benchmark::State& state, const char* p2) {
  bench::fxd_page_setup& s = setup();
  s.show_tab(fxd_zhb);
  s.control<QTabWidget>("pc_zhb")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  s.control<combo_box>("cb_zhb1sh_param2")->set_text_u8(p2);
  auto* run = s.control<button>("Button55");
  paint_counter bar_paints, grid_paints;
  s.control<QProgressBar>("pb_zhb1sh")->installEventFilter(&bar_paints);
  s.control<string_grid>("sg_shaccozhb1")->viewport()->installEventFilter(&grid_paints);
  for (auto _ : state) {
    run->run_click();
    QCoreApplication::processEvents();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["bar_paints"] = bar_paints.paints / runs;
  state.counters["grid_paints"] = grid_paints.paints / runs;
}

void BM_kill_click_p2_30(benchmark::State& state) { kill_click(state, "30"); }
BENCHMARK(BM_kill_click_p2_30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_kill_click_p2_200(benchmark::State& state) { kill_click(state, "200"); }
BENCHMARK(BM_kill_click_p2_200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

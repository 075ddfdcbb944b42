// The tab 信号图 as the user waits for it, on a 3,000-draw history with the
// window shown (offscreen) at 1400 x 900: one redraw of the chart (the whole
// series transformed into the chart column, the scene of 45 draws from the
// cursor, the render into the image), the same for the omission chart, the
// signal grid built over the whole history, a choice of K-line kind (chart
// and grid), and one step of automatic scrolling (chart and grid).

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "indicators/qt/tab_ftc.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt/window_bench_setup.h"

namespace {

using namespace tesmira;

struct window_setup : bench::analysis_window_setup {
  signal_tab* tab = nullptr;

  window_setup() : analysis_window_setup(bench::red_sum, "和值", 21, 183) {
    tab = w->findChild<signal_tab*>("signal_tab");
  }
};

window_setup& setup() {
  static window_setup s;
  return s;
}

void BM_signal_chart_redraw(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ftc);
  (state.range(0) == 0 ? s.tab->rb_ftc_cgd : s.tab->rb_ftc_yld)->set_checked(true);
  chart_view* view = s.w->views[tab_ftc];
  for (auto _ : state) view->redraw();
  state.counters["image_w"] = view->image()->bitmap_width();
  state.counters["image_h"] = view->image()->bitmap_height();
}
BENCHMARK(BM_signal_chart_redraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_signal_grid_build(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ftc);
  s.tab->rb_ftc_cgd->set_checked(true);
  for (auto _ : state) {
    s.tab->build_signal_grid();
    s.tab->sg_ftc_signal->repaint();
  }
  state.counters["columns"] = s.tab->sg_ftc_signal->col_count();
}
BENCHMARK(BM_signal_grid_build)->Unit(benchmark::kMillisecond);

// A click on a K-line kind: threshold, chart and grid.
void BM_signal_kind_choice(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ftc);
  bool omission = false;
  for (auto _ : state) {
    omission = !omission;
    (omission ? s.tab->rb_ftc_yld : s.tab->rb_ftc_cgd)->set_checked(true);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_signal_kind_choice)->Unit(benchmark::kMillisecond);

void BM_signal_scroll_step(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ftc);
  s.tab->rb_ftc_cgd->set_checked(true);
  int dir = 1;
  for (auto _ : state) {
    const int before = s.ctx.draw_store.recno();
    s.tab->scroll_step(dir);
    if (s.ctx.draw_store.recno() == before) {
      dir = -dir;
      s.tab->scroll_step(dir);
    }
  }
}
BENCHMARK(BM_signal_scroll_step)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// 遗漏分布图表 and 遗漏次数统计图 of the analysis window as the user waits for
// them, on a 3,000-draw history whose series takes 200 values (0 .. 199), with
// the window shown (offscreen) in a 1400 x 900 sheet and the stretch set to
// every draw: the table's fill (the per-value omissions, the 3,000 x 200
// table, the grid shown and painted), its scroll to the last row with the
// repaint, one timer step of the row scrolling; and the count chart's
// 重新统计 with its redraw.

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
#include "platform/qt/string_grid.h"
#include "qt/window_bench_setup.h"

namespace {

using namespace tesmira;

// 0 .. 199 from the numbers: every value occurs, at uneven gaps.
std::int32_t spread_values(const t_s_dm& ds) {
  return (ds.field(1) * 37 + ds.field(2) * 11 + ds.field(7) * 5 + ds.recno()) % 200;
}

struct window_setup : bench::analysis_window_setup {
  window_setup() : analysis_window_setup(spread_values, "指标", 0, 199) {
    for (const char* list : {"cb_ylfbd_startfrom", "me_ylcsfrom"})
      w->findChild<combo_box*>(list)->set_item_index(0);
  }
  void paint(string_grid* g) { benchmark::DoNotOptimize(g->viewport()->grab()); }
};

window_setup& setup() {
  static window_setup s;
  return s;
}

void BM_omission_table_fill_3000x200(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ylfbd);
  QCoreApplication::processEvents();
  auto* g = s.control<string_grid>("sg_ylfbd");
  auto* from = s.control<combo_box>("cb_ylfbd_startfrom");
  for (auto _ : state) {
    from->on_change();  // compute, then build
    s.paint(g);
  }
  state.counters["rows"] = g->row_count();
  state.counters["cols"] = g->col_count();
}
BENCHMARK(BM_omission_table_fill_3000x200)->Unit(benchmark::kMillisecond);

void BM_omission_table_scroll_to_end(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ylfbd);
  QCoreApplication::processEvents();
  auto* g = s.control<string_grid>("sg_ylfbd");
  s.control<check_box>("cb_showzx")->set_checked(true);  // with the hit lines
  for (auto _ : state) {
    g->set_top_row(1);
    g->set_left_col(3);
    g->set_top_row(g->max_top_row());
    g->set_left_col(g->max_left_col());
    s.paint(g);
  }
  state.counters["top_row"] = g->top_row();
  s.control<check_box>("cb_showzx")->set_checked(false);
}
BENCHMARK(BM_omission_table_scroll_to_end)->Unit(benchmark::kMillisecond);

void BM_omission_table_timer_step(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ylfbd);
  QCoreApplication::processEvents();
  auto* g = s.control<string_grid>("sg_ylfbd");
  g->set_top_row(1);
  int step = 1;
  for (auto _ : state) {
    if (g->top_row() >= g->max_top_row()) step = -1;
    if (g->top_row() <= 1) step = 1;
    s.w->tab_scroll[tab_ylfbd](step);
    s.paint(g);
  }
}
BENCHMARK(BM_omission_table_timer_step)->Unit(benchmark::kMillisecond);

void BM_omission_count_recount_3000x200(benchmark::State& state) {
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_ylcstjt);
  QCoreApplication::processEvents();
  auto* recount = s.control<button>("Button29");
  for (auto _ : state) recount->run_click();
}
BENCHMARK(BM_omission_count_recount_3000x200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

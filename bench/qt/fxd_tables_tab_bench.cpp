// The tables of the comprehensive page as the user waits for them, on a
// 3,000-draw history with the page shown (offscreen) in a 1400 x 900 sheet:
// 刷新 of 红号遗漏图表 and 尾数遗漏图表 over the last 100 draws (what a tab
// first shows) and over every draw, and 刷新 of each table of 常规数据表 -
// each the build, the grid shown and one paint of the screenful.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/controls.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/qt/string_grid.h"
#include "platform/settings_store.h"
#include "qt/fxd_page_setup.h"

namespace {

using namespace tesmira;

using page_setup = bench::fxd_page_setup;

page_setup& setup() {
  static page_setup s(bench::fxd_draws::random);
  return s;
}

void omission_refresh(benchmark::State& state, int tab, const char* from_list, const char* refresh, const char* grid) {
  page_setup& s = setup();
  s.show_tab(tab);
  auto* from = s.control<combo_box>(from_list);
  from->set_item_index(state.range(0) == 100 ? from->count() - 100 : 0);
  auto* b = s.control<button>(refresh);
  auto* g = s.control<string_grid>(grid);
  for (auto _ : state) {
    b->click();
    benchmark::DoNotOptimize(g->viewport()->grab());
  }
  state.counters["rows"] = g->row_count();
}

void BM_red_omission_refresh(benchmark::State& state) {
  omission_refresh(state, fxd_zhyltb, "cb_zhyltb_startfrom", "b_zhyltb", "sg_zhyltb");
}
BENCHMARK(BM_red_omission_refresh)->Arg(100)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_tail_omission_refresh(benchmark::State& state) {
  omission_refresh(state, fxd_ws_zqyltb, "cb_ws_startfrom", "b_ws_zqyltb", "sg_ws_zqyltb");
}
BENCHMARK(BM_tail_omission_refresh)->Arg(100)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_data_table_refresh(benchmark::State& state) {
  page_setup& s = setup();
  s.show_tab(fxd_cgd);
  const int inner = static_cast<int>(state.range(0));
  s.control<QTabWidget>("pc_sjb")->setCurrentIndex(inner - 1);
  QCoreApplication::processEvents();
  auto* b = s.control<button>("Button1");
  const char* grids[] = {"sg_cgsjb", "sg_cgsjb2", "sg_cgsjb3"};
  auto* g = s.control<string_grid>(grids[inner - 1]);
  for (auto _ : state) {
    b->click();
    benchmark::DoNotOptimize(g->viewport()->grab());
  }
  state.counters["rows"] = g->row_count();
}
BENCHMARK(BM_data_table_refresh)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

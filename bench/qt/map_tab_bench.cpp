// 红号分布图 as the user waits for it: the comprehensive page shown
// (offscreen) in a 1400 x 900 sheet over 3,000 random 双色球 draws, the map
// on its last draws with the pick row; one redraw (更新) fills the 52 x 40
// grid, grades or classes the draws shown and paints it on the image.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "analysis/fxd_frame.h"
#include "analysis/qt/tab_map.h"
#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "qt/fxd_page_setup.h"

#include <stdlib.h>

namespace {

using namespace tesmira;

// The page on its 红号分布图 tab.
struct page_setup : bench::fxd_page_setup {
  fbd_map* map = nullptr;

  page_setup() : fxd_page_setup(bench::fxd_draws::random) {
    show_tab(fxd_fbd);
    map = control<fbd_map>("fbd_map");
  }
};

page_setup& setup() {
  static page_setup s;
  return s;
}

void BM_map_redraw_association(benchmark::State& state) {
  page_setup& s = setup();
  s.map->rb_fbd_gl->set_checked(true);
  for (auto _ : state) s.map->b_fbd_refresh->run_click();
  state.counters["rows"] = s.map->grid.visible_rows;
}

void BM_map_redraw_coldhot(benchmark::State& state) {
  page_setup& s = setup();
  s.map->rb_fbd_lwr->set_checked(true);
  for (auto _ : state) s.map->b_fbd_refresh->run_click();
  s.map->rb_fbd_gl->set_checked(true);
  state.counters["rows"] = s.map->grid.visible_rows;
}

void BM_map_wheel_step(benchmark::State& state) {
  page_setup& s = setup();
  int direction = -1;
  for (auto _ : state) {
    if (!s.map->bars->step(direction)) {
      direction = -direction;
      s.map->bars->step(direction);
    }
  }
}

BENCHMARK(BM_map_redraw_association)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_map_redraw_coldhot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_map_wheel_step)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

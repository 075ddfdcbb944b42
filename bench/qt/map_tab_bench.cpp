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
#include "qt/window_bench_setup.h"

#include <stdlib.h>

namespace {

using namespace tesmira;

struct page_setup {
  bool app_made = (bench::offscreen_app(), true);
  std::string dir;
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  std::unique_ptr<settings_store> settings;
  QWidget sheet;
  std::unique_ptr<Tf_fxd> w;
  fbd_map* map = nullptr;

  page_setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesmira-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern + "/";
    std::filesystem::create_directory(dir + "database");
    std::filesystem::create_directory(dir + "save");
    ctx.app_dir = dir;
    settings = std::make_unique<settings_store>(dir + "config");
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, test::random_rows(ctx, 3000));
    w = std::make_unique<Tf_fxd>(ctx, shell, boxes, *settings);
    w->embed_into(&sheet);
    sheet.resize(1400, 900);
    sheet.show();
    w->show_window();
    QCoreApplication::processEvents();
    w->pc_redfxd->setCurrentIndex(fxd_fbd);
    QCoreApplication::processEvents();
    map = w->findChild<fbd_map*>("fbd_map");
    if (!map) std::abort();
  }
  ~page_setup() {
    w.reset();
    std::filesystem::remove_all(dir);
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

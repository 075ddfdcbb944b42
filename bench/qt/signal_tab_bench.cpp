// The tab 信号图 as the user waits for it, on a 3,000-draw history with the
// window shown (offscreen) at 1400 x 900: one redraw of the chart (the whole
// series transformed into the chart column, the spec of 45 draws from the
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

namespace {

using namespace tesmira;

QApplication& app() {
  static int argc = 1;
  static char name[] = "signal_tab_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* a = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto* q = new QApplication(argc, argv);
    apply_default_font(*q);
    return q;
  }();
  return *a;
}

struct window_setup {
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  QWidget sheet;
  std::unique_ptr<Tf_zbpxz> w;
  signal_tab* tab = nullptr;

  window_setup() {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, test::random_rows(ctx, 3000));
    t_s_dm& ds = ctx.draw_store;
    for (int r = 1; r <= ds.count(); ++r) {
      ds.go_to(r);
      std::int32_t sum = 0;
      for (int f = 1; f <= 6; ++f) sum += ds.field(f);
      ds.set_work_field(test_column, sum);
    }
    ds.go_to(1500);
    w = std::make_unique<Tf_zbpxz>(ctx, shell, boxes);
    w->host.show_sheet = [this](const std::string&) { return &sheet; };
    sheet.resize(1400, 900);
    sheet.show();
    analysis_handover h;
    h.caption = "和值";
    h.range_low = 21;
    h.range_high = 183;
    w->show_embedded(h);
    QCoreApplication::processEvents();
    tab = w->findChild<signal_tab*>("signal_tab");
  }
};

window_setup& setup() {
  app();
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

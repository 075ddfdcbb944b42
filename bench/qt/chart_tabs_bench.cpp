// The two chart tabs of the analysis window as the user waits for them, on a
// 3,000-draw history with the window shown (offscreen) at 1400 x 900: one
// redraw of 均值走势图 at 显示66期 with all six lines (series window, spec,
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

namespace {

using namespace tesmira;

QApplication& app() {
  static int argc = 1;
  static char name[] = "chart_tabs_bench";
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
  }
  template <class T>
  T* control(const char* name) { return w->findChild<T*>(name); }
};

window_setup& setup() {
  app();
  static window_setup s;
  return s;
}

void BM_mean_chart_redraw_66(benchmark::State& state) {
  window_setup& s = setup();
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
  window_setup& s = setup();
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
  window_setup& s = setup();
  s.w->pc_zbpxz->setCurrentIndex(tab_tjt);
  chart_view* view = s.w->views[tab_tjt];
  for (auto _ : state) view->redraw();
}
BENCHMARK(BM_occurrence_chart_redraw)->Unit(benchmark::kMillisecond);

// A choice of the number of draws: count, then draw.
void BM_occurrence_chart_count_and_redraw(benchmark::State& state) {
  window_setup& s = setup();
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

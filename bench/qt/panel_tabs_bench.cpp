// The remainder, feature, change, distribution and field tabs of the analysis
// window as the user waits for them, on a 3,000-draw history with the window
// shown (offscreen) in a 1400 x 900 sheet: one redraw of each at 显示66期 (the
// series window, the scene, the render into the image), the widest style of
// 余数走势图 (three panels), 数据分布图 over 0..99 (the widest axis, step 3),
// 田野走势图 with ten groups; and the field tab's show, which reads its group
// file before it draws.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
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

// The series is the sum of the first two reds: 3 .. 65, within the
// distribution chart's widest axis.
struct window_setup : bench::analysis_window_setup {
  window_setup()
      : analysis_window_setup([](const t_s_dm& ds) { return ds.field(1) + ds.field(2); }, "红一红二和", 3, 65) {}

  chart_view* open(int tab, const char* shown) {
    w->pc_zbpxz->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    auto* c = control<combo_box>(shown);
    c->set_item_index(4);  // 显示66期
    c->on_change();
    return w->views[static_cast<std::size_t>(tab)];
  }
};

window_setup& setup() {
  static window_setup s;
  return s;
}

void redraw(benchmark::State& state, chart_view* view) {
  for (auto _ : state) view->redraw();
  state.counters["image_w"] = view->image()->bitmap_width();
  state.counters["image_h"] = view->image()->bitmap_height();
}

void BM_remainder_chart_redraw_66(benchmark::State& state) { redraw(state, setup().open(tab_yszsd, "cb_yszsd")); }
BENCHMARK(BM_remainder_chart_redraw_66)->Unit(benchmark::kMillisecond);

void BM_feature_chart_redraw_66(benchmark::State& state) { redraw(state, setup().open(tab_tzd, "cb_tzdqs")); }
BENCHMARK(BM_feature_chart_redraw_66)->Unit(benchmark::kMillisecond);

void BM_change_chart_redraw_66(benchmark::State& state) { redraw(state, setup().open(tab_change, "cb_changeqs")); }
BENCHMARK(BM_change_chart_redraw_66)->Unit(benchmark::kMillisecond);

void BM_distribution_chart_redraw_66(benchmark::State& state) {
  window_setup& s = setup();
  chart_view* view = s.open(tab_mlsjfbd, "cb_sysjfbdqs");
  s.control<edit>("e_fbd_min")->set_text_u8("0");
  s.control<edit>("e_fbd_max")->set_text_u8("99");
  s.control<button>("b_fbd_gx")->click();
  redraw(state, view);
}
BENCHMARK(BM_distribution_chart_redraw_66)->Unit(benchmark::kMillisecond);

window_setup& field_tab_with_ten_groups() {
  window_setup& s = setup();
  s.open(tab_mlsjtyzsd, "cb_sysjtyzsdqs");
  auto* k = s.control<combo_box>("cb_tyd_zhs");
  k->set_text_u8("10");
  k->on_change();
  return s;
}

void BM_field_chart_redraw_66(benchmark::State& state) {
  redraw(state, field_tab_with_ten_groups().w->views[tab_mlsjtyzsd]);
}
BENCHMARK(BM_field_chart_redraw_66)->Unit(benchmark::kMillisecond);

// Showing the tab: the group file read, then the chart drawn.
void BM_field_tab_show_66(benchmark::State& state) {
  window_setup& s = field_tab_with_ten_groups();
  for (auto _ : state) s.w->tab_show[tab_mlsjtyzsd]();
}
BENCHMARK(BM_field_tab_show_66)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

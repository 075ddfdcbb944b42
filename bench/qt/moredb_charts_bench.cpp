// The three chart tabs of 更多图表 as the user waits for them: the page shown
// (offscreen) in a 1400 x 900 sheet over 3,000 random 双色球 draws, each
// chart on its last draws with the pick row. One redraw (刷新) of each view
// fills the 92 x 40 grid from the draws on screen and paints it on the
// image; one step of the vertical bar (the wheel, a timer tick) does the same.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>

#include "core/app_context.h"
#include "core/test_history.h"
#include "qt/page_setup.h"
#include "stats/qt/moredb_chart.h"
#include "stats/qt/tf_moredb.h"

namespace {

using namespace tesmira;

struct page_setup : bench::embedded_page<Tf_moredb> {
  page_setup()
      : embedded_page([](app_context& ctx) {
          ctx.kind_table[0].main_group_name = "红号";
          ctx.kind_table[0].special_group_name = "蓝号";
          test::fill_history(ctx, test::random_rows(ctx, 3000));
        }) {}
  moredb_chart* open(int tab, const char* name) {
    w->pc_moredb->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    auto* c = w->findChild<moredb_chart*>(name);
    if (!c) std::abort();
    return c;
  }
};

page_setup& setup() {
  static page_setup s;
  return s;
}

struct view {
  int tab;
  const char* chart;
  const char* radio;  // nullptr: the tab as it opens
  const char* refresh;
};

void redraw(benchmark::State& state, const view& v) {
  page_setup& s = setup();
  moredb_chart* c = s.open(v.tab, v.chart);
  if (v.radio) s.control<radio_button>(v.radio)->set_checked(true);
  auto* refresh = s.control<button>(v.refresh);
  for (auto _ : state) refresh->run_click();
  state.counters["rows"] = c->grid.visible_rows;
  state.counters["cols"] = c->grid.columns_used;
}

void BM_feature_tail_redraw(benchmark::State& state) {
  redraw(state, {moredb_whfb, "whfb_chart", "rb_txfb_wh", "b_txfb_refresh"});
}
void BM_feature_parity_redraw(benchmark::State& state) {
  redraw(state, {moredb_whfb, "whfb_chart", "rb_txfb_jo", "b_txfb_refresh"});
}
void BM_extend_counts_redraw(benchmark::State& state) {
  redraw(state, {moredb_extend, "extend_chart", "rb_extend_gsd", "b_extend_refresh"});
}
void BM_extend_zones_redraw(benchmark::State& state) {
  redraw(state, {moredb_extend, "extend_chart", "rb_extend_fq", "b_extend_refresh"});
}
void BM_extend_sums_redraw(benchmark::State& state) {
  redraw(state, {moredb_extend, "extend_chart", "rb_extend_hz", "b_extend_refresh"});
}
void BM_field_redraw(benchmark::State& state) {
  redraw(state, {moredb_tyzsd, "tyzsd_chart", nullptr, "b_tyzsd_refresh"});
}

void BM_field_scroll_step(benchmark::State& state) {
  page_setup& s = setup();
  moredb_chart* c = s.open(moredb_tyzsd, "tyzsd_chart");
  int direction = -1;
  for (auto _ : state) {
    if (!c->bars->step(direction)) {
      direction = -direction;
      c->bars->step(direction);
    }
  }
}

BENCHMARK(BM_feature_tail_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_feature_parity_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_extend_counts_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_extend_zones_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_extend_sums_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_field_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_field_scroll_step)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

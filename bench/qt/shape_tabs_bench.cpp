// 形态走势, 形态图表 and 指标拼图 of the comprehensive page as the user waits
// for them, the page shown (offscreen) in a 1400 x 900 sheet over a
// 3,000-draw history (the 2,054 real 双色球 draws, then random ones):
// - one redraw of 形态走势 at 显示66期, a step of its scroll bar round draw
//   1500 (the key over the 70 draws of the window, the two charts built and
//   rendered, the legend written);
// - one fill of 形态图表 over the 100 draws its show picks and over every
//   draw (three indicators, seven shapes a row);
// - one fill of 指标拼图 over the same ranges with ten columns.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTabWidget>
#include <QWidget>

#include "analysis/qt/tab_jigsaw.h"
#include "analysis/qt/tab_shape.h"
#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/controls.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "qt/fxd_page_setup.h"

namespace {

using namespace tesmira;

using page_setup = bench::fxd_page_setup;

// The jigsaw, its shape and combination lists the tabs read at their start.
void write_page_files(const std::string& dir) {
  for (const char* f : {"save/zbzhfx.txt", "save/zbzhxt.txt"}) write_gbk_lines(dir + f, {});
  write_gbk_lines(dir + "save/hnssort.txt", {"常规行列式"});
  write_gbk_lines(dir + "database/zbzh.zbz",
                  {"z_num1 一", "z_num2 二", "z_num3 三", "z_hz 和值", "z_ac AC", "z_kd 跨度", "z_hzyl 和值遗漏",
                   "z_num1_w 尾一", "z_num1+z_num6 首尾和", "getylz(z_hw) 和尾遗漏"});
}

page_setup& setup() {
  static page_setup s(bench::fxd_draws::real_then_random, write_page_files);
  return s;
}

// Steps 形态走势's bar back and forth round draw 1500 at 显示66期 with the
// kind radio `kind` checked (and the 更多组合指标 item when given).
void trend_steps(benchmark::State& state, const char* kind, int more_item = -1) {
  page_setup& s = setup();
  s.w->pc_redfxd->setCurrentIndex(fxd_zbzhxt);
  QCoreApplication::processEvents();
  s.control<combo_box>("cb_zbzhxt_qs")->set_item_index(4);  // 显示66期
  s.control<radio_button>(kind)->set_checked(true);
  if (more_item >= 0) s.control<combo_box>("cb_morezhzb")->set_item_index(more_item);
  auto* bar = s.control<scroll_bar>("sb_zbzhxt_h");
  bar->set_position(1500);
  bench::step_bar_between(state, bar, 1400, 1600);
  s.control<radio_button>("rb_dxjo")->set_checked(true);
}

void BM_shape_trend_ordered_odd_even(benchmark::State& state) { trend_steps(state, "rb_dxjo"); }
BENCHMARK(BM_shape_trend_ordered_odd_even)->Unit(benchmark::kMillisecond);

// 邻孤传 compares with the indicators of the draw before.
void BM_shape_trend_unordered_neighbours(benchmark::State& state) { trend_steps(state, "rb_zxlgc"); }
BENCHMARK(BM_shape_trend_unordered_neighbours)->Unit(benchmark::kMillisecond);

void BM_shape_trend_more_inheritance(benchmark::State& state) { trend_steps(state, "rb_morezhzb", 3); }
BENCHMARK(BM_shape_trend_more_inheritance)->Unit(benchmark::kMillisecond);

// state.range(0): 0 the 100 draws the show picks, 1 every draw.
void BM_shape_table(benchmark::State& state) {
  page_setup& s = setup();
  s.w->pc_redfxd->setCurrentIndex(fxd_zhxtdb);
  QCoreApplication::processEvents();
  auto* tabs = s.w->findChild<shape_tabs*>("shape_tabs");
  if (state.range(0) == 1) tabs->cb_zhxtdb_startfrom->set_item_index(0);
  for (auto _ : state) tabs->fill_shape_table();
  state.SetLabel(state.range(0) == 1 ? "3,000 draws" : "100 draws");
}
BENCHMARK(BM_shape_table)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_jigsaw_10_columns(benchmark::State& state) {
  page_setup& s = setup();
  s.w->pc_redfxd->setCurrentIndex(fxd_zbzhdb);
  QCoreApplication::processEvents();
  auto* tab = s.w->findChild<jigsaw_tab*>("jigsaw_tab");
  if (state.range(0) == 1) tab->cb_zbzh_from->set_item_index(0);
  for (auto _ : state) tab->fill_jigsaw();
  state.SetLabel(state.range(0) == 1 ? "3,000 draws" : "100 draws");
}
BENCHMARK(BM_jigsaw_10_columns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

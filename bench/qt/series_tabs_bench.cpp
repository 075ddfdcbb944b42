// One redraw of each series tab of the comprehensive page as the user waits
// for it (a step of its scroll bar at 显示66期): the page shown (offscreen) in
// a 1400 x 900 sheet over a 3,000-draw history (the 2,054 real 双色球 draws,
// then random ones), the cursor near draw 1500. Each step reads the tab's
// key or formula over the 70 draws of its window and the draw before,
// builds the two charts and renders them.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTabWidget>
#include <QWidget>

#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/controls.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "qt/fxd_page_setup.h"

namespace {

using namespace tesmira;

using page_setup = bench::fxd_page_setup;

page_setup& setup() {
  static page_setup s(bench::fxd_draws::real_then_random);
  return s;
}

// Steps the tab's bar back and forth round draw 1500 at 显示66期.
void scroll_steps(benchmark::State& state, int tab, const char* shown_choice, const char* bar_name) {
  page_setup& s = setup();
  s.w->pc_redfxd->setCurrentIndex(tab);
  QCoreApplication::processEvents();
  auto* shown = s.control<combo_box>(shown_choice);
  shown->set_item_index(4);  // 显示66期
  auto* bar = s.control<scroll_bar>(bar_name);
  bar->set_position(1500);
  bench::step_bar_between(state, bar, 1400, 1600);
}

void BM_extend1_c_fq_0_4_1(benchmark::State& state) { scroll_steps(state, fxd_extend, "cb_extend_qs", "sb_extend_h"); }
BENCHMARK(BM_extend1_c_fq_0_4_1)->Unit(benchmark::kMillisecond);

void BM_extend1_c_ylz_0_1_1(benchmark::State& state) {
  // The omission band reads the history before each draw.
  setup().control<radio_button>("rb_c_ylz")->set_checked(true);
  scroll_steps(state, fxd_extend, "cb_extend_qs", "sb_extend_h");
  setup().control<radio_button>("rb_c_fq")->set_checked(true);
}
BENCHMARK(BM_extend1_c_ylz_0_1_1)->Unit(benchmark::kMillisecond);

void BM_extend2_c_twyc_0_0_0(benchmark::State& state) {
  // Its period box is disabled at 显示36期; the bench sets it anyway.
  scroll_steps(state, fxd_extend2, "cb_extend2_qs", "sb_extend2_h");
}
BENCHMARK(BM_extend2_c_twyc_0_0_0)->Unit(benchmark::kMillisecond);

void BM_combination_three_tails_odd_count(benchmark::State& state) {
  scroll_steps(state, fxd_zbzhfx, "cb_zbzhfx_qs", "sb_zbzhfx_h");
}
BENCHMARK(BM_combination_three_tails_odd_count)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

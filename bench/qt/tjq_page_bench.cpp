// 统计区 as the user waits for it: the page shown (offscreen) in a 1400 x 900
// sheet over 3,000 random 双色球 draws. The show refills the issue lists,
// counts the default window (近 100 期) and draws the chart; each tab's redraw
// is what its controls run: a statistics run over 近 N 期 (which also fills
// the two per-item tabs), the chart redrawn in another order, and the
// remainder choice of 分项统计二.

#include <benchmark/benchmark.h>

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "qt/window_bench_setup.h"
#include "stats/qt/tf_tjq.h"

namespace {

using namespace tesmira;

struct page_setup {
  bool app_made = (bench::offscreen_app(), true);
  std::string dir = (std::filesystem::temp_directory_path() / "tesmira_tjq_bench").string();
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  std::unique_ptr<settings_store> settings;
  QWidget sheet;
  std::unique_ptr<Tf_tjq> w;

  page_setup() {
    std::filesystem::create_directories(dir);
    ctx.app_dir = dir + "/";
    settings = std::make_unique<settings_store>(dir + "/config");
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, test::random_rows(ctx, 3000));
    w = std::make_unique<Tf_tjq>(ctx, shell, boxes, *settings);
    w->embed_into(&sheet);
    sheet.resize(1400, 900);
    sheet.show();
    w->show_window();
    QCoreApplication::processEvents();
  }
};

page_setup& setup() {
  static page_setup s;
  return s;
}

void BM_tjq_show(benchmark::State& state) {
  page_setup& s = setup();
  for (auto _ : state) {
    s.w->close_window();
    s.w->show_window();
  }
}
BENCHMARK(BM_tjq_show)->Unit(benchmark::kMillisecond);

// 开始统计 over 近 N 期 on the chart tab: count, omissions, cold/warm/hot
// lists, the chart and both per-item tabs.
void BM_tjq_run(benchmark::State& state) {
  page_setup& s = setup();
  s.w->PageControl2->setCurrentWidget(s.w->ts_jzd);
  s.w->combo_fxtj_nearqs->set_text_u8(state.range(0) == 0 ? "所有" : std::to_string(state.range(0)));
  for (auto _ : state) s.w->b_kstj->run_click();
}
BENCHMARK(BM_tjq_run)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

// 号码统计柱状图: another order drawn from the stored tables.
void BM_tjq_chart_redraw(benchmark::State& state) {
  page_setup& s = setup();
  s.w->PageControl2->setCurrentWidget(s.w->ts_jzd);
  bool by_count = false;
  for (auto _ : state) {
    by_count = !by_count;
    (by_count ? s.w->rb_aappcs : s.w->rb_ahm)->set_checked(true);
  }
}
BENCHMARK(BM_tjq_chart_redraw)->Unit(benchmark::kMillisecond);

// 分项统计一 / 分项统计二: a statistics run with the tab shown (no chart).
void BM_tjq_item_tab_run(benchmark::State& state) {
  page_setup& s = setup();
  s.w->PageControl2->setCurrentWidget(state.range(0) == 1 ? s.w->ts_fxtj1 : s.w->ts_fxtj2);
  QCoreApplication::processEvents();
  s.w->combo_fxtj_nearqs->set_text_u8("100");
  for (auto _ : state) s.w->b_kstj->run_click();
}
BENCHMARK(BM_tjq_item_tab_run)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

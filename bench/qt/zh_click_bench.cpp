// The combination page's clicks as the user waits for them, on the real ssq
// history: 常规过滤 with 和值 90-110, 奇数个数 2 3 4, 重号个数 0 1 (237,410
// rows) from the press to the first result page painted, 载入组号 of those
// rows and 对奖 over them; and the steps of the filter click one by one
// (condition snapshot, engine run, restore-point write, page fill, repaint)
// to show where the time goes; and the wheel click (旋转缩水) of 中五保五
// over 1 .. 26 and of 中六保五 over 1 .. 44 (a 6 of 45 kind on random draws).
// The page is shown (offscreen) with the real wait banner and a status label;
// one iteration is one click.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combine/condition_file.h"
#include "combine/fast_filter.h"
#include "combine/filter_run.h"
#include "combine/restore_points.h"
#include "combine/result_writer.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/qt/string_grid.h"
#include "shell/qt/banner_windows.h"
#include "qt/window_bench_setup.h"

namespace {

using namespace tesmira;

void tick_range(condition_model& m, int slot, int low, int high) {
  m.set_classic(slot, true);
  tseqlist* l = m.classic_values(slot);
  l->clear();
  for (int v = low; v <= high; ++v) l->add(v);
}

// A combination page shown with its banner and a status line, over the real
// history (1 .. 33) or random draws of a wider kind, in a folder of its own.
struct shown_page {
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  dialogs_message_sink sink{boxes};
  std::unique_ptr<Tf_zh> page;
  std::unique_ptr<Tf_showpic> banner;
  std::unique_ptr<QLabel> status;
  std::string dir;

  shown_page(int main_max, const std::string& folder) {
    bench::offscreen_app();
    dir = (std::filesystem::temp_directory_path() / folder).string() + "/";
    std::filesystem::create_directories(dir);
    ctx.app_dir = dir;
    test::use_kind(ctx, 6, 1, main_max, 1, 1, 16);
    ctx.messages = &sink;
    if (main_max == 33)
      test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    else
      test::fill_history(ctx, test::random_rows(ctx, 300));
    page = std::make_unique<Tf_zh>(ctx, shell, boxes);
    banner = std::make_unique<Tf_showpic>(boxes);
    status = std::make_unique<QLabel>();
    status->show();
    page->set_status = [l = status.get()](const std::string& t) { l->setText(QString::fromStdString(t)); };
    page->show_banner = [b = banner.get()](const std::string& t) { b->show_text(t); };
    page->hide_banner = [b = banner.get()] { b->hide_window(); };
    page->resize(1400, 900);
    page->show_window();
  }
  virtual ~shown_page() {
    page.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The page on the real history with three conditions ticked.
struct page_setup : shown_page {
  page_setup() : shown_page(33, "zh_click_bench_" + std::to_string(::getpid())) {
    condition_model& m = page->conditions();
    tick_range(m, 25, 90, 110);  // 和值
    m.set_classic(2, true);      // 奇数个数
    m.classic_values(2)->clear();
    for (int v : {2, 3, 4}) m.classic_values(2)->add(v);
    m.set_classic(6, true);  // 重号个数
    m.classic_values(6)->clear();
    for (int v : {0, 1}) m.classic_values(6)->add(v);
    QCoreApplication::processEvents();
  }
  // What the user sees: the page painted with its first result page.
  void paint() {
    page->repaint();
    QCoreApplication::processEvents();
  }
};

// The pages, made at their first use, go at the end of main while the
// toolkit is still there: a static's destructor at exit meets it torn down.
std::vector<std::unique_ptr<shown_page>> pages_made;
template <class Page, class... Args>
Page& kept_page(Args&&... args) {
  auto p = std::make_unique<Page>(std::forward<Args>(args)...);
  Page& made = *p;
  pages_made.push_back(std::move(p));
  return made;
}

page_setup& setup() {
  static page_setup& s = kept_page<page_setup>();
  return s;
}

void BM_filter_click(benchmark::State& state) {
  page_setup& s = setup();
  for (auto _ : state) {
    s.page->b_filterClick(s.page->panel()->b_filter);
    s.paint();
  }
  state.counters["kept"] = s.page->engine().main_result_count();
}
BENCHMARK(BM_filter_click)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_step_snapshot(benchmark::State& state) {
  page_setup& s = setup();
  for (auto _ : state) {
    const condition_model copy = s.page->conditions();
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(BM_step_snapshot)->Unit(benchmark::kMillisecond);

void BM_step_engine_run(benchmark::State& state) {
  page_setup& s = setup();
  combination_engine engine(1u);
  for (auto _ : state) {
    fast_filter fast;
    run_options o;
    o.test = &fast;
    benchmark::DoNotOptimize(run_filter(s.ctx, engine, s.page->conditions(), o).kept);
  }
}
BENCHMARK(BM_step_engine_run)->Unit(benchmark::kMillisecond);

void BM_step_restore_point(benchmark::State& state) {
  page_setup& s = setup();
  tjlq ring;
  for (auto _ : state) write_restore_point(ring, s.page->conditions(), 33, s.dir);
}
BENCHMARK(BM_step_restore_point)->Unit(benchmark::kMillisecond);

void BM_step_page_fill(benchmark::State& state) {
  page_setup& s = setup();
  if (s.page->engine().main_result_count() == 0) s.page->b_filterClick(s.page->panel()->b_filter);
  for (auto _ : state) s.page->result_list()->show_result_page();
}
BENCHMARK(BM_step_page_fill)->Unit(benchmark::kMillisecond);

void BM_step_repaint(benchmark::State& state) {
  page_setup& s = setup();
  if (s.page->engine().main_result_count() == 0) s.page->b_filterClick(s.page->panel()->b_filter);
  for (auto _ : state) {
    s.page->result_list()->sg_zqresult->viewport()->update();
    s.paint();
  }
}
BENCHMARK(BM_step_repaint)->Unit(benchmark::kMillisecond);

void BM_load_click(benchmark::State& state) {
  page_setup& s = setup();
  if (s.page->engine().main_result_count() == 0) s.page->b_filterClick(s.page->panel()->b_filter);
  const std::string path = s.dir + "rows.txt";
  write_result_file(path, s.page->engine().main_results);
  for (auto _ : state) {
    s.boxes.expect_open_file(path);
    s.page->result_list()->N2Click();
    s.paint();
  }
  state.counters["rows"] = s.page->engine().main_result_count();
}
BENCHMARK(BM_load_click)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_prize_check_click(benchmark::State& state) {
  page_setup& s = setup();
  if (s.page->engine().main_result_count() == 0) s.page->b_filterClick(s.page->panel()->b_filter);
  const std::string issue = std::to_string(s.ctx.draw_store.record(s.ctx.draw_store.count())[0]);
  s.page->result_list()->pick_issue = [issue]() -> std::optional<std::string> { return issue; };
  for (auto _ : state) {
    s.page->result_list()->n_zqrewardClick();
    s.paint();
  }
  state.counters["rows"] = s.page->engine().main_result_count();
}
BENCHMARK(BM_prize_check_click)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A page for the wheel clicks: 旋转矩阵 chosen, the wheel type in cb_xzjz,
// 1 .. n selectable; the question about a wide wheel answered OK.
struct wheel_page : shown_page {
  int numbers;

  wheel_page(int main_max, int n, const char* type)
      : shown_page(main_max, "zh_wheel_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n)), numbers(n) {
    condition_model& m = page->conditions();
    m.main.main_selectable.fill(0);
    for (int i = 1; i <= n; ++i) m.main.main_selectable[static_cast<std::size_t>(i)] = -1;
    page->panel()->rb_xzjz->set_checked(true);
    page->panel()->cb_xzjz->set_text_u8(type);
    QCoreApplication::processEvents();
  }
  void click() {
    if (numbers > wide_wheel_numbers) boxes.expect_question(modal_result::ok, std::string(wide_wheel_question));
    page->b_filterClick(page->panel()->b_filter);
    page->repaint();
    QCoreApplication::processEvents();
  }
};

void BM_wheel_click(benchmark::State& state) {
  const bool six_five = state.range(0) == 44;
  static wheel_page& five_five_26 = kept_page<wheel_page>(33, 26, "中五保五");
  static wheel_page& six_five_44 = kept_page<wheel_page>(45, 44, "中六保五");
  wheel_page& w = six_five ? six_five_44 : five_five_26;
  for (auto _ : state) w.click();
  state.SetLabel(six_five ? "中六保五 1..44" : "中五保五 1..26");
  state.counters["tickets"] = w.page->engine().main_result_count();
}
BENCHMARK(BM_wheel_click)->Arg(26)->Arg(44)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  pages_made.clear();
  return 0;
}

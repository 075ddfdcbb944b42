// Program start to the first painted 综合分析 page, on the real 双色球 history
// (2,054 draws, database/basedata0.rec of a program folder of its own): one
// iteration makes every window of the program from the window table (the
// main window reading the kinds, the settings and the history from disk),
// shows the main window, whose first showing embeds the pages and opens the
// comprehensive page on 行列式, and runs the event loop until that page's
// sheet has been painted. The process start and the QApplication are not in
// the figure (bench/program_start_run.sh times the whole executable).
//
// The first start in a process is the one a user meets (font and style
// caches cold), so `cold` is one iteration run first; `warm` repeats the
// start in the same process.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "analysis/qt/tf_fxd.h"
#include "app/app_windows.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "shell/qt/main_window.h"
#include "window_bench_setup.h"

#include <stdlib.h>

namespace tesmira::bench {
namespace {

// A program folder as the build makes it (pictures, help, database), with
// the real history as the first kind's draw file.
std::string make_program_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tesmira-start-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  const std::string dir = pattern + "/";
  const std::filesystem::path source = std::filesystem::path(TESMIRA_DATA_DIR).parent_path().parent_path();
  const auto opts = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy(source / "assets/app", dir, opts);
  std::filesystem::copy(source / "assets/pic", dir + "pic", opts);
  std::filesystem::create_directories(dir + "database");
  const test::history_file h = test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt");
  std::string bytes;
  for (std::size_t i = 0; i < h.rows.size(); ++i) {
    std::int32_t record[51] = {};
    record[0] = h.issues[i];
    for (std::size_t k = 0; k < h.rows[i].size() && k < 50; ++k) record[k + 1] = h.rows[i][k];
    for (std::int32_t v : record)
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xff));
  }
  write_file_atomically(dir + "database/basedata0.rec", bytes);
  return dir;
}

// Counts the paint events of one widget.
struct paint_watch : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void program_start_to_painted_page(benchmark::State& state) {
  offscreen_app();
  const std::string dir = make_program_folder();
  std::int64_t draws = 0;
  for (auto _ : state) {
    app_context ctx;
    shell_state shell;
    scripted_dialogs boxes;  // the few boxes of a start (a narrow screen) answer themselves
    recording_message_sink sink;
    ctx.messages = &sink;
    settings_store settings(dir + "config");
    auto w = std::make_unique<app_windows>(ctx, shell, boxes, settings, dir);
    w->f_main->fetch_page = [](const std::string&) { return std::optional<std::string>(); };
    w->f_main->end_application = [] {};
    auto& page = w->window<Tf_fxd>("f_fxd");
    paint_watch watch;
    page.sheets[fxd_hns]->installEventFilter(&watch);
    w->f_main->show_window();
    QElapsedTimer limit;
    limit.start();
    while (watch.paints == 0 && limit.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (watch.paints == 0) state.SkipWithError("the page was never painted");
    draws = ctx.draw_store.count();
    state.PauseTiming();
    page.sheets[fxd_hns]->removeEventFilter(&watch);
    w.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["draws"] = static_cast<double>(draws);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
void BM_program_start_cold(benchmark::State& state) { program_start_to_painted_page(state); }
void BM_program_start_warm(benchmark::State& state) { program_start_to_painted_page(state); }
BENCHMARK(BM_program_start_cold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_program_start_warm)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
}  // namespace tesmira::bench

BENCHMARK_MAIN();

#pragma once
// What the window benchmarks share: one application on the offscreen
// platform, and the analysis window shown embedded on a 1400 x 900 sheet
// over 3,000 random draws, its test column filled by the caller, the cursor
// on draw 1500. The program folder is a temporary one of its own, so tabs
// that create their files (田野走势图's groups) leave nothing behind.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scripted_dialogs.h"

#include <stdlib.h>

namespace tesmira::bench {

inline QApplication& offscreen_app() {
  static int argc = 1;
  static char name[] = "tesmira_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* a = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto* q = new QApplication(argc, argv);
    apply_default_font(*q);
    return q;
  }();
  return *a;
}

// One step of the bar an iteration, back and forth between low and high: the
// redraw a user waits for while scrolling.
inline void step_bar_between(benchmark::State& state, scroll_bar* bar, int low, int high) {
  int direction = 1;
  for (auto _ : state) {
    const int p = bar->position();
    if (p >= high) direction = -1;
    if (p <= low) direction = 1;
    bar->set_position(p + direction);
  }
}

// The value of the analysed series at the store's current draw.
using series_at_draw = std::function<std::int32_t(const t_s_dm&)>;

// The sum of the six reds, 21 .. 183.
inline std::int32_t red_sum(const t_s_dm& ds) {
  std::int32_t sum = 0;
  for (int f = 1; f <= 6; ++f) sum += ds.field(f);
  return sum;
}

struct analysis_window_setup {
  // The application exists before the sheet member is made.
  bool app_made = (offscreen_app(), true);
  std::string dir;
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  QWidget sheet;
  std::unique_ptr<Tf_zbpxz> w;

  analysis_window_setup(const series_at_draw& series, const std::string& caption, std::int32_t low,
                        std::int32_t high) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesmira-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern + "/";
    std::filesystem::create_directory(dir + "database");
    ctx.app_dir = dir;
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, test::random_rows(ctx, 3000));
    t_s_dm& ds = ctx.draw_store;
    for (int r = 1; r <= ds.count(); ++r) {
      ds.go_to(r);
      ds.set_work_field(test_column, series(ds));
    }
    ds.go_to(1500);
    w = std::make_unique<Tf_zbpxz>(ctx, shell, boxes);
    w->host.show_sheet = [this](const std::string&) { return &sheet; };
    sheet.resize(1400, 900);
    sheet.show();
    analysis_handover h;
    h.caption = caption;
    h.range_low = low;
    h.range_high = high;
    w->show_embedded(h);
    QCoreApplication::processEvents();
  }
  ~analysis_window_setup() {
    w.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  analysis_window_setup(const analysis_window_setup&) = delete;
  analysis_window_setup& operator=(const analysis_window_setup&) = delete;

  template <class T>
  T* control(const char* name) {
    return w->findChild<T*>(name);
  }
};

}  // namespace tesmira::bench

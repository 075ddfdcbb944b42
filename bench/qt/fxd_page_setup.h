#pragma once
// The comprehensive page as its benchmarks time it: shown (offscreen) in a
// 1400 x 900 sheet over a 3,000-draw 双色球 history, in a temporary program
// folder of its own (database/ and save/, removed afterwards) so that the
// files its tabs create leave nothing behind.

#include <QCoreApplication>
#include <QTabWidget>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "qt/window_bench_setup.h"

#include <stdlib.h>

namespace tesmira::bench {

// Which 3,000 draws: the 2,054 real ones then random ones, or random only.
enum class fxd_draws { real_then_random, random };

struct fxd_page_setup {
  bool app_made = (offscreen_app(), true);
  std::string dir;
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  std::unique_ptr<settings_store> settings;
  QWidget sheet;
  std::unique_ptr<Tf_fxd> w;

  // files: writes what the page should find in the folder (dir, ending in
  // "/") before it starts.
  explicit fxd_page_setup(fxd_draws draws, const std::function<void(const std::string&)>& files = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesmira-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern + "/";
    std::filesystem::create_directory(dir + "database");
    std::filesystem::create_directory(dir + "save");
    if (files) files(dir);
    ctx.app_dir = dir;
    settings = std::make_unique<settings_store>(dir + "config");
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    if (draws == fxd_draws::real_then_random) test::fill_real_history_to(ctx, 3000, 12345);
    else test::fill_history(ctx, test::random_rows(ctx, 3000));
    w = std::make_unique<Tf_fxd>(ctx, shell, boxes, *settings);
    w->embed_into(&sheet);
    sheet.resize(1400, 900);
    sheet.show();
    w->show_window();
    QCoreApplication::processEvents();
  }
  ~fxd_page_setup() {
    w.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  fxd_page_setup(const fxd_page_setup&) = delete;
  fxd_page_setup& operator=(const fxd_page_setup&) = delete;

  // A control of the page by its object name; a name that is not there ends
  // the benchmark at once rather than timing nothing.
  template <class T>
  T* control(const char* name) {
    T* c = w->findChild<T*>(name);
    if (!c) std::abort();
    return c;
  }
  void show_tab(int tab) {
    w->pc_redfxd->setCurrentIndex(tab);
    QCoreApplication::processEvents();
  }
};

}  // namespace tesmira::bench

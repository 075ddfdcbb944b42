#pragma once
// A page as its benchmarks time it: shown (offscreen) in a 1400 x 900 sheet,
// as the main window embeds it, in a temporary program folder of its own
// (database/ and save/, removed afterwards) so that the files its tabs
// create leave nothing behind. The kind is 6 of 33 + 1 of 16; `history`
// names its groups if it must and fills the draws.

#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "qt/window_bench_setup.h"

#include <stdlib.h>

namespace tesmira::bench {

template <class Page>
struct embedded_page {
  bool app_made = (offscreen_app(), true);
  std::string dir;
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  std::unique_ptr<settings_store> settings;
  QWidget sheet;
  std::unique_ptr<Page> w;

  // files: writes what the page should find in the folder (dir, ending in
  // "/") before it starts.
  explicit embedded_page(const std::function<void(app_context&)>& history,
                         const std::function<void(const std::string&)>& files = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesmira-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern + "/";
    std::filesystem::create_directory(dir + "database");
    std::filesystem::create_directory(dir + "save");
    if (files) files(dir);
    ctx.app_dir = dir;
    settings = std::make_unique<settings_store>(dir + "config");
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    history(ctx);
    w = std::make_unique<Page>(ctx, shell, boxes, *settings);
    w->embed_into(&sheet);
    sheet.resize(1400, 900);
    sheet.show();
    w->show_window();
    QCoreApplication::processEvents();
  }
  ~embedded_page() {
    w.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  embedded_page(const embedded_page&) = delete;
  embedded_page& operator=(const embedded_page&) = delete;

  // A control of the page by its object name; a name that is not there ends
  // the benchmark at once rather than timing nothing.
  template <class T>
  T* control(const char* name) {
    T* c = w->template findChild<T*>(name);
    if (!c) std::abort();
    return c;
  }
};

}  // namespace tesmira::bench

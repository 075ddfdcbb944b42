#pragma once
// The whole program's windows on a temporary folder, for the tests that drive
// them as a user would: one context, one shell state, scripted dialogs and a
// settings file of their own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QTemporaryDir>
#include <QTimer>

#include "app/app_windows.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_cpstyle.h"

namespace tesmira::test {

struct program_fixture : ::testing::Test, testing::with_qt_app {
  QTemporaryDir dir;
  std::string app_dir = dir.path().toStdString() + "/app/";
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  settings_store settings{dir.path().toStdString() + "/config"};
  std::unique_ptr<app_windows> w;

  // With `offline`, a question nobody scripted fails the test and the main
  // window neither downloads nor ends the process.
  void build_windows(bool offline = true) {
    ctx.messages = &sink;
    if (offline) boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    w = std::make_unique<app_windows>(ctx, shell, boxes, settings, app_dir);
    if (!offline) return;
    w->f_main->fetch_page = [](const std::string&) { return std::optional<std::string>(); };
    w->f_main->end_application = [] {};
  }

  // The real 双色球 history, long enough for every analysis.
  void load_ssq_history() {
    fill_history_file(ctx, read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    ASSERT_GT(ctx.draw_store.count(), 100);
  }

  // The program folder, the windows and a screen wide enough for no
  // narrow-screen box; with `history`, the real 双色球 draws.
  void open_program(bool history = true) {
    std::filesystem::create_directories(app_dir);
    build_windows();
    shell.screen_width = 1280;
    if (history) load_ssq_history();
  }

  // 彩种选择, the chooser closed on `kind` by 确定.
  void choose_kind(int kind) {
    auto* chooser = static_cast<Tf_cpstyle*>(w->find("f_cpstyle"));
    QTimer::singleShot(0, chooser, [chooser, kind] {
      chooser->rb[static_cast<std::size_t>(kind)]->click();
      chooser->b_ok->click();
    });
    w->f_main->findChild<QAction*>("n_cpstyle")->trigger();
    testing::process_events();
    ASSERT_EQ(ctx.kind.index, kind);
  }

  // Every scripted answer was asked for; the windows go before the context.
  void close_windows() {
    EXPECT_TRUE(boxes.all_answered());
    w.reset();
  }
};

}  // namespace tesmira::test

#pragma once
// The more-charts page on a context of its own, for the tests of its three
// grid tabs: the 6 of 33 + 1 of 16 kind (红号, 蓝号) with the real 双色球
// history of tests/data or given rows, a fresh folder as app_dir, scripted
// boxes, and a plain widget standing in for the main window's sheet, into
// which the page is embedded and shown as the main window does it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QWidget>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira::test {

struct grid_tabs_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  settings_store settings{dir.file("config")};
  QWidget sheet;
  std::unique_ptr<Tf_moredb> w;

  void SetUp() override {
    ctx.messages = &sink;
    ctx.app_dir = dir.dir();
    std::filesystem::create_directories(dir.file("database"));
    std::filesystem::create_directories(dir.file("save"));
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.kind_table[ctx.kind.index].main_group_name = "红号";
    ctx.kind_table[ctx.kind.index].special_group_name = "蓝号";
    make_history();
    w = std::make_unique<Tf_moredb>(ctx, shell, boxes, settings);
    show_page();
  }
  void TearDown() override { EXPECT_TRUE(boxes.all_answered()); }

  virtual void make_history() {
    fill_history_file(ctx, read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
  }

  void show_page() {
    if (w->is_shown()) w->hide_window();
    if (!w->is_embedded()) w->embed_into(&sheet);
    sheet.resize(1400, 900);
    sheet.show();
    w->show_window();
    testing::process_events();
  }
  void show_tab(int tab) {
    w->pc_moredb->setCurrentIndex(tab);
    testing::process_events();
  }
  template <class T>
  T* control(const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

}  // namespace tesmira::test

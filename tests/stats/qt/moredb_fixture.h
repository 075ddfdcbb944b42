#pragma once
// The more-charts page on a context of its own: the 6 of 33 + 1 of 16 kind
// (红号 / 蓝号) with a random history or the real 双色球 history of
// tests/data, a fresh folder as app_dir (with database/ and save/), scripted
// boxes, and a plain widget standing in for the main window's sheet
// ts_moredb, into which the page is embedded and shown as the main window
// does it.
//
//   struct my_tab : test::moredb_fixture {
//     my_tab() : moredb_fixture({.draws = 120}) {}
//     void before_create() override { write_save_file("tyzsdstyle.txt", {"甲"}); }
//   };

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/qt/image_control.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "platform_qt/qt_test_app.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira::test {

struct moredb_setup {
  int draws = 200;
  unsigned seed = 777;
  bool real_history = false;
  bool shown = true;
  QSize sheet_size{1400, 900};
};

struct moredb_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  settings_store settings{dir.file("config")};
  QWidget sheet;  // stands in for the main window's ts_moredb
  std::unique_ptr<Tf_moredb> w;

  explicit moredb_fixture(moredb_setup s = {}) : how(std::move(s)) {}

  void SetUp() override {
    ctx.messages = &sink;
    ctx.app_dir = dir.dir();
    std::filesystem::create_directories(dir.file("database"));
    std::filesystem::create_directories(dir.file("save"));
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.kind_table[0].main_group_name = "红号";
    ctx.kind_table[0].special_group_name = "蓝号";
    before_history();
    if (how.real_history)
      fill_history_file(ctx, read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    else
      fill_history(ctx, random_rows(ctx, how.draws, how.seed));
    before_create();
    if (HasFatalFailure()) return;
    w = std::make_unique<Tf_moredb>(ctx, shell, boxes, settings);
    if (!how.shown) return;
    show_page();
  }
  void TearDown() override { EXPECT_TRUE(boxes.all_answered()); }

  virtual void before_history() {}
  virtual void before_create() {}

  void show_page() {
    if (w->is_shown()) w->hide_window();
    if (!w->is_embedded()) w->embed_into(&sheet);
    sheet.resize(how.sheet_size);
    sheet.show();
    w->show_window();
    testing::process_events();
  }

  template <class T>
  T* control(const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void show_tab(int tab) {
    w->pc_moredb->setCurrentIndex(tab);
    testing::process_events();
  }

  std::string save_path(const std::string& name) const { return dir.file("save/" + name); }
  void write_save_file(const std::string& name, const std::vector<std::string>& lines) {
    write_gbk_lines(save_path(name), lines);
  }
  std::vector<std::string> read_save_file(const std::string& name) const { return read_gbk_lines(save_path(name)); }

  static bool drawn(image_control* image) {
    const QImage& pic = image->picture();
    for (int x = 0; x < pic.width(); x += 3)
      for (int y = 0; y < pic.height(); y += 3)
        if (pic.pixel(x, y) != QColor(Qt::white).rgb()) return true;
    return false;
  }

 private:
  moredb_setup how;
};

}  // namespace tesmira::test

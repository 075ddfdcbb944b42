#pragma once
// The comprehensive page on a context of its own: the 6 of 33 + 1 of 16 kind
// with a random history (or the real 双色球 history of tests/data), a fresh
// folder as app_dir (with database/ and save/, so the list files the page
// creates stay out of the working folder), settings in that folder, scripted
// boxes, the two dialogs of 设置 of the common combination lists
// (f_regularzbzhset with its entry dialog, 辅助输入 unset) wired as the
// program wires them, and a plain widget standing in for the main window's
// sheet ts_fxd, into which the page is embedded and shown as the main window
// does it.
//
// A test file derives its fixture (or uses fxd_fixture as it stands) and
// passes what it needs in fxd_setup; the two hooks place its files and boxes
// at the point of the set-up where the page would meet them in the program:
//
//   struct my_tab : test::fxd_fixture {
//     my_tab() : fxd_fixture({.draws = 120}) {}
//     void before_create() override { write_save_file("zbzhfx.txt", {"a        z_num1"}); }
//   };
//   TEST_F(my_tab, ...) { show_tab(fxd_zbzhfx); auto* b = control<button>("b_zbzhfx_set"); ... }

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

#include "analysis/fxd_frame.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_regularzbzh.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/qt/controls.h"
#include "platform/qt/image_control.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira::test {

struct fxd_setup {
  // Draws of the random history (0: an empty history); ignored with real_history.
  int draws = 200;
  unsigned seed = 12345;
  // The 2,054 draws of tests/data/ssq-6of33-1of16.txt in place of random ones.
  bool real_history = false;
  // False leaves the page made but neither embedded nor shown, for a test
  // that shows it itself (or looks at creation alone).
  bool shown = true;
  QSize sheet_size{1400, 900};
};

struct fxd_fixture : ::testing::Test, testing::with_qt_app {
  // First, so that the folder outlives everything that may hold a file in it.
  testing::temp_folder dir;
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  settings_store settings{dir.file("config")};
  Tf_regularzbzhset lists_dialog{boxes};
  Tf_regularzbzh entry_dialog{boxes};
  QWidget sheet;  // stands in for the main window's ts_fxd
  std::unique_ptr<Tf_fxd> w;

  explicit fxd_fixture(fxd_setup s = {}) : how(std::move(s)) {}

  void SetUp() override {
    ctx.messages = &sink;
    ctx.app_dir = dir.dir();
    std::filesystem::create_directories(dir.file("database"));
    std::filesystem::create_directories(dir.file("save"));
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    use_kind(ctx, 6, 1, 33, 1, 1, 16);
    before_history();
    if (how.real_history)
      fill_history_file(ctx, read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    else
      fill_history(ctx, random_rows(ctx, how.draws, how.seed));
    before_create();
    if (HasFatalFailure()) return;
    w = std::make_unique<Tf_fxd>(ctx, shell, boxes, settings);
    w->f_regularzbzhset = &lists_dialog;
    lists_dialog.f_regularzbzh = &entry_dialog;
    before_show();
    if (HasFatalFailure() || !how.shown) return;
    show_page();
  }
  void TearDown() override { EXPECT_TRUE(boxes.all_answered()); }

  // The kind and the shell as the page finds them, before the history is made.
  virtual void before_history() {}
  // Before the page is made: the user's files, the boxes creation shows.
  virtual void before_create() {}
  // The page made, not yet shown.
  virtual void before_show() {}

  // Embeds the page into the sheet and shows it, as the main window's 综合分析
  // does (a page already shown is hidden first, so its show step runs again).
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
    w->pc_redfxd->setCurrentIndex(tab);
    testing::process_events();
  }

  // Files of app_dir + "save/".
  std::string save_path(const std::string& name) const { return dir.file("save/" + name); }
  void write_save_file(const std::string& name, const std::vector<std::string>& lines) {
    write_gbk_lines(save_path(name), lines);
  }
  std::vector<std::string> read_save_file(const std::string& name) const { return read_gbk_lines(save_path(name)); }

  // Whether anything but white is in the image, looked for on a sparse grid.
  static bool drawn(image_control* image) {
    const QImage& pic = image->picture();
    for (int x = 0; x < pic.width(); x += 3)
      for (int y = 0; y < pic.height(); y += 3)
        if (pic.pixel(x, y) != QColor(Qt::white).rgb()) return true;
    return false;
  }

 private:
  fxd_setup how;
};

}  // namespace tesmira::test

#pragma once
// A page embedded as the main window embeds it, on a context of its own: the
// 6 of 33 + 1 of 16 kind with a random history (or the real 双色球 history of
// tests/data), a fresh folder as app_dir (with database/ and save/, so the
// files a page creates stay out of the working folder), settings in that
// folder, scripted boxes, and a plain widget standing in for the main
// window's sheet. `Options` carries draws, seed, real_history, shown and
// sheet_size; each page's fixture gives its own defaults.
//
// The hooks place a test's files and boxes at the point of the set-up where
// the page would meet them in the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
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

namespace tesmira::test {

// Whether anything but white is in the image, looked for on a sparse grid.
inline bool image_drawn(image_control* image) {
  const QImage& pic = image->picture();
  for (int x = 0; x < pic.width(); x += 3)
    for (int y = 0; y < pic.height(); y += 3)
      if (pic.pixel(x, y) != QColor(Qt::white).rgb()) return true;
  return false;
}

template <class Page, class Options>
struct page_fixture : ::testing::Test, testing::with_qt_app {
  // First, so that the folder outlives everything that may hold a file in it.
  testing::temp_folder dir;
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  settings_store settings{dir.file("config")};
  QWidget sheet;  // stands in for the main window's sheet of the page
  std::unique_ptr<Page> w;

  explicit page_fixture(Options s) : how(std::move(s)) {}

  void SetUp() override {
    ctx.messages = &sink;
    ctx.app_dir = dir.dir();
    std::filesystem::create_directories(dir.file("database"));
    std::filesystem::create_directories(dir.file("save"));
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    use_kind(ctx, 6, 1, 33, 1, 1, 16);
    name_groups();
    before_history();
    if (how.real_history)
      fill_history_file(ctx, read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    else
      fill_history(ctx, random_rows(ctx, how.draws, how.seed));
    before_create();
    if (HasFatalFailure()) return;
    w = std::make_unique<Page>(ctx, shell, boxes, settings);
    page_made();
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

  // Embeds the page into the sheet and shows it, as the main window does (a
  // page already shown is hidden first, so its show step runs again).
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
    T* c = w->template findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  // Files of app_dir + "save/".
  std::string save_path(const std::string& name) const { return dir.file("save/" + name); }
  void write_save_file(const std::string& name, const std::vector<std::string>& lines) {
    write_gbk_lines(save_path(name), lines);
  }
  std::vector<std::string> read_save_file(const std::string& name) const { return read_gbk_lines(save_path(name)); }

  static bool drawn(image_control* image) { return image_drawn(image); }

 protected:
  // What the page's fixture sets of the kind's names, and wires into the
  // page as the program does, before the tests' hooks.
  virtual void name_groups() {}
  virtual void page_made() {}

 private:
  Options how;
};

}  // namespace tesmira::test

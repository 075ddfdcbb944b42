// How often a start waits for the disk before its main window: a first start
// on an empty folder makes a dozen files from nothing (the kinds, a history,
// the settings, the formula sets), and each waited for the disk on its own,
// with the folder's write test too; under another program's disk writes the
// window came seconds late. They are flushed together once the window is up.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/record_file.h"
#include "program_fixture.h"

namespace tesmira::test {
namespace {

namespace fs = std::filesystem;

using first_start = program_fixture;

TEST_F(first_start, waits_for_the_disk_only_after_its_window_and_a_later_start_not_at_all) {
  fs::create_directories(app_dir);
  {
    fresh_files_batch fresh;
    const long before = disk_waits_for_test();
    open_program(false);
    w->f_main->show_window();
    testing::process_events();
    EXPECT_EQ(disk_waits_for_test(), before) << "waited for the disk before the window";
    EXPECT_TRUE(file_exists(app_dir + "database/cps.typ"));
    EXPECT_TRUE(file_exists(app_dir + "database/basedata0.rec"));
    EXPECT_TRUE(file_exists(settings.file_path()));
    fresh.finish_and_wait();
    EXPECT_GT(disk_waits_for_test(), before) << "the files made are never flushed";
    close_windows();
  }
  // A later start on the same folder makes nothing new and replaces nothing.
  app_context later;
  shell_state later_shell;
  later.messages = &sink;
  const long before = disk_waits_for_test();
  app_windows again(later, later_shell, boxes, settings, app_dir);
  later_shell.screen_width = 1280;
  again.f_main->fetch_page = [](const std::string&) { return std::optional<std::string>(); };
  again.f_main->end_application = [] {};
  again.f_main->show_window();
  testing::process_events();
  EXPECT_EQ(disk_waits_for_test(), before);
}

}  // namespace
}  // namespace tesmira::test

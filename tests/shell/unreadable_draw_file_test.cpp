// A draw file that could not be read when it was opened, at start or at a
// kind switch: the history stays empty and no save of any window writes over
// the file, so the draws it holds are never lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "core/shell_state.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "shell/draw_maintenance.h"
#include "shell/kind_switch.h"
#include "shell/notice.h"
#include "shell/scheme_files.h"
#include "shell/shell_fixtures.h"
#include "shell/startup.h"
#include "shell/web_update.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

struct guard_fixture : ::testing::Test {
  testing::temp_folder dir;
  app_context ctx;
  recording_message_sink sink;

  void SetUp() override {
    ctx.messages = &sink;
    fs::create_directories(dir.file("database"));
  }
  std::string draws_of(int kind) const { return draw_file_path(dir.dir(), kind); }
  void write_history(int kind, int n) {
    std::vector<draw_record> recs;
    for (int i = 0; i < n; ++i) {
      draw_record r{};
      r[0] = 2020001 + i;
      for (int k = 1; k <= 7; ++k) r[k] = k + i % 10;
      recs.push_back(r);
    }
    write_records(draws_of(kind), recs);
  }
  bool has_message_containing(const std::string& part) const {
    for (const std::string& m : sink.messages)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
};

// What can stand in place of a draw file and not be read by us (a file
// without read permission is in the draw store's own tests: the tests may
// run as root, who reads it all the same).
struct standing_case {
  const char* what;
  void (*make)(const std::string& path);
  bool (*still_there)(const std::string& path);
};

const standing_case standing_cases[] = {
    {"a folder",
     [](const std::string& p) { fs::create_directories(p + "/mine"); },
     [](const std::string& p) { return fs::is_directory(p + "/mine"); }},
    {"a link to a drive that is not there",
     [](const std::string& p) { fs::create_symlink("/nonexistent-drive/basedata.rec", p); },
     [](const std::string& p) {
       return fs::is_symlink(p) && fs::read_symlink(p) == "/nonexistent-drive/basedata.rec";
     }},
};

// Every way the program saves the history of the current kind.
struct save_case {
  const char* what;
  std::function<void(app_context&)> run;
};

const std::vector<save_case>& save_cases() {
  static const std::vector<save_case> cases = {
      {"添加", [](app_context& c) { add_draw(c, {"2020101", "01-02-03-04-05-06", "07"}); }},
      {"图形添加",
       [](app_context& c) {
         graphical_entry pad(c);
         for (int d : {1, 2, 3, 4, 5, 6}) pad.click(d);
         pad.click(7);
         add_pad_draw(c, "2020101", pad);
       }},
      {"导入追加",
       [](app_context& c) { import_draw_text(c, "2020101 1 2 3 4 5 6 7\r\n", import_mode::append, true); }},
      {"导入覆盖",
       [](app_context& c) { import_draw_text(c, "2020101 1 2 3 4 5 6 7\r\n", import_mode::overwrite, true); }},
      {"清空", [](app_context& c) { clear_draws(c); }},
      {"在线更新", [](app_context& c) { merge_draw_entries(c, {{1, 2020101, {1, 2, 3, 4, 5, 6, 7}}}); }},
  };
  return cases;
}

// Each save is refused naming the file, and leaves the history empty.
void expect_every_save_refused(app_context& ctx, const std::string& path) {
  for (const save_case& s : save_cases()) {
    SCOPED_TRACE(s.what);
    try {
      s.run(ctx);
      ADD_FAILURE() << "saved over the unreadable file";
    } catch (const io_error& e) {
      EXPECT_EQ(e.what(), draw_file_save_refusal(path));
    }
    EXPECT_EQ(ctx.draw_store.count(), 0);
  }
}

TEST_F(guard_fixture, at_start_an_unreadable_history_is_told_and_never_saved_over) {
  for (const standing_case& c : standing_cases) {
    SCOPED_TRACE(c.what);
    testing::temp_folder app;
    testing::temp_folder config;
    fs::create_directories(app.file("database"));
    const std::string path = draw_file_path(app.dir(), 0);
    c.make(path);
    app_context start;
    recording_message_sink told;
    start.messages = &told;
    settings_store settings(config.dir());
    main_window_create_state(start, app.dir(), settings);

    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_NE(told.messages[0].find("不能读取开奖数据文件 " + path), std::string::npos);
    EXPECT_EQ(told.messages[0].find(path, told.messages[0].find(path) + 1), std::string::npos) << "the path once";
    EXPECT_NE(told.messages[0].find("不会向它保存开奖数据"), std::string::npos);
    EXPECT_EQ(told.messages[0].find("无法建立"), std::string::npos);
    EXPECT_EQ(start.draw_store.count(), 0);
    expect_every_save_refused(start, path);
    EXPECT_TRUE(c.still_there(path));
  }
}

// The switch used to keep the previous kind's draws in the store, and the
// first 添加 wrote them into the new kind's file.
TEST_F(guard_fixture, a_switch_to_a_kind_whose_history_cannot_be_read_holds_no_other_kinds_draws) {
  for (const standing_case& c : standing_cases) {
    SCOPED_TRACE(c.what);
    testing::temp_folder app;
    app_context x;
    recording_message_sink told;
    x.messages = &told;
    x.app_dir = app.dir();
    kind_file_load(x);
    kind_schemes schemes;
    std::vector<draw_record> kind0(40);
    for (std::size_t i = 0; i < kind0.size(); ++i) {
      kind0[i][0] = 2020001 + static_cast<std::int32_t>(i);
      for (int k = 1; k <= 7; ++k) kind0[i][k] = k;
    }
    write_records(draw_file_path(x.app_dir, 0), kind0);
    switch_kind(x, 0, schemes);
    ASSERT_EQ(x.draw_store.count(), 40);

    const std::string path = draw_file_path(x.app_dir, 3);
    c.make(path);
    switch_kind(x, 3, schemes);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_NE(told.messages[0].find("不能读取开奖数据文件 " + path), std::string::npos);
    EXPECT_EQ(x.draw_store.count(), 0);
    EXPECT_EQ(x.draw_store.recno(), 0);
    expect_every_save_refused(x, path);
    EXPECT_TRUE(c.still_there(path));
    EXPECT_EQ(read_records<draw_record>(draw_file_path(x.app_dir, 0)).size(), 40u);

    // Back on a readable kind everything saves again.
    switch_kind(x, 0, schemes);
    EXPECT_EQ(x.draw_store.count(), 40);
    add_draw(x, {"2020101", "01-02-03-04-05-06", "07"});
    EXPECT_EQ(read_records<draw_record>(draw_file_path(x.app_dir, 0)).size(), 41u);
  }
}

// The update at start and from the data window: the page's draws are not
// written over the file, and the user is told why.
TEST_F(guard_fixture, the_web_update_does_not_write_over_an_unreadable_history) {
  ctx.app_dir = dir.dir();
  const std::string path = draws_of(0);
  fs::create_directory(path);
  ctx.draw_store.set_file_name(path);
  EXPECT_THROW(ctx.draw_store.open(), io_error);
  testing::temp_folder config;
  settings_store settings(config.dir());
  ASSERT_TRUE(settings.open_key(settings_key, true));
  settings.write_string(notice_address_value, "http://127.0.0.1/notice.htm");
  settings.close_key();
  online_state online;
  web_update_hooks hooks;
  hooks.fetch = [](const std::string&) -> std::optional<std::string> {
    return testing::notice_page("", testing::ssq_draws(3));
  };
  const web_update_result r = web_update(ctx, settings, online, hooks);
  EXPECT_TRUE(r.fetched);
  EXPECT_EQ(r.appended, 0);
  // Told by the caller, once its wait banner is gone.
  EXPECT_EQ(r.save_error, draw_file_save_refusal(path));
  EXPECT_EQ(ctx.draw_store.count(), 0);
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(guard_fixture, a_switch_whose_history_cannot_be_created_holds_no_other_kinds_draws) {
  ctx.app_dir = dir.dir();
  kind_file_load(ctx);
  kind_schemes schemes;
  write_history(0, 12);
  switch_kind(ctx, 0, schemes);
  ASSERT_EQ(ctx.draw_store.count(), 12);
  // The database folder gone and a file in its place: kind 2's file cannot be made.
  fs::rename(dir.file("database"), dir.file("database.kept"));
  testing::write_bytes(dir.file("database"), "x");
  switch_kind(ctx, 2, schemes);
  EXPECT_TRUE(has_message_containing("无法建立开奖数据文件"));
  EXPECT_EQ(ctx.draw_store.count(), 0);
}

}  // namespace
}  // namespace tesmira

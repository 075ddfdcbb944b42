// A draw file cut short, or holding records that are no draws of the kind,
// at start and at a kind switch: the box names the file, the draws read and
// that the rest is damaged, and whatever first saves the history keeps the
// damaged original beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "shell/draw_maintenance.h"
#include "shell/kind_switch.h"
#include "shell/scheme_files.h"
#include "shell/shell_fixtures.h"
#include "shell/startup.h"
#include "shell/web_update.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::write_bytes;

// The first n real draws as a record file's bytes.
std::string history_bytes(std::size_t n) {
  std::vector<draw_record> records;
  for (const testing::test_draw& d : testing::ssq_draws(n)) {
    draw_record r;
    r[0] = d.issue;
    for (std::size_t i = 0; i < d.numbers.size(); ++i) r[static_cast<int>(i) + 1] = d.numbers[i];
    records.push_back(r);
  }
  return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(draw_record));
}

// Every way the program saves the history of the current kind.
struct save_case {
  const char* what;
  std::function<void(app_context&)> run;
};

const std::vector<save_case>& save_cases() {
  static const std::vector<save_case> cases = {
      {"添加", [](app_context& c) { add_draw(c, {"2026101", "01-02-03-04-05-06", "07"}); }},
      {"修改", [](app_context& c) { modify_draw(c, 1, {"2003001", "01-02-03-04-05-06", "07"}); }},
      {"删除", [](app_context& c) { delete_draw(c, 1); }},
      {"导入追加",
       [](app_context& c) { import_draw_text(c, "2026101 1 2 3 4 5 6 7\r\n", import_mode::append, true); }},
      {"导入覆盖",
       [](app_context& c) { import_draw_text(c, "2026101 1 2 3 4 5 6 7\r\n", import_mode::overwrite, true); }},
      {"清空", [](app_context& c) { clear_draws(c); }},
      {"在线更新", [](app_context& c) { merge_draw_entries(c, {{1, 2026101, {1, 2, 3, 4, 5, 6, 7}}}); }},
  };
  return cases;
}

struct started : ::testing::Test {
  testing::temp_folder app;
  testing::temp_folder config;
  std::string path;
  app_context ctx;
  recording_message_sink told;

  void SetUp() override {
    fs::create_directories(app.file("database"));
    path = draw_file_path(app.dir(), 0);
    ctx.messages = &told;
  }
  void start(app_context& c) {
    settings_store settings(config.dir());
    main_window_create_state(c, app.dir(), settings);
  }
};

// The start used to open on the whole records without a word, and the next
// save made the cut file the history.
TEST_F(started, at_start_a_cut_history_is_told_in_one_box_and_kept_before_any_save_over_it) {
  for (const save_case& s : save_cases()) {
    SCOPED_TRACE(s.what);
    const std::string all = history_bytes(2054);
    const std::string cut = all.substr(0, all.size() / 2 + 3);
    write_bytes(path, cut);
    for (const std::string& old : {path + ".damaged", path + ".damaged.1"}) fs::remove(old);
    app_context c;
    c.messages = &told;
    told.messages.clear();
    start(c);
    ASSERT_EQ(c.draw_store.count(), 1027);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_EQ(told.messages[0], damaged_draw_file_message(c.draw_store.damage()));
    EXPECT_NE(told.messages[0].find("开奖数据文件 " + path + " 已损坏：只读出了其中的 1027 期开奖数据，其余部分已损坏"),
              std::string::npos)
        << told.messages[0];

    s.run(c);
    EXPECT_EQ(read_bytes(path + ".damaged"), cut);
    EXPECT_EQ(fs::file_size(path) % sizeof(draw_record), 0u);
    EXPECT_EQ(read_records<draw_record>(path).size(), static_cast<std::size_t>(c.draw_store.count()));
    // The next save writes the file alone.
    add_draw(c, {"2026102", "01-02-03-04-05-06", "07"});
    EXPECT_FALSE(fs::exists(path + ".damaged.1"));
    EXPECT_EQ(read_bytes(path + ".damaged"), cut);
  }
}

TEST_F(started, a_copy_kept_earlier_is_never_written_over) {
  write_bytes(path + ".damaged", "an earlier copy");
  const std::string cut = history_bytes(30) + "xyz";
  write_bytes(path, cut);
  start(ctx);
  ASSERT_EQ(told.messages.size(), 1u);
  EXPECT_NE(told.messages[0].find("另存为 " + path + ".damaged.1，"), std::string::npos) << told.messages[0];
  add_draw(ctx, {"2026101", "01-02-03-04-05-06", "07"});
  EXPECT_EQ(read_bytes(path + ".damaged"), "an earlier copy");
  EXPECT_EQ(read_bytes(path + ".damaged.1"), cut);
}

// A record that is no draw of the kind (zeroed bytes, a number out of range)
// is named at every switch to the kind until the file is saved over.
TEST_F(started, every_switch_to_a_kind_with_a_damaged_history_names_it) {
  ctx.app_dir = app.dir();
  kind_file_load(ctx);
  kind_schemes schemes;
  std::string bytes = history_bytes(40);
  std::fill_n(bytes.begin() + 10 * sizeof(draw_record), sizeof(draw_record), '\0');
  const std::int32_t out_of_range = 34;
  std::memcpy(&bytes[20 * sizeof(draw_record) + 4], &out_of_range, 4);
  const std::string kind3 = draw_file_path(app.dir(), 3);
  write_bytes(kind3, bytes);
  write_bytes(path, history_bytes(12));

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    told.messages.clear();
    switch_kind(ctx, 3, schemes);
    EXPECT_EQ(ctx.draw_store.count(), 38);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_NE(told.messages[0].find("开奖数据文件 " + kind3 + " 共有 40 条记录，只读出了其中的 38 期开奖数据，其余的没有读入"), std::string::npos)
        << told.messages[0];
    EXPECT_NE(told.messages[0].find("有 2 条记录不是本彩种的开奖数据，第一条是第 11 条（期号 0 不是七位数）"),
              std::string::npos)
        << told.messages[0];
    told.messages.clear();
    switch_kind(ctx, 0, schemes);
    EXPECT_EQ(ctx.draw_store.count(), 12);
    EXPECT_TRUE(told.messages.empty());
  }
  switch_kind(ctx, 3, schemes);
  add_draw(ctx, {"2026101", "01-02-03-04-05-06", "07"});
  EXPECT_EQ(read_bytes(kind3 + ".damaged"), bytes);
  told.messages.clear();
  switch_kind(ctx, 3, schemes);
  EXPECT_EQ(ctx.draw_store.count(), 39);
  EXPECT_TRUE(told.messages.empty());
}

}  // namespace
}  // namespace tesmira

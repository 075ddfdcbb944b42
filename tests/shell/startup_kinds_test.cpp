// What a start makes of the kind file and the settings file: one that cannot
// be read is told and never saved over; kinds no draw can belong to are used
// with the default counts and ranges, and stored so by the first save, once
// the original is kept.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "shell/startup.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

struct start_fixture : ::testing::Test {
  testing::temp_folder app;
  testing::temp_folder config;
  app_context ctx;
  recording_message_sink sink;
  settings_store settings{config.dir()};

  void SetUp() override {
    ctx.messages = &sink;
    fs::create_directories(app.file("database"));
  }
  std::string kinds() const { return kind_file_path(app.dir()); }
  void start() { main_window_create_state(ctx, app.dir(), settings); }
};

TEST_F(start_fixture, a_kind_file_that_cannot_be_read_is_told_and_never_saved_over) {
  fs::create_directory(kinds());
  start();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].find("不能读取彩种文件 " + kinds()), std::string::npos) << sink.messages[0];
  EXPECT_NE(sink.messages[0].find("彩种设置不能保存"), std::string::npos) << sink.messages[0];
  // The box names the file once, and so does the refusal of a later save.
  EXPECT_EQ(sink.messages[0].find(kinds()), sink.messages[0].rfind(kinds())) << sink.messages[0];
  EXPECT_NE(sink.messages[0].find("这是一个文件夹"), std::string::npos) << sink.messages[0];
  const std::string refusal = kind_file_refusal(ctx);
  EXPECT_EQ(refusal.find(kinds()), refusal.rfind(kinds())) << refusal;
  EXPECT_EQ(ctx.kind_table[0].name, "自定义彩种0");
  tcpstyle k = ctx.kind_table[0];
  k.name = "双色球";
  EXPECT_THROW(kind_file_save_kind(ctx, 0, k), io_error);
  EXPECT_TRUE(fs::is_directory(kinds()));
  EXPECT_EQ(ctx.kind_table[0].name, "自定义彩种0");
}

TEST_F(start_fixture, a_kind_with_more_numbers_than_its_range_is_used_with_the_defaults) {
  std::array<tcpstyle, kind_count> table;
  for (int n = 0; n < kind_count; ++n) table[static_cast<std::size_t>(n)] = default_kind(n);
  table[0].name = "七选五";
  table[0].main_count = 7;
  table[0].main_max = 5;
  table[2].main_count = 7;
  table[2].main_min = 49;
  table[2].main_max = 49;
  table[3].special_count = 2;
  table[3].special_min = 5;
  table[3].special_max = 5;
  const std::string bytes = kind_file_bytes(table, 0);
  write_file_atomically(kinds(), bytes);
  start();
  ASSERT_EQ(sink.messages.size(), 1u);
  // Named, so the user knows which kinds to set again in 彩种选择.
  EXPECT_NE(sink.messages[0].find(kinds() + " 中有本软件不能使用的彩种：“七选五”（主号个数 7 多于取值范围 1..5 "
                                            "内的号码个数）、“自定义彩种2”（主号个数 7 多于取值范围 49..49 内的号码个数）、"
                                            "“自定义彩种3”（特别号个数 2 多于取值范围 5..5 内的号码个数），暂按默认的"
                                            "主号 6 个 1..33、特别号 1 个 1..16 使用"),
            std::string::npos)
      << sink.messages[0];
  // Kind 0 is in force with counts and ranges a draw can have.
  EXPECT_EQ(ctx.kind_table[0].name, "七选五");
  EXPECT_EQ(ctx.kind.main_count, 6);
  EXPECT_EQ(ctx.kind.main_min, 1);
  EXPECT_EQ(ctx.kind.main_max, 33);
  EXPECT_EQ(ctx.kind_table[3].special_count, 1);
  // An edit of another kind keeps the original, then writes those three as
  // they are used: the default counts and ranges under their own names.
  tcpstyle k = ctx.kind_table[1];
  k.name = "双色球";
  kind_file_save_kind(ctx, 1, k);
  EXPECT_EQ(testing::read_bytes(kinds() + ".damaged"), bytes);
  const std::string after = read_whole_file(kinds());
  for (const int n : {0, 2, 3}) {
    SCOPED_TRACE(n);
    const auto i = static_cast<std::size_t>(n);
    kind_record r;
    std::copy_n(after.begin() + static_cast<std::ptrdiff_t>(i * kind_record_size), kind_record_size, r.begin());
    const tcpstyle stored = kind_record_stored(r);
    const tcpstyle d = default_kind(n);
    EXPECT_EQ(stored.name, table[i].name);
    EXPECT_EQ(std::vector<int>({stored.main_count, stored.main_min, stored.main_max, stored.special_count,
                                stored.special_min, stored.special_max, stored.has_special}),
              std::vector<int>({d.main_count, d.main_min, d.main_max, d.special_count, d.special_min, d.special_max,
                                d.has_special}));
  }
}

// Kind 5 stored with 0 main numbers; in each of three sessions the user
// edits kind 1. The first save kept cps.typ.damaged but wrote kind 5 back as
// stored, so every start showed the box again and every session's save kept
// another copy (.damaged.1, .damaged.2).
TEST_F(start_fixture, a_kind_the_program_cannot_take_is_told_and_kept_once_over_three_sessions) {
  std::string bytes = kind_file_default_bytes();
  bytes[5 * kind_record_size + 52] = 0;
  // A tab the build before stored in its name stays the byte it was.
  bytes[5 * kind_record_size + 2 + 10] = '\t';  // 自定义彩种\t
  write_file_atomically(kinds(), bytes);
  for (int session = 1; session <= 3; ++session) {
    SCOPED_TRACE(session);
    app_context run;
    recording_message_sink boxes;
    run.messages = &boxes;
    main_window_create_state(run, app.dir(), settings);
    EXPECT_EQ(boxes.messages.size(), session == 1 ? 1u : 0u) << (boxes.messages.empty() ? "" : boxes.messages[0]);
    EXPECT_EQ(run.kind_table[5].main_count, 6);
    tcpstyle k = run.kind_table[1];
    k.name = "第 " + std::to_string(session) + " 次";
    kind_file_save_kind(run, 1, k);
  }
  EXPECT_EQ(testing::read_bytes(kinds() + ".damaged"), bytes);
  EXPECT_FALSE(fs::exists(kinds() + ".damaged.1"));
  const std::string after = testing::read_bytes(kinds());
  const std::string_view five = std::string_view(after).substr(5 * kind_record_size, kind_record_size);
  EXPECT_EQ(five[52], 6);
  // Only the numbers are the program's: the name's bytes stay as stored.
  EXPECT_EQ(five.substr(0, 52), std::string_view(bytes).substr(5 * kind_record_size, 52));
  EXPECT_EQ(five.substr(60), std::string_view(bytes).substr(5 * kind_record_size + 60, kind_record_size - 60));
}

// A kind of 0 main numbers played as one of a single number, a range up to
// 200 as one up to 49, 8 special numbers as 7, and nothing said so.
TEST_F(start_fixture, every_kind_the_program_cannot_take_as_stored_is_named_and_the_file_kept) {
  std::string bytes = kind_file_default_bytes();
  auto set = [&bytes](int kind, std::size_t at, int value) {
    bytes[static_cast<std::size_t>(kind) * kind_record_size + at] = static_cast<char>(value);
  };
  set(0, 52, 0);    // 0 main numbers
  set(1, 54, 200);  // main numbers up to 200
  set(2, 55, 8);    // 8 special numbers
  set(3, 53, 50);   // main numbers from 50
  set(4, 57, 60);   // special numbers up to 60
  set(5, 52, 9);    // 9 main numbers
  // Sound as stored: no special numbers, whatever their count says, and a
  // has-special byte other than 1.
  set(6, 58, 0);
  set(6, 55, 9);
  set(7, 58, 2);
  write_file_atomically(kinds(), bytes);
  const std::string caption = main_window_create_state(ctx, app.dir(), settings);
  EXPECT_EQ(caption, "自定义彩种0");
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string& box = sink.messages[0];
  EXPECT_EQ(box,
            "彩种文件 " + kinds() +
                " 中有本软件不能使用的彩种：“自定义彩种0”（主号个数为 0，只能是 1 到 7）、“自定义彩种1”（主号取值范围为 "
                "1..200，必须满足 0 <= 最小值 <= 最大值 <= 49）、“自定义彩种2”（特别号个数为 8，只能是 0 到 7）、"
                "“自定义彩种3”（主号取值范围为 50..33，必须满足 0 <= 最小值 <= 最大值 <= 49）、“自定义彩种4”（特别号取值"
                "范围为 1..60，必须满足 0 <= 最小值 <= 最大值 <= 49）、“自定义彩种5”（主号个数为 9，只能是 1 到 7），暂按"
                "默认的主号 6 个 1..33、特别号 1 个 1..16 使用，请在“彩种选择”中重新设置。第一次保存彩种设置之前，原文件"
                "会另存为 " +
                kinds() + ".damaged，其中的内容不会丢失；保存时这些彩种按默认的个数和范围存入彩种文件。");
  // In force with the defaults, not cut to what the bytes came nearest.
  EXPECT_EQ(ctx.kind.main_count, 6);
  EXPECT_EQ(ctx.kind.main_max, 33);
  EXPECT_EQ(ctx.kind_table[1].main_max, 33);
  EXPECT_EQ(ctx.kind_table[2].special_count, 1);
  EXPECT_EQ(ctx.kind_table[5].main_count, 6);
  EXPECT_EQ(kind_values_of(ctx.kind_table[6], 6).special_count, 0);
  EXPECT_EQ(ctx.kind_table[7].has_special, 1);
  // The start writes nothing; the first save keeps the original first.
  EXPECT_EQ(testing::read_bytes(kinds()), bytes);
  EXPECT_FALSE(fs::exists(kinds() + ".damaged"));
  tcpstyle k = ctx.kind_table[0];
  k.name = "双色球";
  kind_file_save_kind(ctx, 0, k);
  EXPECT_EQ(testing::read_bytes(kinds() + ".damaged"), bytes);
  const std::string after = testing::read_bytes(kinds());
  EXPECT_EQ(after[52], 6);
  // The kinds it could not take are stored as they are used; the sound ones
  // as they stood.
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const std::size_t at = static_cast<std::size_t>(n) * kind_record_size;
    EXPECT_EQ(after.substr(at + 52, 8), kind_file_default_bytes().substr(at + 52, 8));
  }
  EXPECT_EQ(after.substr(6 * kind_record_size), bytes.substr(6 * kind_record_size));
  kind_file_save_kind(ctx, 0, k);
  EXPECT_FALSE(fs::exists(kinds() + ".damaged.1"));
}

// Its garbage was shown as the kind names in the box and the window title.
TEST_F(start_fixture, a_kind_file_of_random_bytes_is_told_and_the_default_kinds_are_used) {
  std::mt19937 gen(11);
  std::string garbage(3402, '\0');
  for (char& c : garbage) c = static_cast<char>(gen() & 0xFF);
  testing::write_bytes(kinds(), garbage);
  const std::string caption = main_window_create_state(ctx, app.dir(), settings);
  EXPECT_EQ(caption, "自定义彩种0");
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string& box = sink.messages[0];
  EXPECT_EQ(box, damaged_kind_file_message(ctx));
  EXPECT_EQ(box.rfind("彩种文件 " + kinds() + " 已损坏（第 ", 0), 0u) << box;
  EXPECT_NE(box.find("本次使用默认彩种。第一次保存彩种设置之前，原文件会另存为 " + kinds() + ".damaged，"),
            std::string::npos)
      << box;
  EXPECT_EQ(ctx.kind.main_count, 6);
  EXPECT_EQ(ctx.kind.main_max, 33);
  EXPECT_EQ(ctx.kind_table[20].name, "自定义彩种20");
  // The start writes nothing over it, nor beside it.
  EXPECT_EQ(testing::read_bytes(kinds()), garbage);
  EXPECT_FALSE(fs::exists(kinds() + ".damaged"));
}

TEST_F(start_fixture, a_kind_file_this_program_saved_starts_without_a_box) {
  {
    app_context first;
    first.app_dir = app.dir();
    kind_file_load(first);
    tcpstyle k = first.kind_table[0];
    k.name = "双色球";
    kind_set_group_names(k);
    kind_file_save_kind(first, 0, k);
  }
  EXPECT_EQ(main_window_create_state(ctx, app.dir(), settings), "双色球");
  EXPECT_TRUE(sink.messages.empty()) << sink.messages[0];
}

TEST_F(start_fixture, a_settings_file_that_cannot_be_read_is_told_once_and_left_as_it_is) {
  fs::create_directories(settings.file_path() + "/mine");
  start();
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string& box = sink.messages[0];
  EXPECT_NE(box.find("不能读取设置文件 " + settings.file_path() + "（读取文件失败：这是一个文件夹）"), std::string::npos)
      << box;
  EXPECT_EQ(box.find(settings.file_path()), box.rfind(settings.file_path())) << box;
  EXPECT_NE(box.find("设置不能保存"), std::string::npos) << box;
  // The run goes on with the six defaults.
  const coldhot_state& c = ctx.coldhot;
  EXPECT_EQ((std::array{c.cold_hot_window, c.cold_max, c.hot_min, c.special_cold_hot_window, c.special_cold_max,
                        c.special_hot_min}),
            (std::array{30, 2, 8, 16, 0, 2}));
  EXPECT_TRUE(fs::is_directory(settings.file_path() + "/mine"));
  EXPECT_EQ(fs::directory_iterator(config.path())->path(), fs::path(settings.file_path()));
}

// Saved as UTF-16 (Notepad's "Unicode"), it read as no settings at all and
// the start's defaults were written around its mark.
TEST_F(start_fixture, a_settings_file_saved_as_utf16_is_told_and_left_as_it_is) {
  fs::create_directories(config.path());
  std::string saved = "\xFF\xFE";
  for (const char c : std::string("[software\\\\brvsettings]\r\nqs=int:50\r\n")) saved += std::string{c, '\0'};
  write_file_atomically(settings.file_path(), saved);
  start();
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string& box = sink.messages[0];
  EXPECT_NE(box.find("不能读取设置文件 " + settings.file_path() + "（文件是 UTF-16 编码的文本"), std::string::npos) << box;
  EXPECT_NE(box.find("设置不能保存"), std::string::npos) << box;
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 30);
  EXPECT_EQ(read_whole_file(settings.file_path()), saved);
}

TEST_F(start_fixture, a_settings_file_with_the_utf8_mark_keeps_its_values) {
  fs::create_directories(config.path());
  const std::string saved = "\xEF\xBB\xBF[software\\\\brvsettings]\nqs=int:50\ncoldcs=int:3\nhotcs=int:9\n"
                            "f_qs=int:20\nf_coldcs=int:1\nf_hotcs=int:4\n";
  write_file_atomically(settings.file_path(), saved);
  start();
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 50);
  EXPECT_EQ(ctx.coldhot.special_hot_min, 4);
  // Nothing was missing, so nothing was written.
  EXPECT_EQ(read_whole_file(settings.file_path()), saved);
}

// Saves killed half-way (kill -9) leave their temporaries in the program's own
// folders and beside the settings file; the start removes those no writer
// holds, even seconds old (a start right after the kill), and leaves one a
// writer holds and the user's own files.
TEST_F(start_fixture, the_start_removes_stale_temporaries_of_killed_saves) {
  fs::create_directories(app.file("save"));
  fs::create_directories(config.path());
  // A settings file that lacks nothing: the start does not write it.
  write_file_atomically(settings.file_path(), "[software\\\\brvsettings]\nqs=int:50\ncoldcs=int:3\nhotcs=int:9\n"
                                              "f_qs=int:20\nf_coldcs=int:1\nf_hotcs=int:4\n");
  const std::string stale[] = {temporary_name_for(kinds()), temporary_name_for(app.file("save/hfset0.zh")),
                               temporary_name_for(app.file("result.txt")),
                               temporary_name_for(settings.file_path())};
  for (const std::string& name : stale) testing::write_bytes(name, "half a save");
  const std::string held = temporary_name_for(app.file("save/zbzhfx.txt"));
  testing::write_bytes(held, "being written");
  const int writer = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  testing::write_bytes(app.file("save/notes.tmp"), "mine");
  start();
  ::close(writer);
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(name)) << name;
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(app.file("save/notes.tmp")));
}

}  // namespace
}  // namespace tesmira

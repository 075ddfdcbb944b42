#include "shell/qt/tf_coldhotset.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/app_context.h"
#include "platform/conversion.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "shell/startup.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct coldhot_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  settings_store settings{dir.path()};
  app_context ctx;
  scripted_dialogs sd;
  Tf_coldhotset w{ctx, sd, settings};

  coldhot_fixture() { sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; }; }
  ~coldhot_fixture() override { EXPECT_TRUE(sd.all_answered()); }

  std::optional<std::int32_t> stored(const char* name) {
    settings_store fresh(dir.path());
    if (!fresh.open_key(settings_key, false)) return std::nullopt;
    return fresh.read_integer(name);
  }
  // Types the three texts and presses 确定, then 取消 when the dialog stayed.
  bool type_and_ok(coldhot_zone zone, std::array<std::string, 3> texts) {
    QTimer::singleShot(0, &w, [this, texts] {
      w.e_qsfield->set_text_u8(texts[0]);
      w.e_cold->set_text_u8(texts[1]);
      w.e_hot->set_text_u8(texts[2]);
      w.b_ok->click();
      QTimer::singleShot(0, &w, [this] {
        if (w.is_shown()) w.b_cancel->click();
      });
    });
    return w.edit_settings(zone);
  }
};

TEST_F(coldhot_fixture, main_values_round_trip_through_the_store) {
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.e_qsfield->text_u8(), "30");
    EXPECT_EQ(w.e_cold->text_u8(), "2");
    EXPECT_EQ(w.e_hot->text_u8(), "8");
  });
  EXPECT_TRUE(type_and_ok(coldhot_zone::main, {" 50 ", "3", "10"}));
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 50);
  EXPECT_EQ(ctx.coldhot.cold_max, 3);
  EXPECT_EQ(ctx.coldhot.hot_min, 10);
  EXPECT_EQ(stored("qs"), 50);
  EXPECT_EQ(stored("coldcs"), 3);
  EXPECT_EQ(stored("hotcs"), 10);
  EXPECT_EQ(stored("f_qs"), std::nullopt);
  // The next showing offers the stored values.
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.e_qsfield->text_u8(), "50");
    w.b_cancel->click();
  });
  EXPECT_FALSE(w.edit_settings(coldhot_zone::main));
}

TEST_F(coldhot_fixture, special_values_go_to_their_own_names) {
  EXPECT_TRUE(type_and_ok(coldhot_zone::special, {"20", "1", "3"}));
  EXPECT_EQ(ctx.coldhot.special_cold_hot_window, 20);
  EXPECT_EQ(ctx.coldhot.special_cold_max, 1);
  EXPECT_EQ(ctx.coldhot.special_hot_min, 3);
  EXPECT_EQ(stored("f_qs"), 20);
  EXPECT_EQ(stored("f_coldcs"), 1);
  EXPECT_EQ(stored("f_hotcs"), 3);
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 30);
}

TEST_F(coldhot_fixture, a_text_that_is_no_integer_changes_nothing) {
  // The box names the row whose text is wrong.
  sd.expect_error("冷号的定义: 在规定期数内出现次数：'abc' 不是有效的整数值");
  EXPECT_FALSE(type_and_ok(coldhot_zone::main, {"40", "abc", "9"}));
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 30);
  EXPECT_EQ(ctx.coldhot.cold_max, 2);
  EXPECT_EQ(stored("qs"), std::nullopt);
}

TEST_F(coldhot_fixture, a_window_below_one_draw_is_refused_like_a_non_number) {
  for (const char* window : {"-5", "0", " 0 "}) {
    SCOPED_TRACE(window);
    sd.expect_error(std::string("设定期数范围 : 最近：'") + trimmed(window) + "' 不是有效的期数，应为大于0的整数");
    EXPECT_FALSE(type_and_ok(coldhot_zone::main, {window, "3", "9"}));
    EXPECT_EQ(ctx.coldhot.cold_hot_window, 30);
    EXPECT_EQ(ctx.coldhot.cold_max, 2);
    EXPECT_EQ(stored("qs"), std::nullopt);
  }
  // One draw is the smallest window there is.
  EXPECT_TRUE(type_and_ok(coldhot_zone::special, {"1", "0", "1"}));
  EXPECT_EQ(ctx.coldhot.special_cold_hot_window, 1);
}

TEST_F(coldhot_fixture, the_store_step_converts_all_before_it_writes) {
  const coldhot_values offered = coldhot_current(ctx, coldhot_zone::main);
  EXPECT_THROW((void)coldhot_store(ctx, settings, coldhot_zone::main, offered, {"-5", "3", "9"}), coldhot_window_error);
  EXPECT_THROW((void)coldhot_store(ctx, settings, coldhot_zone::main, offered, {"40", "3", ""}), conversion_error);
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 30);
  EXPECT_EQ(stored("qs"), std::nullopt);
}

// The file's time set back, as the time a hand edit takes would leave it:
// the edit that follows is one the store can tell from what it read.
void age(const std::string& path, int seconds) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
}

// Replaces `from` by `to` in the file: over its bytes in place, by a new
// file renamed over it, or written again larger.
enum class edit_by { in_place, rename, larger };
void edit_file(const std::string& path, const std::string& from, const std::string& to, edit_by how) {
  std::string text = read_whole_file(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, from.size(), to);
  if (how == edit_by::in_place) {
    ASSERT_EQ(from.size(), to.size());
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(to.data(), static_cast<std::streamsize>(to.size()));
  } else if (how == edit_by::rename) {
    testing::write_bytes(path + ".new", text);
    std::filesystem::rename(path + ".new", path);
  } else {
    ASSERT_GT(to.size(), from.size());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
}

// A value changed in settings.ini by hand while the program runs is what the
// dialog shows when it opens, and 确定 writes back only what was changed in
// the dialog: an edit of the file while the dialog is shown stays too. The
// dialog offered the values read at the start and wrote all three, putting
// the edit back.
TEST_F(coldhot_fixture, a_value_edited_in_the_file_while_the_program_runs_is_shown_and_kept) {
  struct edit_case {
    const char* what;
    edit_by how;
    std::string window;  // the new qs
  };
  for (const edit_case& c : {edit_case{"in place", edit_by::in_place, "45"}, edit_case{"by rename", edit_by::rename, "45"},
                             edit_case{"larger", edit_by::larger, "300"}}) {
    SCOPED_TRACE(c.what);
    testing::temp_folder other;
    settings_store store(other.path());
    store.open_key(settings_key, true);
    store.write_integers({{"qs", 30}, {"coldcs", 2}, {"hotcs", 8}, {"f_qs", 16}, {"f_coldcs", 0}, {"f_hotcs", 2}});
    store.close_key();
    age(store.file_path(), 3600);
    app_context run;
    EXPECT_EQ(read_coldhot_settings(run, store), "");
    edit_file(store.file_path(), "\nqs=int:30", "\nqs=int:" + c.window, c.how);
    edit_file(store.file_path(), "f_hotcs=int:2", "f_hotcs=int:5", edit_by::in_place);
    age(store.file_path(), 1800);
    Tf_coldhotset d{run, sd, store};
    QTimer::singleShot(0, &d, [&] {
      EXPECT_EQ(d.e_qsfield->text_u8(), c.window);
      EXPECT_EQ(d.e_cold->text_u8(), "2");
      EXPECT_EQ(d.e_hot->text_u8(), "8");
      // Another edit while the dialog is shown, of a value it leaves alone.
      edit_file(store.file_path(), "coldcs=int:2", "coldcs=int:4", edit_by::in_place);
      d.e_hot->set_text_u8("9");
      d.b_ok->click();
    });
    EXPECT_TRUE(d.edit_settings(coldhot_zone::main));
    EXPECT_EQ(run.coldhot.cold_hot_window, std::stoi(c.window));
    EXPECT_EQ(run.coldhot.hot_min, 9);
    settings_store fresh(other.path());
    ASSERT_TRUE(fresh.open_key(settings_key, false));
    EXPECT_EQ(fresh.read_integer("qs"), std::stoi(c.window));
    EXPECT_EQ(fresh.read_integer("coldcs"), 4);
    EXPECT_EQ(fresh.read_integer("hotcs"), 9);
    EXPECT_EQ(fresh.read_integer("f_hotcs"), 5);
    // The other zone's dialog shows the edit of its value, and 确定 without a
    // change writes nothing.
    const std::string before = read_whole_file(store.file_path());
    QTimer::singleShot(0, &d, [&] {
      EXPECT_EQ(d.e_hot->text_u8(), "5");
      d.b_ok->click();
    });
    EXPECT_TRUE(d.edit_settings(coldhot_zone::special));
    EXPECT_EQ(run.coldhot.special_hot_min, 5);
    EXPECT_EQ(read_whole_file(store.file_path()), before);
  }
}

// A settings file that cannot be read (a folder in its place: even root cannot
// read it) or cannot be replaced (a folder where its temporary goes): the new
// thresholds hold for the run, the box says they were not written, and the
// file stays as it was.
TEST_F(coldhot_fixture, a_settings_file_that_cannot_be_written_keeps_the_change_for_this_run) {
  for (const bool unreadable : {true, false}) {
    SCOPED_TRACE(unreadable ? "unreadable" : "unwritable");
    testing::temp_folder other;
    settings_store blocked(other.path());
    if (unreadable) {
      std::filesystem::create_directories(blocked.file_path());
    } else {
      blocked.open_key(settings_key, true);
      blocked.write_integers({{"qs", 30}, {"coldcs", 2}, {"hotcs", 8}});
      blocked.close_key();
      std::filesystem::create_directory(temporary_name_for(blocked.file_path()));
    }
    const std::string before = unreadable ? std::string() : read_whole_file(blocked.file_path());
    app_context run;
    Tf_coldhotset d{run, sd, blocked};
    sd.expect_error();
    QTimer::singleShot(0, &d, [&d] {
      d.e_qsfield->set_text_u8("50");
      d.e_cold->set_text_u8("3");
      d.e_hot->set_text_u8("10");
      d.b_ok->click();
    });
    EXPECT_TRUE(d.edit_settings(coldhot_zone::main));
    EXPECT_EQ(run.coldhot.cold_hot_window, 50);
    EXPECT_EQ(run.coldhot.cold_max, 3);
    EXPECT_EQ(run.coldhot.hot_min, 10);
    ASSERT_FALSE(sd.shown().empty());
    const std::string box = sd.shown().back().text;
    EXPECT_NE(box.find("本次运行中有效"), std::string::npos) << box;
    EXPECT_NE(box.find("没有写入设置文件"), std::string::npos) << box;
    EXPECT_NE(box.find(blocked.file_path()), std::string::npos) << box;
    if (unreadable) EXPECT_TRUE(std::filesystem::is_directory(blocked.file_path()));
    else EXPECT_EQ(read_whole_file(blocked.file_path()), before);
    // The next showing offers what the run uses.
    QTimer::singleShot(0, &d, [&d] {
      EXPECT_EQ(d.e_qsfield->text_u8(), "50");
      d.b_cancel->click();
    });
    EXPECT_FALSE(d.edit_settings(coldhot_zone::main));
  }
}

// The three thresholds reach the file together: one replacement of it per
// change, so no failure between them can leave old and new values mixed.
TEST_F(coldhot_fixture, one_change_replaces_the_settings_file_once) {
  settings.open_key(settings_key, true);
  settings.close_key();
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Each save creates its temporary before the rename, so no two renames
  // follow each other in the queue (where the kernel would merge them).
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  EXPECT_TRUE(type_and_ok(coldhot_zone::special, {"20", "1", "3"}));
  int replaced = 0;
  alignas(inotify_event) char buf[4096];
  for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
      if ((ev->mask & IN_MOVED_TO) && ev->len > 0 && std::string(ev->name) == "settings.ini") ++replaced;
      at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
    }
  ::close(watch);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(stored("f_hotcs"), 3);
}

}  // namespace
}  // namespace tesmira

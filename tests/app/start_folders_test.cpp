// A start where something other than a folder stands in place of one of the
// folders it makes or reads (database/, save/, pic/): the start's box names
// the folder, what stands there and what cannot be done, and leaves it as it
// stood. Before, database/ as a file said "不能创建彩种文件…" with no reason,
// and save/ or pic/ as a file said nothing at all.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <QAction>
#include <QTemporaryDir>

#include "app/app_windows.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "platform/child_process.h"
#include "platform/message_sink.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/main_window.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

// What stands in a folder's place: how it is made, the words that name it
// (after the quoted name) and whether it still stands as made.
struct standing {
  const char* what;
  std::function<bool(const std::string& at, const std::string& beside)> make;  // false: cannot be made here
  std::function<std::string(const std::string& beside)> words;
  std::function<bool(const std::string& at, const std::string& beside)> as_made;
};

bool is_fifo(const std::string& p) { return fs::status(p).type() == fs::file_type::fifo; }

const standing standings[] = {
    {"a plain file",
     [](const std::string& at, const std::string&) {
       testing::write_bytes(at, "mine");
       return true;
     },
     [](const std::string&) { return std::string("是一个普通文件，不是文件夹"); },
     [](const std::string& at, const std::string&) {
       return fs::is_regular_file(fs::symlink_status(at)) && testing::read_bytes(at) == "mine";
     }},
    {"a pipe", [](const std::string& at, const std::string&) { return ::mkfifo(at.c_str(), 0600) == 0; },
     [](const std::string&) { return std::string("是一个命名管道，不是文件夹"); },
     [](const std::string& at, const std::string&) { return is_fifo(at) && !fs::is_symlink(at); }},
    {"a device",
     [](const std::string& at, const std::string&) { return ::mknod(at.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; },
     [](const std::string&) { return std::string("是一个设备，不是文件夹"); },
     [](const std::string& at, const std::string&) {
       return fs::symlink_status(at).type() == fs::file_type::character;
     }},
    {"a link to a pipe",
     [](const std::string& at, const std::string& beside) {
       if (::mkfifo((beside + "pipe").c_str(), 0600) != 0) return false;
       fs::create_symlink(beside + "pipe", at);
       return true;
     },
     [](const std::string& beside) { return "是一个链接，它指向的“" + beside + "pipe”是一个命名管道，不是文件夹"; },
     [](const std::string& at, const std::string& beside) {
       return fs::is_symlink(at) && fs::read_symlink(at) == beside + "pipe" && is_fifo(beside + "pipe");
     }},
    {"a link leading nowhere",
     [](const std::string& at, const std::string&) {
       fs::create_symlink("/nonexistent-drive/data", at);
       return true;
     },
     [](const std::string&) { return std::string("是一个链接，它指向的“/nonexistent-drive/data”不存在"); },
     [](const std::string& at, const std::string&) {
       return fs::is_symlink(at) && fs::read_symlink(at) == "/nonexistent-drive/data" &&
              !fs::exists("/nonexistent-drive");
     }},
};

// A folder of the start and the lines of its box for `named`, the quoted
// folder and the words for what stands there.
struct folder_case {
  const char* name;
  std::function<std::vector<std::string>(const std::string& app, const std::string& named)> lines;
};

const folder_case folder_cases[] = {
    {"database",
     [](const std::string& app, const std::string& named) {
       return std::vector<std::string>{
           "不能创建彩种文件 " + app + "database/cps.typ（" + named + "），本次使用默认彩种。",
           "不能创建开奖数据文件 " + app + "database/basedata0.rec（" + named + "），本次开奖数据为空，也不能保存。"};
     }},
    {"save",
     [](const std::string& app, const std::string& named) {
       return std::vector<std::string>{"文件夹 " + app + "save/ 不能写入（" + named +
                                       "），过滤条件、公式方案和其中的各种列表都不能保存。"};
     }},
    {"pic",
     [](const std::string& app, const std::string& named) {
       return std::vector<std::string>{"不能读取图片文件夹 " + app + "pic/（" + named + "），本次不显示其中的图片。"};
     }},
};

struct start_folders : ::testing::Test, testing::with_qt_app {
  QTemporaryDir dir;
};

TEST_F(start_folders, a_folder_of_the_start_that_is_no_folder_is_named_with_what_stands_there_and_kept) {
  const std::string root = dir.path().toStdString() + "/";
  int n = 0;
  for (const folder_case& folder : folder_cases) {
    for (const standing& s : standings) {
      SCOPED_TRACE(std::string(folder.name) + " as " + s.what);
      // A fresh folder and a fresh start for each case.
      const std::string app_dir = root + "app" + std::to_string(++n) + "/";
      const std::string beside = root + "beside" + std::to_string(n) + "/";
      fs::create_directories(app_dir);
      fs::create_directories(beside);
      const std::string at = app_dir + folder.name;
      if (!s.make(at, beside)) {
        ADD_FAILURE() << "cannot make " << s.what << " here";
        continue;
      }
      app_context ctx;
      shell_state shell;
      recording_message_sink sink;
      scripted_dialogs boxes;
      boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
      settings_store settings{root + "config" + std::to_string(n)};
      ctx.messages = &sink;
      {
        app_windows w(ctx, shell, boxes, settings, app_dir);
      }
      std::string shown;
      for (const std::string& m : sink.messages) shown += m + "\n";
      for (const std::string& line : folder.lines(app_dir, "“" + app_dir + folder.name + "”" + s.words(beside)))
        EXPECT_NE(shown.find(line), std::string::npos) << "no line\n" << line << "\nin\n" << shown;
      EXPECT_TRUE(boxes.all_answered());
      EXPECT_TRUE(s.as_made(at, beside)) << "what stood there was changed";
    }
  }
}

// Every box of a start on `root`/app/ run as a user who may not use its
// folder `name` as the program needs it (its mode made `mode` after a first
// start made its files; another's as root, the user's own otherwise), and of
// what `later` does then, one a line; or why the start could not be run so.
std::string boxes_of_a_start_refused(const testing::temp_folder& root, const std::string& name, ::mode_t mode,
                                     const std::function<void(app_windows&, scripted_dialogs&)>& later) {
  const std::string app = root.dir() + "app/";
  const std::string folder = app + name;
  fs::create_directories(folder);
  ::chmod(root.path().c_str(), 0755);
  const bool as_root = ::geteuid() == 0;
  if (as_root && (::chown(app.c_str(), testing::another_user, testing::another_user) != 0 ||
                  ::chown(folder.c_str(), testing::another_user, testing::another_user) != 0))
    return "no chown";
  const std::string out = app + "boxes.txt";
  const auto start = [&](bool refused) {
    testing::qt_app();
    app_context ctx;
    shell_state shell;
    recording_message_sink sink;
    scripted_dialogs boxes;
    settings_store settings{app + "config"};
    ctx.messages = &sink;
    std::string shown;
    {
      app_windows w(ctx, shell, boxes, settings, app);
      if (refused) later(w, boxes);
    }
    for (const std::string& m : sink.messages) shown += "notice: " + m + "\n";
    for (const dialog_event& b : boxes.shown())
      if (b.kind != dialog_kind::open_file && b.kind != dialog_kind::save_file) shown += "box: " + b.text + "\n";
    testing::write_bytes(out, shown);
  };
  if (testing::as_another_user([&] { start(false); }) != 0) return "the first start failed";
  if (!testing::read_bytes(out).empty()) return "the first start said: " + testing::read_bytes(out);
  if ((as_root && ::chown(folder.c_str(), 0, 0) != 0) || ::chmod(folder.c_str(), mode) != 0) return "no chmod";
  const int status = testing::as_another_user([&] { start(true); });
  ::chmod(folder.c_str(), 0755);
  if (status != 0) return "the start as another user ended with " + std::to_string(status);
  return testing::read_bytes(out);
}

// pic/ or save/ the running user may not enter (mode 0644, another's): one
// box at start names the folder and why, as for a folder that is no folder,
// and no box of the start says it again; a save there later still says
// why it failed. Before, pic/ said nothing (the pictures were just missing)
// and save/ gave five boxes in a row. A folder the user may enter but not
// list (0111) is named only where the program lists it: save/, whose files
// the dialogs show; pic/'s pictures are read by their names.
TEST(start_folders_of_another, a_folder_the_user_may_not_enter_is_named_once_at_start) {
  const auto save_there = [](app_windows& w, scripted_dialogs& boxes) {
    const std::string mine = w.f_main->context().app_dir + "save/mine";
    boxes.expect_save_file(mine, "保存主区过滤条件").expect_error();
    w.window<Tf_zh>("f_zh").findChild<QAction*>("N8")->trigger();
  };
  const auto refused_there = [](const std::string& f) {
    return "box: 写入文件“" + f + "/mine.zh”失败：没有在文件夹“" + f + "”中新建或替换文件的权限\n";
  };
  struct refused_case {
    const char* name;
    ::mode_t mode;
    std::function<void(app_windows&, scripted_dialogs&)> later;
    std::function<std::string(const std::string& folder)> shown;
  };
  const refused_case cases[] = {
      {"pic", 0644, [](app_windows&, scripted_dialogs&) {},
       [](const std::string& f) {
         return "notice: 不能读取图片文件夹 " + f + "/（没有进入文件夹“" + f + "”的权限），本次不显示其中的图片。\n";
       }},
      {"save", 0644, save_there,
       [&](const std::string& f) {
         return "notice: 文件夹 " + f + "/ 不能使用（没有进入文件夹“" + f +
                "”的权限），其中的过滤条件、公式方案和各种列表本次都不能读取，也不能保存。\n" + refused_there(f);
       }},
      {"pic", 0111, [](app_windows&, scripted_dialogs&) {}, [](const std::string&) { return std::string(); }},
      {"save", 0111, save_there,
       [&](const std::string& f) {
         return "notice: 文件夹 " + f + "/ 不能列出（没有读取文件夹“" + f + "”的权限），打开和保存时对话框里看不到其中的文件。\n"
                "文件夹 " + f + "/ 不能写入（没有在文件夹“" + f + "”中新建或替换文件的权限），过滤条件、公式方案和其中的各种列表都不能保存。\n" +
                refused_there(f);
       }},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mode));
    testing::temp_folder root;
    EXPECT_EQ(boxes_of_a_start_refused(root, c.name, c.mode, c.later), c.shown(root.dir() + "app/" + c.name));
  }
}

}  // namespace
}  // namespace tesmira

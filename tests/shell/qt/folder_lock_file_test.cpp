// The lock on a program folder with real processes: refused while a running
// process holds it (and the refusal names the folder and that process),
// free again once the holder lets it go, and taken over from a process that
// was killed (kill -9 runs no clean-up).

#include "shell/qt/folder_lock_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/temp_folder.h"
#include "shell/folder_lock.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;
using result = folder_lock_attempt::result;

// A child process that takes the lock, tells the parent through a pipe and
// then waits to be killed. Its pid, or -1.
pid_t holding_child(const std::string& path) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    folder_lock_file lock(path);
    const char taken = lock.take().outcome == result::taken ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char taken = 'n';
  const bool told = ::read(ready[0], &taken, 1) == 1;
  ::close(ready[0]);
  if (!told || taken != 'y') {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

void kill_hard(pid_t child) {
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST(folder_lock_file, a_folder_held_by_a_running_process_is_refused_and_a_killed_holder_holds_nothing) {
  testing::temp_folder app;
  const std::string path = folder_lock_path(app.dir());
  const pid_t holder = holding_child(path);
  ASSERT_GT(holder, 0);
  {
    folder_lock_file second(path);
    const folder_lock_attempt a = second.take();
    EXPECT_EQ(a.outcome, result::held);
    EXPECT_EQ(a.holder_pid, holder);
    EXPECT_EQ(a.holder_host, "");
    const std::string box = folder_in_use_message(app.dir(), a);
    EXPECT_EQ(box.rfind("程序文件夹 " + app.dir() + " 正由另一个正在运行的本软件（进程号 " + std::to_string(holder) +
                            "）使用。",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find("本次不启动，也不写入任何文件"), std::string::npos) << box;
  }
  // Killed, the holder leaves its lock file behind, and it blocks nothing.
  kill_hard(holder);
  ASSERT_TRUE(fs::exists(path));
  folder_lock_file next(path);
  EXPECT_EQ(next.take().outcome, result::taken);
}

TEST(folder_lock_file, a_lock_let_go_is_free_and_one_that_cannot_be_made_lets_the_start_go_on) {
  testing::temp_folder app;
  const std::string path = folder_lock_path(app.dir());
  {
    folder_lock_file first(path);
    ASSERT_EQ(first.take().outcome, result::taken);
    folder_lock_file second(path);
    const folder_lock_attempt a = second.take();
    EXPECT_EQ(a.outcome, result::held);
    EXPECT_EQ(a.holder_pid, ::getpid());
  }
  EXPECT_FALSE(fs::exists(path));
  folder_lock_file again(path);
  EXPECT_EQ(again.take().outcome, result::taken);

  // A plain file where the folder should be: no lock can be made there, by root either.
  testing::write_bytes(app.file("blocked"), "x");
  folder_lock_file nowhere(folder_lock_path(app.file("blocked")));
  const folder_lock_attempt a = nowhere.take();
  EXPECT_EQ(a.outcome, result::not_made);
  EXPECT_EQ(folder_in_use_message(app.file("blocked") + "/", a), "");
}

}  // namespace
}  // namespace tesmira

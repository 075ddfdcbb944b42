// The lock on a program folder with real processes: refused while a running
// process holds it (and the refusal names the folder, the file and that
// process), free again once the holder lets it go or is killed, and never
// refused for what a file says: an empty lock, one of garbage, a folder or
// a link of that name, a copy of a held lock, another computer's, a root
// run's in a folder an ordinary user cannot write.

#include "shell/folder_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;
using result = folder_lock_attempt::result;

// A child process that runs `before` (say, becomes another user), takes the
// lock of `dir`, tells the parent the outcome through a pipe and then waits
// to be killed. Its pid, with the outcome's letter in `told`.
pid_t holding_child(const std::string& dir, char& told, const std::function<void()>& before = {}) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    if (before) before();
    folder_lock lock(dir);
    const result r = lock.take().outcome;
    const char c = r == result::taken ? 't' : r == result::held ? 'h' : 'u';
    if (::write(ready[1], &c, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  told = 'n';
  if (::read(ready[0], &told, 1) != 1) told = 'n';
  ::close(ready[0]);
  return child;
}

pid_t holding_child(const std::string& dir) {
  char told = 'n';
  const pid_t child = holding_child(dir, told);
  if (told != 't') {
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

void become_nobody() {
  if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
    ::_exit(3);
}

TEST(folder_lock, a_folder_held_by_a_running_process_is_refused_naming_it_and_a_killed_holder_holds_nothing) {
  testing::temp_folder app;
  const std::string path = folder_lock_path(app.dir());
  const pid_t holder = holding_child(app.dir());
  ASSERT_GT(holder, 0);
  EXPECT_EQ(read_folder_lock_hint(testing::read_bytes(path)).pid, holder);
  {
    folder_lock second(app.dir());
    const folder_lock_attempt a = second.take();
    EXPECT_EQ(a.outcome, result::held);
    EXPECT_EQ(a.holder_pid, holder);
    EXPECT_EQ(a.holder_host, "");
    const std::string box = folder_in_use_message(app.dir(), a);
    EXPECT_EQ(box.rfind("程序文件夹 " + app.dir() + " 正由另一个正在运行的本软件（进程号 " + std::to_string(holder) +
                            "）使用，它锁定着其中的 tesmira.lock。",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find("本次不启动，也不写入任何文件"), std::string::npos) << box;
    EXPECT_NE(box.find("没有本软件运行时，tesmira.lock 可以删除。"), std::string::npos) << box;
    EXPECT_EQ(folder_unguarded_message(app.dir(), a), "");
  }
  // Killed, the holder leaves its lock file behind, and it blocks nothing.
  kill_hard(holder);
  ASSERT_TRUE(fs::exists(path));
  folder_lock next(app.dir());
  EXPECT_EQ(next.take().outcome, result::taken);
  EXPECT_EQ(read_folder_lock_hint(testing::read_bytes(path)).pid, ::getpid());
}

TEST(folder_lock, a_lock_let_go_is_free_and_its_file_goes_with_it) {
  testing::temp_folder app;
  const std::string path = folder_lock_path(app.dir());
  {
    folder_lock first(app.dir());
    ASSERT_EQ(first.take().outcome, result::taken);
    folder_lock second(app.dir());
    const folder_lock_attempt a = second.take();
    EXPECT_EQ(a.outcome, result::held);
    EXPECT_EQ(a.holder_pid, ::getpid());
  }
  EXPECT_FALSE(fs::exists(path));
  folder_lock again(app.dir());
  EXPECT_EQ(again.take().outcome, result::taken);
}

// The folder renamed while the lock is held, a new folder made under the old
// name with a lock file of its own: the lock's file goes from the folder it
// was taken in, by its new name, and the new folder's file stays as it was.
TEST(folder_lock, a_lock_let_go_after_its_folder_was_renamed_removes_its_file_there_alone) {
  testing::temp_folder root;
  const std::string app = root.dir() + "app/", moved = root.dir() + "app-moved/";
  fs::create_directory(app);
  {
    folder_lock lock(app);
    ASSERT_EQ(lock.take().outcome, result::taken);
    fs::rename(root.dir() + "app", root.dir() + "app-moved");
    fs::create_directory(app);
    testing::write_bytes(folder_lock_path(app), "4242\ntesmira\nother\n");
  }
  EXPECT_FALSE(fs::exists(folder_lock_path(moved)));
  EXPECT_EQ(testing::read_bytes(folder_lock_path(app)), "4242\ntesmira\nother\n");
}

// What a power cut, a stray editor, a user or another tool may leave under
// the lock's name, with no process holding it: each is taken, and one held
// by a running copy is still refused.
TEST(folder_lock, what_stands_under_the_name_blocks_nothing_unless_a_running_copy_holds_it) {
  struct kind {
    const char* name;
    std::function<void(const testing::temp_folder&)> make;
  };
  const std::vector<kind> kinds = {
      {"empty", [](const testing::temp_folder& app) { testing::write_bytes(folder_lock_path(app.dir()), ""); }},
      {"garbage",
       [](const testing::temp_folder& app) {
         testing::write_bytes(folder_lock_path(app.dir()), std::string("\xff\x00\x17garbage\n\n\xfe", 13));
       }},
      {"of another computer",
       [](const testing::temp_folder& app) {
         testing::write_bytes(folder_lock_path(app.dir()), "424242\ntesmira\notherpc\n");
       }},
      {"a folder",
       [](const testing::temp_folder& app) { fs::create_directory(folder_lock_path(app.dir())); }},
      {"a link",
       [](const testing::temp_folder& app) {
         testing::write_bytes(app.file("target"), "kept");
         fs::create_symlink(app.file("target"), folder_lock_path(app.dir()));
       }},
      {"a dangling link",
       [](const testing::temp_folder& app) { fs::create_symlink(app.file("nowhere"), folder_lock_path(app.dir())); }},
  };
  for (const kind& k : kinds) {
    SCOPED_TRACE(k.name);
    testing::temp_folder app;
    k.make(app);
    {
      folder_lock first(app.dir());
      const folder_lock_attempt a = first.take();
      EXPECT_EQ(a.outcome, result::taken);
      EXPECT_EQ(folder_in_use_message(app.dir(), a), "");
      EXPECT_EQ(folder_unguarded_message(app.dir(), a), "");
    }
    const pid_t holder = holding_child(app.dir());
    ASSERT_GT(holder, 0);
    folder_lock second(app.dir());
    const folder_lock_attempt a = second.take();
    EXPECT_EQ(a.outcome, result::held);
    EXPECT_EQ(a.holder_pid, holder);
    kill_hard(holder);
    if (fs::exists(app.file("target"))) {
      EXPECT_EQ(testing::read_bytes(app.file("target")), "kept");
    }
    EXPECT_FALSE(fs::exists(app.file("nowhere")));
  }
}

// A pipe or a device under the lock's name is the user's: locked as it
// stands, written nothing into and left where it was when the lock is let
// go (both were deleted at the program's end, though it never made them).
TEST(folder_lock, a_pipe_or_a_device_of_the_name_is_left_as_it_stands) {
  struct kind {
    const char* name;
    ::mode_t type;
  };
  for (const kind k : {kind{"a pipe", S_IFIFO}, kind{"a device", S_IFCHR}}) {
    SCOPED_TRACE(k.name);
    testing::temp_folder app;
    const std::string path = folder_lock_path(app.dir());
    // The device is one that reads nothing and swallows what is written.
    ASSERT_EQ(::mknod(path.c_str(), k.type | 0666, k.type == S_IFCHR ? ::makedev(1, 3) : 0), 0);
    {
      folder_lock first(app.dir());
      EXPECT_EQ(first.take().outcome, result::taken);
      folder_lock second(app.dir());
      EXPECT_EQ(second.take().outcome, result::held);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0) << "removed at the end";
    EXPECT_EQ(st.st_mode & S_IFMT, k.type);
  }
}

// A lock file that is a hard link to a file outside the folder is that
// file's too: a start and an exit leave its bytes and both its names as they
// stood (before, it held the lock's hint after them), and the folder's lock
// keeps a second copy out meanwhile.
TEST(folder_lock, a_lock_file_of_more_than_one_name_is_left_as_it_stands) {
  testing::temp_folder app, elsewhere;
  const std::string outside = elsewhere.file("notes.txt"), path = folder_lock_path(app.dir());
  testing::write_bytes(outside, "my own notes\n");
  ASSERT_EQ(::link(outside.c_str(), path.c_str()), 0);
  {
    folder_lock first(app.dir());
    EXPECT_EQ(first.take().outcome, result::taken);
    EXPECT_EQ(testing::read_bytes(outside), "my own notes\n");
    folder_lock second(app.dir());
    EXPECT_EQ(second.take().outcome, result::held);
    // The file itself is held by no one: another program's lock on it is free.
    const int fd = ::open(outside.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
  }
  EXPECT_EQ(testing::read_bytes(outside), "my own notes\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << "removed at the end";
  EXPECT_EQ(st.st_nlink, 2u);
}

// The lock file is made as every program makes a file: a folder's default
// access list gives it what it gives them (it had mask r--: made 0644).
TEST(folder_lock, the_lock_file_takes_what_the_folder_s_default_access_list_grants) {
  testing::temp_folder app;
  const std::string shared = app.file("shared");
  fs::create_directory(shared);
  if (std::system(("setfacl -d -m u:nobody:rw,m::rw " + shared + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no access lists (or no setfacl) on " << app.path();
  folder_lock lock(shared);
  ASSERT_EQ(lock.take().outcome, result::taken);
  testing::write_bytes(shared + "/touched", "");
  struct stat lock_st {}, touched {};
  ASSERT_EQ(::stat(folder_lock_path(shared).c_str(), &lock_st), 0);
  ASSERT_EQ(::stat((shared + "/touched").c_str(), &touched), 0);
  // With an access list the group bits of the mode are its mask.
  EXPECT_EQ(lock_st.st_mode & 0777, touched.st_mode & 0777);
  EXPECT_EQ(lock_st.st_mode & 0070, 0060u);
}

// A running copy's lock file deleted by hand: a second start is still
// refused, by the folder's lock, and leaves no file of its own behind.
TEST(folder_lock, a_refused_start_removes_the_lock_file_it_made) {
  testing::temp_folder app;
  const std::string path = folder_lock_path(app.dir());
  const pid_t holder = holding_child(app.dir());
  ASSERT_GT(holder, 0);
  ASSERT_TRUE(fs::remove(path));
  {
    folder_lock second(app.dir());
    const folder_lock_attempt a = second.take();
    EXPECT_EQ(a.outcome, result::held);
    EXPECT_EQ(a.holder_pid, holder);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << "left while refused";
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  // A lock file that stood before the refused start stays.
  testing::write_bytes(path, "424242\ntesmira\notherpc\n");
  {
    folder_lock third(app.dir());
    EXPECT_EQ(third.take().outcome, result::held);
  }
  EXPECT_EQ(testing::read_bytes(path), "424242\ntesmira\notherpc\n");
  kill_hard(holder);
}

// A copy of a folder made while its program runs (a backup, a USB stick)
// carries the lock file but no lock: it starts beside the original.
TEST(folder_lock, a_copy_of_a_held_folder_is_free_beside_it) {
  testing::temp_folder app, copy;
  const pid_t holder = holding_child(app.dir());
  ASSERT_GT(holder, 0);
  fs::copy_file(folder_lock_path(app.dir()), folder_lock_path(copy.dir()));
  folder_lock beside(copy.dir());
  EXPECT_EQ(beside.take().outcome, result::taken);
  folder_lock original(app.dir());
  EXPECT_EQ(original.take().outcome, result::held);
  kill_hard(holder);
}

// An ordinary user, on a read-only installation holding a lock left by a
// killed run, and on a folder of their own holding a killed root run's lock
// (root's, 0644): the lock is taken on the file open for reading, and a
// second copy of that user is still refused.
TEST(folder_lock, an_ordinary_user_takes_a_lock_they_cannot_write) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  for (const bool read_only : {true, false}) {
    SCOPED_TRACE(read_only ? "read-only folder" : "root's lock in the user's folder");
    testing::temp_folder app;
    ::chmod(app.path().c_str(), 0755);
    const pid_t killed = holding_child(app.dir());
    ASSERT_GT(killed, 0);
    kill_hard(killed);
    ::chmod(folder_lock_path(app.dir()).c_str(), 0644);
    if (read_only)
      ::chmod(app.path().c_str(), 0555);
    else
      ASSERT_EQ(::chown(app.path().c_str(), 65534, 65534), 0);
    char first = 'n', second = 'n';
    const pid_t a = holding_child(app.dir(), first, become_nobody);
    const pid_t b = holding_child(app.dir(), second, become_nobody);
    EXPECT_EQ(first, 't');
    EXPECT_EQ(second, 'h');
    kill_hard(a);
    kill_hard(b);
    ::chmod(app.path().c_str(), 0755);
  }
}

// A full disk at the start: the lock file needs no room but its name, the
// hint that cannot be written changes nothing, and the second copy is
// refused beside the first (both used to run, and the second's save lost a
// draw added in the first).
TEST(folder_lock, a_full_disk_still_keeps_a_second_copy_out) {
  testing::temp_folder mount_point;
  if (::mount("tmpfs", mount_point.path().c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const std::string dir = mount_point.dir();
  {
    // Filled to the last block.
    const int fd = ::open((dir + "fill").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
  }
  const pid_t holder = holding_child(dir);
  EXPECT_GT(holder, 0);
  {
    folder_lock second(dir);
    EXPECT_EQ(second.take().outcome, result::held);
  }
  if (holder > 0) kill_hard(holder);
  ::umount2(mount_point.path().c_str(), MNT_DETACH);
}

TEST(folder_lock, the_hint_names_a_process_and_a_computer_only_where_it_says_them) {
  struct row {
    std::string content;
    std::int64_t pid;
    std::string host;
  };
  const std::vector<row> rows = {
      {"1234\ntesmira\nmypc\n", 1234, "mypc"},
      {"1234\nTesmira\nmypc\n{9f1c-uuid}\n", 1234, "mypc"},  // the build before (Qt's lock file)
      {"1234\n", 1234, ""},
      {"", 0, ""},
      {"\n\n\n", 0, ""},
      {"12a4\ntesmira\nmypc\n", 0, ""},
      {"-5\ntesmira\nmypc\n", 0, ""},
      {"99999999999999999999999\ntesmira\nmypc\n", 0, ""},
      {"77\ntesmira\nmy pc\n", 77, ""},
      {std::string("77\ntesmira\n\xe8\xae\xa1\n", 14), 77, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.content);
    const folder_lock_hint h = read_folder_lock_hint(r.content);
    EXPECT_EQ(h.pid, r.pid);
    EXPECT_EQ(h.host, r.host);
  }
  EXPECT_EQ(read_folder_lock_hint(folder_lock_hint_text(42, "box")).pid, 42);
  EXPECT_EQ(read_folder_lock_hint(folder_lock_hint_text(42, "box")).host, "box");
}

TEST(folder_lock, the_holder_of_a_flock_is_read_from_the_systems_list) {
  const std::string locks =
      "1: POSIX  ADVISORY  WRITE 300 00:2f:77 0 EOF\n"
      "2: FLOCK  ADVISORY  WRITE 434 08:01:5678 0 EOF\n"
      "2: -> FLOCK  ADVISORY  WRITE 435 08:01:5678 0 EOF\n"
      "3: FLOCK  ADVISORY  WRITE 512 fd:1a:5678 0 EOF\n";
  EXPECT_EQ(flock_holder_in(locks, 8, 1, 5678), 434);
  EXPECT_EQ(flock_holder_in(locks, 0xfd, 0x1a, 5678), 512);
  EXPECT_EQ(flock_holder_in(locks, 0, 0x2f, 77), 0);  // a byte-range lock, not ours
  EXPECT_EQ(flock_holder_in(locks, 8, 1, 9999), 0);
  EXPECT_EQ(flock_holder_in("", 8, 1, 5678), 0);
}

TEST(folder_lock, the_box_of_a_start_without_a_lock_says_what_cannot_be_guaranteed) {
  folder_lock_attempt a;
  a.outcome = result::unguarded;
  a.why = "系统不提供文件锁";
  const std::string box = folder_unguarded_message("/nfs/tesmira/", a);
  EXPECT_EQ(box.rfind("程序文件夹 /nfs/tesmira/ 所在的文件系统不能给 tesmira.lock 加锁（系统不提供文件锁），"
                      "所以不能保证没有另一个本软件同时使用这个文件夹。",
                      0),
            0u)
      << box;
  EXPECT_EQ(folder_in_use_message("/nfs/tesmira/", a), "");

  // A plain file where the folder should be: no lock at all, by root either.
  testing::temp_folder app;
  testing::write_bytes(app.file("blocked"), "x");
  folder_lock nowhere(app.file("blocked"));
  const folder_lock_attempt none = nowhere.take();
  EXPECT_EQ(none.outcome, result::unguarded);
  EXPECT_EQ(none.why, "程序文件夹不存在或不是文件夹");
}

}  // namespace
}  // namespace tesmira

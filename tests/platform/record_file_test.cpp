#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/child_process.h"
#include "platform/temp_folder.h"

namespace tesmira {

using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

namespace {
struct rec {
  std::array<std::int32_t, 3> v;
};
}  // namespace

TEST(record_file, reads_every_whole_record_and_ignores_a_partial_one) {
  temp_folder tmp;
  const std::string path = tmp.file("r.bin");
  std::string bytes;
  for (std::int32_t i = 1; i <= 6; ++i) bytes.append(reinterpret_cast<const char*>(&i), 4);
  bytes += "xyz";  // 27 bytes: two records of 12 and 3 stray bytes
  write_bytes(path, bytes);
  const auto r = read_records<rec>(path);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].v[0], 1);
  EXPECT_EQ(r[1].v[2], 6);
}

TEST(record_file, empty_file_has_no_records) {
  temp_folder tmp;
  write_bytes(tmp.file("e"), "");
  EXPECT_TRUE(read_records<rec>(tmp.file("e")).empty());
}

TEST(record_file, writes_whole_and_leaves_no_temporary_file) {
  temp_folder tmp;
  const std::string path = tmp.file("w.bin");
  write_bytes(path, "old content that is longer");
  const std::vector<rec> rs{{{1, 2, 3}}, {{-1, 0, 7}}};
  write_records(path, rs);
  const std::string bytes = read_bytes(path);
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(read_records<rec>(path)[1].v[0], -1);
  EXPECT_FALSE(std::filesystem::exists(temporary_name_for(path)));
}

TEST(record_file, failed_write_keeps_the_old_file_and_names_it) {
  temp_folder tmp;
  const std::string path = tmp.file("keep.bin");
  write_bytes(path, "old");
  // A folder where the temporary file should go: the write cannot start.
  std::filesystem::create_directory(temporary_name_for(path));
  try {
    write_file_atomically(path, "new bytes");
    FAIL() << "no error";
  } catch (const io_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "写入文件“" + path + "”失败：临时文件的位置上有一个文件夹“" + temporary_name_for(path) + "”");
  }
  EXPECT_EQ(read_bytes(path), "old");
}

TEST(record_file, failed_rename_removes_the_temporary_file) {
  temp_folder tmp;
  const std::string path = tmp.file("target");
  std::filesystem::create_directory(path);  // a folder in place of the file
  std::filesystem::create_directory(path + "/inside");
  EXPECT_THROW(write_file_atomically(path, "x"), io_error);
  EXPECT_FALSE(std::filesystem::exists(temporary_name_for(path)));
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}

// A save or a read through a folder that is none names what stands in the
// folder's place ("路径中有一项不是文件夹" said nothing of which, or what).
TEST(record_file, parent_that_is_a_file_raises_naming_it) {
  temp_folder tmp;
  write_bytes(tmp.file("plain"), "x");
  std::filesystem::create_symlink(tmp.file("nowhere"), tmp.file("dangling"));
  const std::string plain = "“" + tmp.file("plain") + "”是一个普通文件，不是文件夹";
  const std::string dangling = "“" + tmp.file("dangling") + "”是一个链接，它指向的“" + tmp.file("nowhere") + "”不存在";
  const struct {
    std::string path, words;
  } cases[] = {{tmp.file("plain/child.bin"), plain},
               {tmp.file("plain/deeper/child.bin"), plain},
               {tmp.file("dangling/child.bin"), dangling}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      write_file_atomically(c.path, "x");
      ADD_FAILURE() << "saved";
    } catch (const io_error& e) {
      EXPECT_EQ(std::string(e.what()), "写入文件“" + c.path + "”失败：" + c.words);
    }
    try {
      read_whole_file(c.path);
      ADD_FAILURE() << "read";
    } catch (const io_error& e) {
      EXPECT_EQ(std::string(e.what()), "打开文件“" + c.path + "”失败：" + c.words);
    }
  }
  EXPECT_EQ(read_whole_file(tmp.file("plain")), "x");
  EXPECT_FALSE(std::filesystem::exists(tmp.file("nowhere")));
}

// The name a save writes: its extension added once, unless the name holds
// it anywhere (in that case); a folder's name gets none, and its save is
// refused as a folder's, naming it as given, with nothing made (before,
// "trail/" was saved as "trail/.txt", a hidden file in that folder).
TEST(save_name, the_extension_is_added_once_and_never_to_a_folders_name) {
  struct name_case {
    const char* chosen;
    const char* extension;
    const char* written;
  };
  const name_case cases[] = {
      {"/d/a", ".txt", "/d/a.txt"},          {"/d/a.txt", ".txt", "/d/a.txt"},
      {"/d/a.txt.bak", ".txt", "/d/a.txt.bak"}, {"/d/a.TXT", ".txt", "/d/a.TXT.txt"},
      {"/d/my.txtfiles/v", ".txt", "/d/my.txtfiles/v"}, {"a.lzh", ".zh", "a.lzh.zh"},
      {"c.fzh.old", ".fzh", "c.fzh.old"},     {"/d/a.jz.bak", ".jz", "/d/a.jz.bak"},
      {"/d/trail/", ".txt", "/d/trail/"},     {"/d/trail/", ".zh", "/d/trail/"},
      {"/d/a", "", "/d/a"},
  };
  for (const name_case& c : cases) EXPECT_EQ(name_with_extension(c.chosen, c.extension), c.written) << c.chosen;

  temp_folder tmp;
  std::filesystem::create_directory(tmp.file("folder"));
  for (const std::string& name : {tmp.file("trail/"), tmp.file("folder/")}) {
    try {
      write_file_atomically(name, "x");
      ADD_FAILURE() << "saved to " << name;
    } catch (const io_error& e) {
      EXPECT_EQ(std::string(e.what()), "写入文件“" + name + "”失败：名称以“/”结尾，是一个文件夹的名称，不能保存为文件");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.file("trail")));
  EXPECT_TRUE(std::filesystem::is_empty(tmp.file("folder")));
}

TEST(record_file, a_folder_is_not_a_file) {
  temp_folder tmp;
  EXPECT_FALSE(file_exists(tmp.path()));
  EXPECT_FALSE(file_exists(tmp.file("missing")));
  write_bytes(tmp.file("f"), "");
  EXPECT_TRUE(file_exists(tmp.file("f")));
  EXPECT_THROW(read_whole_file(tmp.path()), io_error);
}

}  // namespace tesmira

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>

namespace tesmira {
namespace {

// A file left an hour ago, as a save killed half-way leaves its temporary.
void leave_old(const std::string& name, const std::string& bytes) {
  testing::write_bytes(name, bytes);
  const utimbuf an_hour_ago{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
  ::utime(name.c_str(), &an_hour_ago);
}

// The n-th temporary name of a file (0 is temporary_name_for's).
std::string our_temporary(const std::string& path, int n) {
  return n == 0 ? temporary_name_for(path) : path + ".tesmira." + std::to_string(n) + ".tmp";
}

// Holds `name` locked, as a writer still at work holds its temporary.
struct held_file {
  int fd;
  explicit held_file(const std::string& name) : fd(::open(name.c_str(), O_RDONLY)) {
    if (fd >= 0) ::flock(fd, LOCK_EX);
  }
  ~held_file() {
    if (fd >= 0) ::close(fd);
  }
};

TEST(atomic_write, a_stale_temporary_of_the_file_is_removed_by_the_next_save) {
  testing::temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  leave_old(our_temporary(path, 0), "half");
  leave_old(our_temporary(path, 3), "half");
  write_file_atomically(path, "new");
  EXPECT_EQ(testing::read_bytes(path), "new");
  EXPECT_FALSE(std::filesystem::exists(our_temporary(path, 0)));
  EXPECT_FALSE(std::filesystem::exists(our_temporary(path, 3)));
}

TEST(atomic_write, a_temporary_another_writer_holds_is_neither_removed_nor_written_into) {
  testing::temp_folder tmp;
  const std::string path = tmp.file("settings.ini");
  leave_old(our_temporary(path, 0), "theirs");
  const held_file held(our_temporary(path, 0));
  ASSERT_GE(held.fd, 0);
  write_file_atomically(path, "ours");
  EXPECT_EQ(testing::read_bytes(path), "ours");
  EXPECT_EQ(testing::read_bytes(our_temporary(path, 0)), "theirs");
  EXPECT_FALSE(std::filesystem::exists(our_temporary(path, 1)));  // ours, renamed into place
}

// The streaming writer behaves as the whole-file one: a temporary of its own,
// held locked while it writes, stale ones of its file swept first.
// Where the file system has unnamed temporaries the pieces go to one of
// those, and nothing of the save has a name before the commit.
TEST(atomic_write, the_streaming_writer_holds_a_temporary_of_its_own) {
  for (const bool unnamed : {false, true}) {
    SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
    testing::temp_folder tmp;
    const std::string path = tmp.file("exitset.zh");
    testing::write_bytes(path, "old");
    leave_old(our_temporary(path, 0), "theirs");
    leave_old(our_temporary(path, 2), "stale");
    const held_file held(our_temporary(path, 0));
    ASSERT_GE(held.fd, 0);
    simulate_file_system_for_test(0, unnamed);
    const auto others = [&] {
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
        if (e.path().string() != path && e.path().string() != our_temporary(path, 0)) names.push_back(e.path().string());
      return names;
    };
    {
      atomic_file_writer out(path);
      out.write("new ");
      out.write("content");
      if (unnamed) {
        EXPECT_TRUE(others().empty());
      } else {
        // Ours has a name of its own, and no other process can take it for stale.
        ASSERT_EQ(others().size(), 1u);
        const int probe = ::open(others()[0].c_str(), O_RDONLY);
        EXPECT_GE(probe, 0);
        EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
        ::close(probe);
      }
      EXPECT_EQ(testing::read_bytes(path), "old");
      out.commit();
    }
    simulate_file_system_for_test(0, true);
    EXPECT_EQ(testing::read_bytes(path), "new content");
    EXPECT_EQ(testing::read_bytes(our_temporary(path, 0)), "theirs");
    EXPECT_TRUE(others().empty());
  }
}

TEST(atomic_write, a_streaming_write_given_up_leaves_the_file_and_no_temporary) {
  testing::temp_folder tmp;
  const std::string path = tmp.file("hfset0.zh");
  testing::write_bytes(path, "old");
  {
    atomic_file_writer out(path);
    out.write("half of it");
  }
  EXPECT_EQ(testing::read_bytes(path), "old");
  EXPECT_FALSE(std::filesystem::exists(our_temporary(path, 0)));
}

TEST(atomic_write, the_start_sweep_removes_stale_temporaries_of_our_names_only) {
  testing::temp_folder tmp;
  struct entry {
    const char* name;
    bool old;
    bool removed;
  };
  const entry entries[] = {
      {"cps.typ.tesmira.tmp", true, true},
      {"hfset0.zh.tesmira.12.tmp", true, true},
      {"basedata0.rec.tesmira.4821937465.tmp", true, true},
      {"结果备份.tmp", true, false},  // a user's own file
      {"cps.typ.tmp", true, false},
      {"hfset0.zh.tmp.12", true, false},
      {".tesmira.tmp", true, false},
      {"a.tesmira.x.tmp", true, false},
      {"notes.tmpl", true, false},
      {"fresh.rec.tesmira.tmp", false, true},  // no writer holds it, however fresh
  };
  for (const entry& e : entries) {
    if (e.old) leave_old(tmp.file(e.name), "x");
    else testing::write_bytes(tmp.file(e.name), "x");
  }
  remove_stale_temporaries_in(tmp.dir().substr(0, tmp.dir().size() - 1));
  for (const entry& e : entries) EXPECT_EQ(std::filesystem::exists(tmp.file(e.name)), !e.removed) << e.name;
}

}  // namespace
}  // namespace tesmira

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <atomic>
#include <memory>
#include <thread>
#include <algorithm>
#include <vector>

namespace tesmira {
namespace {

// The names in a folder.
std::vector<std::string> entries_of(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using testing::in_a_process;

// The file system a test case stands for; every process forked after
// set_up() meets it.
struct file_system_case {
  const char* name;
  int lock_error;
  bool unnamed_temporaries;
  void set_up() const { simulate_file_system_for_test(lock_error, unnamed_temporaries); }
};
const file_system_case file_systems[] = {
    {"local disk", 0, true},
    {"no unnamed temporaries", 0, false},
    {"locks refused (ENOLCK)", ENOLCK, false},
    {"locks refused, unnamed temporaries", ENOLCK, true},
    {"locks not offered (EOPNOTSUPP)", EOPNOTSUPP, false},
};

// Puts the real file system back whatever a test did.
struct real_file_system {
  ~real_file_system() { simulate_file_system_for_test(0, true); }
};

// Where flock is refused (an NFS mount without its lock service) a save
// still saves, at once, whole and streamed, and leaves nothing beside the
// file.
TEST(atomic_write, saves_where_the_file_system_refuses_locks) {
  const real_file_system restore;
  for (const file_system_case& fs : file_systems) {
    SCOPED_TRACE(fs.name);
    testing::temp_folder tmp;
    const std::string path = tmp.file("settings.ini");
    testing::write_bytes(path, "old");
    fs.set_up();
    const int status = in_a_process(
        [&] {
          for (int i = 0; i < 3; ++i) write_file_atomically(path, "whole " + std::to_string(i));
          atomic_file_writer out(path);
          out.write("stream");
          out.commit();
        },
        10);
    simulate_file_system_for_test(0, true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::read_bytes(path), "stream");
    EXPECT_EQ(entries_of(tmp.path()), std::vector<std::string>{"settings.ini"});
  }
}

// However many temporaries of other writers stand beside the file, held, a
// save finds a name of its own: names never run out.
TEST(atomic_write, a_save_finds_a_name_however_many_temporaries_other_writers_hold) {
  const real_file_system restore;
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
    testing::temp_folder tmp;
    const std::string path = tmp.file("hfset0.zh");
    testing::write_bytes(path, "old");
    std::vector<std::unique_ptr<held_file>> held;
    for (int n = 0; n < 150; ++n) {
      testing::write_bytes(our_temporary(path, n), "theirs");
      held.push_back(std::make_unique<held_file>(our_temporary(path, n)));
    }
    simulate_file_system_for_test(0, unnamed);
    try {
      write_file_atomically(path, "new");
    } catch (const io_error& e) {
      ADD_FAILURE() << e.what();
    }
    simulate_file_system_for_test(0, true);
    EXPECT_EQ(testing::read_bytes(path), "new");
    EXPECT_EQ(entries_of(tmp.path()).size(), 151u);
  }
}

// Where locks are refused, every save killed half-way leaves its temporary,
// and no lock can prove one stale: the saves after them still save, however
// many there are, and a leftover nobody has written to for more than a day
// is removed, while one of a save that may still be at work stays.
TEST(atomic_write, killed_saves_where_locks_are_refused_never_stop_a_save) {
  const real_file_system restore;
  testing::temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  testing::write_bytes(path, "old");
  simulate_file_system_for_test(ENOLCK, false);
  constexpr int killed = 120;
  int refused = 0;
  std::string refusal;
  for (int i = 0; i < killed; ++i) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      char said = 'w';
      try {
        atomic_file_writer out(path);
        out.write("half of a save");
        if (::write(ready[1], &said, 1) != 1) ::_exit(1);
        for (;;) ::pause();  // killed here, mid-save
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        said = 'e';
      }
      (void)!::write(ready[1], &said, 1);
      ::_exit(1);
    }
    ::close(ready[1]);
    char said = 0;
    const ssize_t got = ::read(ready[0], &said, 1);
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (got != 1 || said != 'w') ++refused;
  }
  EXPECT_EQ(refused, 0) << "saves refused while the leftovers piled up";
  std::vector<std::string> leftovers;
  for (const std::string& e : entries_of(tmp.path()))
    if (e != "basedata0.rec") leftovers.push_back(tmp.file(e));
  ASSERT_EQ(leftovers.size(), static_cast<std::size_t>(killed));
  // Half of them left a day and an hour ago.
  const std::time_t long_ago = std::time(nullptr) - 25 * 3600;
  const utimbuf then{long_ago, long_ago};
  for (std::size_t i = 0; i < leftovers.size(); i += 2) ASSERT_EQ(::utime(leftovers[i].c_str(), &then), 0);
  try {
    write_file_atomically(path, "new");
  } catch (const io_error& e) {
    ADD_FAILURE() << e.what();
  }
  remove_stale_temporaries_in(tmp.path());
  EXPECT_EQ(testing::read_bytes(path), "new");
  for (std::size_t i = 0; i < leftovers.size(); ++i)
    EXPECT_EQ(std::filesystem::exists(leftovers[i]), i % 2 == 1) << leftovers[i];
  // Where locks are kept, no writer holding them proves the rest stale.
  simulate_file_system_for_test(0, true);
  remove_stale_temporaries_in(tmp.path());
  EXPECT_EQ(entries_of(tmp.path()), std::vector<std::string>{"basedata0.rec"});
}

// One 64 KiB version of the file: eight-byte blocks all alike, naming the
// writer and its save.
std::string version(int writer, int save) {
  char block[9];
  std::snprintf(block, sizeof block, "%c%07d", 'A' + writer, save);
  std::string bytes;
  bytes.reserve(65536);
  while (bytes.size() < 65536) bytes.append(block, 8);
  return bytes;
}

bool is_one_whole_version(const std::string& bytes) {
  if (bytes.size() != 65536) return false;
  for (std::size_t at = 8; at < bytes.size(); at += 8)
    if (bytes.compare(at, 8, bytes, 0, 8) != 0) return false;
  return true;
}

// Two processes save one file over and over, whole and streamed, beside a
// third that sweeps its folder for stale temporaries all the while: every
// save succeeds, and every read of the file finds one whole version of it.
TEST(atomic_write, two_writers_and_a_sweep_never_tear_or_fail_a_save) {
  const real_file_system restore;
  for (const file_system_case& fs : file_systems) {
    SCOPED_TRACE(fs.name);
    testing::temp_folder tmp;
    const std::string path = tmp.file("basedata0.rec");
    write_file_atomically(path, version(9, 0));
    fs.set_up();
    const pid_t sweep = ::fork();
    if (sweep == 0) {
      for (;;) {
        remove_stale_temporaries_in(tmp.path());
        remove_stale_temporaries(path);
      }
    }
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = ::fork();
      if (writers[w] == 0) {
        try {
          for (int i = 1; i <= 150; ++i) {
            const std::string v = version(w, i);
            if (i % 2) {
              write_file_atomically(path, v);
            } else {
              atomic_file_writer out(path);
              out.write(std::string_view(v).substr(0, 30000));
              out.write(std::string_view(v).substr(30000));
              out.commit();
            }
          }
        } catch (const std::exception& e) {
          std::fprintf(stderr, "%s\n", e.what());
          ::_exit(1);
        }
        ::_exit(0);
      }
    }
    int reads = 0, torn = 0, running = 2, failed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (running > 0 && std::chrono::steady_clock::now() < end) {
      std::string bytes;
      try {
        bytes = read_whole_file(path);
      } catch (const io_error&) {
      }
      ++reads;
      if (!is_one_whole_version(bytes)) ++torn;
      for (pid_t& w : writers) {
        int status = 0;
        if (w > 0 && ::waitpid(w, &status, WNOHANG) == w) {
          w = 0;
          --running;
          if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
      }
    }
    for (const pid_t w : writers)
      if (w > 0) {
        ::kill(w, SIGKILL);
        ::waitpid(w, nullptr, 0);
      }
    ::kill(sweep, SIGKILL);
    ::waitpid(sweep, nullptr, 0);
    simulate_file_system_for_test(0, true);
    EXPECT_EQ(running, 0) << "the saves did not end";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_TRUE(is_one_whole_version(read_whole_file(path)));
    EXPECT_EQ(entries_of(tmp.path()), std::vector<std::string>{"basedata0.rec"});
  }
}

// A name as long as the system allows saves, named, unnamed and streamed; a
// stale temporary of such a file is still its own to sweep, and one of a
// name alike up to its last bytes is not.
TEST(atomic_write, a_name_as_long_as_the_system_allows_saves) {
  const real_file_system restore;
  std::string chinese;
  for (int i = 0; i < 85; ++i) chinese += "组";  // 255 bytes of UTF-8
  const std::string names[] = {std::string(239, 'a'), std::string(244, 'b'), std::string(250, 'c'),
                               std::string(255, 'd'), chinese, std::string(243, 'e')};
  for (const bool unnamed : {true, false}) {
    for (const std::string& name : names) {
      SCOPED_TRACE(std::to_string(name.size()) + (unnamed ? " bytes, unnamed" : " bytes, named"));
      testing::temp_folder tmp;
      const std::string path = tmp.file(name.substr(0, 255));
      const std::string other = tmp.file(name.substr(0, 254) + "z");
      testing::write_bytes(other, "other");
      leave_old(temporary_name_for(path), "stale");
      leave_old(temporary_name_for(other), "its own");
      EXPECT_LE(std::filesystem::path(temporary_name_for(path)).filename().string().size(), 255u);
      simulate_file_system_for_test(0, unnamed);
      write_file_atomically(path, "whole");
      EXPECT_EQ(testing::read_bytes(path), "whole");
      {
        atomic_file_writer out(path);
        out.write("streamed");
        out.commit();
      }
      simulate_file_system_for_test(0, true);
      EXPECT_EQ(testing::read_bytes(path), "streamed");
      EXPECT_FALSE(std::filesystem::exists(temporary_name_for(path)));
      if (temporary_name_for(other) != temporary_name_for(path)) {
        EXPECT_EQ(testing::read_bytes(temporary_name_for(other)), "its own");
      }
    }
  }
}

// A temporary of another writer that comes and goes at the first name as a
// save looks at it fails no save: the save tries again.
TEST(atomic_write, a_temporary_that_comes_and_goes_beside_a_save_fails_no_save) {
  const real_file_system restore;
  testing::temp_folder tmp;
  const std::string path = tmp.file("save.txt");
  const std::string first = temporary_name_for(path);
  simulate_file_system_for_test(0, false);
  std::atomic<bool> stop{false};
  // Another writer that makes its temporary and gives it up at once, removing
  // only what it holds under that name.
  std::thread other([&] {
    while (!stop) {
      const int fd = ::open(first.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) continue;
      struct stat mine {}, named {};
      if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 && ::lstat(first.c_str(), &named) == 0 &&
          mine.st_ino == named.st_ino)
        ::unlink(first.c_str());
      ::close(fd);
    }
  });
  std::string failure;
  for (int i = 0; i < 500 && failure.empty(); ++i) {
    try {
      write_file_atomically(path, std::to_string(i));
    } catch (const io_error& e) {
      failure = e.what();
    }
  }
  stop = true;
  other.join();
  simulate_file_system_for_test(0, true);
  EXPECT_EQ(failure, "");
}

// A device or a pipe has no end: it is refused at once, as is a file larger
// than its kind can be; one of exactly that size is read.
TEST(record_file, a_device_a_pipe_or_a_file_past_its_limit_is_refused_at_once) {
  testing::temp_folder tmp;
  const std::string fifo = tmp.file("rows.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A writer that never writes nor closes: a read would wait for ever.
  const int writer = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  const std::string sized = tmp.file("cond.zh");
  testing::write_bytes(sized, std::string(1000, 'x'));
  struct refused_case {
    std::string path;
    std::uint64_t limit;
    std::string why;
  };
  const refused_case cases[] = {
      {"/dev/zero", any_file_limit, "这不是普通文件"},
      {fifo, any_file_limit, "这不是普通文件"},
      {sized, 999, "文件太大，这种文件最多999字节"},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto t0 = std::chrono::steady_clock::now();
    try {
      (void)read_whole_file(c.path, c.limit);
      ADD_FAILURE() << "read";
    } catch (const io_error& e) {
      EXPECT_EQ(e.path(), c.path);
      EXPECT_NE(std::string(e.what()).find("读取文件“" + c.path + "”失败：" + c.why), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  }
  EXPECT_EQ(read_whole_file(sized, 1000).size(), 1000u);
  EXPECT_THROW(read_records<rec>("/dev/zero"), io_error);
  ::close(writer);
}

}  // namespace
}  // namespace tesmira

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>

namespace tesmira {
namespace {

// What a link leads to, as written in it.
std::string link_text(const std::string& link) {
  std::error_code ec;
  return std::filesystem::read_symlink(link, ec).string();
}

// Saves `bytes` to `path` whole or streamed.
void save(const std::string& path, const std::string& bytes, bool streamed) {
  if (!streamed) return write_file_atomically(path, bytes);
  atomic_file_writer out(path);
  out.write(bytes);
  out.commit();
}

// A temporary taken away by someone else before the save renames it into
// place fails the save with what happened, and the file stays.
TEST(atomic_write, a_temporary_taken_away_before_its_rename_is_named) {
  const real_file_system restore;
  for (const int lock_error : {0, ENOLCK}) {
    SCOPED_TRACE(lock_error);
    testing::temp_folder tmp;
    const std::string path = tmp.file("保存组号.txt");
    testing::write_bytes(path, "old");
    simulate_file_system_for_test(lock_error, false);
    atomic_file_writer out(path);
    out.write("new");
    std::vector<std::string> names = entries_of(tmp.path());
    std::erase(names, "保存组号.txt");
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(::unlink(tmp.file(names[0]).c_str()), 0);
    try {
      out.commit();
      ADD_FAILURE() << "saved";
    } catch (const io_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "写入文件“" + path + "”失败：临时文件“" + tmp.file(names[0]) + "”在换入前被别的程序移走");
    }
    simulate_file_system_for_test(0, true);
    EXPECT_EQ(testing::read_bytes(path), "old");
    EXPECT_EQ(entries_of(tmp.path()), std::vector<std::string>{"保存组号.txt"});
  }
}

// A name that is a link (into a synced folder, say) stays a link through a
// save, whole or streamed, named or unnamed: the file it leads to, through
// every link of a chain, takes the new bytes, and its temporary was made and
// swept beside that file. One that leads nowhere makes the file it names.
TEST(atomic_write, a_save_through_a_link_replaces_the_file_it_leads_to) {
  const real_file_system restore;
  struct link_case {
    const char* name;
    // The link's text, given the synced folder; "" for a chain through a
    // second link.
    std::string (*text)(const std::string& synced);
    bool target_there;
  };
  const link_case cases[] = {
      {"absolute", [](const std::string& synced) { return synced + "/basedata0.rec"; }, true},
      {"relative", [](const std::string&) { return std::string("../synced/basedata0.rec"); }, true},
      {"chain", [](const std::string&) { return std::string("hop.rec"); }, true},
      {"leading nowhere", [](const std::string& synced) { return synced + "/basedata0.rec"; }, false},
  };
  for (const link_case& c : cases) {
    for (const bool streamed : {false, true}) {
      for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (streamed ? ", streamed" : ", whole") + (unnamed ? ", unnamed" : ", named"));
        testing::temp_folder tmp;
        const std::string db = tmp.file("database"), synced = tmp.file("synced");
        std::filesystem::create_directory(db);
        std::filesystem::create_directory(synced);
        const std::string target = synced + "/basedata0.rec";
        const std::string link = db + "/basedata0.rec";
        if (c.target_there) testing::write_bytes(target, "old");
        const std::string text = c.text(synced);
        if (std::string(c.name) == "chain") {
          std::filesystem::create_symlink(target, db + "/hop.rec");
        }
        std::filesystem::create_symlink(text, link);
        leave_old(temporary_name_for(target), "stale");
        simulate_file_system_for_test(0, unnamed);
        save(link, "new bytes", streamed);
        simulate_file_system_for_test(0, true);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(link_text(link), text);
        EXPECT_EQ(testing::read_bytes(target), "new bytes");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
        EXPECT_EQ(entries_of(synced), std::vector<std::string>{"basedata0.rec"});
        EXPECT_EQ(entries_of(db).size(), std::string(c.name) == "chain" ? 2u : 1u);
      }
    }
  }
}

// The sweeps of a file and of a folder look beside the files links lead to
// too, and only for those files' own temporaries.
TEST(atomic_write, the_sweeps_look_where_links_lead) {
  testing::temp_folder tmp;
  const std::string db = tmp.file("database"), synced = tmp.file("synced");
  std::filesystem::create_directory(db);
  std::filesystem::create_directory(synced);
  for (const char* name : {"basedata0.rec", "cps.typ"}) {
    testing::write_bytes(synced + "/" + name, "x");
    std::filesystem::create_symlink(synced + "/" + name, db + "/" + name);
    leave_old(temporary_name_for(synced + "/" + name), "stale");
  }
  leave_old(temporary_name_for(synced + "/notes.txt"), "not ours to judge from here");
  remove_stale_temporaries(db + "/basedata0.rec");
  EXPECT_FALSE(std::filesystem::exists(temporary_name_for(synced + "/basedata0.rec")));
  EXPECT_TRUE(std::filesystem::exists(temporary_name_for(synced + "/cps.typ")));
  remove_stale_temporaries_in(db);
  EXPECT_FALSE(std::filesystem::exists(temporary_name_for(synced + "/cps.typ")));
  EXPECT_TRUE(std::filesystem::exists(temporary_name_for(synced + "/notes.txt")));
}

// A link to itself, or two leading to each other, is named in words, by a
// read and by a save, and stays as it was.
TEST(record_file, a_loop_of_links_is_named_in_words) {
  testing::temp_folder tmp;
  const std::string self = tmp.file("settings.ini"), a = tmp.file("a.rec"), b = tmp.file("b.rec");
  std::filesystem::create_symlink("settings.ini", self);
  std::filesystem::create_symlink("b.rec", a);
  std::filesystem::create_symlink("a.rec", b);
  for (const std::string& path : {self, a}) {
    SCOPED_TRACE(path);
    const std::string why = "失败：链接太多层或链接指向自己";
    try {
      (void)read_whole_file(path);
      ADD_FAILURE() << "read";
    } catch (const io_error& e) {
      EXPECT_EQ(std::string(e.what()), "打开文件“" + path + "”" + why);
    }
    for (const bool streamed : {false, true}) {
      try {
        save(path, "new", streamed);
        ADD_FAILURE() << "saved";
      } catch (const io_error& e) {
        EXPECT_EQ(std::string(e.what()), "写入文件“" + path + "”" + why);
        EXPECT_EQ(e.path(), path);
      }
    }
  }
  EXPECT_EQ(link_text(self), "settings.ini");
  EXPECT_EQ(link_text(a), "b.rec");
  EXPECT_EQ(entries_of(tmp.path()), (std::vector<std::string>{"a.rec", "b.rec", "settings.ini"}));
}

// A name that is a mount point (a file bound over it) cannot be replaced:
// the save says so in words, and the file stays. Run in a mount namespace of
// its own, so that nothing of it is seen outside.
TEST(record_file, a_mount_point_is_named_in_words) {
  testing::temp_folder tmp;
  const std::string path = tmp.file("settings.ini"), bound = tmp.file("bound.ini");
  testing::write_bytes(path, "old");
  testing::write_bytes(bound, "bound");
  const int status = in_a_process([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(bound.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
      ::_exit(77);
    try {
      write_file_atomically(path, "new");
    } catch (const io_error& e) {
      const std::string want = "写入文件“" + path + "”失败：文件正被系统占用（例如它是一个挂载点）";
      if (e.what() == want && testing::read_bytes(path) == "bound") ::_exit(0);
      std::fprintf(stderr, "%s\n", e.what());
      ::_exit(2);
    }
    ::_exit(3);
  });
  if (status == 77) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testing::read_bytes(path), "old");
  EXPECT_EQ(entries_of(tmp.path()), (std::vector<std::string>{"bound.ini", "settings.ini"}));
}

// A save keeps the mode of the file it replaces (one only its owner may read
// stays so), and, saved by root, its owner and group, whole and streamed,
// named and unnamed, through a link too; a new file has the mode every new
// file of the process has.
TEST(atomic_write, a_save_keeps_the_mode_and_owner_of_the_file_it_replaces) {
  ASSERT_EQ(::geteuid(), 0u) << "the owners are given as root";
  const real_file_system restore;
  const ::mode_t modes[] = {0600, 0640, 0444, 0664, 02750};
  for (const ::mode_t mode : modes) {
    for (const bool streamed : {false, true}) {
      for (const bool unnamed : {true, false}) {
        for (const bool through_link : {false, true}) {
          SCOPED_TRACE(std::to_string(mode) + (streamed ? " streamed" : " whole") + (unnamed ? " unnamed" : " named") +
                       (through_link ? " link" : ""));
          testing::temp_folder tmp;
          const std::string file = tmp.file("结果.txt");
          testing::write_bytes(file, "old");
          ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
          ASSERT_EQ(::chmod(file.c_str(), mode), 0);
          const std::string path = through_link ? tmp.file("link.txt") : file;
          if (through_link) std::filesystem::create_symlink(file, path);
          simulate_file_system_for_test(0, unnamed);
          save(path, "new", streamed);
          simulate_file_system_for_test(0, true);
          struct stat st {};
          ASSERT_EQ(::stat(file.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, mode);
          EXPECT_EQ(st.st_uid, 1234u);
          EXPECT_EQ(st.st_gid, 5678u);
          EXPECT_EQ(testing::read_bytes(file), "new");
        }
      }
    }
  }
  testing::temp_folder tmp;
  const ::mode_t mask = ::umask(027);
  save(tmp.file("new.txt"), "new", false);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(tmp.file("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A user who may not give a file its group saves it all the same, with its
// mode kept.
TEST(atomic_write, a_save_by_a_user_keeps_the_mode_where_the_group_cannot_be_kept) {
  testing::temp_folder tmp;
  ASSERT_EQ(::chmod(tmp.path().c_str(), 0777), 0);
  const std::string path = tmp.file("hfset0.zh");
  testing::write_bytes(path, "old");
  ASSERT_EQ(::chown(path.c_str(), 4321, 0), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const int status = in_a_process([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(4321) != 0 || ::setuid(4321) != 0) ::_exit(77);
    write_file_atomically(path, "new");
  });
  ASSERT_NE(status, 77);
  EXPECT_EQ(status, 0);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(testing::read_bytes(path), "new");
}

}  // namespace
}  // namespace tesmira

#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <functional>
#include <utility>

namespace tesmira {
namespace {

// A save onto a pipe, a socket, a device or a folder (by its name or through
// a link) is refused with a message naming it, before any temporary is made
// or a byte written, and it stands as it was, with nothing beside it:
// before, the rename put a plain file in place of a pipe or a device and the
// save said nothing (a device node of the system replaced, as root), and a
// folder was refused by the rename only after the whole file was written
// and flushed into an unnamed temporary.
TEST(atomic_write, a_pipe_a_socket_a_device_or_a_folder_is_refused_before_anything_is_written) {
  ASSERT_EQ(::geteuid(), 0u) << "the device is made as root";
  const real_file_system restore;
  testing::temp_folder tmp;
  const std::string fifo = tmp.file("fifo.txt"), sock = tmp.file("sock.txt"), dev = tmp.file("full.txt"),
                    link = tmp.file("link.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::mknod(dev.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
  std::filesystem::create_symlink("fifo.txt", link);
  const std::string folder = tmp.file("folder.txt"), to_folder = tmp.file("to-folder.txt");
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink("folder.txt", to_folder);
  const std::string original = tmp.file("original.txt");
  testing::write_bytes(original, "kept");
  const std::vector<std::string> before = entries_of(tmp.path());
  struct named_case {
    std::string path;
    std::string says;
    mode_t type;
    std::string stands;  // the name that must stand as it was
  };
  const named_case cases[] = {
      {fifo, "这是一个命名管道，不是普通文件，不能用保存的文件替换它", S_IFIFO, fifo},
      {sock, "这是一个套接字，不是普通文件，不能用保存的文件替换它", S_IFSOCK, sock},
      {dev, "这是一个设备，不是普通文件，不能用保存的文件替换它", S_IFCHR, dev},
      {link, "它指向的“" + fifo + "”是一个命名管道，不是普通文件，不能用保存的文件替换它", S_IFIFO, fifo},
      {folder, "这是一个文件夹，不是普通文件，不能用保存的文件替换它", S_IFDIR, folder},
      {to_folder, "它指向的“" + folder + "”是一个文件夹，不是普通文件，不能用保存的文件替换它", S_IFDIR, folder},
  };
  const std::string bytes = "01 02 03 04 05 06 \r\n";
  const std::pair<const char*, std::function<void(const std::string&)>> ways[] = {
      {"whole", [&](const std::string& path) { save(path, bytes, false); }},
      {"streamed", [&](const std::string& path) { save(path, bytes, true); }},
      {"a copy", [&](const std::string& path) { write_copy_atomically(path, bytes, original); }},
  };
  for (const named_case& c : cases)
    for (const bool unnamed : {true, false})
      for (const auto& [way, save_by] : ways) {
        SCOPED_TRACE(c.path + (unnamed ? " unnamed " : " named ") + way);
        std::vector<std::string> steps;
        watch_save_steps_for_test([&](const save_step& s) { steps.emplace_back(s.step); });
        simulate_file_system_for_test(0, unnamed);
        try {
          save_by(c.path);
          ADD_FAILURE() << "saved";
        } catch (const io_error& e) {
          EXPECT_EQ(std::string(e.what()), "写入文件“" + c.path + "”失败：" + c.says);
          EXPECT_EQ(e.path(), c.path);
        }
        watch_save_steps_for_test({});
        EXPECT_EQ(steps, std::vector<std::string>{});
        struct stat st {};
        ASSERT_EQ(::lstat(c.stands.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        EXPECT_EQ(entries_of(tmp.path()), before);
      }
  ::close(s);
}

}  // namespace
}  // namespace tesmira

#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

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
    const std::string what = e.what();
    EXPECT_NE(what.find(path), std::string::npos);
    EXPECT_NE(what.find("写入文件"), std::string::npos);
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

TEST(record_file, parent_that_is_a_file_raises) {
  temp_folder tmp;
  write_bytes(tmp.file("plain"), "x");
  EXPECT_THROW(write_file_atomically(tmp.file("plain/child.bin"), "x"), io_error);
  EXPECT_THROW(read_whole_file(tmp.file("plain/child.bin")), io_error);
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
TEST(atomic_write, the_streaming_writer_holds_a_temporary_of_its_own) {
  testing::temp_folder tmp;
  const std::string path = tmp.file("exitset.zh");
  testing::write_bytes(path, "old");
  leave_old(our_temporary(path, 0), "theirs");
  leave_old(our_temporary(path, 2), "stale");
  const held_file held(our_temporary(path, 0));
  ASSERT_GE(held.fd, 0);
  {
    atomic_file_writer out(path);
    out.write("new ");
    out.write("content");
    // Ours is the next free name, and no other process can take it for stale.
    const int probe = ::open(our_temporary(path, 1).c_str(), O_RDONLY);
    ASSERT_GE(probe, 0);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ::close(probe);
    EXPECT_EQ(testing::read_bytes(path), "old");
    out.commit();
  }
  EXPECT_EQ(testing::read_bytes(path), "new content");
  EXPECT_EQ(testing::read_bytes(our_temporary(path, 0)), "theirs");
  EXPECT_FALSE(std::filesystem::exists(our_temporary(path, 1)));
  EXPECT_FALSE(std::filesystem::exists(our_temporary(path, 2)));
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

// What a save keeps of the file it replaces beyond its mode (its access list
// and extended attributes), how a refused save names what refused it, the
// folder a copy locked that stays its own when its name is moved, and the
// fresh files that wait for the disk together.

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/file_rights.h"
#include "platform/kept_folder.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

void save(const std::string& path, const std::string& bytes, bool streamed) {
  if (!streamed) return write_file_atomically(path, bytes);
  atomic_file_writer out(path);
  out.write(bytes);
  out.commit();
}

std::string access_list_of(const std::string& path) {
  acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return "none";
  char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
  std::string out = text ? text : "";
  ::acl_free(text);
  ::acl_free(acl);
  return out;
}

std::string attribute_of(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "none" : std::string(value, static_cast<std::size_t>(n));
}

// The file of the complaint: a user's comment, mode 664 from an access list
// that lets nobody write and the file's own group only read. False (the test
// skips) where the file system keeps no user attributes or access lists.
bool make_listed_file(const std::string& path) {
  testing::write_bytes(path, "x\r\n");
  if (::setxattr(path.c_str(), "user.comment", "keepme", 6, 0) != 0) return false;
  acl_t acl = ::acl_from_text("u::rw-,u:nobody:rw-,g::r--,m::rw-,o::r--");
  const bool set = acl && ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
  if (acl) ::acl_free(acl);
  return set;
}

struct no_access_lists {
  explicit no_access_lists(bool none) { simulate_no_access_lists_for_test(none); }
  ~no_access_lists() { simulate_no_access_lists_for_test(false); }
};

// 保存组号 over a file with an access list and an attribute: both stand as
// they were, the group gains nothing and nobody keeps its write (before, the
// group got write, nobody's entry and the comment were gone), whole and
// streamed, unnamed and named temporaries.
TEST(save_keeps, the_access_list_and_the_attributes_of_the_file_it_replaces) {
  for (const bool streamed : {false, true}) {
    for (const bool unnamed : {true, false}) {
      SCOPED_TRACE(std::string(streamed ? "streamed" : "whole") + (unnamed ? " unnamed" : " named"));
      testing::temp_folder tmp;
      const std::string path = tmp.file("a.txt");
      if (!make_listed_file(path)) GTEST_SKIP() << "no user attributes or access lists on " << tmp.path();
      const std::string list = access_list_of(path);
      simulate_file_system_for_test(0, unnamed);
      save(path, "01 02 03 04 05 06 07 \r\n", streamed);
      simulate_file_system_for_test(0, true);
      EXPECT_EQ(access_list_of(path), list);
      EXPECT_EQ(attribute_of(path, "user.comment"), "keepme");
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0664u);
      EXPECT_EQ(testing::read_bytes(path), "01 02 03 04 05 06 07 \r\n");
    }
  }
}

// Where the list cannot be copied the mode given is never wider than the
// file's: the group keeps what the list let it do (read), not the mask.
TEST(save_keeps, no_wider_mode_where_the_access_list_cannot_be_copied) {
  testing::temp_folder tmp;
  const std::string path = tmp.file("a.txt");
  if (!make_listed_file(path)) GTEST_SKIP() << "no user attributes or access lists on " << tmp.path();
  const no_access_lists none(true);
  write_file_atomically(path, "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(attribute_of(path, "user.comment"), "keepme");
  EXPECT_EQ(testing::read_bytes(path), "new");
}

using testing::in_a_process;

// Sets or clears file attributes (chattr); false where the file system has
// none.
bool set_attribute_flags(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

int attribute_flags_of(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  int flags = 0;
  if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
  if (fd >= 0) ::close(fd);
  return flags;
}

// A save refused where the file itself may be written says what refused it:
// the folder that cannot be written, or the file or folder made unchangeable
// (before, each said only "没有访问权限"). The refusals are real ones: an
// ordinary user's, and attributes even root cannot save past.
TEST(save_keeps, a_refused_save_names_the_folder_or_the_unchangeable_file) {
  ASSERT_EQ(::geteuid(), 0u) << "the attributes are set and the user changed as root";
  struct refusal {
    const char* name;
    const char* on;  // "file" or "folder": where the attribute is set
    int flags;       // 0: the folder is an ordinary user's to read only
    const char* says;
  };
  const refusal refusals[] = {
      {"folder not writable", "folder", 0, "没有在文件夹“%F”中新建或替换文件的权限"},
      {"unchangeable file", "file", FS_IMMUTABLE_FL, "文件被设为不可更改（文件属性 i），不能替换"},
      {"append-only file", "file", FS_APPEND_FL, "文件被设为只能追加（文件属性 a），不能替换"},
      {"unchangeable folder", "folder", FS_IMMUTABLE_FL, "文件夹“%F”被设为不可更改（文件属性 i），其中不能新建或替换文件"},
      // A temporary made there could not be removed again: it was left behind.
      {"append-only folder", "folder", FS_APPEND_FL, "文件夹“%F”被设为只能追加（文件属性 a），其中的文件不能替换"},
  };
  for (const refusal& r : refusals) {
    for (const bool unnamed : {true, false}) {
      SCOPED_TRACE(std::string(r.name) + (unnamed ? " unnamed" : " named"));
      testing::temp_folder tmp;
      const std::string folder = tmp.file("app");
      fs::create_directory(folder);
      ::chmod(tmp.path().c_str(), 0755);
      ::chmod(folder.c_str(), 0755);
      const std::string path = folder + "/list.txt";
      testing::write_bytes(path, "old");
      // The file is the user's, and writable by them.
      ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
      ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
      const std::string target = std::string(r.on) == "file" ? path : folder;
      if (r.flags != 0) {
        const int now = attribute_flags_of(target);
        if (now < 0 || !set_attribute_flags(target, now | r.flags))
          GTEST_SKIP() << "no file attributes on " << tmp.path();
      }
      std::string want = std::string("写入文件“") + path + "”失败：" + r.says;
      if (const std::size_t at = want.find("%F"); at != std::string::npos) want.replace(at, 2, folder);
      simulate_file_system_for_test(0, unnamed);
      const int status = in_a_process([&] {
        if (r.flags == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(4321) != 0 || ::setuid(4321) != 0)) ::_exit(77);
        try {
          write_file_atomically(path, "new");
        } catch (const io_error& e) {
          if (e.what() == want) ::_exit(0);
          std::fprintf(stderr, "said: %s\n", e.what());
          ::_exit(2);
        }
        ::_exit(3);
      });
      simulate_file_system_for_test(0, true);
      if (r.flags != 0) set_attribute_flags(target, attribute_flags_of(target) & ~r.flags);
      ASSERT_NE(status, 77);
      EXPECT_EQ(status, 0) << "want: " << want;
      EXPECT_EQ(testing::read_bytes(path), "old");
      EXPECT_EQ(fs::directory_iterator(folder) == fs::directory_iterator(), false);
      std::vector<std::string> left;
      for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
      EXPECT_EQ(left, std::vector<std::string>{"list.txt"});
    }
  }
}

// The write test of a start: a folder that takes files says so without a
// wait for the disk and keeps nothing of the test; one that takes none says
// why, naming the folder.
TEST(save_keeps, the_write_test_of_a_folder_waits_for_nothing_and_leaves_nothing) {
  testing::temp_folder tmp;
  const long waits = disk_waits_for_test();
  EXPECT_EQ(folder_refuses_files(tmp.dir()), "");
  EXPECT_EQ(disk_waits_for_test(), waits);
  EXPECT_EQ(fs::directory_iterator(tmp.path()), fs::directory_iterator());
  const int now = attribute_flags_of(tmp.path());
  if (now < 0 || !set_attribute_flags(tmp.path(), now | FS_IMMUTABLE_FL)) GTEST_SKIP() << "no file attributes";
  const std::string said = folder_refuses_files(tmp.dir());
  set_attribute_flags(tmp.path(), now);
  EXPECT_EQ(said, "文件夹“" + tmp.path() + "”被设为不可更改（文件属性 i），其中不能新建或替换文件");
}

using testing::kept_folder;

std::vector<std::string> tree_of(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    out.push_back(fs::relative(e.path(), folder).string() + (e.is_directory() ? "/" : "=" + testing::read_bytes(e.path().string())));
  std::sort(out.begin(), out.end());
  return out;
}

// A copy whose folder x/app is moved to x/moved-app while it runs, and a new
// x/app made with another copy's files: every save, folder made, removal,
// sweep and read of the first copy under x/app/ goes to the folder it kept
// (before, its exit save landed in the other copy's folder and its own got
// nothing).
TEST(save_keeps, a_kept_folder_moved_away_is_still_the_one_written) {
  testing::temp_folder x;
  const std::string app = x.file("app") + "/", moved = x.file("moved-app") + "/";
  fs::create_directories(app + "save");
  testing::write_bytes(app + "hfset0.zh", "mine");
  testing::write_bytes(app + "save/formulas.txt", "mine");
  const kept_folder kept(app);
  fs::rename(x.file("app"), x.file("moved-app"));
  fs::create_directories(app + "save");
  testing::write_bytes(app + "hfset0.zh", "other's");
  testing::write_bytes(app + "save/formulas.txt", "other's");
  testing::write_bytes(app + "exitset.zh.tesmira.tmp", "other's");
  const std::vector<std::string> others = tree_of(app);

  EXPECT_EQ(testing::read_bytes(app + "save/formulas.txt"), "other's");
  EXPECT_EQ(read_whole_file(app + "save/formulas.txt"), "mine");
  EXPECT_TRUE(file_exists(app + "hfset0.zh"));
  write_file_atomically(app + "exitset.zh", "exit");
  save(app + "save/result.txt", "rows", true);
  write_gbk_lines(app + "save/formulas.txt", {"new"});
  EXPECT_TRUE(make_folders(app + "database/deeper"));
  write_file_atomically(app + "database/deeper/cps.typ", "kinds");
  EXPECT_TRUE(remove_file(app + "hfset0.zh"));
  remove_stale_temporaries_in(x.file("app"));
  EXPECT_EQ(folder_refuses_files(app), "");

  EXPECT_EQ(tree_of(app), others);
  EXPECT_EQ(tree_of(moved), (std::vector<std::string>{"database/", "database/deeper/", "database/deeper/cps.typ=kinds",
                                                      "exitset.zh=exit", "save/", "save/formulas.txt=new\r\n",
                                                      "save/result.txt=rows"}));
  // Paths elsewhere are their own.
  write_file_atomically(x.file("beside.txt"), "b");
  EXPECT_EQ(testing::read_bytes(x.file("beside.txt")), "b");
}

// A first start's files made from nothing wait for the disk together, once
// the batch ends, not one by one; a file that stood before (the user's) is
// flushed before its rename as always, and so is every save after the batch.
TEST(save_keeps, fresh_files_wait_for_the_disk_together_and_replaced_ones_each) {
  testing::temp_folder tmp;
  testing::write_bytes(tmp.file("users.txt"), "old");
  fs::create_directory(tmp.file("save"));
  {
    fresh_files_batch batch;
    const long before = disk_waits_for_test();
    write_file_atomically(tmp.file("cps.typ"), "kinds");
    save(tmp.file("save/a.txt"), "a", true);
    write_file_atomically(tmp.file("cps.typ"), "kinds again");  // made in the batch: still nothing to lose
    EXPECT_EQ(disk_waits_for_test(), before);
    write_file_atomically(tmp.file("users.txt"), "new");
    EXPECT_EQ(disk_waits_for_test(), before + 2) << "the file and its folder";
    const long at_end = disk_waits_for_test();
    batch.finish_and_wait();
    // The two fresh files (one made twice) and their two folders.
    EXPECT_EQ(disk_waits_for_test(), at_end + 4);
    write_file_atomically(tmp.file("save/b.txt"), "b");
    EXPECT_EQ(disk_waits_for_test(), at_end + 6);
  }
  EXPECT_EQ(testing::read_bytes(tmp.file("cps.typ")), "kinds again");
  EXPECT_EQ(testing::read_bytes(tmp.file("save/a.txt")), "a");
  EXPECT_EQ(testing::read_bytes(tmp.file("users.txt")), "new");
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

using testing::file_rights;
using testing::rights_of;
using testing::rights_of_fd;

// The temporary of a file is made with no rights beyond its owner's, and has
// the file's mode, owner, group and access list before its first byte: a
// user who opens it in between reads nothing (before, a named one was made
// 0644, and another user watching the folder opened many temporaries of a
// 0600 file and read the file through them). Whole and streamed, by name
// (a file system without unnamed temporaries) and unnamed.
TEST(save_keeps, a_temporary_is_its_owner_s_alone_until_it_has_the_file_s_rights) {
  ASSERT_EQ(::geteuid(), 0u) << "the owners are given as root";
  testing::temp_folder tmp;
  const std::string secret = tmp.file("secret.txt"), listed = tmp.file("listed.txt");
  testing::write_bytes(secret, "mine");
  ASSERT_EQ(::chown(secret.c_str(), 4321, 4321), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const bool lists = make_listed_file(listed);
  for (const std::string& path : {secret, listed}) {
    if (path == listed && !lists) continue;
    const file_rights want = rights_of(path);
    for (const bool unnamed : {false, true})
      for (const bool streamed : {false, true}) {
        SCOPED_TRACE(path + (unnamed ? " unnamed" : " named") + (streamed ? " streamed" : " whole"));
        std::vector<file_rights> made, first_write;
        watch_save_steps_for_test([&](const save_step& s) {
          const std::string step = s.step;
          if (step == "made") made.push_back(rights_of_fd(s.fd));
          if (step == "write" && first_write.empty()) first_write.push_back(rights_of_fd(s.fd));
        });
        simulate_file_system_for_test(0, unnamed);
        save(path, "01 02 03 04 05 06 07 \r\n", streamed);
        simulate_file_system_for_test(0, true);
        watch_save_steps_for_test({});
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].mode & 077, 0u) << std::oct << made[0].mode;
        ASSERT_EQ(first_write.size(), 1u);
        EXPECT_EQ(first_write[0], want) << std::oct << first_write[0].mode << " " << first_write[0].list;
        EXPECT_EQ(rights_of(path), want);
      }
  }
}

// A file made anew takes what the folder's default access list grants, as
// a file made by touch or an editor does: with d:u:nobody:rw and d:m::rw,
// nobody may write it (before, every file the program made had mask r--:
// it was made 0644). Whole and streamed, by name and unnamed; a folder made
// inherits the list as it did.
TEST(save_keeps, a_new_file_takes_what_the_folder_s_default_access_list_grants) {
  testing::temp_folder tmp;
  const std::string folder = tmp.file("shared");
  fs::create_directory(folder);
  acl_t def = ::acl_from_text("u::rwx,g::r-x,o::r-x,u:nobody:rw-,m::rw-");
  const bool set = def && ::acl_set_file(folder.c_str(), ACL_TYPE_DEFAULT, def) == 0;
  if (def) ::acl_free(def);
  if (!set) GTEST_SKIP() << "the file system of " << tmp.path() << " keeps no access lists";
  // What a program that makes its files 0666 gets there.
  const std::string touched = folder + "/touched";
  testing::write_bytes(touched, "");
  ASSERT_EQ(access_list_of(touched), "user::rw-,user:nobody:rw-,group::r-x,mask::rw-,other::r--");
  int n = 0;
  for (const bool unnamed : {true, false})
    for (const bool streamed : {false, true}) {
      SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + (streamed ? " streamed" : " whole"));
      const std::string path = folder + "/new" + std::to_string(n++) + ".txt";
      simulate_file_system_for_test(0, unnamed);
      save(path, "01 02 03 04 05 06 07 \r\n", streamed);
      simulate_file_system_for_test(0, true);
      EXPECT_EQ(access_list_of(path), access_list_of(touched));
    }
  ASSERT_TRUE(make_folders(folder + "/deeper/still"));
  EXPECT_EQ(access_list_of(folder + "/deeper/still"), "user::rwx,user:nobody:rw-,group::r-x,mask::rw-,other::r-x");
}

}  // namespace
}  // namespace tesmira

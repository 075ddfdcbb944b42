// The damaged original of a file is kept before the first save over it; a
// damage the program leaves in place is met again at every start.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/app_context.h"
#include "core/damaged_copy.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "platform/file_rights.h"
#include "platform/kept_folder.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;
using testing::file_rights;
using testing::rights_of;
using testing::rights_of_fd;

TEST(damaged_copy, the_same_damage_met_again_is_kept_once_and_a_new_one_beside_it) {
  temp_folder dir;
  const std::string path = dir.file("cps.typ");
  write_bytes(path, "first damage");
  keep_damaged_copy(path, "彩种文件");
  // Every later session finds the same bytes, which are already kept.
  for (int session = 0; session < 3; ++session) keep_damaged_copy(path, "彩种文件");
  EXPECT_EQ(read_bytes(path + ".damaged"), "first damage");
  EXPECT_FALSE(fs::exists(path + ".damaged.1"));

  write_bytes(path, "second damage");
  keep_damaged_copy(path, "彩种文件");
  keep_damaged_copy(path, "彩种文件");
  EXPECT_EQ(read_bytes(path + ".damaged"), "first damage");
  EXPECT_EQ(read_bytes(path + ".damaged.1"), "second damage");
  EXPECT_FALSE(fs::exists(path + ".damaged.2"));
}

TEST(damaged_copy, a_copy_that_cannot_be_read_is_no_proof_and_the_bytes_are_kept_beside_it) {
  temp_folder dir;
  const std::string path = dir.file("basedata0.rec");
  write_bytes(path, "cut history");
  fs::create_directory(path + ".damaged");  // read as root too: a folder is no file
  keep_damaged_copy(path, "开奖数据文件");
  EXPECT_EQ(read_bytes(path + ".damaged.1"), "cut history");
}

// A start that mends a cut history keeps its copy first, while the files it
// makes anew wait for the batch's pass: the copy is on the disk, its bytes
// and its name in the folder, before the history is renamed over the
// original (before, its bytes reached the disk in the background pass after
// the original was replaced, and a power cut between could leave the copy
// empty and the original gone).
TEST(damaged_copy, the_copy_is_on_the_disk_before_the_original_is_replaced) {
  temp_folder dir;
  const std::string path = dir.file("basedata0.rec");
  write_bytes(path, "cut history");
  std::mutex m;
  std::vector<std::string> steps;
  watch_save_steps_for_test([&](const save_step& s) {
    const std::string step = s.step;
    if (step != "sync" && step != "rename") return;
    const std::lock_guard lock(m);
    steps.push_back(step + " " + s.name);
  });
  {
    fresh_files_batch start;
    keep_damaged_copy(path, "开奖数据文件");
    write_file_atomically(path, "mended history");
    start.finish_and_wait();
  }
  watch_save_steps_for_test({});
  const auto at = [&](const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) - steps.begin();
  };
  const auto end = static_cast<std::ptrdiff_t>(steps.size());
  const auto replaced = at("rename " + path);
  ASSERT_LT(replaced, end);
  EXPECT_LT(at("sync " + path + ".damaged"), at("rename " + path + ".damaged"));
  EXPECT_LT(at("rename " + path + ".damaged"), at("sync " + dir.path()));
  EXPECT_LT(at("sync " + dir.path()), replaced);
  EXPECT_EQ(read_bytes(path + ".damaged"), "cut history");
  EXPECT_EQ(read_bytes(path), "mended history");
}

// The rights a damaged original is given before the save that keeps its
// copy: false where the file system keeps no access lists.
struct original_rights {
  const char* what;
  ::mode_t mode;
  uid_t uid;
  gid_t gid;
  const char* list;  // nullptr: none beyond the mode
};

bool give_rights(const std::string& path, const original_rights& r) {
  if (::chown(path.c_str(), r.uid, r.gid) != 0 || ::chmod(path.c_str(), r.mode) != 0) return false;
  if (!r.list) return true;
  acl_t acl = ::acl_from_text(r.list);
  const bool set = acl && ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
  if (acl) ::acl_free(acl);
  return set;
}

// The damaged file of one of the program's two kinds of it, made in the
// program folder `app`, and the program's first save over it.
struct damaged_kind_of_file {
  const char* what;
  std::string name;   // under the program folder
  std::string bytes;  // damaged
  std::function<void(const std::string& app)> save;
};

std::string cut_history() {
  draw_record r;
  r[0] = 2008001;
  for (int i = 1; i <= 7; ++i) r[i] = i;
  return std::string(reinterpret_cast<const char*>(&r), sizeof r) + "cut";
}

// 数据更新's first save over a cut history, 彩种设置's over a damaged kinds file.
std::vector<damaged_kind_of_file> damaged_files() {
  return {
      {"history", "database/basedata0.rec", cut_history(),
       [](const std::string& app) {
         t_s_dm store;
         store.set_file_name(app + "database/basedata0.rec");
         store.set_draw_kind({});
         ASSERT_TRUE(store.open());
         ASSERT_TRUE(store.damage().damaged());
         store.append();
         draw_record& r = store.record(store.count());
         r[0] = 2008002;
         for (int i = 1; i <= 7; ++i) r[i] = i + 1;
         store.save();
       }},
      {"kinds file", "database/cps.typ", std::string(1000, '\x7f'),
       [](const std::string& app) {
         app_context ctx;
         ctx.app_dir = app;
         kind_file_load(ctx);
         ASSERT_FALSE(ctx.kind_file_damage.empty());
         tcpstyle k = ctx.kind_table[0];
         k.name = "双色球";
         kind_file_save_kind(ctx, 0, k);
       }},
  };
}

// A copy's name taken by a link to the original, or by a second name of the
// original's file, holds no copy: the original is kept beside it, under the
// name the start's box gave (before, the link read as a copy holding the same
// bytes, no copy was made, and the save left the damaged bytes nowhere).
TEST(damaged_copy, a_link_at_the_name_of_the_copy_is_no_copy_and_the_original_is_kept_beside_it) {
  struct taken_name {
    const char* what;
    std::function<void(const std::string& original, const std::string& name)> make;
  };
  const taken_name taken[] = {
      {"a link to the original",
       [](const std::string& original, const std::string& name) {
         fs::create_symlink(fs::path(original).filename(), name);
       }},
      {"a second name of the original's file",
       [](const std::string& original, const std::string& name) { fs::create_hard_link(original, name); }},
      {"a link to a file elsewhere holding the same bytes",
       [](const std::string& original, const std::string& name) {
         const std::string elsewhere = original + ".elsewhere";
         fs::copy_file(original, elsewhere);
         fs::create_symlink(elsewhere, name);
       }},
  };
  for (const damaged_kind_of_file& f : damaged_files())
    for (const taken_name& t : taken) {
      SCOPED_TRACE(std::string(f.what) + ", " + t.what);
      temp_folder x;
      const std::string app = x.file("app") + "/", path = app + f.name;
      fs::create_directories(app + "database");
      write_bytes(path, f.bytes);
      t.make(path, path + ".damaged");
      const fs::file_type link = fs::symlink_status(path + ".damaged").type();
      ASSERT_EQ(damaged_copy_name(path), path + ".damaged.1");
      f.save(app);
      EXPECT_TRUE(read_bytes(path + ".damaged.1") == f.bytes) << "the damaged original is kept beside the link";
      EXPECT_FALSE(fs::is_symlink(path + ".damaged.1"));
      EXPECT_NE(read_bytes(path), f.bytes) << "saved";
      EXPECT_EQ(fs::symlink_status(path + ".damaged").type(), link) << "the link is left as it stood";
    }
}

// The copy of a damaged history (数据更新's first save) or kinds file
// (彩种设置's) is open to exactly whom the original was: its mode, owner,
// group, access list and attributes, and from its temporary's creation never
// readable by more (before, the copy was a new file: 0644, the running
// user's, no list, so that a history only its owner or a named user might
// read was readable by every user through its copy). The program folder is
// kept and moved, another copy's at its old name, so the rights are those of
// the original the program holds.
TEST(damaged_copy, the_copy_has_the_rights_of_the_original_from_its_start) {
  ASSERT_EQ(::geteuid(), 0u) << "the owners are given as root";
  const original_rights rights[] = {
      {"0600", 0600, 0, 0, nullptr},
      {"0640, a named user and nothing for others in a list", 0640, 0, 0, "u::rw-,u:1234:r--,g::r--,m::r--,o::---"},
      {"nobody's", 0640, 65534, 65534, "u::rw-,u:1234:r--,g::r--,m::r--,o::---"},
  };
  for (const damaged_kind_of_file& f : damaged_files())
    for (const original_rights& r : rights)
      for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(std::string(f.what) + ", " + r.what + (unnamed ? ", unnamed" : ", named"));
        temp_folder x;
        const std::string app = x.file("app") + "/", moved = x.file("moved") + "/";
        fs::create_directories(app + "database");
        write_bytes(app + f.name, f.bytes);
        if (!give_rights(app + f.name, r)) GTEST_SKIP() << "the file system of " << x.path() << " keeps no access lists";
        const bool attributes = ::setxattr((app + f.name).c_str(), "user.comment", "mine", 4, 0) == 0;
        const file_rights want = rights_of(app + f.name);
        if (r.list) ASSERT_NE(want.list.find("user:1234:r--"), std::string::npos) << want.list;
        {
          const testing::kept_folder kept(app);
          fs::rename(x.file("app"), x.file("moved"));
          // Another copy's folder at the old name, its files open to all.
          fs::create_directories(app + "database");
          write_bytes(app + f.name, f.bytes);
          ASSERT_EQ(::chmod((app + f.name).c_str(), 0666), 0);

          // Each temporary of the save, the copy's first: as it is made and
          // as its first byte is written.
          std::vector<file_rights> made, first_write;
          watch_save_steps_for_test([&](const save_step& s) {
            const std::string step = s.step;
            if (step == "made") made.push_back(rights_of_fd(s.fd));
            if (step == "write" && first_write.size() < made.size()) first_write.push_back(rights_of_fd(s.fd));
          });
          simulate_file_system_for_test(0, unnamed);
          f.save(app);
          simulate_file_system_for_test(0, true);
          watch_save_steps_for_test({});
          ASSERT_EQ(made.size(), 2u);
          ASSERT_EQ(first_write.size(), 2u);
          for (std::size_t n = 0; n < made.size(); ++n) {
            EXPECT_EQ(made[n].mode & 077, 0u) << n << ": " << std::oct << made[n].mode;
            EXPECT_EQ(first_write[n], want) << n;
          }
        }
        const std::string copy = moved + f.name + ".damaged";
        EXPECT_EQ(read_bytes(copy), f.bytes);
        EXPECT_EQ(rights_of(copy), want);
        if (attributes) {
          char value[16] = {};
          EXPECT_EQ(::getxattr(copy.c_str(), "user.comment", value, sizeof value), 4);
          EXPECT_STREQ(value, "mine");
        }
        EXPECT_FALSE(fs::exists(app + f.name + ".damaged"));
        EXPECT_EQ(read_bytes(app + f.name), f.bytes);
      }
}

}  // namespace
}  // namespace tesmira

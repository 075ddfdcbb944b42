// The damaged original of a file is kept before the first save over it; a
// damage the program leaves in place is met again at every start.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/damaged_copy.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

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

}  // namespace
}  // namespace tesmira

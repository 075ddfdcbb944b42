// The damaged original of a file is kept before the first save over it; a
// damage the program leaves in place is met again at every start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/damaged_copy.h"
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

}  // namespace
}  // namespace tesmira

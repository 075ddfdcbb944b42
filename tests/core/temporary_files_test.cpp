#include "core/temporary_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

// The run's end removes what it listed, and only that: a file the viewer
// still holds open goes all the same (the viewer keeps reading it), one the
// user removed already is no error, and a file the run did not make stays.
TEST(temporary_files, the_run_s_end_removes_the_files_it_listed_and_only_those) {
  testing::temp_folder tmp;
  const std::string viewed = tmp.file("temppadnote-aaaaaa.txt");
  const std::string gone = tmp.file("temppadnote-bbbbbb.txt");
  const std::string theirs = tmp.file("temppadnote-cccccc.txt");
  for (const std::string& p : {viewed, gone, theirs}) write_file_atomically(p, "第1条\n");
  const int viewer = ::open(viewed.c_str(), O_RDONLY);
  ASSERT_GE(viewer, 0);
  {
    temporary_files run;
    run.add(viewed);
    run.add(gone);
    std::filesystem::remove(gone);
  }
  EXPECT_FALSE(std::filesystem::exists(viewed));
  EXPECT_TRUE(std::filesystem::exists(theirs));
  char held[16] = {};
  EXPECT_EQ(::read(viewer, held, sizeof held), 8);
  EXPECT_STREQ(held, "第1条\n");
  ::close(viewer);
}

}  // namespace
}  // namespace tesmira

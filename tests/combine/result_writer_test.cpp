#include "combine/result_writer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

TEST(result_writer, rows_across_many_blocks_come_out_whole_and_in_order) {
  result_store s;
  s.clear(6);
  // About 2.5 blocks of 20-byte lines.
  const std::int32_t n = static_cast<std::int32_t>(result_write_block / 20 * 5 / 2);
  std::string expected;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::uint8_t row[6] = {static_cast<std::uint8_t>(1 + i % 7), 10, 12, 20, 28, static_cast<std::uint8_t>(30 + i % 4)};
    s.append(row);
    expected += "0" + std::to_string(1 + i % 7) + " 10 12 20 28 " + std::to_string(30 + i % 4) + " \r\n";
  }
  testing::temp_folder dir;
  write_result_file(dir.file("r.txt"), s);
  EXPECT_EQ(read_whole_file(dir.file("r.txt")), expected);

  // An empty list writes an empty file; a seven-number kind's rows keep their seven.
  s.clear(7);
  write_result_file(dir.file("e.txt"), s);
  EXPECT_EQ(read_whole_file(dir.file("e.txt")), "");
  const std::uint8_t seven[7] = {1, 2, 3, 4, 5, 6, 49};
  s.append(seven);
  write_result_file(dir.file("e.txt"), s);
  EXPECT_EQ(read_whole_file(dir.file("e.txt")), "01 02 03 04 05 06 49 \r\n");
}

TEST(result_writer, a_failed_write_leaves_the_old_file_and_no_temporary) {
  testing::temp_folder dir;
  result_store s;
  s.clear(6);
  const std::uint8_t row[6] = {1, 5, 12, 20, 28, 33};
  s.append(row);
  write_result_file(dir.file("r.txt"), s);
  EXPECT_THROW(write_result_file(dir.file("no-such-folder/r.txt"), s), io_error);
  EXPECT_EQ(read_whole_file(dir.file("r.txt")), "01 05 12 20 28 33 \r\n");
  EXPECT_FALSE(file_exists(temporary_name_for(dir.file("r.txt"))));
}

// A save killed half-way (kill -9) leaves nothing where the file system has
// unnamed temporaries; elsewhere it leaves its named one, and the next save of
// the same file takes it away, since no writer holds it.
TEST(result_writer, a_later_save_removes_the_temporary_of_a_killed_one) {
  for (const bool unnamed : {false, true}) {
    SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
    testing::temp_folder dir;
    const std::string path = dir.file("r.txt");
    result_store s;
    s.clear(6);
    const std::uint8_t row[6] = {1, 5, 12, 20, 28, 33};
    for (int i = 0; i < 1000; ++i) s.append(row);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      simulate_file_system_for_test(0, unnamed);
      atomic_file_writer out(path);
      out.write("01 05 12 20 28 33 \r\n");
      (void)!::write(ready[1], "x", 1);
      ::pause();
      ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const std::string left = temporary_name_for(path);
    EXPECT_EQ(file_exists(left), !unnamed);
    // At once: a start or a save right after the kill finds it seconds old.
    write_result_file(path, s);
    EXPECT_FALSE(std::filesystem::exists(left));
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename(), "r.txt") << e.path();
    EXPECT_EQ(read_whole_file(path).size(), 1000u * 20u);
  }
}

}  // namespace
}  // namespace tesmira

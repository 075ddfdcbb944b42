// The X server and the window manager of a test program end with it however
// it ends: one killed (a crash, a sanitizer's abort, a harness's kill -9)
// runs no destructor, and both stood on for good.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "processes.h"
#include "x_session.h"

namespace tesmira::testing {
namespace {

TEST(x_session, ends_with_the_test_program_killed_alone) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  // This program again, holding a session of its own until it is killed.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::execl("/proc/self/exe", "real_x_tests", "--stand", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  FILE* said = ::fdopen(out[0], "r");
  int server = -1, manager = -1;
  const bool named = std::fscanf(said, "%d %d", &server, &manager) == 2;
  std::fclose(said);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ASSERT_TRUE(named) << "the program held no session";
  ASSERT_GT(server, 0);
  ASSERT_GT(manager, 0);
  const bool ended =
      holds_within(std::chrono::seconds(60), [&] { return !process_stands(server) && !process_stands(manager); });
  if (!ended) {
    // Left behind: ended here, so that the failure leaves nothing running either.
    ::kill(server, SIGKILL);
    ::kill(manager, SIGKILL);
  }
  EXPECT_TRUE(ended) << "Xvfb (" << server << ") or openbox (" << manager << ") stood after the program was killed";
}

// A process ends at any moment, in the middle of the look at it too: its
// files then fail their read ("no such process"), which threw out of the
// look and failed the check of a session's end in a full run of the suite.
// Here, in a folder laid out as /proc, a read that fails is a folder in a
// file's place.
TEST(processes, a_process_whose_files_fail_their_read_is_one_that_no_longer_stands) {
  namespace fs = std::filesystem;
  const fs::path proc = fs::temp_directory_path() / ("tesmira-proc-" + std::to_string(::getpid()));
  fs::remove_all(proc);
  const auto file = [&](const char* pid, const char* name, const std::string& text) {
    fs::create_directories(proc / pid);
    std::ofstream(proc / pid / name, std::ios::binary) << text;
  };
  const std::string environment = std::string("HOME=/root\0MARK=run\0", 20);
  // Standing, with the mark; standing, without it.
  file("101", "environ", environment);
  file("101", "stat", "101 (sleep) S 1 101");
  file("101", "cmdline", std::string("sleep\0" "120\0", 10));
  file("102", "environ", std::string("MARK=other\0", 11));
  file("102", "stat", "102 (sleep) S 1 102");
  // Gone as its environment was read; gone after it, as its state was read.
  fs::create_directories(proc / "103" / "environ");
  file("104", "environ", environment);
  fs::create_directories(proc / "104" / "stat");
  // Ended, not reaped yet.
  file("105", "environ", environment);
  file("105", "stat", "105 (sleep) Z 1 105");
  std::vector<pid_t> found;
  EXPECT_NO_THROW(found = processes_with("MARK=run", proc.string()));
  EXPECT_EQ(found, std::vector<pid_t>{101});
  EXPECT_EQ(process_command(101, proc.string()), "sleep 120");
  EXPECT_NO_THROW(EXPECT_EQ(process_name(103, proc.string()), ""));
  EXPECT_NO_THROW(EXPECT_FALSE(process_stands(104, proc.string())));
  fs::remove_all(proc);
}

}  // namespace
}  // namespace tesmira::testing

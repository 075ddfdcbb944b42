// The X server and the window manager of a test program end with it however
// it ends: one killed (a crash, a sanitizer's abort, a harness's kill -9)
// runs no destructor, and both stood on for good.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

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

}  // namespace
}  // namespace tesmira::testing

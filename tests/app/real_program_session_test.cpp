// The scripts that run the real program on a screen of their own end every
// process they started, and whatever those started, however the run ends: a
// failed start of the program, a window manager that never comes up, the
// script asked to end (a harness's TERM) or killed alone with -9. Failed runs
// left their Xvfb and openbox standing for good (the trap that was to end
// them stopped at the first name not set yet), and a process the program
// leaves behind was never looked for. The program here is a stand-in.
// And a run started in a desktop's terminal, with a session manager that
// does not answer, comes up: openbox waited for its answer before it ran its
// startup command, and the start gave up.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "real_x/processes.h"

namespace {

namespace fs = std::filesystem;
using tesmira::testing::holds_within;
using tesmira::testing::process_command;
using tesmira::testing::process_name;
using tesmira::testing::processes_with;

struct session_case {
  const char* script;  // of tests/app
  const char* how;     // its way or case
  const char* end;     // how the run ends
};

std::ostream& operator<<(std::ostream& os, const session_case& c) {
  return os << c.script << " " << c.how << " " << c.end;
}

// A folder of the run's own (a stand-in build in it), and the mark its
// processes carry.
class real_program_run : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tesmira-session-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir_ / "build/app/pic");
    fs::create_directories(dir_ / "bin");
    mark_ = "TESMIRA_SESSION_CHECK=" + dir_.string();
  }
  void TearDown() override {
    for (pid_t p : processes_with(mark_)) ::kill(p, SIGKILL);
    fs::remove_all(dir_);
  }
  void write_program(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  }
  // The script run in a process of its own, its environment marked.
  pid_t start_script(const session_case& c, const std::string& build, const std::string& session_manager = "") {
    const std::string script = std::string(TESMIRA_SOURCE_DIR) + "/tests/app/" + c.script;
    const char* inherited = std::getenv("PATH");
    const std::string path = (dir_ / "bin").string() + ":" + (inherited ? inherited : "/usr/bin:/bin");
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("TESMIRA_SESSION_CHECK", dir_.c_str(), 1);
      ::setenv("PATH", path.c_str(), 1);
      if (!session_manager.empty()) ::setenv("SESSION_MANAGER", session_manager.c_str(), 1);
      ::execlp("bash", "bash", script.c_str(), build.c_str(), c.how, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }
  // The names of the marked processes standing, once none stands or after a minute.
  std::string standing_after_a_while() {
    holds_within(std::chrono::seconds(60), [&] { return processes_with(mark_).empty(); });
    std::string names;
    for (pid_t p : processes_with(mark_)) names += " " + process_name(p) + "(" + std::to_string(p) + ")";
    return names;
  }
  fs::path dir_;
  std::string mark_;
};

class real_program_session : public real_program_run, public ::testing::WithParamInterface<session_case> {};

TEST_P(real_program_session, leaves_nothing_running) {
  const session_case c = GetParam();
  const std::string end = c.end;
  fs::path program = dir_ / "build/app/tesmira";
  if (end == "program_fails") {
    // It ends at once with no window, leaving a process of its own behind.
    write_program(program, "sleep 120 &\nexit 3");
  } else {
    write_program(program, "exec sleep 120");
  }
  if (end == "manager_fails") write_program(dir_ / "bin/openbox", "exit 1");
  const pid_t script = start_script(c, (dir_ / "build").string());
  ASSERT_GT(script, 0);
  int status = 0;
  bool over = false;
  const auto ended = [&] { return over = over || ::waitpid(script, &status, WNOHANG) == script; };
  if (end == "terminated" || end == "killed") {
    // Once the program runs: the X server and the window manager are up.
    holds_within(std::chrono::minutes(4), [&] {
      for (pid_t p : processes_with(mark_))
        if (process_command(p) == "sleep 120") return true;
      return ended();
    });
    ASSERT_FALSE(over) << "the run ended before the program ran";
    ::kill(script, end == "terminated" ? SIGTERM : SIGKILL);
  }
  holds_within(std::chrono::minutes(8), ended);
  if (!over) {
    ::kill(script, SIGKILL);
    ::waitpid(script, &status, 0);
  }
  ASSERT_TRUE(over) << "the run did not end";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "Xvfb, openbox, xdotool or setpriv missing";
  if (end == "program_fails" || end == "manager_fails") {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the run did not fail";
  }
  EXPECT_EQ(standing_after_a_while(), "") << "processes of the run stood after it ended";
}

INSTANTIATE_TEST_SUITE_P(each_script, real_program_session,
                         ::testing::Values(session_case{"real_program_exit.sh", "menu", "program_fails"},
                                           session_case{"real_program_exit.sh", "menu", "manager_fails"},
                                           session_case{"real_program_exit.sh", "menu", "terminated"},
                                           session_case{"real_program_exit.sh", "menu", "killed"},
                                           session_case{"folder_lock_start.sh", "empty", "program_fails"},
                                           session_case{"folder_lock_start.sh", "empty", "manager_fails"},
                                           session_case{"folder_lock_start.sh", "empty", "terminated"},
                                           session_case{"folder_lock_start.sh", "empty", "killed"}),
                         [](const ::testing::TestParamInfo<session_case>& info) {
                           const std::string script = info.param.script;
                           return script.substr(0, script.find('.')) + "_" + info.param.end;
                         });

// A session manager that takes connections and never answers: the user's
// desktop one, busy.
class silent_session_manager {
 public:
  explicit silent_session_manager(const fs::path& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    std::snprintf(at.sun_path, sizeof at.sun_path, "%s", path.c_str());
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || ::listen(fd_, 64) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    address_ = std::string("local/") + host + ":" + path.string();
  }
  ~silent_session_manager() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  const std::string& address() const { return address_; }

 private:
  int fd_ = -1;
  std::string address_;
};

TEST_F(real_program_run, comes_up_beside_a_silent_session_manager) {
  if (!fs::exists(std::string(TESMIRA_BINARY_DIR) + "/app/tesmira")) GTEST_SKIP() << "program not built";
  silent_session_manager manager(dir_ / "ice");
  ASSERT_TRUE(manager.ok());
  const pid_t script = start_script({"folder_lock_start.sh", "empty", ""}, TESMIRA_BINARY_DIR, manager.address());
  ASSERT_GT(script, 0);
  int status = 0;
  ::waitpid(script, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "Xvfb, openbox, xdotool or setpriv missing";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(standing_after_a_while(), "") << "processes of the run stood after it ended";
}

}  // namespace

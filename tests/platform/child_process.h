#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

namespace tesmira::testing {

// Runs `body` in a process of its own (one that turns into another user, or
// meets a simulated file system, leaves the test's process as it was): its
// exit status, 1 for an exception (printed), or -1 when it had to be killed
// at `seconds` (a save that never ends).
template <class Body>
int in_a_process(Body body, int seconds = 20) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int status = 0;
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      status = 1;
    }
    ::_exit(status);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The user a test's folders are refused to: as root (whom no mode bit
// binds) nobody, 65534; as any other user, that user, whom a folder's own
// mode binds all the same. Turned into in a process of its own.
inline constexpr uid_t another_user = 65534;
inline bool become_another_user() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setresgid(another_user, another_user, another_user) == 0 &&
         ::setresuid(another_user, another_user, another_user) == 0;
}

// `body` run by in_a_process as that user: 77 where the process could not
// turn into it.
template <class Body>
int as_another_user(Body body, int seconds = 60) {
  return in_a_process(
      [&] {
        if (!become_another_user()) ::_exit(77);
        body();
      },
      seconds);
}

}  // namespace tesmira::testing

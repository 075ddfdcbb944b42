#pragma once
// What the checks of a test session's clean-up look at: the processes that
// stand, read from /proc.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace tesmira::testing {

// The processes are read from `proc` (the system's /proc; a folder laid out
// so in a test).
inline const char* const system_processes = "/proc";

// A file of a process's folder, whole, up to a bound (an environment is at
// most a few megabytes); empty when it cannot be read. A process ends at any
// moment, in the middle of a read too (the read then fails with "no such
// process"): that is a process that no longer stands, not a fault of the
// looker.
inline std::string process_file(const std::string& path) {
  std::string all;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return all;
  constexpr std::size_t bound = std::size_t{16} << 20;
  char buffer[65536];
  while (all.size() < bound) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      all.clear();
      break;
    }
    if (n == 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return all;
}

inline std::string process_path(pid_t pid, const char* file, const std::string& proc) {
  return proc + "/" + std::to_string(pid) + "/" + file;
}

// The state letter of a process (R, S, Z...), 0 when there is none.
inline char process_state(pid_t pid, const std::string& proc = system_processes) {
  const std::string all = process_file(process_path(pid, "stat", proc));
  const std::size_t end_of_name = all.rfind(')');
  return end_of_name == std::string::npos || end_of_name + 2 >= all.size() ? 0 : all[end_of_name + 2];
}

// Whether a process stands (one that has exited and waits to be reaped has ended).
inline bool process_stands(pid_t pid, const std::string& proc = system_processes) {
  const char state = process_state(pid, proc);
  return state != 0 && state != 'Z' && state != 'X';
}

inline std::string process_name(pid_t pid, const std::string& proc = system_processes) {
  std::string name = process_file(process_path(pid, "comm", proc));
  if (const std::size_t end = name.find('\n'); end != std::string::npos) name.erase(end);
  return name;
}

// Its arguments, one space between two.
inline std::string process_command(pid_t pid, const std::string& proc = system_processes) {
  std::string all = process_file(process_path(pid, "cmdline", proc));
  while (!all.empty() && all.back() == '\0') all.pop_back();
  for (char& ch : all)
    if (ch == '\0') ch = ' ';
  return all;
}

// The standing processes whose environment holds the entry (NAME=value).
inline std::vector<pid_t> processes_with(const std::string& entry, const std::string& proc = system_processes) {
  std::vector<pid_t> out;
  DIR* folder = ::opendir(proc.c_str());
  if (!folder) return out;
  while (const dirent* e = ::readdir(folder)) {
    const std::string name = e->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    const std::string environment = process_file(process_path(pid, "environ", proc));
    for (std::size_t at = 0; at < environment.size();) {
      const std::size_t end = std::min(environment.find('\0', at), environment.size());
      if (environment.compare(at, end - at, entry) == 0) {
        if (process_stands(pid, proc)) out.push_back(pid);
        break;
      }
      at = end + 1;
    }
  }
  ::closedir(folder);
  return out;
}

// Looks until `done` holds, for up to `bound` by the clock; whether it did.
template <class F>
bool holds_within(std::chrono::seconds bound, F done) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace tesmira::testing

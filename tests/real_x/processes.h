#pragma once
// What the checks of a test session's clean-up look at: the processes that
// stand, read from /proc.

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/types.h>

namespace tesmira::testing {

// The state letter of a process (R, S, Z...), 0 when there is none.
inline char process_state(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end_of_name = all.rfind(')');
  return end_of_name == std::string::npos || end_of_name + 2 >= all.size() ? 0 : all[end_of_name + 2];
}

// Whether a process stands (one that has exited and waits to be reaped has ended).
inline bool process_stands(pid_t pid) {
  const char state = process_state(pid);
  return state != 0 && state != 'Z' && state != 'X';
}

inline std::string process_name(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// Its arguments, one space between two.
inline std::string process_command(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!all.empty() && all.back() == '\0') all.pop_back();
  for (char& ch : all)
    if (ch == '\0') ch = ' ';
  return all;
}

// The standing processes whose environment holds the entry (NAME=value).
inline std::vector<pid_t> processes_with(const std::string& entry) {
  std::vector<pid_t> out;
  DIR* proc = ::opendir("/proc");
  if (!proc) return out;
  while (const dirent* e = ::readdir(proc)) {
    const std::string name = e->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in("/proc/" + name + "/environ", std::ios::binary);
    std::string var;
    while (std::getline(in, var, '\0')) {
      if (var != entry) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(name));
      if (process_stands(pid)) out.push_back(pid);
      break;
    }
  }
  ::closedir(proc);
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

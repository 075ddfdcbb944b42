// Preloaded (LD_PRELOAD) into the real program by the tests of the folder
// lock. With TESMIRA_SHIM_NO_LOCKS set, the system refuses every file lock
// as an NFS mount without its lock service does (ENOLCK); with
// TESMIRA_SHIM_SYNC_LOG naming a file, each sync of a file named
// tesmira.lock is written there.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool locks_refused() { return std::getenv("TESMIRA_SHIM_NO_LOCKS") != nullptr; }

bool is_lock_command(int cmd) {
  return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW;
}

void note_sync(int fd, const char* how) {
  const char* log = std::getenv("TESMIRA_SHIM_SYNC_LOG");
  if (!log) return;
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return;
  target[n] = 0;
  const char* name = std::strrchr(target, '/');
  if (!name || std::strcmp(name, "/tesmira.lock") != 0) return;
  if (FILE* f = std::fopen(log, "a")) {
    std::fprintf(f, "%s %s\n", how, target);
    std::fclose(f);
  }
}

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using fcntl_fn = int (*)(int, int, void*);

int forward_fcntl(fcntl_fn real, int fd, int cmd, void* arg) {
  if (locks_refused() && is_lock_command(cmd)) {
    errno = ENOLCK;
    return -1;
  }
  return real(fd, cmd, arg);
}

}  // namespace

extern "C" {

int flock(int fd, int op) {
  if (locks_refused()) {
    errno = ENOLCK;
    return -1;
  }
  static auto real = next<int (*)(int, int)>("flock");
  return real(fd, op);
}

int fcntl(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  static auto real = next<fcntl_fn>("fcntl");
  return forward_fcntl(real, fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  static auto real = next<fcntl_fn>("fcntl64");
  return forward_fcntl(real, fd, cmd, arg);
}

int fsync(int fd) {
  note_sync(fd, "fsync");
  static auto real = next<int (*)(int)>("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  note_sync(fd, "fdatasync");
  static auto real = next<int (*)(int)>("fdatasync");
  return real(fd);
}
}

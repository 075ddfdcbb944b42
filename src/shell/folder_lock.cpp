#include "shell/folder_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/record_file.h"
#include <sstream>

namespace tesmira {

namespace {

std::string this_host() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// Whether the name (in the folder `dir`) still leads to the file that is
// open: a copy that ended removes its file, and one that opened it just
// before must not hold a lock on a file no later copy can find.
bool names_open_file(int fd, int dir, const std::string& name) {
  struct stat open_file {}, named {};
  if (::fstat(fd, &open_file) != 0 || ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// A plain file of one name: the only kind this program makes, writes its
// hint into and removes. A pipe or a device of that name is locked as it is
// and left alone.
bool plain_file(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// A file of more than one name (a hard link to a file elsewhere) is another
// file's as well: neither written, removed nor locked (its other names may be
// another program's lock), left as it stands; the folder's lock keeps a
// second copy out.
bool linked_elsewhere(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string head_of(int fd) {
  char buf[512];
  const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Why no lock could be taken, in the program's language.
std::string lock_refusal_reason(int err) {
  switch (err) {
    case ENOLCK: return "系统不提供文件锁";
    case EOPNOTSUPP:
    case EINVAL: return "文件系统不支持文件锁";
    case EBADF: return "文件只能读，锁加不上";
    case ENOENT:
    case ENOTDIR: return "程序文件夹不存在或不是文件夹";
    case EACCES:
    case EPERM: return "没有访问权限";
    default: return error_reason(err);
  }
}

bool process_alive(std::int64_t pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Who holds the lock that was refused: the system's own list first (it
// names the process even where the file could not be rewritten, a
// read-only folder), then what the file says.
void name_holder(folder_lock_attempt& a, int locked_fd, int file_fd) {
  struct stat st {};
  std::int64_t listed = 0;
  if (locked_fd >= 0 && ::fstat(locked_fd, &st) == 0)
    listed = flock_holder_in(read_all("/proc/locks"), major(st.st_dev), minor(st.st_dev), st.st_ino);
  const folder_lock_hint hint = file_fd >= 0 ? read_folder_lock_hint(head_of(file_fd)) : folder_lock_hint{};
  const std::string here = this_host();
  const bool elsewhere = !hint.host.empty() && hint.host != here;
  if (listed > 0) {
    a.holder_pid = listed;
    if (hint.pid == listed && elsewhere) a.holder_host = hint.host;
  } else if (elsewhere) {
    // Another computer's lock (a shared folder): its process is not listed here.
    a.holder_pid = hint.pid;
    a.holder_host = hint.host;
  } else if (process_alive(hint.pid)) {
    a.holder_pid = hint.pid;
  }
}

}  // namespace

std::string folder_lock_path(const std::string& app_dir) {
  std::string dir = app_dir;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + folder_lock_name;
}

folder_lock::folder_lock(std::string app_dir) : app_dir_(std::move(app_dir)), path_(folder_lock_path(app_dir_)) {}

// The lock file as the *at calls take it: in the folder held open, whatever
// name that folder bears by now (renamed while the program ran, its old name
// may be another copy's folder); by its path only where the folder could not
// be opened.
int folder_lock::lock_dir() const { return dir_fd_ >= 0 ? dir_fd_ : AT_FDCWD; }
std::string folder_lock::lock_name() const { return dir_fd_ >= 0 ? std::string(folder_lock_name) : path_; }

bool folder_lock::names_locked_file() const { return names_open_file(file_fd_, lock_dir(), lock_name()); }

void folder_lock::remove_locked_file() const { ::unlinkat(lock_dir(), lock_name().c_str(), 0); }

folder_lock::~folder_lock() {
  // Removed while still held, so that no copy starting now takes a lock on
  // a file that is gone (it sees the name lead elsewhere and opens again).
  if (file_locked_ && writable_ && plain_file(file_fd_) && names_locked_file()) remove_locked_file();
  if (file_fd_ >= 0) ::close(file_fd_);
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

folder_lock_attempt folder_lock::take() {
  folder_lock_attempt a;
  int refused = 0;  // errno of a lock the system would not keep
  // The folder first: the lock file is found, made and at the end removed
  // in it, so that all of them meet the one folder this copy locks.
  if (dir_fd_ >= 0) ::close(dir_fd_);
  dir_fd_ = ::open(app_dir_.empty() ? "." : app_dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int dir = lock_dir();
  const std::string name = lock_name();
  for (int round = 0;; ++round) {
    if (file_fd_ >= 0) ::close(file_fd_);
    file_fd_ = -1;
    file_locked_ = false;
    created_ = false;
    // A file left by a killed or crashed copy, an empty one (a power cut
    // before its first write) or one of garbage is taken as it is; only
    // where none stands is one made, and then known as this start's own.
    // O_NONBLOCK: a pipe of that name must not hold the start.
    constexpr int flags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const auto open_or_make = [&] {
      int fd = ::openat(dir, name.c_str(), O_RDWR | flags);
      if (fd < 0 && errno == ENOENT) {
        // As every program makes a file: the umask and the folder's default
        // access list narrow it.
        fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
        if (fd >= 0) created_ = true;
        else if (errno == EEXIST) fd = ::openat(dir, name.c_str(), O_RDWR | flags);
      }
      return fd;
    };
    file_fd_ = open_or_make();
    // A link: this program never makes one, and what it leads to is none of
    // this folder's; the link goes (never its target) and a file takes its place.
    if (file_fd_ < 0 && errno == ELOOP && ::unlinkat(dir, name.c_str(), 0) == 0) file_fd_ = open_or_make();
    writable_ = file_fd_ >= 0;
    // A read-only folder, a file of another user (a root run's), a folder of
    // that name: a lock is kept on a file open for reading too.
    if (file_fd_ < 0) file_fd_ = ::openat(dir, name.c_str(), O_RDONLY | flags);
    if (file_fd_ < 0) break;
    if (linked_elsewhere(file_fd_)) {
      ::close(file_fd_);
      file_fd_ = -1;
      writable_ = false;
      break;
    }
    if (::flock(file_fd_, LOCK_EX | LOCK_NB) == 0) {
      if (round < 3 && !names_locked_file()) continue;
      file_locked_ = true;
      break;
    }
    if (errno == EWOULDBLOCK) {
      a.outcome = folder_lock_attempt::result::held;
      name_holder(a, file_fd_, file_fd_);
      ::close(file_fd_);
      file_fd_ = -1;
      if (dir_fd_ >= 0) ::close(dir_fd_);
      dir_fd_ = -1;
      return a;
    }
    refused = errno;
    break;
  }
  // The folder itself is locked too: a copy that could open no file (no
  // room for one more on the disk, a read-only folder without the file)
  // holds only this one, and a copy that holds the file's must meet it.
  bool dir_locked = false;
  if (dir_fd_ >= 0 && ::flock(dir_fd_, LOCK_EX | LOCK_NB) == 0) {
    dir_locked = true;
  } else {
    const int e = errno;
    if (dir_fd_ >= 0 && e == EWOULDBLOCK) {
      a.outcome = folder_lock_attempt::result::held;
      name_holder(a, dir_fd_, file_fd_);
      // A start that ends writes nothing: the file it made for its lock (the
      // running copy's was deleted) goes, while still held, so that no copy
      // starting now locks a file no later one can find.
      if (created_ && file_locked_ && names_locked_file()) remove_locked_file();
      if (file_fd_ >= 0) ::close(file_fd_);
      ::close(dir_fd_);
      file_fd_ = dir_fd_ = -1;
      file_locked_ = false;
      return a;
    }
    if (refused == 0) refused = e;
  }
  if (!file_locked_ && !dir_locked) {
    a.outcome = folder_lock_attempt::result::unguarded;
    a.why = lock_refusal_reason(refused != 0 ? refused : ENOLCK);
    return a;
  }
  if (file_locked_ && writable_ && plain_file(file_fd_)) {
    // Only a hint for another copy's box: written without waiting for the
    // disk, and a write that fails (a full disk) changes nothing of the lock.
    const std::string hint = folder_lock_hint_text(::getpid(), this_host());
    if (::ftruncate(file_fd_, 0) == 0) {
      [[maybe_unused]] const ssize_t written = ::pwrite(file_fd_, hint.data(), hint.size(), 0);
    }
  }
  return a;
}

folder_lock_hint read_folder_lock_hint(const std::string& content) {
  folder_lock_hint h;
  std::istringstream in(content);
  std::string line, program;
  if (!std::getline(in, line) || line.empty() || line.size() > 18) return h;
  for (char c : line)
    if (c < '0' || c > '9') return h;
  h.pid = std::stoll(line);
  if (std::getline(in, program) && std::getline(in, line) && line.size() <= 255) {
    bool plain = !line.empty();
    for (unsigned char c : line)
      if (c < 0x21 || c > 0x7e) plain = false;
    if (plain) h.host = line;
  }
  return h;
}

std::string folder_lock_hint_text(std::int64_t pid, const std::string& host) {
  return std::to_string(pid) + "\ntesmira\n" + host + "\n";
}

std::int64_t flock_holder_in(const std::string& proc_locks, unsigned long long dev_major, unsigned long long dev_minor,
                             unsigned long long inode) {
  std::istringstream in(proc_locks);
  std::string line;
  while (std::getline(in, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->".
    std::istringstream f(line);
    std::string id, kind, mode, access, pid, where;
    if (!(f >> id >> kind >> mode >> access >> pid >> where) || kind != "FLOCK") continue;
    unsigned long long ma = 0, mi = 0, ino = 0;
    if (std::sscanf(where.c_str(), "%llx:%llx:%llu", &ma, &mi, &ino) != 3) continue;
    if (ma == dev_major && mi == dev_minor && ino == inode) {
      try {
        return std::stoll(pid);
      } catch (...) {
        return 0;
      }
    }
  }
  return 0;
}

std::string folder_in_use_message(const std::string& app_dir, const folder_lock_attempt& attempt) {
  if (attempt.outcome != folder_lock_attempt::result::held) return {};
  std::string copy = "另一个正在运行的本软件";
  if (attempt.holder_pid > 0) {
    copy += "（进程号 " + std::to_string(attempt.holder_pid);
    if (!attempt.holder_host.empty()) copy += "，计算机 " + attempt.holder_host;
    copy += "）";
  }
  return "程序文件夹 " + app_dir + " 正由" + copy + "使用，它锁定着其中的 " + folder_lock_name +
         "。两个程序同时使用一个文件夹，后保存的会覆盖先保存的开奖数据和设置，所以本次不启动，也不写入任何文件。"
         "请在已经打开的程序中继续使用，或者先退出它再启动；它一结束（哪怕是被强行结束）锁就解除了。没有本软件运行时，" +
         folder_lock_name + " 可以删除。";
}

std::string folder_unguarded_message(const std::string& app_dir, const folder_lock_attempt& attempt) {
  if (attempt.outcome != folder_lock_attempt::result::unguarded) return {};
  return "程序文件夹 " + app_dir + " 所在的文件系统不能给 " + folder_lock_name + " 加锁（" + attempt.why +
         "），所以不能保证没有另一个本软件同时使用这个文件夹。两个程序同时使用一个文件夹，后保存的会覆盖先保存的开奖数据和设置："
         "请确认这个文件夹上只运行着这一个程序。";
}

}  // namespace tesmira

#include "platform/record_file.h"

#include <fcntl.h>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
#include <utility>

namespace tesmira {

namespace {

std::string reason(int err) {
  switch (err) {
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一项不是文件夹";
    case EISDIR: return "这是一个文件夹";
    case EACCES:
    case EPERM: return "没有访问权限";
    case ENOSPC: return "磁盘空间不足";
    case EROFS: return "文件系统只读";
    case EDQUOT: return "超出磁盘配额";
    case ENAMETOOLONG: return "文件名太长";
    case EMFILE:
    case ENFILE: return "打开的文件太多";
    default: return "系统错误 " + std::to_string(err);
  }
}

[[noreturn]] void fail(const char* what, const std::string& path, int err) {
  throw io_error(std::string(what) + "“" + path + "”失败：" + reason(err), path);
}

// Closes the descriptor on every way out.
struct fd_guard {
  int fd;
  ~fd_guard() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string reason_without_path(const std::string& why, const std::string& path) {
  std::string reason = why;
  const std::string quoted = "“" + path + "”";
  if (const std::size_t at = reason.find(quoted); at != std::string::npos) reason.erase(at, quoted.size());
  return reason;
}

bool file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool path_exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string read_whole_file(const std::string& path) {
  fd_guard g{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (g.fd < 0) fail("打开文件", path, errno);
  struct stat st {};
  if (::fstat(g.fd, &st) != 0) fail("读取文件", path, errno);
  if (S_ISDIR(st.st_mode)) fail("读取文件", path, EISDIR);
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(g.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("读取文件", path, errno);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

namespace {

// Our temporaries carry the program's name, so that the sweep can never take
// a user's own "*.tmp" file for one of them.
constexpr std::string_view temporary_tag = ".tesmira";
constexpr std::string_view temporary_suffix = ".tmp";

}  // namespace

std::string temporary_name_for(const std::string& path) {
  return path + std::string(temporary_tag) + std::string(temporary_suffix);
}

namespace {

// The folder and the file name of a path ("" folder: the current one).
std::pair<std::string, std::string> split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// "name.tesmira.tmp" or "name.tesmira.<digits>.tmp": a temporary of ours for
// the file "name".
bool is_temporary_name(const std::string& entry, std::string* target = nullptr) {
  if (entry.size() <= temporary_suffix.size() || !entry.ends_with(temporary_suffix)) return false;
  std::string rest = entry.substr(0, entry.size() - temporary_suffix.size());
  // An optional ".<digits>" of a second writer's name.
  const std::size_t dot = rest.rfind('.');
  if (dot != std::string::npos && dot + 1 < rest.size() &&
      rest.find_first_not_of("0123456789", dot + 1) == std::string::npos)
    rest.erase(dot);
  if (rest.size() <= temporary_tag.size() || !rest.ends_with(temporary_tag)) return false;
  if (target) *target = rest.substr(0, rest.size() - temporary_tag.size());
  return true;
}

// Removes `name` when it is a regular file that no writer holds: left by a
// save that was killed half-way, however short a while ago (a start right
// after the kill finds it only seconds old).
void remove_if_stale(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  fd_guard g{::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
  if (g.fd < 0) return;
  // A writer holds its temporary locked until the rename.
  if (::flock(g.fd, LOCK_EX | LOCK_NB) != 0) return;
  ::unlink(name.c_str());
}

}  // namespace

void remove_stale_temporaries(const std::string& path) {
  const auto [folder, file] = split_path(path);
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d)) {
    std::string target;
    if (is_temporary_name(e->d_name, &target) && target == file) names.push_back(folder + "/" + e->d_name);
  }
  ::closedir(d);
  for (const std::string& n : names) remove_if_stale(n);
}

void remove_stale_temporaries_in(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d))
    if (is_temporary_name(e->d_name)) names.push_back(folder + "/" + e->d_name);
  ::closedir(d);
  for (const std::string& n : names) remove_if_stale(n);
}

namespace {

// The n-th temporary name of `path` (0: temporary_name_for).
std::string temporary_name(const std::string& path, int n) {
  if (n == 0) return temporary_name_for(path);
  return path + std::string(temporary_tag) + "." + std::to_string(n) + std::string(temporary_suffix);
}

// A temporary of our own beside `path`, created new and held locked until the
// rename: a second writer of the same file takes the next name instead of
// writing into ours, and the stale-temporary sweep leaves a held one alone. A
// folder where a temporary would go is not ours to step around. Stale
// temporaries of `path` are removed first.
int create_temporary(const std::string& path, std::string& tmp) {
  remove_stale_temporaries(path);
  int lost = 0;
  for (int n = 0;; ++n) {
    tmp = temporary_name(path, n);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // Between the creation and the lock a sweep may take the new file,
      // unheld, for stale: it is ours only while locked under its name.
      struct stat mine {}, named {};
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 && ::stat(tmp.c_str(), &named) == 0 &&
          mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
        return fd;
      ::close(fd);
      if (++lost < 100) --n;  // that name again, or the next while the sweep still holds it
      continue;
    }
    const int e = errno;
    struct stat st {};
    if (e != EEXIST || n >= 99 || ::lstat(tmp.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      fail("写入文件", path, e == EEXIST ? EISDIR : e);
  }
}

// 0, or the error of the first write that failed.
int write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The rename itself reaches the disk only with its folder.
void sync_folder_of(const std::string& path) {
  fd_guard dir{::open(split_path(path).first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

// Flushes the held temporary `fd`, renames it over `path` while still held
// (no sweep can take it in between) and closes it; on failure the temporary
// is removed and io_error raised. Closes `fd` in every case.
void finish_temporary(int fd, const std::string& tmp, const std::string& path, int err) {
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(tmp.c_str());
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) fail("写入文件", path, err);
  sync_folder_of(path);
}

}  // namespace

void write_file_atomically(const std::string& path, std::string_view bytes) {
  std::string tmp;
  const int fd = create_temporary(path, tmp);
  finish_temporary(fd, tmp, path, write_all(fd, bytes));
}

atomic_file_writer::atomic_file_writer(std::string path) : path_(std::move(path)) {
  fd_ = create_temporary(path_, tmp_);
}

atomic_file_writer::~atomic_file_writer() {
  if (fd_ < 0) return;
  ::unlink(tmp_.c_str());
  ::close(fd_);
}

void atomic_file_writer::write(std::string_view bytes) {
  if (fd_ < 0) fail("写入文件", path_, EBADF);
  if (const int err = write_all(fd_, bytes); err != 0) fail("写入文件", path_, err);
}

void atomic_file_writer::commit() {
  if (fd_ < 0) fail("写入文件", path_, EBADF);
  const int fd = fd_;
  fd_ = -1;
  finish_temporary(fd, tmp_, path_, 0);
}

}  // namespace tesmira

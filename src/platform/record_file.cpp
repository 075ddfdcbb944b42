#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

std::string temporary_name_for(const std::string& path) { return path + ".tmp"; }

void write_file_atomically(const std::string& path, std::string_view bytes) {
  const std::string tmp = temporary_name_for(path);
  int err = 0;
  {
    fd_guard g{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (g.fd < 0) fail("写入文件", path, errno);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && err == 0) {
      const ssize_t n = ::write(g.fd, p, left);
      if (n < 0) {
        if (errno != EINTR) err = errno;
        continue;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    if (err == 0 && ::fsync(g.fd) != 0) err = errno;
    const int fd = g.fd;
    g.fd = -1;
    if (::close(fd) != 0 && err == 0) err = errno;
  }
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    fail("写入文件", path, err);
  }
}

atomic_file_writer::atomic_file_writer(std::string path) : path_(std::move(path)), tmp_(temporary_name_for(path_)) {
  fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) fail("写入文件", path_, errno);
}

atomic_file_writer::~atomic_file_writer() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(tmp_.c_str());
}

void atomic_file_writer::write(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("写入文件", path_, errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void atomic_file_writer::commit() {
  if (::fsync(fd_) != 0) fail("写入文件", path_, errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail("写入文件", path_, errno);
  if (::rename(tmp_.c_str(), path_.c_str()) != 0) fail("写入文件", path_, errno);
  committed_ = true;
}

}  // namespace tesmira

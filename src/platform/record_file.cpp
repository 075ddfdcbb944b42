#include "platform/record_file.h"

#include <fcntl.h>
#include <dirent.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <sys/acl.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace tesmira {

std::string error_reason(int err) {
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
    case ELOOP: return "链接太多层或链接指向自己";
    case EBUSY: return "文件正被系统占用（例如它是一个挂载点）";
    case EXDEV: return "不能在不同的文件系统之间移动文件";
    case EMLINK: return "链接数已达上限";
    case ETXTBSY: return "文件正作为程序运行";
    case EEXIST: return "文件已存在";
    case ENOTEMPTY: return "文件夹不是空的";
    case EIO: return "读写磁盘时出错";
    case EFBIG: return "文件超出文件系统允许的大小";
    case EINVAL: return "文件系统不接受这个操作";
    case EOPNOTSUPP: return "文件系统不支持这个操作";
    case ENOLCK: return "文件系统不能加锁";
    case EWOULDBLOCK: return "文件被别的程序锁住";
    case EINTR: return "操作被中断";
    case ENOMEM: return "内存不足";
    case EBADF: return "文件已关闭";
    case ENXIO:
    case ENODEV: return "设备不存在";
    case ESTALE: return "网络文件已失效（在别处被移走或替换）";
    case ETIMEDOUT: return "网络文件系统没有应答";
    case EOVERFLOW: return "文件太大，无法处理";
    default: return "系统错误 " + std::to_string(err);
  }
}

namespace {

[[noreturn]] void fail_because(const char* what, const std::string& path, const std::string& why) {
  throw io_error(std::string(what) + "“" + path + "”失败：" + why, path);
}

std::string path_reason(int err, const std::string& path);
std::string no_folder_at(const std::string& p);

[[noreturn]] void fail(const char* what, const std::string& path, int err) { fail_because(what, path, path_reason(err, path)); }

// Closes the descriptor on every way out.
struct fd_guard {
  int fd;
  ~fd_guard() {
    if (fd >= 0) ::close(fd);
  }
};

// The folder kept by its descriptor (keep_folder_by_descriptor): its name
// with a '/' at the end, and the descriptor; fd -1 while none is kept.
std::string kept_name;
int kept_fd = -1;

// A path as the *at calls take it: under the kept folder's name, relative to
// its descriptor (the rest of the path, "." for the folder itself); anywhere
// else, the path itself.
struct at_path {
  int dir;
  std::string rel;
};

// Whether `path` names the kept folder or lies in it, by whole names: the
// folder's name ends the path or a '/' follows it ("/a/app-new" lies
// elsewhere than "/a/app"). In a box's text (`in_text`) the name may also
// end at the closing quote or a blank that follows it.
bool under_kept_name(std::string_view path, bool in_text = false) {
  if (path.empty()) return false;
  if (path.starts_with(kept_name)) return true;
  const std::string_view folder(kept_name.data(), kept_name.size() - 1);
  if (folder.empty() || !path.starts_with(folder)) return false;
  const std::string_view after = path.substr(folder.size());
  return after.empty() || (in_text && (after.starts_with("”") || after.front() == ' ' || after.front() == '\n'));
}

at_path at(const std::string& path) {
  // A name written with its '/' doubled is one the user chose, to be taken
  // by its own name (by_own_name).
  if (kept_fd < 0 || (path.starts_with("//") && !kept_name.starts_with("//")) || !under_kept_name(path))
    return {AT_FDCWD, path};
  std::string rest = path.size() < kept_name.size() ? std::string() : path.substr(kept_name.size());
  // "a//b" is "a/b": an absolute rest would leave the folder.
  const std::size_t first = rest.find_first_not_of('/');
  rest.erase(0, first == std::string::npos ? rest.size() : first);
  return {kept_fd, rest.empty() ? "." : rest};
}

int stat_at(const std::string& path, struct stat& st, bool follow = true) {
  const at_path a = at(path);
  return ::fstatat(a.dir, a.rel.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
}

int open_at(const std::string& path, int flags, ::mode_t mode = 0) {
  const at_path a = at(path);
  return ::openat(a.dir, a.rel.c_str(), flags, mode);
}

int unlink_at(const std::string& path) {
  const at_path a = at(path);
  return ::unlinkat(a.dir, a.rel.c_str(), 0);
}

}  // namespace

void keep_folder_by_descriptor(const std::string& name, int fd) {
  kept_name = name;
  if (kept_name.empty() || kept_name.back() != '/') kept_name += '/';
  kept_fd = fd;
}

void stop_keeping_folder() {
  kept_name.clear();
  kept_fd = -1;
}

bool nothing_at(const std::string& path, bool through_links) {
  struct stat st {};
  return stat_at(path, st, through_links) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return stat_at(a, sa) == 0 && stat_at(b, sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::uint64_t regular_file_size(const std::string& path) {
  struct stat st {};
  return stat_at(path, st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
}

namespace {

// The root folder is never marked: no other folder can take its name, and
// a doubled '/' in front of every path would leave no box's text its own.
bool kept_folder_is_marked() {
  return kept_fd >= 0 && kept_name.starts_with('/') && !kept_name.starts_with("//") && kept_name != "/";
}

}  // namespace

std::string by_own_name(const std::string& path) {
  if (!kept_folder_is_marked() || path.starts_with("//") || at(path).dir != kept_fd) return path;
  struct stat named {}, kept {};
  const bool still_there = ::stat(kept_name.c_str(), &named) == 0 && ::fstat(kept_fd, &kept) == 0 &&
                           named.st_dev == kept.st_dev && named.st_ino == kept.st_ino;
  return still_there ? path : "/" + path;
}

std::string not_a_folder(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return no_folder_at(p);
}

folder_refusal folder_access_refusal(const std::string& path, int needs) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st {};
  if (stat_at(p, st) != 0 || !S_ISDIR(st.st_mode)) return {};
  const at_path a = at(p);
  folder_refusal r;
  std::vector<const char*> said;
  const std::pair<int, const char*> rights[] = {{X_OK, "进入"}, {R_OK, "读取"}, {W_OK, "写入"}};
  for (const auto& [right, words] : rights) {
    if (!(needs & right) || ::faccessat(a.dir, a.rel.c_str(), right, AT_EACCESS) == 0 || errno != EACCES) continue;
    r.refused |= right;
    said.push_back(words);
  }
  if (said.empty()) return r;
  r.words = "没有";
  for (std::size_t i = 0; i < said.size(); ++i)
    r.words += std::string(i == 0 ? "" : i + 1 == said.size() ? "和" : "、") + said[i];
  r.words += "文件夹“" + p + "”的权限";
  return r;
}

bool names_a_folder(std::string_view name) { return name.ends_with('/'); }

std::string folder_name_refusal(const std::string& name) {
  return "写入文件“" + name + "”失败：名称以“/”结尾，是一个文件夹的名称，不能保存为文件";
}

std::string name_with_extension(std::string_view chosen, std::string_view extension) {
  std::string name(chosen);
  if (!names_a_folder(name) && name.find(extension) == std::string::npos) name += extension;
  return name;
}

std::string as_user_reads(std::string text) {
  // The doubled '/' of by_own_name: only in front of a name under the kept
  // folder, and never one of an address ("http://...").
  if (!kept_folder_is_marked()) return text;
  for (std::size_t at = text.find("//"); at != std::string::npos; at = text.find("//", at + 1)) {
    if (at > 0 && (text[at - 1] == '/' || text[at - 1] == ':')) continue;
    if (under_kept_name(std::string_view(text).substr(at + 1), true)) text.erase(at, 1);
  }
  return text;
}

std::string reason_without_path(const std::string& why, const std::string& path) {
  std::string reason = why;
  const std::string quoted = "“" + path + "”";
  if (const std::size_t at = reason.find(quoted); at != std::string::npos) reason.erase(at, quoted.size());
  return reason;
}

bool file_exists(const std::string& path, bool through_links) {
  struct stat st {};
  return stat_at(path, st, through_links) == 0 && S_ISREG(st.st_mode);
}

bool path_exists(const std::string& path) {
  struct stat st {};
  return stat_at(path, st, false) == 0;
}

namespace {

// One read of a regular file by blocks, bounded by `limit` before its first
// byte (by its size) and as it goes (a file still growing stops at the limit
// all the same). With `whole` the blocks are gathered there, its room taken
// once from the file's size.
// The regular file `path` names, opened for reading (its status in `st`);
// io_error for anything else.
int open_regular_file(const std::string& path, struct stat& st) {
  // Not blocking: a pipe would otherwise hold the open until a writer came.
  fd_guard g{open_at(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (g.fd < 0) fail("打开文件", path, errno);
  if (::fstat(g.fd, &st) != 0) fail("读取文件", path, errno);
  if (S_ISDIR(st.st_mode)) fail("读取文件", path, EISDIR);
  // A device or a pipe has no end to read to.
  if (!S_ISREG(st.st_mode)) fail_because("读取文件", path, "这不是普通文件（而是设备或管道等）");
  return std::exchange(g.fd, -1);
}

void read_bounded(const std::string& path, std::uint64_t limit,
                  const std::function<void(std::string_view block)>* take, std::string* whole) {
  struct stat st {};
  fd_guard g{open_regular_file(path, st)};
  const auto too_large = [&](std::uint64_t size) {
    throw file_too_large("读取文件“" + path + "”失败：文件太大，这种文件最多" + std::to_string(limit) + "字节", path,
                         size);
  };
  if (static_cast<std::uint64_t>(st.st_size) > limit) too_large(static_cast<std::uint64_t>(st.st_size));
  if (whole) whole->reserve(static_cast<std::size_t>(st.st_size));
  std::vector<char> buf(whole ? std::size_t{65536} : std::size_t{1} << 20);
  std::uint64_t done = 0;
  for (;;) {
    const ssize_t n = ::read(g.fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("读取文件", path, errno);
    }
    if (n == 0) break;
    if (static_cast<std::uint64_t>(n) > limit - done) too_large(done + static_cast<std::uint64_t>(n));
    done += static_cast<std::uint64_t>(n);
    const std::string_view block(buf.data(), static_cast<std::size_t>(n));
    if (whole) whole->append(block);
    else (*take)(block);
  }
}

}  // namespace

std::string read_whole_file(const std::string& path, std::uint64_t limit) {
  std::string out;
  read_bounded(path, limit, nullptr, &out);
  return out;
}

void read_file_blocks(const std::string& path, std::uint64_t limit,
                      const std::function<void(std::string_view block)>& take) {
  read_bounded(path, limit, &take, nullptr);
}

std::string read_file_start(const std::string& path, std::uint64_t count) {
  struct stat st {};
  fd_guard g{open_regular_file(path, st)};
  std::string out(static_cast<std::size_t>(std::min<std::uint64_t>(count, static_cast<std::uint64_t>(st.st_size))), '\0');
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(g.fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("读取文件", path, errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return out;
}

namespace {

// Our temporaries carry the program's name, so that the sweep can never take
// a user's own "*.tmp" file for one of them.
constexpr std::string_view temporary_tag = ".tesmira";
constexpr std::string_view temporary_suffix = ".tmp";
// Every name but a save's first carries ten random digits: leftovers that no
// sweep could prove stale never use up the names a save may take.
constexpr std::uint64_t serial_low = 1000000000ull, serial_span = 9000000000ull;
// ".tesmira.<serial>.tmp" at its longest.
constexpr std::size_t longest_suffix = 23;
// A save tries at most this many times to make its temporary (or give its
// unnamed one a name), then gives up with a message saying what it met: a
// file system that takes its temporaries away again and again never keeps it
// going for ever.
constexpr int name_attempts = 100;
// Where the file system keeps no locks nothing proves a temporary stale; one
// untouched for longer than any save leaves one alone was left by a save that
// died.
constexpr std::time_t unprovable_stale_age = 24 * 60 * 60;
// The most links a name is followed through to the file it leads to, as the
// system itself follows (beyond: a loop).
constexpr int most_links = 40;

// What the tests make the file system answer (see simulate_file_system_for_test).
int simulated_lock_error = 0;
bool simulated_no_unnamed_temporaries = false;
bool simulated_no_access_lists = false;
std::atomic<int> simulated_disk_wait_error{0};
std::function<void(const save_step&)> step_watch;

void watched(const char* step, const std::string& name, int fd) {
  if (step_watch) step_watch(save_step{step, name, fd});
}

// The folder and the file name of a path ("" folder: the current one).
std::pair<std::string, std::string> split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file `path` leads to: itself, or, where it is a link, what its links
// lead to in the end, there or not (a save through a link that leads nowhere
// makes the file it names). 0, or ELOOP for a loop of links, or the error of
// a link that could not be read.
int follow_links(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops <= most_links; ++hops) {
    struct stat st {};
    // Not there, or not to be looked at: the steps of the save meet the error.
    if (stat_at(target, st, false) != 0 || !S_ISLNK(st.st_mode)) return 0;
    // Some file systems give a link no size: the text is read until it fits.
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = 0;
    const at_path link = at(target);
    while ((n = ::readlinkat(link.dir, link.rel.c_str(), to.data(), to.size())) >= static_cast<ssize_t>(to.size()))
      to.resize(to.size() * 2);
    if (n < 0) return errno;
    to.resize(static_cast<std::size_t>(n));
    if (to.empty()) return ENOENT;
    if (to.front() != '/') {
      const std::string folder = split_path(target).first;
      to = (folder == "/" ? folder : folder + "/") + to;
    }
    target = std::move(to);
  }
  return ELOOP;
}

// What a name holds, in the words of the boxes.
std::string kind_of_file(::mode_t mode) {
  if (S_ISREG(mode)) return "普通文件";
  if (S_ISDIR(mode)) return "文件夹";
  if (S_ISFIFO(mode)) return "命名管道";
  if (S_ISSOCK(mode)) return "套接字";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "设备";
  return "特殊文件";
}

// The words naming what stands at `p` where a folder should: "" where a
// folder stands there (itself or through links), or nothing at all.
std::string no_folder_at(const std::string& p) {
  struct stat st {};
  if (stat_at(p, st) == 0 && S_ISDIR(st.st_mode)) return {};
  if (stat_at(p, st, false) != 0) return {};
  const std::string named = "“" + p + "”";
  if (!S_ISLNK(st.st_mode)) return named + "是一个" + kind_of_file(st.st_mode) + "，不是文件夹";
  std::string target;
  if (const int err = follow_links(p, target); err != 0) return named + "是一个链接，" + error_reason(err);
  struct stat to {};
  if (stat_at(target, to, false) != 0) return named + "是一个链接，它指向的“" + target + "”不存在";
  return named + "是一个链接，它指向的“" + target + "”是一个" + kind_of_file(to.st_mode) + "，不是文件夹";
}

// Why `path` could not be reached: where a folder of it is no folder (a
// file, a pipe, a device, a link to one or leading nowhere stands in its
// place), what stands there; else the plain reason of `err`.
std::string path_reason(int err, const std::string& path) {
  if (err == ENOTDIR || err == ENOENT) {
    for (std::size_t i = 1; i < path.size(); ++i) {
      if (path[i] != '/' || path[i - 1] == '/') continue;
      if (std::string words = no_folder_at(path.substr(0, i)); !words.empty()) return words;
    }
  }
  return error_reason(err);
}

// The file attributes (chattr) of what `path` names, or -1 where they cannot
// be read.
long attribute_flags(const std::string& path) {
  fd_guard g{open_at(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW)};
  int flags = 0;
  if (g.fd < 0 || ::ioctl(g.fd, FS_IOC_GETFLAGS, &flags) != 0) return -1;
  return flags;
}

// Why a save of the file `target` was refused: for a refusal of access
// (EACCES, EPERM), what refused it, the folder (its permissions, its
// attributes or its sticky bit) or the file (unchangeable or append-only),
// since "no access" to a file the user can write tells nothing; else the
// plain reason.
std::string write_refusal(int err, const std::string& target) {
  if (err != EACCES && err != EPERM) return path_reason(err, target);
  const std::string folder = split_path(target).first;
  const long file_flags = attribute_flags(target);
  if (file_flags > 0 && (file_flags & FS_IMMUTABLE_FL)) return "文件被设为不可更改（文件属性 i），不能替换";
  if (file_flags > 0 && (file_flags & FS_APPEND_FL)) return "文件被设为只能追加（文件属性 a），不能替换";
  const long folder_flags = attribute_flags(folder);
  if (folder_flags > 0 && (folder_flags & FS_IMMUTABLE_FL))
    return "文件夹“" + folder + "”被设为不可更改（文件属性 i），其中不能新建或替换文件";
  if (folder_flags > 0 && (folder_flags & FS_APPEND_FL))
    return "文件夹“" + folder + "”被设为只能追加（文件属性 a），其中的文件不能替换";
  const at_path dir = at(folder);
  if (::faccessat(dir.dir, dir.rel.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EACCES)
    return "没有在文件夹“" + folder + "”中新建或替换文件的权限";
  struct stat d {}, f {};
  const uid_t me = ::geteuid();
  if (me != 0 && stat_at(folder, d) == 0 && (d.st_mode & S_ISVTX) && stat_at(target, f, false) == 0 && f.st_uid != me &&
      d.st_uid != me)
    return "文件夹“" + folder + "”设有粘滞位，其中别的用户的文件只有文件的主人能替换";
  return error_reason(err);
}

[[noreturn]] void fail_write(const std::string& path, const std::string& target, int err) {
  fail_because("写入文件", path, write_refusal(err, target));
}

// What a name holds that is no file a save may replace: "" for a regular
// file (or nothing).
std::string kind_not_replaced(::mode_t mode) {
  if (S_ISREG(mode)) return {};
  return kind_of_file(mode);
}

// The file a save of `path` replaces; io_error naming `path` where its links
// cannot be followed, or where it is a pipe, a socket or a device: the rename
// would put a plain file in its place, and whoever made it there (a program
// reading the pipe, the system's device) would lose it without a word. A
// folder is refused here too, before the temporary is made: the rename would
// refuse it only once the whole file had been written and flushed; and so is
// a folder's name, one ending in '/', whatever stands there.
std::string file_replaced_by_save(const std::string& path) {
  if (names_a_folder(path)) throw io_error(folder_name_refusal(path), path);
  std::string target;
  if (const int err = follow_links(path, target); err != 0) fail("写入文件", path, err);
  struct stat st {};
  if (stat_at(target, st, false) == 0) {
    if (const std::string kind = kind_not_replaced(st.st_mode); !kind.empty())
      fail_because("写入文件", path,
                   (target == path ? std::string("这") : "它指向的“" + target + "”") + "是一个" + kind +
                       "，不是普通文件，不能用保存的文件替换它");
  }
  return target;
}

// The longest name the folder's file system takes.
std::size_t name_max_of(const std::string& folder) {
  fd_guard dir{open_at(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  const long n = dir.fd >= 0 ? ::fpathconf(dir.fd, _PC_NAME_MAX) : -1;
  return n > 0 ? static_cast<std::size_t>(n) : 255;
}

// The part of a temporary's name that stands for its target: the target's
// own name, or, where that and our suffix would pass the longest name the
// file system takes, its start (whole characters) and a hash of all of it,
// so that every name the system accepts can be saved and the sweep still
// knows whose temporary it is.
std::string temporary_stem(const std::string& file, std::size_t name_max) {
  if (file.size() + longest_suffix <= name_max) return file;
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : file) h = (h ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  const std::size_t room = name_max > longest_suffix + 17 ? name_max - longest_suffix - 17 : 0;
  std::size_t cut = std::min(room, file.size());
  while (cut > 0 && (static_cast<unsigned char>(file[cut]) & 0xC0) == 0x80) --cut;
  return file.substr(0, cut) + "~" + hex;
}

// A temporary name of `path`: its first one (serial 0, temporary_name_for),
// or the one of that serial.
std::string temporary_name(const std::string& path, std::uint64_t serial) {
  const std::size_t slash = path.rfind('/');
  const std::string lead = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const auto [folder, file] = split_path(path);
  std::string name = lead + temporary_stem(file, name_max_of(folder)) + std::string(temporary_tag);
  if (serial > 0) name += "." + std::to_string(serial);
  return name + std::string(temporary_suffix);
}

// A serial no other process is likely to draw: from the system's random
// source (a counter and the time stand in where it fails), never one a
// forked process repeats.
std::uint64_t random_serial() {
  std::uint64_t r = 0;
  if (::getrandom(&r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r)) {
    static std::atomic<std::uint64_t> counter{0};
    r = (static_cast<std::uint64_t>(::getpid()) << 32) ^ static_cast<std::uint64_t>(std::time(nullptr)) ^
        (++counter * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(::clock());
  }
  return serial_low + r % serial_span;
}

// The name of a save's attempt: the first name first, then random ones.
std::string attempt_name(const std::string& path, int attempt) {
  return temporary_name(path, attempt == 0 ? 0 : random_serial());
}

}  // namespace

std::string temporary_name_for(const std::string& path) { return temporary_name(path, 0); }

void simulate_file_system_for_test(int lock_error, bool unnamed_temporaries) {
  simulated_lock_error = lock_error;
  simulated_no_unnamed_temporaries = !unnamed_temporaries;
}

namespace {

// "stem.tesmira.tmp" or "stem.tesmira.<digits>.tmp": a temporary of ours for
// the file whose temporary_stem is "stem".
bool is_temporary_name(const std::string& entry, std::string* stem = nullptr) {
  if (entry.size() <= temporary_suffix.size() || !entry.ends_with(temporary_suffix)) return false;
  std::string rest = entry.substr(0, entry.size() - temporary_suffix.size());
  // An optional ".<digits>" of a later attempt's name.
  const std::size_t dot = rest.rfind('.');
  if (dot != std::string::npos && dot + 1 < rest.size() &&
      rest.find_first_not_of("0123456789", dot + 1) == std::string::npos)
    rest.erase(dot);
  if (rest.size() <= temporary_tag.size() || !rest.ends_with(temporary_tag)) return false;
  if (stem) *stem = rest.substr(0, rest.size() - temporary_tag.size());
  return true;
}

// 0 when `fd` is now held locked, else the error (EWOULDBLOCK: another holds
// it; anything else: this file system keeps no locks).
int try_lock(int fd) {
  if (simulated_lock_error != 0) return simulated_lock_error;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  return errno == EINTR ? EWOULDBLOCK : errno;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes `name` when it is a temporary that no live save owns: left by a
// save that was killed half-way, however short a while ago (a start right
// after the kill finds it only seconds old).
//
// Why this never takes a live save's file: a writer holds its temporary
// locked from before the name is its own until after the rename has moved it
// away (or its unlink on failure), and the sweep unlinks only while holding
// the lock itself, having seen the name still lead to the very file it holds
// (device and inode). Holding that lock, the file's writer is gone, or is
// still between its exclusive creation and its lock (it then finds the name
// gone and makes another), or has renamed it away already (the name then
// leads elsewhere or nowhere). Once checked, no one else can move the name:
// another sweep needs the lock we hold, and writers only create names
// exclusively, which fails while ours stands.
//
// Where locks are refused nothing is proved by one: only a temporary nobody
// has written to for longer than any save takes is removed, so that the
// leftovers of killed saves do not pile up for ever.
void remove_if_stale(const std::string& name) {
  struct stat st {};
  if (stat_at(name, st, false) != 0 || !S_ISREG(st.st_mode)) return;
  fd_guard g{open_at(name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
  if (g.fd < 0) return;
  struct stat held {}, named {};
  if (const int err = try_lock(g.fd); err != 0) {
    if (err == EWOULDBLOCK) return;
    if (::fstat(g.fd, &held) != 0 || std::time(nullptr) - held.st_mtime < unprovable_stale_age) return;
  }
  if (::fstat(g.fd, &held) != 0 || stat_at(name, named, false) != 0 || !same_file(held, named)) return;
  unlink_at(name);
}

// The stale temporaries in `folder` of the file whose stem is `stem`, or of
// every file (no stem).
// The folder's entries are listed through a descriptor of their own.
DIR* open_folder(const std::string& folder) {
  const int fd = open_at(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = ::fdopendir(fd);
  if (!d) ::close(fd);
  return d;
}

void sweep(const std::string& folder, const std::string* stem) {
  DIR* d = open_folder(folder);
  if (!d) return;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d)) {
    std::string of;
    if (is_temporary_name(e->d_name, &of) && (!stem || of == *stem)) names.push_back(folder + "/" + e->d_name);
  }
  ::closedir(d);
  for (const std::string& n : names) remove_if_stale(n);
}

// The stale temporaries of the file `path` names, beside the name itself.
void sweep_beside(const std::string& path) {
  const auto [folder, file] = split_path(path);
  const std::string stem = temporary_stem(file, name_max_of(folder));
  sweep(folder, &stem);
}

}  // namespace

void remove_stale_temporaries(const std::string& path) {
  // A save through a link leaves its temporaries beside the file the link
  // leads to; builds before left them beside the link.
  sweep_beside(path);
  std::string target;
  if (follow_links(path, target) == 0 && target != path) sweep_beside(target);
}

void remove_stale_temporaries_in(const std::string& folder) {
  sweep(folder, nullptr);
  // The files of the folder that are links are saved where they lead.
  DIR* d = open_folder(folder);
  if (!d) return;
  std::vector<std::string> links;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = folder + "/" + e->d_name;
    struct stat st {};
    if ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) && stat_at(name, st, false) == 0 && S_ISLNK(st.st_mode))
      links.push_back(name);
  }
  ::closedir(d);
  for (const std::string& link : links) {
    std::string target;
    if (follow_links(link, target) == 0 && split_path(target).first != folder) sweep_beside(target);
  }
}

namespace {

// A temporary being written: unnamed (O_TMPFILE) until its commit, or made
// under `name` where the file system has no unnamed files.
struct temporary {
  int fd = -1;
  std::string name;
};

// What the attempts of a save to name its temporary met, for the message of
// one that gives up.
struct attempts_met {
  int taken = 0;       // the name was another writer's temporary
  int held = 0;        // the new file was held locked by someone else
  int taken_away = 0;  // the new file went at once
  int came_and_went = 0;  // what stood at the name went before it was looked at

  std::string text() const {
    std::string parts;
    const auto add = [&](int n, const char* what) {
      if (n == 0) return;
      if (!parts.empty()) parts += "，";
      parts += std::to_string(n) + what;
    };
    add(taken, "次名字已被别的程序的临时文件占用");
    add(held, "次新建的临时文件被别的程序锁住");
    add(taken_away, "次新建的临时文件随即被别的程序移走");
    add(came_and_went, "次名字上的临时文件刚出现又消失");
    return parts;
  }
};

// What stands at a temporary name that could not be made. 0: a temporary of
// another writer, take the next name; -1: nothing any more (it went between
// the try and the look), try another name; otherwise a failure of the save.
int look_at_taken_name(const std::string& name, const std::string& path) {
  struct stat st {};
  if (stat_at(name, st, false) != 0) {
    if (errno == ENOENT) return -1;
    fail("写入文件", path, errno);
  }
  if (S_ISREG(st.st_mode)) return 0;
  // Not ours to step around: someone put it there.
  fail_because("写入文件", path,
               std::string(S_ISDIR(st.st_mode) ? "临时文件的位置上有一个文件夹" : "临时文件的位置上有一个不是文件的项") +
                   "“" + name + "”");
}

void count_taken_name(const std::string& name, const std::string& path, attempts_met& met) {
  if (look_at_taken_name(name, path) == 0) ++met.taken;
  else ++met.came_and_went;
}

[[noreturn]] void fail_attempts(const std::string& path, const attempts_met& met) {
  fail_because("写入文件", path,
               "试了" + std::to_string(name_attempts) + "次都没能建立临时文件（" + met.text() + "）");
}

// Waits a short while for the lock of a file just made: a sweep that took it
// for stale before it was locked holds it for an instant. The error of the
// last try (see try_lock).
int lock_new_file(int fd) {
  int err = try_lock(fd);
  for (int i = 0; err == EWOULDBLOCK && i < 200; ++i) {
    ::usleep(1000);
    err = try_lock(fd);
  }
  return err;
}

// A named temporary of our own beside `target`, created new and held locked
// until the rename: a second writer of the same file takes another name
// instead of writing into ours, and the stale-temporary sweep leaves a held
// one alone. Where the file system keeps no locks the save goes on without:
// no sweep removes a temporary there before it is a day old.
temporary create_named(const std::string& target, const std::string& path, ::mode_t mode) {
  attempts_met met;
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    std::string name = attempt_name(target, attempt);
    const int fd = open_at(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno != EEXIST) fail_write(path, target, errno);
      count_taken_name(name, path, met);
      continue;
    }
    const int err = lock_new_file(fd);
    if (err == EWOULDBLOCK) {
      // Held by someone who is not a sweep: leave it to them.
      ::close(fd);
      ++met.held;
      continue;
    }
    if (err != 0) return {fd, std::move(name)};
    // Between the creation and the lock a sweep may have taken the new file,
    // unheld, for stale: it is ours only while locked under its name.
    struct stat mine {}, named {};
    if (::fstat(fd, &mine) == 0 && stat_at(name, named, false) == 0 && same_file(mine, named))
      return {fd, std::move(name)};
    ::close(fd);
    ++met.taken_away;
  }
  fail_attempts(path, met);
}

// An unnamed temporary in the folder of `target`, held locked; fd -1 where
// the file system (or the system) has none.
temporary create_unnamed(const std::string& target, const std::string& path, ::mode_t mode) {
#ifdef O_TMPFILE
  if (simulated_no_unnamed_temporaries) return {};
  // Its name is given through /proc at the commit.
  if (::access("/proc/self/fd", X_OK) != 0) return {};
  const int fd = open_at(split_path(target).first, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return {};
    fail_write(path, target, errno);
  }
  // Locked before it has a name, so that no sweep can ever take it once it
  // has one (no locks here: no sweep removes anything either).
  (void)try_lock(fd);
  return {fd, {}};
#else
  (void)target;
  (void)path;
  (void)mode;
  return {};
#endif
}

// Gives the unnamed temporary a name of our own beside `target`, to rename
// over it: the system cannot link a file over another.
void name_unnamed(temporary& t, const std::string& target, const std::string& path) {
  const std::string proc = "/proc/self/fd/" + std::to_string(t.fd);
  attempts_met met;
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    std::string name = attempt_name(target, attempt);
    const at_path to = at(name);
    if (::linkat(AT_FDCWD, proc.c_str(), to.dir, to.rel.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      t.name = std::move(name);
      return;
    }
    if (errno != EEXIST) fail_write(path, target, errno);
    count_taken_name(name, path, met);
  }
  fail_attempts(path, met);
}

// Removes what the temporary left and closes it (a named one is unlinked
// while still held, so that no sweep or writer can have its name by then).
void drop_temporary(temporary& t) {
  if (t.fd < 0) return;
  if (!t.name.empty()) unlink_at(t.name);
  ::close(t.fd);
  t.fd = -1;
}

// The mode a temporary may be given where the replaced file's access list
// could not be copied: with a list, the group bits of a file's mode are its
// mask, the most any named user or group may do, and they are narrowed to
// what the file's own group may do, so that nobody gains what the list gave
// only to some.
::mode_t mode_without_list(int fd, const std::string& proc_name, ::mode_t mode) {
  acl_t acl = fd >= 0 ? ::acl_get_fd(fd) : ::acl_get_file(proc_name.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return mode;
  ::mode_t group = 0;
  bool found = false;
  acl_entry_t e;
  for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &e) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    acl_permset_t perms;
    if (::acl_get_tag_type(e, &tag) != 0 || tag != ACL_GROUP_OBJ || ::acl_get_permset(e, &perms) != 0) continue;
    found = true;
    if (::acl_get_perm(perms, ACL_READ) == 1) group |= S_IRGRP;
    if (::acl_get_perm(perms, ACL_WRITE) == 1) group |= S_IWGRP;
    if (::acl_get_perm(perms, ACL_EXECUTE) == 1) group |= S_IXGRP;
  }
  ::acl_free(acl);
  // A list that says nothing of the group: the group keeps nothing.
  return (mode & ~static_cast<::mode_t>(S_IRWXG)) | (found ? (mode & group) : 0);
}

// The library's words of a copy that failed are not shown: the save goes on
// with what could be kept.
void quiet(struct error_context*, const char*, ...) {}
const char* unquoted(struct error_context*, const char* name) { return name; }

// The temporary takes the mode and the access list of the file `original`
// (the one it will replace, or the one it is a copy of) and its extended
// attributes (a user's comment, a tag of the
// desktop's), and its owner and group where this process may give them (a
// file of a user's, saved by root, stays the user's; a file only its owner
// may read stays so; a user given write by the list keeps it). A new file has
// the mode every new file of the process has (0666 as the umask and the
// folder's default access list narrow it). Done before a byte is written,
// so that nothing of the file is ever open to more users than the file itself
// was. Where the list cannot be copied the mode is never wider than the
// file's (see mode_without_list).
void keep_mode_and_owner(temporary& t, const std::string& original, const std::string& path) {
  struct stat old {}, mine {};
  if (stat_at(original, old) != 0 || !S_ISREG(old.st_mode) || ::fstat(t.fd, &mine) != 0) return;
  if (old.st_uid != mine.st_uid || old.st_gid != mine.st_gid) {
    // Another user's file can only be given by root; the group alone, by a
    // member of it.
    if (::fchown(t.fd, old.st_uid, old.st_gid) != 0 && old.st_gid != mine.st_gid)
      (void)::fchown(t.fd, static_cast<uid_t>(-1), old.st_gid);
  }
  // The list and the attributes are read from the file itself; one this
  // process may write but not read is reached through its name in /proc.
  fd_guard readable{open_at(original, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  fd_guard reached{readable.fd >= 0 ? -1 : open_at(original, O_PATH | O_CLOEXEC)};
  const std::string from = "/proc/self/fd/" + std::to_string(readable.fd >= 0 ? readable.fd : reached.fd);
  const std::string to = "/proc/self/fd/" + std::to_string(t.fd);
  struct error_context ctx = {quiet, unquoted, nullptr};
  bool list_kept = false;
  if (!simulated_no_access_lists) {
    if (readable.fd >= 0) list_kept = ::perm_copy_fd(from.c_str(), readable.fd, to.c_str(), t.fd, &ctx) == 0;
    else if (reached.fd >= 0) list_kept = ::perm_copy_file(from.c_str(), to.c_str(), &ctx) == 0;
  }
  // After the owner and the list: a change of owner may clear the set-id
  // bits, and setting a list sets no set-id bit. With the list copied, the
  // group bits of the mode are its mask, as they are the file's.
  const ::mode_t mode = list_kept ? old.st_mode & 07777 : mode_without_list(readable.fd, from, old.st_mode & 07777);
  if (::fchmod(t.fd, mode) != 0 && errno != EPERM && errno != EOPNOTSUPP) {
    const int err = errno;
    drop_temporary(t);
    fail("写入文件", path, err);
  }
  // Attributes this process may not read or set (another user's trusted.*,
  // a security label) are left out; the access list was copied above.
  if (readable.fd >= 0) (void)::attr_copy_fd(from.c_str(), readable.fd, to.c_str(), t.fd, nullptr, &ctx);
  else if (reached.fd >= 0) (void)::attr_copy_file(from.c_str(), to.c_str(), nullptr, &ctx);
}

// A temporary for a save of `path` (whose file is `target`), unnamed where
// the system offers it (a save killed half-way then leaves nothing behind),
// else named, with the mode and owner of `original`: the file it replaces,
// or the file it is a copy of. One that takes a file's rights is made with
// no rights beyond its owner's: a named one is
// in the folder from its creation, and anyone who opened it before it had
// the file's own mode would read what is written into it after. A new file
// is made 0666, as every program makes one, for the umask and the folder's
// default access list to narrow. Stale temporaries of `path` are removed
// first. Where the rename must fail (the file, or its folder, unchangeable
// or append-only) nothing is made: in an append-only folder the temporary
// could not be removed again.
temporary create_temporary(const std::string& target, const std::string& path, const std::string& original) {
  const long folder_flags = attribute_flags(split_path(target).first);
  const long file_flags = attribute_flags(target);
  constexpr long unreplaceable = FS_IMMUTABLE_FL | FS_APPEND_FL;
  if ((folder_flags > 0 && (folder_flags & unreplaceable)) || (file_flags > 0 && (file_flags & unreplaceable)))
    fail_write(path, target, EPERM);
  remove_stale_temporaries(path);
  struct stat st {};
  const ::mode_t mode = stat_at(original, st) == 0 && S_ISREG(st.st_mode) ? 0600 : 0666;
  temporary t = create_unnamed(target, path, mode);
  if (t.fd < 0) t = create_named(target, path, mode);
  watched("made", t.name, t.fd);
  keep_mode_and_owner(t, original, path);
  return t;
}

// 0, or the error of the first write that failed.
int write_all(int fd, std::string_view bytes) {
  watched("write", {}, fd);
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

std::atomic<long> disk_waits{0};

// `name`: the file or folder flushed, for the tests' watch.
int wait_for_disk(int fd, const std::string& name) {
  ++disk_waits;
  watched("sync", name, fd);
  if (const int err = simulated_disk_wait_error.load(); err != 0) {
    errno = err;
    return -1;
  }
  return ::fsync(fd);
}

// The rename itself reaches the disk only with its folder.
void sync_folder_of(const std::string& path) {
  const std::string folder = split_path(path).first;
  fd_guard dir{open_at(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) (void)wait_for_disk(dir.fd, folder);
}

}  // namespace

struct fresh_files_batch::state {
  std::vector<int> files;                          // the fresh files, open
  std::vector<std::string> names;                  // the names they were saved under
  std::vector<std::pair<dev_t, ino_t>> made;       // and which they are
  std::vector<std::pair<std::string, int>> folders;  // their folders, open
  std::thread flusher;
};

namespace {

fresh_files_batch::state* open_batch = nullptr;

// Whether a save of `target` has nothing to lose: a batch stands and no file
// stood there before it (`replaced` -1), or only one made in it (`replaced`
// its place in the batch).
bool saved_fresh(const std::string& target, int& replaced) {
  replaced = -1;
  if (!open_batch) return false;
  struct stat st {};
  if (stat_at(target, st) != 0) return errno == ENOENT;
  for (std::size_t i = 0; i < open_batch->made.size(); ++i)
    if (open_batch->made[i] == std::pair<dev_t, ino_t>(st.st_dev, st.st_ino)) {
      replaced = static_cast<int>(i);
      return true;
    }
  return false;
}

// The fresh file, renamed into place, kept open for the batch's pass; the
// batch's file it replaced is nothing to flush any more.
void keep_for_batch(int fd, const std::string& target, const std::string& path, int replaced) {
  fresh_files_batch::state& b = *open_batch;
  if (replaced >= 0) {
    ::close(b.files[static_cast<std::size_t>(replaced)]);
    b.files.erase(b.files.begin() + replaced);
    b.names.erase(b.names.begin() + replaced);
    b.made.erase(b.made.begin() + replaced);
  }
  struct stat st {};
  (void)::fstat(fd, &st);
  b.made.emplace_back(st.st_dev, st.st_ino);
  b.files.push_back(fd);
  b.names.push_back(path);
  const std::string folder = split_path(target).first;
  for (const auto& f : b.folders)
    if (f.first == folder) return;
  const int dir = open_at(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) b.folders.emplace_back(folder, dir);
}

// Flushes the files and then their folders: every file's writing is started
// first, so the waits overlap instead of following each other. What did not
// reach the disk is told through `tell`, as a failed save is: the files
// stand, but a power cut may take them.
void flush_batch(std::vector<int> files, std::vector<std::string> names,
                 std::vector<std::pair<std::string, int>> folders, std::function<void(const std::string&)> tell) {
  std::string failed;
  const auto note = [&](const char* what, const std::string& name, int err) {
    failed += std::string(what) + "“" + name + "”失败：" + error_reason(err) + "\n";
  };
  for (const int fd : files) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (wait_for_disk(files[i], names[i]) != 0) note("写入文件", names[i], errno);
    if (::close(files[i]) != 0) note("写入文件", names[i], errno);
  }
  for (const auto& [name, fd] : folders) {
    if (wait_for_disk(fd, name) != 0) note("写入文件夹", name, errno);
    ::close(fd);
  }
  if (!failed.empty() && tell)
    tell("新建的文件没有能写到磁盘上：\n" + failed +
         "它们现在还在，但断电或死机后可能丢失或不完整。请检查磁盘，处理好之后在程序中再保存一次。");
}

// Flushes the held temporary, names it if it has no name yet, renames it over
// `target` while still held (no sweep can take it in between) and closes it;
// on failure what it left is removed and io_error raised, naming `path`.
// Closes it in every case. A fresh file of a batch is flushed by the batch.
void finish_temporary(temporary& t, const std::string& target, const std::string& path, int err,
                      disk_wait wait = disk_wait::with_batch) {
  int replaced = -1;
  const bool fresh = err == 0 && wait == disk_wait::with_batch && saved_fresh(target, replaced);
  if (err == 0 && !fresh && wait_for_disk(t.fd, target) != 0) err = errno;
  if (err == 0 && t.name.empty()) {
    try {
      name_unnamed(t, target, path);
    } catch (...) {
      drop_temporary(t);
      throw;
    }
  }
  if (err == 0) {
    const at_path from = at(t.name), to = at(target);
    watched("rename", target, t.fd);
    if (::renameat(from.dir, from.rel.c_str(), to.dir, to.rel.c_str()) != 0) err = errno;
  }
  if (err != 0) {
    // The folder stands but our temporary is gone: someone took it away, and
    // "no such file" would tell the user nothing of that.
    struct stat st {}, folder {};
    const bool taken_away = err == ENOENT && stat_at(t.name, st, false) != 0 && errno == ENOENT &&
                            stat_at(split_path(target).first, folder) == 0;
    const std::string name = t.name;
    drop_temporary(t);
    if (taken_away) fail_because("写入文件", path, "临时文件“" + name + "”在换入前被别的程序移走");
    fail_write(path, target, err);
  }
  const int fd = t.fd;
  t.fd = -1;
  if (fresh) {
    keep_for_batch(fd, target, path, replaced);
    return;
  }
  if (::close(fd) != 0) fail("写入文件", path, errno);
  sync_folder_of(target);
}

}  // namespace

fresh_files_batch::fresh_files_batch() : state_(new state) {
  if (!open_batch) open_batch = state_;
}

fresh_files_batch::~fresh_files_batch() {
  finish_and_wait();
  delete state_;
}

void fresh_files_batch::finish(std::function<void(const std::string& why)> tell) {
  if (open_batch != state_) return;
  open_batch = nullptr;
  state_->made.clear();
  state_->flusher = std::thread(flush_batch, std::move(state_->files), std::move(state_->names),
                                std::move(state_->folders), std::move(tell));
  state_->files.clear();
  state_->names.clear();
  state_->folders.clear();
}

void fresh_files_batch::finish_and_wait(std::function<void(const std::string& why)> tell) {
  finish(std::move(tell));
  if (state_->flusher.joinable()) state_->flusher.join();
}

long disk_waits_for_test() { return disk_waits.load(); }

void watch_save_steps_for_test(std::function<void(const save_step&)> watch) { step_watch = std::move(watch); }

void simulate_disk_wait_error_for_test(int err) { simulated_disk_wait_error = err; }

void simulate_no_access_lists_for_test(bool none) { simulated_no_access_lists = none; }

bool make_folders(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat_at(path, st) == 0) return !path.empty() && S_ISDIR(st.st_mode);
  const std::string parent = split_path(path).first;
  if (parent != path && parent != "." && !make_folders(parent)) return false;
  const at_path a = at(path);
  return ::mkdirat(a.dir, a.rel.c_str(), 0777) == 0 || errno == EEXIST;
}

bool remove_file(const std::string& path) { return unlink_at(path) == 0; }

std::string folder_refuses_files(const std::string& folder) {
  const std::string f = folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  const std::string probe = f + "/.tesmira-write-test-" + std::to_string(::getpid());
#ifdef O_TMPFILE
  if (const int fd = open_at(f, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) {
    ::close(fd);
    return {};
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return write_refusal(errno, probe);
  }
#endif
  const int fd = open_at(probe, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return write_refusal(errno, probe);
  ::close(fd);
  unlink_at(probe);
  return {};
}

void write_file_atomically(const std::string& path, std::string_view bytes, disk_wait wait) {
  const std::string target = file_replaced_by_save(path);
  temporary t = create_temporary(target, path, target);
  finish_temporary(t, target, path, write_all(t.fd, bytes), wait);
}

void write_copy_atomically(const std::string& path, std::string_view bytes, const std::string& original,
                           disk_wait wait) {
  const std::string target = file_replaced_by_save(path);
  temporary t = create_temporary(target, path, original);
  finish_temporary(t, target, path, write_all(t.fd, bytes), wait);
}

atomic_file_writer::atomic_file_writer(std::string path)
    : path_(std::move(path)), target_(file_replaced_by_save(path_)) {
  temporary t = create_temporary(target_, path_, target_);
  fd_ = t.fd;
  tmp_ = std::move(t.name);
}

atomic_file_writer::~atomic_file_writer() {
  temporary t{fd_, tmp_};
  drop_temporary(t);
}

void atomic_file_writer::write(std::string_view bytes) {
  if (fd_ < 0) fail("写入文件", path_, EBADF);
  if (const int err = write_all(fd_, bytes); err != 0) fail("写入文件", path_, err);
}

void atomic_file_writer::commit() {
  if (fd_ < 0) fail("写入文件", path_, EBADF);
  temporary t{fd_, tmp_};
  fd_ = -1;
  finish_temporary(t, target_, path_, 0);
}

}  // namespace tesmira

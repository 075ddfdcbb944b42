#pragma once
// Whole-file byte I/O: read a file whole, write one whole through a temporary
// file beside the file it replaces and a rename, and files of fixed-size records with no
// header. A failure raises io_error with a Chinese message naming the file; a
// failed write leaves the old file as it was.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tesmira {

class io_error : public std::runtime_error {
 public:
  io_error(const std::string& message, std::string path)
      : std::runtime_error(message), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The io_error of a file larger than its kind can be: `size` bytes at least.
class file_too_large : public io_error {
 public:
  file_too_large(const std::string& message, std::string path, std::uint64_t size)
      : io_error(message, std::move(path)), size_(size) {}
  std::uint64_t size() const { return size_; }

 private:
  std::uint64_t size_;
};

// The reason an error number stands for, in the words every box of the
// program uses ("磁盘空间不足"); "系统错误 N" only for one it has no words for.
std::string error_reason(int err);

// The text of an io_error about `path` without the quoted path itself, for a
// message that names the file once on its own.
std::string reason_without_path(const std::string& why, const std::string& path);

// The folder this process locked (app_dir, `name`), kept by its descriptor
// `fd` (the caller's, open until stop_keeping_folder): from now on every
// read, save, removal and folder made by this layer under that name goes
// through the descriptor, so that it stays in the folder the process locked
// when the folder is moved, or its name given to another folder another copy
// runs on. One folder at a time.
void keep_folder_by_descriptor(const std::string& name, int fd);
void stop_keeping_folder();

// The folders of `path` that are missing, made (as mkdir -p); false when one
// could not be made (the save into it then says why).
bool make_folders(const std::string& path);

// Removes the file `path` names (a link itself, not what it leads to); false
// where nothing was removed.
bool remove_file(const std::string& path);

// Why no file can be made in `folder` ("" when one can): a file is made
// there and dropped, without waiting for the disk, since nothing of it is
// kept.
std::string folder_refuses_files(const std::string& folder);

// True when `path` names an existing regular file (a folder is not a file).
// Without `through_links` a link is not one, whatever it leads to.
bool file_exists(const std::string& path, bool through_links = true);

// True when anything stands at `path`: a file, a folder, a link (even one
// leading nowhere).
bool path_exists(const std::string& path);

// True when nothing at all stands at `path`: the system says there is no
// such file or folder. Any other failure to look (no access on the way, a
// drive that is gone) leaves it unknown, and unknown is not nothing: a file
// that may stand there is never made anew over it. With `through_links` a
// link that leads nowhere counts as nothing too (a save through it makes the
// file it names).
bool nothing_at(const std::string& path, bool through_links = false);

// True when both names lead to one and the same file.
bool same_file(const std::string& a, const std::string& b);

// The size of the regular file `path` names; 0 for anything else.
std::uint64_t regular_file_size(const std::string& path);

// A path the user chose (in a file dialog) as this layer must take it: by
// its own name. Only where it lies under the kept folder's name and that
// name leads to another folder by now (the kept one moved, another copy's
// folder in its place) does it differ from the path given: the same name
// with its leading '/' doubled, which the system reads as the name itself
// and the kept folder never takes as its own.
std::string by_own_name(const std::string& path);

// The name a save writes for the name the user chose: `extension` (".txt")
// added unless the name holds it already, anywhere and in that case
// ("a.txt.bak" stays, "a.TXT" becomes "a.TXT.txt"). A name that ends in '/'
// names a folder (names_a_folder) and gets none: it is refused as one.
std::string name_with_extension(std::string_view chosen, std::string_view extension);
bool names_a_folder(std::string_view name);
// The refusal of a save to such a name, naming it as it was given.
std::string folder_name_refusal(const std::string& name);

// A text as the user reads it: each path by_own_name gave its doubled '/'
// written as the user chose it. Every box and question shows its text
// through this (dialogs), so no text of one carries the mark.
std::string as_user_reads(std::string text);

// What stands at `path` where a folder should, named for a box
// ("“/a/database”是一个普通文件，不是文件夹", a pipe, a device, a link to
// one or a link leading nowhere); "" where a folder stands there (itself or
// through links) or nothing at all. The saves and reads name a folder of
// their path so where they fail on it.
std::string not_a_folder(const std::string& path);

// What of `needs` (R_OK to list it, W_OK to make files in it, X_OK to enter
// it) the running user may not do with the folder `path`, as the system
// judges this process's user (a folder of its own whose mode leaves the
// owner out too), and those rights in the words of a box:
// "没有进入和读取文件夹“/a/save”的权限". Nothing where it may, where nothing
// or no folder stands there (not_a_folder names that), or where something
// other than its rights stops it (a read-only drive: the save says why).
struct folder_refusal {
  int refused = 0;
  std::string words;
};
folder_refusal folder_access_refusal(const std::string& path, int needs);

// The bound of a read that names none: above every file the program reads
// whole. Each reader of a kind of file passes the largest that kind can be.
inline constexpr std::uint64_t any_file_limit = 1ull << 30;

// The whole content of the file; io_error when it cannot be opened or read,
// is no regular file (a device or a pipe would be read for ever);
// file_too_large when it holds more than `limit` bytes, the largest file of
// its kind: nothing past that is read.
std::string read_whole_file(const std::string& path, std::uint64_t limit = any_file_limit);

// The first `count` bytes of the file at most (all of it when it is
// shorter), read as read_whole_file reads but never past them: a file of a
// kind whose header says how much of it counts (a picture) costs that alone,
// however long the file. The errors of read_whole_file but file_too_large.
std::string read_file_start(const std::string& path, std::uint64_t count);

// The same file read in blocks of at most a megabyte, each handed to `take`
// as it comes, so that a large file never stands in memory whole; the same
// errors, file_too_large before a byte is read when the file is larger than
// `limit`.
void read_file_blocks(const std::string& path, std::uint64_t limit,
                      const std::function<void(std::string_view block)>& take);

// What the read of a file found, kept for the steps that later write it
// whole. A file that stood but could not be read, or was refused, holds what
// the program never had: no step that did not read it again writes over it.
// The refusal is remembered from the read, never tested again at the write
// (by then the file may read, and would be replaced by the empty lines that
// stood in for it).
class file_read_state {
 public:
  // Read whole (or not there): later steps may write it.
  void read() { refusal_.clear(); }
  // Not taken; `why` names the file and the reason.
  void refuse(std::string why) { refusal_ = std::move(why); }
  bool refused() const { return !refusal_.empty(); }
  // Whether a write over `path` must still be refused, asked where the write
  // is decided. Nothing standing there any more holds nothing to lose: the
  // refusal ends with the file. One that stands, even one that reads by now,
  // still holds what the program never took.
  bool refuses_write_over(const std::string& path) {
    if (refused() && !path_exists(path)) read();
    return refused();
  }
  const std::string& refusal() const { return refusal_; }

 private:
  std::string refusal_;
};

// The first name a save of `path` gives its temporary file (path +
// ".tesmira.tmp"; while another writer holds that one, path +
// ".tesmira.<random digits>.tmp"). Where that would be longer than the file
// system allows, the file's name in it is cut and followed by "~" and a hash
// of the whole name. Only names of this pattern are ever swept. A save
// through a link names its temporary after the file the link leads to.
std::string temporary_name_for(const std::string& path);

// Writes `bytes` to a new temporary file beside the file `path` leads to
// (itself, or where its links lead: a link stays a link, and a link that
// leads nowhere makes the file it names), flushes it to disk, gives it the
// replaced file's mode, access list and extended attributes (and its owner
// and group where this process may),
// renames it over that file and flushes the folder. The temporary is unnamed
// until it is whole where the file system offers that, else made under a
// name of temporary_name_for's pattern. On any failure the temporary file is
// removed, the file is untouched and io_error is raised, naming `path`. A
// name that holds no regular file (a folder, a pipe, a socket, a device, or
// a link to one) is refused before anything is made or written. A
// stale temporary of the file (left by a killed save: no writer holds it, or,
// where the file system keeps no locks, no one has written to it for a day)
// is removed first. `wait`: see disk_wait.
enum class disk_wait {
  with_batch,     // a file made anew while a fresh_files_batch stands waits for its pass
  before_return,  // on the disk, the file and its name, before the call returns
};
void write_file_atomically(const std::string& path, std::string_view bytes, disk_wait wait = disk_wait::with_batch);

// The same save of `bytes` at `path`, with the mode, owner, group, access
// list and extended attributes of the file `original` in place of those of
// the file it replaces: a copy of `original` kept under another name is
// open to nobody it was not open to, from the temporary's creation on.
void write_copy_atomically(const std::string& path, std::string_view bytes, const std::string& original,
                           disk_wait wait = disk_wait::with_batch);

// While one stands, a save that makes a file where none stood (or replaces
// one made so in it) does not wait for the disk: there is nothing to lose
// there, and a first start makes a dozen such files (the kinds, a history,
// the settings, the formula sets) that would each wait for the disk before
// the main window came. finish() makes them durable together, one pass of
// the disk in the background (the same data at stake, the window comes at
// once); the object's end waits for it. A save that replaces a file that
// stood before waits for the disk as always, before its rename, so a crash
// never leaves a torn file where a whole one was. One at a time.
class fresh_files_batch {
 public:
  fresh_files_batch();
  ~fresh_files_batch();
  fresh_files_batch(const fresh_files_batch&) = delete;
  fresh_files_batch& operator=(const fresh_files_batch&) = delete;

  // Ends the batch: later saves wait for the disk each, and the files made
  // in it are flushed to disk in the background. Where one of them (or its
  // folder) could not be flushed, `tell` is called, on the flushing thread,
  // with the message naming each and why.
  void finish(std::function<void(const std::string& why)> tell = {});
  // finish(), and waits until they are on disk.
  void finish_and_wait(std::function<void(const std::string& why)> tell = {});

  struct state;  // the layer's own

 private:
  state* state_;
};

// For tests only: how many times the saves of this process have waited for
// the disk so far (a file's data or a folder flushed).
long disk_waits_for_test();

// For tests only: `watch` (none: empty) sees each step of every save of this
// process as it is taken: "made" (the temporary just created, `fd` open on
// it, `name` its name, "" while unnamed), "write" (before each write into
// it), "sync" (`name` flushed to disk: the file it becomes, or a folder) and
// "rename" (it is renamed over `name`). It may be called on the thread of a
// batch's flush.
struct save_step {
  const char* step;
  std::string name;
  int fd;
};
void watch_save_steps_for_test(std::function<void(const save_step&)> watch);

// For tests only: every wait for the disk fails with `err` (0: none fails),
// as a failing disk answers EIO.
void simulate_disk_wait_error_for_test(int err);

// For tests only: the access lists of replaced files cannot be copied, as
// on a file system that keeps none for the temporary.
void simulate_no_access_lists_for_test(bool none);

// For tests only: this process's saves and sweeps meet what some file
// systems answer. `lock_error` nonzero: every lock is refused with it (as an
// NFS mount without its lock service answers ENOLCK); `unnamed_temporaries`
// false: no unnamed temporaries, as on file systems without O_TMPFILE.
void simulate_file_system_for_test(int lock_error, bool unnamed_temporaries);

// The stale temporaries of `path` (beside it, and beside the file it leads
// to), or of every file in `folder` (and of the files its links lead to),
// removed.
void remove_stale_temporaries(const std::string& path);
void remove_stale_temporaries_in(const std::string& folder);

// The same for a file written piece by piece, so that a large file never has
// to be held in memory whole: the pieces go to a temporary file of its own,
// held locked, as they come; commit() flushes it to disk, renames it over
// the file `path` leads to and flushes the folder (as write_file_atomically).
// Without a
// commit (an exception on the way, say) the temporary file is removed and
// `path` stays as it was. io_error on any failure, naming `path`.
class atomic_file_writer {
 public:
  explicit atomic_file_writer(std::string path);
  ~atomic_file_writer();
  atomic_file_writer(const atomic_file_writer&) = delete;
  atomic_file_writer& operator=(const atomic_file_writer&) = delete;

  void write(std::string_view bytes);
  void commit();

 private:
  std::string path_;
  std::string target_;  // the file `path_` leads to
  std::string tmp_;
  int fd_ = -1;
};

// Every whole record of a file of fixed-size records (a trailing partial
// record is ignored); io_error when the file cannot be opened or read, or
// holds more than `limit` bytes (as read_whole_file).
template <class Record>
std::vector<Record> read_records(const std::string& path, std::uint64_t limit = any_file_limit) {
  static_assert(std::is_trivially_copyable_v<Record>);
  static_assert(std::endian::native == std::endian::little, "record files are little-endian");
  const std::string bytes = read_whole_file(path, limit);
  std::vector<Record> out(bytes.size() / sizeof(Record));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Record));
  return out;
}

// Writes n records whole (atomically, as write_file_atomically).
template <class Record>
void write_records(const std::string& path, const Record* records, std::size_t n) {
  static_assert(std::is_trivially_copyable_v<Record>);
  static_assert(std::endian::native == std::endian::little, "record files are little-endian");
  write_file_atomically(path, std::string_view(reinterpret_cast<const char*>(records), n * sizeof(Record)));
}

template <class Record>
void write_records(const std::string& path, const std::vector<Record>& records) {
  write_records(path, records.data(), records.size());
}

}  // namespace tesmira

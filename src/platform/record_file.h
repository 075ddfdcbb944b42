#pragma once
// Whole-file byte I/O: read a file whole, write one whole through a temporary
// file in the same folder and a rename, and files of fixed-size records with no
// header. A failure raises io_error with a Chinese message naming the file; a
// failed write leaves the old file as it was.

#include <bit>
#include <cstddef>
#include <cstring>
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

// The text of an io_error about `path` without the quoted path itself, for a
// message that names the file once on its own.
std::string reason_without_path(const std::string& why, const std::string& path);

// True when `path` names an existing regular file (a folder is not a file).
bool file_exists(const std::string& path);

// True when anything stands at `path`: a file, a folder, a link (even one
// leading nowhere).
bool path_exists(const std::string& path);

// The whole content of the file; io_error when it cannot be opened or read.
std::string read_whole_file(const std::string& path);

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

// The name of the temporary file that write_file_atomically writes first
// (path + ".tesmira.tmp"; while another writer holds that one,
// path + ".tesmira.<n>.tmp"). Only names of this pattern are ever swept.
std::string temporary_name_for(const std::string& path);

// Writes `bytes` to a new temporary file beside `path`, flushes it to disk,
// renames it over `path` and flushes the folder. On any failure the
// temporary file is removed, `path` is untouched and io_error is raised. A
// stale temporary of `path` (left by a killed save: no writer holds it) is
// removed first.
void write_file_atomically(const std::string& path, std::string_view bytes);

// The stale temporaries of `path`, or of every file in `folder`, removed.
void remove_stale_temporaries(const std::string& path);
void remove_stale_temporaries_in(const std::string& folder);

// The same for a file written piece by piece, so that a large file never has
// to be held in memory whole: the pieces go to a temporary file of its own,
// held locked, as they come; commit() flushes it to disk, renames it over
// `path` and flushes the folder. Without a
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
  std::string tmp_;
  int fd_ = -1;
};

// Every whole record of a file of fixed-size records (a trailing partial
// record is ignored); io_error when the file cannot be opened or read.
template <class Record>
std::vector<Record> read_records(const std::string& path) {
  static_assert(std::is_trivially_copyable_v<Record>);
  static_assert(std::endian::native == std::endian::little, "record files are little-endian");
  const std::string bytes = read_whole_file(path);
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

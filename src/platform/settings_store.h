#pragma once
// The per-user settings store that stands in for the registry key
// software\brvsettings under HKEY_CURRENT_USER. Each key is a section of a small
// INI-like file, settings.ini in the store's folder, and every value carries
// its type ("int:" or "str:"), so that a value read as the wrong type reads as
// missing. Every write rewrites the file atomically at once, as a registry
// write is immediate. The store owns only its heading, the lines that open a
// key and the values of its form: every other byte of the file (comments,
// blank lines, carriage returns, lines of other programs) is written back as
// it was read.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tesmira {

inline constexpr const char* settings_key = "software\\brvsettings";

class settings_store {
 public:
  // `folder` holds settings.ini; it is created on the first write.
  explicit settings_store(std::string folder);

  // $XDG_CONFIG_HOME/tesmira, else $HOME/.config/tesmira, else ./.config/tesmira.
  static std::string default_folder();
  const std::string& file_path() const { return file_path_; }

  // Opens `key`; with create a missing key is made (and written). The file
  // is parsed once and read again only when it changed since this store last
  // read or wrote it (another copy of the program, an editor), so a large
  // file costs one read a run, not one a key. False when the key is missing and create is false. A file
  // that is there but cannot be read (a folder in its place, no permission)
  // reads as empty and is never written while it stays so: a key made is
  // made in memory only, and every write raises io_error.
  bool open_key(const std::string& key, bool create);
  // Why the file could not be read at the last open_key (the read error,
  // naming the file), "" when it was read or is not there at all.
  const std::string& unreadable() const { return unreadable_; }
  void close_key();
  bool is_open() const { return open_; }

  // Reads and writes of the open key; without an open key every value is
  // missing and writes raise std::logic_error. Writes raise io_error when the
  // file cannot be written (the old file stays).
  bool value_exists(const std::string& name) const;
  std::optional<std::int32_t> read_integer(const std::string& name) const;
  std::optional<std::string> read_string(const std::string& name) const;
  void write_integer(const std::string& name, std::int32_t value);
  void write_string(const std::string& name, const std::string& value);
  // A file changed by someone else since it was read is read again before
  // the write, so the write keeps what they wrote.
  // Values that belong together, written with one rewrite of the file: a
  // failure leaves none of them, in the file or in memory.
  void write_integers(const std::vector<std::pair<std::string, std::int32_t>>& values);

 private:
  struct value {
    bool is_integer = false;
    std::int32_t integer = 0;
    std::string text;
    // The line of lines_ that holds it (the last, where the file gives it
    // twice); npos while the file does not hold it yet.
    std::size_t line = static_cast<std::size_t>(-1);
  };
  using section = std::map<std::string, value>;

  // What stands at the file's path, to tell whether it changed: its file
  // (device, inode), size and change times; none for nothing there.
  struct stamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified_s = 0, modified_ns = 0, changed_s = 0, changed_ns = 0;
    bool operator==(const stamp&) const = default;
  };
  stamp stamp_now() const;
  // Parses the file when it was never read, could not be read, or changed.
  void refresh();
  void load();
  void store();
  void put(const std::vector<std::pair<std::string, value>>& values);
  const section* current() const;
  section& current_for_write();

  std::string folder_;
  std::string file_path_;
  std::map<std::string, section> sections_;
  // The file as read, line by line, each with its own line end. The store
  // owns its heading, the lines that open a key and the values it reads;
  // every other line (comments, blank lines, values of another form, text a
  // user or another version added, with its carriage returns) goes back as
  // it was read.
  struct file_line {
    enum class role { kept, heading, key, value };
    role what = role::kept;
    std::string bytes;  // kept: the line and its line end as read
    std::string key;    // key and value: the key the line belongs to
    std::string name;   // value: its name
  };
  std::vector<file_line> lines_;
  // A byte-order mark the file began with, written back before it.
  std::string mark_;
  std::string key_;
  bool open_ = false;
  std::string unreadable_;
  // The file as this store last read or wrote it; unset before the first read.
  std::optional<stamp> stamp_;
};

}  // namespace tesmira

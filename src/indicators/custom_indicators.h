#pragma once
// The saved custom indicators of the indicator-management page,
// save/selfzb.txt: one indicator a line, the formula, eight blanks, the name,
// the line trimmed at both ends (so a line without a name is the formula
// alone). GBK, CR LF, rewritten whole after every change so that the file
// always holds exactly the list, in list order. The formula-input dialog reads
// the same file.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tesmira {

// A name is stored in GBK: one with a character GBK has no code for would be
// saved as "?" and is refused at entry with this message.
bool custom_indicator_name_storable(const std::string& name);
inline constexpr const char* custom_indicator_name_refused_message =
    "指标命名中含有无法保存的字符（如表情符号或部分外文），请修改";

// formula + eight blanks + name, trimmed at both ends.
std::string custom_indicator_line(const std::string& formula, const std::string& name);

// A saved line split at its first blank: the formula, and the rest with its
// leading blanks removed (empty for a line without a blank).
std::pair<std::string, std::string> split_custom_indicator_line(const std::string& line);

class custom_indicator_list {
 public:
  explicit custom_indicator_list(std::string app_dir) : app_dir_(std::move(app_dir)) {}

  // The file's lines, one item a line; a missing file gives an empty list.
  // A file that exists but cannot be read raises io_error, and the list then
  // refuses to write it (every change raises io_error, kept in the list), so
  // that the indicators in that file are not replaced by the new ones.
  void load();
  const std::vector<std::string>& items() const { return items_; }

  // Each change is made to the list first and then written; a failed write
  // raises io_error with the change kept in the list. Indices are 0-based; an
  // index outside the list changes nothing and writes nothing (false).
  void add(const std::string& formula, const std::string& name);
  bool modify(std::size_t index, const std::string& formula, const std::string& name);
  bool remove(std::size_t index);
  // Rewrites the file whole with every item. A line read from the file and
  // not changed since is written back byte for byte, even bytes that are no
  // GBK text (which the list shows replaced).
  void save() const;

 private:
  std::string app_dir_;
  std::vector<std::string> items_;
  // The bytes of items_[i] as read from the file; empty for a line the
  // program built (an empty line read stays empty either way).
  std::vector<std::optional<std::string>> read_bytes_;
  bool unreadable_ = false;
};

}  // namespace tesmira

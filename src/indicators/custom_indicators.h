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

#include "platform/record_file.h"

namespace tesmira {

// The refusal of a name the file's GBK cannot hold, naming the character;
// "" for a name that can be saved.
std::string custom_indicator_name_fault(const std::string& name);

// The start's box about a save/selfzb.txt that cannot be read (`why`: the
// read error), naming the file once.
std::string custom_indicators_unread_message(const std::string& app_dir, const std::string& why);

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
  // refuses to write it (every change raises io_error and is not made), so
  // that the indicators in that file are not replaced by the new ones.
  void load();
  const std::vector<std::string>& items() const { return items_; }

  // Each change is written at once; a failed write raises io_error and takes
  // the change back, so the list always agrees with the file. Indices are
  // 0-based; an index outside the list changes nothing and writes nothing
  // (false).
  void add(const std::string& formula, const std::string& name);
  bool modify(std::size_t index, const std::string& formula, const std::string& name);
  bool remove(std::size_t index);
  // Rewrites the file whole with every item. A line read from the file and
  // not changed since is written back byte for byte, even bytes that are no
  // GBK text (which the list shows replaced). A file whose read failed is
  // written only once nothing stands there any more.
  void save();

 private:
  std::string app_dir_;
  std::vector<std::string> items_;
  // The bytes of items_[i] as read from the file; empty for a line the
  // program built (an empty line read stays empty either way).
  std::vector<std::optional<std::string>> read_bytes_;
  file_read_state file_;

  template <class Change>
  void change_and_save(Change change);
};

}  // namespace tesmira

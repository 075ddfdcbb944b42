#include "indicators/custom_indicators.h"

#include <filesystem>

#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "shell/fzsr_items.h"

namespace tesmira {

namespace {

std::string trim_blanks(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

}  // namespace

std::string custom_indicator_line(const std::string& formula, const std::string& name) {
  return trim_blanks(formula + "        " + name);
}

std::pair<std::string, std::string> split_custom_indicator_line(const std::string& line) {
  const auto blank = line.find(' ');
  if (blank == std::string::npos) return {line, std::string()};
  const std::string rest = line.substr(blank + 1);
  const auto b = rest.find_first_not_of(' ');
  return {line.substr(0, blank), b == std::string::npos ? std::string() : rest.substr(b)};
}

bool custom_indicator_name_storable(const std::string& name) { return gbk_to_utf8(utf8_to_gbk(name)) == name; }

void custom_indicator_list::load() {
  items_.clear();
  read_bytes_.clear();
  unreadable_ = false;
  const std::string path = custom_indicator_path(app_dir_);
  // Only nothing at all there is a missing file: a folder or a link to a
  // drive that is gone in its place cannot be read and must not be replaced.
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return;
  std::string bytes;
  try {
    bytes = read_whole_file(path);
  } catch (const io_error&) {
    unreadable_ = true;
    throw;
  }
  for (std::string& line : split_lines(bytes)) {
    items_.push_back(gbk_to_utf8(line));
    read_bytes_.emplace_back(std::move(line));
  }
}

void custom_indicator_list::add(const std::string& formula, const std::string& name) {
  items_.push_back(custom_indicator_line(formula, name));
  read_bytes_.emplace_back(std::nullopt);
  save();
}

bool custom_indicator_list::modify(std::size_t index, const std::string& formula, const std::string& name) {
  if (index >= items_.size()) return false;
  items_[index] = custom_indicator_line(formula, name);
  read_bytes_[index].reset();
  save();
  return true;
}

bool custom_indicator_list::remove(std::size_t index) {
  if (index >= items_.size()) return false;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  read_bytes_.erase(read_bytes_.begin() + static_cast<std::ptrdiff_t>(index));
  save();
  return true;
}

void custom_indicator_list::save() const {
  const std::string path = custom_indicator_path(app_dir_);
  if (unreadable_)
    throw io_error("文件 " + path + " 无法读取，为免覆盖其中已保存的自定义指标，本次修改没有写入文件", path);
  // The first saved indicator may be the first file of save/.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string bytes;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    bytes += read_bytes_[i] ? *read_bytes_[i] : utf8_to_gbk(items_[i]);
    bytes += "\r\n";
  }
  write_file_atomically(path, bytes);
}

}  // namespace tesmira

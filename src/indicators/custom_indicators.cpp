#include "indicators/custom_indicators.h"

#include <filesystem>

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

void custom_indicator_list::load() {
  items_.clear();
  if (auto lines = read_custom_indicators(app_dir_)) items_ = std::move(*lines);
}

void custom_indicator_list::add(const std::string& formula, const std::string& name) {
  items_.push_back(custom_indicator_line(formula, name));
  save();
}

bool custom_indicator_list::modify(std::size_t index, const std::string& formula, const std::string& name) {
  if (index >= items_.size()) return false;
  items_[index] = custom_indicator_line(formula, name);
  save();
  return true;
}

bool custom_indicator_list::remove(std::size_t index) {
  if (index >= items_.size()) return false;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  save();
  return true;
}

void custom_indicator_list::save() const {
  const std::string path = custom_indicator_path(app_dir_);
  // The first saved indicator may be the first file of save/.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  write_gbk_lines(path, items_);
}

}  // namespace tesmira

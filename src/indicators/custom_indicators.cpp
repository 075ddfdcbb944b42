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

std::string custom_indicators_unread_message(const std::string& app_dir, const std::string& why) {
  const std::string path = custom_indicator_path(app_dir);
  return "不能读取自定义指标文件 " + path + "（" + reason_without_path(why, path) +
         "），其中保存的自定义指标暂不能使用；为免覆盖该文件，自定义指标的添加、修改和删除都不能保存。"
         "处理好这个文件后重新启动程序，它就会重新读入。";
}

std::string custom_indicator_name_fault(const std::string& name) { return outside_gbk_message("指标命名", name); }

void custom_indicator_list::load() {
  items_.clear();
  read_bytes_.clear();
  file_.read();
  const std::string path = custom_indicator_path(app_dir_);
  // Only nothing at all there is a missing file: a folder or a link to a
  // drive that is gone in its place cannot be read and must not be replaced.
  if (nothing_at(path)) return;
  std::string bytes;
  try {
    bytes = read_whole_file(path, text_file_limit);
  } catch (const io_error& e) {
    file_.refuse(e.what());
    throw;
  }
  const text_bytes text = skip_utf8_mark(bytes);
  for (std::string& line : split_lines(text.bytes)) {
    items_.push_back(text_line_to_utf8(line, text.utf8));
    // A UTF-8 file is written back as the GBK of what the list shows.
    if (text.utf8) read_bytes_.emplace_back(std::nullopt);
    else read_bytes_.emplace_back(std::move(line));
  }
}

void custom_indicator_list::add(const std::string& formula, const std::string& name) {
  change_and_save([&] {
    items_.push_back(custom_indicator_line(formula, name));
    read_bytes_.emplace_back(std::nullopt);
  });
}

bool custom_indicator_list::modify(std::size_t index, const std::string& formula, const std::string& name) {
  if (index >= items_.size()) return false;
  change_and_save([&] {
    items_[index] = custom_indicator_line(formula, name);
    read_bytes_[index].reset();
  });
  return true;
}

bool custom_indicator_list::remove(std::size_t index) {
  if (index >= items_.size()) return false;
  change_and_save([&] {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    read_bytes_.erase(read_bytes_.begin() + static_cast<std::ptrdiff_t>(index));
  });
  return true;
}

template <class Change>
void custom_indicator_list::change_and_save(Change change) {
  // A change the file did not take is taken back: the list never shows a
  // line as saved that is not in the file.
  auto items = items_;
  auto bytes = read_bytes_;
  change();
  try {
    save();
  } catch (...) {
    items_ = std::move(items);
    read_bytes_ = std::move(bytes);
    throw;
  }
}

void custom_indicator_list::save() {
  const std::string path = custom_indicator_path(app_dir_);
  // The list is read when 指标管理 is made, at the start only.
  if (file_.refuses_write_over(path))
    throw io_error("自定义指标文件 " + path +
                       " 不能读取，为免覆盖其中已保存的自定义指标，本次修改没有保存。处理好这个文件后重新启动程序，"
                       "它就会重新读入。",
                   path);
  // The first saved indicator may be the first file of save/.
  make_folders(std::filesystem::path(path).parent_path().string());
  std::string bytes;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    bytes += read_bytes_[i] ? *read_bytes_[i] : utf8_to_gbk(items_[i]);
    bytes += "\r\n";
  }
  write_file_atomically(path, bytes);
}

}  // namespace tesmira

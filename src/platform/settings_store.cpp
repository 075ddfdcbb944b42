#include "platform/settings_store.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

// Backslash escapes keep every key, name and value on one line and keep '='
// out of names.
std::string escape(const std::string& s, bool is_name) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '=':
        if (is_name) out += "\\=";
        else out += c;
        break;
      default: out += c;
    }
  }
  return out;
}

std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Position of the first '=' not escaped by a backslash, or npos.
std::size_t name_end(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') ++i;
    else if (line[i] == '=') return i;
  }
  return std::string_view::npos;
}

}  // namespace

settings_store::settings_store(std::string folder)
    : folder_(std::move(folder)), file_path_((std::filesystem::path(folder_) / "settings.ini").string()) {}

std::string settings_store::default_folder() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return (std::filesystem::path(x) / "tesmira").string();
  if (const char* h = std::getenv("HOME"); h && *h) return (std::filesystem::path(h) / ".config" / "tesmira").string();
  return (std::filesystem::path(".config") / "tesmira").string();
}

namespace {
constexpr const char* file_heading = "; Tesmira settings: [key], then name=int:<integer> or name=str:<text>";
}  // namespace

void settings_store::load() {
  sections_.clear();
  kept_lines_.clear();
  unreadable_.clear();
  // Only nothing at all of that name is a missing file; anything else that
  // cannot be read holds settings this run never saw.
  if (!path_exists(file_path_)) return;
  std::string bytes;
  try {
    bytes = read_whole_file(file_path_, text_file_limit);
  } catch (const io_error& e) {
    unreadable_ = e.what();
    return;
  }
  const std::string_view text = skip_utf8_mark(bytes).bytes;
  // Lines this program does not understand (comments, values of another
  // form, text a user or another version added) are kept where they stood,
  // so a write of one value never drops them.
  section* cur = nullptr;
  std::vector<std::string>* kept = &kept_lines_[std::string()];
  for (const std::string& line : split_lines(text)) {
    if (line == file_heading) continue;
    if (line.empty() || line[0] == ';') {
      if (!line.empty()) kept->push_back(line);
      continue;
    }
    if (line[0] == '[') {
      const std::size_t close = line.rfind(']');
      if (close == std::string::npos || close == 0) {
        cur = nullptr;
        kept->push_back(line);
        continue;
      }
      const std::string key = unescape(std::string_view(line).substr(1, close - 1));
      cur = &sections_[key];
      kept = &kept_lines_[section_tag + key];
      continue;
    }
    const std::size_t eq = name_end(line);
    value v;
    bool known = cur && eq != std::string::npos;
    if (known) {
      const std::string_view rest = std::string_view(line).substr(eq + 1);
      if (rest.starts_with("int:")) {
        const auto n = try_to_int(rest.substr(4));
        known = n.has_value();
        v.is_integer = true;
        v.integer = n.value_or(0);
      } else if (rest.starts_with("str:")) {
        v.text = unescape(rest.substr(4));
      } else {
        known = false;
      }
    }
    if (!known) {
      kept->push_back(line);
      continue;
    }
    (*cur)[unescape(std::string_view(line).substr(0, eq))] = std::move(v);
  }
}

void settings_store::store() const {
  if (!unreadable_.empty())
    throw io_error("设置文件 " + file_path_ + " 不能读取（" + reason_without_path(unreadable_, file_path_) +
                       "），为免覆盖其中保存的设置，本次修改没有写入文件。",
                   file_path_);
  std::string text = std::string(file_heading) + "\n";
  auto add_kept = [&](const std::string& where) {
    if (auto it = kept_lines_.find(where); it != kept_lines_.end())
      for (const std::string& line : it->second) text += line + "\n";
  };
  add_kept(std::string());
  for (const auto& [key, values] : sections_) {
    text += "[" + escape(key, false) + "]\n";
    for (const auto& [name, v] : values) {
      text += escape(name, true);
      text += v.is_integer ? "=int:" + std::to_string(v.integer) : "=str:" + escape(v.text, false);
      text += '\n';
    }
    add_kept(section_tag + key);
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);  // a failure shows in the write below
  write_file_atomically(file_path_, text);
}

bool settings_store::open_key(const std::string& key, bool create) {
  load();
  open_ = false;
  if (!sections_.count(key)) {
    if (!create) return false;
    sections_[key];
    if (unreadable_.empty()) store();
  }
  key_ = key;
  open_ = true;
  return true;
}

void settings_store::close_key() {
  open_ = false;
  key_.clear();
}

const settings_store::section* settings_store::current() const {
  if (!open_) return nullptr;
  auto it = sections_.find(key_);
  return it == sections_.end() ? nullptr : &it->second;
}

settings_store::section& settings_store::current_for_write() {
  if (!open_) throw std::logic_error("settings_store: no key is open");
  return sections_[key_];
}

bool settings_store::value_exists(const std::string& name) const {
  const section* s = current();
  return s && s->count(name);
}

std::optional<std::int32_t> settings_store::read_integer(const std::string& name) const {
  const section* s = current();
  if (!s) return std::nullopt;
  auto it = s->find(name);
  if (it == s->end() || !it->second.is_integer) return std::nullopt;
  return it->second.integer;
}

std::optional<std::string> settings_store::read_string(const std::string& name) const {
  const section* s = current();
  if (!s) return std::nullopt;
  auto it = s->find(name);
  if (it == s->end() || it->second.is_integer) return std::nullopt;
  return it->second.text;
}

void settings_store::put(const std::vector<std::pair<std::string, value>>& values) {
  section& s = current_for_write();
  const section before = s;
  for (const auto& [name, v] : values) s[name] = v;
  try {
    store();
  } catch (...) {
    s = before;  // memory keeps agreeing with the file
    throw;
  }
}

void settings_store::write_integer(const std::string& name, std::int32_t v) { put({{name, value{true, v, {}}}}); }

void settings_store::write_string(const std::string& name, const std::string& text) {
  put({{name, value{false, 0, text}}});
}

void settings_store::write_integers(const std::vector<std::pair<std::string, std::int32_t>>& values) {
  std::vector<std::pair<std::string, value>> all;
  for (const auto& [name, v] : values) all.emplace_back(name, value{true, v, {}});
  put(all);
}

}  // namespace tesmira

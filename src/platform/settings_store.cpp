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

void settings_store::load() {
  sections_.clear();
  if (!file_exists(file_path_)) return;
  std::string text;
  try {
    text = read_whole_file(file_path_);
  } catch (const io_error&) {
    return;
  }
  section* cur = nullptr;
  for (const std::string& line : split_lines(text)) {
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.rfind(']');
      cur = close == std::string::npos || close == 0 ? nullptr : &sections_[unescape(std::string_view(line).substr(1, close - 1))];
      continue;
    }
    const std::size_t eq = name_end(line);
    if (!cur || eq == std::string::npos) continue;
    const std::string name = unescape(std::string_view(line).substr(0, eq));
    const std::string_view rest = std::string_view(line).substr(eq + 1);
    value v;
    if (rest.starts_with("int:")) {
      const auto n = try_to_int(rest.substr(4));
      if (!n) continue;
      v.is_integer = true;
      v.integer = *n;
    } else if (rest.starts_with("str:")) {
      v.text = unescape(rest.substr(4));
    } else {
      continue;
    }
    (*cur)[name] = std::move(v);
  }
}

void settings_store::store() const {
  std::string text = "; Tesmira settings: [key], then name=int:<integer> or name=str:<text>\n";
  for (const auto& [key, values] : sections_) {
    text += "[" + escape(key, false) + "]\n";
    for (const auto& [name, v] : values) {
      text += escape(name, true);
      text += v.is_integer ? "=int:" + std::to_string(v.integer) : "=str:" + escape(v.text, false);
      text += '\n';
    }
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
    store();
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

void settings_store::put(const std::string& name, value v) {
  section& s = current_for_write();
  const section before = s;
  s[name] = std::move(v);
  try {
    store();
  } catch (...) {
    s = before;  // memory keeps agreeing with the file
    throw;
  }
}

void settings_store::write_integer(const std::string& name, std::int32_t v) { put(name, value{true, v, {}}); }

void settings_store::write_string(const std::string& name, const std::string& text) { put(name, value{false, 0, text}); }

}  // namespace tesmira

#include "platform/settings_store.h"

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>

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

namespace {

// The line that starts at `at`: its text and its line end (CR LF, LF or CR;
// none for a last line without one).
struct raw_line {
  std::string_view text;
  std::string_view end;
};
raw_line line_at(std::string_view all, std::size_t at) {
  const std::size_t stop = std::min(all.find_first_of("\r\n", at), all.size());
  std::size_t after = stop;
  if (after < all.size()) after += all.compare(after, 2, "\r\n") == 0 ? 2 : 1;
  return {all.substr(at, stop - at), all.substr(stop, after - stop)};
}

}  // namespace

settings_store::stamp settings_store::stamp_now() const {
  struct stat st {};
  // A link is followed: the file it leads to is the one read and replaced.
  if (::stat(file_path_.c_str(), &st) != 0) return {};
  return {true,
          static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          st.st_mtim.tv_sec,
          st.st_mtim.tv_nsec,
          st.st_ctim.tv_sec,
          st.st_ctim.tv_nsec};
}

void settings_store::refresh() {
  // A file that could not be read is tried again: it may read by now.
  if (stamp_ && unreadable_.empty() && *stamp_ == stamp_now()) return;
  load();
}

void settings_store::load() {
  // Taken before the read: a change during it shows at the next look.
  stamp_ = stamp_now();
  sections_.clear();
  lines_.clear();
  mark_.clear();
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
  // A file saved as UTF-16 (Notepad's "Unicode") holds no line of this
  // form as bytes: read as text it would be nothing, and a write would put
  // ASCII lines around its mark. It is named and left as it is.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    unreadable_ = "文件“" + file_path_ + "”是 UTF-16 编码的文本，本软件只能读取 UTF-8 编码的设置文件，请把它另存为 UTF-8 编码";
    return;
  }
  const std::string_view text = skip_utf8_mark(bytes).bytes;
  mark_ = bytes.substr(0, bytes.size() - text.size());
  // Lines this program does not understand are kept as they stand, so a
  // write of one value never changes them. Below a line that opens no key
  // of this form ("[x]y", "[x") nothing is this program's until the next key.
  // A line end counted is a reallocation of every line saved (a large file
  // holds millions of lines).
  lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::optional<std::string> key;
  section* values = nullptr;
  for (std::size_t at = 0; at < text.size();) {
    const raw_line raw = line_at(text, at);
    at += raw.text.size() + raw.end.size();
    file_line line;
    line.bytes = std::string(raw.text) + std::string(raw.end);
    const std::string_view l = raw.text;
    if (l == file_heading) {
      line.what = file_line::role::heading;
    } else if (l.starts_with('[')) {
      key.reset();
      // Blanks and tabs after the bracket (an editor's, or a hand's) leave
      // the line the key it was: the build before read it so.
      std::string_view k = l;
      while (k.ends_with(' ') || k.ends_with('\t')) k.remove_suffix(1);
      if (k.size() >= 2 && k.back() == ']') {
        key = unescape(k.substr(1, k.size() - 2));
        values = &sections_[*key];
        line.what = file_line::role::key;
        line.key = *key;
      }
    } else if (key && !l.empty() && l[0] != ';') {
      const std::size_t eq = name_end(l);
      value v;
      bool known = eq != std::string::npos;
      if (known) {
        const std::string_view rest = l.substr(eq + 1);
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
      if (known) {
        line.what = file_line::role::value;
        line.key = *key;
        line.name = unescape(l.substr(0, eq));
        // A value given twice is read by its last line; only that line is
        // the program's to change, an earlier one goes back as it stands.
        value& slot = (*values)[line.name];
        if (slot.line < lines_.size()) {
          file_line& earlier = lines_[slot.line];
          earlier.what = file_line::role::kept;
          earlier.key.clear();
          earlier.name.clear();
        }
        v.line = lines_.size();
        slot = std::move(v);
      }
    }
    lines_.push_back(std::move(line));
  }
}

void settings_store::store() {
  if (!unreadable_.empty())
    throw io_error("设置文件 " + file_path_ + " 不能读取（" + reason_without_path(unreadable_, file_path_) +
                       "），为免覆盖其中保存的设置，本次修改没有写入文件。",
                   file_path_);
  std::string text = mark_;
  // A line the file ended without a line end gets one once another follows.
  auto put_line = [&](const std::string& line, std::string_view end) {
    if (text.size() > mark_.size() && text.back() != '\n' && text.back() != '\r') text += '\n';
    text += line;
    text += end.empty() ? std::string_view("\n") : end;
  };
  auto value_line = [](const std::string& name, const value& v) {
    return escape(name, true) + (v.is_integer ? "=int:" + std::to_string(v.integer) : "=str:" + escape(v.text, false));
  };
  auto end_of = [](const file_line& line) {
    std::string_view b = line.bytes;
    const std::size_t n = b.ends_with("\r\n") ? 2 : b.ends_with('\n') || b.ends_with('\r') ? 1 : 0;
    return b.substr(b.size() - n);
  };
  // Values the file does not hold yet go after the last line of their key's
  // first stretch; keys it does not hold, at its end.
  std::map<std::string, std::size_t> insert_after;
  {
    bool first_stretch = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const file_line& line = lines_[i];
      if (line.what == file_line::role::key) {
        first_stretch = !insert_after.count(line.key);
        if (first_stretch) insert_after[line.key] = i;
      } else if (line.what == file_line::role::kept && line.bytes.starts_with('[')) {
        first_stretch = false;
      } else if (line.what == file_line::role::value) {
        if (first_stretch) insert_after[line.key] = i;
      }
    }
  }
  auto put_missing = [&](const std::string& key) {
    for (const auto& [name, v] : sections_.at(key))
      if (v.line >= lines_.size()) put_line(value_line(name, v), {});
  };
  if (lines_.empty() || lines_[0].what != file_line::role::heading) put_line(file_heading, {});
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const file_line& line = lines_[i];
    switch (line.what) {
      case file_line::role::kept:
        if (text.size() > mark_.size() && text.back() != '\n' && text.back() != '\r') text += '\n';
        text += line.bytes;
        break;
      case file_line::role::heading:
        // Written once, at the top.
        if (i == 0) put_line(file_heading, end_of(line));
        break;
      case file_line::role::key: {
        // Its key never changes: the line stays as it was written.
        const std::string_view end = end_of(line);
        put_line(line.bytes.substr(0, line.bytes.size() - end.size()), end);
        break;
      }
      case file_line::role::value:
        put_line(value_line(line.name, sections_.at(line.key).at(line.name)), end_of(line));
        break;
    }
    if (line.what == file_line::role::key || line.what == file_line::role::value)
      if (auto it = insert_after.find(line.key); it != insert_after.end() && it->second == i) put_missing(line.key);
  }
  for (const auto& [key, values] : sections_) {
    if (insert_after.count(key)) continue;
    put_line("[" + escape(key, false) + "]", {});
    put_missing(key);
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);  // a failure shows in the write below
  write_file_atomically(file_path_, text);
  // What is in memory is what the file now holds.
  stamp_ = stamp_now();
}

bool settings_store::open_key(const std::string& key, bool create) {
  refresh();
  open_ = false;
  if (!sections_.count(key)) {
    if (!create) return false;
    sections_[key];
    if (unreadable_.empty()) {
      try {
        store();
      } catch (...) {
        sections_.erase(key);  // memory keeps agreeing with the file
        throw;
      }
    }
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
  if (!open_) throw std::logic_error("settings_store: no key is open");
  refresh();
  section& s = current_for_write();
  const section before = s;
  for (const auto& [name, v] : values) {
    value& slot = s[name];
    const std::size_t line = slot.line;  // the value stays on its line
    slot = v;
    slot.line = line;
  }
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

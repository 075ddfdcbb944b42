#pragma once
// Hostile text for the fuzz tests of the text-file readers: random bytes,
// lines built from the pieces those files hold (numbers in and far out of
// range, blanks and tabs, GBK Chinese, a cut-off GBK lead byte, a UTF-8
// byte-order mark, NUL, every kind of line end) and mutations of a sound
// file. Deterministic: every run draws the same inputs from its seed.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace tesmira::fuzz {

class text_maker {
 public:
  explicit text_maker(std::uint32_t seed) : rng_(seed) {}

  int below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  bool one_in(int n) { return below(n) == 0; }

  std::string bytes(std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng_());
    return s;
  }

  std::string piece() {
    static const std::vector<std::string> pieces = {
        "01", "7", "09", "33", "49", "50", "99", "100", "0", "-1", "-3", "2147483647", "-2147483648",
        "99999999999", "2013001", "9999999", "+5", "0x10", " ", "        ", "\t", "  ", ",", "-", "*",
        "\xB2\xE2\xCA\xD4",           // 测试 in GBK
        "\xCB\xAB\xC9\xAB\xC7\xF2",   // 双色球 in GBK
        "\xEF\xBB\xBF",               // UTF-8 byte-order mark
        "\x81", "\xFF", std::string(1, '\0'), "\r", "\x1A", "z_num1", "[-1]z_hw", "z_hz+2147483648",
        "getylz(z_num1)", "(", ")", "常规", "\xE4\xB8",  // cut-off UTF-8
    };
    return pieces[static_cast<std::size_t>(below(static_cast<int>(pieces.size())))];
  }

  std::string line() {
    if (one_in(30)) return std::string(static_cast<std::size_t>(200 + below(5000)), one_in(2) ? '9' : ' ');
    std::string s;
    const int n = below(12);
    for (int i = 0; i < n; ++i) s += one_in(15) ? bytes(1 + static_cast<std::size_t>(below(4))) : piece();
    return s;
  }

  std::string line_end() {
    switch (below(6)) {
      case 0: return "\n";
      case 1: return "\r";
      case 2: return "\n\r";
      default: return "\r\n";
    }
  }

  // A file of up to max_lines lines; its last line end sometimes missing.
  std::string file(int max_lines) {
    std::string s;
    if (one_in(8)) s += "\xEF\xBB\xBF";
    const int n = below(max_lines + 1);
    for (int i = 0; i < n; ++i) {
      s += line();
      if (i + 1 < n || !one_in(3)) s += line_end();
    }
    return s;
  }

  // `edits` random changes: a byte replaced, a piece put in, a stretch cut
  // out or doubled.
  void mutate(std::string& s, int edits) {
    for (int i = 0; i < edits; ++i) {
      const std::size_t at = s.empty() ? 0 : static_cast<std::size_t>(below(static_cast<int>(s.size())));
      switch (below(5)) {
        case 0:
          if (!s.empty()) s[at] = static_cast<char>(rng_());
          break;
        case 1: s.insert(at, piece()); break;
        case 2: s.insert(at, line_end()); break;
        case 3: s.erase(at, static_cast<std::size_t>(below(40))); break;
        default: s.insert(at, s.substr(at, static_cast<std::size_t>(below(200)))); break;
      }
    }
  }

  std::mt19937& rng() { return rng_; }

 private:
  std::mt19937 rng_;
};

// A fresh folder (ending in '/', as app_dir is held), removed at the end.
class scratch_dir {
 public:
  scratch_dir() {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tesmira_text_fuzz_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_ / "save");
    std::filesystem::create_directories(path_ / "database");
  }
  ~scratch_dir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  std::string app_dir() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The bytes as the file at `path`, without the atomic save's flush to disk
// (thousands of inputs a test).
inline void put_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whether `s` is well-formed UTF-8 (no surrogates, no overlong forms).
inline bool valid_utf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c >> 5) == 0x6) {
      n = 2;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      n = 3;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      n = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t >> 6) != 0x2) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace tesmira::fuzz

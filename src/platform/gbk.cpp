#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace tesmira {

namespace {

// One iconv descriptor per direction and thread, opened on first use.
class converter {
 public:
  converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~converter() { iconv_close(cd_); }
  converter(const converter&) = delete;
  converter& operator=(const converter&) = delete;

  // Converts `in`; at a sequence iconv refuses, appends `replacement`, skips
  // skip(rest) bytes of input and goes on.
  template <class Skip>
  std::string run(std::string_view in, std::string_view replacement, Skip skip) {
    std::string out;
    out.resize(in.size() * 2 + 16);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    std::size_t used = 0;
    while (src_left > 0) {
      char* dst = out.data() + used;
      std::size_t dst_left = out.size() - used;
      const std::size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      used = out.size() - dst_left;
      if (r != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
      } else {
        // EILSEQ (a bad or unmappable sequence) or EINVAL (cut off at the end).
        const std::size_t n = std::min(src_left, skip(std::string_view(src, src_left)));
        src += n;
        src_left -= n;
        if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t cd_;
};

// Length of the UTF-8 sequence starting the rest (1 for a stray byte).
std::size_t utf8_sequence_length(std::string_view rest) {
  const unsigned char c = static_cast<unsigned char>(rest[0]);
  std::size_t n = 1;
  if (c >= 0xF0 && c <= 0xF4) n = 4;
  else if (c >= 0xE0) n = c <= 0xEF ? 3 : 1;
  else if (c >= 0xC2) n = 2;
  // A sequence cut off by the end of the text goes as one piece.
  const std::size_t present = std::min(n, rest.size());
  for (std::size_t i = 1; i < present; ++i)
    if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return 1;
  return present;
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
  thread_local converter c("UTF-8", "GBK");
  // A bad double-byte sequence loses only its lead byte: the second byte may
  // start the next character.
  return c.run(gbk, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

std::string gbk_to_utf8_by_character(std::string_view gbk) {
  std::string out;
  for (std::size_t i = 0; i < gbk.size();) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x80) {
      out += gbk[i++];
      continue;
    }
    // Any lead byte and a byte GBK takes second make one character, defined or not.
    const auto second = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0;
    const bool pair = lead >= 0x81 && lead <= 0xFE && second >= 0x40 && second <= 0xFE && second != 0x7F;
    const std::size_t n = pair ? 2 : 1;
    const std::string c = gbk_to_utf8(gbk.substr(i, n));
    out += c.find("\xEF\xBF\xBD") != std::string::npos ? std::string("\xEF\xBF\xBD") : c;
    i += n;
  }
  return out;
}

std::string utf8_to_gbk(std::string_view utf8) {
  thread_local converter c("GBK", "UTF-8");
  return c.run(utf8, "?", utf8_sequence_length);
}

std::string utf8_cleaned(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t n = 0;
    if (lead < 0x80) n = 1;
    else if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
    bool whole = n > 0 && i + n <= utf8.size();
    for (std::size_t k = 1; whole && k < n; ++k)
      whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    if (whole && n >= 3) {
      // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
      const auto second = static_cast<unsigned char>(utf8[i + 1]);
      if (lead == 0xE0 && second < 0xA0) whole = false;
      if (lead == 0xED && second >= 0xA0) whole = false;
      if (lead == 0xF0 && second < 0x90) whole = false;
      if (lead == 0xF4 && second >= 0x90) whole = false;
    }
    if (!whole) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out.append(utf8.substr(i, n));
    i += n;
  }
  return out;
}

std::string first_character_outside_gbk(std::string_view utf8) {
  if (gbk_to_utf8(utf8_to_gbk(utf8)) == utf8) return {};
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = std::min(utf8.size() - i, utf8_sequence_length(utf8.substr(i)));
    const std::string_view c = utf8.substr(i, n);
    if (gbk_to_utf8(utf8_to_gbk(c)) != c) return std::string(c);
    i += n;
  }
  return std::string(utf8);  // not reached: some character differs
}

std::string outside_gbk_message(std::string_view what, std::string_view utf8) {
  const std::string c = first_character_outside_gbk(utf8);
  if (c.empty()) return {};
  return std::string(what) + "中的“" + c + "”不能保存在文件中，请改用其他字符";
}

std::string_view gbk_cut(std::string_view gbk, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < gbk.size()) {
    const std::size_t n = gbk_char_length(static_cast<unsigned char>(gbk[i]));
    if (i + n > max_bytes || i + n > gbk.size()) break;
    i += n;
  }
  return gbk.substr(0, i);
}

}  // namespace tesmira

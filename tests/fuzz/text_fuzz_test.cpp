// The text layer every file reader stands on, fed random and mutated bytes:
// the GBK conversion, the cut at a character boundary, line splitting and
// the settings file. Nothing may read or write past a buffer (the
// sanitizers watch), and each keeps its promise on any input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

TEST(text_fuzz, gbk_decoding_gives_utf8_and_encoding_never_fails) {
  fuzz::text_maker make(3601);
  for (int i = 0; i < 400; ++i) {
    const std::string raw = i % 2 ? make.bytes(static_cast<std::size_t>(make.below(300))) : make.file(6);
    const std::string utf8 = gbk_to_utf8(raw);
    ASSERT_TRUE(fuzz::valid_utf8(utf8)) << i;
    // Encoding takes any bytes (the raw ones too, as broken UTF-8).
    const std::string back = utf8_to_gbk(utf8);
    (void)utf8_to_gbk(raw);
    // What GBK decoded to, it encodes back to a text that decodes the same
    // (a replaced byte, U+FFFD, comes back as "?").
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos) {
      EXPECT_EQ(gbk_to_utf8(back), utf8) << i;
    }
  }
}

TEST(text_fuzz, a_gbk_cut_ends_on_a_character_boundary) {
  fuzz::text_maker make(3602);
  for (int i = 0; i < 400; ++i) {
    const std::string gbk = make.bytes(static_cast<std::size_t>(make.below(80)));
    const std::size_t most = static_cast<std::size_t>(make.below(90));
    const std::string_view cut = gbk_cut(gbk, most);
    ASSERT_LE(cut.size(), std::min(most, gbk.size()));
    ASSERT_EQ(gbk.compare(0, cut.size(), cut), 0);
    // Walking characters from the start lands on the cut's end exactly.
    std::size_t at = 0;
    while (at < cut.size()) at += gbk_char_length(static_cast<unsigned char>(gbk[at]));
    EXPECT_EQ(at, cut.size()) << i;
  }
}

TEST(text_fuzz, split_lines_loses_nothing_but_the_line_ends) {
  fuzz::text_maker make(3603);
  for (int i = 0; i < 600; ++i) {
    std::string text = make.file(8);
    if (i % 3 == 0) make.mutate(text, 6);
    const std::vector<std::string> lines = split_lines(text);
    std::string joined;
    for (const std::string& l : lines) {
      ASSERT_EQ(l.find_first_of("\r\n"), std::string::npos);
      joined += l + "\n";
    }
    // The same text with every CR LF, CR and LF as one LF, a last line end added.
    std::string expected;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\r') {
        expected += '\n';
        if (k + 1 < text.size() && text[k + 1] == '\n') ++k;
      } else {
        expected += text[k];
      }
    }
    if (!expected.empty() && expected.back() != '\n') expected += '\n';
    EXPECT_EQ(joined, expected) << i;
  }
}

TEST(text_fuzz, gbk_lines_of_any_file_read_as_utf8) {
  fuzz::text_maker make(3604);
  fuzz::scratch_dir dir;
  const std::string path = dir.file("lines.txt");
  for (int i = 0; i < 200; ++i) {
    fuzz::put_file(path, i % 4 ? make.file(10) : make.bytes(static_cast<std::size_t>(make.below(2000))));
    for (const std::string& l : read_gbk_lines(path)) ASSERT_TRUE(fuzz::valid_utf8(l)) << i;
  }
}

// settings.ini holds other programs' lines too: any file reads, each value
// read reads the same after a write of another value, and a written value
// reads back.
TEST(text_fuzz, the_settings_file_reads_whatever_it_holds_and_keeps_its_values) {
  fuzz::text_maker make(3605);
  fuzz::scratch_dir dir;
  const std::string sound =
      "[software\\brvsettings]\r\nm_lm=int:3\r\nm_wm=int:7\r\nm_rm=int:12\r\nnote=str:\xB2\xE2\xCA\xD4\r\n"
      "[other]\r\nx=int:1\r\n";
  const std::vector<std::string> names = {"m_lm", "m_wm", "m_rm", "note", "x", ""};
  for (int i = 0; i < 300; ++i) {
    std::string text = i % 3 == 0 ? make.file(8) : sound;
    if (i % 3 != 0) make.mutate(text, 1 + make.below(8));
    fuzz::put_file(dir.file("settings.ini"), text);
    settings_store store(dir.app_dir());
    if (!store.open_key(settings_key, i % 2 == 0)) continue;
    std::vector<std::optional<std::int32_t>> integers;
    std::vector<std::optional<std::string>> strings;
    for (const std::string& n : names) {
      integers.push_back(store.read_integer(n));
      strings.push_back(store.read_string(n));
      if (strings.back()) {
        EXPECT_TRUE(fuzz::valid_utf8(*strings.back())) << i;
      }
    }
    store.write_integer("fuzz_written", i);
    settings_store again(dir.app_dir());
    ASSERT_TRUE(again.open_key(settings_key, false)) << i;
    EXPECT_EQ(again.read_integer("fuzz_written"), i);
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_EQ(again.read_integer(names[k]), integers[k]) << i << " " << names[k];
      EXPECT_EQ(again.read_string(names[k]), strings[k]) << i << " " << names[k];
    }
  }
}

}  // namespace
}  // namespace tesmira

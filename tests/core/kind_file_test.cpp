/*
 * Pins down byte by byte how lottery kinds are stored, and how loading and saving treat files that
 * are fresh, short, foreign, damaged or unreadable. The file holds up to 21 records of 162 bytes,
 * with names in GBK. Loading fills the context's kind table and returns the start kind; it also
 * keeps the raw records and notes what was wrong, and the next save depends on both. Tests that
 * save therefore load first, then compare the bytes on disk with the kinds in memory.
 */
#include "core/kind_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <unistd.h>

#include "core/app_context.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {

using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

namespace {

// The hexadecimal fixture, one record a line, '#' lines are comments.
std::string fixture_bytes(const std::string& name) {
  // A fixture that cannot be opened gives no bytes at all; the size check in the first test then
  // reports it.
  std::ifstream in(std::string(TESMIRA_SOURCE_DIR) + "/tests/core/fixtures/" + name);
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Two hexadecimal digits make one byte. The bound i + 1 leaves out an odd last character, and
    // std::stoi throws when a pair does not start with a digit it can read.
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) out += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
  }
  return out;
}

// Gives a test an application folder of its own, so load and save work on database/cps.typ below a
// temporary folder. tmp is declared before ctx and is therefore destroyed after it.
struct kind_fixture {
  temp_folder tmp;
  app_context ctx;
  kind_fixture() { ctx.app_dir = tmp.dir(); }
  std::string path() const { return tmp.file("database/cps.typ"); }
};

}  // namespace

TEST(kind_file, a_fresh_kind_file_matches_the_layout_byte_for_byte) {
  const std::string expected = fixture_bytes("cps_default.hex");
  ASSERT_EQ(expected.size(), 3402u);
  EXPECT_EQ(kind_file_default_bytes(), expected);

  kind_fixture f;
  // Makes sure that the bytes compared below come from the load, which writes the default file
  // when there is none and returns start kind 0.
  ASSERT_FALSE(std::filesystem::exists(f.path()));
  EXPECT_EQ(kind_file_load(f.ctx), 0);
  EXPECT_EQ(read_bytes(f.path()), expected);
  const tcpstyle& k0 = f.ctx.kind_table[0];
  EXPECT_EQ(k0.name, "自定义彩种0");
  EXPECT_EQ(k0.main_count, 6);
  EXPECT_EQ(k0.main_min, 1);
  EXPECT_EQ(k0.main_max, 33);
  EXPECT_EQ(k0.special_count, 1);
  EXPECT_EQ(k0.special_min, 1);
  EXPECT_EQ(k0.special_max, 16);
  EXPECT_EQ(k0.has_special, 1);
  EXPECT_EQ(f.ctx.kind_table[20].name, "自定义彩种20");
}

TEST(kind_file, save_and_load_round_trip_with_the_start_kind_in_every_record) {
  kind_fixture f;
  kind_file_load(f.ctx);
  tcpstyle k = f.ctx.kind_table[4];
  k.name = "双色球";
  k.main_group_name = "红号";
  k.special_group_name = "蓝号";
  k.main_max = 35;
  k.kind_type = 0;
  // The start kind is not part of the kind being saved; the save takes it from the context.
  f.ctx.start_kind = 7;
  kind_file_save_kind(f.ctx, 4, k);
  const std::string bytes = read_bytes(f.path());
  ASSERT_EQ(bytes.size(), 3402u);
  // Byte 0 of each record repeats the start kind, so saving kind 4 alone still changes that byte
  // in all 21 records.
  for (int n = 0; n < kind_count; ++n) EXPECT_EQ(bytes[static_cast<std::size_t>(n) * 162], 7);
  const std::size_t at = 4 * 162;
  // A name field is one length byte followed by up to 50 bytes of GBK text. 双色球 takes 6 bytes
  // there, against 9 in the UTF-8 of the source. The three name fields start at 1, 60 and 111, and
  // 111 + 51 = 162 closes the record.
  EXPECT_EQ(bytes.substr(at + 1, 7), std::string("\x06\xCB\xAB\xC9\xAB\xC7\xF2"));
  EXPECT_EQ(bytes.substr(at + 60, 5), std::string("\x04\xBA\xEC\xBA\xC5"));
  EXPECT_EQ(bytes.substr(at + 111, 5), std::string("\x04\xC0\xB6\xBA\xC5"));
  EXPECT_EQ(static_cast<unsigned char>(bytes[at + 54]), 35);
  EXPECT_EQ(bytes[at + 59], 0);

  app_context other;
  // A second context has none of these names in memory, so what it shows after loading can only
  // come from the file.
  other.app_dir = f.ctx.app_dir;
  EXPECT_EQ(kind_file_load(other), 7);
  EXPECT_EQ(other.kind_table[4].name, "双色球");
  EXPECT_EQ(other.kind_table[4].main_group_name, "红号");
  EXPECT_EQ(other.kind_table[4].special_group_name, "蓝号");
  EXPECT_EQ(other.kind_table[4].main_max, 35);
  EXPECT_EQ(other.kind_table[4].kind_type, 0);
  EXPECT_EQ(other.kind_table[5].name, "自定义彩种5");
}

TEST(kind_file, a_60_byte_name_is_stored_as_its_first_50_bytes) {
  kind_fixture f;
  kind_file_load(f.ctx);
  std::string name;
  for (int i = 0; i < 30; ++i) name += "彩";  // 60 GBK bytes
  tcpstyle k = f.ctx.kind_table[0];
  k.name = name;
  kind_file_save_kind(f.ctx, 0, k);
  const std::string bytes = read_bytes(f.path());
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 50);
  EXPECT_EQ(bytes.substr(2, 50), utf8_to_gbk(name).substr(0, 50));
  kind_file_load(f.ctx);
  // 50 bytes hold 25 double-byte characters, and each of them takes 3 bytes in UTF-8, so the name
  // comes back as its first 75 bytes.
  EXPECT_EQ(f.ctx.kind_table[0].name, name.substr(0, 25 * 3));  // 25 characters
}

TEST(kind_file, a_long_name_is_cut_at_a_character_boundary) {
  // 'a' and 30 double-byte characters: 50 bytes would end inside the 25th.
  tcpstyle k;
  k.name = "a";
  for (int i = 0; i < 30; ++i) k.name += "号";
  // The 'a' and 24 characters make 1 + 48 = 49 bytes. The next character would need bytes 50 and
  // 51, so the length stays at 49 and the last byte of the field is zero. In UTF-8 the kept part
  // is 1 + 24 * 3 = 73 bytes long.
  const kind_record r = kind_record_encode(k, 0);
  EXPECT_EQ(r[1], 49);
  EXPECT_EQ(r[2 + 49], 0);
  EXPECT_EQ(kind_record_decode(r).name, k.name.substr(0, 1 + 24 * 3));
}

TEST(kind_file, a_record_cut_inside_a_character_by_another_writer_reads_cleanly) {
  kind_record r = kind_record_encode(default_kind(0), 0);
  const std::string gbk = utf8_to_gbk("aa双色球");  // 8 bytes
  // Seven bytes are "aa", two whole characters and half of the third. Decoding drops the half
  // instead of showing a wrong character.
  r[1] = 7;                                         // ends on the lead byte of 球
  std::memcpy(&r[2], gbk.data(), 8);
  EXPECT_EQ(kind_record_decode(r).name, "aa双色");
  r[1] = 200;  // a length past the field
  // The length is held to the field, so the bytes after the new text show up. The default name has
  // 11 GBK bytes, of which 8 were written over, leaving 种0. The 15 bytes compared are 2 + 9 + 3 +
  // 1 in UTF-8.
  EXPECT_EQ(kind_record_decode(r).name.substr(0, 15), "aa双色球种0");  // the rest of the default name
}

TEST(kind_file, bytes_read_back_are_clamped_to_their_ranges) {
  // Decoding a record does not refuse numbers out of range but moves them to the nearest value
  // allowed: the counts end at 7, the number limits at 49, and a main count of 0 becomes 1. A
  // minimum of 60 and a maximum of 255 thus both become 49, a range of a single number.
  kind_record r = kind_record_encode(default_kind(0), 0);
  r[52] = 0;    // main count
  r[53] = 60;   // main min
  r[54] = 255;  // main max
  r[55] = 9;    // special count
  r[56] = 50;
  r[57] = 200;
  r[58] = 3;  // has special
  tcpstyle k = kind_record_decode(r);
  EXPECT_EQ(k.main_count, 1);
  EXPECT_EQ(k.main_min, 49);
  EXPECT_EQ(k.main_max, 49);
  EXPECT_EQ(k.special_count, 7);
  EXPECT_EQ(k.special_min, 49);
  EXPECT_EQ(k.special_max, 49);
  EXPECT_EQ(k.has_special, 1);
  // The first value above the limit, in case only large values were caught.
  r[52] = 8;
  EXPECT_EQ(kind_record_decode(r).main_count, 7);
}

TEST(kind_file, kinds_missing_from_a_short_file_are_default_kinds) {
  kind_fixture f;
  std::filesystem::create_directories(f.tmp.file("database"));
  tcpstyle k = default_kind(0);
  k.name = "双色球";
  // The file consists of this one record, so the start kind 3 returned by the load has to come
  // from its first byte.
  const kind_record r = kind_record_encode(k, 3);
  write_bytes(f.path(), std::string(reinterpret_cast<const char*>(r.data()), r.size()));
  EXPECT_EQ(kind_file_load(f.ctx), 3);
  EXPECT_EQ(f.ctx.kind_table[0].name, "双色球");
  EXPECT_EQ(f.ctx.kind_table[1].name, "自定义彩种1");
  EXPECT_TRUE(f.ctx.kind_file_damage.empty()) << f.ctx.kind_file_damage;
  EXPECT_EQ(read_bytes(f.path()).size(), 162u);  // an existing file is not rewritten by the load
}

namespace {

// Random bytes, the same at every run.
std::string random_bytes(std::size_t n) {
  // The C++ standard fixes the sequence of std::mt19937 for a given seed, so the bytes are the
  // same with every standard library. One damaged case below relies on it, since it expects the
  // fault in the first kind's name length.
  std::mt19937 gen(45);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xFF);
  return out;
}

// The default file with `change` made to it.
std::string default_file_with(const std::function<void(std::string&)>& change) {
  std::string bytes = kind_file_default_bytes();
  change(bytes);
  return bytes;
}

}  // namespace

// Read as kinds, such a file showed its garbage as kind names in every
// window and the first save wrote it back as the kinds.
TEST(kind_file, a_file_no_writer_of_kinds_made_leaves_the_default_kinds_and_is_kept_at_the_first_save) {
  struct damaged_case {
    const char* what;
    std::string bytes;
    std::string fault;  // the start of what the box says is wrong
  };
  // 1000 = 6 * 162 + 28 and 3400 = 20 * 162 + 160 both end inside a record, while 3564 is 22 whole
  // records, one too many. A name length of 51 is the first that does not fit the field. The
  // message counts kinds from 1, so record 4 is called the fifth.
  const damaged_case cases[] = {
      {"random bytes of the right size", random_bytes(3402), "第 1 个彩种的名称长度为 "},
      {"random bytes", random_bytes(1000), "文件有 1000 字节，最后一个彩种不完整"},
      {"a record more than 21", kind_file_default_bytes() + kind_file_default_bytes().substr(0, 162),
       "文件有 3564 字节，比 21 个彩种的 3402 字节还长"},
      {"a cut last record", kind_file_default_bytes().substr(0, 3400), "文件有 3400 字节，最后一个彩种不完整"},
      {"a name past its field", default_file_with([](std::string& b) { b[4 * 162 + 1] = 51; }),
       "第 5 个彩种的名称长度为 51 字节，最长只能是 50 字节"},
  };
  for (const damaged_case& c : cases) {
    SCOPED_TRACE(c.what);
    kind_fixture f;
    std::filesystem::create_directories(f.tmp.file("database"));
    write_bytes(f.path(), c.bytes);
    // A name found neither in the file nor among the defaults shows whether the load resets the
    // table even when it turns the file down.
    f.ctx.kind_table[3].name = "leftover";
    EXPECT_EQ(kind_file_load(f.ctx), 0);
    // rfind with position 0 matches only at the start of the text, so the rest of the message may
    // differ from case to case.
    EXPECT_EQ(f.ctx.kind_file_damage.rfind(c.fault, 0), 0u) << f.ctx.kind_file_damage;
    for (int n = 0; n < kind_count; ++n) {
      EXPECT_EQ(f.ctx.kind_table[static_cast<std::size_t>(n)].name, default_kind(n).name);
      // No raw record is kept from a damaged file, so the next save has to build all 21 from the
      // table and cannot carry garbage over.
      EXPECT_TRUE(f.ctx.kind_records_read[static_cast<std::size_t>(n)].empty());
    }
    const std::string box = damaged_kind_file_message(f.ctx);
    EXPECT_NE(box.find("彩种文件 " + f.path() + " 已损坏（" + c.fault), std::string::npos) << box;
    EXPECT_NE(box.find("本次使用默认彩种"), std::string::npos) << box;
    EXPECT_NE(box.find("原文件会另存为 " + f.path() + ".damaged，"), std::string::npos) << box;
    // Loading and building the message leave the file alone; it is the first save that moves
    // anything.
    EXPECT_EQ(read_bytes(f.path()), c.bytes);

    tcpstyle k = f.ctx.kind_table[0];
    k.name = "双色球";
    kind_file_save_kind(f.ctx, 0, k);
    // The first save puts the original bytes aside before it writes the new file, which then holds
    // 20 default kinds, the edited one and start kind 0.
    EXPECT_EQ(read_bytes(f.path() + ".damaged"), c.bytes);
    std::array<tcpstyle, kind_count> expected;
    for (int n = 0; n < kind_count; ++n) expected[static_cast<std::size_t>(n)] = default_kind(n);
    expected[0] = k;
    EXPECT_EQ(read_bytes(f.path()), kind_file_bytes(expected, 0));
    EXPECT_TRUE(f.ctx.kind_file_damage.empty());
    // Later saves write the file alone.
    k.name = "大乐透";
    kind_file_save_kind(f.ctx, 0, k);
    // A successful save clears the damage note. If the note stayed, the second save would set a
    // sound file aside under the next free name.
    EXPECT_FALSE(std::filesystem::exists(f.path() + ".damaged.1"));
    EXPECT_EQ(read_bytes(f.path() + ".damaged"), c.bytes);
  }
}

TEST(kind_file, files_of_this_program_and_of_other_writers_load_without_a_fault) {
  tcpstyle ssq = default_kind(0);
  ssq.name = "双色球";
  kind_set_group_names(ssq);
  tcpstyle dlt = default_kind(1);
  dlt.name = "超级大乐透";
  kind_set_group_names(dlt);
  tcpstyle ascii = default_kind(2);
  ascii.name = "Lotto 6/49 (ON)";
  tcpstyle long_name = default_kind(3);
  for (int i = 0; i < 30; ++i) long_name.name += "彩";
  std::array<tcpstyle, kind_count> table;
  for (int n = 0; n < kind_count; ++n) table[static_cast<std::size_t>(n)] = default_kind(n);
  table[0] = ssq;
  table[1] = dlt;
  table[2] = ascii;
  table[3] = long_name;
  table[4].name = "";
  const std::string saved = kind_file_bytes(table, 7);
  struct sound_case {
    const char* what;
    std::string bytes;
  };
  const sound_case cases[] = {
      {"a fresh file", fixture_bytes("cps_default.hex")},
      {"named kinds, a long name, an empty one", saved},
      {"a name cut at 50 bytes inside a character",
       default_file_with([](std::string& b) {
         std::string name = "a";
         for (int i = 0; i < 24; ++i) name += "\xB2\xCA";  // 彩
         name += '\xB2';                                     // the lead byte of the 25th
         b[1] = 50;
         // Fifty bytes replace fifty, so the records behind this one keep their places. The name
         // is 1 + 24 * 2 + 1 = 50 bytes long and ends on half a character.
         b.replace(2, 50, name);
       })},
      {"values another writer stored and bytes after a name",
       default_file_with([](std::string& b) {
         // A count of 9, a maximum of 200, a flag of 2, text behind the name and a start kind of
         // its own in record 6 are all tolerated. Treating them as damage would replace kinds that
         // can still be used with the defaults.
         b[5 * 162 + 52] = 9;
         b[5 * 162 + 54] = static_cast<char>(200);
         b[5 * 162 + 58] = 2;
         b[5 * 162 + 59] = 7;
         b[5 * 162 + 40] = 'x';
         b[6 * 162] = 3;  // a start kind of its own
       })},
      {"a short file of whole records", saved.substr(0, 3 * 162)},
      {"an empty file", ""},
  };
  for (const sound_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The check is asked directly first and then again through a file, because the load keeps its
    // own note of damage in the context.
    EXPECT_EQ(kind_file_fault(c.bytes), "");
    kind_fixture f;
    std::filesystem::create_directories(f.tmp.file("database"));
    write_bytes(f.path(), c.bytes);
    kind_file_load(f.ctx);
    EXPECT_TRUE(f.ctx.kind_file_damage.empty()) << f.ctx.kind_file_damage;
  }
  kind_fixture f;
  std::filesystem::create_directories(f.tmp.file("database"));
  write_bytes(f.path(), saved);
  kind_file_load(f.ctx);
  EXPECT_EQ(f.ctx.kind_table[1].name, "超级大乐透");
  EXPECT_EQ(f.ctx.start_kind, 7);
}

// A tab or line break pasted into a name (the build before stored it so),
// or a code of GBK's user-defined areas other writers store, made the whole
// file "damaged": all 21 kinds fell back to the defaults.
TEST(kind_file, a_name_that_decodes_badly_is_read_and_the_rest_of_the_file_taken) {
  // The UTF-8 form of U+FFFD, the character shown in place of a code that cannot be decoded.
  const std::string r = "\xEF\xBF\xBD";
  std::array<tcpstyle, kind_count> table;
  for (int n = 0; n < kind_count; ++n) table[static_cast<std::size_t>(n)] = default_kind(n);
  table[0].name = "双色球";
  table[1].name = "双色\t球";  // as the build before's editor wrote it
  table[2].name = "大乐\n透\r";
  table[3].name = "七乐彩";
  table[4].main_group_name = "红\t号";
  // Writing keeps the tab and the line breaks as they are; they turn into blanks only when the
  // names are read.
  std::string bytes = kind_file_bytes(table, 2);
  struct raw_name {
    int kind;
    std::size_t at;  // 1 name, 60 main group name, 111 special group name
    std::string gbk;
    std::string shown;
  };
  // A two-byte code without a character gives one replacement, each FF byte gives one of its own,
  // and a blank after a lead byte survives. Some literals are split because a hexadecimal escape
  // takes in every hexadecimal digit that follows it, here the 6 and the a.
  const raw_name raw[] = {
      {5, 1, "\xB2\xCA\xAA\xA1\xAF\xFE", "彩" + r + r},
      {6, 1, "\xF8\xA1\xFE\xFE" "6+1", r + r + "6+1"},
      {7, 1, "A\xA1\x40\xA7\xA0", "A" + r + r},
      {8, 1, "\xFF\xFF", r + r},
      {9, 111, "\xB0\x20" "a", r + " a"},
  };
  for (const raw_name& n : raw) {
    // n.at points to the length byte and the text goes right behind it. The old text beyond the
    // new length stays in the record, hidden by the length.
    const std::size_t at = static_cast<std::size_t>(n.kind) * kind_record_size + n.at;
    bytes[at] = static_cast<char>(n.gbk.size());
    bytes.replace(at + 1, n.gbk.size(), n.gbk);
  }
  EXPECT_EQ(kind_file_fault(bytes), "");
  kind_fixture f;
  std::filesystem::create_directories(f.tmp.file("database"));
  write_bytes(f.path(), bytes);
  EXPECT_EQ(kind_file_load(f.ctx), 2);
  EXPECT_TRUE(f.ctx.kind_file_damage.empty()) << f.ctx.kind_file_damage;
  // Shown as a blank or a replacement; every other kind as stored.
  EXPECT_EQ(f.ctx.kind_table[0].name, "双色球");
  EXPECT_EQ(f.ctx.kind_table[1].name, "双色 球");
  EXPECT_EQ(f.ctx.kind_table[2].name, "大乐 透 ");
  EXPECT_EQ(f.ctx.kind_table[3].name, "七乐彩");
  EXPECT_EQ(f.ctx.kind_table[4].main_group_name, "红 号");
  for (const raw_name& n : raw) {
    const tcpstyle& k = f.ctx.kind_table[static_cast<std::size_t>(n.kind)];
    EXPECT_EQ(n.at == 1 ? k.name : k.special_group_name, n.shown) << n.kind;
  }
  EXPECT_EQ(f.ctx.kind_table[20].name, "自定义彩种20");
  // The records nobody edits go back as they were.
  tcpstyle k = f.ctx.kind_table[3];
  // Only record 3 changes. The records on both sides must return with their tabs and odd codes,
  // although the table now holds blanks and replacements for them; encoding these from memory
  // would lose the stored bytes.
  k.main_max = 30;
  kind_file_save_kind(f.ctx, 3, k);
  const std::string after = read_bytes(f.path());
  ASSERT_EQ(after.size(), bytes.size());
  EXPECT_EQ(after.substr(0, 3 * kind_record_size), bytes.substr(0, 3 * kind_record_size));
  EXPECT_EQ(after.substr(4 * kind_record_size), bytes.substr(4 * kind_record_size));
  EXPECT_FALSE(std::filesystem::exists(f.path() + ".damaged"));
}

// Without its copy the damaged original is not written over.
TEST(kind_file, a_damaged_file_whose_copy_cannot_be_written_is_not_saved_over) {
  kind_fixture f;
  std::filesystem::create_directories(f.tmp.file("database"));
  const std::string garbage = random_bytes(3402);
  write_bytes(f.path(), garbage);
  // The first copy name is taken, so the copy has to go to .damaged.1 and the message has to
  // announce that name. The earlier copy must survive.
  write_bytes(f.path() + ".damaged", "an earlier copy");
  kind_file_load(f.ctx);
  ASSERT_FALSE(f.ctx.kind_file_damage.empty());
  EXPECT_NE(damaged_kind_file_message(f.ctx).find("另存为 " + f.path() + ".damaged.1，"), std::string::npos);
  // A folder where the copy's temporary file should go (root writes anywhere).
  std::filesystem::create_directory(temporary_name_for(f.path() + ".damaged.1"));
  tcpstyle k = f.ctx.kind_table[0];
  k.name = "双色球";
  // Caught by hand instead of with EXPECT_THROW because the text of the error is checked as well.
  try {
    kind_file_save_kind(f.ctx, 0, k);
    ADD_FAILURE() << "saved without the copy";
  } catch (const io_error& e) {
    const std::string why = e.what();
    EXPECT_NE(why.find("彩种文件 " + f.path() + " 已损坏，保存前不能把原文件另存为 " + f.path() + ".damaged.1"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("所以没有保存"), std::string::npos) << why;
  }
  // The failed copy ends the save before anything has changed: file, table and damage note are as
  // they were. The note has to stay, or the next save would write over the original without a
  // copy.
  EXPECT_EQ(read_bytes(f.path()), garbage);
  EXPECT_EQ(f.ctx.kind_table[0].name, "自定义彩种0");
  EXPECT_FALSE(f.ctx.kind_file_damage.empty());
  std::filesystem::remove(temporary_name_for(f.path() + ".damaged.1"));
  // With the folder gone the same call succeeds, so the failure left nothing behind that blocks a
  // later try.
  kind_file_save_kind(f.ctx, 0, k);
  EXPECT_EQ(read_bytes(f.path() + ".damaged"), "an earlier copy");
  EXPECT_EQ(read_bytes(f.path() + ".damaged.1"), garbage);
  EXPECT_EQ(f.ctx.kind_table[0].name, "双色球");
}

TEST(kind_file, a_failed_save_raises_and_keeps_the_old_file_and_the_kind) {
  kind_fixture f;
  kind_file_load(f.ctx);
  const std::string before = read_bytes(f.path());
  // A folder under the temporary name makes the write fail before the kind file itself is touched,
  // which is why its old bytes are still whole afterwards.
  std::filesystem::create_directory(temporary_name_for(f.path()));
  tcpstyle k = f.ctx.kind_table[0];
  k.name = "双色球";
  EXPECT_THROW(kind_file_save_kind(f.ctx, 0, k), io_error);
  EXPECT_EQ(read_bytes(f.path()), before);
  // The table takes the new kind only once the file has it. Otherwise the program would show a
  // name that is gone at the next start.
  EXPECT_EQ(f.ctx.kind_table[0].name, "自定义彩种0");
  // Still written from the bytes read, as nothing was changed.
  EXPECT_EQ(f.ctx.kind_records_read[0], before.substr(0, kind_record_size));
}

TEST(kind_file, records_nobody_edited_are_written_back_byte_for_byte) {
  kind_fixture f;
  std::string bytes = kind_file_default_bytes();
  // Record 5 as another writer left it: values out of range, bytes after
  // its name, a group name of its own.
  const std::size_t at = 5 * kind_record_size;
  // The offsets within the record are 52 for the main count, 54 for the main maximum and 58 for
  // the special flag. 40 lies behind the end of the short default name, and 60 to 62 make the main
  // group name "ab".
  bytes[at + 52] = 9;
  bytes[at + 54] = 60;
  bytes[at + 58] = 2;
  bytes[at + 40] = 'x';
  bytes[at + 60] = 2;
  bytes[at + 61] = 'a';
  bytes[at + 62] = 'b';
  std::filesystem::create_directories(f.tmp.file("database"));
  write_bytes(f.path(), bytes);
  kind_file_load(f.ctx);
  // Clamped for the program.
  EXPECT_EQ(f.ctx.kind_table[5].main_count, 7);
  EXPECT_EQ(f.ctx.kind_table[5].main_max, 49);
  // As the current kind would be: group names derived from the name.
  kind_set_group_names(f.ctx.kind_table[5]);

  // Record 5 now differs between memory and disk in its limits, its flag and its group names.
  // Saving kind 0 must not carry those differences into the file.
  tcpstyle k0 = f.ctx.kind_table[0];
  k0.name = "双色球";
  kind_file_save_kind(f.ctx, 0, k0);
  const std::string after = read_bytes(f.path());
  ASSERT_EQ(after.size(), bytes.size());
  EXPECT_EQ(after.substr(at, kind_record_size), bytes.substr(at, kind_record_size));
  EXPECT_EQ(after.substr(kind_record_size), bytes.substr(kind_record_size));
  EXPECT_EQ(after.substr(1, 7), std::string("\x06\xCB\xAB\xC9\xAB\xC7\xF2"));

  // Once edited, record 5 is written from memory.
  tcpstyle k5 = f.ctx.kind_table[5];
  // An edit gives up the raw record: the count is written as 6, the clamped 49 replaces the stored
  // 60, and the stray x behind the name becomes 0.
  k5.main_count = 6;
  kind_file_save_kind(f.ctx, 5, k5);
  const std::string edited = read_bytes(f.path());
  EXPECT_EQ(edited[at + 52], 6);
  EXPECT_EQ(edited[at + 54], 49);
  EXPECT_EQ(edited[at + 40], 0);
}

TEST(kind_file, a_kind_file_that_cannot_be_read_is_never_replaced) {
  struct unreadable_case {
    const char* what;
    void (*make)(const std::string& path);
  };
  // Both cases put something at the path that exists but cannot be read as a file. The lambdas
  // capture nothing, so they convert to the plain function pointer in the struct.
  const unreadable_case cases[] = {
      {"a folder in its place", [](const std::string& path) { std::filesystem::create_directories(path); }},
      {"no permission to read",
       [](const std::string& path) {
         write_bytes(path, "kinds of another program");
         std::filesystem::permissions(path, std::filesystem::perms::owner_write);
       }},
  };
  for (const unreadable_case& c : cases) {
    SCOPED_TRACE(c.what);
    kind_fixture f;
    std::filesystem::create_directories(f.tmp.file("database"));
    c.make(f.path());
    if (std::string(c.what) == "no permission to read" && ::geteuid() == 0) continue;  // root reads it all the same
    f.ctx.kind_table[0].name = "leftover";
    EXPECT_EQ(kind_file_load(f.ctx), 0);
    EXPECT_EQ(f.ctx.kind_table[0].name, "自定义彩种0");
    // This note is what separates an unreadable file from one that does not exist yet. Defaults
    // are shown in both cases, but here the save has to refuse and name the path.
    EXPECT_FALSE(f.ctx.kind_file_unreadable.empty());
    tcpstyle k = f.ctx.kind_table[0];
    k.name = "双色球";
    try {
      kind_file_save_kind(f.ctx, 0, k);
      ADD_FAILURE() << "the save went through";
    } catch (const io_error& e) {
      EXPECT_NE(std::string(e.what()).find(f.path()), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.ctx.kind_table[0].name, "自定义彩种0");
    // The read permission has to come back before the content can be compared. A folder has no
    // bytes to compare, so that case ends here.
    std::filesystem::permissions(f.path(), std::filesystem::perms::owner_all);
    if (std::filesystem::is_directory(f.path())) continue;
    EXPECT_EQ(read_bytes(f.path()), "kinds of another program");
  }
}

TEST(kind_file, a_kind_file_that_cannot_be_created_leaves_the_default_kinds) {
  kind_fixture f;
  // A plain file named database stands where the folder should be, so the kind file cannot be
  // created below it. The load still returns 0 and replaces the leftover name instead of passing
  // an error on to the caller.
  write_bytes(f.tmp.file("database"), "not a folder");
  f.ctx.kind_table[0].name = "leftover";
  EXPECT_EQ(kind_file_load(f.ctx), 0);
  EXPECT_EQ(f.ctx.kind_table[0].name, "自定义彩种0");
}

}  // namespace tesmira

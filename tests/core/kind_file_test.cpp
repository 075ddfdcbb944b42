#include "core/kind_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  std::ifstream in(std::string(TESMIRA_SOURCE_DIR) + "/tests/core/fixtures/" + name);
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) out += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
  }
  return out;
}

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
  f.ctx.start_kind = 7;
  kind_file_save_kind(f.ctx, 4, k);
  const std::string bytes = read_bytes(f.path());
  ASSERT_EQ(bytes.size(), 3402u);
  for (int n = 0; n < kind_count; ++n) EXPECT_EQ(bytes[static_cast<std::size_t>(n) * 162], 7);
  const std::size_t at = 4 * 162;
  EXPECT_EQ(bytes.substr(at + 1, 7), std::string("\x06\xCB\xAB\xC9\xAB\xC7\xF2"));
  EXPECT_EQ(bytes.substr(at + 60, 5), std::string("\x04\xBA\xEC\xBA\xC5"));
  EXPECT_EQ(bytes.substr(at + 111, 5), std::string("\x04\xC0\xB6\xBA\xC5"));
  EXPECT_EQ(static_cast<unsigned char>(bytes[at + 54]), 35);
  EXPECT_EQ(bytes[at + 59], 0);

  app_context other;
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
  EXPECT_EQ(f.ctx.kind_table[0].name, name.substr(0, 25 * 3));  // 25 characters
}

TEST(kind_file, a_long_name_is_cut_at_a_character_boundary) {
  // 'a' and 30 double-byte characters: 50 bytes would end inside the 25th.
  tcpstyle k;
  k.name = "a";
  for (int i = 0; i < 30; ++i) k.name += "号";
  const kind_record r = kind_record_encode(k, 0);
  EXPECT_EQ(r[1], 49);
  EXPECT_EQ(r[2 + 49], 0);
  EXPECT_EQ(kind_record_decode(r).name, k.name.substr(0, 1 + 24 * 3));
}

TEST(kind_file, a_record_cut_inside_a_character_by_another_writer_reads_cleanly) {
  kind_record r = kind_record_encode(default_kind(0), 0);
  const std::string gbk = utf8_to_gbk("aa双色球");  // 8 bytes
  r[1] = 7;                                         // ends on the lead byte of 球
  std::memcpy(&r[2], gbk.data(), 8);
  EXPECT_EQ(kind_record_decode(r).name, "aa双色");
  r[1] = 200;  // a length past the field
  EXPECT_EQ(kind_record_decode(r).name.substr(0, 15), "aa双色球种0");  // the rest of the default name
}

TEST(kind_file, bytes_read_back_are_clamped_to_their_ranges) {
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
  r[52] = 8;
  EXPECT_EQ(kind_record_decode(r).main_count, 7);
}

TEST(kind_file, kinds_missing_from_a_short_file_are_default_kinds) {
  kind_fixture f;
  std::filesystem::create_directories(f.tmp.file("database"));
  tcpstyle k = default_kind(0);
  k.name = "双色球";
  const kind_record r = kind_record_encode(k, 3);
  write_bytes(f.path(), std::string(reinterpret_cast<const char*>(r.data()), r.size()) + "junk");
  EXPECT_EQ(kind_file_load(f.ctx), 3);
  EXPECT_EQ(f.ctx.kind_table[0].name, "双色球");
  EXPECT_EQ(f.ctx.kind_table[1].name, "自定义彩种1");
  EXPECT_EQ(read_bytes(f.path()).size(), 166u);  // an existing file is not rewritten by the load
}

TEST(kind_file, a_failed_save_raises_and_keeps_the_old_file_and_the_kind) {
  kind_fixture f;
  kind_file_load(f.ctx);
  const std::string before = read_bytes(f.path());
  std::filesystem::create_directory(temporary_name_for(f.path()));
  tcpstyle k = f.ctx.kind_table[0];
  k.name = "双色球";
  EXPECT_THROW(kind_file_save_kind(f.ctx, 0, k), io_error);
  EXPECT_EQ(read_bytes(f.path()), before);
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
    std::filesystem::permissions(f.path(), std::filesystem::perms::owner_all);
    if (std::filesystem::is_directory(f.path())) continue;
    EXPECT_EQ(read_bytes(f.path()), "kinds of another program");
  }
}

TEST(kind_file, a_kind_file_that_cannot_be_created_leaves_the_default_kinds) {
  kind_fixture f;
  write_bytes(f.tmp.file("database"), "not a folder");
  f.ctx.kind_table[0].name = "leftover";
  EXPECT_EQ(kind_file_load(f.ctx), 0);
  EXPECT_EQ(f.ctx.kind_table[0].name, "自定义彩种0");
}

}  // namespace tesmira

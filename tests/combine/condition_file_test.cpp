/*
 * Checks the condition files of the main, blue and secondary zones in both directions. Saving
 * turns the model into fixed-size records, encodes them and writes the file; loading reads it
 * back, checks its size and fields and only then changes the model. The load functions refuse a
 * file with a field out of range, while the apply functions, which some tests call directly, clamp
 * or ignore such fields. Messages number the records from 1 and the vectors here from 0, so
 * records[24] is record 25. The refusal tests near the end start from a full set of records and
 * spoil one field.
 */
#include "combine/condition_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

// Main numbers run to 33 and special ones from 1 to 16 in most tests. Expected messages and flag
// positions further down depend on this: with special_max at 16, for instance, index 15 is the
// last banker flag that is read.
constexpr int main_max = 33;
constexpr int special_min = 1;
constexpr int special_max = 16;

using temp_dir = tesmira::testing::temp_folder;

std::vector<int> values(const tseqlist& list) { return {list.begin(), list.end()}; }

void fill(tseqlist& list, std::initializer_list<int> vs) {
  list.clear();
  for (int v : vs) list.add(v);
}

// The model whose file the golden byte table describes.
condition_model golden_model() {
  // A value changed here has to change in the golden byte table as well, since the table spells
  // out bytes this model encodes to. Other tests build on it too: the refusal cases count on its
  // two custom nodes and on the self-set numbers 3, 7 and 12.
  condition_model m(main_max, special_max);
  m.set_classic(25, true);
  fill(*m.classic_values(25), {100, 101});
  m.main.classic[25].tolerance = true;
  m.set_classic(28, true);  // ticked, empty list
  m.set_classic(34, true);
  // The blanks do not survive a save: the file stores numbers, so these bounds load back as "3"
  // and "9".
  m.main.bzc_from = " 3";
  m.main.bzc_to = "9 ";
  m.set_custom_on(true);
  m.main.red_custom_indicators.count = 2;
  m.main.red_custom_indicators.node(1) = {"z_hz", 1};
  fill(m.custom_values(1), {7});
  m.main.red_custom_indicators.node(2) = {"和值", 0};
  // Both arrays are indexed by the number itself: 0 takes 2 out of the selectable numbers, -1
  // makes 5 a banker.
  m.main.main_selectable[2] = 0;
  m.main.main_banker[5] = -1;
  m.main.not_equal_dist = true;
  m.main.rcnum_limit = true;
  m.main.rcnum_from = "1";
  m.main.rcnum_to = "5";
  m.set_self_conditions_on(true);
  m.main.self_conditions.count = 1;
  self_condition& e = m.main.self_conditions.entry(1);
  e.count = 3;
  e.numbers[0] = 3;
  e.numbers[1] = 7;
  e.numbers[2] = 12;
  fill(e.counts, {1, 2});
  e.tolerance = 1;
  return m;
}

// The stream already stands behind the two leading numbers of a table line. A comment on such a
// line has to open with something other than two hex digits: the word "be" would be read as the
// byte 0xBE.
std::vector<unsigned char> hex_bytes(std::istringstream& in) {
  std::vector<unsigned char> out;
  std::string token;
  // The bytes end at the first token that is not two hex digits (the comment).
  while (in >> token && token.size() == 2 && std::isxdigit(static_cast<unsigned char>(token[0])) &&
         std::isxdigit(static_cast<unsigned char>(token[1])))
    out.push_back(static_cast<unsigned char>(std::stoi(token, nullptr, 16)));
  return out;
}

TEST(condition_file, golden_file_has_every_field_at_its_offset) {
  const std::string bytes = encode_condition_file(main_condition_records(golden_model(), main_max));
  ASSERT_EQ(bytes.size(), 11828674u);

  std::ifstream table(std::string(TESMIRA_SOURCE_DIR) + "/tests/combine/fixtures/main_golden_bytes.txt");
  ASSERT_TRUE(table) << "fixture missing";
  std::string line;
  int checked = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::size_t slot = 0, field = 0;
    in >> slot >> field;
    const std::vector<unsigned char> expected = hex_bytes(in);
    ASSERT_FALSE(expected.empty()) << line;
    // Slots count from 1 and field offsets from 0: slot 25, field 0 is byte 24 x 8437 = 202488.
    const std::size_t at = (slot - 1) * 8437 + field;
    std::vector<unsigned char> actual(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + expected.size()));
    EXPECT_EQ(actual, expected) << line;
    ++checked;
  }
  // Without this, a table that had lost its lines or held nothing but comments would pass, since
  // the loop would compare nothing.
  EXPECT_GT(checked, 30);
}

TEST(condition_file, record_codec_is_packed_little_endian) {
  condition_record r;
  r.enabled = -1;
  // The last of the 2001 values lies at 413 + 2000 x 4 = 8413, lowest byte first, so 0x04 comes
  // before 0x01. The doubles from and to follow at 8417 and 8425 and the tolerance at 8433,
  // without padding, which makes 8437 bytes for the record.
  r.values2[2000] = 0x01020304;
  r.from = 5.5;
  r.tolerance = 7;
  std::vector<unsigned char> bytes(condition_record_size);
  encode_condition_record(r, bytes.data());
  EXPECT_EQ(bytes[8413], 0x04);
  EXPECT_EQ(bytes[8416], 0x01);
  EXPECT_EQ(bytes[8433], 7);
  double from = 0;
  std::memcpy(&from, bytes.data() + 8417, 8);
  EXPECT_EQ(from, 5.5);
  const condition_record back = decode_condition_record(bytes.data());
  EXPECT_EQ(back.values2[2000], 0x01020304);
  EXPECT_EQ(back.from, 5.5);
  EXPECT_EQ(back.enabled, -1);
}

// A saver returns the path it wrote, which is how the caller learns of an added extension. A name
// with .zh in front of another ending stays as it is instead of becoming a.zh.bak.zh.
TEST(condition_file, each_saver_adds_its_extension_once) {
  temp_dir dir;
  const condition_model m;
  EXPECT_EQ(save_main_conditions(m, main_max, dir.file("a")), dir.file("a.zh"));
  EXPECT_TRUE(file_exists(dir.file("a.zh")));
  EXPECT_EQ(save_main_conditions(m, main_max, dir.file("a.zh.bak")), dir.file("a.zh.bak"));
  EXPECT_TRUE(file_exists(dir.file("a.zh.bak")));
  EXPECT_EQ(save_blue_conditions(m, dir.file("b")), dir.file("b.lzh"));
  EXPECT_EQ(save_secondary_conditions(m, special_min, special_max, dir.file("c")), dir.file("c.fzh"));
  EXPECT_EQ(fs::file_size(dir.file("b.lzh")), 1687400u);
  EXPECT_EQ(fs::file_size(dir.file("c.fzh")), 1687400u);
}

TEST(condition_file, main_conditions_survive_save_and_load) {
  temp_dir dir;
  condition_model saved = golden_model();
  saved.set_classic(35, true);
  saved.main.lsxs_from = "20";
  saved.main.lsxs_to = "45";
  saved.main.classic[35].tolerance = true;
  saved.set_classic(127, true);  // a hidden position-7 slot still travels in files
  fill(*saved.classic_values(127), {0, 5});
  saved.main.not_history = true;
  saved.main.spec_next = true;
  saved.set_tail_conditions_on(true);
  // The count is 2 but only entry 2 gets fields. Entry 1 travels empty, so a reader that took the
  // first entry's record for the second would be noticed.
  saved.main.tail_conditions.count = 2;
  tail_condition& t = saved.main.tail_conditions.entry(2);
  t.count = 2;
  t.digits[0] = 0;
  t.digits[1] = 9;
  t.once = 1;
  fill(t.counts, {2});
  const std::string path = save_main_conditions(saved, main_max, dir.file("round"));

  condition_model loaded;
  // The file has slot 1 unticked, so the loop below also sees whether a load switches off what was
  // on before.
  loaded.set_classic(1, true);  // overwritten by the load
  load_main_conditions(loaded, main_max, path);

  for (int slot = 1; slot <= 133; ++slot) {
    if (slot == 36) continue;
    SCOPED_TRACE(slot);
    EXPECT_EQ(loaded.main.classic[static_cast<std::size_t>(slot)].enabled,
              saved.main.classic[static_cast<std::size_t>(slot)].enabled);
    EXPECT_EQ(loaded.main.classic[static_cast<std::size_t>(slot)].tolerance,
              saved.main.classic[static_cast<std::size_t>(slot)].tolerance);
    if (const tseqlist* list = saved.classic_values(slot)) {
      EXPECT_EQ(values(*loaded.classic_values(slot)), values(*list));
    }
  }
  EXPECT_EQ(loaded.main.bzc_from, "3");
  EXPECT_EQ(loaded.main.bzc_to, "9");
  EXPECT_EQ(loaded.main.lsxs_from, "20");
  EXPECT_EQ(loaded.main.lsxs_to, "45");
  EXPECT_TRUE(loaded.main.custom_on);
  ASSERT_EQ(loaded.main.red_custom_indicators.count, 2);
  EXPECT_EQ(loaded.main.red_custom_indicators.node(1).formula, "z_hz");
  EXPECT_EQ(loaded.main.red_custom_indicators.node(1).tolerance, 1);
  EXPECT_EQ(loaded.main.red_custom_indicators.node(2).formula, "和值");
  EXPECT_EQ(values(loaded.custom_values(1)), (std::vector<int>{7}));
  EXPECT_EQ(loaded.main.main_selectable, saved.main.main_selectable);
  EXPECT_EQ(loaded.main.main_banker, saved.main.main_banker);
  EXPECT_TRUE(loaded.main.not_history);
  EXPECT_TRUE(loaded.main.not_equal_dist);
  EXPECT_TRUE(loaded.main.spec_next);
  EXPECT_TRUE(loaded.main.rcnum_limit);
  EXPECT_EQ(loaded.main.rcnum_from, "1");
  EXPECT_EQ(loaded.main.rcnum_to, "5");
  ASSERT_EQ(loaded.main.self_conditions.count, 1);
  EXPECT_EQ(loaded.main.self_conditions.entry(1).count, 3);
  EXPECT_EQ(loaded.main.self_conditions.entry(1).numbers[2], 12);
  EXPECT_EQ(values(loaded.main.self_conditions.entry(1).counts), (std::vector<int>{1, 2}));
  ASSERT_EQ(loaded.main.tail_conditions.count, 2);
  EXPECT_EQ(loaded.main.tail_conditions.entry(2).digits[1], 9);
  EXPECT_EQ(loaded.main.tail_conditions.entry(2).once, 1);
  EXPECT_EQ(values(loaded.main.tail_conditions.entry(2).counts), (std::vector<int>{2}));

  // What was loaded is written back byte for byte.
  EXPECT_EQ(encode_condition_file(main_condition_records(loaded, main_max)), read_whole_file(path));
}

TEST(condition_file, blue_conditions_survive_save_and_load) {
  temp_dir dir;
  condition_model saved;
  saved.set_blue_condition(1, true, special_max);
  // The blue slots used here are stored in three different ways: slot 1 as the index of a combo
  // item, slot 5 as a value list, slot 9 as a pair of mean bounds.
  saved.blue.combo_index[1] = 1;
  saved.blue.conditions[1].tolerance = true;
  saved.set_blue_condition(5, true, special_max);
  fill(*saved.blue_values(5), {0, 3});
  saved.set_blue_condition(9, true, special_max);
  saved.blue.mean_from[9] = "5.5";
  saved.blue.mean_to[9] = " 12 ";
  saved.blue.rcnum_limit = true;
  saved.blue.rcnum_from = "2";
  saved.blue.rcnum_to = "4";
  saved.blue.custom_on = true;
  saved.blue.blue_custom_indicators.count = 1;
  saved.blue.blue_custom_indicators.node(1) = {"f_num1", 1};
  fill(saved.blue.blue_custom_indicators.node_values(1), {4, 8});
  const std::string path = save_blue_conditions(saved, dir.file("blue"));

  condition_model loaded;
  load_blue_conditions(loaded, special_max, path);
  EXPECT_TRUE(loaded.blue.conditions[1].enabled);
  EXPECT_TRUE(loaded.blue.conditions[1].tolerance);
  EXPECT_EQ(loaded.blue.combo_index[1], 1);
  // Blue slot 5 has its values in list 46 of the model's shared array. Reading them through
  // blue_values(5) again would hide a mapping that is wrong in the same way on both sides.
  EXPECT_EQ(values(loaded.value_lists[46]), (std::vector<int>{0, 3}));
  EXPECT_EQ(loaded.blue.mean_from[9], "5.5");
  EXPECT_EQ(loaded.blue.mean_to[9], "12");
  EXPECT_FALSE(loaded.blue.conditions[10].enabled);
  EXPECT_TRUE(loaded.blue.rcnum_limit);
  EXPECT_EQ(loaded.blue.rcnum_from, "2");
  EXPECT_EQ(loaded.blue.rcnum_to, "4");
  ASSERT_EQ(loaded.blue.blue_custom_indicators.count, 1);
  EXPECT_EQ(loaded.blue.blue_custom_indicators.node(1).formula, "f_num1");
  EXPECT_EQ(values(loaded.blue.blue_custom_indicators.node_values(1)), (std::vector<int>{4, 8}));
  EXPECT_EQ(loaded_zone_custom_line(loaded.blue.blue_custom_indicators, 1), "f_num1  容错  取值：4  8  ");
}

TEST(condition_file, secondary_conditions_survive_save_and_load_twice_without_doubling) {
  temp_dir dir;
  condition_model saved;
  saved.set_secondary_condition(5, true);  // 副区和值, list 4
  fill(*saved.secondary_values(5), {10, 11});
  saved.secondary.conditions[5].tolerance = true;
  saved.secondary.selectable.fill(0);
  // With the other flags cleared, a flag written one place off shows up as a wrong number in the
  // loop below; 12, the banker, is also the upper end of the range saved here.
  saved.secondary.selectable[3] = -1;
  saved.secondary.banker[12] = -1;
  saved.secondary.rcnum_limit = true;
  saved.secondary.rcnum_from = "0";
  saved.secondary.rcnum_to = "2";
  saved.secondary.custom_on = true;
  saved.secondary.secondary_custom_indicators.count = 1;
  saved.secondary.secondary_custom_indicators.node(1) = {"f_hz", 0};
  fill(saved.secondary.secondary_custom_indicators.node_values(1), {9});
  const std::string path = save_secondary_conditions(saved, 1, 12, dir.file("second"));

  condition_model loaded;
  load_secondary_conditions(loaded, 1, 12, path);
  // The second load has to replace lists and custom nodes, not add to them: appending would give
  // {10, 11, 10, 11} and two custom indicators.
  load_secondary_conditions(loaded, 1, 12, path);
  EXPECT_TRUE(loaded.secondary.conditions[5].enabled);
  EXPECT_TRUE(loaded.secondary.conditions[5].tolerance);
  EXPECT_EQ(values(loaded.secondary_value_lists[4]), (std::vector<int>{10, 11}));
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(loaded.secondary.selectable[static_cast<std::size_t>(n)], n == 3 ? -1 : 0) << n;
    EXPECT_EQ(loaded.secondary.banker[static_cast<std::size_t>(n)], n == 12 ? -1 : 0) << n;
  }
  EXPECT_TRUE(loaded.secondary.rcnum_limit);
  EXPECT_EQ(loaded.secondary.rcnum_to, "2");
  ASSERT_EQ(loaded.secondary.secondary_custom_indicators.count, 1);
  EXPECT_EQ(values(loaded.secondary.secondary_custom_indicators.node_values(1)), (std::vector<int>{9}));
}

TEST(condition_file, secondary_flags_of_a_range_starting_at_zero_stay_in_the_record) {
  condition_model m;
  m.secondary.selectable[1] = -1;
  const auto records = secondary_condition_records(m, 0, 12);
  // Number n has its flag at values1[n - 1], and the flag is the number itself, so 1 stands at
  // index 0. The number 0 of such a range would need index -1, in front of the array.
  EXPECT_EQ(records[9].values1[0], 1);
  condition_model loaded;
  apply_secondary_condition_records(loaded, records, 0, 12);
  EXPECT_EQ(loaded.secondary.selectable[1], -1);
}

// A record set of the main writer with hostile counts put in.
std::vector<condition_record> hostile_main_records() {
  condition_model m;
  m.set_classic(25, true);
  m.set_custom_on(true);
  m.set_self_conditions_on(true);
  m.set_tail_conditions_on(true);
  auto records = main_condition_records(m, main_max);
  // These counts go far past the room behind them: 2001 values, 400 custom nodes, 49 numbers in a
  // self-set entry. Taken as loop limits without a clamp, they would run beyond the record or the
  // record set.
  records[24].count2 = 1'000'000;
  records[499].custom_count = 100'000;
  // The first record of the self-set block has two roles: from carries the number of entries,
  // count1 the number of numbers in entry 1. The tail block from records[1350] on is built alike,
  // with to as the once flag.
  records[950].from = 1e12;
  records[950].count1 = 5000;
  records[1350].from = std::numeric_limits<double>::quiet_NaN();
  records[1350].to = std::numeric_limits<double>::infinity();
  records[1351].count1 = -7;
  return records;
}

TEST(condition_file, oversized_counts_are_clamped_to_the_room_behind_them) {
  condition_model m;
  // Applying the records directly goes around the range checks of the load functions, so the apply
  // step has to keep within its arrays by itself.
  apply_main_condition_records(m, hostile_main_records(), main_max);
  EXPECT_EQ(m.classic_values(25)->count(), 2001);
  EXPECT_EQ(m.main.red_custom_indicators.count, 400);
  EXPECT_EQ(m.main.self_conditions.count, 400);
  EXPECT_EQ(m.main.self_conditions.entry(1).count, 49);
  EXPECT_EQ(m.main.tail_conditions.count, 0);  // NaN entry count reads as none

  auto records = hostile_main_records();
  // With an entry count that is a number, though too large, the tail entries are read after all,
  // capped at 50. Entry 2 then shows its single fields: a count1 of -7 becomes 0, and a to of
  // -1e300 is simply not zero and sets once to 1.
  records[1350].from = 1e9;
  records[1351].to = -1e300;
  apply_main_condition_records(m, records, main_max);
  EXPECT_EQ(m.main.tail_conditions.count, 50);
  EXPECT_EQ(m.main.tail_conditions.entry(2).count, 0);  // negative count1
  EXPECT_EQ(m.main.tail_conditions.entry(2).once, 1);

  // Blue and secondary zones have room for 50 custom indicators.
  condition_model b;
  b.blue.custom_on = true;
  auto blue = blue_condition_records(b);
  blue[149].custom_count = 51;
  blue[0].enabled = -1;
  blue[0].values1[0] = 9;  // no such combo item
  apply_blue_condition_records(b, blue, special_max);
  EXPECT_EQ(b.blue.blue_custom_indicators.count, 50);
  EXPECT_EQ(b.blue.combo_index[1], 0);
}

TEST(condition_file, a_file_of_the_wrong_size_is_refused_and_nothing_changes) {
  temp_dir dir;
  const std::string good = encode_condition_file(main_condition_records(golden_model(), main_max));
  // 100 bytes, one byte short, one too many and none at all: only the exact length is accepted,
  // here 1402 records x 8437 bytes = 11828674.
  const std::string sizes[] = {good.substr(0, 100), good.substr(0, good.size() - 1), good + "x", std::string()};
  for (const std::string& bytes : sizes) {
    SCOPED_TRACE(bytes.size());
    const std::string path = dir.file("bad.zh");
    write_file_atomically(path, bytes);
    condition_model m;
    m.set_classic(1, true);
    fill(*m.classic_values(1), {2});
    try {
      load_main_conditions(m, main_max, path);
      FAIL() << "accepted";
    } catch (const condition_file_error& e) {
      EXPECT_NE(std::string(e.what()).find("不是有效的过滤条件文件"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(m.main.classic[1].enabled);
    EXPECT_EQ(values(*m.classic_values(1)), (std::vector<int>{2}));
  }
  // A main-zone file is no blue file.
  write_file_atomically(dir.file("main.lzh"), good);
  condition_model m;
  // Blue and secondary files have 200 records and a main file 1402, so the size alone tells them
  // apart.
  EXPECT_THROW(load_blue_conditions(m, special_max, dir.file("main.lzh")), condition_file_error);
  EXPECT_THROW(load_secondary_conditions(m, 1, 12, dir.file("main.lzh")), condition_file_error);
  // A file that is not there raises io_error, another type than the one for bad contents, so a
  // caller can tell the two apart.
  EXPECT_THROW(load_main_conditions(m, main_max, dir.file("missing.zh")), io_error);
}

TEST(condition_file, custom_switch_off_loads_with_no_active_nodes) {
  condition_model saved;
  saved.main.custom_on = false;
  saved.main.red_custom_indicators.count = 2;  // as an older writer left it
  auto records = main_condition_records(saved, main_max);
  // The writer stores the count although the switch is off; it is the reader that turns it into no
  // active nodes. It leaves the node texts alone, so formula 1 still reads "keep" after the load.
  EXPECT_EQ(records[499].custom_count, 2);
  EXPECT_EQ(records[499].enabled, 0);

  condition_model loaded;
  loaded.main.red_custom_indicators.node(1).formula = "keep";
  apply_main_condition_records(loaded, records, main_max);
  EXPECT_FALSE(loaded.main.custom_on);
  EXPECT_EQ(loaded.main.red_custom_indicators.count, 0);
  EXPECT_EQ(loaded.main.red_custom_indicators.node(1).formula, "keep");
}

TEST(condition_file, unticked_band_with_a_stray_text_does_not_block_the_save) {
  temp_dir dir;
  condition_model m;
  // With the limit off, a text that is no number is stored as 0 while a readable one is kept:
  // "abc" and "4" become 0 and 4. Once the limit is on, the same "abc" throws.
  m.main.rcnum_limit = false;
  m.main.rcnum_from = "abc";
  m.main.rcnum_to = "4";
  const auto records = main_condition_records(m, main_max);
  EXPECT_EQ(records[944].values1[0], 0);
  EXPECT_EQ(records[944].values1[1], 4);
  EXPECT_NO_THROW(save_main_conditions(m, main_max, dir.file("x")));

  m.main.rcnum_limit = true;
  EXPECT_THROW(main_condition_records(m, main_max), conversion_error);
  m.blue.rcnum_from = "?";
  EXPECT_NO_THROW(blue_condition_records(m));
  m.blue.rcnum_limit = true;
  EXPECT_THROW(blue_condition_records(m), conversion_error);
}

TEST(condition_file, a_failed_save_leaves_the_old_file_untouched) {
  temp_dir dir;
  const std::string path = save_main_conditions(golden_model(), main_max, dir.file("keep"));
  const std::string before = read_whole_file(path);
  condition_model m;
  m.set_classic(34, true);  // 标准差 ticked, from still empty
  m.main.bzc_to = "9";
  try {
    // The texts are converted to records before anything is written, so the throw comes while the
    // file of the first save is still whole.
    save_main_conditions(m, main_max, path);
    FAIL() << "saved";
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "标准差不能为空");
  }
  EXPECT_EQ(read_whole_file(path), before);

  // Mean bounds are floating-point texts and have an error type of their own; a text of blanks
  // counts as empty and gets the other message.
  m.set_blue_condition(10, true, special_max);
  m.blue.mean_to[10] = "x1";
  try {
    blue_condition_records(m);
    FAIL() << "converted";
  } catch (const float_conversion_error& e) {
    EXPECT_STREQ(e.what(), "三期均值：'x1' 不是有效的浮点数值");
  }
  m.blue.mean_to[10] = "  ";
  try {
    blue_condition_records(m);
    FAIL() << "converted";
  } catch (const float_conversion_error& e) {
    EXPECT_STREQ(e.what(), "三期均值不能为空");
  }
}

TEST(condition_file, a_bound_that_is_no_number_names_its_condition) {
  struct named_case {
    const char* name;
    void (*set)(condition_model&);
    const char* message;
  };
  // The last row's text is one past 2147483647, the largest value of a 32-bit field. It has to be
  // reported as no valid integer, not wrapped to a negative bound.
  const named_case cases[] = {
      {"离散系数", [](condition_model& m) { m.set_classic(35, true); m.main.lsxs_from = "1"; m.main.lsxs_to = "9x"; },
       "离散系数(%)：'9x' 不是有效的整数值"},
      {"总容错", [](condition_model& m) { m.main.rcnum_limit = true; m.main.rcnum_from = "0"; m.main.rcnum_to = ""; },
       "总容错不能为空"},
      // Past what the file's field holds.
      {"总容错 past 32 bits", [](condition_model& m) { m.main.rcnum_limit = true; m.main.rcnum_to = "2147483648"; },
       "总容错：'2147483648' 不是有效的整数值"},
  };
  for (const named_case& c : cases) {
    SCOPED_TRACE(c.name);
    condition_model m;
    c.set(m);
    try {
      main_condition_records(m, main_max);
      ADD_FAILURE() << "converted";
    } catch (const conversion_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(condition_file, an_unticked_classic_slot_loads_off_whatever_its_values_hold) {
  auto records = main_condition_records(condition_model(), main_max);
  // Three values and a tolerance stand behind an enabled flag of 0. None of them may reach the
  // model: the slot loads as off, without tolerance and with an empty list.
  records[24].count2 = 3;
  records[24].values2[0] = 99;
  records[24].tolerance = -1;
  // Record 36 carries no condition, whatever it holds.
  records[35].enabled = -1;
  records[35].count2 = 1;
  records[35].values2[0] = 5;
  condition_model m;
  apply_main_condition_records(m, records, main_max);
  // Looking through the whole array also shows values of record 36 that landed in the list of some
  // other slot.
  for (const tseqlist& list : m.value_lists) EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(m.main.classic[25].enabled);
  EXPECT_FALSE(m.main.classic[25].tolerance);
  EXPECT_EQ(m.classic_values(25)->count(), 0);
}

TEST(condition_file, selectable_numbers_and_bankers_from_their_flags) {
  auto records = main_condition_records(condition_model(), main_max);
  // Number n has its flag at index n - 1, and the flag is the number itself. So 5 at index 4 makes
  // 5 a banker, while 1 at index 6 makes neither 7 nor 1 one. The load functions are stricter and
  // refuse a flag that is neither 0 nor its number.
  records[939].values1.fill(0);
  records[940].values1.fill(0);
  records[940].values1[4] = 5;
  records[940].values1[6] = 1;  // not its own number: no banker
  condition_model m;
  apply_main_condition_records(m, records, main_max);
  for (int n = 1; n <= main_max; ++n) {
    EXPECT_EQ(m.main.main_selectable[static_cast<std::size_t>(n)], 0) << n;
    EXPECT_EQ(m.main.main_banker[static_cast<std::size_t>(n)], n == 5 ? -1 : 0) << n;
  }
}

TEST(condition_file, band_bounds_read_back_as_integers_half_to_even) {
  auto records = main_condition_records(condition_model(), main_max);
  records[33].enabled = -1;
  // Both halves go to the even neighbour: 2.5 down to 2 and 3.5 up to 4. Rounding half up would
  // give 3 for the first.
  records[33].from = 2.5;
  records[33].to = 3.5;
  condition_model m;
  apply_main_condition_records(m, records, main_max);
  EXPECT_EQ(m.main.bzc_from, "2");
  EXPECT_EQ(m.main.bzc_to, "4");
}

TEST(condition_file, blue_mean_bounds_read_back_in_general_format_and_save_again) {
  struct mean_case { double stored; const char* text; };
  const mean_case cases[] = {
      {5.5, "5.5"}, {12.0, "12"}, {0.1, "0.1"}, {-3.25, "-3.25"}, {1e20, "1E+20"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const mean_case& c : cases) {
    auto records = blue_condition_records(condition_model());
    records[8].enabled = -1;
    records[8].from = c.stored;
    // Cut to 15 digits this would read 1.79769313486232E+308, which is above the largest double
    // and could not be converted again. The text needs enough digits to come back as the same
    // value.
    records[8].to = std::numeric_limits<double>::max();
    condition_model m;
    apply_blue_condition_records(m, records, special_max);
    EXPECT_EQ(m.blue.mean_from[9], c.text);
    // Even the largest double gives a text that a later save converts.
    const auto again = blue_condition_records(m);
    EXPECT_EQ(again[8].to, std::numeric_limits<double>::max());
  }
}

TEST(condition_file, lines_of_loaded_entries) {
  condition_model m = golden_model();
  m.set_tail_conditions_on(true);
  m.main.tail_conditions.count = 1;
  tail_condition& t = m.main.tail_conditions.entry(1);
  t.count = 2;
  t.digits[0] = 1;
  t.digits[1] = 8;
  fill(t.counts, {0, 1});
  t.tolerance = 1;
  t.once = 1;
  condition_model loaded;
  apply_main_condition_records(loaded, main_condition_records(m, main_max), main_max);
  EXPECT_EQ(loaded_self_condition_line(loaded, 1), "号码组合:3  7  12    出现个数1  2  容错");
  // The editor's form, the same as an added line.
  EXPECT_EQ(loaded_tail_condition_line(loaded, 1), "尾号组: 1  8  ;出现个数: 0  1  容错(相同尾数仅计算一次)");
  EXPECT_EQ(loaded_custom_line(loaded, 1), "z_hz  容错  取值：7  ");
  EXPECT_EQ(loaded_custom_line(loaded, 2), "和值  取值：");
}

TEST(condition_file, formula_texts_are_cut_to_the_field_on_a_character_boundary) {
  condition_model m;
  m.set_custom_on(true);
  m.main.red_custom_indicators.count = 1;
  std::string long_formula;
  for (int i = 0; i < 150; ++i) long_formula += "和";  // 300 bytes in GBK
  m.main.red_custom_indicators.node(1).formula = "x" + long_formula;
  const auto records = main_condition_records(m, main_max);
  // The field has 201 bytes and the last is the terminator. The text takes 1 + 99 x 2 = 199 of
  // them; the first half of the hundredth character would be byte 200.
  EXPECT_EQ(records[500].text[200], '\0');
  condition_model loaded;
  apply_main_condition_records(loaded, records, main_max);
  // "x" and 99 whole characters fit in 200 bytes; the half character is dropped.
  EXPECT_EQ(loaded.main.red_custom_indicators.node(1).formula, "x" + long_formula.substr(0, 99 * 3));

  // A text field with no terminator at all is read to its end and no further.
  auto raw = records;
  raw[500].text.fill('a');
  // Applied directly, the text is read up to the full 201 bytes. The load functions refuse a text
  // without its terminator, as one of the refusal cases below shows.
  apply_main_condition_records(loaded, raw, main_max);
  EXPECT_EQ(loaded.main.red_custom_indicators.node(1).formula, std::string(201, 'a'));
}


// ---- fields the page cannot hold ----

// A main-zone file with every part the reader takes in use: a cell-dialog and
// a check-list condition, the two band conditions, custom nodes, the number
// flags, the switches, the band and one self-set and one tail entry.
std::vector<condition_record> full_main_records() {
  condition_model m = golden_model();
  m.set_classic(1, true);
  // Two values each, so a refusal case can spoil the second and have its position named. Slot 1
  // takes values up to 180, slot 121 up to 2000, which covers both ranges the reader checks here.
  fill(*m.classic_values(1), {0, 6});
  m.set_classic(121, true);
  fill(*m.classic_values(121), {0, 200});
  m.set_tail_conditions_on(true);
  tseqlist counts;
  counts.add(1);
  m.main.tail_conditions.add({0, 9}, counts, false, true);
  return main_condition_records(m, main_max);
}

std::vector<condition_record> full_zone_records(bool blue) {
  condition_model m;
  if (blue) {
    for (int slot = 1; slot <= blue_condition_count; ++slot) m.set_blue_condition(slot, true, special_max);
    // Slot 8 needs a count of 1 here because its refusal case replaces only values2[0]. Slot 4
    // stays empty, so its case sets the count along with the value.
    fill(*m.blue_values(8), {3});
    m.blue.rcnum_limit = true;
    m.blue.custom_on = true;
    m.blue_custom().add("f_num1", true, tseqlist());
    return blue_condition_records(m);
  }
  // Slot 4 is left out because the reader ignores its record, whatever it holds.
  for (int slot : {1, 2, 3, 5, 6, 7, 8}) m.set_secondary_condition(slot, true);
  fill(*m.secondary_values(1), {2});
  m.secondary.rcnum_limit = true;
  m.secondary.custom_on = true;
  m.secondary_custom().add("f_num1", false, tseqlist());
  return secondary_condition_records(m, special_min, special_max);
}

enum class zone { main, blue, secondary };

void load_zone(zone z, condition_model& m, const std::string& path) {
  switch (z) {
    case zone::main: load_main_conditions(m, main_max, path); break;
    case zone::blue: load_blue_conditions(m, special_max, path); break;
    case zone::secondary: load_secondary_conditions(m, special_min, special_max, path); break;
  }
}

std::vector<condition_record> full_records(zone z) {
  return z == zone::main ? full_main_records() : full_zone_records(z == zone::blue);
}

// The full file of zone z with one change made, written to `path`.
void write_changed(const std::string& path, zone z, void (*change)(std::vector<condition_record>&)) {
  std::vector<condition_record> records = full_records(z);
  // The change goes into finished records, past the savers' own conversion, and the file replaces
  // the one the previous table row left at the same path.
  change(records);
  write_file_atomically(path, encode_condition_file(records));
}

void set_text(condition_record& r, std::string_view bytes) {
  // Zeros first, so the text is terminated wherever it ends. For that the bytes given have to be
  // shorter than the field; memcpy does not check the length.
  r.text.fill('\0');
  std::memcpy(r.text.data(), bytes.data(), bytes.size());
}

// The model a refused load must leave as it was.
condition_model marked_model() {
  // Each zone gets one ticked condition with a value, so a load refused for that zone has
  // something of its own it could have overwritten.
  condition_model m;
  m.set_classic(1, true);
  fill(*m.classic_values(1), {2});
  m.set_blue_condition(4, true, special_max);
  fill(*m.blue_values(4), {1});
  m.set_secondary_condition(1, true);
  fill(*m.secondary_values(1), {5});
  return m;
}

void expect_marked(const condition_model& m) {
  EXPECT_TRUE(m.main.classic[1].enabled);
  EXPECT_EQ(values(*m.classic_values(1)), (std::vector<int>{2}));
  EXPECT_EQ(values(*m.blue_values(4)), (std::vector<int>{1}));
  EXPECT_EQ(values(*m.secondary_values(1)), (std::vector<int>{5}));
  // The full main file has its custom switch on, so finding it on here would mean that a refused
  // load had already changed the model.
  EXPECT_FALSE(m.main.custom_on);
}

TEST(condition_file, the_full_files_of_the_checks_load) {
  temp_dir dir;
  // The base files have to load unchanged; only then does a refusal in the next test come from the
  // one field it spoils.
  for (zone z : {zone::main, zone::blue, zone::secondary}) {
    const std::string path = dir.file("full");
    write_file_atomically(path, encode_condition_file(full_records(z)));
    condition_model m;
    EXPECT_NO_THROW(load_zone(z, m, path));
  }
}

// One field the page cannot hold, in each kind of field the readers take:
// the load is refused naming the file, the record, its condition and the
// field, and nothing on the page changes.
TEST(condition_file, a_field_out_of_range_refuses_the_file_and_names_it) {
  struct bad_case {
    zone z;
    void (*spoil)(std::vector<condition_record>&);
    // A part of the expected message that names the record and its field. Rows that stop before
    // the permitted range, or before the value in the NaN case, leave the rest of the message
    // unchecked.
    const char* named;
  };
  using recs = std::vector<condition_record>;
  // The index is one less than the record named, so r[24] is record 25, and positions inside a
  // record count from 1 too: values2[1] is the second value. The duplicate case writes 3 into the
  // third place of the self-set entry 3, 7, 12, which repeats its first number.
  const bad_case cases[] = {
      {zone::main, [](recs& r) { r[0].enabled = 5; }, "第1条记录“大数个数”的开关为5，应为0或-1"},
      {zone::main, [](recs& r) { r[24].tolerance = 2; }, "第25条记录“和值”的容错为2，应为0或-1"},
      {zone::main, [](recs& r) { r[24].count2 = 2002; }, "第25条记录“和值”的取值个数为2002，应为0到2001之间的整数"},
      {zone::main, [](recs& r) { r[24].values2[1] = 181; }, "第25条记录“和值”的第2个取值为181，应为0到180之间的整数"},
      {zone::main, [](recs& r) { r[0].values2[0] = -1; }, "第1条记录“大数个数”的第1个取值为-1"},
      {zone::main, [](recs& r) { r[120].values2[1] = 2001; }, "第121条记录“红号一遗漏”的第2个取值为2001，应为0到2000之间的整数"},
      {zone::main, [](recs& r) { r[33].from = 100; }, "第34条记录“标准差”的下限为100，应为0到99之间的整数"},
      {zone::main, [](recs& r) { r[33].to = std::numeric_limits<double>::quiet_NaN(); }, "第34条记录“标准差”的上限为"},
      {zone::main, [](recs& r) { r[499].custom_count = 401; }, "第500条记录“自定义指标”的自定义指标个数为401，应为0到400之间的整数"},
      {zone::main, [](recs& r) { r[500].text.fill('a'); }, "第501条记录“自定义指标1”的公式应为不超过200字节、以零字节结尾的文字"},
      {zone::main, [](recs& r) { set_text(r[501], "z_hz\x81 "); }, "第502条记录“自定义指标2”的公式应为GBK文字"},
      {zone::main, [](recs& r) { r[501].count2 = -1; }, "第502条记录“自定义指标2”的取值个数为-1"},
      {zone::main, [](recs& r) { r[939].values1[2] = 7; }, "第940条记录“可选号码”的号码3的标记为7，应为0或3"},
      {zone::main, [](recs& r) { r[940].values1[4] = -1; }, "第941条记录“胆码”的号码5的标记为-1，应为0或5"},
      {zone::main, [](recs& r) { r[941].enabled = 2; }, "第942条记录“不允许所有主号与历史完全相同”的开关为2"},
      {zone::main, [](recs& r) { r[944].enabled = 3; }, "第945条记录“总容错”的开关为3，应为0或-1"},
      {zone::main, [](recs& r) { r[950].from = 401; }, "第951条记录“自设条件”的条件个数为401，应为0到400之间的整数"},
      {zone::main, [](recs& r) { r[950].count1 = 50; }, "第951条记录“自设条件1”的号码个数为50，应为0到49之间的整数"},
      {zone::main, [](recs& r) { r[950].values1[1] = 50; }, "第951条记录“自设条件1”的第2个号码为50，应为1到49之间的整数"},
      {zone::main, [](recs& r) { r[950].values1[2] = 3; }, "第951条记录“自设条件1”的第3个号码3与前面的号码重复"},
      {zone::main, [](recs& r) { r[950].values2[0] = 181; }, "第951条记录“自设条件1”的第1个取值为181"},
      {zone::main, [](recs& r) { r[1350].from = 1e9; }, "第1351条记录“尾数设置”的条件个数为1000000000，应为0到50之间的整数"},
      {zone::main, [](recs& r) { r[1350].values1[1] = 10; }, "第1351条记录“尾数设置1”的第2个尾数为10，应为0到9之间的整数"},
      {zone::main, [](recs& r) { r[1350].to = 2; }, "第1351条记录“尾数设置1”的相同尾数仅计算一次为2，应为0或1"},
      {zone::blue, [](recs& r) { r[0].values1[0] = 2; }, "第1条记录“奇偶”的选项为2，应为0或1"},
      {zone::blue, [](recs& r) { r[3].count2 = 1; r[3].values2[0] = 181; }, "第4条记录“除三余数”的第1个取值为181"},
      {zone::blue, [](recs& r) { r[7].values2[0] = 2001; }, "第8条记录“遗漏值”的第1个取值为2001，应为0到2000之间的整数"},
      {zone::blue, [](recs& r) { r[8].from = std::numeric_limits<double>::infinity(); }, "第9条记录“二期均值”的下限为INF，应为有限的数值"},
      {zone::blue, [](recs& r) { r[12].tolerance = 9; }, "第13条记录“十期均值”的容错为9"},
      {zone::blue, [](recs& r) { r[13].enabled = 2; }, "第14条记录“总容错”的开关为2"},
      {zone::blue, [](recs& r) { r[149].custom_count = 51; }, "第150条记录“自定义指标”的自定义指标个数为51，应为0到50之间的整数"},
      {zone::blue, [](recs& r) { r[150].tolerance = 3; }, "第151条记录“自定义指标1”的容错为3"},
      {zone::secondary, [](recs& r) { r[0].values2[0] = 181; }, "第1条记录“副号一”的第1个取值为181"},
      {zone::secondary, [](recs& r) { r[4].enabled = 7; }, "第5条记录“副区和值”的开关为7"},
      {zone::secondary, [](recs& r) { r[8].enabled = -2; }, "第9条记录“总容错”的开关为-2"},
      {zone::secondary, [](recs& r) { r[9].values1[0] = 5; }, "第10条记录“副区可选号码”的号码1的标记为5，应为0或1"},
      {zone::secondary, [](recs& r) { r[10].values1[15] = 1; }, "第11条记录“副区胆码”的号码16的标记为1，应为0或16"},
      {zone::secondary, [](recs& r) { set_text(r[150], "\xFF"); }, "第151条记录“自定义指标1”的公式应为GBK文字"},
  };
  temp_dir dir;
  const std::string path = dir.file("bad.zh");
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.named);
    write_changed(path, c.z, c.spoil);
    condition_model m = marked_model();
    try {
      load_zone(c.z, m, path);
      ADD_FAILURE() << "loaded";
    } catch (const condition_file_error& e) {
      const std::string what = e.what();
      // rfind at position 0 matches only the very start, so the message has to begin with the
      // file's path; the row's own part may stand anywhere behind it.
      EXPECT_EQ(what.rfind("文件“" + path + "”不是有效的过滤条件文件（", 0), 0u) << what;
      EXPECT_NE(what.find(c.named), std::string::npos) << what;
    }
    // The model has to be untouched even when good records come before the bad one, so the checks
    // have to be finished before anything is applied. Record 1351, for example, lies behind the
    // classic slots, the custom nodes and the self-set entries.
    expect_marked(m);
  }
}

// What the page can hold loads, up to its limits, and the readers still look
// only at the fields they use: older writers left anything in the others.
TEST(condition_file, values_at_the_limits_and_unread_fields_load) {
  using recs = std::vector<condition_record>;
  struct sound_case {
    const char* name;
    zone z;
    void (*set)(recs&);
  };
  // What a switch or a count leaves out is not looked at. The main file has two custom nodes, in
  // r[500] and r[501], so r[502] may hold anything; r[951] and r[1351] lie behind the one self-set
  // and the one tail entry. The upper bound of 99.4 is within its limit once rounded to 99.
  const sound_case cases[] = {
      {"limits of the dialogs", zone::main, [](recs& r) { r[0].values2[1] = 180; r[120].values2[1] = 2000; }},
      {"other writers' true", zone::main, [](recs& r) { r[24].tolerance = 1; r[942].enabled = 1; }},
      {"band edit limits", zone::main, [](recs& r) { r[33].from = 0; r[33].to = 99.4; }},
      {"band of every failure", zone::main, [](recs& r) { r[944].values1[0] = 0; r[944].values1[1] = 982; }},
      // A bound no failure count reaches is no limit (or, from below, one nothing passes).
      {"band past every failure", zone::main, [](recs& r) { r[944].values1[0] = -1; r[944].values1[1] = 1000; }},
      {"band of the field's ends", zone::main,
       [](recs& r) { r[944].values1[0] = std::numeric_limits<std::int32_t>::min(); r[944].values1[1] = std::numeric_limits<std::int32_t>::max(); }},
      {"blue band past every failure", zone::blue, [](recs& r) { r[13].values1[0] = 983; r[13].values1[1] = 1000; }},
      {"secondary band past every failure", zone::secondary, [](recs& r) { r[8].values1[0] = -7; r[8].values1[1] = 5000; }},
      {"bounds in either order", zone::main, [](recs& r) { r[944].values1[0] = 5; r[944].values1[1] = 2; }},
      {"unticked condition", zone::main, [](recs& r) { r[1].enabled = 0; r[1].tolerance = 99; r[1].count2 = -5; }},
      {"nodes past the count", zone::main, [](recs& r) { r[502].text.fill('\xFF'); r[502].count2 = 1 << 30; }},
      {"flags past main_max", zone::main, [](recs& r) { r[939].values1[33] = 77; r[940].values1[48] = -1; }},
      {"another kind's numbers", zone::main, [](recs& r) { r[939].values1[33] = 34; r[950].values1[1] = 49; }},
      {"entries past the count", zone::main, [](recs& r) { r[951].count1 = 9999; r[1351].values1[0] = 99; }},
      {"custom switch off", zone::main, [](recs& r) { r[499].enabled = 0; r[499].custom_count = 9999; }},
      {"no combo item", zone::blue, [](recs& r) { r[1].values1[0] = -1; }},
      {"any mean", zone::blue, [](recs& r) { r[9].from = -1e300; r[9].to = 0.05; }},
      {"unused blue records", zone::blue, [](recs& r) { r[14].enabled = 12345; r[100].count2 = -1; }},
      {"the unkept 副区偏度", zone::secondary, [](recs& r) { r[3].enabled = 42; r[3].values2[0] = -9; }},
  };
  temp_dir dir;
  const std::string path = dir.file("sound");
  for (const sound_case& c : cases) {
    SCOPED_TRACE(c.name);
    write_changed(path, c.z, c.set);
    condition_model m;
    EXPECT_NO_THROW(load_zone(c.z, m, path));
  }
}

// Any integer typed into a 总容错 box is a bound: saved, it loads back into
// the box as it was shown, in every zone (the build before saved such bounds,
// and other writers store any integer there).
TEST(condition_file, any_band_bound_the_box_holds_saves_and_loads_back_as_shown) {
  // Negative numbers and both ends of the 32-bit range are among the bounds: what limits them is
  // the file's field, not how many conditions can fail.
  const std::pair<const char*, const char*> bands[] = {
      {"0", "1000"}, {"-5", "983"}, {"1000", "2147483647"}, {"-2147483648", "3"}};
  temp_dir dir;
  for (const auto& [from, to] : bands) {
    SCOPED_TRACE(std::string(from) + ".." + to);
    condition_model m;
    m.main.rcnum_limit = m.blue.rcnum_limit = m.secondary.rcnum_limit = true;
    m.main.rcnum_from = m.blue.rcnum_from = m.secondary.rcnum_from = from;
    m.main.rcnum_to = m.blue.rcnum_to = m.secondary.rcnum_to = to;
    condition_model loaded;
    // Each saver adds its own extension to "band", so the three files do not overwrite one
    // another, and returns the path that the loader then reads.
    ASSERT_NO_THROW(load_main_conditions(loaded, main_max, save_main_conditions(m, main_max, dir.file("band"))));
    ASSERT_NO_THROW(load_blue_conditions(loaded, special_max, save_blue_conditions(m, dir.file("band"))));
    ASSERT_NO_THROW(load_secondary_conditions(loaded, special_min, special_max,
                                              save_secondary_conditions(m, special_min, special_max, dir.file("band"))));
    for (const auto* zone : {&loaded.main.rcnum_from, &loaded.blue.rcnum_from, &loaded.secondary.rcnum_from})
      EXPECT_EQ(*zone, from);
    for (const auto* zone : {&loaded.main.rcnum_to, &loaded.blue.rcnum_to, &loaded.secondary.rcnum_to}) EXPECT_EQ(*zone, to);
    EXPECT_TRUE(loaded.main.rcnum_limit && loaded.blue.rcnum_limit && loaded.secondary.rcnum_limit);
  }
}

// Every value a condition's picker offers, for the widest and the smallest
// kinds, is one the loader takes back.
TEST(condition_file, every_value_a_picker_offers_loads_again) {
  temp_dir dir;
  for (const auto& [k, n] : {std::pair{7, 49}, std::pair{6, 33}, std::pair{1, 5}}) {
    SCOPED_TRACE(std::to_string(k) + " of " + std::to_string(n));
    condition_model m(n, special_max);
    for (const condition_slot& s : classic_condition_slots()) {
      if (!s.has_value_list()) continue;
      m.set_classic(s.slot, true);
      // The limits are worked out from k and n, so the list gets each value this kind offers. One
      // outside the loader's fixed range for the slot would have the whole file refused below.
      for (int v = s.low.at(k, n); v <= s.high.at(k, n); ++v) m.classic_values(s.slot)->add(v);
    }
    const std::string path = save_main_conditions(m, n, dir.file("offered"));
    condition_model loaded(n, special_max);
    EXPECT_NO_THROW(load_main_conditions(loaded, n, path));
    EXPECT_EQ(values(*loaded.classic_values(25)), values(*m.classic_values(25)));
  }
}

// Random bytes of the right size (the file that once ticked every option and
// showed nine-digit bounds) are refused at their first flag.
TEST(condition_file, random_bytes_of_the_right_size_are_refused) {
  temp_dir dir;
  // A fixed seed gives the same bytes on each run, so a refusal at record 1 is repeatable. The
  // generator is a 32-bit xorshift, whose state must not be zero, as zero would give nothing but
  // zeros.
  std::uint32_t x = 2463534242u;
  auto noise = [&](std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = static_cast<char>(x);
    }
    return s;
  };
  const std::string main_path = dir.file("noise.zh"), zone_path = dir.file("noise.lzh");
  write_file_atomically(main_path, noise(main_condition_file_size));
  write_file_atomically(zone_path, noise(zone_condition_file_size));
  condition_model m = marked_model();
  for (zone z : {zone::main, zone::blue, zone::secondary}) {
    try {
      load_zone(z, m, z == zone::main ? main_path : zone_path);
      ADD_FAILURE() << "loaded";
    } catch (const condition_file_error& e) {
      // The right length takes the file past the size check, so it is the check of the fields that
      // has to stop it, at the first record.
      EXPECT_NE(std::string(e.what()).find("第1条记录"), std::string::npos) << e.what();
    }
  }
  expect_marked(m);
}

}  // namespace
}  // namespace tesmira

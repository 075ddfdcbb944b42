// Condition files arrive from other users: random, mutated, truncated and
// oversized files are read here under AddressSanitizer and UBSan. A reader may
// refuse a file, but it must never read past the file, write past a table or
// convert an out-of-range double; random bytes are always refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "combine/condition_file.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

using temp_dir = tesmira::testing::temp_folder;

std::string random_bytes(std::mt19937& rng, std::size_t n) {
  std::string s(n, '\0');
  std::uniform_int_distribution<int> byte(0, 255);
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

// Puts hostile values into the count, flag and double fields of random records.
void mutate(std::mt19937& rng, std::string& bytes, int edits) {
  const std::size_t records = bytes.size() / condition_record_size;
  const std::size_t fields[] = {condition_record_offset::custom_count, condition_record_offset::enabled,
                                condition_record_offset::count1,       condition_record_offset::count2,
                                condition_record_offset::tolerance,    condition_record_offset::values1,
                                condition_record_offset::values1 + 4};
  const std::int32_t ints[] = {-1, 0, 1, 49, 50, 255, 256, 400, 401, 2001, 2002, -2147483647 - 1, 2147483647};
  const double doubles[] = {-1.0, 0.5, 1.5, 255.5, 400.0, 401.0, 1e300, -1e300, 1.0 / 0.0, -1.0 / 0.0, 0.0 / 0.0};
  std::uniform_int_distribution<std::size_t> pick_record(0, records - 1);
  for (int i = 0; i < edits; ++i) {
    unsigned char* rec = reinterpret_cast<unsigned char*>(bytes.data()) + pick_record(rng) * condition_record_size;
    if (rng() % 3 == 0) {
      const double d = doubles[rng() % std::size(doubles)];
      std::memcpy(rec + (rng() % 2 ? condition_record_offset::from : condition_record_offset::to), &d, 8);
    } else {
      const std::int32_t v = ints[rng() % std::size(ints)];
      std::memcpy(rec + fields[rng() % std::size(fields)], &v, 4);
    }
  }
}

// True when the loader's check takes the records; a refusal must be the
// file error, never anything else.
template <class Check>
bool checked(Check&& check) {
  try {
    check();
    return true;
  } catch (const condition_file_error&) {
    return false;
  }
}

// Reads `bytes` as each kind of file would be read (the whole-file loaders add
// only the file access, which the last test covers): the records are applied
// as the appliers do even when the loader's check refuses them, and what was
// applied stays in its tables and can be written again; a file the check takes
// is written again as one it takes.
void load_all_kinds(const std::string& bytes, int* taken = nullptr) {
  const bool main_size = bytes.size() == main_condition_file_size;
  // Kinds with odd ranges too: a special range from 0 and the widest main range.
  for (const auto& [main_max, special_min, special_max] : {std::tuple{33, 1, 16}, std::tuple{49, 0, 49}}) {
    condition_model m(main_max, special_max);
    if (main_size) {
      const auto records = decode_condition_file(bytes, main_condition_record_count, "x.zh");
      const bool sound = checked([&] { check_main_condition_records(records, main_max, "x.zh"); });
      apply_main_condition_records(m, records, main_max);
      // Texts set by a load always convert, so the conditions can be saved again.
      std::vector<condition_record> again;
      EXPECT_NO_THROW(again = main_condition_records(m, main_max));
      if (sound) EXPECT_TRUE(checked([&] { check_main_condition_records(again, main_max, "y.zh"); }));
      if (taken) *taken += sound;
      EXPECT_THROW(decode_condition_file(bytes, zone_condition_record_count, "x.lzh"), condition_file_error);
    } else {
      const auto records = decode_condition_file(bytes, zone_condition_record_count, "x.lzh");
      const bool blue_sound = checked([&] { check_blue_condition_records(records, "x.lzh"); });
      const bool secondary_sound =
          checked([&] { check_secondary_condition_records(records, special_min, special_max, "x.fzh"); });
      apply_blue_condition_records(m, records, special_max);
      apply_secondary_condition_records(m, records, special_min, special_max);
      std::vector<condition_record> blue, secondary;
      EXPECT_NO_THROW(blue = blue_condition_records(m));
      EXPECT_NO_THROW(secondary = secondary_condition_records(m, special_min, special_max));
      if (blue_sound) EXPECT_TRUE(checked([&] { check_blue_condition_records(blue, "y.lzh"); }));
      if (secondary_sound)
        EXPECT_TRUE(checked([&] { check_secondary_condition_records(secondary, special_min, special_max, "y.fzh"); }));
      if (taken) *taken += blue_sound + secondary_sound;
      EXPECT_THROW(decode_condition_file(bytes, main_condition_record_count, "x.zh"), condition_file_error);
    }
    EXPECT_LE(m.main.red_custom_indicators.count, 400);
    EXPECT_LE(m.main.self_conditions.count, 400);
    EXPECT_LE(m.main.tail_conditions.count, 50);
    EXPECT_LE(m.blue.blue_custom_indicators.count, 50);
    EXPECT_LE(m.secondary.secondary_custom_indicators.count, 50);
  }
}

TEST(condition_file_fuzz, random_files_of_the_right_sizes) {
  std::mt19937 rng(20240611);
  int taken = 0;
  for (int i = 0; i < 2; ++i) load_all_kinds(random_bytes(rng, main_condition_file_size), &taken);
  for (int i = 0; i < 12; ++i) load_all_kinds(random_bytes(rng, zone_condition_file_size), &taken);
  EXPECT_EQ(taken, 0);
}

TEST(condition_file_fuzz, mutated_valid_files) {
  std::mt19937 rng(7);
  condition_model m;
  m.set_classic(25, true);
  m.set_custom_on(true);
  m.set_self_conditions_on(true);
  m.set_tail_conditions_on(true);
  m.blue.custom_on = true;
  m.secondary.custom_on = true;
  const std::string main_file = encode_condition_file(main_condition_records(m, 33));
  const std::string zone_file = encode_condition_file(blue_condition_records(m));
  for (int i = 0; i < 4; ++i) {
    std::string bytes = main_file;
    mutate(rng, bytes, 600);
    load_all_kinds(bytes);
  }
  for (int i = 0; i < 20; ++i) {
    std::string bytes = zone_file;
    mutate(rng, bytes, 80);
    load_all_kinds(bytes);
  }
  // A few hostile values at a time: some files are still taken, so the check
  // and the appliers meet on files that pass it as well.
  int taken = 0;
  for (int i = 0; i < 40; ++i) {
    std::string bytes = i % 4 == 0 ? main_file : zone_file;
    mutate(rng, bytes, 1 + i % 3);
    load_all_kinds(bytes, &taken);
  }
  EXPECT_GT(taken, 0);
}

TEST(condition_file_fuzz, truncated_and_oversized_files_are_refused) {
  temp_dir dir;
  std::mt19937 rng(99);
  const std::size_t sizes[] = {0, 1, condition_record_size - 1, condition_record_size, zone_condition_file_size - 1,
                               zone_condition_file_size + 1, main_condition_file_size - 1, main_condition_file_size + 8437};
  for (std::size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::string path = dir.file("short.zh");
    write_file_atomically(path, random_bytes(rng, size));
    condition_model m;
    EXPECT_THROW(load_main_conditions(m, 33, path), condition_file_error);
    EXPECT_THROW(load_blue_conditions(m, 16, path), condition_file_error);
    EXPECT_THROW(load_secondary_conditions(m, 1, 16, path), condition_file_error);
  }
  // And a random file of the right size goes through the whole-file loaders,
  // which refuse it.
  const std::string path = dir.file("random.lzh");
  write_file_atomically(path, random_bytes(rng, zone_condition_file_size));
  condition_model m;
  EXPECT_THROW(load_blue_conditions(m, 16, path), condition_file_error);
  EXPECT_THROW(load_secondary_conditions(m, 1, 16, path), condition_file_error);
}

}  // namespace
}  // namespace tesmira

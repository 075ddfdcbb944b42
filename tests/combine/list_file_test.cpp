// The files of the ticket lists (载入组号 of the main list, of the two-zone
// list and of the 副区 pairs) are read one way: judged by their size against
// the rows the list can hold before a byte is read, then line by line in
// bounded memory, a line that is no row named with its bytes legible.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "combine/pairing.h"
#include "combine/result_list.h"
#include "combine/secondary_filter.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

// One list's 载入组号: its sound line, and its load of a file with a row
// limit (the rows it took and the report).
struct list_kind {
  const char* name;
  std::string line;
  std::function<std::int64_t(const std::string& path, std::int64_t row_limit, result_load_report& report)> load;
};

std::vector<list_kind> every_list() {
  return {
      {"main list", "01 05 12 20 28 33 \r\n",
       [](const std::string& path, std::int64_t row_limit, result_load_report& report) -> std::int64_t {
         result_store s;
         s.row_limit = static_cast<std::int32_t>(row_limit);
         report = load_results(path, s, 6, 1, 33);
         return s.count();
       }},
      {"two-zone list", "01 05 12 20 28 33 07 \r\n",
       [](const std::string& path, std::int64_t row_limit, result_load_report& report) -> std::int64_t {
         return static_cast<std::int64_t>(load_two_zone_file(path, 6, 1, 33, 1, 1, 16, &report, row_limit).size());
       }},
      {"副区 pairs", "03 09 \r\n",
       [](const std::string& path, std::int64_t row_limit, result_load_report& report) -> std::int64_t {
         return static_cast<std::int64_t>(load_special_result_file(path, 1, 12, &report, row_limit).size());
       }},
  };
}

std::int64_t peak_memory_bytes() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<std::int64_t>(u.ru_maxrss) * 1024;
}

// 40 rows, then a long run of NUL bytes (a file cut into zeros, here a
// sparse 256 MB): the rows load, and the box names line 41 by the codes of
// its bytes. Read whole, the file took its size in memory and the box showed
// "“”".
TEST(list_file, a_list_run_into_zeros_loads_its_rows_in_bounded_memory_and_names_the_zeros_by_code) {
  constexpr std::uintmax_t zeros = std::uintmax_t{256} << 20;
  for (const list_kind& list : every_list()) {
    SCOPED_TRACE(list.name);
    testing::temp_folder dir;
    const std::string path = dir.file("zeros.txt");
    std::string rows;
    for (int i = 0; i < 40; ++i) rows += list.line;
    testing::write_bytes(path, rows);
    std::filesystem::resize_file(path, rows.size() + zeros);
    const std::int64_t before = peak_memory_bytes();
    result_load_report report;
    EXPECT_EQ(list.load(path, 100'000'000, report), 40);
    EXPECT_LT(peak_memory_bytes() - before, std::int64_t{32} << 20);
    EXPECT_EQ(report.loaded, 40);
    EXPECT_EQ(report.refused, 1);
    ASSERT_EQ(report.first_refused.size(), 1u);
    EXPECT_EQ(report.first_refused[0].line, 41);
    std::string codes;
    for (int i = 0; i < 16; ++i) codes += "\\x00";
    EXPECT_EQ(report.first_refused[0].fault, "“" + codes + "”不是号码");
  }
}

// A file larger than the rows the list can hold could take (64 bytes a row)
// is refused before it is read; one at that size is read.
TEST(list_file, a_file_larger_than_the_list_can_hold_is_refused_before_it_is_read) {
  for (const list_kind& list : every_list()) {
    SCOPED_TRACE(list.name);
    testing::temp_folder dir;
    const std::string path = dir.file("list.txt");
    std::string text = list.line + list.line;
    text += std::string(10 * 64 - text.size(), '\n');
    testing::write_bytes(path, text);
    result_load_report report;
    EXPECT_EQ(list.load(path, 10, report), 2);
    testing::write_bytes(path, text + "\n");
    EXPECT_THROW(list.load(path, 10, report), file_too_large);
  }
}

// The default bounds: the main list's rows, 100,000,000 (6.4 GB of file, a
// size given to a sparse file here); the two-zone list's and the pairs',
// 1,048,576 rows (64 MB), as their files were bounded before.
TEST(list_file, each_list_s_file_is_bounded_by_the_rows_it_holds) {
  EXPECT_EQ(list_file_limit(default_result_row_limit), 6'400'000'000ull);
  EXPECT_EQ(list_file_limit(zone_list_row_limit), 64ull << 20);
  testing::temp_folder dir;
  const std::string path = dir.file("large.txt");
  testing::write_bytes(path, "");
  std::filesystem::resize_file(path, (64ull << 20) + 1);
  EXPECT_THROW(load_two_zone_file(path, 6, 1, 33, 1, 1, 16), file_too_large);
  EXPECT_THROW(load_special_result_file(path, 1, 12), file_too_large);
  std::filesystem::resize_file(path, list_file_limit(default_result_row_limit) + 1);
  result_store s;
  EXPECT_THROW(load_results(path, s, 6, 1, 33), file_too_large);
}

// A word longer than what a line holds in memory is no number, whatever it
// spells; the words before it load as ever.
TEST(list_file, a_line_longer_than_what_is_held_keeps_its_numbers_and_refuses_a_word_it_cuts) {
  testing::temp_folder dir;
  const std::string path = dir.file("long.txt");
  testing::write_bytes(path, "01 05 12 20 28 33 " + std::string(list_line_held, '#') + "\r\n" +
                                 "01 05 12 20 28 " + std::string(list_line_held, '0') + "7\r\n");
  result_store s;
  const result_load_report report = load_results(path, s, 6, 1, 33);
  EXPECT_EQ(s.count(), 1);
  ASSERT_EQ(report.refused, 1);
  EXPECT_EQ(report.first_refused[0].line, 2);
  EXPECT_EQ(report.first_refused[0].fault, "“" + std::string(16, '0') + "”不是号码");
}

// The word a box names: its first 16 bytes cut where a character ends, the
// bytes that are no text by their codes.
TEST(list_file, a_word_that_is_no_number_is_named_legibly) {
  EXPECT_EQ(not_a_number_fault("ab", false), "“ab”不是号码");
  EXPECT_EQ(not_a_number_fault(std::string("\x01" "a\0", 3), false), "“\\x01a\\x00”不是号码");
  // 15 ASCII bytes and a GBK character: the character is not cut in two.
  EXPECT_EQ(not_a_number_fault(std::string(15, 'x') + "\xBA\xEC", false), "“" + std::string(15, 'x') + "”不是号码");
  EXPECT_EQ(not_a_number_fault(std::string(15, 'x') + "红", true), "“" + std::string(15, 'x') + "”不是号码");
  EXPECT_EQ(not_a_number_fault("红号", true), "“红号”不是号码");
}

}  // namespace
}  // namespace tesmira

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
  // A sound row ending in 12, and how many numbers a row holds.
  std::string ticket;
  int count;
  std::function<std::int64_t(const std::string& path, std::int64_t row_limit, result_load_report& report)> load;
};

std::vector<list_kind> every_list() {
  return {
      {"main list", "01 05 12 20 28 33 \r\n", "02 03 04 05 06 12", 6,
       [](const std::string& path, std::int64_t row_limit, result_load_report& report) -> std::int64_t {
         result_store s;
         s.row_limit = static_cast<std::int32_t>(row_limit);
         report = load_results(path, s, 6, 1, 33);
         return s.count();
       }},
      {"two-zone list", "01 05 12 20 28 33 07 \r\n", "02 03 04 05 06 07 12", 7,
       [](const std::string& path, std::int64_t row_limit, result_load_report& report) -> std::int64_t {
         return static_cast<std::int64_t>(load_two_zone_file(path, 6, 1, 33, 1, 1, 16, &report, row_limit).size());
       }},
      {"副区 pairs", "03 09 \r\n", "03 12", 2,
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
// sparse 256 MB): the rows load, and the box names line 41 by its length.
// Read whole, the file took its size in memory.
TEST(list_file, a_list_run_into_zeros_loads_its_rows_in_bounded_memory_and_names_the_zeros_by_their_length) {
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
    EXPECT_EQ(report.first_refused[0].fault, "行长268435456字节，超出每行65536字节的上限");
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

// A line longer than a reader holds (64 KB) is refused by its length,
// whatever its held bytes spell: cut at the bound, 65,519 blanks and
// 02 03 04 05 06 12 read as 02 03 04 05 06 01, seven numbers as six, and a
// ticket after 70,000 blanks was left out without a word. A row with one
// number more is no row of the list; a word of NUL bytes is named by code.
TEST(list_file, every_list_refuses_a_line_longer_than_it_holds_and_a_row_with_more_numbers) {
  std::string nuls;
  for (int i = 0; i < 16; ++i) nuls += "\\x00";
  const auto length_fault = [](std::size_t bytes) {
    return "行长" + std::to_string(bytes) + "字节，超出每行65536字节的上限";
  };
  for (const list_kind& list : every_list()) {
    const std::string& t = list.ticket;
    const std::string more = "号码多于" + std::to_string(list.count) + "个";
    struct line_case {
      const char* what;
      std::string line;
      std::string fault;
    };
    const std::string crossing = std::string(list_line_held - (t.size() - 1), ' ') + t;
    const std::string extra_past = std::string(list_line_held - t.size(), ' ') + t + " 07";
    const std::string far = std::string(70'000, ' ') + t;
    const std::string noted = t + " " + std::string(list_line_held, '#');
    const std::string cut_word = t.substr(0, t.size() - 2) + std::string(list_line_held, '0') + "7";
    const std::vector<line_case> cases = {
        {"the last number crosses the bound", crossing, length_fault(crossing.size())},
        {"one number more past the bound", extra_past, length_fault(extra_past.size())},
        {"a sound row past the bound", far, length_fault(far.size())},
        {"a long note after a sound row", noted, length_fault(noted.size())},
        {"a word the bound cuts", cut_word, length_fault(cut_word.size())},
        {"one number more", t + " 07", more},
        {"one number more, then a note", t + " 07 备注", more},
        {"NUL bytes", std::string(20, '\0'), "“" + nuls + "”不是号码"},
    };
    for (const line_case& c : cases) {
      SCOPED_TRACE(std::string(list.name) + ": " + c.what);
      testing::temp_folder dir;
      const std::string path = dir.file("list.txt");
      testing::write_bytes(path, c.line + "\r\n" + list.line);
      result_load_report report;
      EXPECT_EQ(list.load(path, 10'000, report), 1);
      EXPECT_EQ(report.loaded, 1);
      ASSERT_EQ(report.refused, 1);
      EXPECT_EQ(report.first_refused[0].line, 1);
      EXPECT_EQ(report.first_refused[0].fault, c.fault);
    }
  }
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

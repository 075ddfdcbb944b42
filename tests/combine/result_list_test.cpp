#include "combine/result_list.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>

#include "platform/child_process.h"
#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

using rows_t = std::vector<std::vector<int>>;

result_store make(const rows_t& rows, int k = 6) {
  result_store s;
  s.clear(k);
  for (const auto& r : rows) {
    std::vector<std::uint8_t> b(r.begin(), r.end());
    s.append(b.data());
  }
  return s;
}

rows_t numbers_of(const result_store& s) {
  rows_t out;
  for (std::int32_t i = 1; i <= s.count(); ++i) {
    std::vector<int> r;
    for (int m = 1; m <= s.main_count(); ++m) r.push_back(s.number(i, m));
    out.push_back(r);
  }
  return out;
}

// A list of n distinct-looking rows of the default kind.
result_store many(std::int32_t n) {
  result_store s;
  s.clear(6);
  std::uint8_t row[6];
  for (std::int32_t i = 0; i < n; ++i) {
    row[0] = static_cast<std::uint8_t>(1 + i % 20);
    for (int m = 1; m < 6; ++m) row[m] = static_cast<std::uint8_t>(row[m - 1] + 1 + (i >> (m * 2)) % 2);
    s.append(row);
  }
  return s;
}

TEST(result_list, pages_of_ten_thousand) {
  EXPECT_EQ(result_page_count(0), 0);
  EXPECT_EQ(result_page_count(10'000), 1);
  EXPECT_EQ(result_page_count(12'345), 2);
  std::int32_t page = next_result_page(first_result_page(), 12'345);
  EXPECT_EQ(result_page_label(page, result_page_count(12'345)), "第2页/ 2页");
  EXPECT_EQ(next_result_page(page, 12'345), 2);  // no page past the last
  const auto r2 = rows_of_page(2, 12'345);
  EXPECT_EQ(r2.first, 10'001);
  EXPECT_EQ(r2.last, 12'345);
  const auto r1 = rows_of_page(1, 12'345);
  EXPECT_EQ(r1.last, 10'000);
  // An empty list: page 1 of 0, only the header, for 首页 and 尾页 alike.
  EXPECT_EQ(last_result_page(0), 1);
  EXPECT_EQ(result_page_label(last_result_page(0), result_page_count(0)), "第1页/ 0页");
  EXPECT_LT(rows_of_page(1, 0).last, rows_of_page(1, 0).first);
  EXPECT_EQ(prior_result_page(1), 1);
  // A page left beyond the end after deletions shows only the header.
  EXPECT_LT(rows_of_page(3, 12'345).last, rows_of_page(3, 12'345).first);
}

TEST(result_list, texts_of_the_page) {
  EXPECT_EQ(result_status_text(12), "超强组号  已得到符合条件的红号组有12个");
  EXPECT_EQ(result_total_text(12), "投注结果：共12注");
  EXPECT_EQ(result_header_texts(6, "红号"),
            (std::vector<std::string>{"序号", "红号1", "红号2", "红号3", "红号4", "红号5", "红号6", "中奖号个数"}));
  EXPECT_EQ(result_number_text(10'001), "第10001条");
}

TEST(result_list, save_then_load_gives_the_same_bytes_and_rows) {
  testing::temp_folder dir;
  const result_store s = many(1'100'000);
  save_results(dir.file("a.txt"), s);
  result_store back;
  load_results(dir.file("a.txt"), back, 6, 1, 33);
  ASSERT_EQ(back.count(), s.count());
  for (std::int32_t i = 1; i <= s.count(); ++i) ASSERT_EQ(back.row(i), s.row(i)) << i;
  save_results(dir.file("b.txt"), back);
  EXPECT_EQ(read_whole_file(dir.file("a.txt")), read_whole_file(dir.file("b.txt")));
}

TEST(result_list, saved_line_format) {
  testing::temp_folder dir;
  save_results(dir.file("x.txt"), make({{1, 5, 12, 20, 28, 33}}));
  EXPECT_EQ(read_whole_file(dir.file("x.txt")), "01 05 12 20 28 33 \r\n");
}

TEST(result_list, load_reads_k_numbers_and_ignores_the_rest) {
  testing::temp_folder dir;
  testing::write_bytes(dir.file("in.txt"), "01 05 12 20 28 33 extra\r\n\r\n 3  9 4 10 11 2\n");
  result_store s = make({{1, 2, 3, 4, 5, 6}});
  load_results(dir.file("in.txt"), s, 6, 1, 33);
  EXPECT_EQ(numbers_of(s), (rows_t{{1, 5, 12, 20, 28, 33}, {3, 9, 4, 10, 11, 2}}));
  EXPECT_EQ(s.hit(1), 0);
}

// An editor that saved the list as UTF-8 put its byte-order mark in front:
// the first row reads without it.
TEST(result_list, a_list_with_the_utf8_mark_loads_its_first_row) {
  testing::temp_folder dir;
  testing::write_bytes(dir.file("in.txt"), "\xEF\xBB\xBF" "01 05 12 20 28 33 \r\n02 06 13 21 29 32 \r\n");
  result_store s = make({});
  load_results(dir.file("in.txt"), s, 6, 1, 33);
  EXPECT_EQ(numbers_of(s), (rows_t{{1, 5, 12, 20, 28, 33}, {2, 6, 13, 21, 29, 32}}));
}

// A file none of whose lines makes a row (a list of another kind, say) loads
// nothing: the list stays as it was and the box names the lines.
TEST(result_list, a_file_without_a_sound_line_is_refused_naming_its_lines_and_the_list_is_unchanged) {
  struct bad {
    const char* text;
    int line;
    const char* message;
  };
  const bad cases[] = {
      {"01 02 03 04 05 \r\n", 1,
       "组号结果文件第1行有误：号码少于6个，应为6个1到33之间互不相同的号码。没有载入任何组号。"},
      {"\r\n01 02 03 04 05 34 \r\n", 2,
       "组号结果文件第2行有误：号码34不在1到33之间，应为6个1到33之间互不相同的号码。没有载入任何组号。"},
      {"00 02 03 04 05 06 \r\n01 02 ab 04 05 06 \r\n01 01 01 01 01 01 \r\n", 1,
       "组号结果文件有3行有误：第1行（号码00不在1到33之间）、第2行（“ab”不是号码）、第3行（号码01重复）；"
       "每行应为6个1到33之间互不相同的号码。没有载入任何组号。"},
  };
  testing::temp_folder dir;
  for (const bad& c : cases) {
    testing::write_bytes(dir.file("bad.txt"), c.text);
    result_store s = make({{7, 8, 9, 10, 11, 12}});
    s.set_hit(1, 4);
    try {
      load_results(dir.file("bad.txt"), s, 6, 1, 33);
      ADD_FAILURE() << c.text;
    } catch (const result_file_error& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(numbers_of(s), (rows_t{{7, 8, 9, 10, 11, 12}}));
    EXPECT_EQ(s.hit(1), 4);
  }
}

// A list saved by the build before could hold a row its editors let in with
// a number twice: that row is left out and named, every other row loads.
TEST(result_list, a_saved_row_with_a_repeated_number_is_left_out_and_named_and_the_rest_loads) {
  testing::temp_folder dir;
  testing::write_bytes(dir.file("saved.txt"),
                       "01 05 12 20 28 33 \r\n01 01 01 01 01 01 \r\n02 06 13 21 29 32 \r\n");
  result_store s = make({{7, 8, 9, 10, 11, 12}});
  const result_load_report report = load_results(dir.file("saved.txt"), s, 6, 1, 33);
  EXPECT_EQ(numbers_of(s), (rows_t{{1, 5, 12, 20, 28, 33}, {2, 6, 13, 21, 29, 32}}));
  EXPECT_EQ(report.loaded, 2);
  EXPECT_EQ(report.refused, 1);
  EXPECT_EQ(result_load_message(report, ticket_rule(6, 1, 33)),
            "组号结果文件第2行有误：号码01重复，应为6个1到33之间互不相同的号码。该行没有载入，其余2个组号已载入。");

  // Of many bad lines the first few are named and all are counted.
  std::string text;
  for (int i = 0; i < 8; ++i) text += "02 02 03 04 05 06 \r\n01 05 12 20 28 33 \r\n";
  testing::write_bytes(dir.file("many.txt"), text);
  const result_load_report many = load_results(dir.file("many.txt"), s, 6, 1, 33);
  EXPECT_EQ(s.count(), 8);
  EXPECT_EQ(many.refused, 8);
  EXPECT_EQ(result_load_message(many, ticket_rule(6, 1, 33)),
            "组号结果文件有8行有误：第1行（号码02重复）、第3行（号码02重复）、第5行（号码02重复）、"
            "第7行（号码02重复）、第9行（号码02重复）等；每行应为6个1到33之间互不相同的号码。"
            "这些行没有载入，其余8个组号已载入。");

  // A sound file says nothing.
  testing::write_bytes(dir.file("good.txt"), "01 05 12 20 28 33 \r\n");
  const result_load_report good = load_results(dir.file("good.txt"), s, 6, 1, 33);
  EXPECT_EQ(good.refused, 0);
  EXPECT_EQ(result_load_message(good, ticket_rule(6, 1, 33)), "");
}

// The one check of a ticket, for a loaded line and a typed one alike.
TEST(result_list, the_ticket_check_names_numbers_outside_and_twice) {
  struct one {
    std::vector<std::int32_t> numbers;
    const char* fault;
  };
  const one cases[] = {
      {{1, 5, 12, 20, 28, 33}, ""},
      {{1, 1, 1, 1, 1, 1}, "号码01重复"},
      {{2, 2, 2, 2, 2, 7}, "号码02重复"},
      {{9, 3, 9, 3, 4, 5}, "号码03、09重复"},
      {{1, 2, 3, 4, 5, 34}, "号码34不在1到33之间"},
      {{40, 1, 1, 0, 5, 6}, "号码00、40不在1到33之间，号码01重复"},
  };
  for (const one& c : cases) EXPECT_EQ(ticket_fault(c.numbers, 1, 33), c.fault);
  const std::vector<std::int32_t> typed{2, 2, 3, 4, 5, 6};
  EXPECT_EQ(ticket_message(typed, 1, 33, "红号"), "红号02重复，应为6个1到33之间互不相同的号码");
  EXPECT_EQ(ticket_message(std::vector<std::int32_t>{5, 6}, 1, 12, "副号"), "");
}

TEST(result_list, a_row_with_a_number_too_many_is_left_out_naming_its_line) {
  // A 6-number list loaded on a 5 + 2 kind: no row may lose its sixth number.
  testing::temp_folder dir;
  testing::write_bytes(dir.file("six.txt"), "01 02 03 04 05 06 \r\n01 02 03 04 06 07 \r\n");
  result_store s = make({{7, 8, 9, 10, 11}}, 5);
  try {
    load_results(dir.file("six.txt"), s, 5, 1, 35);
    ADD_FAILURE() << "loaded a row of six numbers as five";
  } catch (const result_file_error& e) {
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(std::string(e.what()),
              "组号结果文件有2行有误：第1行（号码多于5个）、第2行（号码多于5个）；每行应为5个1到35之间互不相同的号码。"
              "没有载入任何组号。");
  }
  EXPECT_EQ(numbers_of(s), (rows_t{{7, 8, 9, 10, 11}}));
  // The text after the numbers (line 1 here) is still skipped.
  testing::write_bytes(dir.file("five.txt"), "01 02 03 04 05 note 06\r\n 1 2 3 4 35\t\r\n01 02 03 04 05 06\r\n");
  const result_load_report report = load_results(dir.file("five.txt"), s, 5, 1, 35);
  EXPECT_EQ(numbers_of(s), (rows_t{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 35}}));
  EXPECT_EQ(report.refused, 1);
  EXPECT_EQ(report.first_refused.at(0).line, 3);
}

// The list's row limit is 100,000,000; a small limit shows the same path.
TEST(result_list, a_file_past_the_row_limit_loads_nothing_and_says_so) {
  testing::temp_folder dir;
  testing::write_bytes(dir.file("big.txt"),
                       "01 02 03 04 05 06 \r\n01 02 03 04 05 07 \r\n\r\n01 02 03 04 05 08 \r\n01 02 03 04 05 09 \r\n");
  result_store s = make({{7, 8, 9, 10, 11, 12}});
  s.set_hit(1, 4);
  s.row_limit = 3;
  try {
    load_results(dir.file("big.txt"), s, 6, 1, 33);
    ADD_FAILURE() << "loaded past the limit";
  } catch (const result_file_error& e) {
    EXPECT_EQ(e.line(), 5);
    EXPECT_EQ(std::string(e.what()), "载入组号失败：组号结果文件第5行超出了组号个数的上限3个。没有载入任何组号。");
  }
  EXPECT_EQ(numbers_of(s), (rows_t{{7, 8, 9, 10, 11, 12}}));
  EXPECT_EQ(s.hit(1), 4);
  EXPECT_EQ(s.row_limit, 3);

  // Exactly the limit loads.
  s.row_limit = 4;
  load_results(dir.file("big.txt"), s, 6, 1, 33);
  EXPECT_EQ(s.count(), 4);
  EXPECT_EQ(s.row_limit, 4);
}

// A file longer than the row limit's rows can be is refused before it is
// read (a device, never ending, is no file at all), and the list kept.
TEST(result_list, a_file_longer_than_any_list_or_a_device_loads_nothing) {
  testing::temp_folder dir;
  // Two rows, then a thousand empty lines: more than 3 rows of 64 bytes.
  testing::write_bytes(dir.file("long.txt"), "01 02 03 04 05 06 \r\n01 02 03 04 05 07 \r\n" + std::string(1000, '\n'));
  result_store s = make({{7, 8, 9, 10, 11, 12}});
  s.row_limit = 3;
  for (const std::string& path : {dir.file("long.txt"), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(load_results(path, s, 6, 1, 33), io_error);
    EXPECT_EQ(numbers_of(s), (rows_t{{7, 8, 9, 10, 11, 12}}));
  }
  s.row_limit = 100;
  load_results(dir.file("long.txt"), s, 6, 1, 33);
  EXPECT_EQ(s.count(), 2);
}

// The printable list is for the desktop's text viewer: UTF-8, the kind's
// columns, and a file of its own each time, never one that stood there.
TEST(result_list, print_file_is_a_fresh_utf8_file_with_the_kind_s_columns) {
  const result_store s = make({{1, 5, 12, 20, 28, 33}, {2, 3, 4, 5, 6, 7}});
  const auto lines = print_lines(s, "红号");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "记录号          红号一  红号二  红号三  红号四  红号五  红号六");
  EXPECT_EQ(lines[1], "第1条       " "      01      05      12      20      28      33");
  EXPECT_EQ(utf8_to_gbk(lines[2]).substr(0, 12).size(), 12u);
  EXPECT_EQ(print_lines(make({{1, 2, 3, 4, 5}}, 5), "主号")[0], "记录号          主号一  主号二  主号三  主号四  主号五");

  const std::string temp = std::filesystem::temp_directory_path().string();
  std::string first, second;
  {
    temporary_files run;
    first = write_print_file(lines, run);
    second = write_print_file(lines, run);
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
      EXPECT_EQ(std::filesystem::path(path).parent_path().string(), temp);
      EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("temppadnote", 0), 0u) << path;
      EXPECT_EQ(read_whole_file(path),
                "记录号          红号一  红号二  红号三  红号四  红号五  红号六\n"
                "第1条             01      05      12      20      28      33\n"
                "第2条             02      03      04      05      06      07\n");
    }
    // Both stay while the run goes on: the viewer may be reading them.
    EXPECT_EQ(run.paths(), (std::vector<std::string>{first, second}));
  }
  // Every print of a run piled up in the temporary folder: they go with it.
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

// A print that cannot be written names the reason as every other box does
// (it said "系统错误 30" and "系统错误 28"): the temporary folder a read-only
// file system, or one full. Each in a mount namespace of its own.
TEST(result_list, a_print_that_cannot_be_written_names_the_reason) {
  const auto lines = print_lines(make({{1, 5, 12, 20, 28, 33}}), "红号");
  struct refused {
    const char* options;
    bool fill;
    const char* says;
  };
  for (const refused& r : {refused{"size=64k", false, "文件系统只读"}, refused{"size=4k", true, "磁盘空间不足"}}) {
    SCOPED_TRACE(r.says);
    testing::temp_folder tmp;
    const std::string folder = tmp.file("tmp");
    std::filesystem::create_directory(folder);
    const int status = testing::in_a_process([&] {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("tmpfs", folder.c_str(), "tmpfs", r.fill ? 0 : MS_RDONLY, r.options) != 0)
        ::_exit(77);
      if (r.fill) testing::write_bytes(folder + "/filler", std::string(1 << 20, 'x'));
      ::setenv("TMPDIR", folder.c_str(), 1);
      temporary_files run;
      try {
        (void)write_print_file(lines, run);
      } catch (const io_error& e) {
        const std::string said = e.what();
        if (said.find("失败：" + std::string(r.says)) != std::string::npos) ::_exit(0);
        std::fprintf(stderr, "said: %s\n", e.what());
        ::_exit(2);
      }
      ::_exit(3);
    });
    if (status == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(status, 0);
  }
}

TEST(result_list, edit_text_and_parse) {
  const result_store s = make({{1, 5, 12, 20, 28, 33}});
  EXPECT_EQ(combination_edit_text(s, 1), "01-05-12-20-28-33");
  EXPECT_EQ(parse_combination_text(" 3-1 -02-4-5- 6", 6), (std::vector<std::int32_t>{3, 1, 2, 4, 5, 6}));
  EXPECT_THROW(parse_combination_text("01-02- -04-05-06", 6), conversion_error);
  EXPECT_THROW(parse_combination_text("01-02-03", 6), conversion_error);
  try {
    parse_combination_text("01-02-x-04-05-06", 6, "红号");
    ADD_FAILURE() << "a letter converts";
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "红号：'x' 不是有效的整数值");
  }
}

TEST(result_list, add_replace_delete_keep_each_rows_hit) {
  result_store s = make({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8}});
  s.set_hit(1, 1);
  s.set_hit(2, 2);
  s.set_hit(3, 3);
  add_result_row(s, {9, 8, 7, 6, 5, 4});
  EXPECT_EQ(s.count(), 4);
  EXPECT_EQ(s.number(4, 1), 9);  // in the order typed
  replace_result_row(s, 4, {10, 11, 12, 13, 14, 15});
  EXPECT_EQ(s.number(4, 6), 15);
  delete_result_row(s, 1);
  EXPECT_EQ(numbers_of(s), (rows_t{{2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8}, {10, 11, 12, 13, 14, 15}}));
  EXPECT_EQ(s.hit(1), 2);
  EXPECT_EQ(s.hit(2), 3);
}

TEST(result_list, exclude_removes_exactly_the_listed_rows) {
  result_store s = make({{1, 5, 12, 20, 28, 33}, {2, 5, 12, 20, 28, 33}, {1, 5, 12, 20, 28, 33}, {3, 4, 5, 6, 7, 8}});
  s.set_hit(2, 5);
  const auto out = remove_listed_rows(s, {"01 05 12 20 28 33", "  3  4  5  6  7  8  "});
  EXPECT_TRUE(out.message.empty());
  EXPECT_EQ(out.removed, 3);
  EXPECT_EQ(numbers_of(s), (rows_t{{2, 5, 12, 20, 28, 33}}));
  EXPECT_EQ(s.hit(1), 0);  // hits are cleared
}

TEST(result_list, exclude_with_a_short_line_removes_nothing) {
  result_store s = make({{1, 5, 12, 20, 28, 33}});
  const auto out = remove_listed_rows(s, {"01 05", "01 05 12 20 28 33"});
  EXPECT_EQ(out.message, "第1行号码组有误，请正确填入");
  EXPECT_EQ(s.count(), 1);
  // The second line is checked too before anything is marked.
  const auto out2 = remove_listed_rows(s, {"01 05 12 20 28 33", "01 05"});
  EXPECT_EQ(out2.message, "第2行号码组有误，请正确填入");
  EXPECT_EQ(s.count(), 1);
  // A part that is no number is named by its line too, not by a bare box.
  const auto out3 = remove_listed_rows(s, {"01 05 12 20 28 33", "01 05 ab 20 28 33"});
  EXPECT_EQ(out3.message, "第2行号码组有误，请正确填入");
  EXPECT_EQ(s.count(), 1);
}

TEST(result_list, prize_check_counts_hits_and_sorts_stably) {
  result_store s = make({{1, 2, 3, 10, 11, 12},     // 3
                         {1, 2, 3, 4, 5, 6},        // 6
                         {20, 21, 22, 23, 24, 25},  // 0
                         {1, 2, 3, 13, 14, 15},     // 3
                         {1, 2, 3, 4, 5, 7}});      // 5
  for (std::int32_t i = 1; i <= s.count(); ++i) s.set_marker(i, static_cast<std::uint8_t>(i));
  prize_check(s, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(numbers_of(s), (rows_t{{1, 2, 3, 4, 5, 6},
                                   {1, 2, 3, 4, 5, 7},
                                   {1, 2, 3, 10, 11, 12},
                                   {1, 2, 3, 13, 14, 15},
                                   {20, 21, 22, 23, 24, 25}}));
  const std::uint8_t hits[] = {6, 5, 3, 3, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.hit(i + 1), hits[i]);
  EXPECT_EQ(s.marker(3), 1);  // markers travel with their rows
  EXPECT_EQ(s.marker(4), 4);
}

// A row an earlier build let in with a number six times matches that number
// once: against 01 04 16 22 26 31 it has 1 hit, not 6.
TEST(result_list, prize_check_counts_a_repeated_number_once) {
  result_store s = make({{1, 1, 1, 1, 1, 1}, {1, 4, 16, 22, 26, 30}, {2, 2, 4, 4, 31, 31}});
  prize_check(s, {1, 4, 16, 22, 26, 31});
  EXPECT_EQ(numbers_of(s), (rows_t{{1, 4, 16, 22, 26, 30}, {2, 2, 4, 4, 31, 31}, {1, 1, 1, 1, 1, 1}}));
  EXPECT_EQ(s.hit(1), 5);
  EXPECT_EQ(s.hit(2), 2);
  EXPECT_EQ(s.hit(3), 1);
}

TEST(result_list, map_back_sorts_each_row) {
  result_store s = make({{1, 2, 3, 4, 5, 6}});
  std::array<std::int32_t, 50> map{};
  for (int n = 0; n < 50; ++n) map[static_cast<std::size_t>(n)] = 34 - n;
  map_results_back(s, map);
  EXPECT_EQ(numbers_of(s), (rows_t{{28, 29, 30, 31, 32, 33}}));
}

}  // namespace
}  // namespace tesmira

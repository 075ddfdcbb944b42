#include "combine/result_store.h"

#include <gtest/gtest.h>

#include "combine/result_text.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

TEST(result_store, grows_past_any_fixed_capacity_with_a_marker_per_row) {
  result_store s;
  s.clear(7);
  s.reserve_for(std::int64_t{85'900'584});  // C(49,7): address space, backed only where rows are written
  const std::uint8_t row[] = {1, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < 1'200'000; ++i) s.append(row);
  EXPECT_EQ(s.count(), 1'200'000);
  s.set_marker(1'200'000, 34);
  EXPECT_EQ(s.marker(1'200'000), 34);
  EXPECT_EQ(s.number(1'200'000, 7), 7);
  EXPECT_EQ(s.hit(1'200'000), 0);
  s.set_hit(1, removal_mark);
  EXPECT_EQ(s.row(1)[7], removal_mark);  // position K + 1
  s.clear_markers();
  EXPECT_EQ(s.marker(1'200'000), 0);
}

TEST(result_store, the_row_limit_raises_and_keeps_the_rows_so_far) {
  result_store s;
  s.clear(6);
  s.row_limit = 3;
  const std::uint8_t row[] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 3; ++i) s.append(row);
  try {
    s.append(row);
    FAIL() << "no error";
  } catch (const result_capacity_error& e) {
    EXPECT_EQ(e.kept(), 3);
    EXPECT_STREQ(e.what(), "组号结果太多，内存不足，过滤已停止。已保留前3个组号。");
  }
  EXPECT_EQ(s.count(), 3);
}

// The storage is reused from run to run and grows without being written:
// a row appended over an earlier run's bytes still has a zero hit byte and
// zeros after it.
TEST(result_store, rows_appended_over_an_earlier_run_read_zero_past_the_numbers) {
  result_store s;
  s.clear(7);
  const std::uint8_t wide[] = {1, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < 100; ++i) s.append(wide);
  for (std::int32_t i = 1; i <= 100; ++i) {
    s.set_hit(i, removal_mark);
    s.set_marker(i, 9);
  }
  s.clear(5);
  const std::uint8_t narrow[] = {11, 12, 13, 14, 15};
  s.append(narrow);
  s.append_row(result_store::row_type{21, 22, 23, 24, 25, 0, 0, 0});
  for (std::int32_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.hit(i), 0);
    EXPECT_EQ(s.row(i)[6], 0);
    EXPECT_EQ(s.row(i)[7], 0);
    EXPECT_EQ(s.marker(i), 0);
  }
  EXPECT_EQ(s.number(2, 1), 21);
}

TEST(result_store, an_unwritten_extension_fits_under_the_limit_or_adds_nothing) {
  result_store s;
  s.clear(6);
  s.row_limit = 5;
  const std::uint8_t row[] = {1, 2, 3, 4, 5, 6};
  s.append(row);
  const result_store::extension none = s.extend_unwritten(5);
  EXPECT_EQ(none.rows, nullptr);
  EXPECT_EQ(s.count(), 1);
  const result_store::extension some = s.extend_unwritten(4);
  ASSERT_NE(some.rows, nullptr);
  EXPECT_EQ(s.count(), 5);
  for (int i = 0; i < 4; ++i) {
    some.rows[i] = result_store::row_type{static_cast<std::uint8_t>(10 + i), 0, 0, 0, 0, 0, 0, 0};
    some.markers[i] = 0;
  }
  EXPECT_EQ(s.number(1, 1), 1);  // the rows before stay where they were
  EXPECT_EQ(s.number(5, 1), 13);
  EXPECT_EQ(s.marker(5), 0);
}

// A run that wrote far more rows than it kept gives the rest back; every
// row it kept reads as written, up to the last byte of the last marker,
// and the storage takes new rows after them.
TEST(result_store, memory_given_back_past_the_last_row_keeps_every_row_before_it) {
  result_store s;
  s.clear(7);
  const std::size_t written = 3'000'000;  // 24 MB of rows: on large blocks
  const result_store::extension all = s.extend_unwritten(written);
  ASSERT_NE(all.rows, nullptr);
  auto row_of = [](std::size_t i) {
    return result_store::row_type{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                                  static_cast<std::uint8_t>(i >> 16), 1, 2, 3, 4, 0};
  };
  for (std::size_t i = 0; i < written; ++i) {
    all.rows[i] = row_of(i);
    all.markers[i] = static_cast<std::uint8_t>(i % 7);
  }
  const std::int32_t kept = 1'000'003;  // ends inside a page
  s.truncate(kept);
  s.release_unused();
  ASSERT_EQ(s.count(), kept);
  for (std::int32_t i = 1; i <= kept; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    if (s.row(i) != row_of(at) || s.marker(i) != at % 7) FAIL() << "row " << i;
  }
  s.append_row(result_store::row_type{9, 9, 9, 9, 9, 9, 9, 0});
  EXPECT_EQ(s.number(kept + 1, 7), 9);
  EXPECT_EQ(s.marker(kept + 1), 0);
  EXPECT_EQ(s.row(kept), row_of(static_cast<std::size_t>(kept - 1)));
}

TEST(result_text, two_digits_and_a_blank_per_number_and_crlf_after_every_line) {
  testing::temp_folder dir;
  result_store s;
  s.clear(6);
  const std::uint8_t a[] = {1, 5, 12, 20, 28, 33};
  const std::uint8_t b[] = {2, 3, 4, 10, 11, 19};
  s.append(a);
  s.append(b);
  const std::string path = dir.file("out.txt");
  save_result_text_file(path, s);
  EXPECT_EQ(read_whole_file(path), "01 05 12 20 28 33 \r\n02 03 04 10 11 19 \r\n");
}

}  // namespace
}  // namespace tesmira

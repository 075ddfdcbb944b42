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
  s.reserve_for(std::int64_t{85'900'584});  // C(49,7): a hint, not an allocation of that size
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

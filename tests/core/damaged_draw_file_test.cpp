// A draw file cut short or holding records no draw of the kind can have:
// the store takes the sound draws, tells what it left out, and keeps the
// damaged original aside before its first save over it, so nothing is lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/draw_store.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::temp_folder;
using testing::write_bytes;

kind_values six_plus_one() { return {}; }  // 6 of 1 .. 33 and 1 of 1 .. 16

draw_record draw(std::int32_t issue, std::vector<std::int32_t> numbers) {
  draw_record r;
  r[0] = issue;
  for (std::size_t i = 0; i < numbers.size(); ++i) r[static_cast<int>(i) + 1] = numbers[i];
  return r;
}

std::string bytes_of(const std::vector<draw_record>& records) {
  return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(draw_record));
}

// The real draws of a history in tests/data as the program saves them (the
// 2,054 of 6 + 1 unless named).
std::string real_history_bytes(const std::string& name = "ssq-6of33-1of16.txt") {
  std::vector<draw_record> records;
  for (const std::string& line : read_gbk_lines(TESMIRA_DATA_DIR "/" + name)) {
    draw_record r;
    for (int i = 0; i < 8; ++i) r[i] = to_int(line.substr(i == 0 ? 0 : 5 + 3 * static_cast<std::size_t>(i), i == 0 ? 7 : 2));
    records.push_back(r);
  }
  return bytes_of(records);
}

std::vector<std::int32_t> issues_of(const t_s_dm& s) {
  std::vector<std::int32_t> out;
  for (int n = 1; n <= s.count(); ++n) out.push_back(s.record(n)[0]);
  return out;
}

struct damaged_file : ::testing::Test {
  temp_folder tmp;
  std::string path = tmp.file("basedata0.rec");
  t_s_dm store;

  void SetUp() override {
    store.set_file_name(path);
    store.set_draw_kind(six_plus_one());
  }
  void add_and_save(std::int32_t issue) {
    store.append();
    store.record(store.count()) = draw(issue, {1, 2, 3, 4, 5, 6, 7});
    store.save();
  }
};

// Half the real history plus 3 bytes: the store used to open on the 1,027
// whole records without a word, and the next save made them the history.
TEST_F(damaged_file, a_cut_history_opens_on_its_whole_records_and_tells_the_cut) {
  const std::string all = real_history_bytes();
  ASSERT_EQ(all.size(), 2054 * sizeof(draw_record));
  write_bytes(path, all.substr(0, all.size() / 2 + 3));
  ASSERT_TRUE(store.open());
  EXPECT_EQ(store.count(), 1027);
  EXPECT_EQ(store.recno(), 1027);
  const draw_file_damage& d = store.damage();
  ASSERT_TRUE(d.damaged());
  EXPECT_EQ(d.file, path);
  EXPECT_EQ(d.draws_read, 1027);
  EXPECT_EQ(d.records_left_out, 0);
  EXPECT_EQ(d.cut_bytes, 3u);
  const std::string box = damaged_draw_file_message(d);
  for (const std::string& part : {"开奖数据文件 " + path + " 已损坏", std::string("读出了其中的 1027 期开奖数据，其余部分已损坏"),
                                  std::string("第 1028 条记录不完整（只有 3 字节"), "另存为 " + path + ".damaged"})
    EXPECT_NE(box.find(part), std::string::npos) << part << "\n" << box;
}

// The 238 real draws of 5 of 35 + 2 of 12 read as 6 + 1: every record is
// whole, 57 hold a 34 or 35. Nothing was cut, and the box said the rest was
// damaged.
TEST_F(damaged_file, a_history_read_as_another_kind_is_not_called_damaged) {
  write_bytes(path, real_history_bytes("dlt-5of35-2of12.txt"));
  ASSERT_TRUE(store.open());
  const draw_file_damage& d = store.damage();
  ASSERT_EQ(d.file_records(), 238);
  EXPECT_EQ(d.draws_read, 181);
  EXPECT_EQ(d.records_left_out, 57);
  EXPECT_EQ(d.cut_bytes, 0u);
  const std::string box = damaged_draw_file_message(d);
  EXPECT_EQ(box.find("损坏"), std::string::npos) << box;
  EXPECT_NE(box.find("开奖数据文件 " + path + " 共有 238 条记录，只读出了其中的 181 期开奖数据，其余的没有读入：有 57 "
                     "条记录不是本彩种的开奖数据，第一条是第 "),
            std::string::npos)
      << box;
  EXPECT_NE(box.find("另存为 " + path + ".damaged，其中的内容不会丢失"), std::string::npos) << box;
}

TEST_F(damaged_file, records_no_draw_of_the_kind_can_have_are_left_out_and_the_others_kept_in_order) {
  struct bad_case {
    const char* what;
    draw_record record;
    const char* told;
  };
  const bad_case cases[] = {
      {"issue 0 (zeroed bytes)", draw(0, {}), "期号 0 不是七位数"},
      {"a six-digit issue", draw(999999, {1, 2, 3, 4, 5, 6, 7}), "期号 999999 不是七位数"},
      {"a negative issue", draw(-2009002, {1, 2, 3, 4, 5, 6, 7}), "期号 -2009002 不是七位数"},
      {"a main number above the range", draw(2009002, {1, 2, 3, 4, 5, 34, 7}), "号码不在 1..33，1..16 的范围内"},
      {"a main number below the range", draw(2009002, {0, 2, 3, 4, 5, 6, 7}), "号码不在"},
      {"a special number above the range", draw(2009002, {1, 2, 3, 4, 5, 6, 17}), "号码不在"},
      {"a number no kind has", draw(2009002, {1, 2, 3, 4, 5, 2000000000, 7}), "号码不在"},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.what);
    write_records(path, std::vector<draw_record>{draw(2009001, {1, 2, 3, 4, 5, 6, 7}), c.record,
                                                 draw(2009003, {8, 9, 10, 11, 12, 13, 14})});
    ASSERT_TRUE(store.open());
    EXPECT_EQ(issues_of(store), (std::vector<std::int32_t>{2009001, 2009003}));
    EXPECT_EQ(store.record(2)[1], 8);
    const draw_file_damage& d = store.damage();
    EXPECT_EQ(d.draws_read, 2);
    EXPECT_EQ(d.records_left_out, 1);
    EXPECT_EQ(d.first_left_out, 2);
    EXPECT_EQ(d.first_record.f, c.record.f);
    EXPECT_EQ(d.cut_bytes, 0u);
    const std::string box = damaged_draw_file_message(d);
    EXPECT_NE(box.find("第 2 条记录不是本彩种的开奖数据"), std::string::npos) << box;
    EXPECT_NE(box.find(c.told), std::string::npos) << box;
    EXPECT_NE(box.find("读出了其中的 2 期开奖数据"), std::string::npos) << box;
  }
}

// What the program itself writes into a draw file passes, whatever the
// kind's ranges: the record of a new file and a forecast row left at the end.
TEST_F(damaged_file, the_new_file_record_and_the_forecast_row_are_no_damage) {
  kind_values k;
  k.main_count = 3;
  k.main_min = 5;
  k.main_max = 9;
  k.special_count = 0;
  k.has_special = false;
  store.set_draw_kind(k);
  ASSERT_TRUE(store.open());  // missing: created with 2008001, 1 .. 10
  EXPECT_EQ(store.count(), 1);
  EXPECT_FALSE(store.damage().damaged());
  write_records(path, std::vector<draw_record>{draw(2009001, {5, 6, 7}), draw(forecast_issue, {1, 2, 3})});
  ASSERT_TRUE(store.open());
  EXPECT_EQ(store.count(), 2);
  EXPECT_FALSE(store.damage().damaged());
}

TEST_F(damaged_file, several_records_left_out_and_a_cut_end_are_told_together) {
  std::vector<draw_record> records;
  for (int i = 0; i < 10; ++i) records.push_back(draw(2009001 + i, {1, 2, 3, 4, 5, 6, 7}));
  records[3][0] = 0;
  records[6][2] = 40;
  records[7][0] = 77;
  write_bytes(path, bytes_of(records) + std::string(100, '\x5'));
  ASSERT_TRUE(store.open());
  EXPECT_EQ(store.count(), 7);
  const draw_file_damage& d = store.damage();
  EXPECT_EQ(d.records_left_out, 3);
  EXPECT_EQ(d.first_left_out, 4);
  EXPECT_EQ(d.cut_bytes, 100u);
  const std::string box = damaged_draw_file_message(d);
  EXPECT_NE(box.find("有 3 条记录不是本彩种的开奖数据，第一条是第 4 条（期号 0 不是七位数）"), std::string::npos) << box;
  EXPECT_NE(box.find("第 11 条记录不完整（只有 100 字节"), std::string::npos) << box;

  // The same file opened for a kind whose draws it holds no more (the other
  // stores hold no draws and take every whole record).
  t_s_dm plain;
  plain.set_file_name(path);
  ASSERT_TRUE(plain.open());
  EXPECT_EQ(plain.count(), 10);
  EXPECT_EQ(plain.damage().records_left_out, 0);
  EXPECT_EQ(plain.damage().cut_bytes, 100u);
}

// A history holding all the draws the file may and a tail cut short was
// refused whole as too large, the start without any draw: it is a cut
// history of those draws, kept as any cut history is. One whole record more
// is a file larger than the reader takes, refused as before.
TEST_F(damaged_file, a_full_history_with_a_cut_tail_is_a_cut_history_of_all_its_draws) {
  store.set_draw_limit(3);
  const std::string draws = bytes_of({draw(2009001, {1, 2, 3, 4, 5, 6, 7}), draw(2009002, {2, 3, 4, 5, 6, 7, 8}),
                                      draw(2009003, {3, 4, 5, 6, 7, 8, 9})});
  for (const std::size_t tail : {std::size_t{1}, std::size_t{100}, sizeof(draw_record) - 1}) {
    SCOPED_TRACE(tail);
    const std::string file = draws + std::string(tail, 'Z');
    write_bytes(path, file);
    ASSERT_TRUE(store.open());
    EXPECT_EQ(issues_of(store), (std::vector<std::int32_t>{2009001, 2009002, 2009003}));
    EXPECT_EQ(store.damage().cut_bytes, tail);
    EXPECT_TRUE(store.unreadable_file().empty());
    EXPECT_NE(damaged_draw_file_message(store.damage()).find("读出了其中的 3 期开奖数据"), std::string::npos);
    // The first save keeps the original whole beside it.
    store.delete_record(true);
    EXPECT_EQ(read_bytes(path + ".damaged"), file);
    EXPECT_EQ(read_records<draw_record>(path).size(), 2u);
    fs::remove(path + ".damaged");
  }
  write_bytes(path, draws + bytes_of({draw(2009004, {1, 2, 3, 4, 5, 6, 7})}));
  EXPECT_THROW(store.open(), file_too_large);
}

// The real limit, with a sparse file of a million records and 100 bytes.
TEST(damaged_file_limit, a_million_draws_and_a_cut_tail_open_as_a_million_draws) {
  temp_folder tmp;
  const std::string path = tmp.file("basedata0.rec");
  write_bytes(path, "");
  fs::resize_file(path, draw_file_limit + 100);
  t_s_dm store;
  store.set_file_name(path);
  ASSERT_TRUE(store.open());
  EXPECT_EQ(store.count(), draw_count_limit);
  EXPECT_EQ(store.damage().cut_bytes, 100u);
  EXPECT_EQ(store.damage().draws_read, draw_count_limit);
}

TEST_F(damaged_file, the_first_save_keeps_the_original_beside_it_and_never_over_an_earlier_copy) {
  const std::string first = bytes_of({draw(2009001, {1, 2, 3, 4, 5, 6, 7}), draw(0, {})}) + "abc";
  write_bytes(path, first);
  ASSERT_TRUE(store.open());
  EXPECT_NE(damaged_draw_file_message(store.damage()).find("另存为 " + path + ".damaged，"), std::string::npos);
  add_and_save(2009002);
  EXPECT_EQ(read_bytes(path + ".damaged"), first);
  EXPECT_EQ(read_records<draw_record>(path).size(), 2u);
  EXPECT_EQ(fs::file_size(path), 2 * sizeof(draw_record));
  EXPECT_FALSE(store.damage().damaged());
  // Later saves write the file alone.
  add_and_save(2009003);
  EXPECT_FALSE(fs::exists(path + ".damaged.1"));
  EXPECT_EQ(read_bytes(path + ".damaged"), first);

  // Damaged again: kept under the next free name, the first copy untouched.
  const std::string second = read_bytes(path) + "xy";
  write_bytes(path, second);
  ASSERT_TRUE(store.open());
  EXPECT_NE(damaged_draw_file_message(store.damage()).find("另存为 " + path + ".damaged.1，"), std::string::npos);
  store.delete_record(true);
  EXPECT_EQ(read_bytes(path + ".damaged"), first);
  EXPECT_EQ(read_bytes(path + ".damaged.1"), second);
  EXPECT_EQ(read_records<draw_record>(path).size(), 2u);

  // A sound file is saved without a copy.
  ASSERT_TRUE(store.open());
  EXPECT_FALSE(store.damage().damaged());
  add_and_save(2009004);
  EXPECT_FALSE(fs::exists(path + ".damaged.2"));
}

// The mark belongs to the file: a store switched to another, sound file
// saves it without a copy, and opening the damaged one again marks it again.
TEST_F(damaged_file, the_mark_follows_the_file_the_store_reads) {
  const std::string cut = bytes_of({draw(2009001, {1, 2, 3, 4, 5, 6, 7})}) + "abc";
  write_bytes(path, cut);
  ASSERT_TRUE(store.open());
  ASSERT_TRUE(store.damage().damaged());
  const std::string other = tmp.file("basedata1.rec");
  store.set_file_name(other);
  ASSERT_TRUE(store.open());
  EXPECT_FALSE(store.damage().damaged());
  add_and_save(2009002);
  EXPECT_FALSE(fs::exists(other + ".damaged"));
  store.set_file_name(path);
  ASSERT_TRUE(store.open());
  EXPECT_TRUE(store.damage().damaged());
  EXPECT_EQ(read_bytes(path), cut);
}

// Without its copy the damaged original is not written over.
TEST_F(damaged_file, a_copy_that_cannot_be_written_saves_nothing) {
  const std::string cut = bytes_of({draw(2009001, {1, 2, 3, 4, 5, 6, 7})}) + "abc";
  write_bytes(path, cut);
  ASSERT_TRUE(store.open());
  // A folder where the copy's temporary file should go (root writes anywhere).
  fs::create_directory(temporary_name_for(path + ".damaged"));
  store.append();
  store.record(2) = draw(2009002, {1, 2, 3, 4, 5, 6, 7});
  try {
    store.save();
    ADD_FAILURE() << "saved without the copy";
  } catch (const io_error& e) {
    const std::string why = e.what();
    EXPECT_NE(why.find("开奖数据文件 " + path + " 已损坏，保存前不能把原文件另存为 " + path + ".damaged"), std::string::npos)
        << why;
    EXPECT_NE(why.find("所以没有保存"), std::string::npos) << why;
  }
  EXPECT_EQ(read_bytes(path), cut);
  EXPECT_TRUE(store.damage().damaged());
  fs::remove(temporary_name_for(path + ".damaged"));
  store.save();
  EXPECT_EQ(read_bytes(path + ".damaged"), cut);
  EXPECT_EQ(read_records<draw_record>(path).size(), 2u);
}

}  // namespace
}  // namespace tesmira

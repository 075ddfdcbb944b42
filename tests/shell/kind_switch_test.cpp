/*
 * Exercises the path from editing a lottery kind to switching the program to it. An edit turns a
 * kind into texts, changes them and applies them back, which gives an empty string on success or
 * the message to show. The switch tests prepare the kind table and the history files in a
 * temporary folder first and call switch_kind afterwards, since that call carries both into the
 * shared context, the draw store and the scheme files. The remaining tests cover the question
 * asked before a kind with draws is changed, and which combination results survive a switch.
 */
#include "shell/kind_switch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "combine/pairing.h"
#include "combine/result_store.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "shell/kind_checks.h"
#include "shell/kind_edit.h"
#include "shell/scheme_files.h"

namespace tesmira {
namespace {

// --- 确定修改 -------------------------------------------------------------------

kind_edit_texts edit_of(const tcpstyle& k) { return kind_edit_texts_of(k); }

TEST(kind_edit, texts_show_the_kind_and_apply_takes_them_back) {
  tcpstyle k = default_kind(3);
  // The type is set by hand so that its text and the value written back can both be checked: 0
  // shows as 数字型 and must come back as 0.
  k.kind_type = 0;
  const kind_edit_texts t = edit_of(k);
  EXPECT_EQ(t.name, "自定义彩种3");
  EXPECT_EQ(t.main_count, "6");
  EXPECT_EQ(t.main_to, "33");
  EXPECT_EQ(t.special_to, "16");
  EXPECT_TRUE(t.has_special);
  EXPECT_EQ(t.kind_type, "数字型");
  // Applied to a copy with untouched texts, the edit has to be a round trip that gives no message
  // and alters no value.
  tcpstyle copy = k;
  EXPECT_EQ(apply_kind_edit(copy, t), "");
  EXPECT_EQ(copy.kind_type, 0);  // the type is written back as it was read
  EXPECT_EQ(copy.main_max, 33);
}

TEST(kind_edit, a_five_of_thirty_five_plus_two_of_twelve_kind) {
  tcpstyle k = default_kind(1);
  kind_edit_texts t = edit_of(k);
  t.name = "超级大乐透";
  t.main_count = "5";
  t.main_to = "35";
  t.special_count = "2";
  // The blanks around 12 are deliberate: the number is read without them and stored as 12.
  t.special_to = " 12 ";
  ASSERT_EQ(apply_kind_edit(k, t), "");
  EXPECT_EQ(k.name, "超级大乐透");
  EXPECT_EQ(k.main_count, 5);
  EXPECT_EQ(k.main_max, 35);
  EXPECT_EQ(k.special_count, 2);
  EXPECT_EQ(k.special_max, 12);
  EXPECT_EQ(k.has_special, 1);
}

// Every refused edit leaves every field of the kind as it was, whichever
// field is at fault (the name and the fields before the fault included).
TEST(kind_edit, a_refused_edit_changes_nothing) {
  // The change is a plain function pointer, so the lambdas in the table must not capture anything.
  struct fault_case {
    const char* what;
    void (*change)(kind_edit_texts&);
    const char* message;
  };
  // The cases start from 6 of 1..33 plus 1 of 1..16, and each brings in one kind of fault. The
  // message must name the right zone, and for a text that is no integer it quotes the text itself.
  const fault_case cases[] = {
      {"max not an integer", [](kind_edit_texts& t) { t.main_to = "3x"; }, "主号最大值：'3x' 不是有效的整数值"},
      {"special min empty", [](kind_edit_texts& t) { t.special_from = ""; }, "特别号最小值不能为空"},
      {"main min above max", [](kind_edit_texts& t) { t.main_from = "34"; }, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"main max above 49", [](kind_edit_texts& t) { t.main_to = "50"; }, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"negative min", [](kind_edit_texts& t) { t.main_from = "-1"; }, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"special max 300", [](kind_edit_texts& t) { t.special_to = "300"; }, "特别号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"main count 0", [](kind_edit_texts& t) { t.main_count = "0"; }, "主号个数必须在1到7之间"},
      {"main count 8", [](kind_edit_texts& t) { t.main_count = "8"; }, "主号个数必须在1到7之间"},
      {"special count 8", [](kind_edit_texts& t) { t.special_count = "8"; }, "特别号个数必须在0到7之间"},
      {"7 of 1 .. 5",
       [](kind_edit_texts& t) {
         // 1..5 holds five different numbers, so seven cannot be drawn from it although 7 and 5
         // are each acceptable alone.
         t.main_count = "7";
         t.main_to = "5";
       },
       "主号个数 7 多于取值范围 1..5 内的号码个数"},
      {"7 of 49 .. 49",
       [](kind_edit_texts& t) {
         // A range whose ends are equal is valid and holds one number (49 - 49 + 1), so it is the
         // count that gets refused here, not the range.
         t.main_count = "7";
         t.main_from = "49";
         t.main_to = "49";
       },
       "主号个数 7 多于取值范围 49..49 内的号码个数"},
      {"2 special of 5 .. 5",
       [](kind_edit_texts& t) {
         // The special zone follows the same capacity rule: 5..5 offers one number for two places.
         t.special_count = "2";
         t.special_from = "5";
         t.special_to = "5";
       },
       "特别号个数 2 多于取值范围 5..5 内的号码个数"},
      {"a name GBK cannot hold", [](kind_edit_texts& t) { t.name = "彩种😀"; },
       "彩种命名中的“😀”不能保存在彩种文件中，请改用其他字符"},
      {"Hangul is no GBK", [](kind_edit_texts& t) { t.name = "로또"; }, "彩种命名中的“로”不能保存在彩种文件中，请改用其他字符"},
  };
  for (const fault_case& c : cases) {
    SCOPED_TRACE(c.what);
    const tcpstyle before = default_kind(2);
    tcpstyle k = before;
    kind_edit_texts t = edit_of(k);
    // A valid new name goes in before the fault. An apply that wrote fields as it checked them
    // would leave this name behind, and the comparison with the old name below would catch it. The
    // two name cases overwrite it with their own text.
    t.name = "新名字";
    // The box has to be ticked, because the special texts are not read otherwise and the
    // special-number cases would pass without a message.
    t.has_special = true;
    c.change(t);
    EXPECT_EQ(apply_kind_edit(k, t), c.message);
    EXPECT_EQ(k.name, before.name);
    EXPECT_EQ(k.main_count, before.main_count);
    EXPECT_EQ(k.main_min, before.main_min);
    EXPECT_EQ(k.main_max, before.main_max);
    EXPECT_EQ(k.special_count, before.special_count);
    EXPECT_EQ(k.special_max, before.special_max);
    EXPECT_EQ(k.has_special, before.has_special);
  }
}

TEST(kind_edit, without_special_numbers_the_count_is_stored_as_zero_and_the_range_kept) {
  tcpstyle k = default_kind(0);
  // The stored values differ from the defaults, so the checks can tell a count reset to zero from
  // one that was zero before, and a range kept at 12 from one put back to 16.
  k.special_count = 2;
  k.special_max = 12;
  kind_edit_texts t = edit_of(k);
  t.has_special = false;
  // The special boxes are disabled and not read: a stray text there is no fault.
  t.special_to = "junk";
  ASSERT_EQ(apply_kind_edit(k, t), "");
  EXPECT_EQ(k.has_special, 0);
  EXPECT_EQ(k.special_count, 0);
  EXPECT_EQ(k.special_max, 12);
  // The zero count must also reach the encoded record and the values derived from the kind, not
  // just the table entry.
  EXPECT_EQ(kind_record_encode(k, 0)[55], 0);
  EXPECT_FALSE(kind_values_of(k, 0).has_special);
}

TEST(kind_edit, a_count_that_fills_its_range_is_accepted) {
  tcpstyle k = default_kind(0);
  kind_edit_texts t = edit_of(k);
  // The boundary of the capacity rule: 43..49 holds 49 - 43 + 1 = 7 numbers, exactly as many as
  // are drawn. The special zone below sits on the same edge with 1 of 49..49.
  t.main_count = "7";
  t.main_from = "43";
  t.main_to = "49";
  t.special_count = "1";
  t.special_from = "49";
  t.special_to = "49";
  EXPECT_EQ(apply_kind_edit(k, t), "");
  EXPECT_EQ(k.main_count, 7);
  EXPECT_EQ(k.main_min, 43);
  // Unticked, the special boxes are not judged at all.
  t.has_special = false;
  // Seven numbers out of 49..49 would be refused with the box ticked, so success here shows that
  // the special texts were skipped.
  t.special_count = "7";
  EXPECT_EQ(apply_kind_edit(k, t), "");
}

TEST(kind_edit, a_name_of_gbk_characters_is_kept_as_typed) {
  // A question mark and traditional characters are GBK characters like any other.
  tcpstyle k = default_kind(0);
  kind_edit_texts t = edit_of(k);
  // A conversion that puts a question mark in place of what it cannot encode must not be mistaken
  // for failure when the user typed the question mark, so the name contains a real one.
  t.name = "樂透?（繁體）";
  ASSERT_EQ(apply_kind_edit(k, t), "");
  EXPECT_EQ(k.name, "樂透?（繁體）");
}

TEST(kind_checks, impossible_kinds) {
  struct row {
    const char* what;
    int main_count, main_min, main_max, has_special, special_count, special_min, special_max;
    bool impossible;
  };
  // The pairs of rows mark the edges: 7 of 43..49 just fits, while 7 of 49..49 does not. The last
  // two rows carry a reversed special range, 20..2, which is harmless as long as no special number
  // is drawn, whether the flag is off or the count is 0.
  const row rows[] = {
      {"6 of 1 .. 33 + 1 of 1 .. 16", 6, 1, 33, 1, 1, 1, 16, false},
      {"main range reversed", 6, 40, 33, 1, 1, 1, 16, true},
      {"7 of 1 .. 5", 7, 1, 5, 1, 1, 1, 16, true},
      {"7 of 49 .. 49", 7, 49, 49, 1, 1, 1, 16, true},
      {"7 of 43 .. 49", 7, 43, 49, 1, 1, 1, 16, false},
      {"special range reversed", 6, 1, 33, 1, 1, 20, 2, true},
      {"2 special of 5 .. 5", 6, 1, 33, 1, 2, 5, 5, true},
      {"no special numbers: their range does not matter", 6, 1, 33, 0, 2, 20, 2, false},
      {"special count 0", 6, 1, 33, 1, 0, 20, 2, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    tcpstyle k;
    // The fields are single bytes, so the values in the table have to stay within 0..255 or the
    // cast would change them silently.
    k.main_count = static_cast<std::uint8_t>(r.main_count);
    k.main_min = static_cast<std::uint8_t>(r.main_min);
    k.main_max = static_cast<std::uint8_t>(r.main_max);
    k.has_special = static_cast<std::uint8_t>(r.has_special);
    k.special_count = static_cast<std::uint8_t>(r.special_count);
    k.special_min = static_cast<std::uint8_t>(r.special_min);
    k.special_max = static_cast<std::uint8_t>(r.special_max);
    EXPECT_EQ(impossible_kind(k), r.impossible);
  }
}

// The check every kind passes (the kind file's, the editor's and the
// command-line runs'), on values beyond what the file's bytes can hold.
TEST(kind_checks, a_faulty_kind_names_its_field) {
  struct row {
    const char* what;
    kind_numbers kind;
    kind_field field;
    const char* message;
  };
  // The rows also fix which field is blamed. A minimum outside 0..49, such as -1 or 60, is blamed
  // on the minimum, even where it exceeds the maximum too. With both ends inside the limits but
  // reversed, as in 40..33, the maximum is blamed. Too many numbers for the range is blamed on the
  // count. With all values zero, the main count is reported.
  const row rows[] = {
      {"main count 300", {300, 1, 33, true, 1, 1, 16}, kind_field::main_count, "主号个数必须在1到7之间"},
      {"all zero", {0, 0, 0, false, 0, 0, 0}, kind_field::main_count, "主号个数必须在1到7之间"},
      {"main max 255", {6, 1, 255, true, 1, 1, 16}, kind_field::main_max, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"main min -1", {6, -1, 33, true, 1, 1, 16}, kind_field::main_min, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"main min 60", {6, 60, 33, true, 1, 1, 16}, kind_field::main_min, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"main range reversed", {6, 40, 33, true, 1, 1, 16}, kind_field::main_max, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"7 of 1 .. 5", {7, 1, 5, true, 1, 1, 16}, kind_field::main_count, "主号个数 7 多于取值范围 1..5 内的号码个数"},
      {"special count 8", {6, 1, 33, true, 8, 1, 16}, kind_field::special_count, "特别号个数必须在0到7之间"},
      {"special min 300 while none is drawn", {6, 1, 33, true, 0, 300, 16}, kind_field::special_min,
       "特别号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"special max 99", {6, 1, 33, true, 1, 1, 99}, kind_field::special_max, "特别号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"2 special of 5 .. 5", {6, 1, 33, true, 2, 5, 5}, kind_field::special_count, "特别号个数 2 多于取值范围 5..5 内的号码个数"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const auto fault = kind_numbers_fault(r.kind);
    // This has to be an ASSERT: the lines below dereference the optional, which must not happen
    // when it is empty.
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->field, r.field);
    EXPECT_EQ(fault->message, r.message);
  }
  // Passing kinds return an empty optional. Together with the rows above, the last two lines
  // separate two cases: with the flag off the special range is ignored entirely, while with the
  // flag on and a count of 0 only its order is ignored, and 300 is still refused.
  EXPECT_FALSE(kind_numbers_fault({6, 1, 33, true, 1, 1, 16}));
  EXPECT_FALSE(kind_numbers_fault({7, 0, 49, false, 0, 300, -5}));  // no special numbers: their range is not read
  EXPECT_FALSE(kind_numbers_fault({6, 1, 33, true, 0, 20, 2}));      // none drawn: the order does not matter
}

TEST(kind_edit, ticking_the_box_on_a_kind_stored_with_no_special_numbers_keeps_count_zero) {
  tcpstyle k = default_kind(0);
  k.has_special = 0;
  k.special_count = 0;
  kind_edit_texts t = edit_of(k);
  t.has_special = true;
  // The special count may be 0..7 with the box ticked, so a stored 0 is accepted and not raised to
  // 1.
  ASSERT_EQ(apply_kind_edit(k, t), "");
  EXPECT_EQ(k.has_special, 1);
  EXPECT_EQ(k.special_count, 0);
}

// --- the visibility table ---------------------------------------------------------

TEST(kind_switch, special_sheets_by_the_number_of_special_numbers) {
  using ob = std::optional<bool>;
  struct row {
    int count;
    const char* group;
    ob lhgl, fqgl, sqzh, fqtd, lmsh;
  };
  // The empty optional is a third answer beside on and off: for three or more special numbers the
  // table gives no decision for most sheets.
  const ob on = true, off = false, same = std::nullopt;
  // The group name matters for sqzh alone. With one or two special numbers it is on for 蓝号 and 副号
  // but off for 特别号, and with three it is still an explicit off for 特别号 where the other groups get
  // no decision.
  const row rows[] = {
      {0, "蓝号", off, off, off, off, off},
      {1, "蓝号", on, off, on, off, on},
      {2, "副号", off, on, on, on, on},
      {3, "蓝号", same, same, same, same, same},
      {7, "副号", same, same, same, same, same},
      // A kind whose special numbers are 特别号 never pairs the two zones.
      {1, "特别号", on, off, off, off, on},
      {2, "特别号", off, on, off, on, on},
      {3, "特别号", same, same, off, same, same},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.count) + r.group);
    const special_sheet_visibility v = special_sheets_for(r.count, r.group);
    EXPECT_EQ(v.lhgl, r.lhgl);
    EXPECT_EQ(v.fqgl, r.fqgl);
    EXPECT_EQ(v.sqzh, r.sqzh);
    EXPECT_EQ(v.fqtd, r.fqtd);
    EXPECT_EQ(v.lmsh, r.lmsh);
  }
}

TEST(kind_switch, masks_and_captions) {
  EXPECT_EQ(number_row_mask(6), "!99-99-99-99-99-99;1;_");
  EXPECT_EQ(number_row_mask(1), "!99;1;_");
  // With no numbers the leading exclamation mark goes as well, leaving just the fixed tail.
  EXPECT_EQ(number_row_mask(0), ";1;_");
  EXPECT_EQ(zone_tab_caption("红号"), "红号过滤");
  EXPECT_EQ(untransformed_caption("双色球"), "双色球(原始数据)");
}

// --- scheme files -----------------------------------------------------------------

TEST(scheme_files, a_missing_file_is_created_with_the_default_line_and_read) {
  testing::temp_folder dir;
  const std::string path = scheme_file_path(dir.dir(), "hmsw", 3);
  EXPECT_EQ(path, dir.dir() + "save/hmsw3.txt");
  // The second argument is the number of formulas per scheme. A new file gets ten schemes, hence
  // 10 * 30 = 300 lines.
  const scheme_table t = load_scheme_file(path, 30);
  ASSERT_TRUE(file_exists(path));
  const std::vector<std::string> lines = read_gbk_lines(path);
  EXPECT_EQ(lines.size(), 300u);
  for (const std::string& l : lines) EXPECT_EQ(l, "[-1]z_hw");
  // The raw bytes are compared because reading by lines hides the line ends: eight characters of
  // formula plus CR and LF make the ten bytes.
  EXPECT_EQ(read_whole_file(path).substr(0, 10), "[-1]z_hw\r\n");
  EXPECT_EQ(t.formulas.size(), 300u);
  EXPECT_EQ(t.formula(9, 29), "[-1]z_hw");
  EXPECT_EQ(t.formula(10, 0), "");
}

TEST(scheme_files, an_existing_file_is_read_whole_lines_and_short_files_read_empty) {
  testing::temp_folder dir;
  const std::string path = scheme_file_path(dir.dir(), "fqtd", 0);
  std::filesystem::create_directories(dir.dir() + "save");
  // Scheme 0 has two formulas, scheme 1 starts at line 10.
  std::vector<std::string> lines(11, "");
  lines[0] = "[-1]f_num1+1";
  lines[1] = "z_hz % 10";
  lines[10] = "[-2]z_hw";
  write_gbk_lines(path, lines);
  const scheme_table t = load_scheme_file(path, 10);
  EXPECT_EQ(t.formula(0, 0), "[-1]f_num1+1");
  EXPECT_EQ(t.formula(0, 1), "z_hz % 10");
  EXPECT_EQ(t.formula(1, 0), "[-2]z_hw");
  EXPECT_EQ(t.formula(5, 3), "");
  // The file is not rewritten.
  EXPECT_EQ(read_gbk_lines(path).size(), 11u);
}

// --- the switch on the shared state -------------------------------------------------

struct switch_fixture : ::testing::Test {
  testing::temp_folder dir;
  app_context ctx;
  recording_message_sink sink;
  kind_schemes schemes;

  void SetUp() override {
    ctx.messages = &sink;
    // The folder has to be set before the kind file is loaded, because the load receives only the
    // context and has no other way to learn where to look. Each test gets its own folder, so files
    // do not carry over.
    ctx.app_dir = dir.dir();
    kind_file_load(ctx);
    make_kind_current(ctx, 0);
  }
  // Writes a history straight to the kind's file, bypassing the draw store, so the context sees it
  // only after the next switch_kind. Issues count up from 2020001 in row order, and an existing
  // file's content is replaced.
  void write_history(int kind, const test::history_rows& rows, bool forecast_at_end) {
    std::vector<draw_record> recs;
    std::int32_t issue = 2020001;
    for (const auto& row : rows) {
      // The braces zero the record, so number fields a row does not fill are 0. Field 0 is the
      // issue, which is why the numbers are shifted up by one.
      draw_record r{};
      r[0] = issue++;
      for (std::size_t i = 0; i < row.size(); ++i) r[static_cast<int>(i) + 1] = row[i];
      recs.push_back(r);
    }
    if (forecast_at_end) {
      draw_record f{};
      f[0] = forecast_issue;
      recs.push_back(f);
    }
    write_records(draw_file_path(ctx.app_dir, kind), recs);
  }
};

TEST_F(switch_fixture, switching_to_kind_three_follows_its_table_entry_and_files) {
  // A reference into the table, not a copy: the edits below are what the switch reads, and the
  // group names checked later are read back through it.
  tcpstyle& k3 = ctx.kind_table[3];
  k3.name = "双色球";
  k3.main_count = 5;
  k3.main_max = 35;
  k3.special_count = 2;
  k3.special_max = 12;
  test::history_rows rows;
  // Each row has seven numbers, five main and two special. The fifth runs from 5 to 24, inside
  // 1..35, so no draw is left out for its range.
  for (int i = 0; i < 20; ++i) rows.push_back({1, 2, 3, 4, 5 + i, 1, 2});
  write_history(3, rows, true);
  // A transformation is left active on purpose, so that its reset to 0 by the switch can be seen.
  ctx.transform_mode = 2;
  switch_kind(ctx, 3, schemes);

  EXPECT_EQ(ctx.transform_mode, 0);
  EXPECT_EQ(ctx.kind.index, 3);
  EXPECT_EQ(ctx.kind.main_count, 5);
  EXPECT_EQ(ctx.kind.main_max, 35);
  EXPECT_EQ(ctx.kind.special_count, 2);
  EXPECT_EQ(k3.main_group_name, "红号");
  EXPECT_EQ(k3.special_group_name, "蓝号");
  zone_tables for_35;
  // The expected bounds come from tables built separately for a maximum of 35, which shows that
  // the switch rebuilt the zones for the new range.
  for_35.build(35);
  EXPECT_EQ(ctx.zones.zone_bounds, for_35.zone_bounds);
  // The saved forecast row went, from memory and from the file.
  EXPECT_EQ(ctx.draw_store.count(), 20);
  EXPECT_EQ(read_records<draw_record>(draw_file_path(ctx.app_dir, 3)).size(), 20u);
  // The cursor stands nine draws before the last: 20 - 9 = 11.
  EXPECT_EQ(ctx.draw_store.recno(), 11);
  // Every scheme file exists, with 10 schemes of its size.
  for (const scheme_file_design& d : scheme_file_designs) {
    SCOPED_TRACE(d.prefix);
    const std::string path = scheme_file_path(ctx.app_dir, d.prefix, 3);
    ASSERT_TRUE(file_exists(path));
    EXPECT_EQ(read_gbk_lines(path).size(), static_cast<std::size_t>(10 * d.formulas_per_scheme));
  }
  EXPECT_EQ(schemes.hmsw().formulas.size(), 300u);
  EXPECT_EQ(schemes.hmsh().formula(0, 0), "[-1]z_hw");
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(switch_fixture, reopening_the_same_kind_drops_what_was_only_in_memory) {
  write_history(0, {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8}}, false);
  switch_kind(ctx, 0, schemes);
  ASSERT_EQ(ctx.draw_store.count(), 2);
  // This row is added in memory and not saved, so opening the kind again from its file must bring
  // the count back to 2.
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  switch_kind(ctx, 0, schemes);
  EXPECT_EQ(ctx.draw_store.count(), 2);
  // Fewer than 9 draws back: the cursor stops at the first.
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(switch_fixture, a_missing_history_file_is_created) {
  switch_kind(ctx, 5, schemes);
  EXPECT_TRUE(file_exists(draw_file_path(ctx.app_dir, 5)));
  // The one record is the default a new history file starts with, not a real draw.
  EXPECT_EQ(ctx.draw_store.count(), 1);
}

// Draws a narrowed range no longer holds are no draws of the kind: they are
// left out and told, and the file keeps them until it is first saved over,
// when the original is kept beside it.
TEST_F(switch_fixture, draws_a_narrowed_range_leaves_out_are_left_out_and_told_at_the_switch) {
  // The rows are chosen for the narrowing below: the second holds a main 31, above 30, and the
  // third a special 15, above 12. Only the first fits both new ranges, but all three fit the old
  // ones, so the first switch is silent.
  write_history(2, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 31, 7}, {1, 2, 3, 4, 5, 6, 15}}, false);
  switch_kind(ctx, 2, schemes);
  EXPECT_TRUE(sink.messages.empty());
  ctx.kind_table[2].main_max = 30;
  ctx.kind_table[2].special_max = 12;
  switch_kind(ctx, 2, schemes);
  ASSERT_EQ(sink.messages.size(), 1u);
  const std::string path = draw_file_path(ctx.app_dir, 2);
  EXPECT_EQ(sink.messages[0], damaged_draw_file_message(ctx.draw_store.damage()));
  // Whole records of another kind's ranges are no damage: nothing was cut.
  EXPECT_NE(sink.messages[0].find("开奖数据文件 " + path + " 共有 3 条记录，只读出了其中的 1 期开奖数据，其余的没有读入："),
            std::string::npos)
      << sink.messages[0];
  EXPECT_EQ(sink.messages[0].find("已损坏"), std::string::npos) << sink.messages[0];
  EXPECT_NE(sink.messages[0].find("有 2 条记录不是本彩种的开奖数据，第一条是第 2 条（期号 2020002，号码不在 1..30，1..12 的范围内）"),
            std::string::npos)
      << sink.messages[0];
  EXPECT_EQ(ctx.draw_store.count(), 1);
  // Leaving draws out affects memory only; the switch itself must not rewrite the file.
  EXPECT_EQ(read_records<draw_record>(path).size(), 3u);
}

// --- what 确定修改 asks about a kind that has draws --------------------------------

TEST_F(switch_fixture, changing_counts_or_ranges_of_a_kind_with_draws_asks_first) {
  write_history(0, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 31, 7}, {1, 2, 3, 4, 5, 6, 15}}, false);
  switch_kind(ctx, 0, schemes);
  // The forecast row is in the store but must not be counted, so the questions below speak of 3
  // draws and not 4.
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});  // no draw
  const tcpstyle before = ctx.kind_table[0];
  struct change_case {
    const char* what;
    void (*change)(tcpstyle&);
    const char* question;  // "" when nothing is asked
  };
  const change_case cases[] = {
      {"a new name only", [](tcpstyle& k) { k.name = "双色球"; }, ""},
      {"6 + 1 to 5 + 2",
       [](tcpstyle& k) {
         // The total stays at seven, yet the meaning shifts: 1 2 3 4 5 6 7 would be read as main 1
         // to 5 and special 6 and 7, so the former sixth main number becomes a special one.
         k.main_count = 5;
         k.special_count = 2;
       },
       "彩种“自定义彩种0”已有 3 期开奖数据。改变号码个数后，这些开奖号码将按主号 5 个、特别号 2 "
       "个重新解读，各号码会错位。是否仍要修改？"},
      {"special numbers unticked",
       [](tcpstyle& k) {
         k.has_special = 0;
         k.special_count = 0;
       },
       "彩种“自定义彩种0”已有 3 期开奖数据。改变号码个数后，这些开奖号码将按主号 6 个、特别号 0 "
       "个重新解读，各号码会错位。是否仍要修改？"},
      {"ranges narrowed",
       [](tcpstyle& k) {
         // Two of the three draws fall outside, one through its main 31 and one through its
         // special 15, and the question gives that number.
         k.main_max = 30;
         k.special_max = 12;
       },
       "彩种“自定义彩种0”已有 3 期开奖数据。号码范围将改为 1..30，1..12。其中 2 期的号码不在新的范围内。是否仍要修改？"},
      {"main range widened",
       [](tcpstyle& k) { k.main_max = 35; },
       "彩种“自定义彩种0”已有 3 期开奖数据。号码范围将改为 1..35，1..16。是否仍要修改？"},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes a fresh copy and the table entry stays as it was, so the cases do not
    // build on one another.
    tcpstyle after = before;
    c.change(after);
    EXPECT_EQ(kind_change_question(ctx, 0, before, after), c.question);
  }
}

TEST_F(switch_fixture, a_kind_that_is_not_current_is_judged_by_its_file) {
  tcpstyle before = ctx.kind_table[4];
  tcpstyle after = before;
  after.main_count = 5;
  // No file, or only the record a new file starts with: no draws.
  EXPECT_EQ(kind_change_question(ctx, 4, before, after), "");
  // Switching to kind 4 creates its file with the default record, and switching back to 0 makes it
  // non-current again, so the next question must be answered from the file.
  switch_kind(ctx, 4, schemes);
  switch_kind(ctx, 0, schemes);
  ASSERT_TRUE(file_exists(draw_file_path(ctx.app_dir, 4)));
  EXPECT_EQ(kind_change_question(ctx, 4, before, after), "");
  write_history(4, {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8}}, false);
  EXPECT_NE(kind_change_question(ctx, 4, before, after).find("已有 2 期开奖数据"), std::string::npos);
  // A history that cannot be read may hold draws: asked all the same.
  std::filesystem::remove(draw_file_path(ctx.app_dir, 4));
  // A directory in the file's place makes a path that exists but cannot be read as a history.
  std::filesystem::create_directory(draw_file_path(ctx.app_dir, 4));
  EXPECT_NE(kind_change_question(ctx, 4, before, after).find("现在不能读取"), std::string::npos);
  // So is the current kind's, when the switch could not read it.
  switch_kind(ctx, 4, schemes);
  // The store is empty after the failed read, so judging by its count alone would wrongly give no
  // question.
  ASSERT_EQ(ctx.draw_store.count(), 0);
  EXPECT_NE(kind_change_question(ctx, 4, before, after).find("现在不能读取"), std::string::npos);
}

// A history of all the draws a file may hold and a tail cut short holds
// those draws: asked about them, not taken for a file that cannot be read.
TEST_F(switch_fixture, a_full_history_with_a_cut_tail_of_another_kind_is_judged_by_its_draws) {
  tcpstyle before = ctx.kind_table[4];
  tcpstyle after = before;
  after.main_count = 5;
  const std::string path = draw_file_path(ctx.app_dir, 4);
  testing::write_bytes(path, "");
  // Growing the empty file fills it with zero bytes, which gives a history of full size without
  // writing a million records. The extra 100 bytes are the incomplete tail that must not make the
  // file count as unreadable.
  std::filesystem::resize_file(path, draw_file_limit + 100);
  EXPECT_NE(kind_change_question(ctx, 4, before, after).find("已有 1000000 期开奖数据"), std::string::npos);
}

TEST_F(switch_fixture, a_kind_whose_flag_is_off_has_no_special_numbers_whatever_it_stores) {
  ctx.kind_table[4].has_special = 0;
  ctx.kind_table[4].special_count = 2;
  switch_kind(ctx, 4, schemes);
  EXPECT_EQ(ctx.kind.special_count, 0);
  EXPECT_FALSE(ctx.kind.has_special);
  // Only the six main numbers are left as fields, although the entry still stores a special count
  // of 2.
  EXPECT_EQ(ctx.draw_store.number_fields(), 6);
}

// The rows of the combination page after a switch: they stay when the new
// kind could hold them as its own.
TEST(kind_switch_results, rows_fit_a_kind_of_their_count_whose_range_holds_every_number) {
  const auto kind = [](int count, int low, int high) {
    kind_values k;
    k.main_count = count;
    k.main_min = low;
    k.main_max = high;
    return k;
  };
  result_store rows;
  rows.clear(6);
  // The first row touches both ends of 1..33 and so decides the range cases: 33 rules out a
  // maximum of 32, and 1 rules out a minimum of 2. The second row would fit either.
  const std::uint8_t a[6] = {1, 5, 12, 20, 28, 33}, b[6] = {2, 3, 4, 5, 6, 7};
  rows.append(a);
  rows.append(b);
  struct fit_case {
    const char* name;
    kind_values kind;
    bool fits;
  };
  const fit_case cases[] = {
      {"the same kind", kind(6, 1, 33), true},
      {"a wider range", kind(6, 1, 49), true},
      {"33 past the end", kind(6, 1, 32), false},
      {"1 below the start", kind(6, 2, 33), false},
      {"another count", kind(5, 1, 35), false},
  };
  for (const fit_case& c : cases) EXPECT_EQ(main_results_fit_kind(rows, c.kind), c.fits) << c.name;
  // An empty list of another count holds nothing of the old kind, but is
  // emptied for the new count all the same.
  result_store none;
  // The list keeps its count of 6 even without rows, and that count is compared with the kind's.
  none.clear(6);
  EXPECT_TRUE(main_results_fit_kind(none, kind(6, 1, 33)));
  EXPECT_FALSE(main_results_fit_kind(none, kind(5, 1, 35)));
}

TEST(kind_switch_results, special_results_and_tickets_fit_the_same_counts_within_the_new_ranges) {
  kind_values ssq;  // 6 of 1 .. 33 + 1 of 1 .. 16
  special_zone_state zones;
  // Special results are stored as pairs; with one special number drawn, the second place is 0.
  zones.special_results = {{14, 0}, {16, 0}};
  two_zone_row ticket;
  ticket.numbers = {1, 2, 3, 4, 5, 33, 16};
  zones.two_zone_rows = {ticket};
  EXPECT_TRUE(zone_results_fit_kind(zones, ssq, ssq));
  kind_values narrower = ssq;
  narrower.special_max = 15;  // the blue 16 and the ticket's 16
  EXPECT_FALSE(zone_results_fit_kind(zones, ssq, narrower));
  // The two lists are removed one at a time to show that each is checked by itself: 14 fits 1..15,
  // but the ticket's last number, 16, still fails.
  zones.special_results = {{14, 0}};
  EXPECT_FALSE(zone_results_fit_kind(zones, ssq, narrower));  // the ticket still holds 16
  zones.two_zone_rows.clear();
  EXPECT_TRUE(zone_results_fit_kind(zones, ssq, narrower));
  // Another count of special numbers: the blue numbers are no pairs of it.
  kind_values two = ssq;
  // The range is unchanged here, so it is the different count alone that makes the results unfit.
  two.special_count = 2;
  EXPECT_FALSE(zone_results_fit_kind(zones, ssq, two));
}

TEST(kind_switch_results, the_status_names_what_was_emptied_and_why) {
  kind_values dlt;
  dlt.main_count = 5;
  dlt.main_max = 35;
  // The first argument is how many main rows were emptied, the second whether special results went
  // too. Each part appears only when it applies, a semicolon joins them when both do, and with
  // neither the text is empty.
  EXPECT_EQ(dropped_results_text(206846, false, "超级大乐透", dlt),
            "原有的206846注组号不属于超级大乐透（应为5个1到35之间互不相同的号码），已清空");
  EXPECT_EQ(dropped_results_text(3, true, "超级大乐透", dlt),
            "原有的3注组号不属于超级大乐透（应为5个1到35之间互不相同的号码），已清空；"
            "原有的特别号结果和双区组合不属于超级大乐透，已清空");
  EXPECT_EQ(dropped_results_text(0, true, "超级大乐透", dlt), "原有的特别号结果和双区组合不属于超级大乐透，已清空");
  EXPECT_EQ(dropped_results_text(0, false, "超级大乐透", dlt), "");
}

}  // namespace
}  // namespace tesmira

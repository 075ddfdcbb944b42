#include "shell/kind_switch.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "shell/kind_edit.h"
#include "shell/scheme_files.h"

namespace tesmira {
namespace {

// --- 确定修改 -------------------------------------------------------------------

kind_edit_texts edit_of(const tcpstyle& k) { return kind_edit_texts_of(k); }

TEST(kind_edit, texts_show_the_kind_and_apply_takes_them_back) {
  tcpstyle k = default_kind(3);
  k.kind_type = 0;
  const kind_edit_texts t = edit_of(k);
  EXPECT_EQ(t.name, "自定义彩种3");
  EXPECT_EQ(t.main_count, "6");
  EXPECT_EQ(t.main_to, "33");
  EXPECT_EQ(t.special_to, "16");
  EXPECT_TRUE(t.has_special);
  EXPECT_EQ(t.kind_type, "数字型");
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
  struct fault_case {
    const char* what;
    void (*change)(kind_edit_texts&);
    const char* message;
  };
  const fault_case cases[] = {
      {"max not an integer", [](kind_edit_texts& t) { t.main_to = "3x"; }, "'3x' 不是有效的整数值"},
      {"special min empty", [](kind_edit_texts& t) { t.special_from = ""; }, "'' 不是有效的整数值"},
      {"main min above max", [](kind_edit_texts& t) { t.main_from = "34"; }, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"main max above 49", [](kind_edit_texts& t) { t.main_to = "50"; }, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"negative min", [](kind_edit_texts& t) { t.main_from = "-1"; }, "主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"special max 300", [](kind_edit_texts& t) { t.special_to = "300"; }, "特别号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49"},
      {"main count 0", [](kind_edit_texts& t) { t.main_count = "0"; }, "主号个数必须在1到7之间"},
      {"main count 8", [](kind_edit_texts& t) { t.main_count = "8"; }, "主号个数必须在1到7之间"},
      {"special count 8", [](kind_edit_texts& t) { t.special_count = "8"; }, "特别号个数必须在0到7之间"},
  };
  for (const fault_case& c : cases) {
    SCOPED_TRACE(c.what);
    const tcpstyle before = default_kind(2);
    tcpstyle k = before;
    kind_edit_texts t = edit_of(k);
    t.name = "新名字";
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

TEST(kind_edit, without_special_numbers_the_stored_count_and_range_come_back_when_ticked_again) {
  tcpstyle k = default_kind(0);
  k.special_count = 2;
  k.special_max = 12;
  kind_edit_texts t = edit_of(k);
  t.has_special = false;
  // The special boxes are disabled and not read: a stray text there is no fault.
  t.special_to = "junk";
  ASSERT_EQ(apply_kind_edit(k, t), "");
  EXPECT_EQ(k.has_special, 0);
  EXPECT_EQ(k.special_count, 2);
  EXPECT_EQ(k.special_max, 12);
  // The program sees no special numbers meanwhile.
  EXPECT_EQ(kind_values_of(k, 0).special_count, 0);
  EXPECT_FALSE(kind_values_of(k, 0).has_special);

  kind_edit_texts again = edit_of(k);
  EXPECT_FALSE(again.has_special);
  EXPECT_EQ(again.special_count, "2");
  again.has_special = true;
  ASSERT_EQ(apply_kind_edit(k, again), "");
  EXPECT_EQ(kind_values_of(k, 0).special_count, 2);
  EXPECT_EQ(kind_values_of(k, 0).special_max, 12);
}

TEST(kind_edit, ticking_the_box_on_a_kind_stored_with_no_special_numbers_keeps_count_zero) {
  tcpstyle k = default_kind(0);
  k.has_special = 0;
  k.special_count = 0;
  kind_edit_texts t = edit_of(k);
  t.has_special = true;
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
  const ob on = true, off = false, same = std::nullopt;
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
  EXPECT_EQ(number_row_mask(0), ";1;_");
  EXPECT_EQ(zone_tab_caption("红号"), "红号过滤");
  EXPECT_EQ(untransformed_caption("双色球"), "双色球(原始数据)");
}

// --- scheme files -----------------------------------------------------------------

TEST(scheme_files, a_missing_file_is_created_with_the_default_line_and_read) {
  testing::temp_folder dir;
  const std::string path = scheme_file_path(dir.dir(), "hmsw", 3);
  EXPECT_EQ(path, dir.dir() + "save/hmsw3.txt");
  const scheme_table t = load_scheme_file(path, 30);
  ASSERT_TRUE(file_exists(path));
  const std::vector<std::string> lines = read_gbk_lines(path);
  EXPECT_EQ(lines.size(), 300u);
  for (const std::string& l : lines) EXPECT_EQ(l, "[-1]z_hw");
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
    ctx.app_dir = dir.dir();
    kind_file_load(ctx);
    make_kind_current(ctx, 0);
  }
  void write_history(int kind, const test::history_rows& rows, bool forecast_at_end) {
    std::vector<draw_record> recs;
    std::int32_t issue = 2020001;
    for (const auto& row : rows) {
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
  tcpstyle& k3 = ctx.kind_table[3];
  k3.name = "双色球";
  k3.main_count = 5;
  k3.main_max = 35;
  k3.special_count = 2;
  k3.special_max = 12;
  test::history_rows rows;
  for (int i = 0; i < 20; ++i) rows.push_back({1, 2, 3, 4, 5 + i, 1, 2});
  write_history(3, rows, true);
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
  for_35.build(35);
  EXPECT_EQ(ctx.zones.zone_bounds, for_35.zone_bounds);
  // The saved forecast row went, from memory and from the file.
  EXPECT_EQ(ctx.draw_store.count(), 20);
  EXPECT_EQ(read_records<draw_record>(draw_file_path(ctx.app_dir, 3)).size(), 20u);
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
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  switch_kind(ctx, 0, schemes);
  EXPECT_EQ(ctx.draw_store.count(), 2);
  // Fewer than 9 draws back: the cursor stops at the first.
  EXPECT_EQ(ctx.draw_store.recno(), 1);
}

TEST_F(switch_fixture, a_missing_history_file_is_created) {
  switch_kind(ctx, 5, schemes);
  EXPECT_TRUE(file_exists(draw_file_path(ctx.app_dir, 5)));
  EXPECT_EQ(ctx.draw_store.count(), 1);
}

TEST_F(switch_fixture, a_kind_whose_flag_is_off_has_no_special_numbers_whatever_it_stores) {
  ctx.kind_table[4].has_special = 0;
  ctx.kind_table[4].special_count = 2;
  switch_kind(ctx, 4, schemes);
  EXPECT_EQ(ctx.kind.special_count, 0);
  EXPECT_FALSE(ctx.kind.has_special);
  EXPECT_EQ(ctx.draw_store.number_fields(), 6);
}

}  // namespace
}  // namespace tesmira

/*
 * Checks the built-in lists of indicator items and the reading of a user's saved ones. The tests
 * take the tabs from fzsr_tabs() and reach one by position or, through tab(), by its list name. An
 * item is a single string: fzsr_item() joins a code and its explanation, and fzsr_item_code() cuts
 * the code off again. The saved lines are written as GBK into a temporary folder and compared as
 * UTF-8.
 */
#include "shell/fzsr_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/gbk.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

// The name must be in the list, as the result of the search is dereferenced unchecked. The
// reference points into `tabs`, so callers keep that vector in a variable.
const fzsr_tab& tab(const std::vector<fzsr_tab>& tabs, const std::string& list_name) {
  return *std::find_if(tabs.begin(), tabs.end(), [&](const fzsr_tab& t) { return t.list_name == list_name; });
}

// Compares whole strings, so the blanks fzsr_item() puts between code and explanation must match
// too.
bool has_item(const fzsr_tab& t, const std::string& code, const std::string& explanation) {
  return std::count(t.items.begin(), t.items.end(), fzsr_item(code, explanation)) > 0;
}

TEST(fzsr_items, tabs_in_order_with_their_item_counts) {
  struct expected {
    const char* caption;
    const char* list;
    // Empty items count as well: the 52 of lb_cg include its empty last one.
    std::size_t count;
  };
  const expected want[] = {{"常规", "lb_cg", 52},          {"和值系列", "lb_hzxl", 27},  {"振幅系列", "lb_zfxl", 107},
                           {"遗漏系列", "ListBox1", 114},   {"线和线差", "ListBox6", 30}, {"运算符及函数", "ListBox7", 19},
                           {"保存的自定义指标", "lb_save", 0}, {"遗漏振幅", "lb_ylzf", 114}, {"振幅遗漏", "ListBox2", 108},
                           {"蓝号系列", "lb_lhxl", 21},     {"尾数系列", "ListBox3", 86}};
  const auto tabs = fzsr_tabs();
  // Stops here on a mismatch, since the loop runs to tabs.size() and would index `want` past its
  // end.
  ASSERT_EQ(tabs.size(), std::size(want));
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    SCOPED_TRACE(want[i].caption);
    EXPECT_EQ(tabs[i].caption, want[i].caption);
    EXPECT_EQ(tabs[i].list_name, want[i].list);
    EXPECT_EQ(tabs[i].items.size(), want[i].count);
  }
}

TEST(fzsr_items, every_item_is_a_code_without_blanks_then_an_explanation_or_empty) {
  for (const fzsr_tab& t : fzsr_tabs())
    for (const std::string& item : t.items) {
      if (item.empty()) continue;
      const std::string code = fzsr_item_code(item);
      // An item without a blank gives an empty code, so a code standing alone fails here.
      ASSERT_FALSE(code.empty()) << item;
      EXPECT_GT(item.find_first_not_of(' ', code.size()), code.size()) << item;
    }
}

TEST(fzsr_items, derived_lists_follow_the_group_rules) {
  const auto tabs = fzsr_tabs();
  EXPECT_EQ(tab(tabs, "lb_cg").items.front(), fzsr_item("z_num1", "红号一"));
  EXPECT_EQ(tab(tabs, "lb_cg").items.back(), "");
  // Index 50 of 52: the last item before the empty one at 51.
  EXPECT_EQ(tab(tabs, "lb_cg").items[50], fzsr_item("f_num1", "蓝号"));
  // After a count of remainders "的" comes before the added word.
  EXPECT_TRUE(has_item(tab(tabs, "lb_zfxl"), "getzf(z_c3y0)", "除3余0的号码个数的振幅"));
  EXPECT_TRUE(has_item(tab(tabs, "lb_zfxl"), "getzf(z_num6%5)", "红号六除5余数振幅"));
  EXPECT_TRUE(has_item(tab(tabs, "ListBox1"), "getylz(z_zdjj)", "主区最大间距遗漏值"));
  EXPECT_TRUE(has_item(tab(tabs, "lb_ylzf"), "getzf(z_num3yl_toall)", "红号三不定位遗漏振幅"));
  EXPECT_TRUE(has_item(tab(tabs, "ListBox3"), "xh61%10", "线和6_1(极和尾数)"));
  EXPECT_TRUE(has_item(tab(tabs, "ListBox3"), "xc61%10", "线差6_1(极差尾数)"));
  EXPECT_TRUE(has_item(tab(tabs, "ListBox3"), "z_c4yshe%10", "主区除4余数和值的尾数"));
  EXPECT_TRUE(has_item(tab(tabs, "ListBox6"), "xh61", "线和6_1"));
  EXPECT_TRUE(has_item(tab(tabs, "ListBox7"), "getylzzf", "取某指标的遗漏振幅"));
  // 振幅遗漏 has an empty item after the groups and another at its end.
  const auto& zfyl = tab(tabs, "ListBox2").items;
  // Of 108 items, 0 to 90 come before this one, and 92 to 106 lie between it and the empty item at
  // 107.
  EXPECT_EQ(zfyl[91], "");
  EXPECT_EQ(fzsr_item_code(zfyl[92]), "getzfylz(z_hz)");
  EXPECT_EQ(zfyl.back(), "");
}

TEST(fzsr_items, the_code_of_an_item_ends_at_its_first_blank) {
  EXPECT_EQ(fzsr_item_code(fzsr_item("z_hz", "主区和值")), "z_hz");
  EXPECT_EQ(fzsr_item_code("z_hz+1        我的和值"), "z_hz+1");
  EXPECT_EQ(fzsr_item_code(""), "");
  EXPECT_EQ(fzsr_item_code("z_hz"), "");  // no blank: nothing to insert
}

TEST(fzsr_items, saved_indicators_are_read_whole_or_not_at_all) {
  testing::temp_folder dir;
  // A missing file gives no value, which is distinct from an empty list.
  EXPECT_FALSE(read_custom_indicators(dir.dir()).has_value());
  std::filesystem::create_directory(dir.file("save"));
  testing::write_bytes(dir.file("save/selfzb.txt"),
                       utf8_to_gbk("z_hz+1        我的和值\r\nz_ac*2        双倍AC\r\n"));
  const auto lines = read_custom_indicators(dir.dir());
  ASSERT_TRUE(lines.has_value());
  // The line ends are stripped, and the final CRLF adds no empty third line.
  EXPECT_EQ(*lines, (std::vector<std::string>{"z_hz+1        我的和值", "z_ac*2        双倍AC"}));
}

}  // namespace
}  // namespace tesmira

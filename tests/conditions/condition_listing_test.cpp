/*
 * Pins the text listing of a condition model and the listing that marks its conditions right or
 * wrong against one draw. The first tests build a condition_model by hand and compare its lines,
 * partly byte for byte with golden files. The later ones use judged_fixture, which fills a
 * three-draw history and passes context, model, issue and mode to right_wrong_listing. That call
 * works on the shared draw store, so the tests also check where the cursor stands afterwards, on
 * refusal and exception too.
 */
#include "conditions/condition_listing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "combine/condition_verdict.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

// Binary mode keeps the line ends as they are on disk, so the comparison covers them too. A file
// that cannot be opened reads as an empty string.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string golden(const char* name) {
  return bytes_of(std::string(TESMIRA_SOURCE_DIR) + "/tests/conditions/golden/" + name);
}

// The listing as the page writes it.
std::string written(const std::vector<std::string>& lines) {
  testing::temp_folder dir;
  const std::string path = dir.file("showcond.txt");
  write_condition_listing(path, lines);
  return bytes_of(path);
}

void set_list(tseqlist& list, std::initializer_list<int> values) {
  list.clear();
  for (int v : values) list.add(v);
}

TEST(condition_listing, the_default_conditions_give_six_lines) {
  const condition_model model(33, 16);
  const auto lines = condition_listing_lines(model, 33);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(written(lines), golden("showcond_default.txt"));
}

TEST(condition_listing, every_kind_of_condition_in_its_place) {
  condition_model m(33, 16);
  // The arrays are indexed by the number itself and -1 marks a number as ticked, so the loop
  // leaves 1 to 12 selectable out of 33.
  m.main.main_selectable.fill(0);
  for (int n = 1; n <= 12; ++n) m.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  m.main.main_banker[5] = -1;
  m.set_classic(1, true);  // 大数个数 2, 3 with 容错
  set_list(*m.classic_values(1), {2, 3});
  m.main.classic[1].tolerance = true;
  m.set_classic(2, true);  // ticked with no values: the caption alone
  m.set_classic(3, false);
  set_list(*m.classic_values(3), {1, 2});  // values of an unticked condition are not listed
  m.set_classic(34, true);                 // 标准差 with both bounds empty
  m.set_custom_on(true);
  m.main.red_custom_indicators.count = 1;
  m.main.red_custom_indicators.node(1) = {"z_hz", 1};
  set_list(m.custom_values(1), {100, 101});
  m.set_self_conditions_on(true);
  m.main.self_conditions.count = 1;
  self_condition& s = m.main.self_conditions.entry(1);
  // The numbers inside an entry are filled from index 0, although the entries themselves count
  // from 1; count says how many of them are in use.
  s.numbers[0] = 3;
  s.numbers[1] = 7;
  s.numbers[2] = 12;
  s.count = 3;
  s.tolerance = 1;
  set_list(s.counts, {1, 2});
  m.set_tail_conditions_on(true);
  m.main.tail_conditions.count = 1;
  tail_condition& t = m.main.tail_conditions.entry(1);
  t.digits[0] = 1;
  t.digits[1] = 6;
  t.count = 2;
  t.tolerance = 1;
  t.once = 1;
  set_list(t.counts, {1, 2});
  m.main.not_history = m.main.not_equal_dist = m.main.spec_next = true;
  m.main.rcnum_limit = true;
  m.main.rcnum_from = "0";
  m.main.rcnum_to = "3";
  EXPECT_EQ(written(condition_listing_lines(m, 33)), golden("showcond_set.txt"));
}

TEST(condition_listing, custom_heads_without_the_switch) {
  condition_model m(33, 16);
  m.main.red_custom_indicators.count = 3;  // as a file saved with the switch off loads
  const auto lines = condition_listing_lines(m, 33);
  // The custom part takes indexes 5 to 7, ahead of the last line, so the six default lines become
  // nine. The three stored indicators add no lines of their own while the switch is off.
  const std::vector<std::string> custom_part(lines.begin() + 5, lines.begin() + 8);
  EXPECT_EQ(custom_part, (std::vector<std::string>{"", "自定义指标过滤设置：", ""}));
  EXPECT_EQ(lines.size(), 9u);
}

TEST(condition_listing, captions_differ_from_the_check_boxes) {
  EXPECT_EQ(listing_caption(1), "大数个数：");
  EXPECT_EQ(listing_caption(25), "和值：");
  EXPECT_EQ(listing_caption(133), "尾和遗漏：");
  EXPECT_EQ(listing_caption(36), "");
  // With 132 captions over 133 slots, slot 36 checked above is the only one without a caption.
  int listed = 0;
  for (int slot = 1; slot <= 133; ++slot) listed += listing_caption(slot).empty() ? 0 : 1;
  EXPECT_EQ(listed, 132);
}

// The second argument is the verdict: mode 1 shows right and wrong lines alike, mode 2 the right
// ones and mode 3 the wrong ones.
TEST(verdict_line_shown, modes) {
  EXPECT_TRUE(verdict_line_shown(1, true));
  EXPECT_TRUE(verdict_line_shown(1, false));
  EXPECT_TRUE(verdict_line_shown(2, true));
  EXPECT_FALSE(verdict_line_shown(2, false));
  EXPECT_FALSE(verdict_line_shown(3, true));
  EXPECT_TRUE(verdict_line_shown(3, false));
}

// --- the right/wrong listing
// -------------------------------------------------------------

struct judged_fixture : ::testing::Test {
  app_context ctx;
  condition_model model{33, 16};
  // Each row holds six main numbers and then the special one, matching the model's 33 and 16.
  // Issue 2020001 is the first row and 2020002 the second.
  judged_fixture() {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{2, 9, 15, 21, 28, 33, 5}, {1, 3, 5, 7, 9, 11, 2}, {1, 11, 16, 20, 25, 33, 8}});
  }
  std::vector<std::string> judge(std::int32_t issue, int mode) {
    // EXPECT is used because a fatal ASSERT needs a function returning void; the refusal message
    // is printed if the issue was not judged.
    right_wrong_result r = right_wrong_listing(ctx, model, issue, mode);
    EXPECT_TRUE(r.judged) << r.message;
    return r.lines;
  }
};

TEST_F(judged_fixture, default_conditions_are_right) {
  const auto lines = judge(2020002, 1);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("正确 可选红号：1，2，", 0), 0u);
  // With no banker set there is nothing the draw could miss, so the empty line is marked right.
  EXPECT_EQ(lines[1], "正确 胆码：");
}

TEST_F(judged_fixture, modes_keep_heads_and_unjudged_lines) {
  model.main.main_banker[4] = -1;  // a banker the draw does not hold
  model.set_classic(2, true);      // 奇数个数 5: the draw has six odd numbers
  model.classic_values(2)->add(5);
  model.main.not_history = true;
  // The draw 1, 3, 5, 7, 9, 11 steps by 2 throughout, so this condition is judged wrong and shows
  // up in mode 3 alone.
  model.main.not_equal_dist = true;
  // The two limits keep their defaults, which the closing line shows as 0 and 3.
  model.main.rcnum_limit = true;
  // Lines with a mark are split between the two runs, while headings, empty lines, the history
  // condition and the tolerance lines carry no mark and stand in both.
  const std::vector<std::string> right_only = judge(2020002, 2);
  EXPECT_EQ(right_only, (std::vector<std::string>{"正确 可选红号：" +
                                                      [] {
                                                        std::string s;
                                                        for (int n = 1; n <= 33; ++n) s += std::to_string(n) + "，";
                                                        return s;
                                                      }(),
                                                  "", "指标过滤设置：", "", "", "不允许和历史数据相同",
                                                  "已设定了容错个数", "0<=总容错<=3"}));
  const std::vector<std::string> wrong_only = judge(2020002, 3);
  EXPECT_EQ(wrong_only, (std::vector<std::string>{"错误 胆码：4，", "", "指标过滤设置：", "", "错误 奇数个数：5，", "",
                                                  "不允许和历史数据相同", "错误 去除等间距组合", "已设定了容错个数",
                                                  "0<=总容错<=3"}));
}

TEST_F(judged_fixture, an_empty_list_lets_the_draw_through_as_the_filter_does) {
  model.set_classic(1, true);
  const auto lines = judge(2020001, 1);
  // Index 5 is the first classic condition: two number lines, an empty line, the heading and
  // another empty line come before it.
  EXPECT_EQ(lines[5], "正确 大数个数：");
}

TEST_F(judged_fixture, a_broken_formula_is_an_error_line_and_ends_the_custom_tests) {
  model.set_custom_on(true);
  model.main.red_custom_indicators.count = 3;
  model.main.red_custom_indicators.node(1) = {"z_qqq(", 0};
  // The constant formula gives 1, which is not in its list {2}, so this line would be wrong if it
  // were tested. Its 正确 below proves that testing stopped at the first indicator.
  model.main.red_custom_indicators.node(2) = {"1", 0};
  model.custom_values(2).add(2);
  model.main.red_custom_indicators.node(3) = {"1", 0};
  model.custom_values(3).add(1);
  const auto lines = judge(2020001, 1);
  // Six default lines, three for the custom heading and one for each indicator make twelve, which
  // puts the indicators at indexes 8 to 10.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[8].rfind("公式有误:", 0), 0u) << lines[8];
  EXPECT_NE(lines[8].find("自定义指标1（z_qqq(）："), std::string::npos);
  // The filter tests nothing after the broken formula: the draw passes them.
  EXPECT_EQ(lines[9], "正确 自定义指标2（1）：2，");
  EXPECT_EQ(lines[10], "正确 自定义指标3（1）：1，");
  // The error line is written whatever the mode.
  EXPECT_EQ(judge(2020001, 2)[8].rfind("公式有误:", 0), 0u);
}

TEST_F(judged_fixture, custom_values_are_judged_on_the_chosen_draw) {
  model.set_custom_on(true);
  model.main.red_custom_indicators.count = 2;
  model.main.red_custom_indicators.node(1) = {"z_hz", 0};
  model.custom_values(1).add(108);  // 2+9+15+21+28+33
  model.main.red_custom_indicators.node(2) = {"z_hz", 1};
  // 36 is the sum of the second draw, 1+3+5+7+9+11, so it would match only if the wrong issue were
  // read. Tolerance adds the ending （容错） but does not turn the verdict to right.
  model.custom_values(2).add(36);
  const auto lines = judge(2020001, 1);
  EXPECT_EQ(lines[8], "正确 自定义指标1（z_hz）：108，");
  EXPECT_EQ(lines[9], "错误 自定义指标2（z_hz）：36，（容错）");
}

TEST_F(judged_fixture, an_issue_not_in_the_history_is_refused_and_the_cursor_stays) {
  // The last draw is where filling the history leaves the cursor, so another position is needed to
  // show that a refusal leaves it alone.
  ctx.draw_store.go_to(2);
  const right_wrong_result r = right_wrong_listing(ctx, model, 2019001, 1);
  EXPECT_FALSE(r.judged);
  EXPECT_EQ(r.message, issue_not_in_history_message);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_EQ(ctx.draw_store.recno(), 2);
}

TEST_F(judged_fixture, the_cursor_comes_back_after_a_judgement) {
  ctx.draw_store.go_to(3);
  // The first draw is judged while the cursor stands on the third, so the cursor has to be moved
  // away and put back.
  model.set_classic(121, true);  // 红号一遗漏 walks back through the history
  model.classic_values(121)->add(0);
  judge(2020001, 1);
  EXPECT_EQ(ctx.draw_store.recno(), 3);
}

TEST_F(judged_fixture, a_deviation_bound_that_is_no_integer_raises) {
  model.set_classic(34, true);
  // This bound converts; the other one is left empty, and that is the text that raises.
  model.main.bzc_from = "1";
  EXPECT_THROW(right_wrong_listing(ctx, model, 2020001, 1), conversion_error);
  EXPECT_EQ(ctx.draw_store.recno(), 3);
}

}  // namespace
}  // namespace tesmira

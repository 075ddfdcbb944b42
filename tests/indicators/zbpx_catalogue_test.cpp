/*
 * Pins the catalogue of nine tabs, whose items are single strings joining a formula key to its
 * caption. The first tests compare tab sizes, chosen entries and the splitting of an item with
 * literal values. The last one splits each item again and runs its key through the formula
 * evaluator over a filled history, so a key the evaluator refuses fails there.
 */
#include "indicators/zbpx_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tesmira {
namespace {

// Builds the expected item with zbpx_item and compares whole strings, so key, caption and the
// blanks between them must all agree.
bool has(const zbpx_tab& t, const std::string& key, const std::string& name) {
  return std::find(t.items.begin(), t.items.end(), zbpx_item(key, name)) != t.items.end();
}

TEST(ZbpxCatalogue, NineTabsOf663Items) {
  const auto& tabs = zbpx_catalogue();
  // Must stop the test on a mismatch: the loop below indexes sizes by tab, and a tenth tab would
  // read past its end.
  ASSERT_EQ(tabs.size(), 9u);
  const std::size_t sizes[] = {62, 27, 106, 113, 113, 106, 30, 85, 21};
  std::size_t total = 0;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i].items.size(), sizes[i]) << tabs[i].caption;
    total += tabs[i].items.size();
  }
  EXPECT_EQ(total, 663u);
  EXPECT_EQ(tabs[0].list_name, "lb_cgxl");
  EXPECT_EQ(tabs[8].caption, "蓝号系列");
}

TEST(ZbpxCatalogue, DerivedNames) {
  const auto& t = zbpx_catalogue();
  EXPECT_EQ(t[0].items.front(), zbpx_item("z_num1", "红号一"));
  EXPECT_TRUE(has(t[1], "z_hz", "主区和值"));
  EXPECT_TRUE(has(t[2], "getzf(z_c3y0)", "除3余0的号码个数的振幅"));
  EXPECT_TRUE(has(t[2], "getzf(xh61)", "线和6_1(极和)振幅"));
  EXPECT_TRUE(has(t[3], "getylz(z_num1%3)", "红号一除3余数的遗漏值"));
  EXPECT_TRUE(has(t[3], "getylz(z_3fq_1qgs)", "三分区的一区个数遗漏值"));
  // One key may stand twice in a tab under different captions, so a key alone does not identify an
  // item.
  EXPECT_TRUE(has(t[3], "getylz(z_zdjj)", "主区最大邻位间距遗漏"));
  EXPECT_TRUE(has(t[3], "getylz(z_zdjj)", "主区最大间距遗漏值"));
  EXPECT_TRUE(has(t[3], "getylz(z_gwgs)", "主区高尾个数遗漏值"));
  EXPECT_TRUE(has(t[4], "getzf(z_num1yl_toall)", "红号一不定位遗漏振幅"));
  EXPECT_TRUE(has(t[5], "getzfylz(z_hz)", "主区和值振幅遗漏"));
  EXPECT_TRUE(has(t[5], "getzfylz(z_jshe)", "主区奇数和振幅遗漏"));
  EXPECT_TRUE(has(t[7], "xc61%10", "线差6_1(极差尾数)"));
  EXPECT_TRUE(has(t[7], "z_0lhe%10", "主区0路和值的尾数"));
  EXPECT_TRUE(has(t[8], "min(f_num1,[-1]f_num1,[-2]f_num1)", "蓝号近三期最小值"));
}

TEST(ZbpxCatalogue, ItemSplit) {
  // The run of blanks ends the key, and the blanks after the caption are dropped.
  EXPECT_EQ(split_catalogue_item("z_hz    主区和值  "), std::make_pair(std::string("z_hz"), std::string("主区和值")));
  EXPECT_EQ(split_catalogue_item("z_hz"), std::make_pair(std::string("z_hz"), std::string()));
}

}  // namespace
}  // namespace tesmira

#include "core/app_context.h"
#include "core/formula.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

// Every item is a formula the evaluator accepts on every draw; keys nothing
// computes yield -999 rather than an error.
TEST(ZbpxCatalogue, EveryItemEvaluatesOnAHistory) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::random_rows(ctx, 30));
  std::vector<std::string> unresolved;
  for (const zbpx_tab& t : zbpx_catalogue()) {
    for (const std::string& item : t.items) {
      const std::string key = split_catalogue_item(item).first;
      // At draw 1, min(f_num1,[-1]f_num1,[-2]f_num1) reaches back before the first draw and must
      // still evaluate.
      for (int r : {1, 2, 30}) {
        ctx.draw_store.go_to(r);
        bool ok = true;
        const std::int32_t v = ctx.formula_evaluator->evaluate(key, ok);
        ASSERT_TRUE(ok) << key << ": " << ctx.formula_evaluator->error_text;
        // Counted at the last draw alone, so an item adds at most one entry.
        if (r == 30 && v == -999) unresolved.push_back(key);
      }
    }
  }
  // The catalogue offers a key or two nothing computes (z_num6ylzf today):
  // they read -999 like any unknown key, never an error.
  EXPECT_LE(unresolved.size(), 3u) << ::testing::PrintToString(unresolved);
}

}  // namespace
}  // namespace tesmira

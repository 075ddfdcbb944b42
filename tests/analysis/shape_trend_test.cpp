#include "analysis/shape_trend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/indicator_keys.h"
#include "core/shape_names.h"
#include "core/test_history.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

using texts = std::vector<std::string>;

// The class characters of the families, class 0 first, and the unordered
// names of 012路 that spell a class as its road.
const std::vector<texts> family_classes = {
    {"偶", "奇"}, {"合", "质"}, {"小", "大"}, {"小", "中", "大"}, {"零", "壹", "贰"}, {"复", "隔", "中"}, {"邻", "孤", "传"},
};
const texts road_counted = {"0路", "1路", "2路"};

// The unordered name of some classes, spelled from how many values fall in
// each class, classes in their order.
std::string counted_name(int family, std::vector<int> classes) {
  const texts& names = family == 4 ? road_counted : family_classes[static_cast<std::size_t>(family)];
  std::map<int, int> counts;
  for (int c : classes) ++counts[c];
  static const texts two_three = {"", "一", "两", "三"};
  std::string out;
  for (const auto& [c, n] : counts) out += two_three[static_cast<std::size_t>(n)] + names[static_cast<std::size_t>(c)];
  return out;
}

std::string ordered_name(int family, const std::vector<int>& classes) {
  std::string out;
  for (int c : classes) out += family_classes[static_cast<std::size_t>(family)][static_cast<std::size_t>(c)];
  return out;
}

// Every tuple of class indexes of `values` values over `base` classes.
std::vector<std::vector<int>> tuples(int base, int values) {
  std::vector<std::vector<int>> out{{}};
  for (int i = 0; i < values; ++i) {
    std::vector<std::vector<int>> next;
    for (const auto& t : out)
      for (int c = 0; c < base; ++c) {
        auto u = t;
        u.push_back(c);
        next.push_back(u);
      }
    out = next;
  }
  return out;
}

std::vector<std::string> code_texts(const std::vector<std::int32_t>& values) {
  std::vector<std::string> out;
  for (std::int32_t v : values) out.push_back(std::to_string(v));
  return out;
}

// The families whose class is the value's own: a constant formula of each
// class goes through the dispatcher, and the name of the code it returns
// must spell those classes, for both counts, ordered and unordered.
TEST(shape_codes, value_families_name_the_classes_the_dispatcher_codes) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8}});
  // A value of each class, class 0 first.
  const std::vector<std::vector<std::int32_t>> representatives = {
      {2, 3}, {4, 7}, {12, 18}, {11, 14, 19}, {3, 4, 5},
  };
  int checked_lists = 0;
  for (int family = 0; family < 5; ++family) {
    const auto& reps = representatives[static_cast<std::size_t>(family)];
    for (int values : {2, 3}) {
      for (int ordered : {1, 0}) {
        const int kind = family * 2 + (ordered ? 0 : 1);
        const int table = shape_name_table(values, kind);
        std::set<std::int32_t> seen;
        for (const auto& classes : tuples(static_cast<int>(reps.size()), values)) {
          std::vector<std::int32_t> v;
          for (int c : classes) v.push_back(reps[static_cast<std::size_t>(c)]);
          const std::int32_t code = zb_value_by_key(ctx, shape_key(code_texts(v), kind));
          seen.insert(code);
          const std::string expected = ordered ? ordered_name(family, classes) : counted_name(family, classes);
          EXPECT_EQ(std::string(shape_name(table, code)), expected) << shape_key(code_texts(v), kind);
        }
        // Every code of the list is reached, so the list and the codes agree both ways.
        EXPECT_EQ(seen.size(), shape_names[static_cast<std::size_t>(table)].size()) << values << " " << kind;
        ++checked_lists;
      }
    }
  }
  EXPECT_EQ(checked_lists, 20);
}

// 复隔中 and 邻孤传 compare with the same indicators at the draws before:
// over the real history each draw's code must name the classes found by
// looking at the previous two draws.
TEST(shape_codes, history_families_name_the_classes_the_dispatcher_codes) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  const test::history_file h = test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt");
  ASSERT_GT(h.rows.size(), 400u);
  test::history_file part = h;
  part.rows.resize(400);
  part.issues.resize(400);
  test::fill_history_file(ctx, part);
  t_s_dm& ds = ctx.draw_store;
  const texts codes3 = {"z_num1", "z_num2", "z_num3"};
  std::map<int, std::set<std::int32_t>> seen;
  for (int r = 3; r <= ds.count(); ++r) {
    auto value = [&](int rec, int i) { return ds.record(rec)[i + 1]; };
    for (int values : {2, 3}) {
      const texts codes(codes3.begin(), codes3.begin() + values);
      for (int family : {5, 6}) {
        std::vector<int> classes;
        for (int i = 0; i < values; ++i) {
          const std::int32_t v = value(r, i);
          auto in = [&](int rec) {
            for (int j = 0; j < values; ++j)
              if (value(rec, j) == v) return true;
            return false;
          };
          auto next_to = [&](int rec) {
            for (int j = 0; j < values; ++j)
              if (std::abs(value(rec, j) - v) == 1) return true;
            return false;
          };
          if (family == 5)
            classes.push_back(in(r - 1) ? 0 : in(r - 2) ? 1 : 2);
          else
            classes.push_back(in(r - 1) ? 2 : next_to(r - 1) ? 0 : 1);
        }
        for (int ordered : {1, 0}) {
          const int kind = family * 2 + (ordered ? 0 : 1);
          ds.go_to(r);
          const std::int32_t code = zb_value_by_key(ctx, shape_key(codes, kind));
          const int table = shape_name_table(values, kind);
          seen[table].insert(code);
          const std::string expected = ordered ? ordered_name(family, classes) : counted_name(family, classes);
          ASSERT_EQ(std::string(shape_name(table, code)), expected) << "record " << r << " kind " << kind;
        }
      }
    }
  }
  // Together with the value families: all 28 lists met.
  EXPECT_EQ(seen.size(), 8u);
}

TEST(shape_key, trims_each_code_and_counts_them) {
  EXPECT_EQ(shape_key({" z_num1_w ", "z_num2_w"}, 7), "c_2zbzh:z_num1_w|z_num2_w:7");
  EXPECT_EQ(shape_key({"z_num1_w", " z_hz%7", "getylz(z_ac) "}, 14), "c_3zbzh:z_num1_w|z_hz%7|getylz(z_ac):14");
  EXPECT_EQ(shape_formula({"a", "b", "c"}, 0), "getzb(c_3zbzh:a|b|c:0)");
}

TEST(shape_legend, one_line_of_every_code_of_the_kind) {
  EXPECT_EQ(shape_legend(2, 7),
            "      0=  两小      1=  一小一中      2=  一小一大      3=  两中      4=  一中一大      5=  两大");
  EXPECT_EQ(shape_legend(3, 14), "");
  EXPECT_EQ(shape_legend(3, 30), "");
  const texts items = shape_value_items(3, 8);
  ASSERT_EQ(items.size(), 27u);
  EXPECT_EQ(items[0], "0=  零零零");
  EXPECT_EQ(items[26], "26=  贰贰贰");
  EXPECT_TRUE(shape_value_items(3, 20).empty());
}

TEST(shape_characters, colours_of_the_names) {
  for (const char* g : {"奇", "合", "小", "零", "复", "邻"}) EXPECT_EQ(shape_character_colour(g), colors::green) << g;
  for (const char* r : {"质", "大", "贰", "隔", "传"}) EXPECT_EQ(shape_character_colour(r), colors::red) << r;
  for (const char* b : {"偶", "中", "壹", "孤", "冷", "x"}) EXPECT_EQ(shape_character_colour(b), colors::blue) << b;
  EXPECT_EQ(utf8_characters("奇偶a"), (texts{"奇", "偶", "a"}));
  EXPECT_EQ(utf8_characters(shape_characters).size(), 19u);
}

class shape_table_test : public ::testing::Test {
 protected:
  void SetUp() override {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{1, 12, 23, 4, 5, 6, 7},
                             {2, 13, 24, 8, 9, 10, 11},
                             {3, 14, 25, 8, 9, 10, 12},
                             {7, 19, 30, 8, 9, 10, 13},
                             {8, 20, 31, 8, 9, 10, 14}});
  }
  app_context ctx;
};

TEST_F(shape_table_test, a_row_holds_the_draw_its_values_and_seven_ordered_shapes) {
  ctx.draw_store.go_to(2);
  const shape_table t = build_shape_table(ctx, {"z_num1", " z_num2 ", "z_num3"}, "2020002", 1, 2);
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  EXPECT_EQ(t.fixed, 5);
  EXPECT_EQ(t.row_count, 3);
  EXPECT_EQ(t.header, (texts{"期数", "开奖号码", "指标一", "指标二", "指标三", "奇偶", "质合", "尾数大小", "尾数大中小",
                             "012路", "复隔中", "邻孤传"}));
  ASSERT_EQ(t.rows.size(), 2u);
  // Draw 3: 3 14 25 after 2 13 24 and 1 12 23.
  EXPECT_EQ(t.rows[1], (texts{"2020003", "03 14 25 08 09 10 -12 ", "3", "14", "25", "奇偶奇", "质合合", "小小大",
                              "中中中", "零贰壹", "中中中", "邻邻邻"}));
}

TEST_F(shape_table_test, two_indicators_and_a_reversed_range) {
  // Items 4 .. 1 still ask for |1 - 4 + 1| = 2 rows, from the start issue on.
  const shape_table t = build_shape_table(ctx, {"z_num1", "z_num2"}, "2020004", 4, 1);
  EXPECT_EQ(t.fixed, 4);
  EXPECT_EQ(t.header.size(), 11u);
  EXPECT_EQ(t.row_count, 3);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][0], "2020004");
  EXPECT_EQ(t.rows[1][0], "2020005");
  // 7 19 after 3 14 and 2 13: 奇奇, 质质, 大大, 大大, 壹壹, 中中, 孤孤.
  EXPECT_EQ(texts(t.rows[0].begin() + 4, t.rows[0].end()),
            (texts{"奇奇", "质质", "大大", "大大", "壹壹", "中中", "孤孤"}));
}

TEST_F(shape_table_test, the_history_ends_before_the_rows_do_and_the_forecast_row_is_named) {
  ctx.draw_store.go_to(5);
  ctx.draw_store.set_field(0, forecast_issue);
  const shape_table t = build_shape_table(ctx, {"z_num1", "z_num2", "z_num3"}, "2020004", 0, 9);
  EXPECT_EQ(t.row_count, 11);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[1][0], "预测区");
  EXPECT_EQ(t.rows[1][5], "偶偶奇");
}

TEST_F(shape_table_test, a_failed_indicator_shows_zero_and_no_draw_no_rows) {
  const shape_table t = build_shape_table(ctx, {"z_num1", "max(z_num2", "z_num3"}, "2020005", 0, 0);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0][2], "8");
  EXPECT_EQ(t.rows[0][3], "0");
  EXPECT_EQ(t.rows[0][4], "31");
  EXPECT_TRUE(build_shape_table(ctx, {"z_num1", "z_num2"}, "2019001", 0, 3).rows.empty());
  EXPECT_THROW(build_shape_table(ctx, {"z_num1", "z_num2"}, "20x", 0, 3), conversion_error);
}

TEST(issue_items, every_issue_and_the_last_hundred_chosen) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::history_rows(3, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(issue_items(ctx), (texts{"2020001", "2020002", "2020003"}));
  EXPECT_EQ(default_first_item(100), 0);
  EXPECT_EQ(default_first_item(101), 1);
  EXPECT_EQ(default_first_item(2054), 1954);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// Whatever the user types into the indicator edits, the table fills: a
// separator inside a code or an empty code gives some code or none, never
// a name out of its table.
TEST_F(shape_table_test, odd_indicator_texts_still_fill_named_or_empty_cells) {
  const std::vector<std::vector<std::string>> odd = {
      {"", "", ""}, {"z_num1|z_num2", "z_num3", "x"}, {"z_num1:3", "", "z_hz"}, {"getzb(c_3zbzh:|:99)", "z_num1", "-5"}};
  for (const auto& codes : odd) {
    const shape_table t = build_shape_table(ctx, codes, "2020001", 0, 4);
    ASSERT_EQ(t.rows.size(), 5u);
    for (const auto& row : t.rows)
      for (std::size_t k = 0; k < 7; ++k) {
        const std::string& name = row[static_cast<std::size_t>(t.fixed) + k];
        const auto names = shape_names[static_cast<std::size_t>(shape_name_table(3, static_cast<int>(k) * 2))];
        EXPECT_TRUE(name.empty() || std::find(names.begin(), names.end(), name) != names.end()) << name;
      }
  }
}

}  // namespace
}  // namespace tesmira

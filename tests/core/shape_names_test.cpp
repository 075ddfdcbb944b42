/*
 * Checks the tables of Chinese names for shape codes against names built or listed here. Seven
 * families of classes each have four tables: ordered and unordered, for two and for three values.
 * The ordered ones are rebuilt by a counting rule, the unordered ones are written out, and both
 * are compared entry by entry because the position in a table is the code. The later tests cover
 * the way from a number of values and a kind to a table, and from there to a name.
 */
#include "core/shape_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tesmira {
namespace {

using names = std::vector<std::string>;

// The class characters of each family, class 0 first.
const std::vector<names> family_classes = {
    {"偶", "奇"}, {"合", "质"}, {"小", "大"}, {"小", "中", "大"}, {"零", "壹", "贰"}, {"复", "隔", "中"}, {"邻", "孤", "传"},
};

// An ordered table names code c by the classes of its values, the first value
// the most significant digit of c in the family's base.
names ordered_by_rule(const names& classes, int values) {
  // For base 3 and two values there are 9 codes. Code 5 gives 5 / 3 = 1 and then 5 % 3 = 2, which
  // in the family 小, 中, 大 reads 中大.
  const int base = static_cast<int>(classes.size());
  int codes = 1;
  for (int i = 0; i < values; ++i) codes *= base;
  names out;
  for (int c = 0; c < codes; ++c) {
    std::string text;
    int weight = codes / base;
    for (int i = 0; i < values; ++i, weight /= base) text += classes[static_cast<std::size_t>(c / weight % base)];
    out.push_back(text);
  }
  return out;
}

// Order within a pair is dropped, so each mix appears once, sorted by class with the lower class
// first: 00, 01, 02, 11, 12, 22 for three classes.
const std::vector<names> unordered_pairs = {
    {"两偶", "一偶一奇", "两奇"},
    {"两合", "一合一质", "两质"},
    {"两小", "一小一大", "两大"},
    {"两小", "一小一中", "一小一大", "两中", "一中一大", "两大"},
    {"两0路", "一0路一1路", "一0路一2路", "两1路", "一1路一2路", "两2路"},
    {"两复", "一复一隔", "一复一中", "两隔", "一隔一中", "两中"},
    {"两邻", "一邻一孤", "一邻一传", "两孤", "一孤一传", "两传"},
};

// The same sorting for three values: 000, 001, 002, 011, 012, 022, 111, 112, 122, 222. Moving an
// entry would give its code another name.
const std::vector<names> unordered_triples = {
    {"三偶", "两偶一奇", "一偶两奇", "三奇"},
    {"三合", "两合一质", "一合两质", "三质"},
    {"三小", "两小一大", "一小两大", "三大"},
    {"三小", "两小一中", "两小一大", "一小两中", "一小一中一大", "一小两大", "三中", "两中一大", "一中两大", "三大"},
    {"三0路", "两0路一1路", "两0路一2路", "一0路两1路", "一0路一1路一2路", "一0路两2路", "三1路", "两1路一2路",
     "一1路两2路", "三2路"},
    {"三复", "两复一隔", "两复一中", "一复两隔", "一复一隔一中", "一复两中", "三隔", "两隔一中", "一隔两中", "三中"},
    {"三邻", "两邻一孤", "两邻一传", "一邻两孤", "一邻一孤一传", "一邻两传", "三孤", "两孤一传", "一孤两传", "三传"},
};

// Copies the views into strings so that a whole table can be compared with the expected lists.
names table(int t) {
  names out;
  for (const std::string_view s : shape_names[static_cast<std::size_t>(t)]) out.emplace_back(s);
  return out;
}

TEST(shape_names, every_table_by_code) {
  for (int f = 0; f < 7; ++f) {
    SCOPED_TRACE(f);
    // Tables lie in blocks of seven, one per family: ordered pairs from 0, unordered pairs from 7,
    // ordered triples from 14, unordered triples from 21.
    EXPECT_EQ(table(f), ordered_by_rule(family_classes[static_cast<std::size_t>(f)], 2));
    EXPECT_EQ(table(7 + f), unordered_pairs[static_cast<std::size_t>(f)]);
    EXPECT_EQ(table(14 + f), ordered_by_rule(family_classes[static_cast<std::size_t>(f)], 3));
    EXPECT_EQ(table(21 + f), unordered_triples[static_cast<std::size_t>(f)]);
  }
  std::size_t total = 0;
  for (const auto& t : shape_names) total += t.size();
  // 48 ordered pairs, 33 unordered pairs, 132 ordered triples and 52 unordered triples. The sum
  // also shows up a non-empty table added after the 28 compared above.
  EXPECT_EQ(total, 265u);
}

TEST(shape_names, examples_as_written) {
  EXPECT_EQ(table(0), (names{"偶偶", "偶奇", "奇偶", "奇奇"}));
  // Table 18 is 14 + 4: ordered triples of the fifth family, with 3 * 3 * 3 = 27 codes.
  const names road3 = table(18);
  ASSERT_EQ(road3.size(), 27u);
  EXPECT_EQ(road3[0], "零零零");
  EXPECT_EQ(road3[1], "零零壹");
  EXPECT_EQ(road3[26], "贰贰贰");
}

TEST(shape_names, table_of_a_shape_kind) {
  struct kind_case {
    int values, kind, table;
  };
  // An even kind is ordered and an odd one unordered, with kind / 2 as the family. Three values
  // and kind 13 give 14 + 7 + 6 = 27. Kinds outside 0 to 13 and value counts other than 2 or 3
  // give -1.
  const kind_case cases[] = {
      {2, 0, 0},   {2, 1, 7},   {2, 6, 3},   {2, 7, 10},  {2, 13, 13}, {3, 0, 14}, {3, 1, 21},
      {3, 12, 20}, {3, 13, 27}, {3, 14, -1}, {2, -1, -1}, {4, 0, -1},  {1, 2, -1},
  };
  for (const kind_case& c : cases) EXPECT_EQ(shape_name_table(c.values, c.kind), c.table) << c.values << " " << c.kind;
  EXPECT_EQ(shape_name(shape_name_table(2, 6), 5), "中大");
  EXPECT_EQ(shape_name(shape_name_table(2, 7), 4), "一中一大");
}

TEST(shape_names, codes_outside_a_table_have_no_name) {
  EXPECT_EQ(shape_name(0, 4), "");
  EXPECT_EQ(shape_name(0, -1), "");
  EXPECT_EQ(shape_name(28, 0), "");
  // -1 is what shape_name_table returns for an unknown kind, so its result can be passed on
  // unchecked and yields an empty name.
  EXPECT_EQ(shape_name(-1, 0), "");
  // The last code of the last table, just inside both limits.
  EXPECT_EQ(shape_name(27, 9), "三传");
}

}  // namespace
}  // namespace tesmira

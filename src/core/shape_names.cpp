/*
 * Turns a shape code, the combined class pattern of two or three values, into its Chinese label.
 * The lookup takes two steps: shape_name_table picks a table number from the count of values and
 * the kind, and shape_name reads the label at the code's position in that table. The two are tied
 * together only by the order of the rows in shape_names, so the rows and the number formula have
 * to change together. Input out of range gives -1 in the first step and an empty view in the
 * second, which also takes that -1, so the calls can be chained without a check between them.
 */
#include "core/shape_names.h"

namespace tesmira {

namespace {

// Ordered tables: each code spelled by the class characters of its values,
// first value first.
// 奇偶
constexpr std::string_view ordered2_odd_even[] = {
    "偶偶", "偶奇", "奇偶", "奇奇",
};
// 质合
constexpr std::string_view ordered2_prime[] = {
    "合合", "合质", "质合", "质质",
};
// 尾大小
constexpr std::string_view ordered2_tail_big_small[] = {
    "小小", "小大", "大小", "大大",
};
// 尾大中小
constexpr std::string_view ordered2_tail_three[] = {
    "小小", "小中", "小大", "中小", "中中", "中大", "大小", "大中", "大大",
};
// 012路
constexpr std::string_view ordered2_road[] = {
    "零零", "零壹", "零贰", "壹零", "壹壹", "壹贰", "贰零", "贰壹", "贰贰",
};
// 复隔中
constexpr std::string_view ordered2_repeat_gap[] = {
    "复复", "复隔", "复中", "隔复", "隔隔", "隔中", "中复", "中隔", "中中",
};
// 邻孤传
constexpr std::string_view ordered2_neighbour[] = {
    "邻邻", "邻孤", "邻传", "孤邻", "孤孤", "孤传", "传邻", "传孤", "传传",
};
// 奇偶
constexpr std::string_view ordered3_odd_even[] = {
    "偶偶偶", "偶偶奇", "偶奇偶", "偶奇奇", "奇偶偶", "奇偶奇", "奇奇偶", "奇奇奇",
};
// 质合
constexpr std::string_view ordered3_prime[] = {
    "合合合", "合合质", "合质合", "合质质", "质合合", "质合质", "质质合", "质质质",
};
// 尾大小
constexpr std::string_view ordered3_tail_big_small[] = {
    "小小小", "小小大", "小大小", "小大大", "大小小", "大小大", "大大小", "大大大",
};
// 尾大中小
constexpr std::string_view ordered3_tail_three[] = {
    "小小小", "小小中", "小小大", "小中小", "小中中", "小中大", "小大小", "小大中", "小大大", "中小小", "中小中", "中小大", "中中小",
    "中中中", "中中大", "中大小", "中大中", "中大大", "大小小", "大小中", "大小大", "大中小", "大中中", "大中大", "大大小", "大大中",
    "大大大",
};
// 012路
constexpr std::string_view ordered3_road[] = {
    "零零零", "零零壹", "零零贰", "零壹零", "零壹壹", "零壹贰", "零贰零", "零贰壹", "零贰贰", "壹零零", "壹零壹", "壹零贰", "壹壹零",
    "壹壹壹", "壹壹贰", "壹贰零", "壹贰壹", "壹贰贰", "贰零零", "贰零壹", "贰零贰", "贰壹零", "贰壹壹", "贰壹贰", "贰贰零", "贰贰壹",
    "贰贰贰",
};
// 复隔中
constexpr std::string_view ordered3_repeat_gap[] = {
    "复复复", "复复隔", "复复中", "复隔复", "复隔隔", "复隔中", "复中复", "复中隔", "复中中", "隔复复", "隔复隔", "隔复中", "隔隔复",
    "隔隔隔", "隔隔中", "隔中复", "隔中隔", "隔中中", "中复复", "中复隔", "中复中", "中隔复", "中隔隔", "中隔中", "中中复", "中中隔",
    "中中中",
};
// 邻孤传
constexpr std::string_view ordered3_neighbour[] = {
    "邻邻邻", "邻邻孤", "邻邻传", "邻孤邻", "邻孤孤", "邻孤传", "邻传邻", "邻传孤", "邻传传", "孤邻邻", "孤邻孤", "孤邻传", "孤孤邻",
    "孤孤孤", "孤孤传", "孤传邻", "孤传孤", "孤传传", "传邻邻", "传邻孤", "传邻传", "传孤邻", "传孤孤", "传孤传", "传传邻", "传传孤",
    "传传传",
};

// Unordered tables: the sorted class combinations in code order.
constexpr std::string_view unordered2_odd_even[] = {"两偶", "一偶一奇", "两奇"};
constexpr std::string_view unordered2_prime[] = {"两合", "一合一质", "两质"};
constexpr std::string_view unordered2_tail_big_small[] = {"两小", "一小一大", "两大"};
// With three classes numbered 0, 1, 2 the sorted pairs run 00, 01, 02, 11, 12, 22, so code 3 is
// two of the middle class. Moving an entry changes the meaning of its code.
constexpr std::string_view unordered2_tail_three[] = {"两小", "一小一中", "一小一大", "两中", "一中一大", "两大"};
constexpr std::string_view unordered2_road[] = {"两0路", "一0路一1路", "一0路一2路", "两1路", "一1路一2路", "两2路"};
constexpr std::string_view unordered2_repeat_gap[] = {"两复", "一复一隔", "一复一中", "两隔", "一隔一中", "两中"};
constexpr std::string_view unordered2_neighbour[] = {"两邻", "一邻一孤", "一邻一传", "两孤", "一孤一传", "两传"};

// With two classes the position equals how many of the three values are in the second class: code
// 2 is one even and two odd.
constexpr std::string_view unordered3_odd_even[] = {"三偶", "两偶一奇", "一偶两奇", "三奇"};
constexpr std::string_view unordered3_prime[] = {"三合", "两合一质", "一合两质", "三质"};
constexpr std::string_view unordered3_tail_big_small[] = {"三小", "两小一大", "一小两大", "三大"};
// Sorted triples run 000, 001, 002, 011, 012, 022, 111, 112, 122, 222, so one of each class is
// code 4.
constexpr std::string_view unordered3_tail_three[] = {
    "三小", "两小一中", "两小一大", "一小两中", "一小一中一大", "一小两大", "三中", "两中一大", "一中两大", "三大",
};
constexpr std::string_view unordered3_road[] = {
    "三0路", "两0路一1路", "两0路一2路", "一0路两1路", "一0路一1路一2路", "一0路两2路", "三1路", "两1路一2路", "一1路两2路", "三2路",
};
constexpr std::string_view unordered3_repeat_gap[] = {
    "三复", "两复一隔", "两复一中", "一复两隔", "一复一隔一中", "一复两中", "三隔", "两隔一中", "一隔两中", "三中",
};
constexpr std::string_view unordered3_neighbour[] = {
    "三邻", "两邻一孤", "两邻一传", "一邻两孤", "一邻一孤一传", "一邻两传", "三孤", "两孤一传", "一孤两传", "三传",
};

}  // namespace

// Four groups of seven rows: ordered pairs from 0, unordered pairs from 7, ordered triples from
// 14, unordered triples from 21. Each group lists the class families in the same order, which the
// number formula relies on.
const std::array<std::span<const std::string_view>, shape_name_table_count> shape_names = {{
    ordered2_odd_even, ordered2_prime, ordered2_tail_big_small, ordered2_tail_three,
    ordered2_road, ordered2_repeat_gap, ordered2_neighbour,
    unordered2_odd_even, unordered2_prime, unordered2_tail_big_small, unordered2_tail_three,
    unordered2_road, unordered2_repeat_gap, unordered2_neighbour,
    ordered3_odd_even, ordered3_prime, ordered3_tail_big_small, ordered3_tail_three,
    ordered3_road, ordered3_repeat_gap, ordered3_neighbour,
    unordered3_odd_even, unordered3_prime, unordered3_tail_big_small, unordered3_tail_three,
    unordered3_road, unordered3_repeat_gap, unordered3_neighbour,
}};

int shape_name_table(int values, int kind) {
  // Without this bound kind 14 with two values would give 0 * 7 + 7 = 7, a valid table of another
  // group.
  if (kind < 0 || kind > 13) return -1;
  int group;
  if (values == 2) {
    group = kind % 2 == 0 ? 0 : 1;
  } else if (values == 3) {
    group = kind % 2 == 0 ? 2 : 3;
  } else {
    return -1;
  }
  // Even kinds are ordered and odd ones unordered, and kind / 2 is the family. Three values with
  // kind 7 give group 3 and 3 * 7 + 3 = 24, the unordered triples of unordered3_tail_three.
  return group * 7 + kind / 2;
}

std::string_view shape_name(int table, std::int32_t code) {
  if (table < 0 || table >= shape_name_table_count) return {};
  const auto names = shape_names[static_cast<std::size_t>(table)];
  // The limit is the chosen table's own length, from 3 to 27 entries, so a code valid in one table
  // can be out of range in another.
  if (code < 0 || static_cast<std::size_t>(code) >= names.size()) return {};
  return names[static_cast<std::size_t>(code)];
}

}  // namespace tesmira

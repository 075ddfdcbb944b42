#pragma once
// 形态走势 and 形态图表 without their widgets: the shape kinds the radios
// choose, the c_2zbzh / c_3zbzh keys built from the indicator edits, the
// legend and the value list that name each code, the colours of the shape
// characters and the shape table of an issue range.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace tesmira {

struct app_context;

// Kinds 0 .. 13 are shapes (even: ordered 单选, odd: unordered 组选);
// 14 + i is item i of the 更多组合指标 list, a value of three indicators.
inline constexpr int shape_kind_count = 14;
inline constexpr int more_combination_first = 14;

struct shape_kind_radio {
  const char* name;     // object name
  const char* caption;
};
// The radios of kinds 0 .. 13 in kind order.
const std::array<shape_kind_radio, shape_kind_count>& shape_kind_radios();
// The items of cb_morezhzb, kinds 14 .. 30.
const std::vector<std::string>& more_combination_items();

// The page's string of shape characters.
inline constexpr std::string_view shape_characters = "邻孤传复中隔冷温热零壹贰小中大奇偶质合";

// "c_2zbzh:" + codes joined by "|" + ":" + kind (c_3zbzh for three codes);
// each code trimmed of its surrounding blanks. `codes` holds 2 or 3 texts.
std::string shape_key(const std::vector<std::string>& codes, int kind);
// What the chart, 指标剖析 and the export use: "getzb(" + key + ")".
std::string shape_formula(const std::vector<std::string>& codes, int kind);

// The memo line of kind k for 2 or 3 indicators: for each code, 6 blanks,
// the code, "=  " and its name; empty for the value kinds (k >= 14).
std::string shape_legend(int values, int kind);
// The items of the shape value dialog: code + "=  " + name, item index =
// code; empty for the value kinds.
std::vector<std::string> shape_value_items(int values, int kind);

// The colour a shape character is painted in: green for 奇 合 小 零 复 邻,
// red for 质 大 贰 隔 传, blue for every other.
color shape_character_colour(std::string_view character);
// The characters of a name, one UTF-8 character each.
std::vector<std::string> utf8_characters(std::string_view text);

// 形态图表 of an issue range: the header, then one row per draw from the
// start issue on. Row count and columns as the grid takes them.
struct shape_table {
  int values = 3;  // 2 or 3 indicators
  int fixed = 5;   // columns before the shapes: 4 or 5
  int row_count = 1;  // of the grid, header included: |to - from + 1| + 1
  std::vector<std::string> header;
  // Filled rows (fewer than row_count - 1 when the history ends first):
  // issue (预测区 for the forecast row), numbers, indicator values, then the
  // ordered shape names of kinds 0, 2, .. 12.
  std::vector<std::vector<std::string>> rows;
};
// The header texts, shape columns included.
std::vector<std::string> shape_table_header(int values);
// `codes` the 2 or 3 indicator texts; from_index and to_index the chosen
// items of the two issue lists, start_issue the first one's text. A start
// issue that is no draw of the store fills no rows; one that is no integer
// raises conversion_error. A failed indicator shows 0. The cursor is where it
// was afterwards.
shape_table build_shape_table(app_context& ctx, const std::vector<std::string>& codes, std::string_view start_issue,
                              int from_index, int to_index);

// The numbers of a draw as the tables show them: each main number as two
// digits and a blank, then "-" and each special number likewise (the "-"
// only when there are special numbers, unless `dash_always`).
std::string draw_numbers_text(const app_context& ctx, int record, bool dash_always);
// The issue column's text: the issue, or 预测区 for the forecast row.
std::string issue_text(std::int32_t issue);

// The issues of every record in store order (the items of the two issue
// lists), and the item the first list selects: count - 100 beyond 100
// items, else the first.
std::vector<std::string> issue_items(app_context& ctx);
int default_first_item(int item_count);

}  // namespace tesmira

#pragma once
// The two omission tables of the comprehensive page without their widgets:
// 红号遗漏图表 (one column per main number; the draw's main numbers, special
// numbers or both count as hits) and 尾数遗漏图表 (one column per tail digit
// 0..9; the tails of the main numbers, or of the main and special numbers).
// Both are tables of the shared omission-table builder: the page only hands
// them to its grid.
//
// A draw's hits are found in its number text, the text of the table's last
// column: a number hits when its two-digit text (a tail when its digit)
// occurs in it; the blanks, "| " and "," keep a two-digit text from matching
// across two numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "charts/omission_table.h"
#include "core/draw_store.h"
#include "core/kinds.h"

namespace tesmira {

struct app_context;

// Which numbers of a draw the red table counts as hits (rb_show_zh "红号",
// rb_show_spec "蓝号", rb_show_zhspec "红号和蓝号").
enum class red_hits { main = 0, special = 1, both = 2 };

// The records (1-based, first <= last) between two issues: each end is the
// record holding that issue, or else the nearest record inside the range; two
// issues given the wrong way round are taken the right way. Empty (first >
// last) when no record lies between them.
struct record_range {
  int first = 1;
  int last = 0;
  bool empty() const { return first > last; }
  int size() const { return empty() ? 0 : last - first + 1; }
};
record_range issue_range(const t_s_dm& store, std::int32_t from_issue, std::int32_t to_issue);

// The number texts of a draw.
// Red: each main number as two digits and a blank; 蓝号 only the special
// numbers, each followed by a blank; 红号和蓝号 the main numbers, "| ", then
// each special number as two digits followed by ",".
std::string red_number_text(const draw_record& d, const kind_values& kind, red_hits hits);
// Tail: each main number mod 10 and a blank; with the special numbers then
// "| " and each special number mod 10 and a blank.
std::string tail_number_text(const draw_record& d, const kind_values& kind, bool with_special);

// The picture slice of number v in a draw whose red number text is `text`,
// -1 for no hit: 0 a main number, 1 a special one (红号和蓝号: a number that
// is both counts as special).
int red_hit_slice(std::string_view text, std::int32_t v, red_hits hits);
// The slice of tail digit d: once 0, twice 1, three or more times 2.
int tail_hit_slice(std::string_view text, std::int32_t digit);

// The label of a draw row: the issue, or 预测区 for the forecast row.
std::string issue_label(std::int32_t issue);

struct omission_table_options {
  std::int32_t from_issue = 0;
  std::int32_t to_issue = 0;
  int order = 0;       // item of 按类型排序: the transform_group mode
  int zone_count = 3;  // 常规顺序分区, 2 .. 15
};

// The red table: columns main_min .. main_max in the chosen order, bands of
// the zones of 1 .. main_max (常规顺序) or of the order's groups; leading
// column 期号, trailing column the draw's number text. Reads the records,
// never the cursor; sets ctx.number_groups to the order.
omission_table build_red_omission_table(app_context& ctx, const omission_table_options& o, red_hits hits);
// The tail table: the digits 0 .. 9 in the chosen order.
omission_table build_tail_omission_table(app_context& ctx, const omission_table_options& o, bool with_special);

}  // namespace tesmira

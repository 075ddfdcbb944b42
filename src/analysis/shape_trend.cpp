/*
 * Turns indicator codes and a shape kind into key, formula and display texts, and builds the table
 * of shapes over an issue range. The key from shape_key is the common form: shape_formula wraps it
 * and build_shape_table evaluates it for the ordered kinds. Code names come from one lookup by
 * indicator count and kind, shared by the legend, the value list and the table cells, so a code
 * reads the same in all three. Nothing is kept between calls except two constant lists.
 */
#include "analysis/shape_trend.h"

#include <cstdlib>

#include "analysis/formula_cells.h"
#include "core/app_context.h"
#include "core/kinds.h"
#include "core/series.h"
#include "core/shape_names.h"
#include "platform/conversion.h"

namespace tesmira {

// The array index is the kind, so a new row in the middle would shift the kind of each one after
// it.
const std::array<shape_kind_radio, shape_kind_count>& shape_kind_radios() {
  static const std::array<shape_kind_radio, shape_kind_count> radios = {{
      {"rb_dxjo", "单选奇偶"},
      {"rb_zxjo", "组选奇偶"},
      {"rb_dxzh", "单选质合"},
      {"rb_zxzh", "组选质合"},
      {"rb_wddxdx", "尾的单选大小"},
      {"rb_wdzxdx", "尾的组选大小"},
      {"rb_wddxdzx", "尾的单选大中小"},
      {"rb_wdzxdzx", "尾的组选大中小"},
      {"rb_dx012", "单选012路"},
      {"rb_zx012", "组选012路"},
      {"rb_dxfgz", "单选复隔中"},
      {"rb_zxfgz", "组选复隔中"},
      {"rb_dxlgc", "单选邻孤传"},
      {"rb_zxlgc", "组选邻孤传"},
  }};
  return radios;
}

const std::vector<std::string>& more_combination_items() {
  static const std::vector<std::string> items = {
      "ID值",   "位积和", "AC值",   "遗传值",       "码距值",       "跨度值",       "平均值",
      "最大数", "中间数", "最小数", "和值",         "和尾",         "同位奇偶遗传", "同位质合遗传",
      "同位012路遗传",    "同位尾数大小遗传",     "同位重号个数",
  };
  return items;
}

// Any count other than two takes the three-indicator prefix, so the caller has to hold to 2 or 3
// codes. "a " and "b" with kind 4 give "c_2zbzh:a|b:4".
std::string shape_key(const std::vector<std::string>& codes, int kind) {
  std::string key = codes.size() == 2 ? "c_2zbzh:" : "c_3zbzh:";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) key += '|';
    key += trimmed(codes[i]);
  }
  return key + ":" + std::to_string(kind);
}

std::string shape_formula(const std::vector<std::string>& codes, int kind) {
  return "getzb(" + shape_key(codes, kind) + ")";
}

std::string shape_legend(int values, int kind) {
  std::string line;
  const int table = shape_name_table(values, kind);
  // A negative table marks a kind without names; it has to leave here, because the cast below
  // would turn it into a huge index.
  if (table < 0) return line;
  const auto names = shape_names[static_cast<std::size_t>(table)];
  for (std::size_t c = 0; c < names.size(); ++c) line += "      " + std::to_string(c) + "=  " + std::string(names[c]);
  return line;
}

std::vector<std::string> shape_value_items(int values, int kind) {
  std::vector<std::string> items;
  const int table = shape_name_table(values, kind);
  if (table < 0) return items;
  const auto names = shape_names[static_cast<std::size_t>(table)];
  for (std::size_t c = 0; c < names.size(); ++c) items.push_back(std::to_string(c) + "=  " + std::string(names[c]));
  return items;
}

// The whole text is compared, so a name has to be split by utf8_characters first; two characters
// together come out blue.
color shape_character_colour(std::string_view ch) {
  for (std::string_view g : {"奇", "合", "小", "零", "复", "邻"})
    if (ch == g) return colors::green;
  for (std::string_view r : {"质", "大", "贰", "隔", "传"})
    if (ch == r) return colors::red;
  return colors::blue;
}

std::vector<std::string> utf8_characters(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE5 starts three bytes. A stray continuation byte (0x80 to
    // 0xBF) counts as one, so the loop advances on any input.
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut off by the end of the text yields the bytes that are left.
    if (i + n > text.size()) n = text.size() - i;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string issue_text(std::int32_t issue) { return issue == forecast_issue ? "预测区" : std::to_string(issue); }

std::string draw_numbers_text(const app_context& ctx, int record, bool dash_always) {
  const draw_record& d = ctx.draw_store.record(record);
  std::string text;
  const int m = ctx.kind.main_count;
  // Slot 0 of a record is its issue, so the main numbers start at 1 and the special ones follow
  // them: with six main numbers the first special one is d[7].
  for (int i = 1; i <= m; ++i) text += num_two_digits(d[i]) + " ";
  if (ctx.kind.special_count > 0 || dash_always) text += "-";
  for (int i = 1; i <= ctx.kind.special_count; ++i) text += num_two_digits(d[m + i]) + " ";
  return text;
}

std::vector<std::string> issue_items(app_context& ctx) {
  const t_s_dm& ds = ctx.draw_store;
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(ds.count()));
  for (int r = 1; r <= ds.count(); ++r) items.push_back(std::to_string(ds.record(r)[0]));
  return items;
}

// 250 items select item 150, which leaves the last 100 from there on; 100 items or fewer select
// item 0.
int default_first_item(int item_count) { return item_count > 100 ? item_count - 100 : 0; }

std::vector<std::string> shape_table_header(int values) {
  std::vector<std::string> h = {"期数", "开奖号码", "指标一", "指标二"};
  if (values == 3) h.emplace_back("指标三");
  for (const char* s : {"奇偶", "质合", "尾数大小", "尾数大中小", "012路", "复隔中", "邻孤传"}) h.emplace_back(s);
  return h;
}

// Evaluates whole columns over the range first and then assembles the rows from them, all indexed
// from the first record.
shape_table build_shape_table(app_context& ctx, const std::vector<std::string>& codes, std::string_view start_issue,
                              int from_index, int to_index) {
  shape_table t;
  t.values = codes.size() == 2 ? 2 : 3;
  t.fixed = t.values + 2;
  t.header = shape_table_header(t.values);
  // Items 5 to 9 give 5 draws. When to_index is one below from_index the count is 0, and the table
  // returns with its header alone.
  const int wanted = std::abs(to_index - from_index + 1);
  t.row_count = wanted + 1;
  t_s_dm& ds = ctx.draw_store;
  const int first = record_with_issue(ds, to_int(trimmed_view(start_issue)));
  if (first == 0 || wanted == 0) return t;
  // The range is clipped to the store: with 300 draws, first 298 and 10 wanted, three rows are
  // filled while row_count stays 11.
  const int last = std::min(ds.count(), first + wanted - 1);

  std::vector<std::string> trimmed_codes;
  for (const std::string& c : codes) trimmed_codes.push_back(trimmed(c));
  // One memo serves all evaluations of this table, indicators and shapes alike.
  series_memo memo(ctx);
  std::vector<checked_series> indicators;
  for (const std::string& c : trimmed_codes) indicators.push_back(table_cells(ctx, c, first, last, memo));
  std::vector<std::vector<std::int32_t>> shapes;
  // Even kinds 0 to 12 give seven series, in the order of the seven shape headings.
  for (int kind = 0; kind < shape_kind_count; kind += 2)
    shapes.push_back(series_of(ctx, shape_key(trimmed_codes, kind), first, last, &memo));

  for (int r = first; r <= last; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - first);
    std::vector<std::string> row;
    row.push_back(issue_text(ds.record(r)[0]));
    row.push_back(draw_numbers_text(ctx, r, false));
    for (const checked_series& cells : indicators)
      row.push_back(cells.failed(i) ? "0" : std::to_string(cells.values[i]));
    for (std::size_t k = 0; k < shapes.size(); ++k) {
      // Doubling the column index restores the kind: column 3 holds kind 6.
      const int table = shape_name_table(t.values, static_cast<int>(k) * 2);
      row.emplace_back(shape_name(table, shapes[k][i]));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace tesmira

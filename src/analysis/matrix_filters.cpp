/*
 * Turns ticked rows and columns of a number matrix into a sorted number group, the texts built
 * from that group and its count per draw record, and builds and recognises the two matrix keys.
 * The keys carry only a kind and a size, so their meaning depends on the shared layout_order in
 * app_context. An export that replaces it with copy_layout_order has to ask layout_change_warning
 * first, since the old layout is gone afterwards. A temporary change goes through
 * layout_order_swap, which puts the old layout back.
 */
#include "analysis/matrix_filters.h"

#include <algorithm>
#include <optional>

#include "core/app_context.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// The key builders and the searches share these two tags, so a changed tag no longer matches keys
// stored under the old one.
constexpr std::string_view empty_lines_tag = "c_hnskhkn";
constexpr std::string_view line_pattern_tag = "c_hnszhxt";

// Columns x rows of a matrix key ("c_hnskhkn_0_6_6" gives 36), or nothing.
std::optional<int> key_cells(std::string_view formula) {
  // The first tag found decides the result: "c_hnskhkn_0_6_6" leaves "_0_6_6", read as 0, 6 and 6.
  // A part without its "_" or without a readable number gives nothing.
  for (const std::string_view tag : {empty_lines_tag, line_pattern_tag}) {
    const std::size_t pos = formula.find(tag);
    if (pos == std::string_view::npos) continue;
    std::string_view rest = formula.substr(pos + tag.size());
    std::array<std::int32_t, 3> p{};
    for (std::int32_t& v : p) {
      if (rest.empty() || rest.front() != '_') return std::nullopt;
      rest.remove_prefix(1);
      std::size_t n = 0;
      while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
      const auto value = try_to_int(rest.substr(0, n));
      if (!value) return std::nullopt;
      v = *value;
      rest.remove_prefix(n);
    }
    // The product is taken in 64 bits, because two large 32-bit sizes could overflow before the
    // comparison with 100.
    const std::int64_t cells = static_cast<std::int64_t>(p[1]) * p[2];
    if (cells < 0 || cells > matrix_cell_count) return std::nullopt;
    return static_cast<int>(cells);
  }
  return std::nullopt;
}

}  // namespace

// Chosen lines set flags by number, so a number at the crossing of a chosen row and column is
// listed once, and reading the flags upwards sorts the group. The empty cell's 99 falls outside 1
// .. 49.
std::vector<int> matrix_group(const number_matrix& m, const matrix_line_choice& rows, const matrix_line_choice& cols) {
  std::array<bool, 50> in{};
  auto add = [&](std::uint8_t v) {
    if (v >= 1 && v <= 49) in[v] = true;
  };
  // This limits which lines have a box, not how far a line reaches: a chosen row of a 20-column
  // matrix still adds all 20 cells.
  const int row_count = std::min(m.rows, matrix_line_boxes);
  const int col_count = std::min(m.columns, matrix_line_boxes);
  for (int r = 0; r < row_count; ++r)
    if (rows[static_cast<std::size_t>(r)])
      for (int c = 0; c < m.columns; ++c) add(m.cell(r, c));
  for (int c = 0; c < col_count; ++c)
    if (cols[static_cast<std::size_t>(c)])
      for (int r = 0; r < m.rows; ++r) add(m.cell(r, c));
  std::vector<int> group;
  for (int v = 1; v <= 49; ++v)
    if (in[static_cast<std::size_t>(v)]) group.push_back(v);
  return group;
}

// Ticks beyond the matrix are ignored, so box 8 means nothing with 6 rows. True does not promise a
// group: chosen lines of empty cells still leave matrix_group empty.
bool any_line_chosen(const number_matrix& m, const matrix_line_choice& rows, const matrix_line_choice& cols) {
  for (int r = 0; r < std::min(m.rows, matrix_line_boxes); ++r)
    if (rows[static_cast<std::size_t>(r)]) return true;
  for (int c = 0; c < std::min(m.columns, matrix_line_boxes); ++c)
    if (cols[static_cast<std::size_t>(c)]) return true;
  return false;
}

// The search is for substrings, not separate numbers: with top 12, the text "12" gives 1, 2 and
// 12. A negative top gives an empty list.
std::vector<int> counts_in_text(std::string_view text, int top) {
  std::vector<int> out;
  for (int n = 0; n <= top; ++n)
    if (text.find(std::to_string(n)) != std::string_view::npos) out.push_back(n);
  return out;
}

// Group 3, 12 with counts 1, 2 and tolerance gives "号码组: 3  12  ;出现个数:1 2 容错".
std::string group_condition_line(const std::vector<int>& group, const std::vector<int>& counts, bool tolerance) {
  std::string line = "号码组: ";
  for (const int v : group) line += std::to_string(v) + "  ";
  line += ";出现个数:";
  for (const int n : counts) line += std::to_string(n) + " ";
  if (tolerance) line += "容错";
  return line;
}

std::string group_export_message(const std::string& line) {
  return "行列式过滤设置结果是：" + line + "。现已成功导出到超强组号的自设条件中";
}

std::string group_helper_caption(const number_matrix& m, const matrix_line_choice& rows,
                                 const matrix_line_choice& cols) {
  std::string caption = "行：";
  for (int r = 0; r < std::min(m.rows, matrix_line_boxes); ++r)
    if (rows[static_cast<std::size_t>(r)]) caption += std::to_string(r + 1) + ",";
  caption += " 列：";
  for (int c = 0; c < std::min(m.columns, matrix_line_boxes); ++c)
    if (cols[static_cast<std::size_t>(c)]) caption += std::to_string(c + 1) + ",";
  return caption + " 的奖号出现个数走势图（过滤助手）";
}

// A record without a match still adds a 0, so element i belongs to record i + 1. Values outside 0
// .. 255 are skipped on both sides to stay inside the flag table.
std::vector<std::int32_t> group_count_series(const app_context& ctx, const std::vector<int>& group) {
  std::array<bool, 256> in{};
  for (const int v : group)
    if (v >= 0 && v < 256) in[static_cast<std::size_t>(v)] = true;
  const t_s_dm& store = ctx.draw_store;
  // Field 0 holds the issue and the numbers start at field 1, so the last usable index is
  // draw_record_fields - 1.
  const int m = std::clamp(ctx.kind.main_count, 0, draw_record_fields - 1);
  std::vector<std::int32_t> values;
  values.reserve(static_cast<std::size_t>(store.count()));
  for (int r = 1; r <= store.count(); ++r) {
    const draw_record& rec = store.record(r);
    std::int32_t n = 0;
    for (int f = 1; f <= m; ++f) n += rec[f] >= 0 && rec[f] < 256 && in[static_cast<std::size_t>(rec[f])] ? 1 : 0;
    values.push_back(n);
  }
  return values;
}

// The texts are not checked here. A size that is no number still makes a key, which key_cells
// cannot read and the warning then compares over all 100 cells.
std::string empty_lines_key(int kind, std::string_view columns, std::string_view rows) {
  return std::string(empty_lines_tag) + "_" + std::to_string(kind) + "_" + trimmed(columns) + "_" + trimmed(rows);
}

std::string line_pattern_key(int kind, std::string_view columns, std::string_view rows) {
  return std::string(line_pattern_tag) + "_" + std::to_string(kind) + "_" + trimmed(columns) + "_" + trimmed(rows);
}

bool reads_layout_order(std::string_view formula) {
  return formula.find(empty_lines_tag) != std::string_view::npos ||
         formula.find(line_pattern_tag) != std::string_view::npos;
}

// Just the leading cells a key covers are compared: for a 6 x 6 key a difference at index 36 or
// later does not matter. The first affected formula ends the search and is the one named.
std::string layout_change_warning(const std::vector<std::string>& custom_formulas,
                                  const std::array<std::uint8_t, matrix_cell_count>& order, const number_matrix& m) {
  for (const std::string& f : custom_formulas) {
    if (!reads_layout_order(f)) continue;
    // A key unreadable here still reads layout_order: compare every cell.
    const int cells = key_cells(f).value_or(matrix_cell_count);
    if (!std::equal(order.begin(), order.begin() + cells, m.cells.begin()))
      return "超强组号的自定义指标中已有按另一种行列顺序设置的行列式条件（" + f +
             "）。导出后所有行列式条件都将按现在屏幕上的行列顺序过滤，请统一使用相同的行列顺序。";
  }
  return {};
}

// The old layout is saved in the initialiser list, before the body overwrites it. The context is
// held by reference and must outlive this object.
layout_order_swap::layout_order_swap(app_context& ctx, const number_matrix& m) : ctx_(ctx), saved_(ctx.layout_order) {
  ctx_.layout_order = m.cells;
}

// This also runs when an exception leaves the scope. Anything written to layout_order in the
// meantime is lost, and nested swaps have to end in reverse order.
layout_order_swap::~layout_order_swap() { ctx_.layout_order = saved_; }

void copy_layout_order(app_context& ctx, const number_matrix& m) { ctx.layout_order = m.cells; }

}  // namespace tesmira

/*
 * Handles the lines of an indicator combination, normally a code, a blank and a name, and computes
 * the table they describe. Reading and writing the GBK files share one line limit, and exceeding
 * it throws jigsaw_too_long. build_jigsaw_table splits the lines into column titles and formulas,
 * evaluates the formulas over the wanted draws, then assembles rows up to the first failure, which
 * it reports in the table's error text.
 */
#include "analysis/jigsaw.h"

#include <cstdlib>

#include "analysis/formula_cells.h"
#include "analysis/shape_trend.h"
#include "core/app_context.h"
#include "core/series.h"
#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

// "z_num1 first" gives the title "first" and the formula "z_num1"; without a blank the text serves
// as both. A leading blank marks a line with a title only, so it has to be tested before trimming
// removes it.
jigsaw_column split_jigsaw_line(std::string_view line) {
  if (!line.empty() && line.front() == ' ') return {trimmed(line), {}};
  const std::string_view t = trimmed_view(line);
  const std::size_t blank = t.find(' ');
  if (blank == std::string_view::npos) return {std::string(t), std::string(t)};
  return {std::string(t.substr(blank + 1)), std::string(t.substr(0, blank))};
}

std::string jigsaw_editor_line(std::string_view code, std::string_view name) {
  return trimmed(code) + " " + trimmed(name);
}

std::string jigsaw_line_fault(std::string_view code, std::string_view name) {
  if (std::string f = outside_gbk_message("指标命名", trimmed(name)); !f.empty()) return f;
  return outside_gbk_message("指标代码", trimmed(code));
}

// Unlike split_jigsaw_line this trims nothing, and a line without a blank goes whole into the
// second field.
jigsaw_fields jigsaw_line_fields(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {{}, std::string(line)};
  return {std::string(line.substr(0, blank)), std::string(line.substr(blank + 1))};
}

jigsaw_too_long::jigsaw_too_long(const std::string& path, std::size_t lines)
    : std::runtime_error("指标组合文件" + path + "有" + std::to_string(lines) + "行，超过了" +
                         std::to_string(jigsaw_line_limit) + "行的上限，不能使用") {}

std::string jigsaw_full_message() {
  return "一个指标组合最多只能有" + std::to_string(jigsaw_line_limit) + "个指标";
}

std::vector<std::string> read_jigsaw_file(const std::string& path) {
  std::vector<std::string> lines = read_gbk_lines(path);
  if (lines.size() > jigsaw_line_limit) throw jigsaw_too_long(path, lines.size());
  return lines;
}

void write_jigsaw_file(const std::string& path, const std::vector<std::string>& lines) {
  // Checked before writing, so a refused list leaves the file as it was.
  if (lines.size() > jigsaw_line_limit) throw jigsaw_too_long(path, lines.size());
  write_gbk_lines(path, lines);
}

std::string default_jigsaw_unread_message(const std::string& path, const std::string& why) {
  return "默认指标拼图文件 " + path + " 启动时未能读入（" + reason_without_path(why, path) +
         "），为免覆盖其中的指标，当前组合没有设为默认。当前组合可用“创建”另存；处理好这个文件后，用“载入”选它"
         "（或重新启动程序）即可读入，之后才能设为默认。";
}

std::vector<std::string> jigsaw_cell_widths() {
  std::vector<std::string> items;
  for (int w = 10; w <= 100; w += 5) items.push_back(std::to_string(w));
  for (int w = 110; w <= 200; w += 10) items.push_back(std::to_string(w));
  return items;
}

jigsaw_table build_jigsaw_table(app_context& ctx, const std::vector<std::string>& lines, std::string_view start_issue,
                                int from_index, int to_index) {
  jigsaw_table t;
  t.header = {"期数", "开奖号"};
  std::vector<std::string> formulas;
  for (const std::string& line : lines) {
    jigsaw_column c = split_jigsaw_line(line);
    t.header.push_back(std::move(c.title));
    formulas.push_back(std::move(c.formula));
  }
  const int wanted = std::abs(to_index - from_index + 1);
  // Counts the header row too and is not reduced when fewer draws exist: 1 to 50 gives 51.
  t.row_count = wanted + 1;
  t_s_dm& ds = ctx.draw_store;
  const std::int32_t issue = to_int(trimmed_view(start_issue));
  const int first = record_with_issue(ds, issue);
  if (first == 0 || wanted == 0) return t;
  const int last = std::min(ds.count(), first + wanted - 1);

  series_memo memo(ctx);
  std::vector<checked_series> columns;
  // The fill goes row by row: the first failure in that order stops it.
  std::size_t stop_row = static_cast<std::size_t>(last - first + 1), stop_col = 0;
  for (std::size_t k = 0; k < formulas.size(); ++k) {
    // An empty formula still takes a slot, which keeps columns[k] in step with formulas[k].
    columns.push_back(formulas[k].empty() ? checked_series{} : table_cells(ctx, formulas[k], first, last, memo));
    const checked_series& c = columns.back();
    const int failure = c.first_failure();
    if (failure < 0) continue;
    const auto row = static_cast<std::size_t>(failure);
    // Columns are computed one by one, but failures rank by row first. If column 0 fails at row 5
    // and column 1 at row 3, the stop moves to row 3, column 1, and the error text with it.
    if (row < stop_row || (row == stop_row && k < stop_col)) {
      stop_row = row;
      stop_col = k;
      t.error = "公式有误:" + c.errors[row];
    }
  }
  for (int r = first; r <= last; ++r) {
    const auto i = static_cast<std::size_t>(r - first);
    if (i > stop_row) break;
    std::vector<std::string> row(t.header.size());
    row[0] = issue_text(ds.record(r)[0]);
    row[1] = draw_numbers_text(ctx, r, true);
    for (std::size_t k = 0; k < formulas.size(); ++k) {
      // The failing row keeps the cells left of the failure; the rest stay empty.
      if (i == stop_row && k >= stop_col) break;
      if (!formulas[k].empty()) row[k + 2] = std::to_string(columns[k].values[i]);
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace tesmira

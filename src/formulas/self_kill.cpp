/*
 * Reads the self-defined kill set from text lines and back-tests it. The parser walks the lines in
 * blocks of fixed size, each replacing the one before, and drops everything at the first fault.
 * The back-test evaluates the formulas and the indicator in one run, then fills the grid row by
 * row: a formula is right on a history row when its value differs from the indicator's. The
 * forecast row lists the kills but is not judged, and the hit rates are written last from the
 * counts gathered on the way.
 */
#include "formulas/self_kill.h"

#include <algorithm>
#include <set>

#include "core/app_context.h"
#include "core/kinds.h"
#include "core/value_lists.h"
#include "formulas/formula_search.h"
#include "formulas/scheme_page.h"
#include "platform/conversion.h"

namespace tesmira {

self_kill_read parse_self_kill_file(const std::vector<std::string>& lines) {
  self_kill_read out;
  std::size_t at = 0;
  const std::size_t n = lines.size();
  // Only spaces make a blank line; a line holding a tab counts as content.
  auto blank = [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; };
  // Lines past the end of the file read as empty.
  auto line = [&](std::size_t i) -> const std::string& {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    return i < n ? lines[i] : none;
  };
  auto fail = [&](std::string error) {
    // Nothing of a file that ends in error is taken, not even its whole blocks.
    out.set.reset();
    out.error = std::move(error);
    return out;
  };
  while (at < n) {
    // Blank lines after the last whole block end the file.
    if (std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), blank)) break;
    self_kill_set block;
    block.indicator = line(at);
    for (std::size_t i = 1; i <= 2; ++i) {
      const std::string& text = line(at + i);
      const auto v = try_to_int(trimmed_view(text));
      if (!v)
        return fail(conversion_error(trimmed_view(text), "自定义杀号文件第" + std::to_string(at + i + 1) + "行（指标取值范围）")
                        .what());
      (i == 1 ? block.low : block.high) = *v;
    }
    if (const std::string fault = search_range_fault(block.low, block.high); !fault.empty())
      return fail("自定义杀号文件第" + std::to_string(at + 2) + "至" + std::to_string(at + 3) + "行的指标" + fault);
    // A block cut short after its range lines keeps empty formulas.
    for (std::size_t k = 0; k < block.schemes.size(); ++k) block.schemes[k] = line(at + 3 + k);
    out.set = std::move(block);
    // The step is the full 1003 lines even for a block cut short, which puts at past the end and
    // stops the loop.
    at += static_cast<std::size_t>(self_kill_block_lines);
  }
  return out;
}

backtest_grid run_self_kill(app_context& ctx, const std::string& indicator, const std::vector<std::string>& formulas,
                            std::int32_t start_issue, int list_order) {
  const int c = static_cast<int>(formulas.size());
  std::vector<std::string> all = formulas;
  // The indicator goes last, so series.back() holds its values and series[k - 1] stays formula k.
  all.push_back(indicator);
  const backtest_values run = evaluate_from(ctx, all, start_issue);
  const int w = run.history_rows;
  const checked_series& target = run.series.back();
  const int m = ctx.kind.main_count;
  const int s = ctx.kind.special_count;
  // With c = 2 there are 9 columns: 0 to 2 for the draw, 3 for the indicator, 4 and 5 for the
  // formulas, 6 to 8 for the list and the wrong ones.
  const int cols = c + 7;
  backtest_grid g = backtest_grid::sized(w, c, cols);
  auto cell = [&g](int row, int col) -> std::string& { return g.cell(row, col); };
  std::vector<std::string> head(static_cast<std::size_t>(cols));
  head[0] = "序号";
  head[1] = "期号";
  head[2] = "开奖号码";
  head[3] = "指标" + indicator;
  for (int k = 1; k <= c; ++k) head[static_cast<std::size_t>(k + 3)] = "公式" + std::to_string(k);
  head[static_cast<std::size_t>(c + 4)] = "杀" + indicator + "列表";
  head[static_cast<std::size_t>(c + 5)] = "杀错的公式个数";
  head[static_cast<std::size_t>(c + 6)] = "杀错的公式序号";
  g.cells[0] = head;
  // The headings come again below the forecast row w + 1; the hit rates follow in row w + 3.
  g.cells[static_cast<std::size_t>(w + 2)] = head;
  std::vector<int> right(static_cast<std::size_t>(c), 0);
  // Both are overwritten at each failure, so the message names the last one met: the failing row
  // furthest down and, in it, the highest formula number.
  int failed_row = 0;
  int failed_formula = 0;
  for (int r = 1; r <= w + 1; ++r) {
    const bool forecast = r == w + 1;
    const std::size_t i = static_cast<std::size_t>(r - 1);
    // An indicator that fails keeps the value the evaluator reached, as the
    // kills are judged against it.
    const std::int32_t value = target.values[i];
    if (!forecast) {
      const draw_record& rec = ctx.draw_store.record(run.start_record + r - 1);
      std::string drawn;
      for (int f = 1; f <= m; ++f) drawn += num_two_digits(rec[f]) + "  ";
      drawn += ":";
      for (int f = m + 1; f <= m + s; ++f) drawn += num_two_digits(rec[f]) + "  ";
      cell(r, 0) = std::to_string(r);
      cell(r, 1) = std::to_string(rec[0]);
      cell(r, 2) = drawn;
      cell(r, 3) = std::to_string(value);
    } else {
      cell(r, 1) = "预测期";
    }
    std::vector<std::int32_t> listed;
    std::string wrong;
    int wrong_count = 0;
    for (int k = 1; k <= c; ++k) {
      const checked_series& cs = run.series[static_cast<std::size_t>(k - 1)];
      const bool failed = cs.failed(i);
      if (failed) {
        failed_row = r;
        failed_formula = k;
      } else {
        listed.push_back(cs.values[i]);
      }
      std::string text = failed ? std::string() : std::to_string(cs.values[i]);
      if (!forecast) {
        // A formula that failed predicts nothing, so it is never right.
        if (!failed && cs.values[i] != value) {
          text += "    正确";
          ++right[static_cast<std::size_t>(k - 1)];
        } else {
          // A value equal to the indicator's and a failed formula both land here. With formulas 2
          // and 11 wrong, the count is 2 and the text "02 11 ".
          ++wrong_count;
          wrong += num_two_digits(k) + " ";
        }
      }
      cell(r, k + 3) = text;
    }
    if (list_order == 1 || list_order == 2) {
      rank_by_frequency(listed, list_order);
    } else {
      // Without a frequency order the list is ascending, each value once, and limited to 0 .. 999:
      // 12, 5, 12, 1000 gives 5, 12.
      std::erase_if(listed, [](std::int32_t v) { return v < 0 || v > 999; });
      std::sort(listed.begin(), listed.end());
      listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    }
    std::string list;
    // Three characters and a blank per value make the step of four by which self_kill_list_items
    // cuts the list.
    for (std::int32_t v : listed) list += num_pad(v, 3, true) + " ";
    cell(r, c + 4) = list;
    if (!forecast) {
      cell(r, c + 5) = std::to_string(wrong_count);
      cell(r, c + 6) = wrong;
    }
  }
  cell(w + 3, 1) = "正确率";
  // right counts history rows only, so the total passed with it is w, without the forecast row.
  for (int k = 1; k <= c; ++k) cell(w + 3, k + 3) = hit_rate_text(right[static_cast<std::size_t>(k - 1)], w);
  if (failed_formula != 0)
    g.message = "第" + std::to_string(failed_formula) + "条公式有误：" +
                run.series[static_cast<std::size_t>(failed_formula - 1)].errors[static_cast<std::size_t>(failed_row - 1)];
  return g;
}

}  // namespace tesmira

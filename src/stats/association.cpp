/*
 * Filters the draw history by ball, issue-tail and formula conditions and lays every match beside
 * the draw that followed it, in one flat table of text cells. The formulas are evaluated over the
 * whole history first, so the row loop just looks their values up by record. The table's geometry
 * (m, s, k, half) is settled before any cell is written, and the export and the column hand-over
 * use it to find their half again. Both stop at the first row whose issue cell is blank, which is
 * how a last draw without a successor drops out.
 */
#include "stats/association.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/checked_series.h"
#include "core/formula.h"
#include "core/kinds.h"
#include "core/series.h"
#include "platform/conversion.h"

namespace tesmira {

// Data rows count from 1 because row 0 is the header: with 20 columns, cell(3, 2) is cells[23]. A
// position outside the grid gives a shared empty string, so the returned reference is valid for
// any arguments.
const std::string& association_table::cell(int c, int r) const {
  static const std::string none;
  if (c < 0 || c >= cols() || r < 0 || r > rows) return none;
  if (r == 0) return headers[static_cast<std::size_t>(c)];
  return cells[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols()) + static_cast<std::size_t>(c)];
}

std::string association_table::count_label() const {
  return "本期系列一共有" + std::to_string(rows) + "条;" + "下期系列一共有" + std::to_string(next_rows) + "条";
}

namespace {

struct indicator_series {
  checked_series values;
  const association_indicator* condition = nullptr;
};

// The result keeps a pointer to ind, so the caller's conditions must outlive the series.
indicator_series series_of_condition(app_context& ctx, const association_indicator& ind, series_memo& memo) {
  indicator_series out;
  out.condition = &ind;
  const int n = ctx.draw_store.count();
  try {
    const tgs_program program = ctx.formula_evaluator->parse(trimmed(ind.formula));
    out.values = checked_series_of(ctx, program, 1, n, memo);
  } catch (const conversion_error& e) {
    // A formula whose text holds no valid number fails on every draw.
    out.values.values.assign(static_cast<std::size_t>(n), 0);
    // One entry per record, since the row loop indexes by record number without a bounds check.
    out.values.errors.assign(static_cast<std::size_t>(n), e.what());
  }
  return out;
}

// With any_position two equal selectors are both met by one number: 5 and 5 pass on a draw holding
// a single 5. Selectors past m stay tied to their position.
bool passes_selectors(const draw_record& d, const association_conditions& cond, int m) {
  for (int k = 1; k <= 7; ++k) {
    const std::int32_t v = cond.balls[static_cast<std::size_t>(k - 1)];
    if (v < 0) continue;
    if (cond.any_position && k <= m) {
      bool found = false;
      for (int i = 1; i <= m && !found; ++i) found = d[i] == v;
      if (!found) return false;
    } else if (d[k] != v) {
      return false;
    }
  }
  if (cond.issue_tail >= 0 && d[0] % 10 != cond.issue_tail) return false;
  return true;
}

}  // namespace

association_table build_association_table(app_context& ctx, const association_conditions& cond) {
  t_s_dm& ds = ctx.draw_store;
  const tcpstyle& kind = ctx.kind_table[ctx.kind.index];
  association_table t;
  t.m = ctx.kind.main_count;
  t.s = ctx.kind.special_count;
  t.k = static_cast<int>(std::min<std::size_t>(cond.indicators.size(), 3));
  // With m = 6, s = 1 and k = 2 a half is 10 columns wide: issue 0, numbers 1 to 7, indicators 8
  // and 9, and the next draw's issue in column 10.
  t.half = t.m + t.s + t.k + 1;
  for (int half = 0; half < 2; ++half) {
    t.headers.push_back(half == 0 ? "本期期号" : "下期期号");
    for (int i = 1; i <= t.m; ++i) t.headers.push_back(kind.main_group_name + std::to_string(i));
    for (int i = 1; i <= t.s; ++i)
      t.headers.push_back(kind.special_group_name + (t.s > 1 ? std::to_string(i) : std::string()));
    for (int i = 1; i <= t.k; ++i) t.headers.push_back("指标" + std::to_string(i));
  }

  const int n = ds.count();
  std::vector<indicator_series> series;
  {
    series_memo memo(ctx);
    for (int i = 0; i < t.k; ++i) series.push_back(series_of_condition(ctx, cond.indicators[static_cast<std::size_t>(i)], memo));
  }
  const std::size_t cols = static_cast<std::size_t>(t.cols());
  const int numbers = t.m + t.s;
  bool last_matches = false;
  for (int r = 1; r <= n; ++r) {
    const draw_record& d = ds.record(r);
    if (!passes_selectors(d, cond, t.m)) continue;
    bool pass = true;
    for (const indicator_series& s : series) {
      const std::size_t i = static_cast<std::size_t>(r - 1);
      if (s.values.failed(i)) { pass = false; break; }
      const association_indicator& c = *s.condition;
      // The flag decides, not the list: a restricted indicator with no values rejects the draw.
      if (c.restricted && std::find(c.values.begin(), c.values.end(), s.values.values[i]) == c.values.end()) {
        pass = false;
        break;
      }
    }
    if (!pass) continue;
    // The new cells start empty, and what is not written below stays so. The row pointer is taken
    // after the resize because growing may move the strings.
    t.cells.resize(t.cells.size() + cols);
    std::string* row = &t.cells[t.cells.size() - cols];
    row[0] = std::to_string(d[0]);
    for (int i = 1; i <= numbers; ++i) row[i] = num_two_digits(d[i]);
    for (int k = 0; k < t.k; ++k)
      row[numbers + 1 + k] = std::to_string(series[static_cast<std::size_t>(k)].values.values[static_cast<std::size_t>(r - 1)]);
    ++t.rows;
    last_matches = r == n;
    if (r == n) continue;
    const draw_record& next = ds.record(r + 1);
    row[t.half] = std::to_string(next[0]);
    for (int i = 1; i <= numbers; ++i) row[t.half + i] = num_two_digits(next[i]);
    for (int k = 0; k < t.k; ++k) {
      // Series count from 0 and records from 1, so index r is the next draw, record r + 1.
      const checked_series& v = series[static_cast<std::size_t>(k)].values;
      // A failed evaluation on the next draw leaves its cell empty.
      if (!v.failed(static_cast<std::size_t>(r))) row[t.half + numbers + 1 + k] = std::to_string(v.values[static_cast<std::size_t>(r)]);
    }
  }
  // Only the newest record lacks a successor, so the two counts differ by at most one.
  t.next_rows = last_matches ? t.rows - 1 : t.rows;
  return t;
}

std::vector<std::string> association_export_lines(const association_table& t, bool with_special) {
  std::vector<std::string> lines;
  const int numbers = with_special ? t.m + t.s : t.m;
  for (int r = 1; r <= t.rows; ++r) {
    if (trimmed(t.cell(t.half, r)).empty()) break;
    std::string line;
    for (int c = t.half; c <= t.half + numbers; ++c) line += t.cell(c, r) + " ";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<scratch_rows> association_column_rows(const association_table& t, int c) {
  // Columns 0 and half hold issues, which are the key of a row and not a value to analyse.
  if (c <= 0 || c == t.half || c >= t.cols()) return std::nullopt;
  const int base = c < t.half ? 0 : t.half;
  scratch_rows rows;
  for (int r = 1; r <= t.rows; ++r) {
    const std::string issue = trimmed(t.cell(base, r));
    if (issue.empty()) break;
    const std::optional<std::int32_t> value = try_to_int(t.cell(c, r));
    if (!value) continue;
    scratch_row row;
    row.issue = to_int(issue);
    row.value = *value;
    for (int i = 1; i <= t.m + t.s; ++i) row.numbers.push_back(to_int(t.cell(base + i, r)));
    rows.push_back(std::move(row));
  }
  // An empty series would open the window on no draw at all.
  if (rows.empty()) return std::nullopt;
  return rows;
}

}  // namespace tesmira

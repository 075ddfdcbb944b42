/*
 * Evaluates formulas over a run of draws plus one undrawn row, judges each result and lays the
 * verdicts out as a text grid. run_backtest calls evaluate_from, which finds the start draw, puts
 * a zeroed forecast row after the last one and computes one series per formula; store_restorer
 * takes that row away again on return or on an exception. The grid is then filled from the
 * returned series and the real draws, so series index i, record start + i and grid row i + 1 must
 * stay aligned. The tab's design row decides which fields are read and whether a match is right.
 */
#include "formulas/backtest.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/app_context.h"
#include "core/checked_series.h"
#include "core/formula.h"
#include "core/kinds.h"
#include "core/series.h"
#include "core/value_lists.h"

namespace tesmira {

namespace {

// Highest number that enters the flagged list and the plain result list; the marks of a draw
// itself go up to 99.
constexpr int largest_flagged = 49;

// What sets one tab apart: run_backtest branches on these flags, not on the tab. banker turns the
// judgement round, since a drawn number is right there and wrong in a kill tab.
struct tab_design {
  std::string_view key;
  bool banker;
  bool special;
  bool tails;         // 红码杀尾: the last digits of the main numbers
  bool number_columns;  // the count and list of right or wrongly killed numbers
};

const tab_design& design(scheme_tab t) {
  // The rows stand in the order of scheme_tab, which indexes them directly, so both must change
  // together. The slot for selfsh has no row here and is value-initialised, with its flags false.
  static const std::array<tab_design, 6> designs = {{
      {"hmsh", false, false, false, true},
      {"lmsh", false, true, false, false},
      {"hmtd", true, false, false, true},
      {"fqtd", true, true, false, true},
      {"hmsw", false, false, true, true},
  }};
  return designs[static_cast<std::size_t>(t)];
}

// Puts the store back as the run found it, however the run ends: its own
// forecast row goes, the in-memory rows that stood after the last draw (a
// forecast row the user made) come back, the cursor returns.
class store_restorer {
 public:
  // The rows after last_draw are copied because the run overwrites them, so this object must exist
  // before the count is first changed.
  store_restorer(t_s_dm& ds, int last_draw) : ds_(ds), keep_(ds), last_draw_(last_draw) {
    for (int r = last_draw + 1; r <= ds.count(); ++r) tail_.push_back(ds.record(r));
  }
  // Cutting to last_draw drops the run's forecast row, then the saved rows are appended in their
  // old order. keep_ is destroyed after this body, by which time the rows are back.
  ~store_restorer() {
    ds_.set_count(last_draw_);
    for (const draw_record& rec : tail_) {
      ds_.set_count(ds_.count() + 1);
      ds_.record(ds_.count()) = rec;
    }
  }
  store_restorer(const store_restorer&) = delete;
  store_restorer& operator=(const store_restorer&) = delete;

 private:
  t_s_dm& ds_;
  cursor_guard keep_;
  int last_draw_;
  std::vector<draw_record> tail_;
};

// blank_first only moves the separator, so the text either starts or ends with a blank.
std::string listed(const std::vector<std::int32_t>& values, bool tails, bool blank_first) {
  std::string out;
  for (std::int32_t v : values) {
    const std::string text = tails ? std::to_string(v) : num_two_digits(v);
    out += blank_first ? " " + text : text + " ";
  }
  return out;
}

std::string numbered(const std::vector<std::int32_t>& values, bool tails) {
  return listed(values, tails, false);
}

// The list column: the distinct results ascending (常规显示) or ranked by how
// often they came.
std::string result_list(const std::vector<std::int32_t>& results, const std::vector<bool>& failed, int order,
                        bool tails) {
  const int low = tails ? 0 : 1;
  const int high = tails ? 9 : largest_flagged;
  std::vector<std::int32_t> values;
  for (std::size_t k = 0; k < results.size(); ++k)
    if (!failed[k]) values.push_back(results[k]);
  // The ranking needs the repeats, so it runs on the unfiltered values. Tails that are no digit go
  // afterwards; the other tabs keep out-of-range values in these two orders.
  if (order == 1 || order == 2) {
    rank_by_frequency(values, order);
    if (tails) std::erase_if(values, [](std::int32_t v) { return v < 0 || v > 9; });
    return listed(values, tails, false);
  }
  std::erase_if(values, [&](std::int32_t v) { return v < low || v > high; });
  std::sort(values.begin(), values.end());
  // unique drops only equal neighbours, hence the sort before it. Outside the tails tab, results
  // 7, 3, 7 and 60 leave 3 and 7, as 60 is above the limit.
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return listed(values, tails, true);
}

}  // namespace

std::string_view scheme_key(scheme_tab t) { return design(t).key; }

std::optional<scheme_tab> scheme_tab_of_key(std::string_view key) {
  // Stops before selfsh, so that family is not found by key.
  for (int i = 0; i < 5; ++i)
    if (design(static_cast<scheme_tab>(i)).key == key) return static_cast<scheme_tab>(i);
  return std::nullopt;
}

bool is_banker(scheme_tab t) { return design(t).banker; }
bool tests_special(scheme_tab t) { return design(t).special; }

std::vector<std::int32_t> backtest_start_issues(const t_s_dm& store) {
  std::vector<std::int32_t> issues;
  issues.reserve(static_cast<std::size_t>(store.count()));
  for (int r = 1; r <= store.count(); ++r)
    if (store.record(r)[0] < test_issue) issues.push_back(store.record(r)[0]);
  return issues;
}

// The index counts from 0: 120 draws give 70, the 71st item, which leaves 50 draws up to the last.
int backtest_start_index(int count) { return count < 50 ? 0 : count - 50; }

std::string hit_rate_text(int right, int judged) {
  if (judged <= 0) return {};
  // Adding judged before dividing by twice judged rounds half up in integers. 2 of 3 gives 4003 /
  // 6 = 667, shown as 66.7; 1 of 16 gives 2016 / 32 = 63, shown as 6.3.
  const long long permille = (2LL * right * 1000 + judged) / (2LL * judged);
  const long long whole = permille / 10;
  const long long tenth = permille % 10;
  return tenth == 0 ? std::to_string(whole) : std::to_string(whole) + "." + std::to_string(tenth);
}

backtest_values evaluate_from(app_context& ctx, const std::vector<std::string>& formulas, std::int32_t start_issue) {
  t_s_dm& ds = ctx.draw_store;
  // Steps back over the rows at the end that are not draws. With no draw at all it reaches 0, the
  // search below finds nothing and the start issue is refused.
  int last_draw = ds.count();
  while (last_draw > 0 && ds.record(last_draw)[0] >= test_issue) --last_draw;
  int start = 0;
  for (int r = 1; r <= last_draw; ++r)
    if (ds.record(r)[0] == start_issue) {
      start = r;
      break;
    }
  // Thrown before the store is changed, so this path has nothing to undo.
  if (start == 0) throw std::invalid_argument("起始期" + std::to_string(start_issue) + "不在开奖数据中");
  backtest_values out;
  out.start_record = start;
  out.history_rows = last_draw - start + 1;
  store_restorer restore(ds, last_draw);
  // Shrinking first discards the rows past the last draw. The row opened next is overwritten
  // whole, so no number of an earlier forecast can reach a formula.
  ds.set_count(last_draw);
  ds.set_count(last_draw + 1);
  ds.record(last_draw + 1) = draw_record{};
  ds.record(last_draw + 1)[0] = forecast_issue;
  // Made once the forecast row is in place, and shared by the formulas, whose series include that
  // row.
  series_memo memo(ctx);
  const tgs parser(ctx);
  // Each series covers history_rows + 1 records. With start 101 and last draw 150, indexes 0 to 49
  // are history and 50 is the forecast.
  out.series.reserve(formulas.size());
  for (const std::string& f : formulas)
    out.series.push_back(checked_series_of(ctx, parser.parse(f), start, last_draw + 1, memo));
  return out;
}

backtest_grid run_backtest(app_context& ctx, const backtest_request& request,
                           const std::function<void(int, int)>& progress) {
  const tab_design& d = design(request.tab);
  const int c = static_cast<int>(request.formulas.size());
  t_s_dm& ds = ctx.draw_store;
  const int m = ctx.kind.main_count;
  const int s = ctx.kind.special_count;
  // The store is already restored when this returns, so the loop below takes the forecast from the
  // series and reads only real draws from the store.
  backtest_values run = evaluate_from(ctx, request.formulas, request.start_issue);
  const int start = run.start_record;
  const int w = run.history_rows;
  const std::vector<checked_series>& results = run.series;

  // Three fixed columns, c formula columns, then five or three summary columns: 10 formulas make
  // 18 or 16.
  const int cols = d.number_columns ? c + 8 : c + 6;
  backtest_grid g = backtest_grid::sized(w, c, cols);
  auto cell = [&g](int row, int col) -> std::string& { return g.cell(row, col); };
  // Headers, in row 0 and again above the hit rates.
  std::vector<std::string> head(static_cast<std::size_t>(cols));
  head[0] = "序号";
  head[1] = "期号";
  head[2] = d.special ? "副区号码" : "主区号码";
  for (int k = 1; k <= c; ++k) head[static_cast<std::size_t>(k + 2)] = "公式" + std::to_string(k);
  const char* const banker_heads[] = {"提胆列表", "胆对的公式个数", "胆对的公式序号", "胆对的号码个数", "胆对的号码"};
  const char* const kill_heads[] = {"杀号列表", "杀错的公式个数", "杀错的公式序号", "杀错的号码个数", "杀错的号码"};
  for (int i = 0; i < cols - c - 3; ++i)
    head[static_cast<std::size_t>(c + 3 + i)] = d.banker ? banker_heads[i] : kill_heads[i];
  g.cells[0] = head;
  // Row w + 1 is the forecast, so the second header lies at w + 2 and the rates fill w + 3, the
  // last row.
  g.cells[static_cast<std::size_t>(w + 2)] = head;

  std::vector<int> right_count(static_cast<std::size_t>(c), 0);
  int failed_row = 0;
  int failed_formula = 0;
  std::vector<std::int32_t> row_results(static_cast<std::size_t>(c));
  std::vector<bool> row_failed(static_cast<std::size_t>(c));
  for (int r = 1; r <= w + 1; ++r) {
    const bool forecast = r == w + 1;
    std::array<bool, 100> drawn{};  // numbers 0 .. 99 of the draw (tails 0 .. 9)
    std::string drawn_text;
    if (!forecast) {
      const draw_record& rec = ds.record(start + r - 1);
      // Field 0 is the issue; the main numbers follow at 1 to m and the special ones at m + 1 to m
      // + s.
      const int first_field = d.special ? m + 1 : 1;
      const int last_field = d.special ? m + s : m;
      for (int f = first_field; f <= last_field; ++f) {
        const std::int32_t n = rec[f];
        drawn_text += num_two_digits(n) + " ";
        // The remainder keeps the sign of n, so 10 is added to bring it into 0 to 9: 17 gives 7,
        // and -3 gives 7 as well.
        const std::int32_t mark = d.tails ? ((n % 10) + 10) % 10 : n;
        if (mark >= 0 && mark < 100) drawn[static_cast<std::size_t>(mark)] = true;
      }
      cell(r, 0) = std::to_string(r);
      cell(r, 1) = std::to_string(rec[0]);
      cell(r, 2) = drawn_text;
    } else {
      cell(r, 1) = "预测期";
    }
    std::vector<std::int32_t> formula_numbers;  // right bankers, or wrong kills
    std::array<bool, 100> flagged{};
    for (int k = 1; k <= c; ++k) {
      const checked_series& cs = results[static_cast<std::size_t>(k - 1)];
      const std::size_t i = static_cast<std::size_t>(r - 1);
      const bool failed = cs.failed(i);
      const std::int32_t v = failed ? -1 : cs.values[i];
      row_results[static_cast<std::size_t>(k - 1)] = v;
      row_failed[static_cast<std::size_t>(k - 1)] = failed;
      if (failed) {
        failed_row = r;
        failed_formula = k;
      }
      std::string text = d.tails ? std::to_string(v) : num_two_digits(v);
      if (!forecast) {
        // The range test guards the index, as a formula may give other integers. Such a value
        // counts as not drawn, which makes a kill right and a banker wrong.
        const bool among = !failed && v >= 0 && v < 100 && drawn[static_cast<std::size_t>(v)];
        // A formula that failed predicts nothing, so it is never right.
        const bool right = !failed && (d.banker ? among : !among);
        if (right) {
          text += "    正确";
          ++right_count[static_cast<std::size_t>(k - 1)];
        }
        // Bankers list the right formulas, kills the others. A failed formula is never right, so a
        // kill tab counts it here although it flags no number.
        if (right == d.banker) formula_numbers.push_back(k);
        const bool flag_number = d.banker ? right : among;
        // Flags merge duplicates: two formulas wrongly killing 7 give a formula count of 2 and a
        // number count of 1. A flagged v was found in drawn, so it cannot be negative.
        if (flag_number && v <= largest_flagged) flagged[static_cast<std::size_t>(v)] = true;
      }
      cell(r, k + 2) = text;
    }
    cell(r, c + 3) = result_list(row_results, row_failed, request.list_order, d.tails);
    if (!forecast) {
      std::vector<std::int32_t> numbers;
      for (int n = 0; n <= largest_flagged; ++n)
        if (flagged[static_cast<std::size_t>(n)]) numbers.push_back(n);
      cell(r, c + 4) = std::to_string(formula_numbers.size());
      cell(r, c + 5) = numbered(formula_numbers, false);
      if (d.number_columns) {
        cell(r, c + 6) = std::to_string(numbers.size());
        cell(r, c + 7) = numbered(numbers, d.tails);
      }
    }
    if (progress) progress(r, w + 1);
  }
  cell(w + 3, 1) = "正确率";
  // The forecast row is not among the w judged draws. w is at least 1, because the start issue is
  // itself a draw.
  for (int k = 1; k <= c; ++k) cell(w + 3, k + 2) = hit_rate_text(right_count[static_cast<std::size_t>(k - 1)], w);

  // 0 means that no formula failed, as formulas are numbered from 1. Grid row r belongs to index r
  // - 1 of the errors.
  if (failed_formula != 0) {
    const checked_series& cs = results[static_cast<std::size_t>(failed_formula - 1)];
    g.message = "第" + std::to_string(failed_formula) + (d.banker ? "条公式有误:" : "条公式有误：") +
                cs.errors[static_cast<std::size_t>(failed_row - 1)];
  }
  return g;
}

}  // namespace tesmira

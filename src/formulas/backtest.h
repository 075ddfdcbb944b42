#pragma once
// The back-test of a banker/kill scheme: the first C formulas of a scheme
// evaluated on every draw from a start issue to the last and on the next,
// not yet drawn one; each result judged against the draw, counted, and laid
// out as the grid of the scheme's tab.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/checked_series.h"

namespace tesmira {

struct app_context;
class t_s_dm;

// The scheme families in the page's tab order: five file-backed ones, then
// the self-defined kill, whose schemes come from a file the user loads.
enum class scheme_tab : int { hmsh = 0, lmsh, hmtd, fqtd, hmsw, selfsh };

// "hmsh", "lmsh", ...: the key that names a family's controls and files.
std::string_view scheme_key(scheme_tab t);
std::optional<scheme_tab> scheme_tab_of_key(std::string_view key);
// Banker tabs (定胆) count right numbers; kill tabs wrongly killed ones.
bool is_banker(scheme_tab t);
// Whether the tab tests the special numbers.
bool tests_special(scheme_tab t);

// The back-test of one of the five file-backed families (the self-defined
// kill has its own, in self_kill.h).
struct backtest_request {
  scheme_tab tab = scheme_tab::hmsh;
  std::vector<std::string> formulas;  // the C formulas tested, in order
  std::int32_t start_issue = 0;
  int list_order = 0;  // 0 常规显示, 1 按频率从低到高, 2 按频率从高到低
};

struct backtest_grid {
  std::vector<std::vector<std::string>> cells;  // row-major, every row of every column
  int history_rows = 0;                         // w: the draws from the start issue on
  int formula_count = 0;                        // C
  // The box shown after the run when a formula failed (the last failure
  // met, rows top to bottom, formulas left to right), else empty.
  std::string message;
  int columns() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
  // A grid of the run's w draws (rows 0 .. w + 3) by `cols` empty cells.
  static backtest_grid sized(int w, int formulas, int cols) {
    backtest_grid g;
    g.history_rows = w;
    g.formula_count = formulas;
    g.cells.assign(static_cast<std::size_t>(w + 4), std::vector<std::string>(static_cast<std::size_t>(cols)));
    return g;
  }
  std::string& cell(int row, int col) { return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
};

// The issues the start lists offer: every draw of the store in order,
// without the in-memory forecast and test rows.
std::vector<std::int32_t> backtest_start_issues(const t_s_dm& store);
// The item a start list selects among `count`: the 50th draw from the end,
// the first when there are fewer.
int backtest_start_index(int count);

// Runs the back-test on ctx's history. The store is left exactly as it was
// found: the run's own forecast row is gone afterwards, a forecast row the
// user had made is back with its numbers, and the cursor is on its issue.
// Throws std::invalid_argument when the start issue is no draw of the store.
// Without formulas the grid holds its fixed columns only. `progress` is told each row done (1 .. w + 1).
backtest_grid run_backtest(app_context& ctx, const backtest_request& request,
                           const std::function<void(int row, int rows)>& progress = {});

// What every back-test evaluates: the formulas on every draw from the start
// issue to the last and on a forecast row of zeros after it (series index
// w), each parsed once. The store is left exactly as it was found: the
// run's forecast row is gone, a forecast row the user had made is back, the
// cursor is on its issue. Throws std::invalid_argument when the start issue
// is no draw of the store.
struct backtest_values {
  int start_record = 0;  // the record of the start issue
  int history_rows = 0;  // w
  std::vector<checked_series> series;
};
backtest_values evaluate_from(app_context& ctx, const std::vector<std::string>& formulas, std::int32_t start_issue);

// 正确率 of `right` right predictions among `judged` draws: the share in
// permille, rounded half up, shown as a percentage in its shortest form
// (66.7, 100, 0); empty when nothing was judged.
std::string hit_rate_text(int right, int judged);

}  // namespace tesmira

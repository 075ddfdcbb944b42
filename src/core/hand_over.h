#pragma once
// Handing a per-draw series to the indicator analysis window. Every opener
// goes through hand_over: the series is written into the test column of every
// record (through the work-column setter, so a kind with more than nine
// numbers keeps its numbers), the value range follows one rule, the cursor
// goes 36 draws before the last draw, the caption and what the series came
// from are named, and the window is shown in one of its three modes. The
// window only reads the result.
//
// The scratch hand-over (an opener with rows of its own, not one per draw)
// swaps the history for those rows in memory while the window is open and
// puts the history back exactly as it was afterwards: the data transform in
// force, the forecast row, every work column and the cursor.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/draw_store.h"

namespace tesmira {

struct app_context;

// What the window shows: set by the hand-over, read by the window's show.
struct analysis_handover {
  std::string caption;
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  // What the series came from: one of the two, or neither for a series an
  // opener computed in another way.
  std::string indicator_code;
  std::string formula;
  // False when the opener leaves the analysed code and formula as they stand
  // (the value dialogs' 过滤助手 analyses exactly what they hold).
  bool names_series = true;
  // The draw the opener stood on before the hand-over moved the cursor; none
  // on a scratch history, which puts the whole history back by itself. The
  // window's scrolling moves the shared cursor: whenever the window leaves
  // the screen, the cursor goes back to this draw.
  std::optional<std::int32_t> entry_issue;
};

// Smallest and largest value of a series (9999999 / -999 when empty, as the
// openers start their search).
struct series_bounds {
  std::int32_t low = 9999999;
  std::int32_t high = -999;
};

// The default range: smallest .. largest, equal bounds (a constant series, or
// none at all) widened to low .. low + main_count - 1.
void default_range(const series_bounds& b, std::int32_t main_count, std::int32_t& low, std::int32_t& high);

// Writes values[i] into the test column of record i + 1 from the first record
// on (no more records than values, no more values than records) and returns
// their bounds. The store ends in the key state; the cursor is left to the
// caller (place_analysis_cursor).
series_bounds write_test_column(t_s_dm& store, const std::vector<std::int32_t>& values);

// The last record, then 36 back (the first record with fewer than 37).
void place_analysis_cursor(t_s_dm& store);

// The series of a key or formula over every draw of the history, or the
// evaluator's message ("公式有误:" + its text) at the first draw it fails on.
struct series_result {
  bool ok = false;
  std::vector<std::int32_t> values;
  std::string message;
};
// A long series (an omission key over a long history) runs for seconds:
// `slow` is called once as soon as the work has taken longer than
// slow_after_ms, so the caller can put up the wait banner.
struct slow_work {
  std::function<void()> slow;
  std::uint64_t slow_after_ms = 300;
};
series_result evaluate_series(app_context& ctx, const std::string& formula, const slow_work& notice = {});

struct range_override {
  std::int32_t low = 0;
  std::int32_t high = 0;
};

// The two range edits of the indicator-management page: a range when both,
// trimmed, hold text (their integer values as typed, unordered), nothing when
// either is empty. Text that is no integer raises conversion_error.
std::optional<range_override> range_from_edits(const std::string& from, const std::string& to);

// The scratch history: while it lives, draw_store holds the rows handed to
// it (file name database/addition.rec, nothing read from or written to any
// file); when it ends, draw_store is exactly what it was before.
struct scratch_row {
  std::int32_t issue = 0;
  std::int32_t value = 0;
  std::vector<std::int32_t> numbers;  // copied into fields 1 .. when given
};
class scratch_history {
 public:
  explicit scratch_history(app_context& ctx);
  ~scratch_history();
  scratch_history(const scratch_history&) = delete;
  scratch_history& operator=(const scratch_history&) = delete;

  // Rows must come in ascending issue order without repeats (the window finds
  // draws again by bisection on the issue); a row that breaks the order is
  // dropped and counted.
  void add_row(const scratch_row& row);
  int dropped() const { return dropped_; }
  // Range (given, else the default rule over the rows), cursor, caption;
  // neither code nor formula.
  analysis_handover finish(const std::string& caption, std::optional<range_override> range = {});
  // Puts the history back now (the destructor does nothing afterwards).
  void restore();

 private:
  app_context& ctx_;
  t_s_dm saved_;
  series_bounds bounds_;
  int dropped_ = 0;
  bool restored_ = false;
};

// --- the one hand-over of every opener ---------------------------------------

// The three ways the window is shown.
enum class analysis_show {
  embedded,  // in the main window's sheet; returns at once
  modal,     // over the opener, on the history itself; returns when it closed
  scratch,   // modally on the opener's own rows; the history back afterwards
};

// The analysis window as an opener sees it; the program fills it in once
// every window exists. An unset show function shows nothing.
struct analysis_window_port {
  std::function<void(const analysis_handover&)> show_embedded;
  std::function<void(const analysis_handover&)> show_modal;
  // Step 5 of the contract: the shared analysed code and formula (set, or
  // both cleared); not called when the opener keeps them.
  std::function<void(const std::string& code, const std::string& formula)> name_series;
  bool can_show(analysis_show how) const {
    return static_cast<bool>(how == analysis_show::embedded ? show_embedded : show_modal);
  }
};

// Where the series comes from.
struct formula_series {
  std::string text;      // a key or a formula, evaluated on every draw
  bool by_code = false;  // named as the indicator code, else as the formula
};
// A value computed at the current draw (which the function may walk away
// from: every draw is found again by its place).
using per_draw_series = std::function<std::int32_t(app_context&)>;
// One value per record, from the first.
using values_series = std::vector<std::int32_t>;
// Rows of the opener's own (the scratch mode): ascending issues, no repeats.
using scratch_rows = std::vector<scratch_row>;

struct handover_request {
  std::string caption;
  analysis_show show = analysis_show::embedded;
  std::variant<formula_series, per_draw_series, values_series, scratch_rows> series;
  // The given range, else the default rule.
  std::optional<range_override> range;
  // Keep the analysed code and formula as they stand instead of naming the
  // series (a formula names itself, anything else clears both).
  bool keep_analysed = false;
  // Back on the draw that was current before, once the window is shown
  // (embedded) or closed (modal).
  bool back_to_entry_draw = false;
  slow_work notice;
};

// The whole contract in one call. A formula that fails on any draw gives its
// message and shows nothing, with the history untouched. Whatever ends the
// call (a return or an exception, also from the window), the cursor is where
// the request asks and a scratch history is gone again. `dropped` counts
// scratch rows that broke the issue order.
struct handover_result {
  bool ok = false;
  std::string message;
  analysis_handover handover;
  int dropped = 0;
};
handover_result hand_over(app_context& ctx, const handover_request& request, const analysis_window_port& window);

}  // namespace tesmira

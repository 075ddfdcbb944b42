#pragma once
// Handing a per-draw series to the indicator analysis window. Every opener
// goes through here: the series is written into the test column of every
// record (through the work-column setter, so a kind with more than nine
// numbers keeps its numbers), the value range follows one rule, the cursor
// goes 36 draws before the last draw, and the caption and what the series
// came from are named (the caller stores those into the shared
// analysed_indicator_code / analysed_formula). The window only reads the result.
//
// The scratch hand-over (an opener with rows of its own, not one per draw)
// swaps the history for those rows in memory and puts the history back
// exactly as it was afterwards: the data transform in force, the forecast
// row, every work column and the cursor.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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

// The whole contract for a series computed from a key or formula: evaluate,
// write, range (the given one when set, else the default rule), cursor, and
// the code or the formula (by_code chooses which is named). The series is evaluated whole before any record
// changes, so a failure leaves the history and the shared strings as they
// was.
struct handover_outcome {
  bool ok = false;
  std::string message;
  analysis_handover handover;
};
struct range_override {
  std::int32_t low = 0;
  std::int32_t high = 0;
};
handover_outcome hand_over_formula(app_context& ctx, const std::string& formula, bool by_code,
                                   const std::string& caption, std::optional<range_override> range = {},
                                   const slow_work& notice = {});

// The same for a series the opener computed itself (one value per draw),
// naming neither code nor formula.
analysis_handover hand_over_values(app_context& ctx, const std::vector<std::int32_t>& values,
                                   const std::string& caption, std::optional<range_override> range = {});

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

}  // namespace tesmira

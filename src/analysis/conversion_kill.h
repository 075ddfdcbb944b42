#pragma once
// 转换法杀号: the conversion chains of one indicator over the history, the
// conversion table, the reverse calculation of the indicator values that give
// wanted conversions, the export of one column, and the kill back-test.
//
// Conversion s + 1 of a row is the number of distinct conversion-s values in
// the rows before it, back to its own last equal value (all of them when it
// has none). That is the row's value's place in the list of values ordered by
// their last occurrence, most recent first, so each level keeps that list and
// every cell costs one look-up in it instead of a scan back over the history.
// A row's hypothetical successor (the reverse calculation, the kill votes)
// is read off the same lists, one chain per candidate value for the whole
// row rather than one per conversion and candidate.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

struct app_context;

inline constexpr int conversion_levels = 200;
inline constexpr int conversion_table_cols = 209;
inline constexpr int kill_result_cols = 13;

// The candidates of a reverse look-up run from 0 to at least this value.
inline constexpr std::int32_t conversion_candidate_floor = 40;
// ... and to at most this one. Every indicator of the lists stays far below
// it on any kind (numbers lie in 0 .. 49, the largest, 极和, is at most 98);
// a history holding numbers no kind has could otherwise ask for chains of
// billions of candidates.
inline constexpr std::int32_t conversion_candidate_limit = 999;

// --- the indicator lists ------------------------------------------------------------

struct conversion_indicator {
  std::string_view key;
  std::string_view name;
};

// The 42 indicators of 被转换指标 and 要杀号指标, in list order.
std::span<const conversion_indicator> conversion_indicators();
const conversion_indicator* find_conversion_indicator(std::string_view key);
// The list item: the key padded with blanks to 20 characters, then the name.
std::string conversion_indicator_item(const conversion_indicator& i);
// An item's key (its trimmed text up to the first blank) and name (the rest,
// leading blanks removed).
std::string item_key(std::string_view item);
std::string item_name(std::string_view item);

// --- the chains -----------------------------------------------------------------------

// Level 0 is the indicator value, level s (1 .. levels) conversion s, per row
// (rows counted from 0 here).
class conversion_chains {
 public:
  conversion_chains() = default;
  explicit conversion_chains(std::vector<std::int32_t> values, int levels = conversion_levels);

  int rows() const { return rows_; }
  int levels() const { return levels_; }
  std::int32_t at(int row, int level) const {
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(levels_ + 1) +
                  static_cast<std::size_t>(level)];
  }
  // The largest indicator value, and with it the last reverse candidate
  // (conversion_candidate_floor .. conversion_candidate_limit).
  std::int32_t largest_value() const { return largest_; }
  std::int32_t last_candidate() const;

 private:
  int rows_ = 0;
  int levels_ = 0;
  std::int32_t largest_ = 0;
  std::vector<std::int32_t> cells_;
};

// The recency lists of every level after a given row: what a row that came
// next would see.
class conversion_state {
 public:
  explicit conversion_state(int levels);
  // Takes in the row whose values are given (level 0 .. levels).
  void take_row(std::span<const std::int32_t> row);
  // The conversion at level + 1 of a value v at level `level` in a next row.
  std::int32_t next_conversion(int level, std::int32_t v) const;
  // chains[k][s]: level s (0 .. depth) of a next row with indicator value k,
  // for k = 0 .. last_candidate.
  void next_chains(std::int32_t last_candidate, int depth, std::vector<std::int32_t>& out) const;
  int levels() const { return static_cast<int>(lists_.size()) - 1; }

 private:
  // lists_[s]: the level-s values seen, most recent first; at_[s][x]: the
  // place of a (non-negative, small) value x in lists_[s], for levels >= 1.
  std::vector<std::vector<std::int32_t>> lists_;
  std::vector<std::vector<std::int32_t>> at_;
};

// The message for chains whose indicator values run past
// conversion_candidate_limit, which the reverse calculation and the kill
// back-test refuse; "" when every value is within it.
std::string conversion_value_fault(const conversion_chains& chains);

// --- the conversion table -------------------------------------------------------------

// The table of the whole history as the grid sg_zhb1 shows it: a header row,
// then one row per record.
struct conversion_table {
  std::string name;                     // the indicator's name, header of column 2
  std::vector<std::string> issues;      // column 0 per record
  std::vector<std::string> numbers;     // column 1 per record
  conversion_chains chains;

  int row_count() const { return static_cast<int>(issues.size()) + 1; }
  int col_count() const { return conversion_table_cols; }
  std::string text(int c, int r) const;
};

// Column 0 of a record: its issue, or "预测区" for the forecast row.
std::string conversion_issue_text(std::int32_t issue);

// The values of `key` on every record of draw_store and their chains. The
// cursor is where it was.
conversion_table build_conversion_table(app_context& ctx, std::string_view key, std::string_view name);

// --- the reverse calculation ----------------------------------------------------------

// The wanted values of 此列的预测期取值: trimmed, then blank-separated integers;
// conversion_error on a part that is no integer.
std::vector<std::int32_t> parse_wanted_values(std::string_view text);
// 对应指标值 for column item c (0 = the indicator value, c = conversion c): for
// each wanted value, the first candidate indicator value of a next row whose
// level c equals it, followed by a blank; nothing for a value none gives.
std::string reverse_values_text(const conversion_chains& chains, int item, const std::vector<std::int32_t>& wanted);

// --- the export -----------------------------------------------------------------------

// The lines of the export of column item c: column 0 + 4 blanks + the column,
// the header row first (UTF-8).
std::vector<std::string> export_lines(const conversion_table& t, int item);
// Writes the lines (GBK, CR LF, replacing the file atomically).
void write_export(const std::string& path, const std::vector<std::string>& lines);

// --- the kill back-test ---------------------------------------------------------------

// The work table over a range of records: its chains are counted within the
// range only.
struct kill_work_table {
  std::string name;                    // the indicator's name
  std::string special_name;            // the special group's name, "" without special numbers
  bool has_special = false;
  std::vector<std::string> issues;     // column 0
  std::vector<std::string> mains;      // column 1
  std::vector<std::string> specials;   // column 2
  conversion_chains chains;            // column 3 (level 0) and 4 .. 203
  int rows() const { return chains.rows(); }
};

// Records first .. last (1-based store positions, first <= last) of draw_store.
kill_work_table build_kill_table(app_context& ctx, std::string_view key, std::string_view name, int first, int last);

// The records of the range 分析期数 from .. to, both issues as typed; a
// message instead when either is no issue of the store or the end lies
// before the start.
struct kill_range {
  int first = 0;
  int last = 0;
  std::string fault;
};
kill_range resolve_kill_range(app_context& ctx, std::string_view from, std::string_view to);
// The message for conversions p1 .. p2 outside 1 .. 200, "" when both fit.
std::string kill_parameter_fault(std::int32_t p1, std::int32_t p2);

struct kill_result {
  // The grid sg_shaccozhb1: header, one row per draw of the range, 预测期, 正确率.
  std::vector<std::array<std::string, kill_result_cols>> cells;
  int correct = 0;
  int judged = 0;
  int row_count() const { return static_cast<int>(cells.size()); }
  const std::string& text(int c, int r) const;
};

// The back-test with the conversions p1 .. p2 (1 .. 200; p1 > p2 votes for
// nothing). `step` is called once per row of the range.
kill_result run_conversion_kill(const kill_work_table& work, int p1, int p2,
                                const std::function<void(int done)>& step = {});

// The literal kill text of one row's votes (绝杀：k(count),... 普杀：...) and
// position text, for the given per-candidate counts and voting conversions.
std::string kill_text(std::span<const int> absolute, std::span<const int> ordinary);
std::string position_text(std::span<const int> absolute_positions, std::span<const int> ordinary_positions);

}  // namespace tesmira

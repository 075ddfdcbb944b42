#pragma once
// The red result list's logic without widgets: pages of 10,000 rows, the
// texts of the page, the result text file (save and a checked load), the
// print file, adding / deleting / editing rows, 滤除组号 by the removal mark,
// the prize check with its stable sort, and the map back through the data
// transform. Result numbers and pages are 1-based.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "combine/result_store.h"

namespace tesmira {

struct app_context;

inline constexpr std::int32_t results_per_page = 10'000;

// --- paging -------------------------------------------------------------------
// ceiling(count / 10,000); 0 for an empty list.
std::int32_t result_page_count(std::int32_t count);
// "第" + page + "页/ " + page count + "页".
std::string result_page_label(std::int32_t page, std::int32_t page_count);
struct result_page_rows {
  std::int32_t first = 1;
  std::int32_t last = 0;  // last < first: the page shows only its header
};
result_page_rows rows_of_page(std::int32_t page, std::int32_t count);
std::int32_t first_result_page();
std::int32_t prior_result_page(std::int32_t page);
std::int32_t next_result_page(std::int32_t page, std::int32_t count);
// Page 1 for an empty list.
std::int32_t last_result_page(std::int32_t count);

// "超强组号  已得到符合条件的红号组有" + count + "个".
std::string result_status_text(std::int32_t count);
// "投注结果：共" + count + "注".
std::string result_total_text(std::int32_t count);
// Column titles: "序号", group_name + 1 .. K, "中奖号个数" (K + 2 texts).
std::vector<std::string> result_header_texts(int main_count, const std::string& group_name);
// "第" + n + "条".
std::string result_number_text(std::int32_t n);
// The grid texts of one page: row 0 the header, then one row per result of
// the page ("第n条", the numbers as two digits, the hit count); K + 2 columns.
std::vector<std::vector<std::string>> result_page_texts(const result_store& results, std::int32_t page,
                                                        const std::string& group_name);

// --- files --------------------------------------------------------------------
// The save dialog's name with ".txt" appended unless it contains ".txt".
std::string with_result_extension(const std::string& name);
void save_results(const std::string& path, const result_store& results);

// A loaded file that holds a line which is not K distinct numbers of the
// kind's range; the list is left unchanged.
class result_file_error : public std::runtime_error {
 public:
  result_file_error(std::int32_t line, const std::string& message);
  std::int32_t line() const { return line_; }

 private:
  std::int32_t line_;
};
// Reads every line first and replaces the rows only when all are sound: each
// non-blank line must start with K integers, distinct, in min .. max (the
// rest of the line is ignored). Rows keep the order of the file and of the
// line; more rows than results.row_limit refuse the file as well. io_error
// when the file cannot be read.
void load_results(const std::string& path, result_store& results, int main_count, int number_min, int number_max);
// The refusal of a file with more rows than the list's row limit (or than
// memory holds), naming the line where the load stopped.
std::string result_file_limit_message(std::int32_t line, std::int32_t loaded, std::int32_t limit);

// The print file temppadnote.txt in the program's folder.
std::string print_file_path(const std::string& app_dir);
// Its lines: the title line, then "第r条" padded to 12 GBK bytes and each
// number as six blanks and two digits.
std::vector<std::string> print_lines(const result_store& results);
void write_print_file(const std::string& path, const result_store& results);

// --- editing ------------------------------------------------------------------
// "01-05-12-20-28-33" for the row.
std::string combination_edit_text(const result_store& results, std::int32_t row);
// Splits at "-": the first K − 1 parts and the rest, each trimmed and
// converted (conversion_error for a part that is not an integer).
std::vector<std::uint8_t> parse_combination_text(const std::string& text, int main_count,
                                                 std::string_view label = {});
// A new last row in the order given, hit 0.
void add_result_row(result_store& results, const std::vector<std::uint8_t>& numbers);
void replace_result_row(result_store& results, std::int32_t row, const std::vector<std::uint8_t>& numbers);
// Later rows move up whole (numbers and hit byte).
void delete_result_row(result_store& results, std::int32_t row);

// --- 滤除组号 ------------------------------------------------------------------
struct exclude_outcome {
  std::string message;       // non-empty: a bad line; nothing removed
  std::int32_t removed = 0;
};
// Zeroes every hit byte, marks (199) the rows equal to a line's numbers
// position by position, then drops the marked rows keeping the others'
// order. Number m of a trimmed line is its characters 3m − 2 .. 3m − 1,
// trimmed. A blank part: "第" + line + "行号码组有误，请正确填入".
exclude_outcome remove_listed_rows(result_store& results, const std::vector<std::string>& lines);
// Drops the rows whose hit byte is the removal mark, keeping the order.
std::int32_t remove_marked_rows(result_store& results);

// --- prize check --------------------------------------------------------------
// Hits of every row against the draw's K main numbers, then a stable sort by
// hits, most first (neighbour exchanges from the end only on strictly fewer).
void prize_check(result_store& results, const std::vector<std::int32_t>& draw_numbers);

// --- map back through the data transform -----------------------------------
// Number n of every row becomes map[n]; each row is then sorted ascending.
void map_results_back(result_store& results, const std::array<std::int32_t, 50>& map);

// --- the commands that reach the draw history --------------------------------
// 加到预测区: the row becomes the forecast row (issue 9999999, in memory):
// fields 1 .. K its numbers, K + 1 := 1, K + 2 := 2; an existing forecast row
// is overwritten.
void set_forecast_row(app_context& ctx, const result_store& results, std::int32_t row);
// 对奖 against the draw with this issue; the cursor of draw_store is returned
// where it was. An issue that is not in the history is refused: the message,
// and nothing changes.
std::string prize_check_issue(app_context& ctx, result_store& results, std::int32_t issue);
inline constexpr const char* no_transform_message = "当前没有进行数据变换，没有可以恢复的原始号码";
// 恢复到原始投注结果: only while a transform is in force (transform_mode != 0
// and its map store holds a record); else no_transform_message.
std::string map_back_through_transform(app_context& ctx, result_store& results);

}  // namespace tesmira

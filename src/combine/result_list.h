#pragma once
// The red result list's logic without widgets: pages of 10,000 rows, the
// texts of the page, the result text file (save and a checked load), the
// print file, adding / deleting / editing rows, 滤除组号 by the removal mark,
// the prize check with its stable sort, and the map back through the data
// transform. Result numbers and pages are 1-based.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "combine/result_store.h"
#include "core/temporary_files.h"
#include "platform/text_file.h"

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
void save_results(const std::string& path, const result_store& results);

// --- the check of a ticket ------------------------------------------------------
// The one check of a ticket's numbers, wherever they come from (a line of a
// loaded result file, 添加组号, 修改组号 of every list): each number in
// low .. high, none twice. "" for a sound ticket, else its fault naming the
// numbers: "号码34不在1到33之间", "号码01重复" (`what` in place of 号码: 红号,
// 蓝号 …).
std::string ticket_fault(std::span<const std::int32_t> numbers, std::int32_t low, std::int32_t high,
                         std::string_view what = "号码");
// "应为6个1到33之间互不相同的号码".
std::string ticket_rule(int count, std::int32_t low, std::int32_t high);
// What an editor tells of typed numbers that fail the check: the fault and
// the rule, "红号02重复，应为6个1到33之间互不相同的号码"; "" when sound.
std::string ticket_message(std::span<const std::int32_t> numbers, std::int32_t low, std::int32_t high,
                           std::string_view what);

// --- the files of the ticket lists ------------------------------------------
// The files of every list of tickets (the main list, the two-zone list, the
// 副区 pairs) are read one way. A row as written takes 3 bytes a number and
// its line end; another writer may space wider or note something after the
// numbers: list_line_bytes a row is room enough, and a file larger than the
// rows the list can hold could take is no such list, refused (file_too_large)
// before a byte of it is read. Within that the file is read line by line in
// bounded memory, each line's first list_line_held bytes seen: more than any
// row's numbers take, and a line longer than that is refused by its length
// (read_list_file).
inline constexpr std::uint64_t list_line_bytes = 64;
inline constexpr std::size_t list_line_held = std::size_t{64} << 10;
// The main list holds its row_limit rows. The two-zone list and the 副区
// pairs hold far fewer: pairing makes at most 50,000 tickets and the 副区
// filter a few thousand pairs, rows added by hand come one at a time. A
// million rows (files of 64 MB, as far as their files were ever read) hold
// every list of them a user can make.
inline constexpr std::int64_t zone_list_row_limit = std::int64_t{1} << 20;
std::uint64_t list_file_limit(std::int64_t rows);
// A word that is no number, as the box names it: its first 16 bytes, the
// bytes that are no text by their codes, "“\x00\x00”不是号码".
std::string not_a_number_fault(std::string_view word, bool utf8);

// A loaded file none of whose rows could be taken (or past the list's row
// limit); the list is left unchanged.
class result_file_error : public std::runtime_error {
 public:
  result_file_error(std::int64_t line, const std::string& message);
  std::int64_t line() const { return line_; }

 private:
  std::int64_t line_;
};
// The lines of a loaded file that were not taken, with why.
struct refused_line {
  std::int64_t line = 0;
  std::string fault;
};
struct result_load_report {
  std::int32_t loaded = 0;
  std::int32_t refused = 0;
  // The first refused lines (at most refused_lines_named), in file order.
  std::vector<refused_line> first_refused;
  // Told of every refused line as it is met, where a reader must name them
  // all (a command-line run); none for a box, which names the first few.
  std::function<void(const refused_line&)> each_refused;
};
inline constexpr std::size_t refused_lines_named = 5;
// Each non-blank line must start with K integers that pass ticket_fault (the
// rest of the line is ignored; one more number is not; see read_list_file
// and list_line_numbers). A list saved by an
// earlier build or written by an editor may hold a line that does not: such
// lines are left out and named, the others load, in the order of the file
// and of the line. When no line could be taken the list is unchanged and
// result_file_error names the lines; more rows than results.row_limit refuse
// the file whole as well. io_error when the file cannot be read, or is larger
// than list_file_limit(results.row_limit). `each_refused`, when given, is
// told of every line left out (see result_load_report).
result_load_report load_results(const std::string& path, result_store& results, int main_count, int number_min,
                                int number_max, std::function<void(const refused_line&)> each_refused = {});
// The box of a load that left lines out: which lines, why, what a line must
// hold (`rule`, as ticket_rule gives it) and how many rows were loaded (""
// when every line was taken).
std::string result_load_message(const result_load_report& report, const std::string& rule);
// One refused line more in the report (the first few keep their faults).
void note_refused_line(result_load_report& report, std::int64_t line, std::string fault);
// Every line of the list file at `path` for a list of at most `rows` rows
// (see for_each_text_line); io_error when it cannot be read. A line longer
// than list_line_held is no row whatever its held bytes spell (cut there,
// its numbers would read as another ticket): it is noted in `report` by its
// length and never handed to `take`.
void read_list_file(const std::string& path, std::int64_t rows, result_load_report& report,
                    const std::function<void(const text_line&)>& take);
// The first `count` numbers of a list line (blank- or tab-separated) into
// `numbers`: "" when the line begins with them and no number follows them
// (text after them is a note, skipped), else the fault: "号码少于6个",
// "“x”不是号码" (not_a_number_fault), "号码多于6个" (a file of another kind,
// six numbers read on a five-number kind, would otherwise load cut short).
std::string list_line_numbers(const text_line& line, int count, std::span<std::int32_t> numbers);
// The refusal of a file with more rows than the list's row limit (or than
// memory holds), naming the line where the load stopped.
std::string result_file_limit_message(std::int64_t line, std::int64_t loaded, std::int64_t limit);

// --- the printable list ----------------------------------------------------------
// Its lines: the title line ("记录号", then each number's column titled by
// its group name and its place, 红号一 .. 红号六), then "第r条" padded to 12
// columns and each number as six blanks and two digits.
std::vector<std::string> print_lines(const result_store& results, const std::string& group_name);
// The title line of the printable lists: "记录号" and one title a column.
std::string print_title_line(const std::vector<std::string>& titles);
// "一" .. "十四": a column's place as the printable list names it.
std::string chinese_place(int n);
// The printable list is read in the desktop's text viewer, which reads
// UTF-8: each print is a fresh file temppadnote-XXXXXX.txt in the system's
// temporary folder, so no file of the user's is written over. The file is
// listed in `made`, which removes it when the run ends. Returns its path;
// io_error when it cannot be written.
std::string write_print_file(const std::vector<std::string>& lines, temporary_files& made);

// --- editing ------------------------------------------------------------------
// "01-05-12-20-28-33" for the row.
std::string combination_edit_text(const result_store& results, std::int32_t row);
// Splits at "-": the first K − 1 parts and the rest, each trimmed and
// converted (conversion_error for a part that is not an integer).
std::vector<std::int32_t> parse_combination_text(const std::string& text, int main_count,
                                                 std::string_view label = {});
// A new last row in the order given, hit 0 (numbers that passed ticket_fault).
void add_result_row(result_store& results, const std::vector<std::int32_t>& numbers);
void replace_result_row(result_store& results, std::int32_t row, const std::vector<std::int32_t>& numbers);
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
// Hits of every row against the draw's K main numbers, each number of the row
// counted once however often it stands there (a row an earlier build let in
// may repeat one), then a stable sort by hits, most first (neighbour exchanges from the end only on strictly fewer).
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

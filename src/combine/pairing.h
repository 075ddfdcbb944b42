#pragma once
// The two-zone tickets of the combination page: the main-zone results paired
// with the special results (in order, at random or every with every), random
// complete tickets, the prize check by the level table with a stable sort,
// and the ticket list's texts, files and edits.
//
// The ticket table grows with its rows; a row has room for the widest kind
// (7 + 7 numbers), so no kind's special numbers are cut off.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "combine/result_list.h"
#include "combine/result_store.h"
#include "combine/secondary_filter.h"

namespace tesmira {

struct app_context;

inline constexpr int max_ticket_numbers = 14;
// Pairing refuses to make more tickets than this.
inline constexpr std::int64_t two_zone_pairing_limit = 50'000;

struct two_zone_row {
  // Main numbers (ascending), then the special numbers.
  std::array<std::uint8_t, max_ticket_numbers> numbers{};
  // Of the last prize check: 0 none, 1 .. 6 一等奖 .. 六等奖 (a 6 + 1 kind
  // only), and the main and special numbers the ticket matched.
  std::uint8_t level = 0;
  std::uint8_t main_hits = 0;
  std::uint8_t special_hits = 0;
  friend bool operator==(const two_zone_row&, const two_zone_row&) = default;
};

// What the pages of the special zones and the ticket tab share.
struct special_zone_state {
  std::vector<special_pair> special_results;
  std::vector<two_zone_row> two_zone_rows;
  // The values 取值 last confirmed on the blue / secondary custom tabs.
  tseqlist blue_custom_pick_list;
  tseqlist secondary_custom_pick_list;
};

enum class pairing_style { ordered, random, full, none };
// "顺序匹配", "随机匹配", "全组合匹配"; any other text pairs nothing.
pairing_style pairing_style_of(std::string_view text);

// Tf_zh.b_kszhClick without the window. Returns the refusal's message (the
// rows unchanged) or "" with the rows replaced.
std::string pair_zones(const result_store& main_results, const std::vector<special_pair>& specials,
                       int special_count, pairing_style style, const std::string& special_group_name,
                       std::mt19937& random, std::vector<two_zone_row>& rows);

// 机选组号: `count` tickets of 1 .. main_max and 1 .. special_max; the array
// of main numbers is shuffled further for every ticket; the special numbers
// are distinct and ascending.
std::vector<two_zone_row> random_tickets(int count, int main_count, int main_max, int special_count,
                                         int special_max, std::mt19937& random);
// The count typed into me_zh_jxzh: 10 when blank (conversion_error when not an integer).
int random_ticket_count(std::string_view text);

// "超强组号  已得到双区组合数有" + count + "个".
std::string two_zone_status_text(std::size_t count);

// The level of h main and t special matches. A ticket that matches its
// special number (or, in a kind with two, one or both of them) counts as a
// special match.
int prize_level(int main_hits, int special_hits);
// "未中奖", "一等奖" .. "六等奖".
std::string prize_level_name(int level);
// The level table is the 6 + 1 one; for any other shape it would name
// prizes that kind does not have (a 5 + 2 full match would read 三等奖), so
// those kinds are shown their hits instead.
bool prize_table_fits(int main_count, int special_count);
// "5+2": the hits of a row.
std::string hits_text(const two_zone_row& row);
// Writes every row's hits (each number of a row counted once, however often
// it stands there) and, where the table fits, its level; then sorts
// the rows by level (1 .. 6, then the rows without a prize), or without the
// table by main hits and then special hits, most first; equal rows keep their
// order. Returns the count per level (index 0: no prize; every row when the
// table does not fit).
std::array<std::int32_t, 7> check_prizes(std::vector<two_zone_row>& rows, int main_count, int special_count,
                                         const std::vector<std::int32_t>& drawn_main,
                                         const std::vector<std::int32_t>& drawn_special);
// The summary line of m_reward.
std::string prize_summary(const std::array<std::int32_t, 7>& counts);
// The summary line without the table: each hit pattern of the (checked and
// sorted) rows with its count, "5+2:1个;5+1:3个;…", most hits first.
std::string hits_summary(const std::vector<two_zone_row>& rows);

// The grid: the header ("序号", the main group name + 1 .. m, the special
// group name alone for one special number, else + its column number), then
// one row per ticket ("第r条" and the numbers as two digits); with
// `with_prize` one more column "中奖情况" with each row's level name, or its
// hits where the level table does not fit the kind.
std::vector<std::vector<std::string>> two_zone_texts(const std::vector<two_zone_row>& rows, int main_count,
                                                     int special_count, const std::string& main_group,
                                                     const std::string& special_group, bool with_prize);

// The print file's lines: the title line (the main group name and each
// column's place, 红号一 .. 红号六, then the special group name alone for one
// special number, else with its column's place, 副号六 副号七), then
// "第r条" padded to 12 columns, then per number six blanks and two digits.
std::vector<std::string> two_zone_print_lines(const std::vector<two_zone_row>& rows, int main_count,
                                              int special_count, const std::string& main_group,
                                              const std::string& special_group);
// The result text file's lines: each number as two digits and a blank.
std::vector<std::string> two_zone_result_lines(const std::vector<two_zone_row>& rows, int number_count);
// Lines of a result file: each non-blank line must begin with the kind's
// main_count numbers and special_count special numbers (the rest skipped,
// one number more is not: list_line_numbers), each zone passing
// ticket_fault. A line that does not is left out and noted
// in `report`; when no line could be taken, result_file_error naming them.
std::vector<two_zone_row> parse_two_zone_lines(const std::vector<std::string>& lines, int main_count,
                                               int main_min, int main_max, int special_count, int special_min,
                                               int special_max, result_load_report* report = nullptr);
// The same of the list file at `path`, read as every list file is
// (read_list_file: io_error, file_too_large for a file larger than
// `row_limit` rows could take); more sound rows than `row_limit` refuse the
// file whole with result_file_error.
std::vector<two_zone_row> load_two_zone_file(const std::string& path, int main_count, int main_min, int main_max,
                                             int special_count, int special_min, int special_max,
                                             result_load_report* report = nullptr,
                                             std::int64_t row_limit = zone_list_row_limit);
// What a line of the ticket list holds: "应为6个1到33之间互不相同的号码和1个1到16之间的号码".
std::string two_zone_rule(int main_count, int main_min, int main_max, int special_count, int special_min,
                          int special_max);
// The numbers of a typed ticket judged as its zones: "" or the editor's message.
std::string ticket_zones_message(const two_zone_row& row, int main_count, int main_min, int main_max,
                                 int special_count, int special_min, int special_max, std::string_view main_group,
                                 std::string_view special_group);

// The numbers of a "01-05-..." text: split at "-", each part trimmed and
// converted (conversion_error); `count` parts, the last taking the rest. With
// `whole` (one special number) the whole trimmed text is the number. A
// conversion error names `label`, the box the text was typed into.
std::vector<std::int32_t> parse_dashed_numbers(std::string_view text, int count, bool whole = false,
                                               std::string_view label = {});
// A ticket from the two texts of the edit dialog, both parsed before anything
// is stored (so a failure leaves no half-written row). A conversion error
// names the group of the text (红号, 蓝号 …).
two_zone_row parse_ticket(std::string_view main_text, std::string_view special_text, int main_count,
                          int special_count, std::string_view main_label = {},
                          std::string_view special_label = {});
// "01-05-12-20-28-33" and "07" (or "03-11") of a row, for the edit dialog.
std::string ticket_main_text(const two_zone_row& row, int main_count);
std::string ticket_special_text(const two_zone_row& row, int main_count, int special_count);

// 加到预测区 of the ticket tab: fields 1 .. m + s the row's numbers.
void put_ticket_forecast_row(app_context& ctx, const two_zone_row& row, int number_count);

}  // namespace tesmira

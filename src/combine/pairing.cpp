/*
 * Builds, judges and formats two-zone tickets, each a two_zone_row with its main numbers first and
 * its special numbers directly behind them. Rows come from pairing the two zones' results, from
 * random drawing, from text lines or from a typed ticket. check_prizes then writes the hits and
 * level into the rows and sorts them; the summaries and the table texts read those marks, so it
 * has to run before them. Zone sizes are clamped so that positions stay inside a row. The last
 * function puts a ticket into the draw history as the forecast row.
 */
#include "combine/pairing.h"

#include <algorithm>
#include <bitset>
#include <numeric>

#include "combine/result_list.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "platform/conversion.h"
#include "platform/gbk.h"

namespace tesmira {

namespace {

// A negative count becomes 0. std::clamp needs its lower bound to be no greater than its upper
// one, so high must not be negative.
int clamp_count(int n, int high) { return std::clamp(n, 0, high); }

}  // namespace

// The text must match exactly. Any other text gives none, with which pair_zones produces an empty
// list and no message.
pairing_style pairing_style_of(std::string_view text) {
  if (text == "顺序匹配") return pairing_style::ordered;
  if (text == "随机匹配") return pairing_style::random;
  if (text == "全组合匹配") return pairing_style::full;
  return pairing_style::none;
}

// Returns an empty string on success and a message on refusal. The new rows are collected in out
// and moved over at the end, so a refusal leaves the caller's rows as they were.
std::string pair_zones(const result_store& main_results, const std::vector<special_pair>& specials,
                       int special_count, pairing_style style, const std::string& special_group_name,
                       std::mt19937& random, std::vector<two_zone_row>& rows) {
  const std::int64_t p = main_results.count();
  const std::int64_t q = static_cast<std::int64_t>(specials.size());
  // Full pairing yields p * q rows, the other styles p rows, so the product counts only for full.
  // With 300 main rows and 200 specials, full would need 60000 rows while ordered needs 300. The
  // product is formed in 64 bits.
  if ((p * q > two_zone_pairing_limit && style == pairing_style::full) || p > two_zone_pairing_limit)
    return "双区组合后得到的注数不能超过50000条，请缩小过滤范围";
  if (p <= 0) return "主区没有过滤结果，请先在主区号码中得出过滤结果";
  if (q <= 0) return special_group_name + "没有过滤结果，请先得出" + special_group_name + "过滤结果";

  const int m = main_results.main_count();
  // A special_pair holds two numbers, so at most two are taken from it.
  const int s = clamp_count(special_count, 2);
  std::vector<two_zone_row> out;
  // i counts result rows from 1 and j counts specials from 0. The specials go to slots m and m +
  // 1, right behind the main numbers.
  auto add = [&](std::int32_t i, std::int64_t j) {
    two_zone_row row;
    for (int k = 1; k <= m; ++k) row.numbers[static_cast<std::size_t>(k - 1)] = main_results.number(i, k);
    const special_pair& sp = specials[static_cast<std::size_t>(j)];
    if (s >= 1) row.numbers[static_cast<std::size_t>(m)] = sp.first;
    if (s >= 2) row.numbers[static_cast<std::size_t>(m + 1)] = sp.second;
    out.push_back(row);
  };
  switch (style) {
    case pairing_style::ordered:
      out.reserve(static_cast<std::size_t>(p));
      // The specials are used in turn and start over at the end: with q = 3, rows 1 to 5 take
      // specials 0, 1, 2, 0, 1.
      for (std::int32_t i = 1; i <= p; ++i) add(i, (i - 1) % q);
      break;
    case pairing_style::random: {
      out.reserve(static_cast<std::size_t>(p));
      std::uniform_int_distribution<std::int64_t> pick(0, q - 1);
      // Each row draws independently, so one special may occur several times and another not at
      // all.
      for (std::int32_t i = 1; i <= p; ++i) add(i, pick(random));
      break;
    }
    case pairing_style::full:
      out.reserve(static_cast<std::size_t>(p * q));
      // The main row changes slowest: row 1 meets each special before row 2 begins.
      for (std::int32_t i = 1; i <= p; ++i)
        for (std::int64_t j = 0; j < q; ++j) add(i, j);
      break;
    case pairing_style::none:
      break;
  }
  rows = std::move(out);
  return {};
}

// Returns count tickets with ascending, distinct numbers in each zone, or none when count or the
// main range is not positive. Distinctness holds within one ticket only; two tickets may be equal.
std::vector<two_zone_row> random_tickets(int count, int main_count, int main_max, int special_count,
                                         int special_max, std::mt19937& random) {
  const int n_max = clamp_count(main_max, number_capacity);
  // A ticket cannot hold more distinct numbers than the range offers. Without this limit,
  // pool.end() - m below could point before the start of the pool.
  const int m = std::min(clamp_count(main_count, 7), n_max);
  const int s_max = clamp_count(special_max, number_capacity);
  const int s = std::min(clamp_count(special_count, 7), s_max);
  std::vector<int> pool(static_cast<std::size_t>(n_max));
  std::iota(pool.begin(), pool.end(), 1);
  std::vector<two_zone_row> rows;
  // Must come before the distribution, which would get the invalid range 0 .. -1 for an empty
  // pool.
  if (count <= 0 || n_max == 0) return rows;
  rows.reserve(static_cast<std::size_t>(count));
  std::uniform_int_distribution<int> position(0, n_max - 1);
  for (int r = 0; r < count; ++r) {
    // The pool is not reset between tickets. Swapping only reorders it, so it still holds each
    // number from 1 to n_max once and its last m entries are distinct.
    for (int i = 0; i < n_max; ++i) std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(position(random))]);
    two_zone_row row;
    std::vector<int> main(pool.end() - m, pool.end());
    std::sort(main.begin(), main.end());
    for (int k = 0; k < m; ++k) row.numbers[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(main[static_cast<std::size_t>(k)]);
    if (s > 0) {
      // Each further special number is drawn again until it differs from the ones before.
      std::uniform_int_distribution<int> special(1, s_max);
      std::vector<int> chosen;
      // The loop can end because s is no greater than s_max, so enough different numbers exist.
      while (static_cast<int>(chosen.size()) < s) {
        const int v = special(random);
        if (std::find(chosen.begin(), chosen.end(), v) == chosen.end()) chosen.push_back(v);
      }
      std::sort(chosen.begin(), chosen.end());
      for (int k = 0; k < s; ++k)
        row.numbers[static_cast<std::size_t>(main_count + k)] = static_cast<std::uint8_t>(chosen[static_cast<std::size_t>(k)]);
    }
    rows.push_back(row);
  }
  return rows;
}

// A blank text means 10 tickets. Zero and negative numbers pass here, and random_tickets answers
// them with an empty list.
int random_ticket_count(std::string_view text) {
  const std::string_view t = trimmed_view(text);
  return t.empty() ? 10 : to_int(t);
}

std::string two_zone_status_text(std::size_t count) {
  return "超强组号  已得到双区组合数有" + std::to_string(count) + "个";
}

// h is the count of main hits and t that of special hits. Some levels have two ways in: 5+0 and
// 4+1 both give 4, while 4+0 and 3+1 both give 5. A special hit with fewer than three main hits
// gives 6, and 3+0 gives nothing.
int prize_level(int h, int t) {
  const bool special = t >= 1;
  if (h == 6) return special ? 1 : 2;
  if (h == 5) return special ? 3 : 4;
  if (h == 4) return special ? 4 : 5;
  if (h == 3 && special) return 5;
  return special ? 6 : 0;
}

// A level outside 0 .. 6 reads as no prize instead of indexing past the table.
std::string prize_level_name(int level) {
  static const char* const names[] = {"未中奖", "一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖"};
  return level >= 0 && level <= 6 ? names[level] : names[0];
}

bool prize_table_fits(int main_count, int special_count) { return main_count == 6 && special_count == 1; }

std::string hits_text(const two_zone_row& row) {
  return std::to_string(row.main_hits) + "+" + std::to_string(row.special_hits);
}

// Marks each row, reorders the list and returns the number of rows per level, with rows without a
// prize under index 0. For zone sizes the prize table does not fit, each row gets level 0, so
// counts[0] is the whole list and the hits alone decide the order.
std::array<std::int32_t, 7> check_prizes(std::vector<two_zone_row>& rows, int main_count, int special_count,
                                         const std::vector<std::int32_t>& drawn_main,
                                         const std::vector<std::int32_t>& drawn_special) {
  std::array<std::int32_t, 7> counts{};
  const int m = clamp_count(main_count, 7);
  const int s = clamp_count(special_count, 7);
  const bool table = prize_table_fits(main_count, special_count);
  // Drawn numbers outside 0 .. 255 are dropped; a row could not match them, as its numbers are
  // single bytes.
  const auto set_of = [](const std::vector<std::int32_t>& numbers) {
    std::bitset<256> b;
    for (const std::int32_t d : numbers)
      if (d >= 0 && d < 256) b.set(static_cast<std::size_t>(d));
    return b;
  };
  const std::bitset<256> main_drawn = set_of(drawn_main);
  const std::bitset<256> special_drawn = set_of(drawn_special);
  for (two_zone_row& row : rows) {
    // A number the row holds twice is one number: it matches once.
    std::bitset<256> main_row, special_row;
    for (int k = 0; k < m; ++k) main_row.set(row.numbers[static_cast<std::size_t>(k)]);
    for (int k = 0; k < s; ++k) special_row.set(row.numbers[static_cast<std::size_t>(m + k)]);
    const int h = static_cast<int>((main_row & main_drawn).count());
    const int t = static_cast<int>((special_row & special_drawn).count());
    row.main_hits = static_cast<std::uint8_t>(std::min(h, 255));
    row.special_hits = static_cast<std::uint8_t>(std::min(t, 255));
    row.level = static_cast<std::uint8_t>(table ? prize_level(h, t) : 0);
    ++counts[row.level];
  }
  if (table) {
    // Rows without a prize go last; equal levels keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const two_zone_row& a, const two_zone_row& b) {
      // Level 0 would sort ahead of the first prize, so it is compared as 999, behind level 6.
      const int ka = a.level == 0 ? 999 : a.level;
      const int kb = b.level == 0 ? 999 : b.level;
      return ka < kb;
    });
  } else {
    std::stable_sort(rows.begin(), rows.end(), [](const two_zone_row& a, const two_zone_row& b) {
      // Main hits decide first and special hits only break ties: 5+0 comes before 4+1.
      if (a.main_hits != b.main_hits) return a.main_hits > b.main_hits;
      return a.special_hits > b.special_hits;
    });
  }
  return counts;
}

// Counts runs of neighbouring rows with equal hits, so the list must be ordered by hits, as
// check_prizes leaves it when the prize table does not fit. Hits 3+1, 3+1, 2+0 give
// "3+1:2个;2+0:1个". In an unordered list the same pair would be named more than once. An empty list
// gives an empty text.
std::string hits_summary(const std::vector<two_zone_row>& rows) {
  std::string out;
  std::size_t i = 0;
  while (i < rows.size()) {
    std::size_t j = i;
    while (j < rows.size() && rows[j].main_hits == rows[i].main_hits && rows[j].special_hits == rows[i].special_hits)
      ++j;
    if (!out.empty()) out += ";";
    out += hits_text(rows[i]) + ":" + std::to_string(j - i) + "个";
    i = j;
  }
  return out;
}

std::string prize_summary(const std::array<std::int32_t, 7>& c) {
  auto n = [&](int k) { return std::to_string(c[static_cast<std::size_t>(k)]); };
  return "一等奖:" + n(1) + "个;" + "二等奖:" + n(2) + "个;三等奖:" + n(3) + "个;四等奖:" + n(4) + "个;" + "五等奖:" +
         n(5) + "个;六等奖:" + n(6) + "个;未中奖:" + n(0) + "个";
}

// The first entry is the header; each row follows with its running number, its m + s numbers and,
// when asked for, the prize cell. Header and rows must push the same number of cells.
std::vector<std::vector<std::string>> two_zone_texts(const std::vector<two_zone_row>& rows, int main_count,
                                                     int special_count, const std::string& main_group,
                                                     const std::string& special_group, bool with_prize) {
  const int m = clamp_count(main_count, 7);
  const int s = clamp_count(special_count, 7);
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows.size() + 1);
  const bool table = prize_table_fits(main_count, special_count);
  std::vector<std::string> header{"序号"};
  for (int c = 1; c <= m; ++c) header.push_back(main_group + std::to_string(c));
  // Special columns continue the main numbering: with 5 + 2 numbers they are headed 6 and 7. A
  // single special column carries the group name alone.
  for (int c = m + 1; c <= m + s; ++c) header.push_back(s == 1 ? special_group : special_group + std::to_string(c));
  if (with_prize) header.emplace_back("中奖情况");
  texts.push_back(std::move(header));
  std::int32_t r = 0;
  for (const two_zone_row& row : rows) {
    std::vector<std::string> line{result_number_text(++r)};
    for (int k = 0; k < m + s; ++k) line.push_back(num_two_digits(row.numbers[static_cast<std::size_t>(k)]));
    // Without a fitting prize table the level says nothing, so the hits are shown, such as "4+1".
    if (with_prize) line.push_back(table ? prize_level_name(row.level) : hits_text(row));
    texts.push_back(std::move(line));
  }
  return texts;
}

std::vector<std::string> two_zone_print_lines(const std::vector<two_zone_row>& rows, int main_count,
                                              int special_count, const std::string& main_group,
                                              const std::string& special_group) {
  const int m = clamp_count(main_count, 7);
  const int s = clamp_count(special_count, 7);
  std::vector<std::string> titles;
  for (int c = 1; c <= m; ++c) titles.push_back(main_group + chinese_place(c));
  for (int c = m + 1; c <= m + s; ++c) titles.push_back(s == 1 ? special_group : special_group + chinese_place(c));
  std::vector<std::string> lines;
  lines.reserve(rows.size() + 1);
  lines.push_back(print_title_line(titles));
  std::int32_t r = 0;
  for (const two_zone_row& row : rows) {
    // The record column is 12 columns wide, a Chinese character taking two.
    std::string gbk = utf8_to_gbk(result_number_text(++r) + std::string(32, ' '));
    gbk.resize(12);
    std::string line = gbk_to_utf8(gbk);
    for (int k = 0; k < m + s; ++k) line += "      " + num_two_digits(row.numbers[static_cast<std::size_t>(k)]);
    lines.push_back(std::move(line));
  }
  return lines;
}

// number_count covers both zones together. Each number is followed by a space, the last one too.
std::vector<std::string> two_zone_result_lines(const std::vector<two_zone_row>& rows, int number_count) {
  const int n = clamp_count(number_count, max_ticket_numbers);
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const two_zone_row& row : rows) {
    std::string line;
    for (int k = 0; k < n; ++k) line += num_two_digits(row.numbers[static_cast<std::size_t>(k)]) + " ";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string two_zone_rule(int main_count, int main_min, int main_max, int special_count, int special_min,
                          int special_max) {
  // The secondary zone's pairs alone: a list of special numbers only.
  if (main_count == 0) return ticket_rule(special_count, special_min, special_max);
  std::string rule = ticket_rule(main_count, main_min, main_max);
  // The demand that numbers differ from one another is worded only for two or more specials.
  if (special_count > 0)
    rule += "和" + std::to_string(special_count) + "个" + std::to_string(special_min) + "到" +
            std::to_string(special_max) + (special_count > 1 ? "之间互不相同的号码" : "之间的号码");
  return rule;
}

namespace {

// ticket_fault of each zone of a row: "" when both are sound.
using ticket_values = std::array<std::int32_t, max_ticket_numbers>;

// v holds m main numbers followed by s special ones, and m + s must fit in the array. Both zones
// are checked even if the first has a fault, so one message can name both.
std::string zones_fault(const ticket_values& v, int m, int main_min, int main_max, int s, int special_min,
                        int special_max, std::string_view main_group, std::string_view special_group) {
  const std::span<const std::int32_t> all(v.data(), static_cast<std::size_t>(m + s));
  std::string fault = ticket_fault(all.first(static_cast<std::size_t>(m)), main_min, main_max, main_group);
  const std::string special =
      ticket_fault(all.subspan(static_cast<std::size_t>(m)), special_min, special_max, special_group);
  if (!special.empty()) fault += (fault.empty() ? "" : "，") + special;
  return fault;
}

}  // namespace

// Returns an empty text for a sound ticket. Otherwise the faults are followed by the rule the
// ticket has to meet.
std::string ticket_zones_message(const two_zone_row& row, int main_count, int main_min, int main_max,
                                 int special_count, int special_min, int special_max, std::string_view main_group,
                                 std::string_view special_group) {
  const int m = clamp_count(main_count, 7);
  const int s = clamp_count(special_count, 7);
  ticket_values v{};
  for (int k = 0; k < m + s; ++k) v[static_cast<std::size_t>(k)] = row.numbers[static_cast<std::size_t>(k)];
  const std::string fault =
      zones_fault(v, m, main_min, main_max, s, special_min, special_max, main_group, special_group);
  if (fault.empty()) return {};
  return fault + "，" + two_zone_rule(m, main_min, main_max, s, special_min, special_max);
}

namespace {

// The rows of a list's lines, read one at a time and judged as one.
class two_zone_reader {
 public:
  // The report is kept by reference and must outlive the reader. It is reset here, so its counts
  // describe this list alone.
  two_zone_reader(int main_count, int main_min, int main_max, int special_count, int special_min, int special_max,
                  std::int64_t row_limit, result_load_report& report)
      : m_(clamp_count(main_count, 7)),
        s_(clamp_count(special_count, 7)),
        main_min_(main_min),
        main_max_(main_max),
        special_min_(special_min),
        special_max_(special_max),
        row_limit_(row_limit),
        noted_(report) {
    noted_.loaded = noted_.refused = 0;
    noted_.first_refused.clear();
  }

  void take(const text_line& line) {
    // Blank lines are passed over and do not count as refused.
    if (trimmed_view(line.bytes).empty()) return;
    ticket_values v{};
    std::string fault = list_line_numbers(line, m_ + s_, v);
    if (fault.empty())
      fault = zones_fault(v, m_, main_min_, main_max_, s_, special_min_, special_max_, "号码", "号码");
    // A faulty line is noted and reading goes on, whereas running past the row limit ends the
    // whole load with an exception.
    if (!fault.empty()) {
      note_refused_line(noted_, line.number, std::move(fault));
      return;
    }
    // Only accepted rows count towards the limit: with a limit of 3, the fourth sound line raises,
    // however many lines were refused before it.
    const auto kept = static_cast<std::int64_t>(rows_.size());
    if (kept >= row_limit_)
      throw result_file_error(line.number, result_file_limit_message(line.number, kept, row_limit_));
    two_zone_row row;
    for (int k = 0; k < m_ + s_; ++k)
      row.numbers[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v[static_cast<std::size_t>(k)]);
    try {
      rows_.push_back(row);
    } catch (const std::bad_alloc&) {
      throw result_file_error(line.number, result_file_limit_message(line.number, kept, row_limit_));
    }
  }

  result_load_report& report() { return noted_; }

  // Call once, after the last take, because the rows are moved out. A list with refused lines and
  // no sound one raises; a list with neither, such as one of blank lines, returns empty.
  std::vector<two_zone_row> rows() {
    noted_.loaded = static_cast<std::int32_t>(rows_.size());
    if (rows_.empty() && noted_.refused > 0)
      throw result_file_error(
          noted_.first_refused.front().line,
          result_load_message(noted_, two_zone_rule(m_, main_min_, main_max_, s_, special_min_, special_max_)));
    return std::move(rows_);
  }

 private:
  int m_, s_;
  int main_min_, main_max_, special_min_, special_max_;
  std::int64_t row_limit_;
  result_load_report& noted_;
  std::vector<two_zone_row> rows_;
};

}  // namespace

std::vector<two_zone_row> parse_two_zone_lines(const std::vector<std::string>& lines, int main_count,
                                               int main_min, int main_max, int special_count, int special_min,
                                               int special_max, result_load_report* report) {
  // Takes the notes when the caller wants no report. It is declared before the reader, which
  // refers to it until the end.
  result_load_report own;
  two_zone_reader reader(main_count, main_min, main_max, special_count, special_min, special_max,
                         zone_list_row_limit, report ? *report : own);
  std::int64_t number = 0;
  // Blank lines are numbered as well, so a reported number is the line's place in the list,
  // counted from 1.
  for (const std::string& line : lines) reader.take(text_line{++number, line, false, true});
  return reader.rows();
}

std::vector<two_zone_row> load_two_zone_file(const std::string& path, int main_count, int main_min, int main_max,
                                             int special_count, int special_min, int special_max,
                                             result_load_report* report, std::int64_t row_limit) {
  result_load_report own;
  two_zone_reader reader(main_count, main_min, main_max, special_count, special_min, special_max, row_limit,
                         report ? *report : own);
  // The lines are read and judged one at a time, and reader and file routine write to the same
  // report.
  read_list_file(path, row_limit, reader.report(), [&](const text_line& line) { reader.take(line); });
  return reader.rows();
}

// Returns count numbers: "01-05-12" with count 3 gives 1, 5, 12. With whole set, the entire text
// is converted as one number and the result has one entry, so that mode fits a count of 1 only.
// Conversion errors carry the label.
std::vector<std::int32_t> parse_dashed_numbers(std::string_view text, int count, bool whole,
                                               std::string_view label) {
  std::vector<std::int32_t> out;
  if (count <= 0) return out;
  if (whole) {
    out.push_back(to_int(trimmed_view(text), label));
    return out;
  }
  std::string_view rest = text;
  // Only the first count - 1 parts are split off, and the last number takes all that remains. For
  // "1-2-3-4" with count 3, the final conversion gets "3-4". When dashes run out early, the later
  // parts are empty texts.
  for (int i = 1; i < count; ++i) {
    const std::size_t dash = rest.find('-');
    const std::string_view part = dash == std::string_view::npos ? rest : rest.substr(0, dash);
    out.push_back(to_int(trimmed_view(part), label));
    rest = dash == std::string_view::npos ? std::string_view{} : rest.substr(dash + 1);
  }
  out.push_back(to_int(trimmed_view(rest), label));
  return out;
}

two_zone_row parse_ticket(std::string_view main_text, std::string_view special_text, int main_count,
                          int special_count, std::string_view main_label, std::string_view special_label) {
  const int m = clamp_count(main_count, 7);
  const int s = clamp_count(special_count, 7);
  // For m or s above 0 the vectors hold exactly that many entries, and for 0 none, so the copy
  // loops below stay in range.
  const std::vector<std::int32_t> main = parse_dashed_numbers(main_text, m, false, main_label);
  const std::vector<std::int32_t> special = parse_dashed_numbers(special_text, s, s == 1, special_label);
  two_zone_row row;
  for (int k = 0; k < m; ++k) row.numbers[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(main[static_cast<std::size_t>(k)]);
  for (int k = 0; k < s; ++k)
    row.numbers[static_cast<std::size_t>(m + k)] = static_cast<std::uint8_t>(special[static_cast<std::size_t>(k)]);
  return row;
}

// Writes the form parse_ticket reads: numbers 1, 5 and 12 become "01-05-12".
std::string ticket_main_text(const two_zone_row& row, int main_count) {
  std::string t;
  for (int k = 0; k < clamp_count(main_count, 7); ++k) {
    if (k > 0) t += "-";
    t += num_two_digits(row.numbers[static_cast<std::size_t>(k)]);
  }
  return t;
}

// The special numbers start at slot m, so main_count must be the one the row was built with.
std::string ticket_special_text(const two_zone_row& row, int main_count, int special_count) {
  std::string t;
  const int m = clamp_count(main_count, 7);
  for (int k = 0; k < clamp_count(special_count, 7); ++k) {
    if (k > 0) t += "-";
    t += num_two_digits(row.numbers[static_cast<std::size_t>(m + k)]);
  }
  return t;
}

// Keeps a single forecast row: an existing one is overwritten, otherwise one is appended.
// run_filter refuses to run while it exists and removes it.
void put_ticket_forecast_row(app_context& ctx, const two_zone_row& row, int number_count) {
  t_s_dm& ds = ctx.draw_store;
  if (ds.locate_issue(forecast_issue)) {
    ds.edit();
  } else {
    ds.append();
    // The appended record is cleared so that fields beyond the ticket's numbers start from their
    // defaults.
    ds.record(ds.recno()) = draw_record{};
  }
  const int n = clamp_count(number_count, max_ticket_numbers);
  // Field 0 holds the issue, so ticket slot k goes to field k + 1.
  for (int k = 0; k < n; ++k) ds.set_field(k + 1, row.numbers[static_cast<std::size_t>(k)]);
  ds.set_field(0, forecast_issue);
  // Called last, once the issue and the numbers are in place.
  ds.on_store_changed();
}

}  // namespace tesmira

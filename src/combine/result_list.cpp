/*
 * Turns a result_store into page texts, files and print lines, reads result files back into one,
 * and edits, excludes, checks and maps its rows. Loading is a chain: read_list_file hands over the
 * lines, list_line_numbers splits one into numbers, ticket_fault judges them, and only a finished
 * load replaces the caller's list. Rows are addressed from 1, while the bytes inside a row start
 * at 0, with the hit count right after the k numbers. Operations that drop rows collect the
 * survivors with their markers and build the list again.
 */
#include "combine/result_list.h"

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <unistd.h>

#include "combine/result_text.h"
#include "combine/result_writer.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

// The row's bytes include its hit count; the marker is kept apart from them in the store, so it
// has to be carried along separately.
struct saved_row {
  result_store::row_type row;
  std::uint8_t marker;
};

// result_store only grows at its end, so a list that loses rows is rebuilt.
void rebuild(result_store& results, const std::vector<saved_row>& rows) {
  const int k = results.main_count();
  results.clear(k);
  results.reserve_for(static_cast<std::int64_t>(rows.size()));
  for (const saved_row& s : rows) {
    results.append(s.row.data());
    const std::int32_t i = results.count();
    // Assigning the whole row after append brings its hit count back too, not just its numbers.
    results.row(i) = s.row;
    results.set_marker(i, s.marker);
  }
}

// The result is a view into the same bytes, so it is valid only as long as the caller's text.
std::string_view trim_view(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// --- paging -------------------------------------------------------------------

std::int32_t result_page_count(std::int32_t count) {
  // Adding one less than a page before dividing rounds up, so a last page with a single row still
  // counts. An empty list has 0 pages.
  return count <= 0 ? 0 : (count + results_per_page - 1) / results_per_page;
}

std::string result_page_label(std::int32_t page, std::int32_t page_count) {
  return "第" + std::to_string(page) + "页/ " + std::to_string(page_count) + "页";
}

// The products are taken in 64 bits, so a large page number cannot overflow before it is clamped.
// Page 1 of an empty list gives first 1 and last 0, a range over which a loop runs no times.
result_page_rows rows_of_page(std::int32_t page, std::int32_t count) {
  result_page_rows r;
  const std::int64_t first = static_cast<std::int64_t>(page - 1) * results_per_page + 1;
  const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(page) * results_per_page, count);
  r.first = static_cast<std::int32_t>(std::clamp<std::int64_t>(first, 1, INT32_MAX));
  r.last = static_cast<std::int32_t>(std::max<std::int64_t>(last, 0));
  // For a page below 1, first has been raised to 1, so last must be 0 to keep the range empty.
  if (first < 1) r.last = 0;
  return r;
}

std::int32_t first_result_page() { return 1; }
std::int32_t prior_result_page(std::int32_t page) { return page > 1 ? page - 1 : page; }
std::int32_t next_result_page(std::int32_t page, std::int32_t count) {
  // On the last page, and on an empty list with its page count of 0, the page stays where it is.
  return page < result_page_count(count) ? page + 1 : page;
}
// At least 1 even for an empty list, so that it agrees with first_result_page although the page
// count is 0 there.
std::int32_t last_result_page(std::int32_t count) { return std::max(1, result_page_count(count)); }

std::string result_status_text(std::int32_t count) {
  return "超强组号  已得到符合条件的红号组有" + std::to_string(count) + "个";
}
std::string result_total_text(std::int32_t count) { return "投注结果：共" + std::to_string(count) + "注"; }

std::vector<std::string> result_header_texts(int main_count, const std::string& group_name) {
  std::vector<std::string> t;
  t.emplace_back("序号");
  for (int i = 1; i <= main_count; ++i) t.push_back(group_name + std::to_string(i));
  t.emplace_back("中奖号个数");
  return t;
}

std::string result_number_text(std::int32_t n) { return "第" + std::to_string(n) + "条"; }

std::vector<std::vector<std::string>> result_page_texts(const result_store& results, std::int32_t page,
                                                        const std::string& group_name) {
  const int k = results.main_count();
  const result_page_rows rows = rows_of_page(page, results.count());
  std::vector<std::vector<std::string>> t;
  // A page past the end has last below first, which would make the size negative; max turns that
  // into 0, and the final 1 is for the header.
  t.reserve(static_cast<std::size_t>(std::max(0, rows.last - rows.first + 1)) + 1);
  t.push_back(result_header_texts(k, group_name));
  for (std::int32_t n = rows.first; n <= rows.last; ++n) {
    std::vector<std::string> row;
    row.reserve(static_cast<std::size_t>(k) + 2);
    row.push_back(result_number_text(n));
    for (int m = 1; m <= k; ++m) row.push_back(num_two_digits(results.number(n, m)));
    row.push_back(std::to_string(results.hit(n)));
    t.push_back(std::move(row));
  }
  return t;
}

// --- files --------------------------------------------------------------------

// Streamed in blocks: a list of any length costs the file, not a copy of it in memory.
void save_results(const std::string& path, const result_store& results) { write_result_file(path, results); }

// --- the check of a ticket ------------------------------------------------------

std::string ticket_fault(std::span<const std::int32_t> numbers, std::int32_t low, std::int32_t high,
                         std::string_view what) {
  // The sound ticket, met a million times in a long list, costs a pass and a mask.
  std::uint64_t seen = 0;
  bool sound = true;
  for (const std::int32_t v : numbers) {
    // The mask has bits for 0 to 63 only, and a shift by a value outside that would be undefined.
    // A value above 63 that lies within the bounds therefore goes to the slower pass below, which
    // finds nothing to report and still returns "".
    if (v < low || v > high || v < 0 || v > 63 || (seen & (std::uint64_t{1} << v))) {
      sound = false;
      break;
    }
    seen |= std::uint64_t{1} << v;
  }
  if (sound) return {};
  // Each bad value is named once, and one outside the bounds is not also reported as repeated. For
  // 3 3 3 40 40 with bounds 1 to 33, outside becomes 40 and twice becomes 3.
  std::vector<std::int32_t> outside, twice, met;
  for (const std::int32_t v : numbers) {
    if (v < low || v > high) {
      if (std::find(outside.begin(), outside.end(), v) == outside.end()) outside.push_back(v);
      continue;
    }
    if (std::find(met.begin(), met.end(), v) == met.end())
      met.push_back(v);
    else if (std::find(twice.begin(), twice.end(), v) == twice.end())
      twice.push_back(v);
  }
  const auto listed = [](std::vector<std::int32_t> values) {
    std::sort(values.begin(), values.end());
    std::string t;
    for (const std::int32_t v : values) t += (t.empty() ? "" : "、") + num_two_digits(v);
    return t;
  };
  std::string fault;
  if (!outside.empty())
    fault = std::string(what) + listed(outside) + "不在" + std::to_string(low) + "到" + std::to_string(high) + "之间";
  if (!twice.empty()) fault += (fault.empty() ? "" : "，") + std::string(what) + listed(twice) + "重复";
  return fault;
}

std::string ticket_rule(int count, std::int32_t low, std::int32_t high) {
  return "应为" + std::to_string(count) + "个" + std::to_string(low) + "到" + std::to_string(high) +
         "之间互不相同的号码";
}

// The count in the rule is the size of `numbers`, so the caller has to pass as many numbers as a
// ticket should hold.
std::string ticket_message(std::span<const std::int32_t> numbers, std::int32_t low, std::int32_t high,
                           std::string_view what) {
  const std::string fault = ticket_fault(numbers, low, high, what);
  if (fault.empty()) return {};
  return fault + "，" + ticket_rule(static_cast<int>(numbers.size()), low, high);
}

result_file_error::result_file_error(std::int64_t line, const std::string& message)
    : std::runtime_error(message), line_(line) {}

// A row limit of 0 or less is treated as 1, so the byte limit still leaves room for one line.
std::uint64_t list_file_limit(std::int64_t rows) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(rows, 1)) * list_line_bytes;
}

std::string not_a_number_fault(std::string_view word, bool utf8) {
  // Cut where a character ends: no half of one is shown as a code.
  std::string_view shown = word.substr(0, 16);
  if (utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx. While the first byte left out is one of
    // them, the cut stands inside a character and moves back by a byte.
    if (word.size() > shown.size())
      while (!shown.empty() && (static_cast<unsigned char>(word[shown.size()]) & 0xC0) == 0x80)
        shown.remove_suffix(1);
  } else {
    shown = gbk_cut(word, 16);
  }
  return "“" + legible_text(shown, utf8) + "”不是号码";
}

// A line marked as cut is noted with its full length and does not reach `take`, which would
// otherwise judge an incomplete line. Reading goes on with the next line.
void read_list_file(const std::string& path, std::int64_t rows, result_load_report& report,
                    const std::function<void(const text_line&)>& take) {
  for_each_text_line(path, list_file_limit(rows), list_line_held, [&](const text_line& line) {
    if (line.cut)
      note_refused_line(report, line.number,
                        "行长" + std::to_string(line.length) + "字节，超出每行" + std::to_string(list_line_held) +
                            "字节的上限");
    else
      take(line);
  });
}

namespace {

// The blank- or tab-separated words of a line, one after another; "" when
// none is left.
class list_words {
 public:
  explicit list_words(std::string_view bytes) : b_(bytes) {}
  // Once the bytes are used up, start equals the size and each further call returns an empty view,
  // which callers take as the end of the line.
  std::string_view next() {
    while (p_ < b_.size() && (b_[p_] == ' ' || b_[p_] == '\t')) ++p_;
    const std::size_t start = p_;
    while (p_ < b_.size() && b_[p_] != ' ' && b_[p_] != '\t') ++p_;
    return b_.substr(start, p_ - start);
  }

 private:
  std::string_view b_;
  std::size_t p_ = 0;
};

std::optional<std::int32_t> list_number(std::string_view word) {
  // The files' own form (two digits) directly; anything else by the general rule.
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // "07" gives 0 * 10 + 7 = 7.
  if (word.size() == 2 && digit(word[0]) && digit(word[1])) return (word[0] - '0') * 10 + (word[1] - '0');
  return try_to_int(word);
}

}  // namespace

// `numbers` must have room for `count` values. The first fault ends the reading, and values
// converted before it stay in `numbers`, so they are of use only when "" is returned.
std::string list_line_numbers(const text_line& line, int count, std::span<std::int32_t> numbers) {
  list_words words(line.bytes);
  for (int m = 0; m < count; ++m) {
    const std::string_view word = words.next();
    if (word.empty()) return "号码少于" + std::to_string(count) + "个";
    const auto v = list_number(word);
    if (!v) return not_a_number_fault(word, line.utf8);
    numbers[static_cast<std::size_t>(m)] = *v;
  }
  // Only one more number is a fault; other text after the last number is ignored. With a count of
  // 6, a line of six numbers followed by a word passes, while one with a seventh number is
  // refused.
  if (list_number(words.next())) return "号码多于" + std::to_string(count) + "个";
  return {};
}

result_load_report load_results(const std::string& path, result_store& results, int main_count, int number_min,
                                int number_max, std::function<void(const refused_line&)> each_refused) {
  // One byte of the row is left over for the hit count that follows the numbers.
  const int k = std::clamp(main_count, 1, result_row_bytes - 1);
  // The rows go into a list of their own, which replaces the shown one only
  // when the file gave rows and stayed within the row limit (and memory).
  result_store loaded;
  // Set before the first append, so that the new rows are held to the caller's limit.
  loaded.row_limit = results.row_limit;
  loaded.clear(k);
  // Room for the rows the file holds when written as this program writes
  // them (reserved, not touched: a file of anything else costs nothing).
  const std::uint64_t size = regular_file_size(path);
  // A line is reckoned as 3 * k + 2 bytes, so with k = 6 it is 20 bytes and a file of 2000 bytes
  // reserves 101 rows. A file above the size limit reserves nothing here.
  if (size <= list_file_limit(results.row_limit))
    loaded.reserve_for(static_cast<std::int64_t>(size / static_cast<std::uint64_t>(3 * k + 2) + 1));

  result_load_report report;
  report.each_refused = std::move(each_refused);
  read_list_file(path, results.row_limit, report, [&](const text_line& line) {
    // A blank line is passed over and does not count as refused.
    if (trim_view(line.bytes).empty()) return;
    std::array<std::int32_t, result_row_bytes> values{};
    std::string fault = list_line_numbers(line, k, values);
    if (fault.empty())
      fault = ticket_fault(std::span<const std::int32_t>(values.data(), static_cast<std::size_t>(k)), number_min,
                           number_max);
    if (!fault.empty()) {
      note_refused_line(report, line.number, std::move(fault));
      return;
    }
    // The values are narrowed to bytes only after ticket_fault has passed them; done earlier, 300
    // would turn into 44 and could pass as a sound number.
    result_store::row_type row{};
    for (int m = 0; m < k; ++m)
      row[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(values[static_cast<std::size_t>(m)]);
    try {
      loaded.append(row.data());
    } catch (const result_capacity_error&) {
      // The store's error does not know the file, so it is replaced by one that names the line.
      // Leaving by an exception also keeps the caller's list as it was.
      throw result_file_error(line.number, result_file_limit_message(line.number, loaded.count(), loaded.row_limit));
    }
  });
  report.loaded = loaded.count();
  if (report.loaded == 0 && report.refused > 0)
    throw result_file_error(report.first_refused.front().line,
                            result_load_message(report, ticket_rule(k, number_min, number_max)));
  results = std::move(loaded);
  return report;
}

// `refused` counts every noted line and the callback hears of each one, while first_refused stops
// growing at refused_lines_named, so the message stays short for a file full of bad lines.
void note_refused_line(result_load_report& report, std::int64_t line, std::string fault) {
  ++report.refused;
  // The callback has its turn first, because the next statement moves the fault text away.
  if (report.each_refused) report.each_refused({line, fault});
  if (report.first_refused.size() < refused_lines_named) report.first_refused.push_back({line, std::move(fault)});
}

std::string result_load_message(const result_load_report& report, const std::string& rule) {
  if (report.refused == 0) return {};
  std::string t = "组号结果文件";
  if (report.refused == 1) {
    const refused_line& r = report.first_refused.front();
    t += "第" + std::to_string(r.line) + "行有误：" + r.fault + "，" + rule + "。";
  } else {
    t += "有" + std::to_string(report.refused) + "行有误：";
    for (std::size_t i = 0; i < report.first_refused.size(); ++i) {
      const refused_line& r = report.first_refused[i];
      t += (i ? "、第" : "第") + std::to_string(r.line) + "行（" + r.fault + "）";
    }
    // 等 tells the reader that more lines were refused than are listed.
    if (static_cast<std::size_t>(report.refused) > report.first_refused.size()) t += "等";
    t += "；每行" + rule + "。";
  }
  if (report.loaded == 0) return t + "没有载入任何组号。";
  return t + (report.refused == 1 ? "该行" : "这些行") + "没有载入，其余" + std::to_string(report.loaded) +
         "个组号已载入。";
}

// One capacity error stands for two causes. A list that has reached its limit was stopped by it;
// with fewer rows loaded, memory must have run out.
std::string result_file_limit_message(std::int64_t line, std::int64_t loaded, std::int64_t limit) {
  const std::string where = "载入组号失败：组号结果文件第" + std::to_string(line) + "行";
  if (loaded >= limit)
    return where + "超出了组号个数的上限" + std::to_string(limit) + "个。没有载入任何组号。";
  return where + "处内存不足（已读" + std::to_string(loaded) + "个组号）。没有载入任何组号。";
}

// --- the printable list ----------------------------------------------------------

std::string chinese_place(int n) {
  // The empty entry 0 lets 10 come out as 十 alone, while 13 becomes 十 and 三. Values below 1 and
  // from 20 on are written in plain digits.
  static const char* const digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (n <= 0 || n >= 20) return std::to_string(n);
  if (n < 10) return digits[n];
  return std::string("十") + digits[n - 10];
}

namespace {

// A text's width in the viewer's fixed-width columns: a Chinese character
// takes two, as its GBK bytes do.
std::size_t columns_of(const std::string& utf8) { return utf8_to_gbk(utf8).size(); }

// A text that already fills the columns is returned whole, so nothing is cut off here.
std::string padded(const std::string& utf8, std::size_t columns) {
  const std::size_t w = columns_of(utf8);
  return w >= columns ? utf8 : utf8 + std::string(columns - w, ' ');
}

}  // namespace

std::string print_title_line(const std::vector<std::string>& titles) {
  // Each number's column is 8 wide; its title starts 4 columns in, where
  // "记录号" and its blanks end.
  std::string line = padded("记录号", 16);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const bool last = i + 1 == titles.size();
    // 红号一 takes 6 columns and its two blanks fill the 8. A longer title pushes the later ones to
    // the right, but the two blanks still keep them apart; the last title gets no trailing blanks.
    line += last ? titles[i] : padded(titles[i] + "  ", 8);
  }
  return line;
}

std::vector<std::string> print_lines(const result_store& results, const std::string& group_name) {
  const int k = results.main_count();
  std::vector<std::string> titles;
  for (int m = 1; m <= k; ++m) titles.push_back(group_name + chinese_place(m));
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(results.count()) + 1);
  lines.push_back(print_title_line(titles));
  for (std::int32_t r = 1; r <= results.count(); ++r) {
    // The record column is 12 columns wide, a Chinese character taking two.
    std::string gbk = utf8_to_gbk(result_number_text(r));
    // 第1条 is 2 + 1 + 2 = 5 bytes in GBK and gets 7 blanks. With nine digits the text is 13 bytes
    // and resizing splits 条, so gbk_cut has to drop the half that is left.
    gbk.resize(12, ' ');
    std::string line = gbk_to_utf8(gbk_cut(gbk, 12));
    for (int m = 1; m <= k; ++m) {
      // Six blanks and two digits make up the 8 columns that print_title_line gives each number.
      line += "      ";
      line += num_two_digits(results.number(r, m));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string write_print_file(const std::vector<std::string>& lines, temporary_files& made) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) folder = "/tmp";
  // mkstemps writes the chosen name over the six X in place, so `path` holds the real name
  // afterwards. The 4 passed to it is the length of ".txt", which it leaves alone.
  std::string path = (folder / "temppadnote-XXXXXX.txt").string();
  // A name of its own, made with the file (mode 0600), so no file that
  // stands there already is written over.
  const int fd = ::mkstemps(path.data(), 4);
  // This throws on every call; the string return type only lets it stand in a return statement.
  const auto fail = [&](int err) -> std::string {
    throw io_error("写入打印文件“" + path + "”失败：" + error_reason(err), path);
  };
  if (fd < 0) fail(errno);
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal that arrives before anything is written is no failure, so the same bytes are tried
    // again. A partial write just moves `done` forward.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved first because close and unlink may change it. A write of 0 bytes sets no
      // errno, so it is reported as a full disk.
      const int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(path.c_str());
      return fail(err);
    }
    done += static_cast<std::size_t>(n);
  }
  // close can still report a delayed write error, so the file counts as written only after it
  // succeeds.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(path.c_str());
    return fail(err);
  }
  // Registered only when complete; the failure paths have already unlinked the file themselves.
  made.add(path);
  return path;
}

// --- editing ------------------------------------------------------------------

std::string combination_edit_text(const result_store& results, std::int32_t row) {
  std::string t;
  for (int m = 1; m <= results.main_count(); ++m) {
    if (m > 1) t += '-';
    t += num_two_digits(results.number(row, m));
  }
  return t;
}

// For a main_count of at least 1 this gives exactly that many parts, each of which must convert.
// With a count of 3, "01-05" gives "01", "05" and an empty part, and "01-05-12-20" gives "01",
// "05" and "12-20", so a wrong number of entries reaches to_int instead of being dropped.
std::vector<std::int32_t> parse_combination_text(const std::string& text, int main_count, std::string_view label) {
  std::vector<std::string_view> parts;
  std::string_view rest(text);
  for (int m = 1; m < main_count; ++m) {
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) {
      parts.push_back(rest);
      rest = {};
      continue;
    }
    parts.push_back(rest.substr(0, dash));
    rest.remove_prefix(dash + 1);
  }
  parts.push_back(rest);
  std::vector<std::int32_t> numbers;
  for (std::string_view p : parts) numbers.push_back(to_int(trim_view(p), label));
  return numbers;
}

// Numbers beyond the row's k are ignored and missing ones stay 0. Each is stored in one byte, so
// the values are expected to lie within 0 to 255.
void add_result_row(result_store& results, const std::vector<std::int32_t>& numbers) {
  std::array<std::uint8_t, result_row_bytes> row{};
  const std::size_t n = std::min<std::size_t>(numbers.size(), static_cast<std::size_t>(results.main_count()));
  for (std::size_t m = 0; m < n; ++m) row[m] = static_cast<std::uint8_t>(numbers[m]);
  results.append(row.data());
}

// A row outside 1 to count is ignored. With fewer than k numbers the remaining places keep their
// old values.
void replace_result_row(result_store& results, std::int32_t row, const std::vector<std::int32_t>& numbers) {
  if (row < 1 || row > results.count()) return;
  for (int m = 1; m <= results.main_count() && m <= static_cast<int>(numbers.size()); ++m)
    results.row(row)[static_cast<std::size_t>(m - 1)] = static_cast<std::uint8_t>(numbers[static_cast<std::size_t>(m - 1)]);
}

void delete_result_row(result_store& results, std::int32_t row) {
  if (row < 1 || row > results.count()) return;
  std::vector<saved_row> kept;
  // The check above means the list has at least one row, so the subtraction cannot go below 0.
  kept.reserve(static_cast<std::size_t>(results.count() - 1));
  for (std::int32_t i = 1; i <= results.count(); ++i)
    if (i != row) kept.push_back({results.row(i), results.marker(i)});
  rebuild(results, kept);
}

// --- 滤除组号 ------------------------------------------------------------------

std::int32_t remove_marked_rows(result_store& results) {
  std::vector<saved_row> kept;
  kept.reserve(static_cast<std::size_t>(results.count()));
  for (std::int32_t i = 1; i <= results.count(); ++i)
    if (results.hit(i) != removal_mark) kept.push_back({results.row(i), results.marker(i)});
  // Counted before the rebuild, which changes results.count().
  const std::int32_t removed = results.count() - static_cast<std::int32_t>(kept.size());
  if (removed > 0) rebuild(results, kept);
  return removed;
}

exclude_outcome remove_listed_rows(result_store& results, const std::vector<std::string>& lines) {
  exclude_outcome out;
  const int k = results.main_count();
  // The hit field doubles as the removal mark, so counts left from a prize check are cleared
  // first; otherwise one equal to removal_mark would delete its row.
  for (std::int32_t i = 1; i <= results.count(); ++i) results.set_hit(i, 0);
  // Every line is read before any row is marked, so a bad line leaves the list whole.
  std::vector<std::array<std::int32_t, result_row_bytes>> wanted;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = trim_view(lines[n]);
    std::array<std::int32_t, result_row_bytes> nums{};
    for (int m = 1; m <= k; ++m) {
      // Numbers are read from fixed places, two characters each: in "01 05 12" the third is at 3 *
      // 3 - 3 = 6. The test against the size keeps substr from throwing on a short line, which
      // then gives an empty part and is refused.
      const std::size_t at = static_cast<std::size_t>(3 * m - 3);
      const std::string_view part = at < line.size() ? trim_view(line.substr(at, 2)) : std::string_view{};
      if (part.empty()) {
        out.message = "第" + std::to_string(n + 1) + "行号码组有误，请正确填入";
        return out;
      }
      const std::optional<std::int32_t> number = try_to_int(part);
      if (!number) {
        out.message = "第" + std::to_string(n + 1) + "行号码组有误，请正确填入";
        return out;
      }
      nums[static_cast<std::size_t>(m - 1)] = *number;
    }
    wanted.push_back(nums);
  }
  for (const auto& nums : wanted) {
    for (std::int32_t i = 1; i <= results.count(); ++i) {
      const auto& row = results.row(i);
      bool same = true;
      // Numbers are compared place by place, so a line matches only when it lists them in the same
      // order as the row.
      for (int m = 0; m < k && same; ++m) same = row[static_cast<std::size_t>(m)] == nums[static_cast<std::size_t>(m)];
      // Rows are only marked here, so row numbers stay valid while the remaining lines are
      // compared. Equal rows are all marked, and a line given twice does not count its rows twice.
      if (same) results.set_hit(i, removal_mark);
    }
  }
  out.removed = remove_marked_rows(results);
  return out;
}

// --- prize check --------------------------------------------------------------

void prize_check(result_store& results, const std::vector<std::int32_t>& draw_numbers) {
  const int k = results.main_count();
  const std::int32_t n = results.count();
  // A set counts a number once however often it is drawn. Values outside 0 to 255 are skipped, as
  // set would throw on them and no stored byte could equal them.
  std::bitset<256> drawn;
  for (const std::int32_t d : draw_numbers)
    if (d >= 0 && d < 256) drawn.set(static_cast<std::size_t>(d));
  for (std::int32_t i = 1; i <= n; ++i) {
    std::bitset<256> row;
    for (int m = 1; m <= k; ++m) row.set(results.number(i, m));
    // The row 1 5 12 20 28 33 against the draw 5 12 13 20 30 31 shares 5, 12 and 20, so its hit
    // count is 3.
    results.set_hit(i, static_cast<std::uint8_t>((row & drawn).count()));
  }
  // The bubble passes exchange neighbours only on strictly fewer hits, which
  // is a stable sort by hits, most first; a stable sort gives the same order
  // without the quadratic time on a million rows.
  std::vector<saved_row> rows;
  // The copies are made after the new hits are stored, because the sort reads its key from the
  // copies.
  rows.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) rows.push_back({results.row(i), results.marker(i)});
  const auto hit_of = [k](const saved_row& s) { return s.row[static_cast<std::size_t>(k)]; };
  std::stable_sort(rows.begin(), rows.end(), [&](const saved_row& a, const saved_row& b) { return hit_of(a) > hit_of(b); });
  // The number of rows has not changed, so they are written back in place, each with its own
  // marker, and no rebuild is needed.
  for (std::int32_t i = 1; i <= n; ++i) {
    results.row(i) = rows[static_cast<std::size_t>(i - 1)].row;
    results.set_marker(i, rows[static_cast<std::size_t>(i - 1)].marker);
  }
}

// --- map back -----------------------------------------------------------------

void map_results_back(result_store& results, const std::array<std::int32_t, 50>& map) {
  const int k = results.main_count();
  for (std::int32_t i = 1; i <= results.count(); ++i) {
    auto& row = results.row(i);
    for (int m = 0; m < k; ++m) {
      const std::uint8_t v = row[static_cast<std::size_t>(m)];
      // Values of 50 and above have no entry in the map and stay as they are.
      if (v < map.size()) row[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(map[v]);
    }
    // The map need not keep the order: with 1 mapped to 9 and 2 to 4, the row 1 2 becomes 9 4 and
    // is sorted to 4 9. Only the k numbers are sorted, so the hit count keeps its place.
    std::sort(row.begin(), row.begin() + k);
  }
}

// --- the commands that reach the draw history --------------------------------

void set_forecast_row(app_context& ctx, const result_store& results, std::int32_t row) {
  if (row < 1 || row > results.count()) return;
  t_s_dm& ds = ctx.draw_store;
  // A forecast row that is already there is overwritten; only when none is found is a new one
  // added, so repeated calls do not pile up rows.
  if (ds.locate_issue(forecast_issue))
    ds.edit();
  else
    ds.append();
  const int k = results.main_count();
  for (int m = 1; m <= k; ++m) ds.set_field(m, results.number(row, m));
  ds.set_field(k + 1, 1);
  ds.set_field(k + 2, 2);
  // Field 0 carries the issue, by which a later call can find this row again.
  ds.set_field(0, forecast_issue);
}

std::string prize_check_issue(app_context& ctx, result_store& results, std::int32_t issue) {
  t_s_dm& ds = ctx.draw_store;
  std::vector<std::int32_t> draw;
  {
    const cursor_guard keep(ds);
    // An unknown issue returns before prize_check runs, so the rows keep their order and their
    // hits.
    if (!ds.locate_issue(issue)) return "历史数据中没有第" + std::to_string(issue) + "期，无法对奖";
    // The draw is copied out while the cursor stands on the issue; prize_check then works on the
    // copy alone.
    for (int m = 1; m <= results.main_count(); ++m) draw.push_back(ds.field(m));
  }
  prize_check(results, draw);
  return {};
}

std::string map_back_through_transform(app_context& ctx, result_store& results) {
  const t_s_dm& map_store = ctx.transform_map_store;
  // Besides an inactive transform, an empty map store has to be ruled out here, because the code
  // below takes the record numbered count().
  if (ctx.transform_mode == 0 || map_store.count() == 0) return no_transform_message;
  std::array<std::int32_t, 50> map{};
  // The last record serves as the map: its field n is the number that n is turned into.
  const draw_record& last = map_store.record(map_store.count());
  for (std::size_t n = 0; n < map.size(); ++n) map[n] = last[static_cast<int>(n)];
  map_results_back(results, map);
  return {};
}

}  // namespace tesmira

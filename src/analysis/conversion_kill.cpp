/*
 * Turns an indicator's history into chains of conversions and lets runs in those chains vote
 * against values of the next draw. A conversion is a value's place in a list ordered by latest
 * appearance, and that place is converted again on the next level. conversion_state keeps the
 * lists and must be asked for a row's conversions before it takes the row in. conversion_chains
 * stores the finished rows, which the table and export functions show. The reverse calculation and
 * the back-test replay those rows into a fresh state to find which next value would give a certain
 * conversion.
 */
#include "analysis/conversion_kill.h"

#include <algorithm>

#include "charts/series_window.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "core/series.h"
#include "platform/conversion.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

// item_key cuts the key back out of a list item at the first blank, so a key may hold no blank and
// must stay under 20 characters, or no blank would be left between it and the name.
constexpr conversion_indicator indicator_list[] = {
    {"z_num1", "红号一"},
    {"z_num2", "红号二"},
    {"z_num3", "红号三"},
    {"z_num4", "红号四"},
    {"z_num5", "红号五"},
    {"z_num6", "红号六"},
    {"f_num1", "蓝号"},
    {"xc61", "跨度(极差)"},
    {"xh61", "极和"},
    {"z_pd", "偏度"},
    {"z_sd", "散度"},
    {"z_aver", "平均值"},
    {"z_dsgs", "大数个数"},
    {"z_jsgs", "奇数个数"},
    {"z_zsgs", "质数个数"},
    {"z_cmgs", "遗传号个数"},
    {"z_wzgs", "号码组数"},
    {"z_lmzs", "连码组数"},
    {"z_nmzs", "邻码组数"},
    {"z_ac", "AC值"},
    {"z_lwr_lmgs", "冷码个数"},
    {"z_lwr_wmgs", "温码个数"},
    {"z_lwr_rmgs", "热码个数"},
    {"z_3fq_1qgs", "三分区的一区个数"},
    {"z_3fq_2qgs", "三分区的二区个数"},
    {"z_3fq_3qgs", "三分区的三区个数"},
    {"z_c3y0", "除3余0的号码个数"},
    {"z_c3y1", "除3余1的号码个数"},
    {"z_c3y2", "除3余2的号码个数"},
    {"z_c4y0", "除4余0的号码个数"},
    {"z_c4y1", "除4余1的号码个数"},
    {"z_c4y2", "除4余2的号码个数"},
    {"z_c4y3", "除4余3的号码个数"},
    {"z_c5y0", "除5余0的号码个数"},
    {"z_c5y1", "除5余1的号码个数"},
    {"z_c5y2", "除5余2的号码个数"},
    {"z_c5y3", "除5余3的号码个数"},
    {"z_c5y4", "除5余4的号码个数"},
    {"z_zdjj", "最大邻位间距"},
    {"z_zxjj", "最小邻位间距"},
    {"z_jjgs", "邻位间距个数"},
    {"z_hw", "和尾"},
};
static_assert(std::size(indicator_list) == 42);

bool is_blank(char ch) { return ch == ' '; }

std::string two_digit_list(const draw_record& rec, int from, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += num_two_digits(rec[from + i]);
    s += ' ';
  }
  return s;
}

// Field 0 of a record holds the issue, so at most draw_record_fields - 1 numbers can follow it.
int clamp_count(int n) { return std::clamp(n, 0, draw_record_fields - 1); }

}  // namespace

// --- the indicator lists ------------------------------------------------------------

std::span<const conversion_indicator> conversion_indicators() { return indicator_list; }

const conversion_indicator* find_conversion_indicator(std::string_view key) {
  for (const conversion_indicator& i : indicator_list)
    if (i.key == key) return &i;
  return nullptr;
}

// Pads the key to 20 characters before the name, so z_ac gets 16 blanks; item_key and item_name
// take the result apart again.
std::string conversion_indicator_item(const conversion_indicator& i) {
  std::string s(i.key);
  if (s.size() < 20) s.append(20 - s.size(), ' ');
  s += i.name;
  return s;
}

std::string item_key(std::string_view item) {
  const std::string_view t = trimmed_view(item);
  const std::size_t blank = t.find(' ');
  return std::string(blank == std::string_view::npos ? t : t.substr(0, blank));
}

std::string item_name(std::string_view item) {
  const std::string_view t = trimmed_view(item);
  const std::size_t blank = t.find(' ');
  // An item without a blank is all key and has no name.
  if (blank == std::string_view::npos) return {};
  std::string_view rest = t.substr(blank);
  while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
  return std::string(rest);
}

// --- the chains -----------------------------------------------------------------------

conversion_state::conversion_state(int levels)
    : lists_(static_cast<std::size_t>(std::max(levels, 0)) + 1), at_(lists_.size()) {}

// Gives the place of v in the level's list, newest first: 0 for the value taken last, and the
// list's length for one not seen yet. After 3, 5, 3 on level 0 the list is 3, 5, so 5 gives 1 and
// an unseen 8 gives 2. Nothing is changed, so trial values can be asked about freely.
std::int32_t conversion_state::next_conversion(int level, std::int32_t v) const {
  const auto& list = lists_[static_cast<std::size_t>(level)];
  if (level > 0) {
    // Conversions are counts: never negative.
    const auto& at = at_[static_cast<std::size_t>(level)];
    if (v >= 0 && static_cast<std::size_t>(v) < at.size() && at[static_cast<std::size_t>(v)] >= 0)
      return at[static_cast<std::size_t>(v)];
    return static_cast<std::int32_t>(list.size());
  }
  // Level 0 holds the indicator's own values, which are not assumed to be usable as an index, so
  // the list is searched; a miss ends at list.end() and again yields the length.
  const auto it = std::find(list.begin(), list.end(), v);
  return static_cast<std::int32_t>(it - list.begin());
}

// Moves each level's value to the front of its list and keeps the order of the others. Above level
// 0, at[v] mirrors the list by holding the index of v, or -1 while v is unseen; both must change
// together, or next_conversion would return stale places. Values on those levels index at, so they
// must not be negative. A row shorter than the lists updates only the levels it has.
void conversion_state::take_row(std::span<const std::int32_t> row) {
  const std::size_t n = std::min(row.size(), lists_.size());
  for (std::size_t s = 0; s < n; ++s) {
    auto& list = lists_[s];
    const std::int32_t v = row[s];
    std::size_t p;
    if (s > 0) {
      auto& at = at_[s];
      // The new places are filled with -1, so smaller values skipped by this growth still count as
      // unseen.
      if (static_cast<std::size_t>(v) >= at.size()) at.resize(static_cast<std::size_t>(v) + 1, -1);
      const std::int32_t was = at[static_cast<std::size_t>(v)];
      if (was < 0) {
        list.push_back(v);
        p = list.size() - 1;
      } else {
        p = static_cast<std::size_t>(was);
      }
      // The values before it move one place back; it goes to the front.
      for (std::size_t q = p; q > 0; --q) {
        list[q] = list[q - 1];
        at[static_cast<std::size_t>(list[q])] = static_cast<std::int32_t>(q);
      }
      list[0] = v;
      at[static_cast<std::size_t>(v)] = 0;
    } else {
      auto it = std::find(list.begin(), list.end(), v);
      if (it == list.end()) {
        list.push_back(v);
        it = list.end() - 1;
      }
      // Rotates only the part up to the value: taking 9 from 7, 4, 9, 2 gives 9, 7, 4, 2.
      std::rotate(list.begin(), it, it + 1);
    }
  }
}

// Works out, for each candidate k from 0 to last_candidate, the chain it would have as the next
// draw. The chains lie one after another in out, with conversion s of k at k * width + s and k
// itself at s = 0. The width follows the clamped depth, so a caller that computes the stride
// itself must pass a depth between 0 and levels().
void conversion_state::next_chains(std::int32_t last_candidate, int depth, std::vector<std::int32_t>& out) const {
  depth = std::clamp(depth, 0, levels());
  const std::size_t width = static_cast<std::size_t>(depth) + 1;
  out.resize(static_cast<std::size_t>(last_candidate + 1) * width);
  for (std::int32_t k = 0; k <= last_candidate; ++k) {
    std::int32_t* chain = out.data() + static_cast<std::size_t>(k) * width;
    std::int32_t x = k;
    chain[0] = x;
    for (int s = 0; s < depth; ++s) {
      x = next_conversion(s, x);
      chain[s + 1] = x;
    }
  }
}

// Stores the rows one after another, each with the value first and then its conversions. For the
// values 3, 5, 3 the first conversions are 0, 1, 1: the opening value meets an empty list, 5 is
// new to a list of one, and 3 then stands behind 5.
conversion_chains::conversion_chains(std::vector<std::int32_t> values, int levels)
    : rows_(static_cast<int>(values.size())), levels_(std::max(levels, 0)) {
  const std::size_t width = static_cast<std::size_t>(levels_) + 1;
  cells_.assign(values.size() * width, 0);
  conversion_state state(levels_);
  for (int r = 0; r < rows_; ++r) {
    std::int32_t* row = cells_.data() + static_cast<std::size_t>(r) * width;
    row[0] = values[static_cast<std::size_t>(r)];
    // The first row sets the maximum outright, so a history of negative values still gets its true
    // largest value.
    if (r == 0 || row[0] > largest_) largest_ = row[0];
    // The row is converted before take_row; afterwards each of its values would stand at the front
    // of its list and every conversion would be 0.
    for (int s = 0; s < levels_; ++s) row[s + 1] = state.next_conversion(s, row[s]);
    state.take_row({row, width});
  }
}

// The largest value seen, raised to the floor for a history of small values and cut at the limit,
// which bounds the tables built per candidate.
std::int32_t conversion_chains::last_candidate() const {
  return std::clamp(largest_, conversion_candidate_floor, conversion_candidate_limit);
}

std::string conversion_value_fault(const conversion_chains& chains) {
  if (chains.rows() == 0 || chains.largest_value() <= conversion_candidate_limit) return {};
  return "指标值" + std::to_string(chains.largest_value()) + "超出了转换法杀号能计算的范围（0到" +
         std::to_string(conversion_candidate_limit) + "），请先在“数据更新”中改正超出号码范围的开奖数据";
}

// --- the conversion table -------------------------------------------------------------

std::string conversion_issue_text(std::int32_t issue) {
  return issue == forecast_issue ? std::string("预测区") : std::to_string(issue);
}

// Row 0 is the heading, so the draw shown in row r is stored at r - 1. Column 2 is level 0, the
// indicator value itself, and column 2 + s its conversion s. Cells outside the table, or beyond
// the levels the chains hold, give an empty text.
std::string conversion_table::text(int c, int r) const {
  if (c < 0 || c >= conversion_table_cols || r < 0 || r >= row_count()) return {};
  if (r == 0) {
    if (c == 0) return "期数";
    if (c == 1) return "开奖号";
    if (c == 2) return name;
    if (c <= conversion_levels + 2) return "转换" + std::to_string(c - 2);
    return {};
  }
  const int row = r - 1;
  if (c == 0) return issues[static_cast<std::size_t>(row)];
  if (c == 1) return numbers[static_cast<std::size_t>(row)];
  const int level = c - 2;
  if (level > chains.levels() || row >= chains.rows()) return {};
  return std::to_string(chains.at(row, level));
}

conversion_table build_conversion_table(app_context& ctx, std::string_view key, std::string_view name) {
  conversion_table t;
  t.name = std::string(name);
  t_s_dm& ds = ctx.draw_store;
  const int n = ds.count();
  std::vector<std::int32_t> values;
  if (n > 0) values = series_of(ctx, key, 1, n);
  // Issues, numbers and chains are read by the same row index, so a series shorter than the store
  // is filled up with 0.
  values.resize(static_cast<std::size_t>(n), 0);
  const int m = clamp_count(ctx.kind.main_count);
  // Special numbers follow the main ones in the record, so their count is cut to the fields left
  // over, and reading from 1 + m stays inside the record.
  const int s = clamp_count(std::min(ctx.kind.special_count, draw_record_fields - 1 - m));
  t.issues.reserve(static_cast<std::size_t>(n));
  t.numbers.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const draw_record& rec = ds.record(i);
    t.issues.push_back(conversion_issue_text(rec[0]));
    // The list ends in a blank after its last number, so the dash that may follow comes after a
    // blank.
    std::string numbers = two_digit_list(rec, 1, m);
    if (s > 0) numbers += "-" + two_digit_list(rec, 1 + m, s);
    t.numbers.push_back(std::move(numbers));
  }
  t.chains = conversion_chains(std::move(values));
  return t;
}

// --- the reverse calculation ----------------------------------------------------------

std::vector<std::int32_t> parse_wanted_values(std::string_view text) {
  std::vector<std::int32_t> wanted;
  std::string_view rest = trimmed_view(text);
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::string_view part = blank == std::string_view::npos ? rest : rest.substr(0, blank);
    wanted.push_back(to_int(part));
    // Blanks alone split the values; a tab is skipped only where it follows a blank.
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  }
  return wanted;
}

// Replays all rows so the state stands after the last draw, then lists for each wanted value the
// smallest candidate whose chain holds it at level item. After 3, 5, 3 a wanted first conversion
// of 2 gives 0, the smallest value not seen yet. A wanted value that no candidate reaches is left
// out, and a repeated one is answered again.
std::string reverse_values_text(const conversion_chains& chains, int item, const std::vector<std::int32_t>& wanted) {
  if (item < 0 || item > chains.levels()) return {};
  conversion_state state(chains.levels());
  const std::size_t width = static_cast<std::size_t>(chains.levels()) + 1;
  std::vector<std::int32_t> row(width);
  for (int r = 0; r < chains.rows(); ++r) {
    for (std::size_t s = 0; s < width; ++s) row[s] = chains.at(r, static_cast<int>(s));
    state.take_row(row);
  }
  const std::int32_t last = chains.last_candidate();
  std::vector<std::int32_t> next;
  state.next_chains(last, item, next);
  const std::size_t depth = static_cast<std::size_t>(item) + 1;
  std::string out;
  for (std::int32_t w : wanted) {
    for (std::int32_t k = 0; k <= last; ++k) {
      if (next[static_cast<std::size_t>(k) * depth + static_cast<std::size_t>(item)] == w) {
        out += std::to_string(k) + " ";
        break;
      }
    }
  }
  return out;
}

// --- the export -----------------------------------------------------------------------

std::vector<std::string> export_lines(const conversion_table& t, int item) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(t.row_count()));
  // item counts levels with 0 for the indicator itself, hence the two columns skipped; row 0 puts
  // the headings on the first line.
  for (int r = 0; r < t.row_count(); ++r) lines.push_back(t.text(0, r) + "    " + t.text(item + 2, r));
  return lines;
}

void write_export(const std::string& path, const std::vector<std::string>& lines) { write_gbk_lines(path, lines); }

// --- the kill back-test ---------------------------------------------------------------

kill_work_table build_kill_table(app_context& ctx, std::string_view key, std::string_view name, int first,
                                 int last) {
  kill_work_table t;
  t.name = std::string(name);
  t_s_dm& ds = ctx.draw_store;
  first = std::max(first, 1);
  last = std::min(last, ds.count());
  const int m = clamp_count(ctx.kind.main_count);
  const int s = clamp_count(std::min(ctx.kind.special_count, draw_record_fields - 1 - m));
  t.has_special = s > 0;
  if (t.has_special) t.special_name = ctx.kind_table[ctx.kind.index % kind_count].special_group_name;
  std::vector<std::int32_t> values;
  // An empty or reversed range leaves the lists empty and the chains without rows. Otherwise the
  // chains start afresh at first, so values drawn earlier count as unseen.
  if (first <= last) {
    values = series_of(ctx, key, first, last);
    values.resize(static_cast<std::size_t>(last - first + 1), 0);
    for (int i = first; i <= last; ++i) {
      const draw_record& rec = ds.record(i);
      t.issues.push_back(conversion_issue_text(rec[0]));
      t.mains.push_back(two_digit_list(rec, 1, m));
      t.specials.push_back(t.has_special ? two_digit_list(rec, 1 + m, s) : std::string());
    }
  }
  t.chains = conversion_chains(std::move(values));
  return t;
}

kill_range resolve_kill_range(app_context& ctx, std::string_view from, std::string_view to) {
  kill_range range;
  t_s_dm& ds = ctx.draw_store;
  // Returns 0 for text that is no number, an empty store or an issue that is not there, which is
  // free as a mark because records count from 1. The record found must carry exactly the issue
  // asked for, and its index is checked before it is read.
  auto record_of = [&ds](std::string_view text) {
    const auto issue = try_to_int(text);
    if (!issue || ds.count() == 0) return 0;
    const std::int32_t r = record_of_issue(ds, *issue);
    return r >= 1 && r <= ds.count() && ds.record(r)[0] == *issue ? r : 0;
  };
  range.first = record_of(from);
  if (range.first == 0) {
    range.fault = "分析期数的起始期号" + std::string(trimmed_view(from)) + "不在开奖数据中";
    return range;
  }
  range.last = record_of(to);
  if (range.last == 0) {
    range.fault = "分析期数的结束期号" + std::string(trimmed_view(to)) + "不在开奖数据中";
  } else if (range.last < range.first) {
    range.fault = "分析期数的结束期号不能早于起始期号";
  }
  return range;
}

std::string kill_parameter_fault(std::int32_t p1, std::int32_t p2) {
  if (p1 < 1 || p1 > conversion_levels || p2 < 1 || p2 > conversion_levels)
    return "转换表使用范围应在1到" + std::to_string(conversion_levels) + "之间";
  return {};
}

const std::string& kill_result::text(int c, int r) const {
  // The result is a reference, so cells outside the table need an empty string that outlives the
  // call.
  static const std::string none;
  if (r < 0 || r >= row_count() || c < 0 || c >= kill_result_cols) return none;
  return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

// The index is the value voted against and the number in brackets how many levels voted:
// absolute[3] = 2 and ordinary[7] = 1 give 绝杀：3(2),普杀：7(1), with the trailing comma kept.
std::string kill_text(std::span<const int> absolute, std::span<const int> ordinary) {
  std::string s = "绝杀：";
  for (std::size_t k = 0; k < absolute.size(); ++k)
    if (absolute[k] > 0) s += std::to_string(k) + "(" + std::to_string(absolute[k]) + "),";
  s += "普杀：";
  for (std::size_t k = 0; k < ordinary.size(); ++k)
    if (ordinary[k] > 0) s += std::to_string(k) + "(" + std::to_string(ordinary[k]) + "),";
  return s;
}

std::string position_text(std::span<const int> absolute_positions, std::span<const int> ordinary_positions) {
  std::string s = "绝杀位置：";
  for (int c : absolute_positions) s += std::to_string(c) + ",";
  s += "普杀位置：";
  for (int c : ordinary_positions) s += std::to_string(c) + ",";
  return s;
}

// Walks the draws in order and, after each, votes against the values that would prolong a run on
// the levels p1 to p2. For 3, 5, 3 the first conversions are 0, 1, 1, a run of two on level 1; the
// list is then 3, 5, so 5 would give 1 again and gets an ordinary vote. Votes use only draws up to
// the current one, which keeps the back-test from looking ahead.
kill_result run_conversion_kill(const kill_work_table& work, int p1, int p2,
                                const std::function<void(int done)>& step) {
  const conversion_chains& ch = work.chains;
  const int n = ch.rows();
  const int levels = ch.levels();
  kill_result out;
  // One heading row, n draws, the forecast row and the rate row.
  out.cells.resize(static_cast<std::size_t>(n) + 3);
  auto& head = out.cells[0];
  head[0] = "期数";
  head[1] = "开奖号";
  head[2] = work.has_special ? work.special_name : std::string();
  head[3] = work.name;
  head[4] = "杀号";
  head[5] = "是否正确";
  head[6] = "杀号位置";

  const int lo = std::max(p1, 1);
  const int hi = std::min(p2, levels);
  const std::int32_t last = ch.last_candidate();
  const std::size_t candidates = static_cast<std::size_t>(last) + 1;
  const std::size_t width = static_cast<std::size_t>(levels) + 1;
  // Has to equal the width next_chains uses for hi, since the vote loop steps through the
  // candidates with it.
  const std::size_t depth = static_cast<std::size_t>(std::max(hi, 0)) + 1;

  // Only the levels the votes read are followed.
  const std::size_t followed = std::min(width, depth);
  conversion_state state(static_cast<int>(followed) - 1);
  std::vector<int> run(followed, 0);
  std::vector<std::int32_t> row(followed), chains;
  std::vector<int> absolute(candidates), ordinary(candidates);
  std::vector<int> absolute_at, ordinary_at;
  for (int i = 1; i <= n; ++i) {
    const int ri = i - 1;
    auto& cells = out.cells[static_cast<std::size_t>(i)];
    cells[0] = work.issues[static_cast<std::size_t>(ri)];
    cells[1] = work.mains[static_cast<std::size_t>(ri)];
    if (work.has_special) cells[2] = work.specials[static_cast<std::size_t>(ri)];
    cells[3] = std::to_string(ch.at(ri, 0));

    for (std::size_t s = 0; s < followed; ++s) {
      row[s] = ch.at(ri, static_cast<int>(s));
      // Length of the run of equal values ending at this draw: 4, 1, 1, 1 on one level gives 1, 1,
      // 2, 3. The first draw starts at 1 and has no row before it to read.
      run[s] = ri > 0 && row[s] == ch.at(ri - 1, static_cast<int>(s)) ? run[s] + 1 : 1;
    }
    state.take_row(row);

    std::fill(absolute.begin(), absolute.end(), 0);
    std::fill(ordinary.begin(), ordinary.end(), 0);
    absolute_at.clear();
    ordinary_at.clear();
    bool chains_ready = false;
    for (int c = lo; c <= hi; ++c) {
      const int r = run[static_cast<std::size_t>(c)];
      // A run of two casts an ordinary vote and a run of three an absolute one; a lone value or a
      // longer run casts none.
      if (r != 2 && r != 3) continue;
      // The state does not change between levels, so the chains of one draw are computed once, and
      // not at all when no level votes.
      if (!chains_ready) {
        state.next_chains(last, hi, chains);
        chains_ready = true;
      }
      // The candidate that would make the run one longer.
      const std::int32_t v = row[static_cast<std::size_t>(c)];
      std::int32_t k = -1;
      // Several candidates can share a conversion, as all unseen values do on level 1; the
      // smallest one takes the vote.
      for (std::size_t cand = 0; cand < candidates; ++cand)
        if (chains[cand * depth + static_cast<std::size_t>(c)] == v) {
          k = static_cast<std::int32_t>(cand);
          break;
        }
      auto& counts = r == 3 ? absolute : ordinary;
      (r == 3 ? absolute_at : ordinary_at).push_back(c);
      // The level is listed as a voting position even when no candidate fits; only the count is
      // skipped then.
      if (k >= 0) ++counts[static_cast<std::size_t>(k)];
    }
    // Votes go on the row of the draw they are about, so the first draw's row has none and the
    // last draw's votes land on the forecast row.
    auto& next = out.cells[static_cast<std::size_t>(i) + 1];
    next[4] = kill_text(absolute, ordinary);
    if (i < n) {
      // The value actually drawn next. Outside 0 to last it has no counter and cannot have been
      // voted against, so it is judged correct; the range test must come before the indexing.
      const std::int32_t x = ch.at(ri + 1, 0);
      const bool killed = x >= 0 && x <= last &&
                          (absolute[static_cast<std::size_t>(x)] > 0 || ordinary[static_cast<std::size_t>(x)] > 0);
      ++out.judged;
      // A draw that was voted against counts as judged, but its verdict cell stays empty.
      if (!killed) {
        next[5] = "正确";
        ++out.correct;
      }
    }
    next[6] = position_text(absolute_at, ordinary_at);
    // Reports the number of draws done, 1 to n, once the votes and verdict of each are in place.
    if (step) step(i);
  }
  out.cells[static_cast<std::size_t>(n) + 1][0] = "预测期";
  // The percentage is cut to a whole number, so 2 correct of 3 show as 66%; with fewer than two
  // draws nothing is judged and the cell stays empty.
  auto& rate = out.cells[static_cast<std::size_t>(n) + 2];
  rate[0] = "正确率";
  // Only the draws after the first get a verdict.
  if (out.judged > 0) rate[5] = std::to_string(out.correct * 100 / out.judged) + "%";
  return out;
}

}  // namespace tesmira

/*
 * Turns every record of the draw store into one row of texts, for three tables with different
 * indicators. A builder first lays down the header cells and column kinds, which fix the column
 * count, then visits the records and appends their cells through table_writer. Because cells are
 * appended, a record has to yield exactly cols texts in header order, or the rows after it shift.
 * The zb_ row functions get ctx alone and read the draw under the store's cursor, so they are
 * called inside the visit. Table 3 also goes through the shared lists of ctx.coldhot, which it
 * refills per record.
 */
#include "analysis/data_tables.h"

#include <cstdlib>

#include "analysis/omission_tables.h"
#include "core/app_context.h"
#include "core/cursor_moves.h"
#include "core/draw_texts.h"
#include "core/indicators.h"
#include "core/kinds.h"
#include "core/zones.h"

namespace tesmira {

namespace {

using kind_t = data_table::column_kind;

// Returns a reference into kind_table, good only while that table stays unchanged; kind.index has
// to be a valid index of it.
const std::string& main_group(const app_context& ctx) { return ctx.kind_table[ctx.kind.index].main_group_name; }
const std::string& special_group(const app_context& ctx) {
  return ctx.kind_table[ctx.kind.index].special_group_name;
}

// Fills a table row by row: add() writes the next cell of the row.
struct table_writer {
  data_table& t;
  void add(std::string text) { t.cells.push_back(std::move(text)); }
};

// Each number as two digits followed by ",".
std::string listed(const std::vector<std::int32_t>& v) {
  // {3, 12} gives "03,12,"; an empty list gives an empty text, which is still added as a cell to
  // keep the row's length.
  std::string out;
  for (std::int32_t n : v) out += num_two_digits(n) + ",";
  return out;
}
std::string listed(const tseqlist& v) {
  std::string out;
  for (std::int32_t n : v) out += num_two_digits(n) + ",";
  return out;
}

std::string joined(const std::vector<int>& counts) {
  std::string out;
  // {2, 3, 1} becomes "2:3:1": the separator goes before each count but the first.
  for (std::size_t i = 0; i < counts.size(); ++i) out += (i ? ":" : "") + std::to_string(counts[i]);
  return out;
}

bool holds(const tseqlist& l, std::int32_t v) {
  for (std::int32_t x : l)
    if (x == v) return true;
  return false;
}

// The header and the kinds of the issue and number columns, and their cells
// of the current record.
void number_columns(app_context& ctx, data_table& t) {
  const int m = ctx.kind.main_count, s = ctx.kind.special_count;
  for (std::string& h : number_headers(ctx)) t.cells.push_back(std::move(h));
  // The kinds have to match number_headers one for one: one issue, m main and s special columns.
  // finish_header takes the column count from them.
  t.kinds.push_back(kind_t::issue);
  for (int i = 0; i < m; ++i) t.kinds.push_back(kind_t::main_number);
  for (int i = 0; i < s; ++i) t.kinds.push_back(kind_t::special_number);
}

void number_cells(const t_s_dm& ds, const kind_values& k, table_writer& w) {
  w.add(issue_label(ds.field(0)));
  for (int i = 1; i <= k.main_count + k.special_count; ++i) w.add(std::to_string(ds.field(i)));
}

// Every record with the cursor on it: the zb_ row functions read the
// current draw.
template <class Row>
void each_record(app_context& ctx, Row row) {
  visit_records(ctx.draw_store, 1, ctx.draw_store.count(), row);
}

// Closes the header. It comes after number_columns, since cols is counted from the kinds, and
// before widths are set, since it resets width_texts to empty.
void finish_header(data_table& t, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    t.cells.emplace_back(n);
    t.kinds.push_back(kind_t::other);
  }
  t.cols = static_cast<int>(t.kinds.size());
  t.width_texts.assign(static_cast<std::size_t>(t.cols), std::string());
}

}  // namespace

const std::string& data_table::cell(int c, int r) const {
  static const std::string none;
  // A position outside the table yields one shared empty text. Inside it, with 30 columns, cell
  // (2, 3) is entry 3 * 30 + 2 = 92. The reference is into cells and is lost when they change.
  if (c < 0 || c >= cols || r < 0 || r >= rows()) return none;
  return cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
}

std::vector<std::string> number_headers(const app_context& ctx) {
  const int m = ctx.kind.main_count, s = ctx.kind.special_count;
  std::vector<std::string> out{"期数"};
  for (int i = 1; i <= m; ++i) out.push_back(main_group(ctx) + std::to_string(i));
  if (s == 1) out.push_back(special_group(ctx));
  else
    for (int i = 1; i <= s; ++i) out.push_back(special_group(ctx) + std::to_string(i));
  return out;
}

data_table build_data_table1(app_context& ctx) {
  data_table t;
  const kind_values k = ctx.kind;
  const int m = k.main_count, c = k.main_count + k.special_count;
  number_columns(ctx, t);
  finish_header(t, {"跨度", "尾组个数", "连号组数", "重复号数", "邻号组数", "主区奇偶比", "主区奇数号",
                    "主区偶数号", "主区质合比", "主区质数号", "主区合数号", "主区连续号", "主区同尾号",
                    "主区邻位间距", "最大邻位间距", "最小邻位间距", "邻位间距个数", "和值", "和值012路", "尾和",
                    "尾和012路", "邻位号"});
  // The issue and the numbers stay fixed: with 6 main and 1 special number c is 7, so columns 0 ..
  // 7, eight of them.
  t.fixed_cols = c + 1;
  // Counts from the first indicator: with c = 7, width(1, ...) would set column 8, 跨度, and
  // width(22, ...) sets column 29, 邻位号.
  const auto width = [&t, c](int col, const char* text) { t.width_texts[static_cast<std::size_t>(c + col)] = text; };
  // These positions follow the order of the header names above: 6 .. 12 run from 主区奇偶比 to 主区连续号.
  // Inserting a name there moves the ones after it.
  for (int col = 6; col <= 12; ++col) width(col, "01 02 03 04 05 06 07");
  width(13, "01,11 | 02,22 | 03,33 | 04 44");
  width(14, "01,02,03,04,05,06,07");
  width(22, "01,02,03,04,05,06,07");
  for (int col : {15, 16, 17, 19, 21}) width(col, "最大邻位间距");

  table_writer w{t};
  t.cells.reserve(t.cells.size() + static_cast<std::size_t>(ctx.draw_store.count()) * static_cast<std::size_t>(t.cols));
  each_record(ctx, [&](int) {
    const t_s_dm& ds = ctx.draw_store;
    number_cells(ds, k, w);
    // Each main number lands in one of odd/even and in one of prime/composite; the lists keep the
    // order of the record.
    std::vector<std::int32_t> odd, even, prime, composite;
    for (int i = 1; i <= m; ++i) {
      const std::int32_t v = ds.field(i);
      (v % 2 != 0 ? odd : even).push_back(v);
      (zb_is_prime(v) ? prime : composite).push_back(v);
    }
    std::string gaps;
    // Differences of adjacent numbers in record order: 03, 07, 12 gives "04,05,". Fewer than two
    // main numbers leave the text empty.
    for (int i = 2; i <= m; ++i) gaps += num_two_digits(ds.field(i) - ds.field(i - 1)) + ",";
    const std::int32_t odd_count = zb_odd_count(ctx), prime_count = zb_prime_count(ctx);
    const std::int32_t sum = zb_main_sum(ctx), tail_sum = zb_tail_sum(ctx);
    // Distance between the first and the last main field, which is the widest one when the record
    // is in order. With m = 0, field(m) would be the issue, hence the fixed 0.
    w.add(std::to_string(m > 0 ? std::abs(ds.field(m) - ds.field(1)) : 0));
    w.add(std::to_string(zb_tail_group_count(ctx)));
    w.add(std::to_string(zb_consecutive_pair_count(ctx)));
    w.add(std::to_string(zb_repeat_count(ctx)));
    w.add(std::to_string(zb_neighbour_count(ctx)));
    // The right side is the rest of the m numbers: 4 odd ones of 6 give "4:2".
    w.add(std::to_string(odd_count) + ":" + std::to_string(m - odd_count));
    w.add(listed(odd));
    w.add(listed(even));
    w.add(std::to_string(prime_count) + ":" + std::to_string(m - prime_count));
    w.add(listed(prime));
    w.add(listed(composite));
    w.add(zb_runs_text(ctx));
    w.add(zb_same_tail_text(ctx));
    w.add(gaps);
    w.add(std::to_string(zb_max_gap(ctx)));
    w.add(std::to_string(zb_min_gap(ctx)));
    w.add(std::to_string(zb_distinct_gap_count(ctx)));
    w.add(std::to_string(sum));
    w.add(std::to_string(sum % 3));
    w.add(std::to_string(tail_sum));
    w.add(std::to_string(tail_sum % 3));
    w.add(zb_neighbours_text(ctx));
  });
  return t;
}

data_table build_data_table2(app_context& ctx) {
  data_table t;
  const kind_values k = ctx.kind;
  const int m = k.main_count, c = k.main_count + k.special_count;
  number_columns(ctx, t);
  finish_header(t, {"小大比", "三区比", "五区比", "七区比", "除三余数比", "除四余数比", "除五余数比"});
  // c + 4 is the fourth ratio, 七区比, the one with the most counts.
  t.width_texts[static_cast<std::size_t>(c + 4)] = " 0 0 0 0 0 0 0 0 0 0 0 ";

  table_writer w{t};
  each_record(ctx, [&](int) {
    const t_s_dm& ds = ctx.draw_store;
    number_cells(ds, k, w);
    // A number belongs to the first zone whose upper end it does not exceed.
    const auto zone_counts = [&](int zones) {
      std::vector<int> counts(static_cast<std::size_t>(zones), 0);
      // Row `zones` of zone_bounds holds the upper ends at 1 .. zones, while counts starts at 0.
      // With ends 11, 22, 33 the number 12 goes to counts[1]; the break keeps it out of zone 3,
      // whose end it does not exceed either. A number above the last end is counted nowhere.
      const auto& b = ctx.zones.zone_bounds[static_cast<std::size_t>(zones)];
      for (int i = 1; i <= m; ++i)
        for (int z = 1; z <= zones; ++z)
          if (ds.field(i) <= b[static_cast<std::size_t>(z)]) {
            ++counts[static_cast<std::size_t>(z - 1)];
            break;
          }
      return counts;
    };
    const auto remainders = [&](int mod) {
      std::vector<int> counts(static_cast<std::size_t>(mod), 0);
      // The second % keeps the index within 0 .. mod - 1 for a negative value too: -1 with mod 3
      // gives -1, then 2, then 2.
      for (int i = 1; i <= m; ++i) ++counts[static_cast<std::size_t>(((ds.field(i) % mod) + mod) % mod)];
      return counts;
    };
    // The upper end of the first of two zones. Whatever lies above it counts as large, so both
    // sides add up to m.
    const std::int32_t small_end = ctx.zones.zone_bounds[2][1];
    int small = 0;
    for (int i = 1; i <= m; ++i)
      if (ds.field(i) <= small_end) ++small;
    w.add(std::to_string(small) + ":" + std::to_string(m - small));
    w.add(joined(zone_counts(3)));
    w.add(joined(zone_counts(5)));
    w.add(joined(zone_counts(7)));
    w.add(joined(remainders(3)));
    w.add(joined(remainders(4)));
    w.add(joined(remainders(5)));
  });
  return t;
}

data_table build_data_table3(app_context& ctx) {
  data_table t;
  t.coloured = false;
  const kind_values k = ctx.kind;
  const int m = k.main_count, s = k.special_count;
  const std::string& mg = main_group(ctx);
  const std::string& sg = special_group(ctx);
  // The header is written directly, as its names join a group name to each text: one issue column
  // plus 2 * 5 makes the 11 columns. They stand even when the kind has no special numbers.
  t.cells = {"期数"};
  t.kinds = {kind_t::issue};
  for (const std::string& g : {mg, sg})
    for (const char* what : {"冷温热比", "本期开奖冷号", "本期开奖温号", "本期开奖热号", "下期冷温热号"}) {
      t.cells.push_back(g + what);
      t.kinds.push_back(kind_t::other);
    }
  t.cols = 11;
  t.width_texts.assign(11, std::string());
  for (int col : {1, 6}) t.width_texts[static_cast<std::size_t>(col)] = "红码冷温热比";
  for (int col : {2, 3, 4, 7, 8, 9}) t.width_texts[static_cast<std::size_t>(col)] = "红码本期开奖冷号";
  std::string main_width, special_width;
  // The widest case of 下期冷温热号: as many two-digit entries as the largest number, plus the three
  // labels.
  for (int i = 0; i < k.main_max; ++i) main_width += "01,";
  for (int i = 0; i < k.special_max; ++i) special_width += "01,";
  t.width_texts[5] = main_width + "冷号： 温号： 热号：   ";
  t.width_texts[10] = special_width + "冷号： 温号： 热号：   ";

  table_writer w{t};
  coldhot_state& ch = ctx.coldhot;
  each_record(ctx, [&](int r) {
    t_s_dm& ds = ctx.draw_store;
    const std::int32_t issue = ds.field(0);
    // The numbers are copied before the lists are filled, so the rest of the row no longer depends
    // on the cursor.
    std::vector<std::int32_t> mains, specials;
    for (int i = 1; i <= m; ++i) mains.push_back(ds.field(i));
    for (int i = m + 1; i <= m + s; ++i) specials.push_back(ds.field(i));
    // The classes of the window ending with this draw hold for the next one;
    // those of the window before it tell what this draw's numbers were.
    zb_fill_coldhot_lists(ctx, issue);
    // Must be turned into text here: the second fill below puts the previous window's classes into
    // the same lists.
    const std::string main_next =
        "冷号：" + listed(ch.cold_numbers) + " 温号：" + listed(ch.warm_numbers) + " 热号：" + listed(ch.hot_numbers);
    const std::string special_next = "冷号：" + listed(ch.special_cold_numbers) + " 温号：" +
                                     listed(ch.special_warm_numbers) + " 热号：" + listed(ch.special_hot_numbers);
    // Record 1 has no predecessor, so its numbers are classed by its own window, which is still in
    // the lists.
    if (r > 1) zb_fill_coldhot_lists(ctx, ds.record(r - 1)[0]);
    const auto classes = [](const std::vector<std::int32_t>& numbers, const tseqlist& cold, const tseqlist& warm,
                            const tseqlist& hot, table_writer& out) {
      std::vector<std::int32_t> c, wm, h;
      for (std::int32_t v : numbers) {
        // The three tests are independent: a number found in no list is left out of the ratio, so
        // its parts need not add up to the count of numbers.
        if (holds(cold, v)) c.push_back(v);
        if (holds(warm, v)) wm.push_back(v);
        if (holds(hot, v)) h.push_back(v);
      }
      out.add(std::to_string(c.size()) + ":" + std::to_string(wm.size()) + ":" + std::to_string(h.size()));
      out.add(listed(c));
      out.add(listed(wm));
      out.add(listed(h));
    };
    w.add(issue_label(issue));
    classes(mains, ch.cold_numbers, ch.warm_numbers, ch.hot_numbers, w);
    w.add(main_next);
    classes(specials, ch.special_cold_numbers, ch.special_warm_numbers, ch.special_hot_numbers, w);
    // Without special numbers this cell is empty instead of bare labels; the ratio before it reads
    // "0:0:0".
    w.add(s > 0 ? special_next : std::string());
  });
  return t;
}

}  // namespace tesmira

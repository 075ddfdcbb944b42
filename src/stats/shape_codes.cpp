/*
 * Turns the stored draws into a text grid and a parallel grid of small codes.
 * build_shape_code_table reads each draw once, takes its gaps from draw_gaps and asks shape_code
 * for one code per coded ball and per gap. Both grids are row-major with the same index, so cell
 * and code look up the same place, while the header row is kept apart. In tail mode numbers and
 * gaps are reduced to their last digit before they are coded.
 */
#include "stats/shape_codes.h"

#include <cstdlib>

#include "core/app_context.h"
#include "core/indicators.h"
#include "core/kinds.h"

namespace tesmira {

// Gives as many gaps as there are numbers, which the table's gap columns rely on. For 3, 9, 12 in
// 1 .. 33 the gaps are 5, 2 and (33 - 12) + (3 - 1) = 23; two equal neighbours give -1.
std::vector<std::int32_t> draw_gaps(std::span<const std::int32_t> mains, std::int32_t main_min,
                                    std::int32_t main_max) {
  std::vector<std::int32_t> gaps;
  if (mains.empty()) return gaps;
  for (std::size_t k = 0; k + 1 < mains.size(); ++k) gaps.push_back(std::abs(mains[k + 1] - mains[k]) - 1);
  gaps.push_back((main_max - mains.back()) + (mains.front() - main_min));
  return gaps;
}

namespace {

// Remainders of what the rule reads are never negative, also for a gap of a
// draw whose numbers lie outside the kind's range.
int non_negative_mod(std::int32_t v, int n) {
  // The C++ remainder takes the sign of v: -1 % 10 is -1, which becomes 9.
  const int r = static_cast<int>(v % n);
  return r < 0 ? r + n : r;
}

}  // namespace

int shape_code(const shape_code_options& o, const shape_code_bounds& b, std::int32_t value) {
  const std::int32_t t = o.tail ? non_negative_mod(value, 10) : value;
  switch (o.rule) {
    case shape_code_rule::dx:
      return o.tail ? (t >= 5 ? 1 : 0) : (value > b.b2 ? 1 : 0);
    case shape_code_rule::dzx:
      if (o.tail) return t <= 2 ? 0 : (t <= 5 ? 1 : 2);
      // With bounds 11 and 22, 11 gives 0, 12 and 22 give 1, and 23 gives 2.
      return value <= b.b3a ? 0 : (value > b.b3b ? 2 : 1);
    case shape_code_rule::jo:
      return non_negative_mod(t, 2) == 1 ? 0 : 1;
    case shape_code_rule::zh:
      // 1 is coded 0 together with the primes.
      return (t == 1 || zb_is_prime(t) != 0) ? 0 : 1;
    case shape_code_rule::c3: return non_negative_mod(t, 3);
    case shape_code_rule::c4: return non_negative_mod(t, 4);
    case shape_code_rule::c5: return non_negative_mod(t, 5);
    // A divisor outside 1 .. 10 falls back to 10, which rules out a division by zero and keeps the
    // code to one digit.
    case shape_code_rule::cn: return non_negative_mod(t, o.divisor >= 1 && o.divisor <= 10 ? o.divisor : 10);
  }
  return 0;
}

const std::string& shape_code_table::cell(int c, int r) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (c < 0 || c >= cols || r < 0 || r > rows) return none;
  if (r == 0) return headers[static_cast<std::size_t>(c)];
  return cells[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
}

int shape_code_table::code(int c, int r) const {
  if (c < 0 || c >= cols || r < 1 || r > rows) return -1;
  return codes[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
}

shape_code_table build_shape_code_table(app_context& ctx, const shape_code_options& o) {
  const kind_values& k = ctx.kind;
  const int m = k.main_count, s = k.special_count;
  const tcpstyle& kind = ctx.kind_table[k.index];
  const std::string tail = o.tail ? "尾" : "";
  shape_code_table t;
  // With 6 main and 1 special number in tail mode 7 balls are coded: columns 2 .. 8 hold their
  // codes, 9 the gap text and 10 .. 15 the gap codes, 16 columns in all.
  t.coded = o.tail ? m + s : m;
  t.gap_text_col = t.coded + 2;
  t.cols = t.coded + m + 3;
  t.headers.push_back("期号");
  t.headers.push_back("开奖号码");
  for (int i = 1; i <= m; ++i) t.headers.push_back(kind.main_group_name + std::to_string(i) + tail);
  if (o.tail)
    for (int i = 1; i <= s; ++i)
      t.headers.push_back(kind.special_group_name + (s > 1 ? std::to_string(i) : std::string()) + "尾");
  t.headers.push_back(o.tail ? "间隔数的尾" : "间隔数");
  for (int i = 1; i <= m; ++i) t.headers.push_back(kind.main_group_name + "间" + std::to_string(i) + tail);

  shape_code_bounds b;
  b.b2 = ctx.zones.zone_bounds[2][1];
  b.b3a = ctx.zones.zone_bounds[3][1];
  b.b3b = ctx.zones.zone_bounds[3][2];

  const t_s_dm& store = ctx.draw_store;
  t.rows = store.count();
  const std::size_t cols = static_cast<std::size_t>(t.cols);
  t.cells.resize(static_cast<std::size_t>(t.rows) * cols);
  // The issue, number and gap text columns keep this -1.
  t.codes.assign(t.cells.size(), -1);
  std::vector<std::int32_t> mains(static_cast<std::size_t>(m));
  // Read by record number: the cursor stays where it is.
  for (int r = 1; r <= t.rows; ++r) {
    const draw_record& d = store.record(r);
    // These row pointers stay valid because both vectors got their full size before the loop.
    std::string* row = &t.cells[static_cast<std::size_t>(r - 1) * cols];
    std::int8_t* code_row = &t.codes[static_cast<std::size_t>(r - 1) * cols];
    row[0] = std::to_string(d[0]);
    std::string numbers;
    for (int i = 1; i <= m; ++i) numbers += num_two_digits(d[i]) + " ";
    if (s > 0) {
      numbers += "-";
      for (int i = 1; i <= s; ++i) numbers += num_two_digits(d[m + i]) + " ";
    }
    row[1] = std::move(numbers);
    for (int i = 0; i < m; ++i) mains[static_cast<std::size_t>(i)] = d[i + 1];
    const std::vector<std::int32_t> gaps = draw_gaps(mains, k.main_min, k.main_max);
    std::string gap_text;
    for (std::int32_t g : gaps)
      gap_text += o.tail ? std::to_string(non_negative_mod(g, 10)) + "  " : num_two_digits(g) + " ";
    // Only the text is left out; the column stays and the gap codes are still written.
    if (!o.hide_gaps) row[t.gap_text_col] = std::move(gap_text);
    for (int i = 1; i <= t.coded; ++i) {
      const int c = shape_code(o, b, d[i]);
      code_row[i + 1] = static_cast<std::int8_t>(c);
      row[i + 1] = std::to_string(c);
    }
    for (int i = 1; i <= m; ++i) {
      const std::int32_t g = gaps[static_cast<std::size_t>(i - 1)];
      const int c = shape_code(o, b, o.tail ? non_negative_mod(g, 10) : g);
      code_row[t.gap_text_col + i] = static_cast<std::int8_t>(c);
      row[t.gap_text_col + i] = std::to_string(c);
    }
  }
  return t;
}

}  // namespace tesmira

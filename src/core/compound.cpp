#include "core/compound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/app_context.h"
#include "core/compound_formulas.h"
#include "core/indicators.h"
#include "core/series.h"
#include "core/zones.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {

// The pair counters of the difference and sum counts.
constexpr int diff_counters = 50;
constexpr int sum_counters = 99;
// The matrix has 100 cells and marks the numbers 0 .. 99.
constexpr int matrix_cells = 100;
// A line pattern is an int32 of one bit per line.
constexpr int max_pattern_lines = 31;
// Features 4, 5 and 10 mark values in a table of the values 0 .. 2000.
constexpr std::int32_t feature_table_top = 2000;
// The most main numbers a record can hold (fields 1 .. 50).
constexpr int max_numbers = draw_record_fields - 1;

// Indicator values are int32 and wrap on overflow, as the formula language does.
std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// A byte-valued result: the low byte of the value.
std::int32_t low_byte(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint8_t>(v)); }

std::int64_t abs64(std::int64_t v) { return v < 0 ? -v : v; }

int main_numbers(const app_context& ctx) { return std::clamp(ctx.kind.main_count, 0, max_numbers); }

// The main numbers n[1] .. n[m] of the record under the cursor, in stored order.
struct draw_numbers {
  std::array<std::int32_t, max_numbers> n{};
  int count = 0;
};

draw_numbers current_numbers(const app_context& ctx) {
  draw_numbers d;
  d.count = main_numbers(ctx);
  for (int i = 0; i < d.count; ++i) d.n[static_cast<std::size_t>(i)] = ctx.draw_store.field(i + 1);
  return d;
}

// The previous draw's numbers, read by one step back and the same step forward
// again; at the first draw nothing moves and the draw's own numbers come back.
draw_numbers previous_numbers(app_context& ctx) {
  const int moved = ctx.draw_store.move_by(-1);
  draw_numbers d = current_numbers(ctx);
  ctx.draw_store.move_by(-moved);
  return d;
}

// Finds the draw with `issue` again (the lookup idiom, leaving state_key).
// When the lookup fails (a store out of issue order) the cursor goes back to
// the record it stood on, so the caller still finds its draw.
void relocate(app_context& ctx, std::int32_t issue, int recno) {
  t_s_dm& store = ctx.draw_store;
  if (!store.locate_issue(issue)) store.go_to(recno);
}

// Count (style 0) or wrapping byte sum of the numbers that pass.
template <class Pred>
std::int32_t count_or_sum(const draw_numbers& d, std::uint8_t style, Pred pass) {
  std::int64_t total = 0;
  for (int i = 0; i < d.count; ++i) {
    const std::int32_t v = d.n[static_cast<std::size_t>(i)];
    if (pass(v)) total += style == 0 ? 1 : v;
  }
  return low_byte(total);
}

// --- matrix --------------------------------------------------------------------

struct matrix_lines {
  std::array<bool, 256> row{};
  std::array<bool, 256> col{};
  int rows_held = 0;
  int cols_held = 0;
};

// Callers have checked cols x rows <= 100, so every cell index is inside
// layout_order.
matrix_lines scan_matrix(const app_context& ctx, int cols, int rows) {
  std::array<bool, matrix_cells> drawn{};
  const draw_numbers d = current_numbers(ctx);
  for (int i = 0; i < d.count; ++i) {
    const std::int32_t v = d.n[static_cast<std::size_t>(i)];
    if (v >= 0 && v < matrix_cells) drawn[static_cast<std::size_t>(v)] = true;
  }
  matrix_lines lines;
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < cols; ++k) {
      const std::uint8_t cell = ctx.layout_order[static_cast<std::size_t>(r * cols + k)];
      // A cell holding no lottery number is an empty cell and never drawn.
      if (cell < matrix_cells && drawn[cell]) {
        lines.row[static_cast<std::size_t>(r)] = true;
        lines.col[static_cast<std::size_t>(k)] = true;
      }
    }
  }
  for (int r = 0; r < rows; ++r) lines.rows_held += lines.row[static_cast<std::size_t>(r)] ? 1 : 0;
  for (int k = 0; k < cols; ++k) lines.cols_held += lines.col[static_cast<std::size_t>(k)] ? 1 : 0;
  return lines;
}

bool matrix_fits(int cols, int rows) { return cols * rows <= matrix_cells; }

// --- shapes --------------------------------------------------------------------

enum shape_family : int {
  family_odd_even = 0,
  family_prime = 1,
  family_tail_big_small = 2,
  family_tail_three = 3,
  family_road = 4,
  family_repeat_gap = 5,
  family_neighbour = 6,
};

bool three_class_family(int family) { return family >= family_tail_three; }

// The values of the shape's formulas at the previous draw and two draws back,
// for the families that compare against them.
struct earlier_values {
  std::span<const std::int32_t> prev;
  std::span<const std::int32_t> prev2;
};

bool holds(std::span<const std::int32_t> values, std::int32_t v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// The class of v; remainders and tails keep the sign of v (truncating
// division), so a negative value can give a negative class.
int value_class(int family, std::int32_t v, const earlier_values& e) {
  const std::int32_t tail = v % 10;
  switch (family) {
    case family_odd_even:
      return v % 2;
    case family_prime:
      return zb_is_prime(v);
    case family_tail_big_small:
      return tail <= 4 ? 0 : 1;
    case family_tail_three:
      return tail <= 2 ? 0 : (tail <= 5 ? 1 : 2);
    case family_road:
      return v % 3;
    case family_repeat_gap:
      if (holds(e.prev, v)) return 0;
      return holds(e.prev2, v) ? 1 : 2;
    case family_neighbour: {
      // 传 is tested first: an equal value is never also counted as 邻.
      if (holds(e.prev, v)) return 2;
      for (const std::int32_t p : e.prev) {
        if (abs64(static_cast<std::int64_t>(v) - p) == 1) return 0;
      }
      return 1;
    }
    default:
      return 0;
  }
}

// Position of key in the table of sorted class combinations; 0 when absent
// (only negative classes can miss).
template <std::size_t N>
std::int32_t code_of(const std::array<int, N>& table, int key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] == key) return static_cast<std::int32_t>(i);
  }
  return 0;
}

constexpr std::array<int, 6> pair_codes = {0, 1, 2, 11, 12, 22};
constexpr std::array<int, 4> two_class_triple_codes = {0, 1, 11, 111};
constexpr std::array<int, 10> three_class_triple_codes = {0, 1, 2, 11, 12, 22, 111, 112, 122, 222};

// Shape code of kind 0 .. 13 from the classes of two or three values.
std::int32_t shape_code(int kind, std::span<const int> c) {
  const int family = kind / 2;
  const bool ordered = kind % 2 == 0;
  const int base = three_class_family(family) ? 3 : 2;
  if (ordered) {
    std::int32_t code = 0;
    for (const int x : c) code = code * base + x;
    return code;
  }
  if (c.size() == 2) {
    if (!three_class_family(family)) return c[0] + c[1];
    const int x = std::min(c[0], c[1]);
    const int y = std::max(c[0], c[1]);
    return code_of(pair_codes, 10 * x + y);
  }
  std::array<int, 3> s = {c[0], c[1], c[2]};
  std::sort(s.begin(), s.end());
  const int key = 100 * s[0] + 10 * s[1] + s[2];
  return three_class_family(family) ? code_of(three_class_triple_codes, key) : code_of(two_class_triple_codes, key);
}

// Values of the shape's formulas at the previous draw and two draws back
// (one move back, then a second; each stops at the first draw), then the draw
// found again by its issue. A running fill has them in its memo; the first
// two draws are walked all the same, as a move that stops at the first draw
// leaves the cursor at its beginning and a walk there reads that.
void evaluate_earlier(app_context& ctx, compound_formulas& formulas, std::span<std::int32_t> prev,
                      std::span<std::int32_t> prev2) {
  t_s_dm& store = ctx.draw_store;
  const std::int32_t issue = store.field(0);
  const int recno = store.recno();
  {
    // A nested c_ key with a bad parameter raises; the cursor comes back all the same.
    const cursor_guard keep(store);
    if (recno < 3 || !formulas.values_from_fill(recno - 1, prev) || !formulas.values_from_fill(recno - 2, prev2)) {
      store.move_by(-1);
      formulas.evaluate_all(prev);
      store.move_by(-1);
      formulas.evaluate_all(prev2);
    }
  }
  relocate(ctx, issue, recno);
}

// Values at the previous draw by one step back and the same step forward.
void evaluate_previous(app_context& ctx, compound_formulas& formulas, std::span<std::int32_t> prev) {
  const int recno = ctx.draw_store.recno();
  if (recno >= 2 && formulas.values_from_fill(recno - 1, prev)) return;
  const cursor_guard keep(ctx.draw_store);
  ctx.draw_store.move_by(-1);
  formulas.evaluate_all(prev);
}

std::int32_t shape_of_values(app_context& ctx, compound_formulas& formulas, int kind,
                             std::span<const std::int32_t> values) {
  const int family = kind / 2;
  std::array<std::int32_t, 3> prev{};
  std::array<std::int32_t, 3> prev2{};
  const std::size_t n = values.size();
  earlier_values e;
  if (family == family_repeat_gap || family == family_neighbour) {
    evaluate_earlier(ctx, formulas, std::span(prev.data(), n), std::span(prev2.data(), n));
    e.prev = std::span<const std::int32_t>(prev.data(), n);
    e.prev2 = std::span<const std::int32_t>(prev2.data(), n);
  }
  std::array<int, 3> classes{};
  for (std::size_t i = 0; i < n; ++i) classes[i] = value_class(family, values[i], e);
  return shape_code(kind, std::span<const int>(classes.data(), n));
}

// --- key parsing -----------------------------------------------------------------

// Cuts text at the first sep. Without a sep the part before is empty and the
// whole text remains, so a missing parameter reaches to_int as an empty text
// (or the rest of the key) and raises the conversion error.
struct cut_result {
  std::string_view before;
  std::string_view after;
};

cut_result cut(std::string_view text, char sep) {
  const std::size_t p = text.find(sep);
  if (p == std::string_view::npos) return {std::string_view{}, text};
  return {text.substr(0, p), text.substr(p + 1)};
}

// A numeric parameter passed as a byte: c_cz_300 asks for k = 44.
std::uint8_t byte_param(std::string_view text) { return static_cast<std::uint8_t>(to_int(text)); }

struct three_params {
  std::uint8_t a, b, c;
};

three_params parse_three(std::string_view text) {
  const cut_result first = cut(text, '_');
  const cut_result second = cut(first.after, '_');
  // Converted in key order, so the first bad parameter is the one reported.
  const std::uint8_t a = byte_param(first.before);
  const std::uint8_t b = byte_param(second.before);
  const std::uint8_t c = byte_param(second.after);
  return {a, b, c};
}

std::int32_t key_shape2(app_context& ctx, std::string_view text) {
  const cut_result f1 = cut(text, '|');
  const cut_result last = cut(f1.after, ':');
  const std::uint8_t kind = static_cast<std::uint8_t>(to_int(last.after));
  return zb_shape2(ctx, f1.before, last.before, kind);
}

std::int32_t key_shape3(app_context& ctx, std::string_view text) {
  const cut_result f1 = cut(text, '|');
  const cut_result f2 = cut(f1.after, '|');
  const cut_result last = cut(f2.after, ':');
  const std::uint8_t kind = static_cast<std::uint8_t>(to_int(last.after));
  return zb_shape3(ctx, f1.before, f2.before, last.before, kind);
}

std::int32_t key_group(app_context& ctx, std::string_view text) {
  std::array<std::string_view, group_feature_max_formulas> formulas{};
  std::size_t count = 0;
  auto add = [&](std::string_view f) {
    if (count < formulas.size()) formulas[count] = f;
    ++count;
  };
  while (text.find('|') != std::string_view::npos) {
    const cut_result c = cut(text, '|');
    add(c.before);
    text = c.after;
  }
  const cut_result last = cut(text, ':');
  add(last.before);
  const std::int32_t feature = to_int(last.after);
  // More formulas than the group holds have no defined value.
  if (count > formulas.size()) return compound_no_value;
  return zb_group_feature(ctx, std::span<const std::string_view>(formulas.data(), count), feature);
}

enum class c_form {
  pair_diff, pair_sum, prev_pair_diff, prev_pair_sum, omission_band, zone, empty_lines, line_pattern,
  remainder, shape2, shape3, group,
};

struct c_tag {
  std::string_view tag;
  c_form form;
};

// The order decides between tags that occur in the same key (a c_cz key inside
// a c_zhfx formula makes the key a c_cz key).
constexpr std::array<c_tag, 12> c_tags = {{
    {"c_cz", c_form::pair_diff},
    {"c_hz", c_form::pair_sum},
    {"c_xw_cz", c_form::prev_pair_diff},
    {"c_xw_hz", c_form::prev_pair_sum},
    {"c_ylz", c_form::omission_band},
    {"c_fq", c_form::zone},
    {"c_hnskhkn", c_form::empty_lines},
    {"c_hnszhxt", c_form::line_pattern},
    {"c_ys", c_form::remainder},
    {"c_2zbzh", c_form::shape2},
    {"c_3zbzh", c_form::shape3},
    {"c_zhfx", c_form::group},
}};

}  // namespace

// --- pair counts ---------------------------------------------------------------------

std::int32_t zb_pair_diff_count(app_context& ctx, std::uint8_t k) {
  if (k >= diff_counters) return compound_no_value;
  const draw_numbers d = current_numbers(ctx);
  std::int64_t count = 0;
  for (int i = 0; i < d.count; ++i) {
    for (int j = i + 1; j < d.count; ++j) {
      if (abs64(static_cast<std::int64_t>(d.n[static_cast<std::size_t>(j)]) - d.n[static_cast<std::size_t>(i)]) == k) {
        ++count;
      }
    }
  }
  return low_byte(count);
}

std::int32_t zb_pair_sum_count(app_context& ctx, std::uint8_t k) {
  if (k >= sum_counters) return compound_no_value;
  const draw_numbers d = current_numbers(ctx);
  std::int64_t count = 0;
  for (int i = 0; i < d.count; ++i) {
    for (int j = i + 1; j < d.count; ++j) {
      if (static_cast<std::int64_t>(d.n[static_cast<std::size_t>(i)]) + d.n[static_cast<std::size_t>(j)] == k) ++count;
    }
  }
  return low_byte(count);
}

std::int32_t zb_prev_pair_diff_count(app_context& ctx, std::uint8_t k) {
  if (k >= diff_counters) return compound_no_value;
  const draw_numbers cur = current_numbers(ctx);
  const draw_numbers prev = previous_numbers(ctx);
  std::int64_t count = 0;
  for (int i = 0; i < prev.count; ++i) {
    for (int j = 0; j < cur.count; ++j) {
      if (abs64(static_cast<std::int64_t>(cur.n[static_cast<std::size_t>(j)]) - prev.n[static_cast<std::size_t>(i)]) == k) {
        ++count;
      }
    }
  }
  return low_byte(count);
}

std::int32_t zb_prev_pair_sum_count(app_context& ctx, std::uint8_t k) {
  if (k >= sum_counters) return compound_no_value;
  const draw_numbers cur = current_numbers(ctx);
  const draw_numbers prev = previous_numbers(ctx);
  std::int64_t count = 0;
  for (int i = 0; i < prev.count; ++i) {
    for (int j = 0; j < cur.count; ++j) {
      if (static_cast<std::int64_t>(cur.n[static_cast<std::size_t>(j)]) + prev.n[static_cast<std::size_t>(i)] == k) ++count;
    }
  }
  return low_byte(count);
}

// --- omission, zones, remainders ---------------------------------------------------

// The omission of main number v at the draw under the cursor, then the draw
// found again by its issue: from the running fill's memo when there is one,
// else by a walk back over the history.
static std::int32_t number_omission(app_context& ctx, series_memo* memo, std::int32_t v) {
  t_s_dm& store = ctx.draw_store;
  const int recno = store.recno();
  if (memo == nullptr || recno < 1 || recno > store.count()) return zb_main_number_omission(ctx, v);
  const std::int32_t omission = memo->number_omission(main_numbers(ctx), v, recno);
  relocate(ctx, store.field(0), recno);
  return omission;
}

std::int32_t zb_omission_band_stat(app_context& ctx, std::uint8_t style, std::uint8_t lo, std::uint8_t hi) {
  const draw_numbers d = current_numbers(ctx);
  series_memo* memo = active_series_memo(ctx);
  std::int64_t total = 0;
  for (int i = 0; i < d.count; ++i) {
    const std::int32_t v = d.n[static_cast<std::size_t>(i)];
    // Finds the draw again by its issue before returning.
    const std::int32_t omission = number_omission(ctx, memo, v);
    if (omission >= lo && omission <= hi) total += style == 0 ? 1 : v;
  }
  return low_byte(total);
}

std::int32_t zb_zone_stat(app_context& ctx, std::uint8_t style, std::uint8_t zones, std::uint8_t zone) {
  if (zones == 0 || zone == 0 || zone > zones) return compound_no_value;
  std::array<std::int32_t, 256> bounds{};
  zone_split(zones, 1, ctx.kind.main_max, bounds);
  const std::int32_t low = zone == 1 ? 1 : bounds[zone - 1u] + 1;
  const std::int32_t high = bounds[zone];
  return count_or_sum(current_numbers(ctx), style, [&](std::int32_t v) { return v >= low && v <= high; });
}

std::int32_t zb_remainder_stat(app_context& ctx, std::uint8_t style, std::uint8_t divisor, std::uint8_t remainder) {
  if (divisor == 0) return compound_no_value;
  return count_or_sum(current_numbers(ctx), style, [&](std::int32_t v) { return v % divisor == remainder; });
}

// --- matrix --------------------------------------------------------------------------

std::int32_t zb_matrix_empty_lines(app_context& ctx, std::uint8_t kind, std::uint8_t cols, std::uint8_t rows) {
  if (!matrix_fits(cols, rows)) return compound_no_value;
  const matrix_lines lines = scan_matrix(ctx, cols, rows);
  const int empty_rows = rows - lines.rows_held;
  const int empty_cols = cols - lines.cols_held;
  if (kind == 0) return empty_rows;
  if (kind == 2) return empty_rows + empty_cols;
  return empty_cols;
}

std::int32_t zb_matrix_line_pattern(app_context& ctx, std::uint8_t kind, std::uint8_t cols, std::uint8_t rows) {
  if (!matrix_fits(cols, rows)) return compound_no_value;
  const bool with_rows = kind != 1;
  const bool with_cols = kind == 1 || kind == 2;
  const int length = (with_rows ? rows : 0) + (with_cols ? cols : 0);
  if (length > max_pattern_lines) return compound_no_value;
  const matrix_lines lines = scan_matrix(ctx, cols, rows);
  std::uint32_t pattern = 0;
  int bit = 0;
  if (with_rows) {
    for (int r = 0; r < rows; ++r, ++bit) pattern |= lines.row[static_cast<std::size_t>(r)] ? 1u << bit : 0u;
  }
  if (with_cols) {
    for (int k = 0; k < cols; ++k, ++bit) pattern |= lines.col[static_cast<std::size_t>(k)] ? 1u << bit : 0u;
  }
  return static_cast<std::int32_t>(pattern);
}

// --- shapes --------------------------------------------------------------------------

std::int32_t zb_shape2(app_context& ctx, std::string_view formula1, std::string_view formula2, std::uint8_t kind) {
  if (kind > 13) return 0;
  const std::array<std::string_view, 2> texts = {formula1, formula2};
  compound_formulas formulas(ctx, texts);
  std::array<std::int32_t, 2> values{};
  if (!formulas.evaluate_all(values)) return 0;
  return shape_of_values(ctx, formulas, kind, values);
}

std::int32_t zb_shape3(app_context& ctx, std::string_view formula1, std::string_view formula2,
                       std::string_view formula3, std::uint8_t kind) {
  if (kind > 30) return 0;
  const std::array<std::string_view, 3> texts = {formula1, formula2, formula3};
  compound_formulas formulas(ctx, texts);
  value_triple v{};
  if (!formulas.evaluate_all(v)) return 0;
  if (kind <= 13) return shape_of_values(ctx, formulas, kind, v);
  switch (kind) {
    case 14: return zb_triple_id(v);
    case 15: return zb_triple_weighted_sum(v);
    case 16: return zb_triple_distinct_diffs(v);
    case 18: return zb_triple_code_distance(v);
    case 19: return zb_triple_span(v);
    case 20: return zb_triple_average(v);
    case 21: return zb_triple_max(v);
    case 22: return zb_triple_middle(v);
    case 23: return zb_triple_min(v);
    case 24: return zb_triple_sum(v);
    case 25: return zb_triple_sum_tail(v);
    default: break;
  }
  // Kinds 17 and 26 .. 30 compare with the values at the previous draw (the
  // draw itself at the first draw, so 17 and 30 give 3 there).
  value_triple p{};
  evaluate_previous(ctx, formulas, p);
  std::int32_t same = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t a = v[i];
    const std::int32_t b = p[i];
    bool hit = false;
    switch (kind) {
      case 17: hit = holds(p, a); break;
      case 26: hit = a % 2 == b % 2; break;
      case 27: hit = zb_is_prime(a) == zb_is_prime(b); break;
      case 28: hit = a % 3 == b % 3; break;
      case 29: hit = (a % 10 < 5) == (b % 10 < 5); break;
      case 30: hit = a == b; break;
      default: break;
    }
    same += hit ? 1 : 0;
  }
  return same;
}

// --- group features ----------------------------------------------------------------

std::int32_t zb_group_feature(app_context& ctx, std::span<const std::string_view> texts, std::int32_t feature) {
  // No formula, or more than the group holds: no defined value.
  if (texts.empty() || texts.size() > group_feature_max_formulas) return compound_no_value;
  compound_formulas formulas(ctx, texts);
  const std::size_t count = texts.size();
  std::array<std::int32_t, group_feature_max_formulas> v{};
  const std::span<std::int32_t> values(v.data(), count);
  if (!formulas.evaluate_all(values)) return -1;
  if (std::any_of(values.begin(), values.end(), [](std::int32_t x) { return x < 0; })) return -1;

  auto count_if = [&](auto pred) {
    return static_cast<std::int32_t>(std::count_if(values.begin(), values.end(), pred));
  };
  auto tail = [](std::int32_t x) { return x % 10; };
  std::int64_t sum = 0;
  for (const std::int32_t x : values) sum += x;
  const std::int32_t wrapped_sum = wrap32(sum);

  switch (feature) {
    case 0: return count_if([](std::int32_t x) { return x % 2 == 1; });
    case 1: return count_if([](std::int32_t x) { return zb_is_prime(x) == 1; });
    case 2: return static_cast<std::int32_t>(std::trunc(static_cast<double>(wrapped_sum) / static_cast<double>(count) + 0.5));
    case 3: {
      std::array<bool, 10> seen{};
      std::int32_t distinct = 0;
      for (const std::int32_t x : values) {
        bool& s = seen[static_cast<std::size_t>(tail(x))];
        if (!s) ++distinct;
        s = true;
      }
      return distinct;
    }
    case 4: {
      if (std::any_of(values.begin(), values.end(), [](std::int32_t x) { return x > feature_table_top; })) {
        return compound_no_value;
      }
      std::array<bool, feature_table_top + 1> seen{};
      std::int32_t distinct = 0;
      for (const std::int32_t x : values) {
        bool& s = seen[static_cast<std::size_t>(x)];
        if (!s) ++distinct;
        s = true;
      }
      return distinct;
    }
    case 5:
    case 6: {
      // The previous draw by record number; the draw itself at the first draw.
      std::array<std::int32_t, group_feature_max_formulas> p{};
      const std::span<std::int32_t> prev(p.data(), count);
      evaluate_previous(ctx, formulas, prev);
      if (feature == 6) {
        std::int32_t same = 0;
        for (std::size_t i = 0; i < count; ++i) same += values[i] == prev[i] ? 1 : 0;
        return same;
      }
      auto outside = [](std::int32_t x) { return x < 0 || x > feature_table_top; };
      if (std::any_of(values.begin(), values.end(), outside) || std::any_of(prev.begin(), prev.end(), outside)) {
        return compound_no_value;
      }
      std::array<bool, feature_table_top + 1> seen{};
      for (const std::int32_t x : prev) seen[static_cast<std::size_t>(x)] = true;
      return count_if([&](std::int32_t x) { return seen[static_cast<std::size_t>(x)]; });
    }
    case 7: {
      const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
      return wrap32(static_cast<std::int64_t>(*hi) - *lo);
    }
    case 8:
    case 9:
    case 10: {
      if (count < 2) return feature == 8 ? -1 : (feature == 9 ? 999999 : 0);
      std::array<std::int64_t, group_feature_max_formulas> g{};
      for (std::size_t i = 1; i < count; ++i) g[i - 1] = abs64(static_cast<std::int64_t>(values[i]) - values[i - 1]);
      const std::span<const std::int64_t> gaps(g.data(), count - 1);
      if (feature == 8) return wrap32(*std::max_element(gaps.begin(), gaps.end()));
      if (feature == 9) return wrap32(*std::min_element(gaps.begin(), gaps.end()));
      if (std::any_of(gaps.begin(), gaps.end(), [](std::int64_t x) { return x > feature_table_top; })) {
        return compound_no_value;
      }
      std::array<bool, feature_table_top + 1> seen{};
      std::int32_t distinct = 0;
      for (const std::int64_t x : gaps) {
        bool& s = seen[static_cast<std::size_t>(x)];
        if (!s) ++distinct;
        s = true;
      }
      return distinct;
    }
    case 11: return count_if([&](std::int32_t x) { return tail(x) >= 5; });
    case 12: return count_if([&](std::int32_t x) { return tail(x) >= 6; });
    case 13: return count_if([&](std::int32_t x) { return tail(x) >= 3 && tail(x) <= 5; });
    case 14: return count_if([&](std::int32_t x) { return tail(x) <= 2; });
    case 15: case 16: case 17: {
      const std::int32_t r = feature - 15;
      return count_if([r](std::int32_t x) { return x % 3 == r; });
    }
    case 18: case 19: case 20: case 21: {
      const std::int32_t r = feature - 18;
      return count_if([r](std::int32_t x) { return x % 4 == r; });
    }
    case 22: case 23: case 24: case 25: case 26: {
      const std::int32_t r = feature - 22;
      return count_if([r](std::int32_t x) { return x % 5 == r; });
    }
    case 27: return wrapped_sum;
    case 28: return wrapped_sum % 10;
    case 29: {
      std::int32_t tails = 0;
      for (const std::int32_t x : values) tails += tail(x);
      return tails;
    }
    default: return 0;
  }
}

// --- three-value helpers -----------------------------------------------------------

std::int32_t zb_triple_id(const value_triple& v) {
  const std::int64_t ab = abs64(static_cast<std::int64_t>(v[0]) - v[1]);
  const std::int64_t bc = abs64(static_cast<std::int64_t>(v[1]) - v[2]);
  return wrap32(abs64(ab - bc));
}

std::int32_t zb_triple_weighted_sum(const value_triple& v) {
  return wrap32(static_cast<std::int64_t>(v[0]) + 2 * static_cast<std::int64_t>(v[1]) + 3 * static_cast<std::int64_t>(v[2]));
}

std::int32_t zb_triple_distinct_diffs(const value_triple& v) {
  const std::int64_t ab = abs64(static_cast<std::int64_t>(v[0]) - v[1]);
  const std::int64_t bc = abs64(static_cast<std::int64_t>(v[1]) - v[2]);
  const std::int64_t ac = abs64(static_cast<std::int64_t>(v[0]) - v[2]);
  if (ab == bc && bc == ac) return 1;
  if (ab == bc || bc == ac || ab == ac) return 2;
  return 3;
}

std::int32_t zb_triple_code_distance(const value_triple& v) {
  const std::int64_t first = static_cast<std::int64_t>(v[0]) - v[2] + 9;
  const std::int64_t ab = abs64(static_cast<std::int64_t>(v[0]) - v[1]);
  const std::int64_t bc = abs64(static_cast<std::int64_t>(v[1]) - v[2]);
  return wrap32(std::max({first, ab, bc}));
}

std::int32_t zb_triple_span(const value_triple& v) {
  return wrap32(static_cast<std::int64_t>(zb_triple_max(v)) - zb_triple_min(v));
}

std::int32_t zb_triple_average(const value_triple& v) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(v[0]) + v[1] + v[2]) / 3);
}

std::int32_t zb_triple_max(const value_triple& v) { return std::max({v[0], v[1], v[2]}); }

std::int32_t zb_triple_middle(const value_triple& v) {
  // The mean rounded to one decimal, halves to the even neighbour (the default
  // rounding mode of nearbyint); the distances are compared as 32-bit floats.
  const double mean = static_cast<double>(static_cast<std::int64_t>(v[0]) + v[1] + v[2]) / 3.0;
  const double m = std::nearbyint(mean * 10.0) / 10.0;
  const float da = static_cast<float>(std::fabs(v[0] - m));
  const float db = static_cast<float>(std::fabs(v[1] - m));
  const float dc = static_cast<float>(std::fabs(v[2] - m));
  if (da < db && da < dc) return v[0];
  if (db < dc) return v[1];
  return v[2];
}

std::int32_t zb_triple_min(const value_triple& v) { return std::min({v[0], v[1], v[2]}); }

std::int32_t zb_triple_sum(const value_triple& v) {
  return wrap32(static_cast<std::int64_t>(v[0]) + v[1] + v[2]);
}

std::int32_t zb_triple_sum_tail(const value_triple& v) { return zb_triple_sum(v) % 10; }

// --- the c_ keys -----------------------------------------------------------------------

std::optional<std::int32_t> zb_compound_by_key(app_context& ctx, std::string_view key) {
  for (const c_tag& t : c_tags) {
    const std::size_t pos = key.find(t.tag);
    if (pos == std::string_view::npos) continue;
    // The tag and the one separator after it are skipped; what came before the
    // tag is ignored.
    const std::size_t start = pos + t.tag.size() + 1;
    const std::string_view params = start <= key.size() ? key.substr(start) : std::string_view{};
    switch (t.form) {
      case c_form::pair_diff: return zb_pair_diff_count(ctx, byte_param(params));
      case c_form::pair_sum: return zb_pair_sum_count(ctx, byte_param(params));
      case c_form::prev_pair_diff: return zb_prev_pair_diff_count(ctx, byte_param(params));
      case c_form::prev_pair_sum: return zb_prev_pair_sum_count(ctx, byte_param(params));
      case c_form::omission_band: {
        const three_params p = parse_three(params);
        return zb_omission_band_stat(ctx, p.a, p.b, p.c);
      }
      case c_form::zone: {
        const three_params p = parse_three(params);
        return zb_zone_stat(ctx, p.a, p.b, p.c);
      }
      case c_form::empty_lines: {
        const three_params p = parse_three(params);
        return zb_matrix_empty_lines(ctx, p.a, p.b, p.c);
      }
      case c_form::line_pattern: {
        const three_params p = parse_three(params);
        return zb_matrix_line_pattern(ctx, p.a, p.b, p.c);
      }
      case c_form::remainder: {
        const three_params p = parse_three(params);
        return zb_remainder_stat(ctx, p.a, p.b, p.c);
      }
      case c_form::shape2: return key_shape2(ctx, params);
      case c_form::shape3: return key_shape3(ctx, params);
      case c_form::group: return key_group(ctx, params);
    }
  }
  return std::nullopt;
}

}  // namespace tesmira

/*
 * Turns a span of draws into the input of the shared omission-table builder. The two public
 * builders set the column order in ctx.number_groups, read the column values and bands back from
 * it, and pass build_table a pair of functions: one writes a draw's number text, the other looks a
 * value up in that text. The text is thus both the visible last column and the only source of
 * hits, so its separators and the searches for them must change together.
 */
#include "analysis/omission_tables.h"

#include <algorithm>
#include <utility>

#include "core/app_context.h"
#include "core/draw_texts.h"
#include "core/zones.h"

namespace tesmira {

namespace {

// The first record whose issue is not below `issue` (count + 1 when none),
// and the last whose issue is not above it (0 when none); the records are in
// ascending order of issue.
int first_at_or_after(const t_s_dm& s, std::int32_t issue) {
  // Records before lo are below `issue` and records from hi on are not; hi may be count + 1, but
  // mid stays under hi, so that record is never read. For issues 101, 102, 105 and a search for
  // 103, lo goes 1, 3 and hi goes 4, 3, giving record 3.
  int lo = 1, hi = s.count() + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (s.record(mid)[0] < issue) lo = mid + 1; else hi = mid;
  }
  return lo;
}

// Finds the first record above `issue` and steps back one, so with issues 101, 102, 105 a search
// for 104 stops at 3 and returns 2.
int last_at_or_before(const t_s_dm& s, std::int32_t issue) {
  int lo = 1, hi = s.count() + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (s.record(mid)[0] <= issue) lo = mid + 1; else hi = mid;
  }
  return lo - 1;
}

// The bands of the columns: the zones of `zone_range` numbers (the value's
// place among them given by zone_place) with 常规顺序, else the groups of the
// order by column position.
std::vector<std::int32_t> column_bands(const app_context& ctx, int order, int zone_count, int n, int zone_range,
                                       const std::vector<std::int32_t>& zone_place) {
  if (order != 0) return group_bands(ctx.number_groups, n);
  const std::vector<std::int32_t> zones = zone_bands(zone_range, zone_count);
  // A column whose place lies outside 1 .. zone_range keeps band 1.
  std::vector<std::int32_t> out(static_cast<std::size_t>(n), 1);
  for (int k = 0; k < n; ++k) {
    const int p = zone_place[static_cast<std::size_t>(k)];
    if (p >= 1 && p <= zone_range) out[static_cast<std::size_t>(k)] = zones[static_cast<std::size_t>(p - 1)];
  }
  return out;
}

// Row i of the table, texts[i] and record range.first + i belong together; an empty range leaves
// the loop unrun and the table without draw rows.
template <class TextOf, class SliceOf>
omission_table build_table(app_context& ctx, const omission_table_options& o, std::vector<std::int32_t> values,
                           std::vector<std::int32_t> bands, TextOf text_of, SliceOf slice_of) {
  const t_s_dm& ds = ctx.draw_store;
  const record_range range = issue_range(ds, o.from_issue, o.to_issue);
  omission_table_input in;
  in.values = std::move(values);
  in.bands = std::move(bands);
  in.lead_headers = {"期号"};
  in.trail_headers = {""};
  // The builder takes the rows over before it asks for the hits, so the
  // hit test reads a copy of the number texts.
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(range.size()));
  in.rows.reserve(static_cast<std::size_t>(range.size()));
  for (int r = range.first; r <= range.last; ++r) {
    const draw_record& d = ds.record(r);
    texts.push_back(text_of(d));
    in.rows.push_back({{issue_label(d[0])}, {texts.back()}});
  }
  // `texts` is captured by reference and lives only until this function returns, so the hit test
  // may be called during build_omission_table but not later. slice_of is copied.
  in.hit_slice = [&texts, slice_of](int row, std::int32_t v) {
    return slice_of(texts[static_cast<std::size_t>(row)], v);
  };
  return build_omission_table(std::move(in));
}

}  // namespace

record_range issue_range(const t_s_dm& store, std::int32_t from_issue, std::int32_t to_issue) {
  if (from_issue > to_issue) std::swap(from_issue, to_issue);
  // When both issues fall in the same gap the ends cross: with 101, 102, 105 the range 103 to 104
  // becomes {3, 2}, which record_range counts as empty.
  return {first_at_or_after(store, from_issue), last_at_or_before(store, to_issue)};
}

// Main numbers 1, 5 and special numbers 5, 8 give "01 05 " for main, "05 08 " for special and "01
// 05 | 05,08," for both. red_hit_slice relies on the "| " and "," in front of the special numbers.
std::string red_number_text(const draw_record& d, const kind_values& kind, red_hits hits) {
  std::string out;
  const int m = kind.main_count, s = kind.special_count;
  if (hits != red_hits::special)
    for (int i = 1; i <= m; ++i) out += num_two_digits(d[i]) + " ";
  if (hits == red_hits::special)
    for (int i = m + 1; i <= m + s; ++i) out += num_two_digits(d[i]) + " ";
  if (hits == red_hits::both) {
    out += "| ";
    for (int i = m + 1; i <= m + s; ++i) out += num_two_digits(d[i]) + ",";
  }
  return out;
}

std::string tail_number_text(const draw_record& d, const kind_values& kind, bool with_special) {
  std::string out;
  const int m = kind.main_count, s = kind.special_count;
  // The second remainder keeps the digit in 0 .. 9 for a negative value too: -3 gives -3 + 10 = 7.
  const auto tail = [](std::int32_t v) { return std::to_string(((v % 10) + 10) % 10); };
  for (int i = 1; i <= m; ++i) out += tail(d[i]) + " ";
  if (with_special) {
    out += "| ";
    for (int i = m + 1; i <= m + s; ++i) out += tail(d[i]) + " ";
  }
  return out;
}

int red_hit_slice(std::string_view text, std::int32_t v, red_hits hits) {
  const std::string t = num_two_digits(v);
  if (text.find(t) == std::string_view::npos) return -1;
  switch (hits) {
    case red_hits::main: return 0;
    case red_hits::special: return 1;
    case red_hits::both:
      // A special number follows "| " when it is the first and "," when it is a later one. In "01
      // 05 | 05,08," the numbers 05 and 08 give 1, while 01 is found only after the start or a
      // blank and gives 0.
      return text.find("| " + t) != std::string_view::npos || text.find("," + t) != std::string_view::npos ? 1 : 0;
  }
  return 0;
}

int tail_hit_slice(std::string_view text, std::int32_t digit) {
  const std::int32_t n = text_occurrence_count(std::to_string(digit), text);
  // Three 3s in "1 3 3 | 3 " give min(3 - 1, 2) = 2; a fourth would still give 2.
  return n <= 0 ? -1 : std::min(n - 1, 2);
}

std::string issue_label(std::int32_t issue) {
  return issue == forecast_issue ? std::string("预测区") : std::to_string(issue);
}

omission_table build_red_omission_table(app_context& ctx, const omission_table_options& o, red_hits hits) {
  const kind_values kind = ctx.kind;
  // Must come before transform_value and column_bands, which read the order it sets. The state is
  // shared through ctx, so building either table replaces the order the other one left there.
  ctx.number_groups.transform_group(o.order, kind.main_min, kind.main_max);
  const int n = std::max(kind.main_max - kind.main_min + 1, 0);
  std::vector<std::int32_t> values;
  for (int k = 1; k <= n; ++k) values.push_back(ctx.number_groups.transform_value(k));
  // 常规顺序 bands the numbers by their zone of 1 .. main_max.
  std::vector<std::int32_t> bands = column_bands(ctx, o.order, o.zone_count, n, kind.main_max, values);
  return build_table(
      ctx, o, std::move(values), std::move(bands),
      [kind, hits](const draw_record& d) { return red_number_text(d, kind, hits); },
      [hits](const std::string& text, std::int32_t v) { return red_hit_slice(text, v, hits); });
}

omission_table build_tail_omission_table(app_context& ctx, const omission_table_options& o, bool with_special) {
  const kind_values kind = ctx.kind;
  ctx.number_groups.transform_group(o.order, 0, 9);
  std::vector<std::int32_t> values, places;
  for (int k = 1; k <= 10; ++k) {
    values.push_back(ctx.number_groups.transform_value(k));
    // The place is the column position, not the digit, because zones are counted from 1 and digit
    // 0 would have no place among them.
    places.push_back(k);
  }
  std::vector<std::int32_t> bands = column_bands(ctx, o.order, o.zone_count, 10, 10, places);
  return build_table(
      ctx, o, std::move(values), std::move(bands),
      [kind, with_special](const draw_record& d) { return tail_number_text(d, kind, with_special); },
      [](const std::string& text, std::int32_t v) { return tail_hit_slice(text, v); });
}

}  // namespace tesmira

/*
 * Computes whole-number statistics of the draw under the cursor of ctx.draw_store, and fills
 * tables of how long each number has been absent. Field 0 of a record is its issue, the main
 * numbers start at field 1 and the special numbers follow them directly. Single-draw statistics
 * pass a small test or mapping to shared counting and summing loops, with limits taken from
 * ctx.kind and ctx.zones. Statistics over earlier draws either read records by index and then find
 * the starting draw again, or step the cursor back and forward around a copy of the previous draw.
 * The cursor is the state they share, so a function that moves it has to restore it before
 * returning.
 */
#include "core/indicators.h"
#include "core/wrapping.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "core/app_context.h"

namespace tesmira {

namespace {

// A kind holds at most 7 main and 7 special numbers; clamping guards the local
// arrays against a corrupt kind record.
constexpr int max_numbers = 7;
// Per-number tables cover 0 .. 63; lottery numbers stop at 49, and a stored
// value outside the kind's range is never counted in a table.
constexpr int table_size = 64;

inline int main_n(const app_context& ctx) { return std::clamp(ctx.kind.main_count, 0, max_numbers); }
// Special fields are addressed from main_n + 1, so the clamped main count also decides where the
// specials begin.
inline int special_n(const app_context& ctx) { return std::clamp(ctx.kind.special_count, 0, max_numbers); }

// The cursor is read on each call, so a record fetched before a cursor move still stands for the
// old draw and has to be fetched again afterwards.
inline const draw_record& current(const app_context& ctx) { return ctx.draw_store.record(ctx.draw_store.recno()); }

// The table of zb_is_prime for 0 .. 63, built by the same rule as the general
// case so the two can never disagree.
constexpr std::int32_t prime_by_division(std::int32_t n) {
  // 1 counts as prime here. Everything split by this test follows suit: of 1, 2 and 4 the prime
  // sum is 3 and the composite sum is 4.
  if (n == 1) return 1;
  if (n < 2) return 0;
  // For n = 2 the first divisor is already 1, so the loop does not run and 2 is prime.
  for (std::int32_t d = n - 1; d >= 2; --d)
    if (n % d == 0) return 0;
  return 1;
}
constexpr std::array<std::uint8_t, table_size> make_prime_table() {
  std::array<std::uint8_t, table_size> t{};
  for (int i = 0; i < table_size; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(prime_by_division(i));
  return t;
}
// Evaluated at compile time, so the slow division down from n - 1 costs nothing when a draw is
// examined.
constexpr auto prime_table = make_prime_table();

inline bool is_prime(std::int32_t n) {
  if (n >= 0 && n < table_size) return prime_table[static_cast<std::size_t>(n)] != 0;
  if (n < 0) return false;
  // Larger values only come from hand-edited records: trial division, same answer.
  if (n % 2 == 0) return false;
  // Comparing d with n / d instead of d * d with n keeps the test from overflowing for n near the
  // 32-bit limit. Even values were rejected above, so odd divisors suffice; 2 itself is answered
  // by the table.
  for (std::int32_t d = 3; d <= n / d; d += 2)
    if (n % d == 0) return false;
  return true;
}

// Counts the main numbers that satisfy pred. A number stored twice counts twice, and a kind
// without main numbers gives 0.
template <class Pred>
inline std::int32_t count_main(const app_context& ctx, Pred pred) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  std::int32_t c = 0;
  for (int i = 1; i <= m; ++i)
    if (pred(r[i])) ++c;
  return c;
}

// Sum of f(n) over the main numbers.
template <class F>
inline std::int32_t sum_main(const app_context& ctx, F f) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  // Added up in 64 bits and cut to the low 32 at the end, so an oversized total wraps instead of
  // overflowing: two values of 2147483647 give -2.
  std::int64_t s = 0;
  for (int i = 1; i <= m; ++i) s += f(r[i]);
  return static_cast<std::int32_t>(s);
}

// Count of i in 2 .. m with pred(n[i-1], n[i]).
template <class Pred>
inline std::int32_t count_neighbours(const app_context& ctx, Pred pred) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  std::int32_t c = 0;
  // Pairs overlap: three numbers in a row that all satisfy the condition give 2. With fewer than
  // two main numbers the loop does not run and the count is 0.
  for (int i = 2; i <= m; ++i)
    if (pred(r[i - 1], r[i])) ++c;
  return c;
}

// The remainder keeps the sign of n, so -13 gives -3. zb_tail_group_count relies on the resulting
// range -9 .. 9.
inline std::int32_t tail(std::int32_t n) { return n % 10; }

// Row k holds the bounds of a split into k zones, and the callers treat bound j as the last number
// belonging to zone j. The indices are not checked, so pass only pairs that exist in the table.
inline std::int32_t zone_bound(const app_context& ctx, int k, int j) {
  return ctx.zones.zone_bounds[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
}

// Largest, over the current numbers a[0 .. na), of the distance to the nearest
// value of b[0 .. nb) (skipping the same index when `self`), each distance
// starting from 255 and the result from 0.
std::int32_t largest_nearest_distance(const std::int32_t* a, int na, const std::int32_t* b, int nb, bool self) {
  // For 3, 10, 12 compared with themselves the nearest distances are 7, 2 and 2, so the result is
  // 7. A value with nothing to compare against keeps 255, which is also the cap for larger
  // distances; an empty a gives 0.
  std::int32_t result = 0;
  for (int i = 0; i < na; ++i) {
    std::int32_t d = 255;
    for (int j = 0; j < nb; ++j) {
      if (self && i == j) continue;
      // Compared in 64 bits first; the narrowing happens only for a value already below d, which
      // is at most 255.
      const std::int64_t e = distance(a[i], b[j]);
      if (e < d) d = static_cast<std::int32_t>(e);
    }
    if (d > result) result = d;
  }
  return result;
}

// Bit v set for every value v in 0 .. 63 among fields first .. last of r; the
// flag tells whether some value fell outside and needs a plain comparison.
struct value_mask {
  std::uint64_t bits = 0;
  bool outside = false;
};
// Both ends are inclusive. Fields holding 3 and 5 set bits 3 and 5, so a later membership test is
// one shift instead of a loop over the fields.
inline value_mask mask_of(const draw_record& r, int first, int last) {
  value_mask vm;
  for (int i = first; i <= last; ++i) {
    const std::int32_t v = r[i];
    if (v >= 0 && v < table_size) vm.bits |= std::uint64_t{1} << v;
    else vm.outside = true;
  }
  return vm;
}
// vm must have been built by mask_of from the same record and the same field range. Values outside
// 0 .. 63 have no bit, so they are compared field by field, and only if the mask noted such a
// value.
inline bool holds(const draw_record& r, int first, int last, const value_mask& vm, std::int32_t v) {
  if (v >= 0 && v < table_size) return (vm.bits >> v) & 1u;
  if (!vm.outside) return false;
  for (int i = first; i <= last; ++i)
    if (r[i] == v) return true;
  return false;
}

// Walks that read earlier records find their draw again by issue, as every
// caller of the store expects; should the lookup fail (a store not in issue
// order), the cursor goes back to the record it came from instead of being
// left wherever the walk ended.
void relocate(t_s_dm& ds, std::int32_t issue, int recno) {
  // issue and recno must both be read before the walk starts, since they are the only memory of
  // where it began.
  if (!ds.locate_issue(issue)) ds.go_to(recno);
}

// Omissions of v[0 .. nv) at record `recno`: for each, the number of records
// walked back from recno - 1 before one holds it among fields 1 .. m. One walk
// serves all values.
void omissions_at(const t_s_dm& ds, int recno, int m, const std::int32_t* v, int nv, std::int32_t* out) {
  // One bit per value still being looked for: nv = 3 starts at binary 111. nv has to stay below
  // the bit width of unsigned; the callers here pass at most 7.
  unsigned pending = (1u << nv) - 1u;
  std::int32_t k = 0;
  // k equals recno - 1 - j, so a hit in the draw just before gives 0. From record 10, a value last
  // held by record 7 gives 2. The walk stops as soon as no value is pending.
  for (int j = recno - 1; j >= 1 && pending != 0; --j, ++k) {
    const draw_record& r = ds.record(j);
    const value_mask vm = mask_of(r, 1, m);
    for (int i = 0; i < nv; ++i)
      if ((pending >> i) & 1u)
        if (holds(r, 1, m, vm, v[i])) {
          out[i] = k;
          pending &= ~(1u << i);
        }
  }
  // A value no earlier record holds gets the number of earlier records: 3 from record 4, and 0
  // from record 1, where there is nothing to walk.
  for (int i = 0; i < nv; ++i)
    if ((pending >> i) & 1u) out[i] = k;
}

// The classes are split by how often a number came up in the window: cold up to cold_max, hot from
// hot_min on, warm in between.
enum class heat { cold, warm, hot };

// Tallies every main number of the window first, then classifies the current draw's numbers by
// their tally. Each number falls into exactly one class, so the cold, warm and hot counts of a
// draw add up to its main count.
std::int32_t heat_count(app_context& ctx, heat wanted) {
  t_s_dm& ds = ctx.draw_store;
  const int recno = ds.recno();
  const draw_record& cur = ds.record(recno);
  const std::int32_t issue = cur[0];
  const int m = main_n(ctx);
  // Capped at the last index of counter, so a kind with a larger maximum cannot push an index past
  // the array.
  const std::int32_t max_v = std::min(ctx.kind.main_max, table_size - 1);

  std::array<std::int32_t, table_size> counter{};
  // The window is the draws before the current one, never the current draw.
  for (int t = 0, j = recno - 1; t < ctx.coldhot.cold_hot_window && j >= 1; ++t, --j) {
    const draw_record& r = ds.record(j);
    for (int i = 1; i <= m; ++i) {
      const std::int32_t v = r[i];
      if (v >= 1 && v <= max_v) ++counter[static_cast<std::size_t>(v)];
    }
  }
  std::int32_t result = 0;
  for (int i = 1; i <= m; ++i) {
    const std::int32_t v = cur[i];
    // A current number outside 1 .. max_v has no tally and is classified as if it had never
    // appeared.
    const std::int32_t c = (v >= 1 && v <= max_v) ? counter[static_cast<std::size_t>(v)] : 0;
    heat h;
    // With cold_max 1 and hot_min 4, tallies 0 and 1 are cold, 2 and 3 warm, 4 and more hot. Cold
    // is tested first, so it wins should the two limits overlap.
    if (c <= ctx.coldhot.cold_max) h = heat::cold;
    else if (c < ctx.coldhot.hot_min) h = heat::warm;
    else h = heat::hot;
    if (h == wanted) ++result;
  }
  relocate(ds, issue, recno);
  return result;
}

// The value comes from one field of the current draw, but earlier draws are searched in all their
// main fields: a number now in position 1 is found even if it last stood in position 4.
std::int32_t global_omission(app_context& ctx, int position) {
  t_s_dm& ds = ctx.draw_store;
  const int recno = ds.recno();
  const std::int32_t issue = ds.record(recno)[0];
  const std::int32_t v = ds.record(recno)[position];
  std::int32_t om = 0;
  omissions_at(ds, recno, main_n(ctx), &v, 1, &om);
  relocate(ds, issue, recno);
  return om;
}

// Starts at the current draw itself, whereas omissions_at starts one record earlier. From record
// 10, a number last held by record 8 gets 2 here and 1 there; a number in the current draw gets 0.
void omission_table(app_context& ctx, std::span<std::uint8_t> t, int first_field, int fields, std::int32_t max_value) {
  t_s_dm& ds = ctx.draw_store;
  const int recno = ds.recno();
  const std::int32_t issue = ds.record(recno)[0];
  // Only indices 1 .. max_value that the caller's table holds are written.
  const std::int32_t top = std::min<std::int32_t>(max_value, static_cast<std::int32_t>(t.size()) - 1);
  // A number that no record holds keeps this 0, the same entry as a number in the current draw.
  // Index 0 of the table is left untouched.
  for (std::int32_t v = 1; v <= top; ++v) t[static_cast<std::size_t>(v)] = 0;
  // The walk runs from newest to oldest, so the first sighting is the latest one. This flag keeps
  // older sightings from overwriting it, which the entry alone could not do because 0 is a valid
  // distance.
  std::array<bool, table_size> seen{};
  std::int32_t marked = 0;
  std::uint8_t back = 0;  // a byte: draws-back of 256 and more wrap
  bool bof = ds.bof();
  int j = recno;
  // Ends early once max_value different numbers have been seen. If the table is too short to hold
  // them all, marked cannot get that far and the walk goes on to record 1.
  while (marked < max_value && !bof) {
    const draw_record& r = ds.record(j);
    for (int i = first_field; i < first_field + fields; ++i) {
      const std::int32_t v = r[i];
      // The last range check protects seen, which has 64 entries even when the caller's table is
      // longer.
      if (v < 1 || v > top || v >= table_size || seen[static_cast<std::size_t>(v)]) continue;
      seen[static_cast<std::size_t>(v)] = true;
      t[static_cast<std::size_t>(v)] = back;
      ++marked;
    }
    // The flag is raised only after record 1 has been read, so the oldest draw still takes part.
    if (j >= 2) --j;
    else bof = true;
    ++back;
  }
  relocate(ds, issue, recno);
}

}  // namespace

std::int32_t zb_is_prime(std::int32_t n) { return is_prime(n) ? 1 : 0; }

std::int32_t zb_main1(app_context& ctx) { return current(ctx)[1]; }
std::int32_t zb_main2(app_context& ctx) { return current(ctx)[2]; }
std::int32_t zb_main3(app_context& ctx) { return current(ctx)[3]; }
std::int32_t zb_main4(app_context& ctx) { return current(ctx)[4]; }
std::int32_t zb_main5(app_context& ctx) { return current(ctx)[5]; }
std::int32_t zb_main6(app_context& ctx) { return current(ctx)[6]; }
std::int32_t zb_main7(app_context& ctx) { return current(ctx)[7]; }
// The position depends on the kind: with five main numbers this is field 6, with six it is field
// 7.
std::int32_t zb_special1(app_context& ctx) { return current(ctx)[main_n(ctx) + 1]; }
std::int32_t zb_special2(app_context& ctx) { return current(ctx)[main_n(ctx) + 2]; }

std::int32_t zb_main_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n; });
}
// The last digit of the total, not the total of the last digits: 8, 15 and 27 sum to 50 and give
// 0, while zb_tail_sum gives 8 + 5 + 7 = 20.
std::int32_t zb_main_sum_tail(app_context& ctx) { return zb_main_sum(ctx) % 10; }
std::int32_t zb_tail_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return tail(n); });
}
std::int32_t zb_high_tail_count(app_context& ctx) {
  return count_main(ctx, [](std::int32_t n) { return tail(n) >= 5; });
}
std::int32_t zb_high_tail_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return tail(n) >= 5 ? tail(n) : 0; });
}
std::int32_t zb_tail_group_count(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  std::uint32_t seen = 0;  // tails -9 .. 9 at bits 0 .. 18
  // Adding 9 keeps the shift from going negative for negative tails. 3, 13, 23 and 8 set two
  // different bits, so the result is 2.
  for (int i = 1; i <= m; ++i) seen |= 1u << (tail(r[i]) + 9);
  return std::popcount(seen);
}
std::int32_t zb_big_count(app_context& ctx) {
  // The split comes from the kind's range, not from ctx.zones as in the big and small sums. For 1
  // .. 33 the half is 16, so 17 and above count as big.
  const std::int32_t half = (ctx.kind.main_max - ctx.kind.main_min + 1) / 2;
  return count_main(ctx, [half](std::int32_t n) { return n > half; });
}
std::int32_t zb_odd_count(app_context& ctx) {
  // Compared with 0 rather than 1, because a negative odd number leaves remainder -1.
  return count_main(ctx, [](std::int32_t n) { return n % 2 != 0; });
}
std::int32_t zb_prime_count(app_context& ctx) {
  return count_main(ctx, [](std::int32_t n) { return is_prime(n); });
}
std::int32_t zb_odd_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n % 2 != 0 ? n : 0; });
}
std::int32_t zb_even_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n % 2 == 0 ? n : 0; });
}
std::int32_t zb_prime_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return is_prime(n) ? n : 0; });
}
// Taken as the remainder of the whole sum, so prime and composite sums always complement each
// other. With 1 on the prime side, 4, 6 and the like make up this part.
std::int32_t zb_composite_sum(app_context& ctx) { return wrap_sub(zb_main_sum(ctx), zb_prime_sum(ctx)); }

// Each use defines one function counting the main numbers with remainder r after division by d.
// For non-negative numbers the counts of one divisor add up to the main count, since each number
// has exactly one remainder.
#define TESMIRA_MOD_COUNT(d, r)                                                 \
  std::int32_t zb_mod##d##_r##r##_count(app_context& ctx) {                     \
    return count_main(ctx, [](std::int32_t n) { return n % (d) == (r); });      \
  }
TESMIRA_MOD_COUNT(3, 0)
TESMIRA_MOD_COUNT(3, 1)
TESMIRA_MOD_COUNT(3, 2)
TESMIRA_MOD_COUNT(4, 0)
TESMIRA_MOD_COUNT(4, 1)
TESMIRA_MOD_COUNT(4, 2)
TESMIRA_MOD_COUNT(4, 3)
TESMIRA_MOD_COUNT(5, 0)
TESMIRA_MOD_COUNT(5, 1)
TESMIRA_MOD_COUNT(5, 2)
TESMIRA_MOD_COUNT(5, 3)
TESMIRA_MOD_COUNT(5, 4)
#undef TESMIRA_MOD_COUNT

std::int32_t zb_mod3_sum(app_context& ctx) {
  // Adds the remainders, not the numbers: 4, 9 and 11 give 1 + 0 + 2 = 3. The r0, r1 and r2 sums
  // below add the numbers themselves, here 9, 4 and 11.
  return sum_main(ctx, [](std::int32_t n) { return n % 3; });
}
std::int32_t zb_mod4_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n % 4; });
}
std::int32_t zb_mod5_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n % 5; });
}
std::int32_t zb_mod3_r0_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n % 3 == 0 ? n : 0; });
}
std::int32_t zb_mod3_r1_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n % 3 == 1 ? n : 0; });
}
std::int32_t zb_mod3_r2_sum(app_context& ctx) {
  return sum_main(ctx, [](std::int32_t n) { return n % 3 == 2 ? n : 0; });
}

std::int32_t zb_zone3_1_count(app_context& ctx) {
  // The first zone has no lower limit. With bounds 11, 22 and 33, the number 11 belongs to it and
  // 12 to the second zone.
  const std::int32_t b1 = zone_bound(ctx, 3, 1);
  return count_main(ctx, [b1](std::int32_t n) { return n <= b1; });
}
std::int32_t zb_zone3_2_count(app_context& ctx) {
  const std::int32_t b1 = zone_bound(ctx, 3, 1), b2 = zone_bound(ctx, 3, 2);
  return count_main(ctx, [b1, b2](std::int32_t n) { return n > b1 && n <= b2; });
}
std::int32_t zb_zone3_3_count(app_context& ctx) {
  // The upper bound is checked too, so a number above b3 is counted in none of the three zones.
  const std::int32_t b2 = zone_bound(ctx, 3, 2), b3 = zone_bound(ctx, 3, 3);
  return count_main(ctx, [b2, b3](std::int32_t n) { return n > b2 && n <= b3; });
}
std::int32_t zb_zone3_small_sum(app_context& ctx) {
  const std::int32_t b1 = zone_bound(ctx, 3, 1);
  return sum_main(ctx, [b1](std::int32_t n) { return n <= b1 ? n : 0; });
}
std::int32_t zb_zone3_middle_sum(app_context& ctx) {
  const std::int32_t b1 = zone_bound(ctx, 3, 1), b2 = zone_bound(ctx, 3, 2);
  return sum_main(ctx, [b1, b2](std::int32_t n) { return n > b1 && n <= b2 ? n : 0; });
}
std::int32_t zb_zone3_big_sum(app_context& ctx) {
  // Open at the top: every number above the second bound is added, including one beyond the third
  // bound that zb_zone3_3_count leaves out.
  const std::int32_t b2 = zone_bound(ctx, 3, 2);
  return sum_main(ctx, [b2](std::int32_t n) { return n > b2 ? n : 0; });
}
std::int32_t zb_zone2_big_sum(app_context& ctx) {
  // A number equal to the bound is small. zb_zone2_small_sum subtracts this result from the full
  // sum, so both must keep using the same bound.
  const std::int32_t b = zone_bound(ctx, 2, 1);
  return sum_main(ctx, [b](std::int32_t n) { return n > b ? n : 0; });
}
std::int32_t zb_zone2_small_sum(app_context& ctx) { return wrap_sub(zb_main_sum(ctx), zb_zone2_big_sum(ctx)); }

// cls is pasted into the lambda and therefore has to be written in terms of n. Comparing (n > b)
// with big lets one body serve both sides: with b = 16, the number 17 enters the big sums only and
// 16 the small ones only.
#define TESMIRA_SIZE_CLASS_SUM(name, big, cls)                                      \
  std::int32_t name(app_context& ctx) {                                             \
    const std::int32_t b = zone_bound(ctx, 2, 1);                                   \
    return sum_main(ctx, [b](std::int32_t n) { return ((n > b) == (big)) && (cls) ? n : 0; }); \
  }
TESMIRA_SIZE_CLASS_SUM(zb_small_odd_sum, false, n % 2 != 0)
TESMIRA_SIZE_CLASS_SUM(zb_big_odd_sum, true, n % 2 != 0)
TESMIRA_SIZE_CLASS_SUM(zb_small_even_sum, false, n % 2 == 0)
TESMIRA_SIZE_CLASS_SUM(zb_big_even_sum, true, n % 2 == 0)
TESMIRA_SIZE_CLASS_SUM(zb_small_prime_sum, false, is_prime(n))
TESMIRA_SIZE_CLASS_SUM(zb_big_prime_sum, true, is_prime(n))
TESMIRA_SIZE_CLASS_SUM(zb_small_composite_sum, false, !is_prime(n))
TESMIRA_SIZE_CLASS_SUM(zb_big_composite_sum, true, !is_prime(n))
#undef TESMIRA_SIZE_CLASS_SUM

std::int32_t zb_consecutive_pair_count(app_context& ctx) {
  // Widened before subtracting, so values far apart cannot overflow. 3, 4, 5 hold two such pairs.
  return count_neighbours(ctx, [](std::int32_t a, std::int32_t b) { return std::int64_t{b} - a == 1; });
}
std::int32_t zb_odd_pair_count(app_context& ctx) {
  return count_neighbours(ctx, [](std::int32_t a, std::int32_t b) { return a % 2 != 0 && b % 2 != 0; });
}
std::int32_t zb_even_pair_count(app_context& ctx) {
  return count_neighbours(ctx, [](std::int32_t a, std::int32_t b) { return a % 2 == 0 && b % 2 == 0; });
}
std::int32_t zb_prime_pair_count(app_context& ctx) {
  return count_neighbours(ctx, [](std::int32_t a, std::int32_t b) { return is_prime(a) && is_prime(b); });
}
std::int32_t zb_composite_pair_count(app_context& ctx) {
  return count_neighbours(ctx, [](std::int32_t a, std::int32_t b) { return !is_prime(a) && !is_prime(b); });
}

// Tries each position as a start and extends while the number has grown by exactly as much as the
// index. For 3, 4, 5, 9 the start at 3 reaches length 3 and stops at 9, where 6 is not 3. Without
// any run the result is 1.
std::int32_t zb_longest_run(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  std::int32_t result = 1;
  for (int i = 1; i <= m - 1; ++i) {
    std::int32_t k = 1;
    for (int j = i + 1; j <= m && std::int64_t{r[j]} - r[i] == j - i; ++j) {
      ++k;
      if (k > result) result = k;
    }
  }
  return result;
}

std::int32_t zb_max_gap(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  // 1 is the floor: it is returned when there are fewer than two numbers or no step is larger. 3,
  // 7, 20 give 13.
  std::int32_t result = 1;
  for (int i = 2; i <= m; ++i) result = std::max(result, wrap_sub(r[i], r[i - 1]));
  return result;
}

std::int32_t zb_min_gap(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  // Stays 999 when there are fewer than two main numbers, so a caller can meet this value without
  // any gap behind it.
  std::int32_t result = 999;
  for (int i = 2; i <= m; ++i) result = std::min(result, wrap_sub(r[i], r[i - 1]));
  return result;
}

std::int32_t zb_distinct_gap_count(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  // With two numbers there is a single gap; fewer numbers give the same 1.
  if (m < 3) return 1;
  // Differences are held as signed bytes, so 256 apart counts as equal.
  std::array<std::int8_t, max_numbers + 1> d{};
  for (int i = 2; i <= m; ++i) d[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(wrap_sub(r[i], r[i - 1]));
  std::int32_t c = 1;  // the last difference
  // A difference is counted only at its last occurrence, and the final one is already in c. For 1,
  // 3, 5, 8 the differences are 2, 2, 3: the first 2 is skipped, the second counted, giving 2.
  for (int i = 2; i < m; ++i) {
    bool later = false;
    for (int j = i + 1; j <= m && !later; ++j) later = d[static_cast<std::size_t>(i)] == d[static_cast<std::size_t>(j)];
    if (!later) ++c;
  }
  return c;
}

// Number of different distances over all pairs, less m - 1. 1, 2, 4 have distances 1, 3 and 2, so
// 3 - 2 = 1; evenly spaced 1, 2, 3, 4, 5 have only four, so 4 - 4 = 0.
std::int32_t zb_ac_value(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  if (m < 2) return 0;
  // Differences of lottery numbers stay below 64 and go into a bit set; any
  // larger one (a hand-edited record) into a short list.
  std::uint64_t small = 0;
  // Sized for every pair of seven numbers, 21 in all, so the list cannot overflow even if each
  // distance is large and different.
  std::array<std::int32_t, max_numbers * (max_numbers - 1) / 2> large{};
  int n_large = 0;
  for (int i = 1; i <= m; ++i)
    for (int j = i + 1; j <= m; ++j) {
      const std::int32_t e = wrapped_abs_diff(r[i], r[j]);
      if (e >= 0 && e < table_size) {
        small |= std::uint64_t{1} << e;
        continue;
      }
      bool known = false;
      for (int k = 0; k < n_large && !known; ++k) known = large[static_cast<std::size_t>(k)] == e;
      if (!known) large[static_cast<std::size_t>(n_large++)] = e;
    }
  return std::popcount(small) + n_large - (m - 1);
}

std::int32_t zb_main_average(app_context& ctx) {
  const int m = main_n(ctx);
  if (m == 0) return 0;
  // Adding 0.5 before cutting rounds halves up for a non-negative sum: 21 over 2 is 10.5 and gives
  // 11, 52 over 5 is 10.4 and gives 10.
  return static_cast<std::int32_t>(std::trunc(static_cast<double>(zb_main_sum(ctx)) / m + 0.5));
}

std::int32_t zb_main_spread(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  // Both ranges are the same numbers, so the own index has to be skipped; otherwise each number
  // would find itself at distance 0. A kind with one main number gives 255.
  return largest_nearest_distance(&r.f[1], m, &r.f[1], m, true);
}

std::int32_t zb_repeat_count(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  const int m = main_n(ctx);
  const int moved = ds.move_by(-1);
  const value_mask prev_mask = mask_of(ds.record(ds.recno()), 1, m);
  std::array<std::int32_t, max_numbers> prev{};
  for (int i = 0; i < m; ++i) prev[static_cast<std::size_t>(i)] = ds.record(ds.recno())[i + 1];
  // No step back means there is no previous draw, and nothing to undo. On the other path the step
  // forward below restores the cursor.
  if (moved != -1) return 0;
  ds.move_by(1);
  const draw_record& cur = ds.record(ds.recno());
  std::int32_t c = 0;
  for (int i = 1; i <= m; ++i) {
    const std::int32_t v = cur[i];
    bool found;
    if (v >= 0 && v < table_size) found = (prev_mask.bits >> v) & 1u;
    else found = std::find(prev.begin(), prev.begin() + m, v) != prev.begin() + m;
    if (found) ++c;
  }
  return c;
}

std::int32_t zb_neighbour_count(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  const int m = main_n(ctx);
  const int moved = ds.move_by(-1);
  std::array<std::int32_t, max_numbers> prev{};
  for (int i = 0; i < m; ++i) prev[static_cast<std::size_t>(i)] = ds.record(ds.recno())[i + 1];
  // At the first draw the cursor did not move and the draw meets itself.
  if (moved == -1) ds.move_by(1);
  const draw_record& cur = ds.record(ds.recno());
  std::int32_t c = 0;
  for (int i = 1; i <= m; ++i) {
    const std::int32_t v = cur[i];
    // Stops at the first match, so a number counts once even between two neighbours: 5 after a
    // draw with 4 and 6 adds 1, not 2.
    for (int j = 0; j < m; ++j)
      if (distance(v, prev[static_cast<std::size_t>(j)]) == 1) {
        ++c;
        break;
      }
  }
  return c;
}

std::int32_t zb_main_deviation(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  // The first draw has no predecessor. Leaving here also ensures that prior and next below cancel
  // out, so the cursor ends where it began.
  if (ds.recno() == 1) return 0;
  const int m = main_n(ctx);
  ds.prior();
  std::array<std::int32_t, max_numbers> prev{};
  for (int i = 0; i < m; ++i) prev[static_cast<std::size_t>(i)] = ds.record(ds.recno())[i + 1];
  ds.next();
  const draw_record& cur = ds.record(ds.recno());
  // Measured from the current numbers to the previous ones, not the other way round: 5 and 20
  // after 7 and 11 have nearest distances 2 and 9, giving 9.
  return largest_nearest_distance(&cur.f[1], m, prev.data(), m, false);
}

std::int32_t zb_cold_count(app_context& ctx) { return heat_count(ctx, heat::cold); }
std::int32_t zb_warm_count(app_context& ctx) { return heat_count(ctx, heat::warm); }
std::int32_t zb_hot_count(app_context& ctx) { return heat_count(ctx, heat::hot); }

std::int32_t zb_omission_sum(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  const int recno = ds.recno();
  const draw_record& cur = ds.record(recno);
  const std::int32_t issue = cur[0];
  const int m = main_n(ctx);
  std::array<std::int32_t, max_numbers> om{};
  // One walk finds all the omissions. A number repeated from the draw just before adds 0, and one
  // never drawn before adds recno - 1.
  omissions_at(ds, recno, m, &cur.f[1], m, om.data());
  std::int32_t s = 0;
  for (int i = 0; i < m; ++i) s += om[static_cast<std::size_t>(i)];
  relocate(ds, issue, recno);
  return s;
}

std::int32_t zb_main1_global_omission(app_context& ctx) { return global_omission(ctx, 1); }
std::int32_t zb_main2_global_omission(app_context& ctx) { return global_omission(ctx, 2); }
std::int32_t zb_main3_global_omission(app_context& ctx) { return global_omission(ctx, 3); }
std::int32_t zb_main4_global_omission(app_context& ctx) { return global_omission(ctx, 4); }
std::int32_t zb_main5_global_omission(app_context& ctx) { return global_omission(ctx, 5); }
std::int32_t zb_main6_global_omission(app_context& ctx) { return global_omission(ctx, 6); }
std::int32_t zb_main7_global_omission(app_context& ctx) { return global_omission(ctx, 7); }

// v need not be in the current draw, and that draw is not searched: if v is in it, the result is
// still the gap to its previous appearance.
std::int32_t zb_main_number_omission(app_context& ctx, std::int32_t v) {
  t_s_dm& ds = ctx.draw_store;
  const int recno = ds.recno();
  const std::int32_t issue = ds.record(recno)[0];
  std::int32_t om = 0;
  omissions_at(ds, recno, main_n(ctx), &v, 1, &om);
  relocate(ds, issue, recno);
  return om;
}

std::int32_t zb_special_sum(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx), s = special_n(ctx);
  std::int64_t sum = 0;
  for (int i = m + 1; i <= m + s; ++i) sum += r[i];
  return static_cast<std::int32_t>(sum);
}

std::int32_t zb_special_diff(app_context& ctx) {
  const draw_record& r = current(ctx);
  const int m = main_n(ctx);
  // Second special minus first, with its sign: 3 then 9 gives 6, 9 then 3 gives -6. The kind's
  // special count is not consulted.
  return wrap_sub(r[m + 2], r[m + 1]);
}

std::int32_t zb_special_average(app_context& ctx) {
  const int s = special_n(ctx);
  // Without special numbers there is nothing to average.
  if (s == 0) return 0;
  return static_cast<std::int32_t>(std::trunc(static_cast<double>(zb_special_sum(ctx)) / s + 0.5));
}

std::int32_t zb_special_deviation(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  if (ds.recno() == 1) return 0;
  const int m = main_n(ctx), s = special_n(ctx);
  ds.prior();
  std::array<std::int32_t, max_numbers> prev{};
  for (int i = 0; i < s; ++i) prev[static_cast<std::size_t>(i)] = ds.record(ds.recno())[m + 1 + i];
  ds.next();
  const draw_record& cur = ds.record(ds.recno());
  // Only special fields are compared, on both sides. Without special numbers the outer loop does
  // not run and the result is 0.
  return largest_nearest_distance(&cur.f[static_cast<std::size_t>(m + 1)], s, prev.data(), s, false);
}

// c is read from index 1, and high is the last index the caller vouches for. Each difference is
// counted at its first occurrence, with the first one covered by the initial 1: 2, 4, 6, 9 give 2.
// Differences stay plain ints here, without the signed-byte wrap of zb_distinct_gap_count.
std::int32_t zb_distinct_gap_count_array(const app_context& ctx, const std::uint8_t* c, int high) {
  const int m = std::min(main_n(ctx), high);
  if (m < 3) return 1;
  std::int32_t result = 1;
  for (int p = 3; p <= m; ++p) {
    const int d = c[p] - c[p - 1];
    bool earlier = false;
    for (int q = 2; q < p && !earlier; ++q) earlier = c[q] - c[q - 1] == d;
    if (!earlier) ++result;
  }
  return result;
}

// The deviation divides by m, not m - 1: 2 and 4 have mean 3 and deviation 1. As above, c starts
// at index 1 and high limits how far it is read.
void zb_mean_stddev(const app_context& ctx, float& mean, float& deviation, const std::uint8_t* c, int high) {
  const int m = std::min(main_n(ctx), high);
  // Covers a kind without main numbers and a high of 0 or less, both of which would otherwise
  // divide by zero or a negative count.
  if (m <= 0) {
    mean = 0.0f;
    deviation = 0.0f;
    return;
  }
  std::int32_t sum = 0;
  for (int i = 1; i <= m; ++i) sum += c[i];
  mean = static_cast<float>(static_cast<double>(sum) / m);
  double sq = 0.0;
  for (int i = 1; i <= m; ++i) {
    // Uses the mean as already rounded to float, so the deviation belongs to exactly the mean
    // handed back.
    const double e = c[i] - static_cast<double>(mean);
    sq += e * e;
  }
  deviation = static_cast<float>(std::sqrt(sq / m));
}

// t is indexed by the number itself, so it needs main_max + 1 entries to cover them all; numbers
// beyond a shorter table are skipped.
void zb_main_omission_table(app_context& ctx, std::span<std::uint8_t> t) {
  omission_table(ctx, t, 1, main_n(ctx), ctx.kind.main_max);
}

void zb_special_omission_table(app_context& ctx, std::span<std::uint8_t> t) {
  // Only the special fields are searched, so a number drawn as a main number does not count. A
  // kind without specials leaves entries 1 .. special_max that fit the table at 0.
  omission_table(ctx, t, main_n(ctx) + 1, special_n(ctx), ctx.kind.special_max);
}

}  // namespace tesmira

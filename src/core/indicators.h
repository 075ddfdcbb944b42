#pragma once
// The built-in indicators of one draw: each reads the record under the cursor of
// ctx.draw_store (and, for repeats, omissions and cold/warm/hot counts, the
// records before it) and returns one signed 32-bit value.
//
// Main numbers are used in the order the record holds them (field 1 first);
// neighbours, gaps, runs and pairs are signed differences in that order, and
// nothing sorts. The combination filter calls these once per candidate, so the
// row functions read raw records and allocate nothing.
//
// Cursor rules (observable to callers, who rely on them):
// - zb_main_deviation / zb_special_deviation step prior and next again;
// - zb_repeat_count / zb_neighbour_count step move_by(-1) and back;
// - the history walks (cold/warm/hot counts, zb_omission_sum, the global
//   omissions, both omission tables) relocate the draw by its issue and leave
//   the store in state_key, so a writer must call edit() again afterwards.

#include <cstdint>
#include <span>

namespace tesmira {

struct app_context;

// A row function: the value of one indicator on the current draw.
using indicator_fn = std::int32_t (*)(app_context&);

// 1 for 1 and for every prime, 0 otherwise (0 and negatives included). Every
// prime/composite indicator follows it, so 1 is a prime throughout.
std::int32_t zb_is_prime(std::int32_t n);

// --- the numbers as stored -------------------------------------------------------
std::int32_t zb_main1(app_context& ctx);
std::int32_t zb_main2(app_context& ctx);
std::int32_t zb_main3(app_context& ctx);
std::int32_t zb_main4(app_context& ctx);
std::int32_t zb_main5(app_context& ctx);
std::int32_t zb_main6(app_context& ctx);
std::int32_t zb_main7(app_context& ctx);
std::int32_t zb_special1(app_context& ctx);  // field m+1
std::int32_t zb_special2(app_context& ctx);  // field m+2, whatever it holds

// --- sums, tails, classes ----------------------------------------------------------
std::int32_t zb_main_sum(app_context& ctx);
std::int32_t zb_main_sum_tail(app_context& ctx);
std::int32_t zb_tail_sum(app_context& ctx);
std::int32_t zb_high_tail_count(app_context& ctx);
std::int32_t zb_high_tail_sum(app_context& ctx);
std::int32_t zb_tail_group_count(app_context& ctx);
std::int32_t zb_big_count(app_context& ctx);
std::int32_t zb_odd_count(app_context& ctx);
std::int32_t zb_prime_count(app_context& ctx);
std::int32_t zb_odd_sum(app_context& ctx);
std::int32_t zb_even_sum(app_context& ctx);
std::int32_t zb_prime_sum(app_context& ctx);
std::int32_t zb_composite_sum(app_context& ctx);
std::int32_t zb_mod3_r0_count(app_context& ctx);
std::int32_t zb_mod3_r1_count(app_context& ctx);
std::int32_t zb_mod3_r2_count(app_context& ctx);
std::int32_t zb_mod4_r0_count(app_context& ctx);
std::int32_t zb_mod4_r1_count(app_context& ctx);
std::int32_t zb_mod4_r2_count(app_context& ctx);
std::int32_t zb_mod4_r3_count(app_context& ctx);
std::int32_t zb_mod5_r0_count(app_context& ctx);
std::int32_t zb_mod5_r1_count(app_context& ctx);
std::int32_t zb_mod5_r2_count(app_context& ctx);
std::int32_t zb_mod5_r3_count(app_context& ctx);
std::int32_t zb_mod5_r4_count(app_context& ctx);
std::int32_t zb_mod3_sum(app_context& ctx);
std::int32_t zb_mod4_sum(app_context& ctx);
std::int32_t zb_mod5_sum(app_context& ctx);
std::int32_t zb_mod3_r0_sum(app_context& ctx);
std::int32_t zb_mod3_r1_sum(app_context& ctx);
std::int32_t zb_mod3_r2_sum(app_context& ctx);

// --- zones (bounds from ctx.zones) ---------------------------------------------------
std::int32_t zb_zone3_1_count(app_context& ctx);
std::int32_t zb_zone3_2_count(app_context& ctx);
std::int32_t zb_zone3_3_count(app_context& ctx);
std::int32_t zb_zone3_small_sum(app_context& ctx);
std::int32_t zb_zone3_middle_sum(app_context& ctx);
std::int32_t zb_zone3_big_sum(app_context& ctx);
std::int32_t zb_zone2_big_sum(app_context& ctx);
std::int32_t zb_zone2_small_sum(app_context& ctx);
// Sums of the small (at most the 2-zone bound) or big odd, even, prime and
// composite main numbers (keys z_xjhe .. z_dhhe).
std::int32_t zb_small_odd_sum(app_context& ctx);
std::int32_t zb_big_odd_sum(app_context& ctx);
std::int32_t zb_small_even_sum(app_context& ctx);
std::int32_t zb_big_even_sum(app_context& ctx);
std::int32_t zb_small_prime_sum(app_context& ctx);
std::int32_t zb_big_prime_sum(app_context& ctx);
std::int32_t zb_small_composite_sum(app_context& ctx);
std::int32_t zb_big_composite_sum(app_context& ctx);

// --- neighbours in stored order ------------------------------------------------------
std::int32_t zb_consecutive_pair_count(app_context& ctx);
std::int32_t zb_odd_pair_count(app_context& ctx);
std::int32_t zb_even_pair_count(app_context& ctx);
std::int32_t zb_prime_pair_count(app_context& ctx);
std::int32_t zb_composite_pair_count(app_context& ctx);
std::int32_t zb_longest_run(app_context& ctx);
std::int32_t zb_max_gap(app_context& ctx);
std::int32_t zb_min_gap(app_context& ctx);
std::int32_t zb_distinct_gap_count(app_context& ctx);
std::int32_t zb_ac_value(app_context& ctx);
std::int32_t zb_main_average(app_context& ctx);
std::int32_t zb_main_spread(app_context& ctx);

// --- against the previous draw -------------------------------------------------------
std::int32_t zb_repeat_count(app_context& ctx);
std::int32_t zb_neighbour_count(app_context& ctx);
std::int32_t zb_main_deviation(app_context& ctx);

// --- history walks (leave state_key) ---------------------------------------------------
std::int32_t zb_cold_count(app_context& ctx);
std::int32_t zb_warm_count(app_context& ctx);
std::int32_t zb_hot_count(app_context& ctx);
std::int32_t zb_omission_sum(app_context& ctx);
std::int32_t zb_main1_global_omission(app_context& ctx);
std::int32_t zb_main2_global_omission(app_context& ctx);
std::int32_t zb_main3_global_omission(app_context& ctx);
std::int32_t zb_main4_global_omission(app_context& ctx);
std::int32_t zb_main5_global_omission(app_context& ctx);
std::int32_t zb_main6_global_omission(app_context& ctx);
std::int32_t zb_main7_global_omission(app_context& ctx);
// Omission of the main number v at the current draw: the draws walked back
// before one holds v among fields 1 .. m (all earlier draws when none does, 0
// at the first draw). Relocates by issue, leaving state_key.
std::int32_t zb_main_number_omission(app_context& ctx, std::int32_t v);

// --- special numbers -------------------------------------------------------------------
std::int32_t zb_special_sum(app_context& ctx);
std::int32_t zb_special_diff(app_context& ctx);
std::int32_t zb_special_average(app_context& ctx);  // 0 when the kind has none
std::int32_t zb_special_deviation(app_context& ctx);

// --- combinations held in a byte array (c[1 .. m], c[0] unused) -----------------------
std::int32_t zb_distinct_gap_count_array(const app_context& ctx, const std::uint8_t* c, int high);
void zb_mean_stddev(const app_context& ctx, float& mean, float& deviation, const std::uint8_t* c, int high);

// --- omission tables of the statistics page ----------------------------------------------
// t[v] := draws back from the current one at which v last appeared (0 = in the
// current draw); not seen stays 0; draws-back wrap as a byte. Only indices
// 1 .. main_max (special_max) that t holds are written; other values are
// ignored. Relocate by issue, leaving state_key.
void zb_main_omission_table(app_context& ctx, std::span<std::uint8_t> t);
void zb_special_omission_table(app_context& ctx, std::span<std::uint8_t> t);

}  // namespace tesmira

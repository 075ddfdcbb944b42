#pragma once
// Compound indicators of the current draw of draw_store: the parametrised c_
// keys (pair counts, omission bands, zone and remainder statistics, the number
// matrix, the shapes of two or three formulas and the features of a group of
// formulas) and the three-value helpers behind the 更多组合指标 shapes.
//
// The byte-valued functions give 0 .. 255 (counts and sums held in a byte wrap
// modulo 256). A parameter for which no value is defined (a k outside the pair
// counters, zone 0, divisor 0, a matrix above 100 cells, ...) gives
// compound_no_value, the value of a key without a computation, and never
// touches memory outside the function's tables.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tesmira {

struct app_context;

// The value every caller already knows as "no such key".
inline constexpr std::int32_t compound_no_value = -999;

// The value of a c_ key, or nothing when the key holds none of the twelve c_
// tags. The tags are searched anywhere in the key in a fixed order and the
// first found decides; a missing or non-numeric number parameter raises
// conversion_error (from to_int) for the caller to show.
std::optional<std::int32_t> zb_compound_by_key(app_context& ctx, std::string_view key);

// --- byte results ------------------------------------------------------------
// Pairs i < j of the current main numbers with |n[j] - n[i]| = k (k < 50).
std::int32_t zb_pair_diff_count(app_context& ctx, std::uint8_t k);
// Pairs i < j with n[i] + n[j] = k (k < 99).
std::int32_t zb_pair_sum_count(app_context& ctx, std::uint8_t k);
// All m x m pairs (previous-draw number, current number) with |n - p| = k (k <
// 50); at the first draw the draw is paired with itself.
std::int32_t zb_prev_pair_diff_count(app_context& ctx, std::uint8_t k);
// The same pairs with p + n = k (k < 99).
std::int32_t zb_prev_pair_sum_count(app_context& ctx, std::uint8_t k);
// Count (style 0) or sum (other styles) of the current main numbers whose
// omission lies in lo .. hi. Leaves draw_store in its key state.
std::int32_t zb_omission_band_stat(app_context& ctx, std::uint8_t style, std::uint8_t lo, std::uint8_t hi);
// Count or sum of the current main numbers in zone `zone` (1 .. zones) of 1 ..
// main_max cut into `zones` equal zones.
std::int32_t zb_zone_stat(app_context& ctx, std::uint8_t style, std::uint8_t zones, std::uint8_t zone);
// Count or sum of the current main numbers with n mod divisor = remainder.
std::int32_t zb_remainder_stat(app_context& ctx, std::uint8_t style, std::uint8_t divisor, std::uint8_t remainder);
// Empty rows (kind 0), empty columns (kind 1, and any kind above 2) or both
// (kind 2) of the number matrix layout_order, cols cells a row.
std::int32_t zb_matrix_empty_lines(app_context& ctx, std::uint8_t kind, std::uint8_t cols, std::uint8_t rows);

// --- full results ------------------------------------------------------------
// Bit pattern of the matrix lines holding a drawn number: rows (kind 0 and any
// kind above 2), columns (kind 1) or rows then columns (kind 2); the first
// line is bit 0. At most 31 lines.
std::int32_t zb_matrix_line_pattern(app_context& ctx, std::uint8_t kind, std::uint8_t cols, std::uint8_t rows);
// Shape code of two formula values for shape kind 0 .. 13; 0 for any other
// kind and when a formula fails at the current draw.
std::int32_t zb_shape2(app_context& ctx, std::string_view formula1, std::string_view formula2, std::uint8_t kind);
// Shape code (kinds 0 .. 13) or value (kinds 14 .. 30) of three formula values;
// 0 for any other kind and when a formula fails at the current draw.
std::int32_t zb_shape3(app_context& ctx, std::string_view formula1, std::string_view formula2,
                       std::string_view formula3, std::uint8_t kind);
// Feature 0 .. 29 of the values of 1 .. 10 formulas; -1 when a formula fails
// or a value is negative, 0 for any other feature code.
inline constexpr std::size_t group_feature_max_formulas = 10;
std::int32_t zb_group_feature(app_context& ctx, std::span<const std::string_view> formulas, std::int32_t feature);

// --- three-value helpers (values in formula order) ---------------------------
using value_triple = std::array<std::int32_t, 3>;
std::int32_t zb_triple_id(const value_triple& v);
std::int32_t zb_triple_weighted_sum(const value_triple& v);
std::int32_t zb_triple_distinct_diffs(const value_triple& v);
std::int32_t zb_triple_code_distance(const value_triple& v);
std::int32_t zb_triple_span(const value_triple& v);
std::int32_t zb_triple_average(const value_triple& v);
std::int32_t zb_triple_max(const value_triple& v);
std::int32_t zb_triple_middle(const value_triple& v);
std::int32_t zb_triple_min(const value_triple& v);
std::int32_t zb_triple_sum(const value_triple& v);
std::int32_t zb_triple_sum_tail(const value_triple& v);

}  // namespace tesmira

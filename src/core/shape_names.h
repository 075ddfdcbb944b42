#pragma once
// Names of the shape codes (形态) of two and three indicator values, as the
// analysis pages and the settings page show them.
//
// Table order: ordered pairs, unordered pairs, ordered triples, unordered
// triples, each group in the family order 奇偶, 质合, 尾大小, 尾大中小, 012路,
// 复隔中, 邻孤传. The text at index c of a table names code c.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tesmira {

inline constexpr int shape_name_table_count = 28;

// The 28 tables, 265 texts in all.
extern const std::array<std::span<const std::string_view>, shape_name_table_count> shape_names;

// The table that names the codes of shape kind `kind` (0 .. 13) of `values`
// (2 or 3) indicators: family kind / 2, ordered for an even kind. -1 for any
// other kind or count (the more-combination kinds 14 .. 30 have no names).
int shape_name_table(int values, int kind);

// The name of `code` in table `table`; empty when either is outside its table,
// as a negative value can produce a code no table names.
std::string_view shape_name(int table, std::int32_t code);

}  // namespace tesmira

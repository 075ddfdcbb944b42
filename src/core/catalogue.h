#pragma once
// The indicator catalogue: the Chinese display name and the offered value range
// of every built-in indicator key, some ranges depending on the current kind
// (m = main_count, N = main_max, S = special_max, read at the time of the call).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tesmira {

struct app_context;

// The record zb_load_info fills: the key last described, its name and range.
struct tsetaccostr {
  std::string code, name;
  std::int32_t lowest = 0, highest = 0;
};

// A bound of a catalogue range: offset + factor × (1, m, N, S or N × m).
enum class bound_base : std::uint8_t { fixed, m, n, s, n_times_m };
struct catalogue_bound {
  bound_base base = bound_base::fixed;
  std::int32_t offset = 0;
};

// One catalogue row. The names of f_num1 and the seventh-position line keys
// have rules of their own (catalogue_name, has_range).
struct catalogue_entry {
  std::string_view code;
  std::string_view name;
  catalogue_bound lowest;
  catalogue_bound highest;
  bool has_range = true;
};

inline constexpr int catalogue_size = 239;

// The 239 rows in catalogue order.
std::span<const catalogue_entry> indicator_catalogue();

// The row of a key, or null when the key is not in the catalogue.
const catalogue_entry* catalogue_find(std::string_view key);

// The display name of a row for the current kind (f_num1 follows the kind's
// special group name).
std::string catalogue_name(const app_context& ctx, const catalogue_entry& e);
std::int32_t catalogue_bound_value(const app_context& ctx, catalogue_bound b);

// Describes the key into *ctx.indicator_info: the code always; name and range
// only for a catalogue key (a key without a range keeps the old range). True
// when the key is in the catalogue.
bool zb_load_info(app_context& ctx, std::string_view key);

}  // namespace tesmira

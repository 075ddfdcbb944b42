#pragma once
// STUB: replaced by the compound indicators (the c_ keys).
#include <cstdint>
#include <optional>
#include <string_view>
namespace tesmira {
struct app_context;
// The value of a c_ key, or nothing when the key holds none of the c_ tags.
std::optional<std::int32_t> zb_compound_by_key(app_context& ctx, std::string_view key);
}  // namespace tesmira

#include "core/compound.h"
namespace tesmira {
std::optional<std::int32_t> zb_compound_by_key(app_context&, std::string_view) { return std::nullopt; }
}  // namespace tesmira

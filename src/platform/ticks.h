#pragma once
// A monotonic tick count in milliseconds, for elapsed times (the difference of
// two readings); its origin is arbitrary.
#include <cstdint>

namespace tesmira {

std::uint64_t tick_count_ms();

}  // namespace tesmira

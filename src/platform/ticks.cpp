/*
 * Reads the steady clock, so resetting the system time cannot distort an interval.
 */
#include "platform/ticks.h"

#include <chrono>

namespace tesmira {

std::uint64_t tick_count_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace tesmira

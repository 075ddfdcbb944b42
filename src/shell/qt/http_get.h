#pragma once
// One blocking HTTP GET with bounds: the user interface keeps painting while
// it waits (user input is held back, so no menu runs in the middle of the
// start-up), a stalled connect or read and an overlong transfer end it, and a
// page larger than the cap is refused rather than read whole.

#include <cstddef>
#include <optional>
#include <string>

namespace tesmira {

struct http_limits {
  int stall_timeout_ms = 5000;   // no progress (connect or data) for this long
  int total_timeout_ms = 15000;  // the whole request
  std::size_t max_bytes = 4u << 20;
};

// The body of a 2xx answer to an http or https URL; nothing on any failure.
std::optional<std::string> http_get(const std::string& url, const http_limits& limits = {});

}  // namespace tesmira

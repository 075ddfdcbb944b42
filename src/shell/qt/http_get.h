#pragma once
// One blocking HTTP GET with bounds: the user interface keeps painting while
// it waits (what the user clicks or types meanwhile is dropped, so no menu
// runs in the middle of the start-up nor once the wait is over), a stalled
// connect or read and an overlong transfer end it, and a page larger than the
// cap is refused rather than read whole.

#include <cstddef>
#include <string>

#include "shell/web_update.h"

namespace tesmira {

struct http_limits {
  int stall_timeout_ms = 5000;   // no progress (connect or data) for this long
  int total_timeout_ms = 15000;  // the whole request
  std::size_t max_bytes = 4u << 20;
};

// The body of a 2xx answer to an http or https URL; on any failure no page
// and why.
fetch_result http_get(const std::string& url, const http_limits& limits = {});

}  // namespace tesmira

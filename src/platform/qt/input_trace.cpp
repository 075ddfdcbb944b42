#include "platform/qt/input_trace.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace tesmira {

namespace {

std::function<void(const input_fate&)>& sink() {
  static std::function<void(const input_fate&)> s;
  return s;
}

// Written to the standard error, where the switch is set (to anything but
// 0): a file of the user's is theirs to send it to.
std::FILE* trace_file() {
  static std::FILE* const f = [] () -> std::FILE* {
    const char* on = std::getenv("TESMIRA_INPUT_TRACE");
    return on && *on && std::string(on) != "0" ? stderr : nullptr;
  }();
  return f;
}

}  // namespace

void set_input_trace(std::function<void(const input_fate&)> s) { sink() = std::move(s); }

namespace detail {

bool tracing() { return sink() || trace_file(); }

void trace(const input_fate& f) {
  if (sink()) sink()(f);
  if (std::FILE* out = trace_file()) {
    std::fprintf(out, "%u\t%s\t%s\t%s\t%s\t%s\n", f.server_time, f.input.c_str(), f.waited ? "waited" : "at once",
                 f.carried_out ? "carried out" : "not carried out", f.carried_out ? f.window.c_str() : f.why.c_str(),
                 f.control.c_str());
    std::fflush(out);
  }
}

}  // namespace detail
}  // namespace tesmira

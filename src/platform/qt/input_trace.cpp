#include "platform/qt/input_trace.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tesmira {

namespace {

std::function<void(const input_fate&)>& sink() {
  static std::function<void(const input_fate&)> s;
  return s;
}

// The file named by the switch, opened at the first input and kept.
std::FILE* trace_file() {
  static std::FILE* const f = [] () -> std::FILE* {
    const char* name = std::getenv("TESMIRA_INPUT_TRACE");
    if (!name || !*name) return nullptr;
    if (name[0] == '-' && name[1] == 0) return stderr;
    return std::fopen(name, "a");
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

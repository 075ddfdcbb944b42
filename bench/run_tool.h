#pragma once
// What the command-line runs share: the kind given as M,MIN,MAX,S,SMIN,SMAX,
// the draws read from a draw text file or a .rec record file, and the median
// of the timed repeats.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/kinds.h"
#include "core/zones.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira::run_tool {

// Six numbers, or nothing when the text holds any other count or a part that
// is no integer.
inline std::optional<std::vector<int>> parse_kind(const std::string& text) {
  std::vector<int> k;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const auto v = try_to_int(part);
    if (!v) return std::nullopt;
    k.push_back(*v);
  }
  if (k.size() != 6) return std::nullopt;
  return k;
}

// A run's arguments in order: read(take) hands each name to `take`, which
// returns false for one it does not know; within it value() is the text
// after the name, integer() that text as an integer and kind() as six
// numbers. Every failure goes to `fail`, which does not return.
class argument_reader {
 public:
  using fail_fn = void (*)(const std::string&);
  argument_reader(int argc, char** argv, fail_fn fail) : argc_(argc), argv_(argv), fail_(fail) {}

  template <class Take>
  void read(Take&& take) {
    for (at_ = 1; at_ < argc_; ++at_) {
      name_ = argv_[at_];
      if (!take(name_)) fail_("unknown argument " + name_);
    }
  }
  std::string value() {
    if (at_ + 1 >= argc_) fail_("missing value after " + name_);
    return argv_[++at_];
  }
  int integer() {
    const std::string text = value();
    const auto v = try_to_int(text);
    if (!v) fail_(name_ + " is no integer: " + text);
    return *v;
  }
  std::vector<int> kind() {
    const auto k = parse_kind(value());
    if (!k) fail_("--kind takes six numbers");
    return *k;
  }

 private:
  int argc_;
  char** argv_;
  fail_fn fail_;
  int at_ = 0;
  std::string name_;
};

inline void use_kind(app_context& ctx, const std::vector<int>& k) {
  tcpstyle& kind = ctx.kind_table[0];
  kind.main_count = static_cast<std::uint8_t>(k[0]);
  kind.main_min = static_cast<std::uint8_t>(k[1]);
  kind.main_max = static_cast<std::uint8_t>(k[2]);
  kind.special_count = static_cast<std::uint8_t>(k[3]);
  kind.special_min = static_cast<std::uint8_t>(k[4]);
  kind.special_max = static_cast<std::uint8_t>(k[5]);
  kind.has_special = k[3] > 0 ? 1 : 0;
  make_kind_current(ctx, 0);
  zone_build_tables(ctx);
}

inline bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// False when there is no such file. Only digits matter in a draw line, so
// GBK and ASCII read alike.
inline bool load_draws(app_context& ctx, const std::string& path) {
  t_s_dm& ds = ctx.draw_store;
  if (!file_exists(path)) return false;
  if (ends_with(path, ".rec")) {
    ds.set_file_name(path);
    return ds.open();
  }
  ds.reset();
  for (const std::string& line : split_lines(read_whole_file(path))) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    const auto issue = try_to_int(word);
    if (!issue) continue;
    ds.append();
    ds.set_field(0, *issue);
    int field = 1;
    while (words >> word && field < draw_record_fields) {
      const auto v = try_to_int(word);
      if (!v) break;
      ds.set_field(field++, *v);
    }
  }
  ds.last();
  return true;
}

inline double median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

}  // namespace tesmira::run_tool

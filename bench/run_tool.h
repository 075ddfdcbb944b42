#pragma once
// What the command-line runs share: the kind given as M,MIN,MAX,S,SMIN,SMAX,
// the draws read from a draw text file or a .rec record file, and the median
// of the timed repeats. A kind or a history the program itself would not
// take is refused here, naming the field or the record, before any run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/app_context.h"
#include "core/kinds.h"
#include "core/zones.h"
#include "platform/conversion.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "shell/draw_maintenance.h"
#include "shell/kind_checks.h"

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

// The numbers of --kind as a kind: S = 0 is a kind without special numbers.
inline kind_numbers kind_numbers_of_argument(const std::vector<int>& k) {
  return {k[0], k[1], k[2], k[3] > 0, k[3], k[4], k[5]};
}

// Names of the six numbers of --kind, in order.
inline const char* kind_argument_name(kind_field f) {
  switch (f) {
    case kind_field::main_count: return "M";
    case kind_field::main_min: return "MIN";
    case kind_field::main_max: return "MAX";
    case kind_field::special_count: return "S";
    case kind_field::special_min: return "SMIN";
    case kind_field::special_max: return "SMAX";
  }
  return "";
}

// "" for a sound kind, else the field at fault, its value and the editor's message.
inline std::string kind_fault_text(const std::vector<int>& k) {
  const auto fault = kind_numbers_fault(kind_numbers_of_argument(k));
  if (!fault) return {};
  return std::string(kind_argument_name(fault->field)) + " = " + std::to_string(k[static_cast<std::size_t>(fault->field)]) +
         ": " + fault->message;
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
  // An integer in low .. high.
  int integer_in(int low, int high) {
    const int v = integer();
    if (v < low || v > high)
      fail_(name_ + " takes " + std::to_string(low) + " .. " + std::to_string(high) + ": " + std::to_string(v));
    return v;
  }
  // A count of times, 1 or more: a count below 1 is no count to round up.
  int count() {
    const int v = integer();
    if (v < 1) fail_(name_ + " takes 1 or more: " + std::to_string(v));
    return v;
  }
  // Six numbers that make a kind the kind editor would take.
  std::vector<int> kind() {
    const std::string text = value();
    const auto k = parse_kind(text);
    if (!k) fail_("--kind takes six numbers");
    if (const std::string fault = kind_fault_text(*k); !fault.empty()) fail_("--kind " + text + ": " + fault);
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

// Reads the draws of `path` into the draw store: "" when they are a history
// of the current kind, else why not, naming the line or the record. A draw
// text file is read and checked as 覆盖导入 reads it (the issue and m + s
// numbers a record, seven-digit issues, every number in its range, no main
// number twice; an issue seen before is skipped); a .rec file is read as the
// program reads it and refused when anything of it was left out (a record
// with another issue or a number out of range, a cut last record).
// io_error when the file cannot be read.
inline std::string read_draws(app_context& ctx, const std::string& path) {
  t_s_dm& ds = ctx.draw_store;
  if (ends_with(path, ".rec")) {
    ds.set_file_name(path);
    if (!ds.open()) return "cannot read the draw file: " + path;
    // The store left out what the kind cannot have: the run refuses the file
    // as a whole, naming the first record at fault.
    if (const draw_file_damage& d = ds.damage(); d.damaged()) {
      const std::string record = "the draw file " + path + ", record ";
      if (d.records_left_out == 0)
        return record + std::to_string(d.file_records() + 1) + ": cut short (" + std::to_string(d.cut_bytes) + " of its " +
               std::to_string(sizeof(draw_record)) + " bytes)";
      const std::int32_t issue = d.first_record[0];
      if (const std::string why = draw_issue_refusal(issue); !why.empty())
        return record + std::to_string(d.first_left_out) + ": " + why;
      return record + std::to_string(d.first_left_out) + " (issue " + std::to_string(issue) +
             "): " + draws_out_of_range_message(path, 1, ctx.kind);
    }
  } else {
    const draw_text_check checked = check_draw_text(ctx, read_whole_file(path, text_file_limit), ctx.kind.special_count > 0);
    if (!checked.refusal.empty()) return "the draw file " + path + ": " + checked.refusal;
    ds.reset();
    std::unordered_map<std::int32_t, int> seen;  // issue -> its line
    for (const text_draw& d : checked.draws) {
      if (const auto [first, fresh] = seen.emplace(d.issue, d.issue_line); !fresh) {
        std::fprintf(stderr, "the draw file %s, line %d left out: issue %d is on line %d already\n", path.c_str(),
                     d.issue_line, d.issue, first->second);
        continue;
      }
      ds.append();
      ds.set_field(0, d.issue);
      for (int i = 0; i < checked.numbers; ++i) ds.set_field(i + 1, d.numbers[static_cast<std::size_t>(i)]);
    }
  }
  if (ds.count() == 0) return "the draw file holds no draw: " + path;
  ds.last();
  return {};
}

// read_draws, and "" when the draws were read; else why not, a file that
// cannot be read (nothing there, a folder, a device or a pipe) as its reader
// names it.
inline std::string load_draws(app_context& ctx, const std::string& path) {
  // The store would make a missing .rec file: nothing there is no history.
  if (!path_exists(path)) return "no such draw file: " + path;
  try {
    return read_draws(ctx, path);
  } catch (const io_error& e) {
    return e.what();
  }
}

inline double median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

// A run that throws ends with status 1 and its message, never with an abort.
template <class Run>
int exit_status_of(Run&& run) {
  try {
    return run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "the run stopped on an unknown error\n");
    return 1;
  }
}

}  // namespace tesmira::run_tool

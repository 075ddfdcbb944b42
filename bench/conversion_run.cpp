// The conversion table and the conversion kill back-test of 转换法杀号 over a
// history, through the code of the tab, timed:
//
//   conversion_run --draws PATH [--kind M,MIN,MAX,S,SMIN,SMAX] --key KEY --table [--repeat N]
//   conversion_run --draws PATH [--kind ...] --key KEY --kill [--from ISSUE] [--to ISSUE]
//                  [--p1 N] [--p2 N] [--repeat N]
//   conversion_run --draws PATH [--kind ...] --key KEY --reverse "W1 W2 ..." --column C
//
// --table prints the conversion table sg_zhb1, --kill the kill result grid
// sg_shaccozhb1 (from the first to the last issue and with conversions 1 ..
// 30 unless given, as the tab starts), --reverse the text 计算对应值 writes for
// column item C (0 = 指标值, c = 转换c). A grid is a line per row from row 0,
// its cells joined by TAB, every column. Then "ms: X", the median of the
// repeats. Bad input (a kind or a history the program would not take
// among it): a message on standard error and status 2; a run that fails: its
// message and status 1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/conversion_kill.h"
#include "core/app_context.h"
#include "platform/conversion.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "run_tool.h"

namespace {

using namespace tesmira;

struct options {
  std::string draws;
  std::vector<int> kind{6, 1, 33, 1, 1, 16};
  std::string key;
  enum class mode { none, table, kill, reverse } what = mode::none;
  std::string from, to;
  int p1 = 1;
  int p2 = 30;
  std::string wanted;
  int column = -1;
  int repeat = 1;
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr,
               "%s\nusage: conversion_run --draws PATH [--kind M,MIN,MAX,S,SMIN,SMAX] --key KEY "
               "(--table | --kill [--from ISSUE] [--to ISSUE] [--p1 N] [--p2 N] | --reverse \"W1 W2 ...\" "
               "--column C) [--repeat N]\n",
               why.c_str());
  std::exit(2);
}

options parse(int argc, char** argv) {
  options o;
  auto set_mode = [&o](options::mode m) {
    if (o.what != options::mode::none) fail("--table, --kill and --reverse exclude one another");
    o.what = m;
  };
  run_tool::argument_reader args(argc, argv, fail);
  args.read([&](const std::string& a) {
    if (a == "--draws") o.draws = args.value();
    else if (a == "--key") o.key = args.value();
    else if (a == "--table") set_mode(options::mode::table);
    else if (a == "--kill") set_mode(options::mode::kill);
    else if (a == "--reverse") {
      set_mode(options::mode::reverse);
      o.wanted = args.value();
    } else if (a == "--column") o.column = args.integer();
    else if (a == "--from") o.from = args.value();
    else if (a == "--to") o.to = args.value();
    else if (a == "--p1") o.p1 = args.integer();
    else if (a == "--p2") o.p2 = args.integer();
    else if (a == "--repeat") o.repeat = args.count();
    else if (a == "--kind") o.kind = args.kind();
    else return false;
    return true;
  });
  if (o.draws.empty() || o.key.empty()) fail("--draws and --key are required");
  if (o.what == options::mode::none) fail("one of --table, --kill and --reverse is required");
  if (o.what == options::mode::reverse && (o.column < 0 || o.column > conversion_levels))
    fail("--column takes 0 .. 200");
  if (o.what == options::mode::kill) {
    const std::string fault = kill_parameter_fault(o.p1, o.p2);
    if (!fault.empty()) fail("--p1 and --p2 take 1 .. 200");
  }
  return o;
}

template <class grid>
void print_grid(const grid& g, int rows, int cols) {
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (c) out += '\t';
      out += g.text(c, r);
    }
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

template <class F>
double timed(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The run itself; what it throws is the caller's.
int run(const options& o) {
  const conversion_indicator* indicator = find_conversion_indicator(o.key);
  if (!indicator) fail("unknown key: " + o.key);
  app_context ctx;
  recording_message_sink messages;
  ctx.messages = &messages;
  run_tool::use_kind(ctx, o.kind);
  if (const std::string why = run_tool::load_draws(ctx, o.draws); !why.empty()) fail(why);
  const t_s_dm& ds = ctx.draw_store;
  std::vector<double> times;

  if (o.what == options::mode::kill) {
    if (ds.count() == 0) fail("the draw file holds no draw: " + o.draws);
    const std::string from = o.from.empty() ? std::to_string(ds.record(1)[0]) : o.from;
    const std::string to = o.to.empty() ? std::to_string(ds.record(ds.count())[0]) : o.to;
    const kill_range range = resolve_kill_range(ctx, from, to);
    if (!range.fault.empty()) fail(range.fault);
    kill_result result;
    for (int i = 0; i < o.repeat; ++i)
      times.push_back(timed([&] {
        const kill_work_table work = build_kill_table(ctx, indicator->key, indicator->name, range.first, range.last);
        if (const std::string fault = conversion_value_fault(work.chains); !fault.empty()) fail(fault);
        result = run_conversion_kill(work, o.p1, o.p2);
      }));
    print_grid(result, result.row_count(), kill_result_cols);
  } else {
    std::vector<std::int32_t> wanted;
    if (o.what == options::mode::reverse) {
      try {
        wanted = parse_wanted_values(o.wanted);
      } catch (const conversion_error& e) {
        fail(std::string("a wanted value is no integer: ") + e.what());
      }
    }
    conversion_table table;
    std::string reverse;
    for (int i = 0; i < o.repeat; ++i)
      times.push_back(timed([&] {
        table = build_conversion_table(ctx, indicator->key, indicator->name);
        if (o.what != options::mode::reverse) return;
        if (const std::string fault = conversion_value_fault(table.chains); !fault.empty()) fail(fault);
        reverse = reverse_values_text(table.chains, o.column, wanted);
      }));
    if (o.what == options::mode::table) print_grid(table, table.row_count(), table.col_count());
    else std::printf("%s\n", reverse.c_str());
  }
  std::printf("ms: %.1f\n", run_tool::median(times));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const options o = parse(argc, argv);
  return run_tool::exit_status_of([&] { return run(o); });
}

// One tab's back-test of the banker/kill page over a history, timed:
//
//   backtest_run --draws PATH [--kind M,MIN,MAX,S,SMIN,SMAX] --tab hmsh|lmsh|hmtd|fqtd|hmsw
//                --formulas FILE [--start ISSUE] [--order 0|1|2] [--repeat N]
//
// The formulas are the lines of FILE (UTF-8 or GBK; an empty line is an empty
// formula, which fails), at most 100. The start is the issue the page
// selects on show unless given. Prints the grid the tab shows, a line a row
// and its cells joined by TAB, then "message: TEXT" for the box the run
// shows, then "ms: X", the median of the repeats. Bad input (a kind or a
// history the program would not take among it, a tab the page hides for the
// kind): a message on standard error and status 2; a run that fails: its
// message and status 1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "formulas/backtest.h"
#include "formulas/scheme_page.h"
#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "run_tool.h"

namespace {

using namespace tesmira;

constexpr std::size_t most_formulas = 100;

struct options {
  std::string draws;
  std::vector<int> kind{6, 1, 33, 1, 1, 16};
  std::string tab;
  std::string formulas;
  std::optional<int> start;
  int order = 0;
  int repeat = 1;
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s\nusage: backtest_run --draws PATH [--kind M,MIN,MAX,S,SMIN,SMAX] "
                       "--tab hmsh|lmsh|hmtd|fqtd|hmsw --formulas FILE [--start ISSUE] [--order 0|1|2] "
                       "[--repeat N]\n", why.c_str());
  std::exit(2);
}

options parse(int argc, char** argv) {
  options o;
  run_tool::argument_reader args(argc, argv, fail);
  args.read([&](const std::string& a) {
    if (a == "--draws") o.draws = args.value();
    else if (a == "--tab") o.tab = args.value();
    else if (a == "--formulas") o.formulas = args.value();
    else if (a == "--start") o.start = args.integer();
    else if (a == "--order") o.order = args.integer();
    else if (a == "--repeat") o.repeat = args.count();
    else if (a == "--kind") o.kind = args.kind();
    else return false;
    return true;
  });
  if (o.draws.empty() || o.tab.empty() || o.formulas.empty()) fail("--draws, --tab and --formulas are required");
  if (o.order < 0 || o.order > 2) fail("--order is 0, 1 or 2");
  return o;
}

bool valid_utf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

std::vector<std::string> read_formulas(const std::string& path) {
  std::string text;
  try {
    text = read_whole_file(path, text_file_limit);
  } catch (const std::exception& e) {
    fail("cannot read the formula file " + path + ": " + e.what());
  }
  if (!valid_utf8(text)) text = gbk_to_utf8(text);
  std::vector<std::string> lines = split_lines(text);
  if (lines.empty()) fail("the formula file holds no formula: " + path);
  if (lines.size() > most_formulas) fail("the formula file holds more than 100 formulas: " + path);
  return lines;
}

// The run itself; what it throws is the caller's.
int run(const options& o) {
  app_context ctx;
  recording_message_sink messages;
  ctx.messages = &messages;
  const auto tab = scheme_tab_of_key(o.tab);
  if (!tab) fail("unknown tab: " + o.tab);
  run_tool::use_kind(ctx, o.kind);
  // The page hides the tabs of special numbers the kind does not draw: their
  // back-test would read a column the kind has not.
  if (!scheme_tab_shown(*tab, ctx.kind.special_count))
    fail("--tab " + o.tab + ": the banker/kill page hides this tab for a kind with " +
         std::to_string(ctx.kind.special_count) + " special numbers (lmsh needs 1 or more, fqtd 2 or more)");
  if (const std::string why = run_tool::load_draws(ctx, o.draws); !why.empty()) fail(why);
  backtest_request request;
  request.tab = *tab;
  request.formulas = read_formulas(o.formulas);
  request.list_order = o.order;
  const std::vector<std::int32_t> issues = backtest_start_issues(ctx.draw_store);
  if (issues.empty()) fail("the draw file holds no draw: " + o.draws);
  if (!o.start) {
    request.start_issue = issues[static_cast<std::size_t>(backtest_start_index(static_cast<int>(issues.size())))];
  } else {
    request.start_issue = *o.start;
    if (std::find(issues.begin(), issues.end(), request.start_issue) == issues.end())
      fail("the start issue is no draw of the history: " + std::to_string(*o.start));
  }
  std::vector<double> times;
  backtest_grid grid;
  for (int i = 0; i < o.repeat; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    grid = run_backtest(ctx, request);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::string out;
  for (const auto& row : grid.cells) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c) out += '\t';
      out += row[c];
    }
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (!grid.message.empty()) std::printf("message: %s\n", grid.message.c_str());
  std::printf("ms: %.1f\n", run_tool::median(times));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const options o = parse(argc, argv);
  return run_tool::exit_status_of([&] { return run(o); });
}

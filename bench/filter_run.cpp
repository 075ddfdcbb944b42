// The filter run over a real history and a condition file, timed:
//
//   filter_run --draws PATH --conditions FILE.zh [--kind M,MIN,MAX,S,SMIN,SMAX]
//              [--reference] [--threads N] [--repeat N] [--results PATH]
//              [--wheel TEXT [--after-filter]]          旋转矩阵 / 过滤后旋转
//              [--continue ROWS]                        继续过滤 of a result file
//              [--random N [--after-filter] [--seed S]] 机选组号 / 过滤后机选
//
// Draws come from a draw text file (one draw a line: the issue, then every
// number; GBK or ASCII) or from a .rec record file. No back-test cut; no
// settings store, so the cold/warm/hot settings are the start-up defaults.
// Prints "tested: N", "kept: N" and "ms: X" (the median of the repeats); a
// wheel also prints "covered: yes|no" (every target in a ticket), the
// targets covered and whether the wheel's guarantee holds. --results writes
// the rows (tickets, rows after continued filtering, picks) as a result file.
// --threads N spreads the fast test's generator over N threads (1 .. 256;
// default: every core; 1 keeps the run on one thread); "threads: N" says how
// many the last run took. --random takes 1 .. 100,000,000 picks. A kind, a
// history, a condition or result file or an argument the program would not
// take: a message on standard error and status 2; a run that fails: its
// message and status 1. Each line the run leaves out (a row of the --continue
// list that is no ticket of the kind, a draw of an issue given before) is
// named on standard error, and the run goes on with the others.

#include <charconv>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/condition_file.h"
#include "combine/condition_model.h"
#include "combine/continue_filter.h"
#include "combine/fast_filter.h"
#include "combine/filter_run.h"
#include "combine/result_list.h"
#include "combine/result_store.h"
#include "combine/result_writer.h"
#include "core/app_context.h"
#include "core/kinds.h"
#include "core/zones.h"
#include "platform/conversion.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "run_tool.h"

namespace {

using namespace tesmira;

// More threads than any machine has cores only adds start-up cost.
constexpr int most_threads = 256;

struct options {
  std::string draws;
  std::string conditions;
  std::string results;
  std::vector<int> kind{6, 1, 33, 1, 1, 16};
  bool reference = false;
  int threads = 0;
  int repeat = 1;
  std::string wheel;
  std::string continue_rows;
  std::string random;
  bool after_filter = false;
  std::uint64_t seed = 20261215;
};

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr, "%s\nusage: filter_run --draws PATH --conditions FILE.zh [--kind M,MIN,MAX,S,SMIN,SMAX] "
                       "[--reference] [--threads N] [--repeat N] [--results PATH] [--wheel TEXT [--after-filter]] [--continue ROWS] "
                       "[--random N [--after-filter] [--seed S]]\n", why.c_str());
  std::exit(2);
}

options parse(int argc, char** argv) {
  options o;
  run_tool::argument_reader args(argc, argv, usage);
  args.read([&](const std::string& a) {
    if (a == "--draws") o.draws = args.value();
    else if (a == "--conditions") o.conditions = args.value();
    else if (a == "--results") o.results = args.value();
    else if (a == "--reference") o.reference = true;
    else if (a == "--wheel") o.wheel = args.value();
    else if (a == "--continue") o.continue_rows = args.value();
    else if (a == "--random") o.random = std::to_string(args.integer_in(1, default_result_row_limit));
    else if (a == "--after-filter") o.after_filter = true;
    else if (a == "--seed") {
      const std::string text = args.value();
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), o.seed);
      if (error != std::errc{} || end != text.data() + text.size()) usage("--seed is no number: " + text);
    }
    else if (a == "--threads") o.threads = args.integer_in(1, most_threads);
    else if (a == "--repeat") o.repeat = args.count();
    else if (a == "--kind") o.kind = args.kind();
    else return false;
    return true;
  });
  if (o.draws.empty() || o.conditions.empty()) usage("--draws and --conditions are required");
  if (!o.wheel.empty() + !o.continue_rows.empty() + !o.random.empty() > 1)
    usage("--wheel, --continue and --random exclude one another");
  return o;
}

// The test of a path: the fast test unless --reference asks for the oracle.
std::unique_ptr<combination_test> make_test(bool reference, int threads) {
  if (reference) return std::make_unique<reference_test>();
  auto fast = std::make_unique<fast_filter>();
  fast->set_threads(threads);
  return fast;
}

}  // namespace

int main(int argc, char** argv) {
  const options o = parse(argc, argv);
  app_context ctx;
  recording_message_sink messages;
  ctx.messages = &messages;
  return run_tool::exit_status_of([&] {
    run_tool::use_kind(ctx, o.kind);
    if (const std::string why = run_tool::load_draws(ctx, o.draws); !why.empty()) usage(why);
    condition_model model(ctx.kind.main_max, ctx.kind.special_max);
    try {
      load_main_conditions(model, ctx.kind.main_max, o.conditions);
    } catch (const condition_file_error& e) {
      usage(e.what());
    } catch (const io_error& e) {
      usage(e.what());
    }

    // Fixed weights, so that a wheel is the same from run to run.
    combination_engine engine(static_cast<std::uint32_t>(o.seed));
    std::unique_ptr<combination_test> test = make_test(o.reference, o.threads);
    random_source rng(o.seed);
    run_options run;
    run.test = test.get();
    if (!o.wheel.empty()) {
      run.kind = run_kind::wheel;
      run.wheel_text = o.wheel;
    } else if (!o.random.empty()) {
      run.kind = run_kind::random_pick;
      run.pick_count_text = o.random;
      run.random = &rng;
    }
    run.button = o.after_filter ? run_button::filter_then : run_button::filter;
    std::vector<double> times;
    filter_run_result last;
    for (int i = 0; i < o.repeat; ++i) {
      if (!o.continue_rows.empty())
        try {
          // Every line left out is named, once: the rows tested are the others.
          std::function<void(const refused_line&)> name_line;
          if (i == 0)
            name_line = [&](const refused_line& r) {
              std::fprintf(stderr, "the result file %s, line %lld left out: %s\n", o.continue_rows.c_str(),
                           static_cast<long long>(r.line), r.fault.c_str());
            };
          load_results(o.continue_rows, engine.main_results, ctx.kind.main_count, ctx.kind.main_min,
                       ctx.kind.main_max, std::move(name_line));
        } catch (const result_file_error& e) {
          usage(e.what());
        } catch (const io_error& e) {
          usage(e.what());
        }
      // Every repeat draws the same picks.
      rng = random_source(o.seed);
      const auto t0 = std::chrono::steady_clock::now();
      last = o.continue_rows.empty() ? run_filter(ctx, engine, model, run) : run_continue_filter(ctx, engine, model, run);
      const auto t1 = std::chrono::steady_clock::now();
      times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      if (last.result != filter_run_result::outcome::completed) {
        std::fprintf(stderr, "run stopped: %s\n", last.message.c_str());
        return 1;
      }
    }
    const double median = run_tool::median(times);
    double write_ms = 0;
    if (!o.results.empty()) {
      const auto t0 = std::chrono::steady_clock::now();
      write_result_file(o.results, engine.main_results);
      write_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    std::printf("tested: %lld\nkept: %d\n", static_cast<long long>(last.tested), last.kept);
    if (last.wheel) {
      const wheel_report& w = *last.wheel;
      std::printf("covered: %s\ntargets: %lld/%lld\nguarantee: %s (%lld of %lld draws missed)\n",
                  w.complete ? "yes" : "no", static_cast<long long>(w.targets_covered),
                  static_cast<long long>(w.targets), w.guarantee_holds() ? "yes" : "no",
                  static_cast<long long>(w.guarantee_missed), static_cast<long long>(w.guarantee_sets));
    }
    if (!o.continue_rows.empty()) std::printf("passed: %d\n", engine.pass_count);
    if (const auto* fast = dynamic_cast<const fast_filter*>(test.get())) std::printf("threads: %d\n", fast->threads_used());
    std::printf("ms: %.1f\n", median);
    if (!o.results.empty()) std::printf("write ms: %.1f\n", write_ms);
    return 0;
  });
}

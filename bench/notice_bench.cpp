// The draw entries of a notice page as large as the fetch takes (4 MB), the
// same entries oldest first, newest first and shuffled: the reader's time
// must not depend on the order a server lists them in. A smaller page
// (20,000 entries) gives a figure the key-by-key search could reach too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/gbk.h"
#include "shell/notice.h"

namespace {

using namespace tesmira;

enum class order { oldest_first, newest_first, shuffled };

// 6 + 1 numbers an entry, 30 bytes with its blank; 0 entries: as many as 4 MB holds.
std::string page_of(int entries, order o) {
  const std::string marker = utf8_to_gbk("中奖数据");
  constexpr std::size_t entry_bytes = 30;
  if (entries == 0) entries = static_cast<int>(((std::size_t{4} << 20) - marker.size() - 6) / entry_bytes);
  std::vector<std::string> pieces;
  pieces.reserve(static_cast<std::size_t>(entries));
  std::mt19937 rng(2026);
  for (int k = 1; k <= entries; ++k) {
    char e[40];
    const auto n = [&](unsigned high) { return static_cast<unsigned>(1 + rng() % high); };
    std::snprintf(e, sizeof e, "%07d:%07d%02u%02u%02u%02u%02u%02u%02u ", k, 2000000 + k, n(33), n(33), n(33), n(33),
                  n(33), n(33), n(16));
    pieces.emplace_back(e);
  }
  if (o == order::newest_first) std::reverse(pieces.begin(), pieces.end());
  if (o == order::shuffled) std::shuffle(pieces.begin(), pieces.end(), rng);
  std::string page = "<html>" + marker;
  for (const auto& p : pieces) page += p;
  return page + "</html>";
}

void run(benchmark::State& state, order o) {
  const std::string page = page_of(static_cast<int>(state.range(0)), o);
  std::size_t entries = 0;
  for (auto _ : state) {
    const parsed_entries parsed = parse_draw_entries(page, entry_limits{});
    entries = parsed.entries.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["page_bytes"] = static_cast<double>(page.size());
}

void BM_notice_entries_oldest_first(benchmark::State& state) { run(state, order::oldest_first); }
void BM_notice_entries_newest_first(benchmark::State& state) { run(state, order::newest_first); }
void BM_notice_entries_shuffled(benchmark::State& state) { run(state, order::shuffled); }

BENCHMARK(BM_notice_entries_oldest_first)->Arg(20'000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_notice_entries_newest_first)->Arg(20'000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_notice_entries_shuffled)->Arg(20'000)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

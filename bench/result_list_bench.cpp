// The red result list at 1.1 million rows: the texts of one page, saving
// the result text file and loading it back.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "combine/result_list.h"

namespace {

using namespace tesmira;

// Builds a store of synthetic rows outside the timed loops, so each benchmark measures just its
// own list or file work. Page texts and saving leave that store as it was, while loading reads a
// file written once beforehand. The rows come from the index alone, so every run works on equal
// data.
constexpr std::int32_t rows = 1'100'000;

result_store make_rows() {
  result_store s;
  s.clear(6);
  std::uint8_t row[6];
  for (std::int32_t i = 0; i < rows; ++i) {
    row[0] = static_cast<std::uint8_t>(1 + i % 20);
    // Each gap is 1 or 2, chosen by bits 2, 4, 6, 8 and 10 of i, so a row ascends strictly within
    // 1 .. 30: i = 4 gives 5 7 8 9 10 11.
    for (int m = 1; m < 6; ++m) row[m] = static_cast<std::uint8_t>(row[m - 1] + 1 + (i >> (m * 2)) % 2);
    s.append(row);
  }
  return s;
}

std::string temp_file(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

void page_fill(benchmark::State& state) {
  const result_store s = make_rows();
  const std::int32_t page = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(result_page_texts(s, page, "红号"));
}
BENCHMARK(page_fill)->Arg(1)->Arg(110)->Unit(benchmark::kMillisecond);

void save(benchmark::State& state) {
  const result_store s = make_rows();
  const std::string path = temp_file("tesmira-bench-results.txt");
  for (auto _ : state) save_results(path, s);
  std::filesystem::remove(path);
}
BENCHMARK(save)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state) {
  const std::string path = temp_file("tesmira-bench-results-load.txt");
  save_results(path, make_rows());
  result_store s;
  for (auto _ : state) {
    load_results(path, s, 6, 1, 33);
    benchmark::DoNotOptimize(s.count());
  }
  std::filesystem::remove(path);
}
BENCHMARK(load)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The settings file at its largest: 50 MB (lines of other programs' keys and
// comments), read by the start's keys. A start opens settings_key four times
// (the cold/hot settings, the notice address, the notice values written,
// the notice popup).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/record_file.h"
#include "platform/settings_store.h"

namespace {

using namespace tesmira;

struct big_settings {
  std::filesystem::path dir;
  std::string bytes;
  big_settings() {
    dir = std::filesystem::temp_directory_path() / ("tesmira_settings_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    bytes = "[software\\\\brvsettings]\r\nqs=int:30\r\ncoldcs=int:2\r\nhotcs=int:8\r\nf_qs=int:16\r\n"
            "f_coldcs=int:0\r\nf_hotcs=int:2\r\ninform=str:今日公告\r\n";
    for (int k = 0; bytes.size() < 50'000'000; ++k) {
      bytes += "[other\\\\program" + std::to_string(k) + "]\r\n";
      for (int v = 0; v < 20; ++v) bytes += "value" + std::to_string(v) + "=str:some text of another program\r\n";
      bytes += "; a comment\r\n\r\n";
    }
    write_file_atomically((dir / "settings.ini").string(), bytes);
  }
  ~big_settings() { std::filesystem::remove_all(dir); }
};

big_settings& file() {
  static big_settings f;
  return f;
}

// A start's reads: a fresh store, the key opened four times.
void BM_start_opens_50mb(benchmark::State& state) {
  big_settings& f = file();
  for (auto _ : state) {
    settings_store s(f.dir.string());
    for (int n = 0; n < 4; ++n) {
      s.open_key(settings_key, true);
      benchmark::DoNotOptimize(s.read_integer("qs"));
      s.close_key();
    }
  }
}
BENCHMARK(BM_start_opens_50mb)->Unit(benchmark::kMillisecond)->Iterations(3);

// One more key opened on a store that has read the file.
void BM_open_again_50mb(benchmark::State& state) {
  big_settings& f = file();
  settings_store s(f.dir.string());
  s.open_key(settings_key, true);
  for (auto _ : state) {
    s.open_key(settings_key, true);
    benchmark::DoNotOptimize(s.read_integer("qs"));
  }
}
BENCHMARK(BM_open_again_50mb)->Unit(benchmark::kMillisecond)->Iterations(5);

// One value written: the whole file rewritten.
void BM_write_one_value_50mb(benchmark::State& state) {
  big_settings& f = file();
  settings_store s(f.dir.string());
  s.open_key(settings_key, true);
  int n = 0;
  for (auto _ : state) s.write_integer("qs", 30 + (++n % 2));
}
BENCHMARK(BM_write_one_value_50mb)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// The draw-data window's file work on a 3,000-draw history: reading a text
// file, importing it (parse, checks, replace, save), saving the history and
// writing the export text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "core/app_context.h"
#include "core/test_history.h"
#include "shell/draw_maintenance.h"
#include "shell/draw_text_file.h"

namespace {

using namespace tesmira;

constexpr int draws = 3000;

// 3,000 draws of 6 of 1..33 + 1 of 1..16 in the export's form, ascending issues.
std::string text_file() {
  std::mt19937 rng(11);
  std::string file;
  for (int i = 0; i < draws; ++i) {
    file += std::to_string(2000001 + (i / 150) * 1000 + i % 150);
    for (int k = 0; k < 7; ++k) {
      const int v = 1 + static_cast<int>(rng() % (k < 6 ? 33u : 16u));
      file += (v < 10 ? " 0" : " ") + std::to_string(v);
    }
    file += " \r\n";
  }
  return file;
}

struct bench_store {
  app_context ctx;
  std::filesystem::path dir;
  bench_store() {
    dir = std::filesystem::temp_directory_path() / ("tesmira_draw_text_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.draw_store.set_file_name((dir / "basedata0.rec").string());
  }
  ~bench_store() { std::filesystem::remove_all(dir); }
};

void BM_parse_3000(benchmark::State& state) {
  const std::string file = text_file();
  for (auto _ : state) benchmark::DoNotOptimize(parse_draw_text(file, 7).draws.size());
}
BENCHMARK(BM_parse_3000)->Unit(benchmark::kMillisecond);

// 覆盖导入 of the whole file, its save included.
void BM_overwrite_import_3000(benchmark::State& state) {
  const std::string file = text_file();
  bench_store b;
  for (auto _ : state) {
    const import_outcome r = import_draw_text(b.ctx, file, import_mode::overwrite, true);
    if (r.added != draws) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_overwrite_import_3000)->Unit(benchmark::kMillisecond);

// 追加导入 of the whole file onto itself: every issue is known, nothing added.
void BM_append_known_3000(benchmark::State& state) {
  const std::string file = text_file();
  bench_store b;
  import_draw_text(b.ctx, file, import_mode::overwrite, true);
  for (auto _ : state) {
    const import_outcome r = import_draw_text(b.ctx, file, import_mode::append, true);
    if (r.skipped != draws) state.SkipWithError("append failed");
  }
}
BENCHMARK(BM_append_known_3000)->Unit(benchmark::kMillisecond);

// The save every change ends with (sorted history: one bubble pass, then the file).
void BM_save_3000(benchmark::State& state) {
  bench_store b;
  import_draw_text(b.ctx, text_file(), import_mode::overwrite, true);
  for (auto _ : state) b.ctx.draw_store.save();
}
BENCHMARK(BM_save_3000)->Unit(benchmark::kMillisecond);

void BM_export_text_3000(benchmark::State& state) {
  bench_store b;
  import_draw_text(b.ctx, text_file(), import_mode::overwrite, true);
  for (auto _ : state) benchmark::DoNotOptimize(export_draw_text(b.ctx, true).size());
}
BENCHMARK(BM_export_text_3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

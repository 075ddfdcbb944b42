// A grid of 3,000 rows × 209 columns (the conversion table's size) as the
// user waits for it: filled cell by cell through set_cell, or handed a text
// source that the grid asks for the cells on screen only; then one paint of
// the screen and one scroll step (a row down, a page down, a page right) with
// its repaint. Also the omission table of 3,000 draws × 200 values: its
// build, and its grid's paint and scroll. The grid is shown offscreen at
// 1200 × 800; one iteration is one fill, one paint or one scroll step.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "charts/omission_table.h"
#include "charts/qt/omission_grid.h"
#include "platform/qt/desktop.h"
#include "platform/qt/string_grid.h"
#include "qt/window_bench_setup.h"

namespace {

using namespace tesmira;

constexpr int rows = 3000;
constexpr int cols = 209;

// The application exists before the window member is made.
struct with_app {
  with_app() { bench::offscreen_app(); }
};

struct shown_grid : with_app {
  QWidget window;
  string_grid* grid;
  shown_grid() {
    grid = new string_grid(&window);
    window.resize(1200, 800);
    grid->setGeometry(0, 0, 1200, 800);
    window.show();
    QCoreApplication::processEvents();
  }
  void size_for(int c, int r) {
    grid->set_col_count(c);
    grid->set_row_count(r);
    grid->set_default_row_height(20);
    grid->set_default_col_width(64);
  }
  void paint() { benchmark::DoNotOptimize(grid->viewport()->grab()); }
};

std::string cell_text(int c, int r) { return c == 0 ? std::to_string(2003000 + r) : std::to_string((c * 7 + r) % 41); }

void BM_grid_fill_set_cell(benchmark::State& state) {
  shown_grid g;
  for (auto _ : state) {
    g.grid->clear_cells();
    g.size_for(cols, rows + 1);
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) g.grid->set_cell(c, r, cell_text(c, r));
    g.paint();
  }
}
BENCHMARK(BM_grid_fill_set_cell)->Unit(benchmark::kMillisecond);

// The model holds the texts; the grid is only told its size.
void BM_grid_fill_text_source(benchmark::State& state) {
  shown_grid g;
  std::vector<std::string> model(static_cast<std::size_t>(rows + 1) * cols);
  for (auto _ : state) {
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) model[static_cast<std::size_t>(r) * cols + c] = cell_text(c, r);
    g.size_for(cols, rows + 1);
    g.grid->text_source = [&model](int c, int r) { return model[static_cast<std::size_t>(r) * cols + c]; };
    g.paint();
  }
}
BENCHMARK(BM_grid_fill_text_source)->Unit(benchmark::kMillisecond);

void BM_grid_paint(benchmark::State& state) {
  shown_grid g;
  g.size_for(cols, rows + 1);
  g.grid->text_source = [](int c, int r) { return cell_text(c, r); };
  g.grid->set_top_row(1500);
  for (auto _ : state) g.paint();
  state.counters["cells"] = g.grid->cells_painted();
}
BENCHMARK(BM_grid_paint)->Unit(benchmark::kMillisecond);

// 0: a row down; 1: a page down; 2: a page right.
void BM_grid_scroll(benchmark::State& state) {
  shown_grid g;
  g.size_for(cols, rows + 1);
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < cols; ++c) g.grid->set_cell(c, r, cell_text(c, r));
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (kind == 0) {
      g.grid->set_top_row(g.grid->top_row() >= g.grid->max_top_row() ? 1 : g.grid->top_row() + 1);
    } else if (kind == 1) {
      const int next = g.grid->top_row() + g.grid->visible_row_count();
      g.grid->set_top_row(next > g.grid->max_top_row() ? 1 : next);
    } else {
      const int next = g.grid->left_col() + g.grid->visible_col_count();
      g.grid->set_left_col(next > g.grid->max_left_col() ? 1 : next);
    }
    g.paint();
  }
}
BENCHMARK(BM_grid_scroll)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

omission_table_input wide_input() {
  omission_table_input in;
  for (int v = 1; v <= 200; ++v) in.values.push_back(v);
  in.bands = zone_bands(200, 5);
  in.lead_headers = {"期号", "开奖号", "指标值"};
  std::vector<std::int32_t> series;
  for (int r = 0; r < rows; ++r) {
    series.push_back(1 + (r * 37 + r / 7) % 200);
    in.rows.push_back({{std::to_string(2003001 + r), "01 02 03 04 05 06 | 07", std::to_string(series.back())}, {}});
  }
  in.hit_slice = [series](int row, std::int32_t v) { return series[static_cast<std::size_t>(row)] == v ? 0 : -1; };
  return in;
}

void BM_omission_table_build(benchmark::State& state) {
  const omission_table_input in = wide_input();
  for (auto _ : state) benchmark::DoNotOptimize(build_omission_table(in));
}
BENCHMARK(BM_omission_table_build)->Unit(benchmark::kMillisecond);

// The analysis window's table at its widest, hit lines on: show and paint,
// then a page down with its repaint.
void BM_omission_grid(benchmark::State& state) {
  shown_grid g;
  omission_grid view(*g.grid, omission_picks::kind::single);
  view.style().show_hit_lines = true;
  const omission_table_input in = wide_input();
  const bool scroll = state.range(0) == 1;
  view.show(build_omission_table(in), 20);
  for (auto _ : state) {
    if (scroll) {
      const int next = g.grid->top_row() + g.grid->visible_row_count();
      g.grid->set_top_row(next > g.grid->max_top_row() ? 1 : next);
    } else {
      view.show(build_omission_table(in), 20);
    }
    g.paint();
  }
}
BENCHMARK(BM_omission_grid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

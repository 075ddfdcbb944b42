#pragma once
// One page of the number matrix: a block per draw from the cursor, each the
// layout in force with that draw's numbers lit, and after the last draw the
// pick block 选号区. The blocks are data first (which numbers light up,
// what the label says); the drawing puts them on any canvas.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/number_matrix.h"
#include "platform/canvas.h"

namespace tesmira {

struct app_context;
struct ball_pictures;
class t_s_dm;

// Which numbers of a draw a block lights: 红号, 蓝号 or 红蓝号.
enum class matrix_shows : int { main = 0, special = 1, both = 2 };

// Picks of the pick block, indexed by number 0 .. 99 (99: the empty cell).
using matrix_pick_table = std::array<bool, matrix_cell_count>;

struct matrix_block {
  bool pick_block = false;
  std::int32_t issue = 0;
  // Lit numbers 0 .. 99: the draw's, or the picks in the pick block.
  std::array<bool, matrix_cell_count> lit{};
  // "选号区", "预测区" or the issue followed by "期".
  std::string label;
};

// Up to per_page blocks from the record at the cursor on; once past the last
// record the next block is the pick block and the page ends. The cursor does
// not move.
std::vector<matrix_block> matrix_blocks(const app_context& ctx, int per_page, matrix_shows shows,
                                        const matrix_pick_table& picks);

// Where the blocks of a page go on an image of width x height.
struct matrix_geometry {
  std::int32_t columns = 6;
  std::int32_t rows = 6;
  std::int32_t per_row = 7;
  std::int32_t block_width = 0;
  std::int32_t block_height = 0;
  std::int32_t cell_size = 0;
  std::int32_t gap_x = 0;
  std::int32_t gap_y = 0;

  // Block k (1-based) of the page.
  rect block_rect(int k) const;
};
// More blocks to a row than to the page leave one row of blocks.
matrix_geometry matrix_page_geometry(std::int32_t width, std::int32_t height, int per_page, int per_row,
                                     int columns, int rows);

// The page's background, RGB(165, 97, 201).
inline constexpr color matrix_background = rgb(165, 97, 201);
// Picture slices of the cells: plain and lit cells, then the cells of a line
// the draw leaves empty.
inline constexpr std::uint8_t matrix_plain_slice = 4;
inline constexpr std::uint8_t matrix_empty_line_slice = 0;

// Draws the page on an image of width x height; returns the pick block's
// rectangle when the page shows it.
std::optional<rect> draw_matrix_page(canvas& cv, const ball_pictures& pics, std::int32_t width, std::int32_t height,
                                     const number_matrix& m, const matrix_geometry& g,
                                     const std::vector<matrix_block>& blocks);

// The cell index (0-based, row-major) under (x, y) inside the pick block at
// `block`; nothing outside it or on its right or bottom boundary line.
std::optional<int> matrix_cell_at(const matrix_geometry& g, const rect& block, std::int32_t x, std::int32_t y);

// --- moving the cursor ----------------------------------------------------------------

// Showing the tab: the page ends with the latest draw and the pick block.
void matrix_go_latest(t_s_dm& store, int per_page);
// 下一页: a page on; run past the end, one record back.
void matrix_next_page(t_s_dm& store, int per_page);
// 下一条: one on unless on the last record.
void matrix_next_draw(t_s_dm& store);

}  // namespace tesmira

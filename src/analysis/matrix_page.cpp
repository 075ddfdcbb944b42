/*
 * Builds a page of matrix blocks from the draw records at the cursor, works out where they go,
 * paints them and maps a click back to a cell. matrix_blocks supplies the lit numbers and labels,
 * and matrix_page_geometry the sizes; draw_matrix_page combines both and returns the pick block's
 * rectangle, which matrix_cell_at needs for a click. The same geometry has to serve drawing and
 * clicking, or the cell found is not the one on screen. The last functions move the store's
 * cursor, which sets the first block of the next page built.
 */
#include "analysis/matrix_page.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/cursor_moves.h"
#include "core/balls.h"

namespace tesmira {

namespace {

// Values outside the table are dropped, so an odd field in a record cannot write past it.
void light(std::array<bool, matrix_cell_count>& lit, std::int32_t v) {
  if (v >= 0 && v < matrix_cell_count) lit[static_cast<std::size_t>(v)] = true;
}

std::string block_label(std::int32_t issue) {
  if (issue == forecast_issue) return "预测区";
  return std::to_string(issue) + "期";
}

}  // namespace

std::vector<matrix_block> matrix_blocks(const app_context& ctx, int per_page, matrix_shows shows,
                                        const matrix_pick_table& picks) {
  const t_s_dm& store = ctx.draw_store;
  const int m = ctx.kind.main_count;
  const int s = ctx.kind.special_count;
  // The special numbers follow the main ones in a record. With 6 main and 1 special, main reads
  // fields 1 .. 6, special field 7 and both 1 .. 7.
  const int first_field = shows == matrix_shows::special ? m + 1 : 1;
  const int last_field = shows == matrix_shows::main ? m : m + s;
  std::vector<matrix_block> blocks;
  // A cursor before the first record counts as record 1; in an empty store that is already past
  // the end, so the page is the pick block alone.
  int r = std::max(store.recno(), 1);
  for (int k = 1; k <= per_page; ++k, ++r) {
    matrix_block b;
    // From record 9 of 10 with per_page 4 the page has three blocks: records 9 and 10, then the
    // pick block.
    if (r > store.count()) {
      b.pick_block = true;
      b.lit = picks;
      b.label = "选号区";
      blocks.push_back(b);
      break;
    }
    const draw_record& rec = store.record(r);
    b.issue = rec[0];
    for (int f = first_field; f <= last_field && f < draw_record_fields; ++f) light(b.lit, rec[f]);
    b.label = block_label(b.issue);
    blocks.push_back(b);
  }
  return blocks;
}

// With 7 blocks to a row, block 8 gives column 0 and row 1, the start of the second row.
rect matrix_geometry::block_rect(int k) const {
  const int pr = std::max(per_row, 1);
  const std::int32_t left = ((k - 1) % pr) * (block_width + gap_x);
  const std::int32_t top = ((k - 1) / pr) * (block_height + gap_y);
  return {left, top, left + block_width, top + block_height};
}

matrix_geometry matrix_page_geometry(std::int32_t width, std::int32_t height, int per_page, int per_row,
                                     int columns, int rows) {
  matrix_geometry g;
  g.columns = std::max(columns, 1);
  g.rows = std::max(rows, 1);
  g.per_row = std::max(per_row, 1);
  const int block_rows = std::max(per_page / g.per_row, 1);
  g.gap_x = 100 / g.per_row;
  g.gap_y = 100 / block_rows;
  // The side that allows the smaller cell sets the size. At 1500 x 800 with 14 blocks, 7 to a row,
  // of 6 x 6 cells, 35 is below 66, so width decides: blocks are 200 wide, cells 33 and blocks 198
  // high. The 100 taken off the width leaves room for the gaps.
  if (width / (g.columns * g.per_row) < height / (g.rows * block_rows)) {
    g.block_width = std::max((width - 100) / g.per_row, 0);
    g.cell_size = g.block_width / g.columns;
    g.block_height = g.cell_size * g.rows;
  } else {
    g.block_height = std::max((height - 110) / block_rows, 0);
    g.cell_size = g.block_height / g.rows;
    g.block_width = g.cell_size * g.columns;
  }
  return g;
}

// The layout and the geometry must have the same columns and rows: the loops run over the
// geometry's, while the cell lookup uses the layout's.
std::optional<rect> draw_matrix_page(canvas& cv, const ball_pictures& pics, std::int32_t width, std::int32_t height,
                                     const number_matrix& m, const matrix_geometry& g,
                                     const std::vector<matrix_block>& blocks) {
  cv.set_brush_color(matrix_background);
  cv.fill_rect(0, 0, width, height);
  std::optional<rect> pick_rect;
  const int cols = g.columns;
  const int rows = g.rows;
  const std::int32_t size = g.cell_size;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const matrix_block& b = blocks[i];
    const rect br = g.block_rect(static_cast<int>(i) + 1);
    if (b.pick_block) pick_rect = br;
    auto lit = [&](int r, int c) { return b.lit[m.cell(r, c)]; };
    auto draw_cell = [&](int r, int c, std::uint8_t slice, bool hit) {
      draw_ball(cv, pics, false, hit, m.cell(r, c), slice, hit ? colors::white : colors::black,
                br.left + c * size, br.top + r * size, size);
    };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) draw_cell(r, c, matrix_plain_slice, lit(r, c));
    // Lines the draw leaves empty stand out; a cell in an empty row and an
    // empty column is drawn twice, alike.
    for (int r = 0; r < rows; ++r) {
      bool any = false;
      for (int c = 0; c < cols; ++c) any = any || lit(r, c);
      if (!any)
        for (int c = 0; c < cols; ++c) draw_cell(r, c, matrix_empty_line_slice, false);
    }
    for (int c = 0; c < cols; ++c) {
      bool any = false;
      for (int r = 0; r < rows; ++r) any = any || lit(r, c);
      if (!any)
        for (int r = 0; r < rows; ++r) draw_cell(r, c, matrix_empty_line_slice, false);
    }
    // The clear brush keeps the label from painting a box behind its text; solid is set again
    // before the next block.
    cv.set_brush_style(brush_style::clear);
    cv.set_font_color(colors::white);
    // A fixed sample text gives the width, so labels of different lengths start at the same offset
    // under their blocks.
    const std::int32_t anchor = cv.text_width("2007001期");
    cv.text_out(br.left + (br.width() - anchor) / 2, br.bottom + 10, b.label);
    cv.set_brush_style(brush_style::solid);
  }
  return pick_rect;
}

std::optional<int> matrix_cell_at(const matrix_geometry& g, const rect& block, std::int32_t x, std::int32_t y) {
  // Without this check an image too small for any cell would lead to a division by zero.
  if (g.cell_size <= 0) return std::nullopt;
  if (x < block.left || y < block.top || x >= block.right || y >= block.bottom) return std::nullopt;
  const int c = (x - block.left) / g.cell_size;
  const int r = (y - block.top) / g.cell_size;
  // Integer division can leave a strip beside the cells: in a block 200 wide with cells of 33, x
  // offsets 198 and 199 give column 6, which does not exist.
  if (c >= g.columns || r >= g.rows) return std::nullopt;
  return r * g.columns + c;
}

// With 14 blocks a page and 100 records the cursor goes back 12 to record 88, so 13 draws and the
// pick block fill the page.
void matrix_go_latest(t_s_dm& store, int per_page) {
  store.last();
  move_cursor_by(store, 2 - per_page);
}

void matrix_next_page(t_s_dm& store, int per_page) {
  move_cursor_page_on(store, per_page);
}

void matrix_next_draw(t_s_dm& store) {
  if (store.recno() < store.count()) move_cursor_by(store, 1);
}

}  // namespace tesmira

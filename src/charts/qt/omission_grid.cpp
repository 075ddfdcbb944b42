/*
 * Shows an omission table through a string grid that asks for its text and cells by callback. The
 * callbacks read table_, so show swaps the table, fits the grid to it and asks for a repaint.
 * Presses on the pick row go to the picks, others can open a menu, and the hit lines are drawn
 * once the cells are painted.
 */
#include "charts/qt/omission_grid.h"

#include <algorithm>
#include <utility>

namespace tesmira {

omission_grid::omission_grid(string_grid& grid, omission_picks::kind picks) : grid_(grid), picks_(picks) {
  grid_.default_drawing = false;
  grid_.text_source = [this](int c, int r) { return empty_ ? std::string() : table_.text(c, r); };
  grid_.on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
    if (empty_) {
      cv.set_brush(brush{colors::white, brush_style::solid});
      cv.fill_rect(cell);
      return;
    }
    paint_omission_cell(cv, table_, style_, picks_, c, r, cell);
  };
  grid_.on_after_paint = [this](const tesmira::rect& shown, canvas& cv) { after_paint(shown, cv); };
  grid_.on_mouse_down = [this](mouse_button b, int x, int y) { mouse_down(b, x, y); };
}

void omission_grid::show(omission_table table, int value_col_width) {
  table_ = std::move(table);
  empty_ = false;
  grid_.clear_cells();
  grid_.set_col_count(std::max(table_.grid_cols(), 2));
  grid_.set_row_count(table_.grid_rows());
  grid_.set_fixed_rows(1);
  grid_.set_fixed_cols(table_.lead_cols);
  // after_paint places its lines from the size of a single value cell, so the value columns must
  // share one width.
  for (int k = 0; k < table_.value_count(); ++k) grid_.set_col_width(table_.first_value_col() + k, value_col_width);
  grid_.viewport()->update();
}

// The grid keeps its column and row counts; empty_ makes the cells paint white and turns off
// presses and hit lines.
void omission_grid::show_empty() {
  empty_ = true;
  table_ = omission_table{};
  grid_.clear_cells();
  grid_.viewport()->update();
}

// Repaints the whole viewport, not just the pick row.
void omission_grid::repaint_pick_row() { grid_.viewport()->update(); }

void omission_grid::mouse_down(mouse_button b, int x, int y) {
  if (empty_) return;
  int c = -1, r = -1;
  if (!grid_.mouse_to_cell(x, y, c, r)) return;
  const int k = table_.value_col(c);
  // A press on a value cell of the pick row ends in this branch whatever the picks answer, so a
  // right press there does not open the general menu.
  if (r == table_.pick_row() && k >= 0) {
    const omission_picks::button pb = b == mouse_button::right    ? omission_picks::button::right
                                      : b == mouse_button::middle ? omission_picks::button::middle
                                                                  : omission_picks::button::left;
    switch (picks_.click(pb, table_.values[static_cast<std::size_t>(k)])) {
      case omission_picks::action::repaint_cell: {
        const tesmira::rect cr = grid_.cell_rect(c, r);
        // A cell without width has nothing on screen to repaint.
        if (cr.width() > 0) grid_.viewport()->update(cr.left, cr.top, cr.width(), cr.height());
        break;
      }
      case omission_picks::action::repaint_row: repaint_pick_row(); break;
      case omission_picks::action::open_menu:
        if (on_pick_menu) on_pick_menu(x + 5, y);
        break;
      case omission_picks::action::none: break;
    }
    return;
  }
  if (b == mouse_button::right && on_menu) on_menu(x + 5, y);
}

void omission_grid::after_paint(const tesmira::rect& shown, canvas& cv) {
  if (empty_ || !style_.show_hit_lines || table_.value_count() == 0 || table_.draw_rows() == 0) return;
  // The lines live in the scrolled part: right of the fixed columns, below the header.
  const int line = grid_.grid_line_width();
  int fixed_right = 0;
  // Each fixed column takes its width plus one grid line: columns of 60 and 40 with a line of 1
  // put the edge at 61 + 41 = 102.
  for (int c = 0; c < grid_.fixed_cols(); ++c) fixed_right += grid_.col_width(c) + line;
  const int fixed_bottom = grid_.row_height(0) + line;
  const tesmira::rect clip{fixed_right, fixed_bottom, shown.right, shown.bottom};
  if (clip.width() <= 0 || clip.height() <= 0) return;
  // All value columns share one width and all draw rows one height, so one
  // value cell on screen places every other, also those scrolled away.
  const int anchor_col = std::max(grid_.left_col(), table_.first_value_col());
  const int anchor_row = grid_.top_row();
  const tesmira::rect anchor = grid_.cell_rect(anchor_col, anchor_row);
  if (anchor.width() <= 0 || table_.value_col(anchor_col) < 0) return;
  // The last two numbers are the distance from one cell to the next, grid line included: with a
  // width of 24 and a line of 1, the third column to the right starts 75 pixels further on.
  const uniform_cell_geometry g{anchor_col, anchor_row, anchor, grid_.col_width(anchor_col) + line,
                                grid_.row_height(anchor_row) + line};
  draw_hit_lines(cv, table_, g, anchor_row, anchor_row + grid_.visible_row_count(), clip);
}

}  // namespace tesmira

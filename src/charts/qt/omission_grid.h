#pragma once
// An omission table shown on a string grid: the grid asks the table for the
// texts of the cells on screen, paints each with the table's painter, draws
// the lines between the hits of successive rows over the whole visible area
// after the cells, and turns presses on the pick row into picks. A page
// builds the table, hands it over with its paint style, and sets the widths
// of its own columns; it draws nothing itself.

#include <functional>

#include "charts/omission_table.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

class omission_grid {
 public:
  omission_grid(string_grid& grid, omission_picks::kind picks);
  omission_grid(const omission_grid&) = delete;
  omission_grid& operator=(const omission_grid&) = delete;

  // Shows a new table: row and column counts, one fixed row and the leading
  // columns fixed; the picks stay. Value columns take value_col_width.
  void show(omission_table table, int value_col_width);
  // Shows nothing: an empty grid of one row and the given columns (a range
  // too wide to be drawn).
  void show_empty();
  const omission_table& table() const { return table_; }
  omission_picks& picks() { return picks_; }
  omission_paint_style& style() { return style_; }
  string_grid& grid() { return grid_; }
  // Repaints the pick row's cells (after picks changed elsewhere).
  void repaint_pick_row();

  // A right press on the pick row in toggle mode (the pick menu), and on any
  // other cell (the page's menu); client coordinates, already 5 pixels right
  // of the mouse.
  std::function<void(int x, int y)> on_pick_menu;
  std::function<void(int x, int y)> on_menu;

 private:
  void mouse_down(mouse_button b, int x, int y);
  void after_paint(const tesmira::rect& shown, canvas& cv);

  string_grid& grid_;
  omission_table table_;
  omission_picks picks_;
  omission_paint_style style_;
  bool empty_ = true;
};

}  // namespace tesmira

/*
 * Centres a cell's text by its measured width; a text 60 wide in a cell 40 wide starts 10 left of
 * it.
 */
#include "platform/grid_cell_text.h"

namespace tesmira {

point cell_text_origin(canvas& cv, const rect& cell, std::string_view text) {
  return {cell.left + (cell.width() - cv.text_width(text)) / 2, cell.top + cell_text_top_gap};
}

void draw_cell_text(canvas& cv, const rect& cell, std::string_view text) {
  const point at = cell_text_origin(cv, cell, text);
  cv.text_out(at.x, at.y, text);
}

}  // namespace tesmira

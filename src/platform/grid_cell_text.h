#pragma once
// The one placement of a grid cell's text on every owner-drawn grid of the
// program: centred horizontally, its top 4 pixels below the cell's top, in
// the canvas's current font and brush (a clear brush lets the cell's picture
// or band show through).

#include <cstdint>
#include <string_view>

#include "platform/canvas.h"

namespace tesmira {

inline constexpr std::int32_t cell_text_top_gap = 4;

// Where draw_cell_text writes text: its top left corner.
point cell_text_origin(canvas& cv, const rect& cell, std::string_view text);
void draw_cell_text(canvas& cv, const rect& cell, std::string_view text);

}  // namespace tesmira

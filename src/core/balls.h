#pragma once
// The four ball-picture strips and the two routines that draw from them:
// draw_sprite (one cell of a strip into a rectangle) and draw_ball (a number
// painted on a ball for the number maps).

#include <array>
#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace tesmira {

// Cell sizes of the strips pic1 .. pic4; cell i of a strip starts at x = size * i.
inline constexpr std::array<std::int32_t, 4> ball_cell_sizes = {18, 46, 25, 18};
// Cell of a masked strip (styles 2 and 4) that holds the mask.
inline constexpr int ball_mask_cell = 9;

struct ball_pictures {
  // pic_bitmap1 .. pic_bitmap4 at index 0 .. 3.
  std::array<bitmap, 4> strips;

  // Loads app_dir + "pic/pic1.bmp" .. "pic/pic4.bmp". A missing or unreadable
  // file leaves its strip empty, and sprites of an empty strip draw nothing;
  // returns whether all four were read.
  bool load(const std::string& app_dir);
  const bitmap& strip(int style) const { return strips[static_cast<std::size_t>(style - 1)]; }
};

// Draws cell `cell` of the style's strip into r: styles 1 and 3 copy it
// stretched, styles 2 and 4 lay the mask cell on with OR and the figure with
// AND into the largest centred square of r. Any other style, an empty strip or
// a cell outside the strip draws nothing. The canvas keeps the copy mode last set.
void draw_sprite(canvas& cv, const ball_pictures& pics, const rect& r, std::uint8_t style, std::uint8_t cell);

// A number as a ball in the square (x, y, x + size, y + size): the style-3
// sprite, a red disc when red_disc, and the number ("07", or "7" with no_pad)
// centred in font size 10. −1 and 99 write no number. Either way the font
// ends at size 8 and the brush solid.
void draw_ball(canvas& cv, const ball_pictures& pics, bool no_pad, bool red_disc, std::int32_t number,
               std::uint8_t sprite, color font_colour, std::int32_t x, std::int32_t y, std::int32_t size);

}  // namespace tesmira

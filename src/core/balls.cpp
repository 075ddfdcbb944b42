#include "core/balls.h"

#include <algorithm>
#include <string>

namespace tesmira {

bool ball_pictures::load(const std::string& app_dir) {
  bool all = true;
  for (int i = 0; i < 4; ++i) {
    const std::string path = app_dir + "pic/pic" + std::to_string(i + 1) + ".bmp";
    if (!strips[static_cast<std::size_t>(i)].load_bmp(path)) all = false;
  }
  return all;
}

namespace {

// The source rectangle of a cell, or an empty one when the strip does not hold it.
rect cell_rect(const bitmap& strip, std::int32_t size, int cell) {
  const rect r{size * cell, 0, size * cell + size, size};
  if (strip.is_empty() || r.right > strip.width() || r.bottom > strip.height()) return {};
  return r;
}

}  // namespace

void draw_sprite(canvas& cv, const ball_pictures& pics, const rect& r, std::uint8_t style, std::uint8_t cell) {
  if (style < 1 || style > 4) return;
  const std::int32_t size = ball_cell_sizes[static_cast<std::size_t>(style - 1)];
  const bitmap& strip = pics.strip(style);
  const rect source = cell_rect(strip, size, cell);
  if (source.width() == 0) return;
  if (style == 1 || style == 3) {
    cv.set_copy_mode(copy_mode::copy);
    cv.draw_bitmap(r, strip, source);
    return;
  }
  const rect mask = cell_rect(strip, size, ball_mask_cell);
  if (mask.width() == 0) return;
  const std::int32_t w = r.width();
  const std::int32_t h = r.height();
  const std::int32_t side = std::min(w, h);
  rect square;
  if (w > h) {
    square.left = r.left + (w - h) / 2;
    square.top = r.top;
  } else {
    square.left = r.left;
    square.top = r.top + (h - w) / 2;
  }
  square.right = square.left + side;
  square.bottom = square.top + side;
  // The mask whitens the figure's place, the AND then leaves the figure there
  // and the ground around it as it was.
  cv.set_copy_mode(copy_mode::paint);
  cv.draw_bitmap(square, strip, mask);
  cv.set_copy_mode(copy_mode::and_);
  cv.draw_bitmap(square, strip, source);
}

void draw_ball(canvas& cv, const ball_pictures& pics, bool no_pad, bool red_disc, std::int32_t number,
               std::uint8_t sprite, color font_colour, std::int32_t x, std::int32_t y, std::int32_t size) {
  draw_sprite(cv, pics, {x, y, x + size, y + size}, 3, sprite);
  if (red_disc) {
    cv.set_brush_color(colors::red);
    cv.ellipse(x + 2, y + 2, x + size - 2, y + size - 2);
  }
  // An empty cell (-1, 99) writes nothing, but leaves the canvas as a written
  // one does: whatever is written after it (the matrix's issue label) must not
  // depend on whether the last cell held a number.
  if (number != -1 && number != 99) {
    cv.set_brush_style(brush_style::clear);
    cv.set_font_size(10);
    cv.set_font_color(font_colour);
    std::string text = std::to_string(number);
    if (text.size() == 1 && !no_pad) text = "0" + text;
    cv.text_out(x + (size - cv.text_width(text)) / 2, y + (size - cv.text_height(text)) / 2, text);
  }
  cv.set_font_size(8);
  cv.set_brush_style(brush_style::solid);
}

}  // namespace tesmira

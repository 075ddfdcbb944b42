#pragma once
// The canvas every chart of the core draws on. It keeps a current drawing
// state (pen, brush, font, pen position and copy mode), because the chart code
// sets a pen once and draws many strokes with it, and leaves the drawing
// itself to a back end: the
// QPainter one of the window layer (platform/qt) and the recording one of the
// tests (recording_canvas.h).
//
// Rules every back end follows, because the chart code depends on them:
// - Coordinates are whole pixels, y downwards, origin at the top left.
// - line: the end point is not drawn (a line from a to b covers a .. b - 1).
// - rectangle / ellipse (l, t, r, b): right and bottom exclusive; the outline
//   with the pen (nothing when the pen style is clear), the inside filled with
//   the brush (nothing when the brush style is clear). A pen wider than 1 is
//   centred on the outline.
// - fill_rect: the brush only, no outline, right and bottom exclusive.
// - text_out: the text's top left cell corner at (x, y) in the current font;
//   with a solid brush the text's cell (text_width x text_height) is first
//   filled with the brush colour, with a clear brush the ground shows through.
// - copies of bitmaps and surfaces are stretched from the source rectangle to
//   the destination rectangle and combined by the copy mode in force:
//   copy replaces, paint ORs the source into the destination (SRCPAINT), and_
//   ANDs it (SRCAND). Source rectangles outside the source are clipped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/bitmap.h"

namespace tesmira {

// Colours are 0x00BBGGRR: red in the low byte, the order in which the chart
// settings store colour values (RGB(r, g, b)); the top byte is always 0.
using color = std::uint32_t;

constexpr color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<color>(r) | (static_cast<color>(g) << 8) | (static_cast<color>(b) << 16);
}
constexpr std::uint8_t color_red(color c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t color_green(color c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t color_blue(color c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
// 0xFFRRGGBB, the pixel layout of bitmap and of QImage::Format_RGB32.
constexpr std::uint32_t color_to_argb(color c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(color_red(c)) << 16) |
         (static_cast<std::uint32_t>(color_green(c)) << 8) | color_blue(c);
}
constexpr color argb_to_color(std::uint32_t argb) {
  return rgb(static_cast<std::uint8_t>((argb >> 16) & 0xFF), static_cast<std::uint8_t>((argb >> 8) & 0xFF),
             static_cast<std::uint8_t>(argb & 0xFF));
}

namespace colors {
constexpr color black = rgb(0, 0, 0);
constexpr color white = rgb(255, 255, 255);
constexpr color red = rgb(255, 0, 0);
constexpr color green = rgb(0, 128, 0);
constexpr color blue = rgb(0, 0, 255);
constexpr color purple = rgb(128, 0, 128);
// The window-text colour of the system; black on every theme we ship.
constexpr color window_text = rgb(0, 0, 0);
}  // namespace colors

// The byte values are the pen-style bytes the chart settings store, so a
// stored style byte converts directly.
enum class pen_style : std::uint8_t { solid = 0, dash = 1, dot = 2, dash_dot = 3, dash_dot_dot = 4, clear = 5 };
enum class brush_style : std::uint8_t { solid = 0, clear = 1 };
enum class copy_mode : std::uint8_t { copy = 0, paint = 1, and_ = 2 };

// The program's default user-interface font: CJK-capable, so the Chinese
// labels of the charts show.
inline constexpr const char* default_font_name = "WenQuanYi Micro Hei";

struct point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const point&, const point&) = default;
};

struct rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return bottom - top; }
  friend bool operator==(const rect&, const rect&) = default;
};

struct pen {
  color colour = colors::black;
  std::int32_t width = 1;
  pen_style style = pen_style::solid;
  friend bool operator==(const pen&, const pen&) = default;
};

struct brush {
  color colour = colors::white;
  brush_style style = brush_style::solid;
  friend bool operator==(const brush&, const brush&) = default;
};

struct font {
  std::string name = default_font_name;
  std::int32_t size = 8;  // points
  color colour = colors::window_text;
  bool bold = false;
  friend bool operator==(const font&, const font&) = default;
};

class canvas;

// An off-screen drawing surface made by a canvas of the same back end, where
// a chart is drawn whole before it is copied to the screen, so it never
// flickers. It starts white. Only a canvas of the
// back end that made it can copy from it.
class surface {
 public:
  virtual ~surface() = default;
  virtual canvas& get_canvas() = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Fills the whole surface white again (so a kept surface can be reused).
  virtual void clear_white() = 0;
  // Identifies the back end, so that a holder of a surface can tell whether a
  // canvas can take copies from it.
  virtual std::string_view backend() const = 0;
};

class canvas {
 public:
  virtual ~canvas() = default;

  // --- state ---------------------------------------------------------------
  const pen& get_pen() const { return pen_; }
  const brush& get_brush() const { return brush_; }
  const font& get_font() const { return font_; }
  copy_mode get_copy_mode() const { return copy_mode_; }
  point pen_pos() const { return pen_pos_; }

  void set_pen(const pen& p) { pen_ = p; }
  void set_pen_color(color c) { pen_.colour = c; }
  void set_pen_width(std::int32_t w) { pen_.width = w; }
  void set_pen_style(pen_style s) { pen_.style = s; }
  void set_brush(const brush& b) { brush_ = b; }
  // Giving a clear brush a colour makes it solid again: the chart code writes
  // "brush colour := red, ellipse" for a red disc and relies on it.
  void set_brush_color(color c) {
    brush_.colour = c;
    if (brush_.style == brush_style::clear) brush_.style = brush_style::solid;
  }
  void set_brush_style(brush_style s) { brush_.style = s; }
  void set_font(const font& f) { font_ = f; }
  void set_font_name(std::string name) { font_.name = std::move(name); }
  void set_font_size(std::int32_t size) { font_.size = size; }
  void set_font_color(color c) { font_.colour = c; }
  void set_font_bold(bool bold) { font_.bold = bold; }
  void set_copy_mode(copy_mode m) { copy_mode_ = m; }

  // --- lines ---------------------------------------------------------------
  void move_to(std::int32_t x, std::int32_t y) { pen_pos_ = {x, y}; }
  void line_to(std::int32_t x, std::int32_t y) {
    draw_line(pen_pos_, {x, y});
    pen_pos_ = {x, y};
  }

  // --- figures (see the rules at the top) ------------------------------------
  virtual void rectangle(const rect& r) = 0;
  virtual void ellipse(const rect& r) = 0;
  virtual void fill_rect(const rect& r) = 0;
  void rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) { rectangle(rect{l, t, r, b}); }
  void ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) { ellipse(rect{l, t, r, b}); }
  void fill_rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) { fill_rect(rect{l, t, r, b}); }

  // --- text (UTF-8) ----------------------------------------------------------
  virtual void text_out(std::int32_t x, std::int32_t y, std::string_view text) = 0;
  virtual std::int32_t text_width(std::string_view text) = 0;
  virtual std::int32_t text_height(std::string_view text) = 0;

  // --- pictures --------------------------------------------------------------
  // Stretches src_rect of the bitmap onto dest, combined by the copy mode.
  virtual void draw_bitmap(const rect& dest, const bitmap& src, const rect& src_rect) = 0;
  // A white off-screen surface of this back end.
  virtual std::unique_ptr<surface> create_surface(int width, int height) = 0;
  // Stretches src_rect of a surface of this back end onto dest, by the copy mode.
  virtual void copy_surface(const rect& dest, surface& src, const rect& src_rect) = 0;
  virtual std::string_view backend() const = 0;

 protected:
  // A line from a to b, b itself not drawn, with the current pen.
  virtual void draw_line(point a, point b) = 0;

 private:
  pen pen_;
  brush brush_;
  font font_;
  copy_mode copy_mode_ = copy_mode::copy;
  point pen_pos_;
};

}  // namespace tesmira

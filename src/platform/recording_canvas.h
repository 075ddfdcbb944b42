#pragma once
// A canvas that draws nothing and remembers every call with the pen, brush,
// font and copy mode in force, so tests can check labels, lines and
// rectangles without comparing pixels. Text is measured with fixed metrics:
// a character below U+0080 is narrow_width(size) pixels wide, any other
// character twice that, and every text is line_height(size) pixels high.

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace tesmira {

enum class canvas_op { line, rectangle, ellipse, fill_rect, text_out, draw_bitmap, copy_surface };

struct canvas_call {
  canvas_op op = canvas_op::line;
  point from;           // line: start; text_out: position
  point to;             // line: end (not drawn)
  rect r;               // figures, fills and the destination of copies
  rect src;             // copies: the source rectangle
  const void* source = nullptr;  // copies: the bitmap or surface copied
  std::string text;
  pen pen_state;
  brush brush_state;
  font font_state;
  copy_mode mode = copy_mode::copy;
};

class recording_canvas : public canvas {
 public:
  static constexpr std::string_view backend_name = "recording";

  static std::int32_t narrow_width(std::int32_t size) { return size * 3 / 4 > 0 ? size * 3 / 4 : 1; }
  static std::int32_t line_height(std::int32_t size) { return size * 3 / 2 > 0 ? size * 3 / 2 : 1; }

  void rectangle(const rect& r) override;
  void ellipse(const rect& r) override;
  void fill_rect(const rect& r) override;
  using canvas::ellipse;
  using canvas::fill_rect;
  using canvas::rectangle;
  void text_out(std::int32_t x, std::int32_t y, std::string_view text) override;
  std::int32_t text_width(std::string_view text) override;
  std::int32_t text_height(std::string_view text) override;
  void draw_bitmap(const rect& dest, const bitmap& src, const rect& src_rect) override;
  std::unique_ptr<surface> create_surface(int width, int height) override;
  void copy_surface(const rect& dest, surface& src, const rect& src_rect) override;
  std::string_view backend() const override { return backend_name; }

  // Every call in order.
  std::vector<canvas_call> calls;
  // How many surfaces this canvas made.
  int surfaces_made = 0;

  std::vector<canvas_call> of(canvas_op op) const;
  // The texts written, in order.
  std::vector<std::string> texts() const;
  // The first text_out of exactly this text, or nullptr.
  const canvas_call* find_text(std::string_view text) const;
  void clear_calls() { calls.clear(); }

 protected:
  void draw_line(point a, point b) override;

 private:
  canvas_call snapshot(canvas_op op) const;
};

// The off-screen surface of the recording back end: its canvas records too.
class recording_surface : public surface {
 public:
  recording_surface(int width, int height) : width_(width), height_(height) {}
  canvas& get_canvas() override { return canvas_; }
  recording_canvas& recorder() { return canvas_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  // Forgets the recorded calls, as a white fill forgets what was drawn.
  void clear_white() override { canvas_.clear_calls(); }
  std::string_view backend() const override { return recording_canvas::backend_name; }

 private:
  int width_;
  int height_;
  recording_canvas canvas_;
};

}  // namespace tesmira

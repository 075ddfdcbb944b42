/*
 * Turns drawing calls into a list of records that can be searched afterwards. Each drawing method
 * starts from snapshot, adds its own geometry, text or source and appends the result to calls; the
 * query methods filter that list in call order. A surface made here records into its own canvas,
 * so drawing on it adds nothing to this list until it is copied.
 */
#include "platform/recording_canvas.h"

namespace tesmira {

// The state is copied by value, so a later change of pen or font leaves earlier records as they
// were.
canvas_call recording_canvas::snapshot(canvas_op op) const {
  canvas_call c;
  c.op = op;
  c.pen_state = get_pen();
  c.brush_state = get_brush();
  c.font_state = get_font();
  c.mode = get_copy_mode();
  return c;
}

void recording_canvas::draw_line(point a, point b) {
  canvas_call c = snapshot(canvas_op::line);
  c.from = a;
  c.to = b;
  calls.push_back(std::move(c));
}

void recording_canvas::rectangle(const rect& r) {
  canvas_call c = snapshot(canvas_op::rectangle);
  c.r = r;
  calls.push_back(std::move(c));
}

void recording_canvas::ellipse(const rect& r) {
  canvas_call c = snapshot(canvas_op::ellipse);
  c.r = r;
  calls.push_back(std::move(c));
}

void recording_canvas::fill_rect(const rect& r) {
  canvas_call c = snapshot(canvas_op::fill_rect);
  c.r = r;
  calls.push_back(std::move(c));
}

void recording_canvas::text_out(std::int32_t x, std::int32_t y, std::string_view text) {
  canvas_call c = snapshot(canvas_op::text_out);
  c.from = {x, y};
  c.text = std::string(text);
  // "AB" at (10, 20) in size 12 is 2 * 9 wide and 18 high, so the box is {10, 20, 28, 38}.
  c.r = {x, y, x + text_width(text), y + text_height(text)};
  calls.push_back(std::move(c));
}

std::int32_t recording_canvas::text_width(std::string_view text) {
  const std::int32_t narrow = narrow_width(get_font().size);
  std::int32_t w = 0;
  // Steps by UTF-8 lead byte, so a three-byte character counts once, as wide. A stray continuation
  // byte also counts as one wide character.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    w += lead < 0x80 ? narrow : 2 * narrow;
    i += len;
  }
  return w;
}

std::int32_t recording_canvas::text_height(std::string_view) { return line_height(get_font().size); }

void recording_canvas::draw_bitmap(const rect& dest, const bitmap& src, const rect& src_rect) {
  canvas_call c = snapshot(canvas_op::draw_bitmap);
  c.r = dest;
  c.src = src_rect;
  // Only the address is kept, which identifies the bitmap but does not keep it alive.
  c.source = &src;
  calls.push_back(std::move(c));
}

std::unique_ptr<surface> recording_canvas::create_surface(int width, int height) {
  ++surfaces_made;
  return std::make_unique<recording_surface>(width, height);
}

void recording_canvas::copy_surface(const rect& dest, surface& src, const rect& src_rect) {
  canvas_call c = snapshot(canvas_op::copy_surface);
  c.r = dest;
  c.src = src_rect;
  c.source = &src;
  calls.push_back(std::move(c));
}

std::vector<canvas_call> recording_canvas::of(canvas_op op) const {
  std::vector<canvas_call> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<std::string> recording_canvas::texts() const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.op == canvas_op::text_out) out.push_back(c.text);
  return out;
}

// The pointer leads into calls, so recording another call or clearing the list can invalidate it.
const canvas_call* recording_canvas::find_text(std::string_view text) const {
  for (const auto& c : calls)
    if (c.op == canvas_op::text_out && c.text == text) return &c;
  return nullptr;
}

}  // namespace tesmira

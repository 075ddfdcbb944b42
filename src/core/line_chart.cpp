/*
 * Draws a series of points as a line chart and computes runs, gaps and changes over the same
 * series. prepare() derives steps, scales and tick counts from ymin, ymax, plot and points_shown;
 * paint() and to_pixel() use the stored results, so prepare() must run again after one of those
 * inputs changes. paint() builds the picture on a kept offscreen surface, later parts over earlier
 * ones, and copies it to the target canvas last. The run and gap functions need no scales.
 */
#include "core/line_chart.h"

#include <algorithm>
#include <cstdlib>

namespace tesmira {

namespace {

// Cuts toward zero, so 7.9 becomes 7 and -7.9 becomes -7.
std::int32_t trunc_px(double v) { return static_cast<std::int32_t>(v); }
// Rounds up for a non-negative a: 61 by 3 gives 21. A step of 0 or less gives 0, which keeps the
// tick loops from running.
std::int32_t ceil_div(std::int32_t a, std::int32_t b) { return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : 0; }

}  // namespace

// Resets display settings only; the points, last, ymin, ymax and plot stay. points_shown becomes
// 61 without the check against last that set_points_shown() makes, and the scales keep their old
// values until prepare() runs.
void t_s_zsd::reset() {
  first_shown = 0;
  marker_size = 4;
  points_shown = 61;
  axes = grid = mouse_tracking = value_labels = enabled = true;
  y_label_colour = x_label_colour = value_label_colour = line_colour = axis_colour = colors::black;
  marker_colour = colors::blue;
  grid_colour = rgb(230, 230, 230);
  marker_style = 3;
  x_label_position = 1;
  y_mode = 0;
  statistics_range = 0;
}

// In each row the label step is a multiple of the tick step, so every label falls on a tick. A
// range of 0 to 33 has d = 33 and gets labels every 5 and ticks every 1. Keep that relation when
// changing a row.
void t_s_zsd::choose_steps() {
  const std::int32_t d = ymax - ymin;
  if (d <= 20) { y_label_step = 1; y_tick_step = 1; }
  else if (d <= 50) { y_label_step = 5; y_tick_step = 1; }
  else if (d <= 100) { y_label_step = 10; y_tick_step = 2; }
  else if (d <= 200) { y_label_step = 20; y_tick_step = 4; }
  else if (d <= 500) { y_label_step = 50; y_tick_step = 10; }
  else if (d <= 2000) { y_label_step = 100; y_tick_step = 50; }
  else { y_label_step = 500; y_tick_step = 250; }
  x_label_step = points_shown <= 20 ? 1 : points_shown <= 150 ? 3 : 5;
  x_tick_step = 1;
}

// The steps come first because the counts below divide by them.
void t_s_zsd::prepare() {
  choose_steps();
  const std::int32_t d = ymax - ymin;
  // A constant series (d = 0) or a single point shown has no scale of its
  // own: one unit, one step, so the chart still draws (flat, or one point at
  // the left edge) instead of dividing by zero.
  y_scale = static_cast<float>(plot.bottom - plot.top) / static_cast<float>(std::max(d, 1));
  y_tick_px = static_cast<float>(y_tick_step) * y_scale;
  x_scale = static_cast<float>(plot.right - plot.left) / static_cast<float>(std::max(points_shown - 1, 1));
  // Counts values, not intervals, since both ends belong to the range: 0 to 33 is 34 values, and
  // with a label step of 5 that makes 7 labels.
  const std::int32_t span = std::max(d + 1, 1);
  const std::int32_t shown = std::max(points_shown, 0);
  y_label_count = ceil_div(span, y_label_step);
  x_label_count = ceil_div(shown, x_label_step);
  y_tick_count = ceil_div(span, y_tick_step);
  x_tick_count = ceil_div(shown, x_tick_step);
}

// Pixel rows grow downwards, so the value's height is subtracted from plot.bottom. With bottom
// 300, ymin 0 and y_scale 2.5, the value 3 lands on row 293. Nothing is clipped: an index before
// first_shown falls left of the plot.
point t_s_zsd::to_pixel(std::int32_t index, std::int32_t v) const {
  return {trunc_px(static_cast<double>(index - first_shown) * x_scale) + plot.left,
          plot.bottom - trunc_px(static_cast<double>(v - ymin) * y_scale)};
}

std::string t_s_zsd::value_text(std::int32_t v) const {
  if (!named_values) return std::to_string(v);
  // Names exist for 1 .. the count (at most 100); other values have none.
  if (v >= 1 && v <= std::min(label_count, 100)) return label_texts[static_cast<std::size_t>(v)];
  return std::string();
}

// Zooms with the right edge held: first_shown 40 with 61 points ends at 100, so n = 21 starts at
// 80. When n reaches back past point 1, the start stays at 1 and the right edge moves to n
// instead. A refused n changes nothing.
bool t_s_zsd::set_points_shown(std::int32_t n) {
  if (n <= 1 || n > last) return false;
  const std::int32_t right = first_shown + points_shown - 1;
  points_shown = n;
  first_shown = std::max(right - n + 1, 1);
  return true;
}

void t_s_zsd::paint(canvas& cv) {
  if (!enabled) return;
  const int bw = std::max(bitmap_rect.width(), 1);
  const int bh = std::max(bitmap_rect.height(), 1);
  // Kept between paints (the page repaints on every mouse move); made again
  // only when the size or the back end changes.
  if (!offscreen_ || offscreen_->backend() != cv.backend() || offscreen_->width() != bw || offscreen_->height() != bh)
    offscreen_ = cv.create_surface(bw, bh);
  else
    offscreen_->clear_white();
  canvas& c = offscreen_->get_canvas();
  c.set_font(cv.get_font());
  c.set_copy_mode(copy_mode::copy);
  c.set_brush_style(brush_style::clear);

  const auto line = [&c](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    c.move_to(x1, y1);
    c.line_to(x2, y2);
  };

  rect title_box;
  if (!title.empty()) {
    const std::int32_t tw = c.text_width(title);
    const std::int32_t th = c.text_height(title);
    // Issue labels above the plot need a line of their own, so the title moves up: a text height
    // of 12 puts it 34 pixels above the plot instead of 17.
    const std::int32_t y = x_label_position == 2 ? plot.top - 2 * th - 10 : plot.top - th - 5;
    const std::int32_t x = (plot.right - plot.left - tw) / 2 + plot.left;
    c.text_out(x, y, title);
    title_box = {x, y, x + tw, y + th};
  }

  if (grid) {
    c.set_pen(pen{grid_colour, 1, pen_style::solid});
    // k = 1 would fall on the plot's left edge, which the frame draws. The position leaves
    // x_tick_step out, which is right only while choose_steps() sets it to 1.
    for (std::int32_t k = 2; k <= x_tick_count; ++k) {
      const std::int32_t x = trunc_px((k - 1) * static_cast<double>(x_scale)) + plot.left;
      line(x, plot.top, x, plot.bottom);
    }
    // Lines stand on multiples of the step, not at distances from ymin: with ymin 3 and step 2 the
    // first is at 4. The test for 0 protects the modulo below.
    if (y_tick_step > 0)
      for (std::int32_t v = ymin + 1; v <= ymax; ++v)
        if (v % y_tick_step == 0) {
          const std::int32_t y = plot.bottom - trunc_px((v - ymin) * static_cast<double>(y_scale));
          line(plot.left, y, plot.right, y);
        }
  }

  if (axes) {
    c.set_pen(pen{axis_colour, 2, pen_style::solid});
    line(plot.left, plot.bottom, plot.right, plot.bottom);
    line(plot.left, plot.bottom, plot.left, plot.top);
    for (std::int32_t k = 2; k <= x_tick_count; ++k) {
      const std::int32_t x = trunc_px((k - 1) * static_cast<double>(x_scale)) + plot.left;
      line(x, plot.bottom, x, plot.bottom - 5);
    }
    // A seven-digit issue serves as the width sample. When a label step less 6 pixels is narrower
    // than that, issues are shortened: a step of 3 at 10 pixels a point leaves 24.
    const bool cut = x_label_step * x_scale - 6 < c.text_width("2008001");
    c.set_font_color(x_label_colour);
    for (std::int32_t k = 2; k <= x_label_count; ++k) {
      const std::int32_t x = trunc_px((k - 1) * x_label_step * static_cast<double>(x_scale)) + plot.left;
      line(x, plot.bottom, x, plot.bottom - 10);
      const std::int32_t index = (k - 1) * x_label_step + first_shown;
      // The tick is already drawn at this point; only the text is skipped when the position has no
      // point behind it.
      if (index > last || index < 0 || index >= static_cast<std::int32_t>(points.size())) continue;
      const std::int32_t issue = points[static_cast<std::size_t>(index)].issue;
      std::string text = issue == 9999999 ? std::string("预测区") : std::to_string(issue);
      // 2008001 becomes 8001. The forecast text is left whole because substr counts bytes and
      // would split its multi-byte characters.
      if (issue != 9999999 && cut && text.size() >= 4) text = text.substr(3, 4);
      const std::int32_t th = c.text_height(text);
      const std::int32_t y = x_label_position == 2 ? plot.top - th - 5 : plot.bottom + 5;
      // Centred on its tick, but never past the image's edge: the last tick
      // stands near the right end, where half an issue would be cut off.
      const std::int32_t tw = c.text_width(text);
      c.text_out(std::max(0, std::min(x - tw / 2, bw - tw)), y, text);
    }
    c.set_font_color(y_label_colour);
    // Starts above ymin, so the lowest value gets neither tick nor label.
    for (std::int32_t v = ymin + 1; v <= ymax; ++v) {
      const std::int32_t y = plot.bottom - trunc_px((v - ymin) * static_cast<double>(y_scale));
      if (y_tick_step > 0 && v % y_tick_step == 0) line(plot.left, y, plot.left + 5, y);
      if (y_label_step > 0 && v % y_label_step == 0) {
        line(plot.left, y, plot.left + 10, y);
        const std::string text = value_text(v);
        c.text_out(plot.left - 5 - c.text_width(text), y - c.text_height(text) / 2, text);
      }
    }
  }

  // The frame is drawn even with axes off, and after the grid so that it covers the ends of the
  // grid lines.
  c.set_pen(pen{axis_colour, 2, pen_style::solid});
  line(plot.left, plot.top, plot.right, plot.top);
  line(plot.right, plot.top, plot.right, plot.bottom);
  line(plot.right, plot.bottom, plot.left, plot.bottom);
  line(plot.left, plot.bottom, plot.left, plot.top);

  const std::int32_t top_index = static_cast<std::int32_t>(points.size()) - 1;
  // The smallest of three limits, so neither loop below reads past the series. With no points
  // top_index is -1 and both loops are skipped.
  const std::int32_t last_shown = std::min({last, first_shown + points_shown - 1, top_index});
  const std::int32_t first = std::max(first_shown, 0);
  c.set_pen(pen{line_colour, 1, pen_style::solid});
  // Stops one short of last_shown because each segment also reads point i + 1. Lines go before
  // markers so that the markers cover the joints.
  for (std::int32_t i = first; i < last_shown; ++i) {
    const point a = to_pixel(i, value(i));
    const point b = to_pixel(i + 1, value(i + 1));
    line(a.x, a.y, b.x, b.y);
  }

  const std::int32_t m = marker_size;
  for (std::int32_t i = first; i <= last_shown; ++i) {
    const point p = to_pixel(i, value(i));
    const rect r{p.x - m, p.y - m, p.x + m, p.y + m};
    // Pen and brush are set again for each point, because a hollow marker changes the pen width
    // and a value label clears the brush style.
    c.set_pen(pen{marker_colour, 1, pen_style::solid});
    c.set_brush(brush{marker_colour, brush_style::solid});
    // Styles 3 and 4 are the hollow forms of 1 and 2: a white inside with a thicker edge.
    if (marker_style == 3 || marker_style == 4) {
      c.set_brush_color(colors::white);
      c.set_pen_width(2);
    }
    if (marker_style == 1 || marker_style == 3) c.ellipse(r);
    else if (marker_style == 2 || marker_style == 4) c.rectangle(r);
    if (value_labels) {
      const std::string text = value_text(value(i));
      c.set_brush_style(brush_style::clear);
      c.set_font_color(value_label_colour);
      const std::int32_t tw = c.text_width(text), th = c.text_height(text);
      const std::int32_t x = p.x - tw / 2;
      std::int32_t y = p.y - m - 2 - th;
      // A value at the top, under the title, is written below its marker so
      // that both stay readable.
      const bool on_title = title_box.right > title_box.left && x < title_box.right && title_box.left < x + tw &&
                            y < title_box.bottom && title_box.top < y + th;
      if (on_title) y = p.y + m + 2;
      c.text_out(x, y, text);
    }
  }

  // A last point with issue 9999999 is the forecast; while it lies within the shown range, a
  // dotted box one point step wide marks its column.
  if (last < first_shown + points_shown && last >= 0 && last <= top_index &&
      points[static_cast<std::size_t>(last)].issue == 9999999) {
    const point p = to_pixel(last, value(last));
    const std::int32_t h = trunc_px(x_scale / 2.0);
    c.set_pen(pen{colors::red, 1, pen_style::dot});
    // Without value labels the brush is still solid from the last marker and would fill the box
    // over the chart.
    c.set_brush_style(brush_style::clear);
    c.rectangle(p.x - h, plot.top, p.x + h, plot.bottom);
  }

  cv.set_copy_mode(copy_mode::copy);
  cv.copy_surface(bitmap_rect, *offscreen_, {0, 0, bw, bh});
}

// Both ends are included and cut to the points that exist. An empty range leaves min at 9999999
// and max at -9999999, so min > max tells the caller that nothing was read.
void t_s_zsd::min_max(std::int32_t from, std::int32_t to, std::int32_t& min, std::int32_t& max) const {
  min = 9999999;
  max = -9999999;
  const std::int32_t top = static_cast<std::int32_t>(points.size()) - 1;
  for (std::int32_t i = std::max(from, 0); i <= std::min(to, top); ++i) {
    min = std::min(min, value(i));
    max = std::max(max, value(i));
  }
}

// Counts steps between neighbouring points, not points; the point at from serves only as the first
// predecessor. For equal values, 5 5 5 7 gives a run of 2, then the break resets it: max 2,
// current 0, min 0.
template <class step_test>
zsd_runs t_s_zsd::runs(std::int32_t from, std::int32_t to, step_test belongs) const {
  zsd_runs out{99999, 0, 0};
  std::int32_t run = 0;
  const std::int32_t top = static_cast<std::int32_t>(points.size()) - 1;
  for (std::int32_t i = std::max(from, 0) + 1; i <= std::min(to, top); ++i) {
    if (belongs(value(i), value(i - 1))) {
      ++run;
    } else {
      out.max = std::max(out.max, run);
      // Every break records its run, even one of length 0, so two breaks in a row bring min down
      // to 0.
      out.min = std::min(out.min, run);
      run = 0;
    }
  }
  out.current = run;
  // The run still open at the end counts too. This also replaces the starting 99999, so a range
  // without steps returns zeros.
  out.max = std::max(out.max, run);
  out.min = std::min(out.min, run);
  return out;
}

zsd_runs t_s_zsd::equal_runs(std::int32_t from, std::int32_t to) const {
  return runs(from, to, [](std::int32_t v, std::int32_t before) { return v == before; });
}
zsd_runs t_s_zsd::rise_runs(std::int32_t from, std::int32_t to) const {
  return runs(from, to, [](std::int32_t v, std::int32_t before) { return v > before; });
}
// An unchanged value counts as a fall, so 5 5 4 is a run of 2. Each step is therefore either a
// rise or a fall, and an equal step also counts in equal_runs().
zsd_runs t_s_zsd::fall_runs(std::int32_t from, std::int32_t to) const {
  return runs(from, to, [](std::int32_t v, std::int32_t before) { return v <= before; });
}

// Counts the points strictly between index and the nearest earlier equal value: in 3 7 2 7, point
// 4 has gap 1. The walk ends at point 1 and never looks at entry 0. Without a match the result is
// the number of earlier points, and 0 at the first.
std::int32_t t_s_zsd::gap(std::int32_t index) const {
  const std::int32_t v = value(index);
  std::int32_t count = 0;
  for (std::int32_t i = index - 1; i >= 1; --i) {
    if (value(i) == v) return count;
    ++count;
  }
  return std::max(index - 1, 0);
}

// The size of the change without its direction: gaps of 2 and then 5 give 3, as do 5 and then 2.
std::int32_t t_s_zsd::gap_change(std::int32_t index) const {
  const std::int32_t before = index <= 1 ? 0 : gap(index - 1);
  return std::abs(gap(index) - before);
}

std::int32_t t_s_zsd::change(std::int32_t index) const {
  // The first point has no predecessor and returns its own value, sign kept, unlike the absolute
  // differences after it.
  if (index <= 1) return value(index);
  return std::abs(value(index - 1) - value(index));
}

}  // namespace tesmira

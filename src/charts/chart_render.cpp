/*
 * Paints a chart scene on a canvas. A panel first becomes a scaled axis record, and the drawing
 * steps then turn values into pixels through that record, in an order that decides what covers
 * what. Frames go another way: they work out their own scale from their place and the number of
 * points shown, and are painted on an off-screen surface that is copied over. The steps share the
 * canvas's pen, brush and font colour, so a step sets what it needs and mostly puts back what it
 * changed. Callers can also get a panel's scale without drawing it.
 */
#include "charts/chart_render.h"

#include "charts/coord.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace tesmira {

namespace {

chart_layout layout_of(const tcoordinate& c) {
  chart_layout l;
  l.x0 = c.x0;
  l.y0 = c.y0;
  l.width = c.width;
  l.height = c.height;
  l.grid_tick = c.grid_tick_length;
  l.label_tick = c.label_tick_length;
  return l;
}

}  // namespace

chart_layout stacked_layout(std::int32_t width, std::int32_t height, int panels, int p) {
  tcoordinate c;
  panel_layout(c, width, height, panels, p);
  return layout_of(c);
}

chart_layout remainder_layout(std::int32_t width, std::int32_t height, int panels, int n) {
  tcoordinate c;
  remainder_panel_layout(c, width, height, panels, n);
  return layout_of(c);
}

namespace {

// The distance from the axis minimum is taken without its sign, so with ymin 10 a value of 8 lands
// where 12 does. Line points can be held inside the range beforehand with hold_points_on_plot.
point record_pixel(const tcoordinate& c, double x, double y) {
  return {c.x0 + coord_round(std::abs(x - c.xmin) * c.x_scale), c.y0 - coord_round(std::abs(y - c.ymin) * c.y_scale)};
}

// The axis record of a panel, scaled; labels measured on cv when it is given.
tcoordinate panel_record(canvas* cv, const chart_panel& p) {
  tcoordinate c;
  c.x0 = p.layout.x0;
  c.y0 = p.layout.y0;
  c.width = p.layout.width;
  c.height = p.layout.height;
  c.grid_tick_length = p.layout.grid_tick;
  c.label_tick_length = p.layout.label_tick;
  c.xmin = p.x.min;
  c.xmax = p.x.max;
  c.x_grid_step = p.x.grid_step;
  c.x_label_step = p.x.label_step;
  // Without a canvas no label can be measured, so the origin taken from the label width and the
  // right limit are passed over too. For a panel that uses either, plot_scale can differ from what
  // is drawn, and panel_axes is the one that matches.
  if (!cv) {
    c.ymin = p.y.ymin;
    c.ymax = p.y.ymax;
    coord_scale(c);
    return c;
  }
  const std::size_t n = std::min<std::size_t>(p.x.labels.size(), coord_label_capacity);
  for (std::size_t k = 0; k < n; ++k) c.x_labels[k + 1] = p.x.labels[k];
  c.x_label_count = static_cast<std::uint16_t>(n);
  c.x_label_width = cv->text_width(p.x.label_metric);
  c.x_label_height = cv->text_height(p.x.label_metric);
  apply_y_axis(c, p.y, *cv);
  // Has to follow apply_y_axis, which measures the label width used here.
  if (p.layout.x0_after_y_labels) c.x0 = c.y_label_width + p.layout.x0_label_gap;
  // The origin is kept within the left half of the limit and the width cut to what remains, at
  // least one pixel. With a limit of 300, an origin of 200 and a width of 250, the origin becomes
  // 150 and the width 150.
  if (p.layout.right_limit > 0) {
    c.x0 = std::min(c.x0, p.layout.right_limit / 2);
    c.width = std::max(1.0f, std::min(c.width, static_cast<float>(p.layout.right_limit - c.x0)));
  }
  // Scaled last, when origin and width are final.
  coord_scale(c);
  return c;
}

panel_scale scale_of(const tcoordinate& c) {
  return {c.x0, c.y0, c.width, c.height, c.xmin, c.xmax, c.ymin, c.ymax, c.x_scale, c.y_scale};
}

}  // namespace

// The same formula as record_pixel; the two must stay alike, or marks a caller places by the
// returned scale would miss the points drawn here.
point value_pixel(const panel_scale& c, double x, double y) {
  return {c.x0 + coord_round(std::abs(x - c.xmin) * c.x_scale), c.y0 - coord_round(std::abs(y - c.ymin) * c.y_scale)};
}

panel_scale panel_axes(canvas& cv, const chart_panel& p) { return scale_of(panel_record(&cv, p)); }

panel_scale plot_scale(const chart_panel& p) { return scale_of(panel_record(nullptr, p)); }

namespace {

std::int32_t x_pixel(const tcoordinate& c, double x) { return c.x0 + coord_round(std::abs(x - c.xmin) * c.x_scale); }

constexpr std::int32_t bar_text_gap = 2;

bool overlaps(const rect& a, const rect& b) {
  // An empty rectangle overlaps nothing, and in the test below rectangles that merely touch do not
  // overlap either.
  if (a.width() <= 0 || a.height() <= 0 || b.width() <= 0 || b.height() <= 0) return false;
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The top of a value's text written at x above `above` (its bottom `gap`
// pixels over it): where the text would stand on the panel's title (a value
// at the top of the plot, under the centred title) it goes below `below`
// instead, so that the title stays readable whatever the values.
std::int32_t text_top_clear_of(canvas& cv, const rect& title, std::int32_t x, const std::string& text,
                               std::int32_t above, std::int32_t gap, std::int32_t below) {
  const std::int32_t h = cv.text_height(text);
  // With above 40, a text 12 high and a gap of 5, the top is 23; a title reaching down to 30 in
  // the same columns sends the text to `below`. That second place is not tested again.
  const std::int32_t top = above - h - gap;
  const rect box{x, top, x + cv.text_width(text), top + h};
  return overlaps(box, title) ? below : top;
}

void draw_bands(const tcoordinate& c, canvas& cv, const std::vector<chart_band>& bands) {
  for (const chart_band& b : bands) {
    cv.set_brush_color(b.fill);
    // A vertical band spans the full plot height between two x values, a horizontal one the full
    // width between two y values. The ends may come in either order, as the smaller and larger
    // pixel are picked.
    if (b.vertical) {
      const std::int32_t a = x_pixel(c, b.from), z = x_pixel(c, b.to);
      cv.fill_rect(std::min(a, z), c.y0 - coord_round(c.height), std::max(a, z), c.y0);
    } else {
      const point a = record_pixel(c, c.xmin, b.from), z = record_pixel(c, c.xmin, b.to);
      cv.fill_rect(c.x0, std::min(a.y, z.y), c.x0 + coord_round(c.width), std::max(a.y, z.y));
    }
  }
  cv.set_brush_color(colors::white);
}

void draw_axes(tcoordinate& c, canvas& cv, const chart_panel& p) {
  cv.set_pen_style(pen_style::solid);
  cv.set_pen_color(p.axis_colour);
  cv.set_font_color(colors::black);
  coord_draw_axes(c, cv, p.title);
}

void draw_middle(const tcoordinate& c, canvas& cv, double y, color colour) {
  // Rounded as a whole with the origin, as the chart code always placed it.
  const std::int32_t py = coord_round(c.y0 - (y - c.ymin) * static_cast<double>(c.y_scale));
  cv.set_pen_color(colour);
  cv.set_pen_style(pen_style::dash);
  cv.move_to(c.x0, py);
  cv.line_to(coord_round(c.x0 + static_cast<double>(c.width)), py);
  cv.set_pen_style(pen_style::solid);
}

void draw_bars(const tcoordinate& c, canvas& cv, const std::vector<chart_bar>& bars, const rect& title) {
  for (const chart_bar& b : bars) {
    const std::int32_t left = c.x0 + coord_round((b.x_from - c.xmin) * static_cast<double>(c.x_scale));
    const std::int32_t right = c.x0 + coord_round((b.x_to - c.xmin) * static_cast<double>(c.x_scale));
    // The parts are stacked from the base up, the bottom of one computed from the same running sum
    // as the top of the one before, so they meet without a gap. With base 0, parts 3 and 4 and 10
    // pixels a unit, they cover 0 to 30 and 30 to 70 pixels above y0. Heights are counted from 0,
    // not from ymin, so bars belong on an axis that starts at 0.
    std::int64_t sum = b.base;
    // Set before the loop, so that a bar without parts still has a top for its text.
    std::int32_t top = c.y0 - coord_round(static_cast<double>(sum) * c.y_scale);
    for (const bar_part& part : b.parts) {
      const std::int32_t bottom = c.y0 - coord_round(static_cast<double>(sum) * c.y_scale);
      sum += part.value;
      top = c.y0 - coord_round(static_cast<double>(sum) * c.y_scale);
      cv.set_pen_color(b.outline);
      cv.set_pen_style(pen_style::solid);
      cv.set_brush_color(part.fill);
      cv.rectangle(left, top, right, bottom);
    }
    if (!b.text.empty()) {
      cv.set_brush_style(brush_style::clear);
      cv.set_font_color(b.text_colour);
      // A gap from the edge the text keeps to: two bars side by side put
      // their texts back to back on their common edge ("17" and "17" read
      // "1717" without it).
      const std::int32_t x = b.text_at_left ? left + bar_text_gap : right - bar_text_gap - cv.text_width(b.text);
      // The bar's top serves as both places: a text that would hit the title drops to just inside
      // the bar.
      cv.text_out(x, text_top_clear_of(cv, title, x, b.text, top, 0, top), b.text);
      cv.set_font_color(colors::black);
    }
  }
  cv.set_brush_color(colors::white);
}

// A point: a blue disc, through a red dotted frame round its column when it
// stands in the scene's forecast column.
point plot_point(const tcoordinate& c, canvas& cv, const chart_line& line, const chart_point& pt,
                 const std::optional<std::int32_t>& forecast_x) {
  const point px = record_pixel(c, pt.x, pt.y);
  // The frame reaches half a grid step to either side of the point and over the full plot height.
  // It is drawn before the disc, which therefore stays on top.
  if (forecast_x && *forecast_x == pt.x) {
    cv.set_pen_style(pen_style::dot);
    cv.set_pen_color(colors::red);
    cv.set_brush_style(brush_style::clear);
    const std::int32_t h = coord_round(c.x_grid_px / 2.0);
    cv.rectangle(px.x - h, coord_round(c.y0 - static_cast<double>(c.height)), px.x + h, c.y0);
  }
  // The forecast frame leaves the brush clear, and the disc needs its fill.
  cv.set_brush_style(brush_style::solid);
  cv.set_pen_style(pen_style::solid);
  cv.set_pen_color(colors::black);
  cv.set_brush_color(line.marker);
  cv.ellipse(px.x - line.radius, px.y - line.radius, px.x + line.radius, px.y + line.radius);
  cv.set_brush_color(colors::white);
  return px;
}

void draw_lines(const tcoordinate& c, canvas& cv, const chart_panel& p, const rect& title) {
  std::size_t longest = 0;
  for (const chart_line& l : p.lines) longest = std::max(longest, l.points.size());
  std::vector<point> last(p.lines.size());
  std::vector<point> now(p.lines.size());
  // Goes index by index across the series, not series by series: the discs of one index are
  // plotted first, then the joins and texts belonging to it, so a text is not covered by another
  // series' disc at the same index. A shorter series simply drops out once its points are used up.
  for (std::size_t i = 0; i < longest; ++i) {
    for (std::size_t s = 0; s < p.lines.size(); ++s)
      if (i < p.lines[s].points.size()) now[s] = plot_point(c, cv, p.lines[s], p.lines[s].points[i], p.forecast_x);
    for (std::size_t s = 0; s < p.lines.size(); ++s) {
      const chart_line& l = p.lines[s];
      if (i >= l.points.size()) continue;
      if (i > 0 && l.join) {
        cv.set_pen_color(l.line);
        cv.set_pen_style(pen_style::solid);
        point from = last[s];
        const double dx = now[s].x - from.x, dy = now[s].y - from.y, len = std::hypot(dx, dy);
        // The join starts a given distance along the way, so it can leave the earlier marker free.
        // From (100, 100) to (130, 140) the length is 50; with 10 pixels kept free t is 0.2 and
        // the start (106, 108). Points closer than that distance shrink the join to its end point,
        // and the length test keeps coinciding points from dividing by zero.
        if (l.join_from_px > 0 && len > 0) {
          const double t = std::min(1.0, l.join_from_px / len);
          from = {from.x + coord_round(dx * t), from.y + coord_round(dy * t)};
        }
        cv.move_to(from.x, from.y);
        cv.line_to(now[s].x, now[s].y);
      }
      const std::string& text = l.points[i].text;
      if (!text.empty()) {
        // Centred by the width of the anchor text where one is given, so texts of different
        // lengths start at the same offset from their points.
        const std::string& anchor = l.text_anchor.empty() ? text : l.text_anchor;
        cv.set_font_color(l.text_colour);
        const std::int32_t x = now[s].x - cv.text_width(anchor) / 2;
        // Below, the text clears the point's disc as above it does.
        const std::int32_t below = now[s].y + std::max<std::int32_t>(5, l.radius);
        cv.text_out(x, text_top_clear_of(cv, title, x, text, now[s].y, 5, below), text);
        cv.set_font_color(colors::black);
      }
      // Kept until the next index, where it is the start of the join; storing it earlier would
      // give a join of no length.
      last[s] = now[s];
    }
  }
}

void draw_discs(const tcoordinate& c, canvas& cv, const std::vector<chart_disc>& discs) {
  for (const chart_disc& d : discs) {
    const point p = record_pixel(c, d.x, d.y);
    cv.set_pen_style(pen_style::solid);
    cv.set_pen_color(d.outline);
    cv.set_brush_style(brush_style::solid);
    cv.set_brush_color(d.fill);
    cv.ellipse(p.x - d.radius, p.y - d.radius, p.x + d.radius, p.y + d.radius);
    if (!d.text.empty()) {
      cv.set_brush_style(brush_style::clear);
      // Set before the text is measured, because bold changes its width.
      cv.set_font_bold(d.bold);
      cv.set_font_color(d.text_colour);
      // Placed by the sizes of the two anchor texts and not of the text itself; unlike in lines
      // and notes, an empty anchor is not replaced by the text.
      cv.text_out(p.x - cv.text_width(d.text_anchor) / 2, p.y - cv.text_height(d.text_height_anchor) / 2, d.text);
      cv.set_font_bold(false);
      cv.set_font_color(colors::black);
      cv.set_brush_style(brush_style::solid);
    }
  }
  cv.set_pen_color(colors::black);
  cv.set_brush_color(colors::white);
}

void draw_notes(const tcoordinate& c, canvas& cv, const std::vector<chart_note>& notes,
                const std::vector<chart_text>& texts) {
  cv.set_brush_style(brush_style::clear);
  for (const chart_note& n : notes) {
    cv.set_font_color(n.colour);
    // A note follows an x value of the axis and hangs dy below the x axis, while the texts further
    // down stand at plain pixel positions that no scale touches.
    cv.text_out(x_pixel(c, n.x) - cv.text_width(n.anchor.empty() ? n.text : n.anchor) / 2, c.y0 + n.dy, n.text);
  }
  for (const chart_text& t : texts) {
    cv.set_font_color(t.colour);
    cv.text_out(t.x, t.y, t.text);
  }
  cv.set_font_color(colors::black);
  cv.set_brush_color(colors::white);
}

}  // namespace

namespace {

std::int32_t trunc_px(double v) { return static_cast<std::int32_t>(v); }
// For a label step of 7 and 25 points this gives 4. A step of 0 or less gives 0, which leaves the
// label loop empty.
std::int32_t ceil_div(std::int32_t a, std::int32_t b) { return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : 0; }

std::string frame_value_text(const chart_frame& f, std::int32_t v) {
  if (f.value_names.empty()) return std::to_string(v);
  // Names count from 1: with three names, value 1 takes the first and 3 the last, while 0 and 4
  // give an empty text.
  return v >= 1 && v <= static_cast<std::int32_t>(f.value_names.size()) ? f.value_names[static_cast<std::size_t>(v - 1)]
                                                                         : std::string();
}

bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Works in the frame's own coordinates from (0, 0); of the place only width and height are used.
// The title comes first because its box is needed later, when value texts are kept off it, and the
// markers come after the lines so that they cover the joints. bw is the width of the image, which
// the issue texts must not pass.
void draw_frame_on(canvas& c, const chart_frame& f, std::int32_t bw) {
  const std::int32_t th1 = c.text_height("1");
  // Issues above the plot need a second row of text there: with text 12 high the plot starts at 39
  // instead of 22.
  const std::int32_t top = f.issues_above ? 2 * th1 + 15 : th1 + 10;
  const std::int32_t w = f.place.width(), h = f.place.height();
  // The lower bounds keep the plot at least one pixel wide and high, however small the place is.
  const rect plot{30, top, std::max(w - 10, 31), std::max(h - th1 - 10, top + 1)};
  const std::int32_t d = f.ymax - f.ymin;
  // A constant series (d = 0) or a single point shown has no scale of its
  // own: one unit, so the chart still draws (flat, or one point at the left).
  const double y_scale = static_cast<float>(plot.bottom - plot.top) / static_cast<float>(std::max(d, 1));
  // n points have n - 1 gaps between them: 31 points over 600 pixels stand 20 apart.
  const double x_scale = static_cast<float>(plot.right - plot.left) / static_cast<float>(std::max(f.shown - 1, 1));
  const std::int32_t shown = std::max(f.shown, 0);
  const std::int32_t x_tick_count = shown;
  const std::int32_t x_label_count = ceil_div(shown, f.x_label_step);
  const auto px = [&](std::int32_t j, std::int32_t v) {
    return point{trunc_px(static_cast<double>(j) * x_scale) + plot.left, plot.bottom - trunc_px(static_cast<double>(v - f.ymin) * y_scale)};
  };
  const auto line = [&c](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    c.move_to(x1, y1);
    c.line_to(x2, y2);
  };

  rect title_box;
  if (!f.title.empty()) {
    const std::int32_t tw = c.text_width(f.title);
    const std::int32_t th = c.text_height(f.title);
    // With the issues above, the title moves up one more row and leaves the space next to the plot
    // to them.
    const std::int32_t y = f.issues_above ? plot.top - 2 * th - 10 : plot.top - th - 5;
    const std::int32_t x = (plot.right - plot.left - tw) / 2 + plot.left;
    c.text_out(x, y, f.title);
    title_box = {x, y, x + tw, y + th};
  }

  if (f.grid) {
    // The loop starts at 2, as the first point stands on the left edge, where the border is drawn
    // anyway.
    c.set_pen(pen{f.grid_colour, 1, pen_style::solid});
    for (std::int32_t k = 2; k <= x_tick_count; ++k) {
      const std::int32_t x = trunc_px((k - 1) * x_scale) + plot.left;
      line(x, plot.top, x, plot.bottom);
    }
    // Lines stand at multiples of the step, not at steps counted from ymin: from 3 with a step of
    // 5 they come at 5, 10 and so on. The test also keeps a zero step out of the remainder.
    if (f.y_tick_step > 0)
      for (std::int32_t v = f.ymin + 1; v <= f.ymax; ++v)
        if (v % f.y_tick_step == 0) {
          const std::int32_t y = plot.bottom - trunc_px((v - f.ymin) * y_scale);
          line(plot.left, y, plot.right, y);
        }
  }

  if (f.axes) {
    c.set_pen(pen{f.axis, 2, pen_style::solid});
    line(plot.left, plot.bottom, plot.right, plot.bottom);
    line(plot.left, plot.bottom, plot.left, plot.top);
    for (std::int32_t k = 2; k <= x_tick_count; ++k) {
      const std::int32_t x = trunc_px((k - 1) * x_scale) + plot.left;
      line(x, plot.bottom, x, plot.bottom - 5);
    }
    const bool cut = f.x_label_step * x_scale - 6 < c.text_width("2008001");
    c.set_font_color(colors::black);
    for (std::int32_t k = 2; k <= x_label_count; ++k) {
      const std::int32_t x = trunc_px((k - 1) * f.x_label_step * x_scale) + plot.left;
      line(x, plot.bottom, x, plot.bottom - 10);
      // Label k belongs to point (k - 1) x step: a step of 5 names points 5, 10, .. and leaves
      // point 0 without a text. Where fewer points exist than are shown, the tick remains but has
      // no text.
      const std::int32_t j = (k - 1) * f.x_label_step;
      if (j >= static_cast<std::int32_t>(f.points.size())) continue;
      std::string text = f.points[static_cast<std::size_t>(j)].issue;
      // When a full issue does not fit between two labels, the first three digits go: "2008001"
      // becomes "8001". Texts that are not purely digits stay whole.
      if (cut && all_digits(text) && text.size() >= 4) text = text.substr(3, 4);
      const std::int32_t th = c.text_height(text);
      const std::int32_t y = f.issues_above ? plot.top - th - 5 : plot.bottom + 5;
      // Centred on its tick, but never past the image's edge: the last tick
      // stands near the right end, where half an issue would be cut off.
      const std::int32_t tw = c.text_width(text);
      c.text_out(std::max(0, std::min(x - tw / 2, bw - tw)), y, text);
    }
    for (std::int32_t v = f.ymin + 1; v <= f.ymax; ++v) {
      const std::int32_t y = plot.bottom - trunc_px((v - f.ymin) * y_scale);
      if (f.y_tick_step > 0 && v % f.y_tick_step == 0) line(plot.left, y, plot.left + 5, y);
      if (f.y_label_step > 0 && v % f.y_label_step == 0) {
        line(plot.left, y, plot.left + 10, y);
        const std::string text = frame_value_text(f, v);
        c.text_out(plot.left - 5 - c.text_width(text), y - c.text_height(text) / 2, text);
      }
    }
  }

  // The border is drawn apart from the axes, so the plot has its outline even when they are
  // switched off.
  c.set_pen(pen{f.axis, 2, pen_style::solid});
  line(plot.left, plot.top, plot.right, plot.top);
  line(plot.right, plot.top, plot.right, plot.bottom);
  line(plot.right, plot.bottom, plot.left, plot.bottom);
  line(plot.left, plot.bottom, plot.left, plot.top);

  // shown was raised to at least 0 above; a negative count would turn into a huge one in this
  // conversion.
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(f.points.size(), static_cast<std::size_t>(shown)));
  const auto value = [&f](std::int32_t j) { return f.points[static_cast<std::size_t>(j)].value; };
  c.set_pen(pen{f.line, 1, pen_style::solid});
  for (std::int32_t j = 0; j + 1 < n; ++j) {
    const point a = px(j, value(j));
    const point b = px(j + 1, value(j + 1));
    line(a.x, a.y, b.x, b.y);
  }

  const std::int32_t m = f.marker_size;
  for (std::int32_t j = 0; j < n; ++j) {
    const point p = px(j, value(j));
    const rect r{p.x - m, p.y - m, p.x + m, p.y + m};
    c.set_pen(pen{f.marker, 1, pen_style::solid});
    c.set_brush(brush{f.marker, brush_style::solid});
    // Styles 1 and 2 are a filled disc and square, 3 and 4 the same shapes in white with a thicker
    // outline. Another style draws no marker, but the value text is still written.
    if (f.marker_style == 3 || f.marker_style == 4) {
      c.set_brush_color(colors::white);
      c.set_pen_width(2);
    }
    if (f.marker_style == 1 || f.marker_style == 3) c.ellipse(r);
    else if (f.marker_style == 2 || f.marker_style == 4) c.rectangle(r);
    if (f.value_texts) {
      const std::string& text = f.points[static_cast<std::size_t>(j)].text;
      c.set_brush_style(brush_style::clear);
      c.set_font_color(colors::black);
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

  if (f.forecast_last && n > 0) {
    const point p = px(n - 1, value(n - 1));
    // Half a gap to either side, so the box encloses just the column of the last point drawn; only
    // its x matters.
    const std::int32_t half = trunc_px(x_scale / 2.0);
    c.set_pen(pen{colors::red, 1, pen_style::dot});
    c.set_brush_style(brush_style::clear);
    c.rectangle(p.x - half, plot.top, p.x + half, plot.bottom);
  }
}

}  // namespace

// Draws straight on the given canvas at its origin, so the position of the frame's place is left
// to the caller.
void render_frame(canvas& cv, const chart_frame& f) { draw_frame_on(cv, f, std::max(f.place.width(), 1)); }

namespace {

void draw_frame(canvas& cv, const chart_frame& f) {
  const int bw = std::max(f.place.width(), 1);
  const int bh = std::max(f.place.height(), 1);
  std::unique_ptr<surface> off = cv.create_surface(bw, bh);
  canvas& c = off->get_canvas();
  // The widths and heights that lay out the frame are measured on this surface, so it needs the
  // font of the target canvas.
  c.set_font(cv.get_font());
  c.set_copy_mode(copy_mode::copy);
  c.set_brush_style(brush_style::clear);
  render_frame(c, f);
  cv.set_copy_mode(copy_mode::copy);
  cv.copy_surface(f.place, *off, {0, 0, bw, bh});
}

}  // namespace

void render(canvas& cv, const chart_scene& scene) {
  if (scene.clear) {
    cv.set_brush_color(colors::white);
    cv.fill_rect(0, 0, scene.width, scene.height);
  }
  for (const chart_panel& p : scene.panels) {
    tcoordinate c = panel_record(&cv, p);
    // Taken before anything is drawn: with axes_over the title is painted after the bars and
    // lines, yet their texts must already keep clear of it.
    const rect title = coord_title_rect(c, cv, p.title);
    // Bands lie under everything else in the panel. Axes go below the bars and lines, or above
    // them with axes_over; discs, rectangles and notes follow and stay on top in either case.
    draw_bands(c, cv, p.bands);
    if (!p.axes_over) draw_axes(c, cv, p);
    if (p.middle) draw_middle(c, cv, *p.middle, p.middle_colour);
    for (double y : p.rules) draw_middle(c, cv, y, p.middle_colour);
    draw_bars(c, cv, p.bars, title);
    draw_lines(c, cv, p, title);
    if (p.axes_over) draw_axes(c, cv, p);
    draw_discs(c, cv, p.discs);
    for (const chart_rect& r : p.rects) {
      cv.set_pen_style(pen_style::solid);
      cv.set_pen_color(colors::black);
      cv.set_brush_style(brush_style::solid);
      cv.set_brush_color(r.fill);
      cv.rectangle(r.left, r.top, r.right, r.bottom);
    }
    draw_notes(c, cv, p.notes, p.texts);
  }
  // Frames come after the panels and cover them where they meet.
  for (const chart_frame& f : scene.frames) draw_frame(cv, f);
  // Leaves the canvas with a black solid pen, a white brush and black text for whoever draws next.
  cv.set_pen_style(pen_style::solid);
  cv.set_pen_color(colors::black);
  cv.set_brush_color(colors::white);
  cv.set_font_color(colors::black);
}

void hold_points_on_plot(chart_panel& p) {
  // std::clamp needs its bounds in order, so a reversed range leaves the points alone.
  if (p.y.ymin > p.y.ymax) return;
  // Only line points are moved, bars and discs are not: on an axis of 0 to 100 a point at 120 goes
  // to 100, while its text keeps what it said.
  for (chart_line& l : p.lines)
    for (chart_point& pt : l.points) pt.y = std::clamp(pt.y, p.y.ymin, p.y.ymax);
}

}  // namespace tesmira

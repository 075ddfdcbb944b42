#include "charts/chart_render.h"

#include <algorithm>
#include <cmath>

namespace tesmira {

chart_layout stacked_layout(std::int32_t width, std::int32_t height, int panels, int p) {
  tcoordinate c;
  panel_layout(c, width, height, panels, p);
  chart_layout l;
  l.x0 = c.x0;
  l.y0 = c.y0;
  l.width = c.width;
  l.height = c.height;
  l.grid_tick = c.grid_tick_length;
  l.label_tick = c.label_tick_length;
  return l;
}

point panel_scale::pixel(double x, double y) const {
  return {x0 + coord_round(std::abs(x - xmin) * x_scale), y0 - coord_round(std::abs(y - ymin) * y_scale)};
}

panel_scale panel_scale_of(const chart_panel& p) {
  tcoordinate c;
  c.x0 = p.layout.x0;
  c.y0 = p.layout.y0;
  c.width = p.layout.width;
  c.height = p.layout.height;
  c.xmin = p.x.min;
  c.xmax = p.x.max;
  c.ymin = p.y.ymin;
  c.ymax = p.y.ymax;
  coord_scale(c);
  return {c.x0, c.y0, static_cast<double>(c.xmin), static_cast<double>(c.ymin), c.x_scale, c.y_scale};
}

point value_pixel(const tcoordinate& c, double x, double y) {
  return panel_scale{c.x0, c.y0, static_cast<double>(c.xmin), static_cast<double>(c.ymin), c.x_scale, c.y_scale}
      .pixel(x, y);
}

tcoordinate panel_axes(canvas& cv, const chart_panel& p) {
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
  const std::size_t n = std::min<std::size_t>(p.x.labels.size(), coord_label_capacity);
  for (std::size_t k = 0; k < n; ++k) c.x_labels[k + 1] = p.x.labels[k];
  c.x_label_count = static_cast<std::uint16_t>(n);
  c.x_label_width = cv.text_width(p.x.label_metric);
  c.x_label_height = cv.text_height(p.x.label_metric);
  apply_y_axis(c, p.y, cv);
  if (p.layout.x0_after_y_labels) c.x0 = c.y_label_width + p.layout.x0_label_gap;
  if (p.layout.right_limit > 0) {
    c.x0 = std::min(c.x0, p.layout.right_limit / 2);
    c.width = std::max(1.0f, std::min(c.width, static_cast<float>(p.layout.right_limit - c.x0)));
  }
  coord_scale(c);
  return c;
}

namespace {

std::int32_t x_pixel(const tcoordinate& c, double x) { return c.x0 + coord_round(std::abs(x - c.xmin) * c.x_scale); }

constexpr std::int32_t bar_text_gap = 2;

bool overlaps(const rect& a, const rect& b) {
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
  const std::int32_t top = above - h - gap;
  const rect box{x, top, x + cv.text_width(text), top + h};
  return overlaps(box, title) ? below : top;
}

void draw_bands(const tcoordinate& c, canvas& cv, const std::vector<chart_band>& bands) {
  for (const chart_band& b : bands) {
    cv.set_brush_color(b.fill);
    if (b.vertical) {
      const std::int32_t a = x_pixel(c, b.from), z = x_pixel(c, b.to);
      cv.fill_rect(std::min(a, z), c.y0 - coord_round(c.height), std::max(a, z), c.y0);
    } else {
      const point a = value_pixel(c, c.xmin, b.from), z = value_pixel(c, c.xmin, b.to);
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
    std::int64_t sum = b.base;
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
      cv.text_out(x, text_top_clear_of(cv, title, x, b.text, top, 0, top), b.text);
      cv.set_font_color(colors::black);
    }
  }
  cv.set_brush_color(colors::white);
}

// A point as coord_plot_point places it, the forecast frame decided by the
// scene instead of by the store's cursor.
point plot_point(const tcoordinate& c, canvas& cv, const chart_line& line, const chart_point& pt,
                 const std::optional<std::int32_t>& forecast_x) {
  const point px = value_pixel(c, pt.x, pt.y);
  if (forecast_x && *forecast_x == pt.x) {
    cv.set_pen_style(pen_style::dot);
    cv.set_pen_color(colors::red);
    cv.set_brush_style(brush_style::clear);
    const std::int32_t h = coord_round(c.x_grid_px / 2.0);
    cv.rectangle(px.x - h, coord_round(c.y0 - static_cast<double>(c.height)), px.x + h, c.y0);
  }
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
        if (l.join_from_px > 0 && len > 0) {
          const double t = std::min(1.0, l.join_from_px / len);
          from = {from.x + coord_round(dx * t), from.y + coord_round(dy * t)};
        }
        cv.move_to(from.x, from.y);
        cv.line_to(now[s].x, now[s].y);
      }
      const std::string& text = l.points[i].text;
      if (!text.empty()) {
        const std::string& anchor = l.text_anchor.empty() ? text : l.text_anchor;
        cv.set_font_color(l.text_colour);
        const std::int32_t x = now[s].x - cv.text_width(anchor) / 2;
        // Below, the text clears the point's disc as above it does.
        const std::int32_t below = now[s].y + std::max<std::int32_t>(5, l.radius);
        cv.text_out(x, text_top_clear_of(cv, title, x, text, now[s].y, 5, below), text);
        cv.set_font_color(colors::black);
      }
      last[s] = now[s];
    }
  }
}

void draw_discs(const tcoordinate& c, canvas& cv, const std::vector<chart_disc>& discs) {
  for (const chart_disc& d : discs) {
    const point p = value_pixel(c, d.x, d.y);
    cv.set_pen_style(pen_style::solid);
    cv.set_pen_color(d.outline);
    cv.set_brush_style(brush_style::solid);
    cv.set_brush_color(d.fill);
    cv.ellipse(p.x - d.radius, p.y - d.radius, p.x + d.radius, p.y + d.radius);
    if (!d.text.empty()) {
      cv.set_brush_style(brush_style::clear);
      cv.set_font_bold(d.bold);
      cv.set_font_color(d.text_colour);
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

void render(canvas& cv, const chart_scene& scene) {
  if (scene.clear) {
    cv.set_brush_color(colors::white);
    cv.fill_rect(0, 0, scene.width, scene.height);
  }
  for (const chart_panel& p : scene.panels) {
    tcoordinate c = panel_axes(cv, p);
    const rect title = coord_title_rect(c, cv, p.title);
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
  cv.set_pen_style(pen_style::solid);
  cv.set_pen_color(colors::black);
  cv.set_brush_color(colors::white);
  cv.set_font_color(colors::black);
}

void hold_points_on_plot(chart_panel& p) {
  if (p.y.ymin > p.y.ymax) return;
  for (chart_line& l : p.lines)
    for (chart_point& pt : l.points) pt.y = std::clamp(pt.y, p.y.ymin, p.y.ymax);
}

}  // namespace tesmira

/*
 * Computes the omission counts and column statistics in one pass, then serves texts, cell painting
 * and hit lines from the stored result. Each row's counts build on the row above, so rows are
 * filled from top to bottom. A slice of 0 or more is what marks a hit for every later reader, and
 * first_hit supplies the ends of the lines. Marks of the pick row live apart in omission_picks and
 * meet the table only when a cell is painted.
 */
#include "charts/omission_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/indicators.h"
#include "core/rounding.h"
#include "core/zones.h"
#include "platform/grid_cell_text.h"

namespace tesmira {

bool passes_type_filter(int item, std::int32_t v) {
  // Remainders of negative values count from zero upwards, as the groups do.
  const auto mod = [](std::int32_t a, std::int32_t m) { return ((a % m) + m) % m; };
  // For -1 and modulus 3 a plain % would give -1 and match no case; mod gives 2, so the value
  // falls under item 7.
  switch (item) {
    case 1: return mod(v, 2) == 1;
    case 2: return mod(v, 2) == 0;
    case 3: return zb_is_prime(v) == 1;
    case 4: return zb_is_prime(v) == 0;
    case 5: return mod(v, 3) == 0;
    case 6: return mod(v, 3) == 1;
    case 7: return mod(v, 3) == 2;
    default: return true;
  }
}

std::vector<std::int32_t> zone_bands(int n, int k) {
  // Every position starts in band 1, which is also the answer when k is below 1; a negative n
  // gives an empty list.
  std::vector<std::int32_t> out(static_cast<std::size_t>(std::max(n, 0)), 1);
  if (n <= 0 || k < 1) return out;
  std::vector<std::int32_t> bounds(static_cast<std::size_t>(k) + 1);
  zone_split(k, 1, n, bounds);
  // The zone only moves forward as p rises, and stops at k. Ten positions in three zones are 3, 3
  // and 4 wide, giving 1 1 1 2 2 2 3 3 3 3.
  int zone = 1;
  for (int p = 1; p <= n; ++p) {
    while (zone < k && p > bounds[static_cast<std::size_t>(zone)]) ++zone;
    out[static_cast<std::size_t>(p - 1)] = zone;
  }
  return out;
}

std::vector<std::int32_t> group_bands(const number_group_table& groups, int n) {
  std::vector<std::int32_t> out(static_cast<std::size_t>(std::max(n, 0)), 1);
  const int count = groups.transform_group_count;
  for (int p = 1; p <= n; ++p) {
    for (int g = 1; g <= count; ++g) {
      // Group ends are read from index 1. With ends 3, 7 and 10, position 4 takes group 2. A group
      // whose end equals an earlier one is never chosen, and a position beyond every end keeps
      // band 1.
      if (groups.transform_group_ends[static_cast<std::size_t>(g)] >= p) {
        out[static_cast<std::size_t>(p - 1)] = g;
        break;
      }
    }
  }
  return out;
}

// ---- building ------------------------------------------------------------------

omission_table build_omission_table(omission_table_input in) {
  omission_table t;
  t.values = std::move(in.values);
  t.bands = std::move(in.bands);
  t.lead_headers = std::move(in.lead_headers);
  t.trail_headers = std::move(in.trail_headers);
  t.row_texts = std::move(in.rows);
  t.lead_cols = static_cast<int>(t.lead_headers.size());
  t.trail_cols = static_cast<int>(t.trail_headers.size());
  // value_count() reads t.values, so this has to follow the moves above.
  const int n = t.value_count();
  const int rows = static_cast<int>(t.row_texts.size());
  t.counts.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(n), 0);
  // -1 stands for a miss. On a hit the count keeps its initial 0.
  t.slices.assign(t.counts.size(), -1);
  // The size of first_hit is what draw_rows() reports, so it must have one entry per row even when
  // nothing hits.
  t.first_hit.assign(static_cast<std::size_t>(rows), -1);

  // largest starts at -1 to mean that no omission has ended yet; the first hit after row 0 raises
  // it to at least 0.
  std::vector<std::int32_t> hits(static_cast<std::size_t>(n), 0), largest(static_cast<std::size_t>(n), -1),
      sum(static_cast<std::size_t>(n), 0), last(static_cast<std::size_t>(n), 0);
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < n; ++k) {
      const std::size_t at = static_cast<std::size_t>(r * n + k);
      // The values are read from t because in.values has been moved out. Without a hit_slice
      // function every cell is a miss.
      const int slice = in.hit_slice ? in.hit_slice(r, t.values[static_cast<std::size_t>(k)]) : -1;
      const bool above_hit = r > 0 && t.slices[at - static_cast<std::size_t>(n)] >= 0;
      const std::int32_t above = r > 0 ? t.counts[at - static_cast<std::size_t>(n)] : 0;
      if (slice >= 0) {
        // The cap keeps a large slice from wrapping to a negative int8, which would read as a
        // miss.
        t.slices[at] = static_cast<std::int8_t>(std::min(slice, 127));
        if (t.first_hit[static_cast<std::size_t>(r)] < 0) t.first_hit[static_cast<std::size_t>(r)] = k;
        ++hits[static_cast<std::size_t>(k)];
        // A hit in the first row counts as a hit but ends no omission, as there is no row above to
        // measure one.
        if (r > 0) {
          // A column of miss, miss, hit, hit, miss has counts 1, 2, 0, 0, 1. Its hits end
          // omissions of 2 and 0, so largest is 2, last 0, average 2 / 2 = 1 and current 1.
          const std::int32_t ended = above_hit ? 0 : above;
          sum[static_cast<std::size_t>(k)] += ended;
          largest[static_cast<std::size_t>(k)] = std::max(largest[static_cast<std::size_t>(k)], ended);
          last[static_cast<std::size_t>(k)] = ended;
        }
      } else {
        t.counts[at] = r == 0 || above_hit ? 1 : above + 1;
      }
    }
  }

  // The pick slot is filled with zeros too, so that a footer value indexes stats directly.
  for (auto& s : t.stats) s.assign(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    t.stats[omission_table::hit_count][i] = hits[i];
    // A value of 0 or more implies at least one hit, so the division below cannot meet zero.
    if (largest[i] < 0) {
      t.stats[omission_table::largest][i] = omission_never;
      t.stats[omission_table::average][i] = omission_never;
      t.stats[omission_table::last][i] = omission_never;
    } else {
      t.stats[omission_table::largest][i] = largest[i];
      // The divisor includes a first-row hit although it added nothing to the sum. A sum of 5 over
      // 2 hits is 2.5 and becomes 2.
      t.stats[omission_table::average][i] =
          static_cast<std::int32_t>(round_half_even(static_cast<double>(sum[i]) / hits[i]));
      t.stats[omission_table::last][i] = last[i];
    }
    // The empty table is tested first because rows - 1 would otherwise index before the start.
    t.stats[omission_table::current][i] = rows == 0 || t.is_hit(rows - 1, k) ? 0 : t.count(rows - 1, k);
  }
  return t;
}

std::string omission_table::text(int grid_col, int grid_row) const {
  // This check keeps the row, value and footer indexes below in range. Only the page's own texts
  // need the further check in pick_text, as their lists may be shorter than the column count.
  if (grid_col < 0 || grid_col >= grid_cols() || grid_row < 0 || grid_row >= grid_rows()) return {};
  const int k = value_col(grid_col);
  const bool lead = grid_col < lead_cols;
  const int trail = grid_col - lead_cols - value_count();
  const auto pick_text = [](const std::vector<std::string>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : std::string();
  };
  if (grid_row == 0) {
    if (lead) return pick_text(lead_headers, grid_col);
    if (k >= 0) return std::to_string(values[static_cast<std::size_t>(k)]);
    return pick_text(trail_headers, trail);
  }
  const int r = grid_row - 1;
  if (r < draw_rows()) {
    const omission_table_input::row& texts = row_texts[static_cast<std::size_t>(r)];
    if (lead) return pick_text(texts.lead, grid_col);
    if (k >= 0) return std::to_string(is_hit(r, k) ? values[static_cast<std::size_t>(k)] : count(r, k));
    return pick_text(texts.trail, trail);
  }
  const int f = r - draw_rows();  // 0 the pick row, 1 .. 5 the statistics
  // The label is tested before the value column, so it takes grid column 0 even when there are no
  // leading columns.
  if (grid_col == 0) return omission_footer_labels[static_cast<std::size_t>(f)];
  if (k < 0) return {};
  if (f == pick) return std::to_string(values[static_cast<std::size_t>(k)]);
  return std::to_string(stats[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)]);
}

// ---- the pick row --------------------------------------------------------------

int omission_picks::state(std::int32_t v) const {
  for (const auto& [value, s] : marks_)
    if (value == v) return s;
  return 0;
}

int omission_picks::slice(std::int32_t v, int marked_slice) const {
  const int s = state(v);
  if (s == 0) return -1;
  // Cycle states 1 to 3 become slices 0 to 2; the other modes have a single marked state and use
  // the caller's slice.
  return kind_ == kind::cycle ? s - 1 : marked_slice;
}

std::int32_t omission_picks::single_value() const { return marks_.empty() ? -1 : marks_.front().first; }

std::vector<std::int32_t> omission_picks::marked_values() const {
  std::vector<std::int32_t> out;
  for (const auto& m : marks_) out.push_back(m.first);
  // marks_ is in marking order, so the copy is sorted to give ascending values.
  std::sort(out.begin(), out.end());
  return out;
}

omission_picks::action omission_picks::click(button b, std::int32_t v) {
  const auto it = std::find_if(marks_.begin(), marks_.end(), [v](const auto& m) { return m.first == v; });
  switch (kind_) {
    case kind::single:
      if (b == button::right) {
        marks_.clear();
        return action::repaint_row;
      }
      if (b == button::left) {
        // With 5 marked, a left click on 7 changes nothing, yet the cell is still reported for
        // repainting, as it is for a middle click.
        if (it != marks_.end())
          marks_.erase(it);
        else if (marks_.empty())
          marks_.emplace_back(v, 1);
      }
      return action::repaint_cell;
    case kind::toggle:
      if (b == button::right) return action::open_menu;
      if (b != button::left) return action::none;
      if (it != marks_.end())
        marks_.erase(it);
      else
        marks_.emplace_back(v, 1);
      return action::repaint_cell;
    case kind::cycle:
      if (b == button::right) {
        marks_.clear();
        return action::repaint_row;
      }
      if (b != button::left) return action::none;
      // State 0 is never stored: an absent value enters at 1, and a value at 3 is erased so that
      // state() finds nothing and gives 0.
      if (it == marks_.end())
        marks_.emplace_back(v, 1);
      else if (it->second == 3)
        marks_.erase(it);
      else
        ++it->second;
      return action::repaint_cell;
  }
  return action::none;
}

// ---- painting ------------------------------------------------------------------

namespace {

void paint_picture(canvas& cv, const omission_paint_style& style, const rect& cell, int slice) {
  if (!style.pictures || slice < 0) return;
  draw_sprite(cv, *style.pictures, cell, style.display_mode >= 2 ? 1 : 2, static_cast<std::uint8_t>(slice));
  // Copy mode is set again so that later drawing does not depend on the mode the sprite left
  // behind.
  cv.set_copy_mode(copy_mode::copy);
}

bool shows_number(const omission_paint_style& style) { return style.display_mode == 0 || style.display_mode == 2; }

void write(canvas& cv, const rect& cell, const std::string& text, color colour) {
  cv.set_font_color(colour);
  // The clear brush lets the picture or fill under the text show through.
  cv.set_brush_style(brush_style::clear);
  draw_cell_text(cv, cell, text);
}

color colour_at(const std::vector<color>& v, int i) {
  // A column without a colour of its own is written in black.
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : colors::black;
}

}  // namespace

void paint_omission_cell(canvas& cv, const omission_table& t, const omission_paint_style& style,
                         const omission_picks& picks, int grid_col, int grid_row, const rect& cell) {
  const auto fill = [&](color c) {
    cv.set_brush(brush{c, brush_style::solid});
    cv.fill_rect(cell);
  };
  if (grid_row == 0) {
    fill(omission_header_colour);
    write(cv, cell, t.text(grid_col, grid_row), colors::black);
    return;
  }
  if (grid_row > t.pick_row()) {
    // Parity follows the grid row, so the colours depend on the table's length: after 10 draws the
    // first statistics row is 12 and even, after 11 it is 13 and odd.
    fill(grid_row % 2 == 1 ? omission_stats_odd_colour : omission_stats_even_colour);
    // A negative setting takes the font colour the canvas has now, read before write() replaces
    // it.
    const color text_colour =
        style.stats_text_colour < 0 ? cv.get_font().colour : static_cast<color>(style.stats_text_colour);
    write(cv, cell, t.text(grid_col, grid_row), text_colour);
    return;
  }
  // White is the final background of the text columns and the pick row; value cells of draw rows
  // are filled again below.
  fill(colors::white);
  const int k = t.value_col(grid_col);
  if (k < 0) {
    const bool lead = grid_col < t.lead_cols;
    const color c = lead ? colour_at(style.lead_colours, grid_col)
                         : colour_at(style.trail_colours, grid_col - t.lead_cols - t.value_count());
    write(cv, cell, t.text(grid_col, grid_row), c);
    return;
  }
  const std::int32_t v = t.values[static_cast<std::size_t>(k)];
  if (grid_row == t.pick_row()) {
    const int slice = picks.slice(v, style.pick_slice);
    // An unmarked pick cell stays blank, although text() gives its value.
    if (slice < 0) return;
    paint_picture(cv, style, cell, slice);
    if (shows_number(style)) write(cv, cell, std::to_string(v), colors::white);
    return;
  }
  const int r = grid_row - 1;
  // The band is filled before the type filter, so filtered columns keep their background and lose
  // only their contents.
  fill(t.band(k) % 2 == 1 ? omission_band_odd_colour : omission_band_even_colour);
  if (!passes_type_filter(style.type_filter, v)) return;
  if (t.is_hit(r, k)) {
    paint_picture(cv, style, cell, t.hit_slice(r, k));
    if (shows_number(style)) write(cv, cell, std::to_string(v), omission_hit_text_colour);
  } else {
    // Omission counts are written in every display mode; the mode governs only hits and picks.
    write(cv, cell, std::to_string(t.count(r, k)), omission_count_text_colour);
  }
}

// ---- lines across the rows ---------------------------------------------------------

rect uniform_cell_geometry::cell(int grid_col, int grid_row) const {
  // Offsets may be negative for cells left of or above the anchor. With the anchor column 2 at
  // left 100 and a pitch of 21, column 5 starts at 163.
  const int dx = (grid_col - anchor_col) * col_pitch, dy = (grid_row - anchor_row) * row_pitch;
  return rect{anchor.left + dx, anchor.top + dy, anchor.right + dx, anchor.bottom + dy};
}

point uniform_cell_geometry::centre(int grid_col, int grid_row) const {
  const rect r = cell(grid_col, grid_row);
  return {r.left + r.width() / 2, r.top + r.height() / 2};
}

std::vector<hit_line> hit_lines(const omission_table& t, int first_row, int last_row) {
  std::vector<hit_line> out;
  // A line into the first shown row comes from the row above it.
  const int from = std::max(1, first_row - 1);
  // The loop pairs draws r - 1 and r, which are grid rows r and r + 1. For rows 10 to 20 of a
  // 50-draw table it runs from 9 to 20, giving lines from 9-10 to 20-21. The cap at draw_rows()
  // keeps a line from reaching the pick row.
  const int to = std::min(t.draw_rows(), last_row + 1);
  for (int r = from; r < to; ++r) {
    const int a = t.first_hit[static_cast<std::size_t>(r - 1)];
    const int b = t.first_hit[static_cast<std::size_t>(r)];
    // A draw without a hit breaks the chain; no line bridges it.
    if (a >= 0 && b >= 0) out.push_back({t.lead_cols + a, r, t.lead_cols + b, r + 1});
  }
  return out;
}

namespace {

// Cuts the segment a-b to the rectangle (Liang-Barsky); false when nothing is left.
bool clip_segment(point& a, point& b, const rect& clip) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  // One entry per edge: left, right, top, bottom. A negative p means the segment enters across
  // that edge and raises t0, a positive one that it leaves and lowers t1. The right and bottom
  // edges are exclusive, hence the - 1 in q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(a.x - clip.left), static_cast<double>(clip.right - 1 - a.x),
                       static_cast<double>(a.y - clip.top), static_cast<double>(clip.bottom - 1 - a.y)};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge never crosses it, so its side alone decides, and the division
    // by zero is avoided.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double u = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, u);
    else
      t1 = std::min(t1, u);
    if (t0 > t1) return false;
  }
  // The original start is kept because b is computed from it after a is overwritten. From (0,0) to
  // (100,0) with clip left 20 and right 61, t0 is 0.2 and t1 is 0.6, giving 20 to 60.
  const point s = a;
  a = {static_cast<std::int32_t>(std::lround(s.x + t0 * dx)), static_cast<std::int32_t>(std::lround(s.y + t0 * dy))};
  b = {static_cast<std::int32_t>(std::lround(s.x + t1 * dx)), static_cast<std::int32_t>(std::lround(s.y + t1 * dy))};
  return true;
}

}  // namespace

void draw_hit_lines(canvas& cv, const omission_table& t, const uniform_cell_geometry& g, int first_row, int last_row,
                    const rect& clip) {
  cv.set_pen(pen{colors::black, 1, pen_style::solid});
  for (const hit_line& l : hit_lines(t, first_row, last_row)) {
    point a = g.centre(l.from_col, l.from_row), b = g.centre(l.to_col, l.to_row);
    // Ends may lie in cells scrolled out of view, so each line is cut separately and skipped when
    // nothing of it remains.
    if (!clip_segment(a, b, clip)) continue;
    cv.move_to(a.x, a.y);
    cv.line_to(b.x, b.y);
  }
}

}  // namespace tesmira

/*
 * Keeps a table of cells, paints it on an offscreen surface and copies that to the target in two
 * parts: the fixed columns, and the rest shifted by the scroll offset. set_rect decides how many
 * rows fit; paint then lays the cells out and draws them in passes. hit_test relies on the
 * positions left by the last layout, so it answers for the grid as last painted. Column setters
 * and row copies ignore indexes outside the allocated table.
 */
#include "charts/trend_grid.h"

#include <algorithm>

namespace tesmira {

// --- t_s_cell -----------------------------------------------------------------

void t_s_cell::reset() {
  // Width, position, the four borders and the link target are not reset; they keep what was set
  // before.
  height = 20;
  font = t_s_font{};
  background = colors::white;
  visible = 1;
  borders_shown = 1;
  spans = 0;
  span_end = nullptr;
  link_colour = colors::black;
  link_width = 1;
  clear();
}

// Empties the contents but keeps the styling. The link target pointer also stays; linked at 0 is
// what keeps paint from following it.
void t_s_cell::clear() {
  mark.kind = 0;
  linked = 0;
  text.clear();
  picked = 0;
}

namespace {

// A stored style byte outside the known styles draws solid.
pen_style style_of(std::uint8_t b) { return b <= 5 ? static_cast<pen_style>(b) : pen_style::solid; }

// Sets the whole pen each time, because the four borders of a cell may differ in style, colour and
// width.
void border_line(canvas& cv, const t_s_border& b, point from, point to) {
  cv.set_pen_style(style_of(b.pen_style));
  cv.set_pen_color(b.colour);
  cv.set_pen_width(b.width);
  cv.move_to(from.x, from.y);
  cv.line_to(to.x, to.y);
}

}  // namespace

void t_s_cell::draw_background() {
  if (!visible || !cv) return;
  const std::int32_t w = span_width();
  const std::int32_t h = span_height();
  cv->set_brush_color(background);
  cv->set_brush_style(brush_style::solid);
  cv->set_pen_style(pen_style::clear);
  cv->set_pen_width(1);
  cv->rectangle(x, y, x + w + 1, y + h + 1);
  if (!borders_shown) return;
  border_line(*cv, left_border, {x, y}, {x, y + h});
  // When w is the column's width, this line falls on the next column's x. Paint goes column by
  // column, so a visible neighbour draws its background and left border over it afterwards.
  border_line(*cv, right_border, {x + w, y}, {x + w, y + h});
  border_line(*cv, top_border, {x, y}, {x + w, y});
  border_line(*cv, bottom_border, {x, y + h}, {x + w, y + h});
}

void t_s_cell::draw_link() {
  if (!cv || !link_target) return;
  cv->set_pen_width(link_width);
  cv->set_pen_color(link_colour);
  cv->set_pen_style(pen_style::solid);
  cv->move_to(cx(), cy());
  // The far end uses the target's own width and height, not its span, and the target must already
  // be laid out. Neither cell's visible flag is checked, so hidden cells can still be linked.
  cv->line_to(link_target->x + link_target->width / 2, link_target->y + link_target->height / 2);
}

void t_s_cell::draw_shape(const ball_pictures* pictures) {
  if (!visible || !cv) return;
  const std::int32_t w = span_width();
  const std::int32_t h = span_height();
  switch (mark.kind) {
    case 1:
      if (pictures)
        draw_sprite(*cv, *pictures, {x, y, x + w, y + h}, mark.sprite_variant ? 4 : 1, mark.sprite_index);
      break;
    case 2:
    case 3: {
      cv->set_pen_style(style_of(mark.pen_style));
      cv->set_pen_color(mark.pen_colour);
      cv->set_pen_width(mark.pen_width);
      cv->set_brush_color(mark.fill_colour);
      cv->set_brush_style(brush_style::solid);
      // Halving drops the odd pixel: a mark width of 15 reaches 7 to each side, 14 in all.
      const rect r{cx() - mark.width / 2, cy() - mark.height / 2, cx() + mark.width / 2, cy() + mark.height / 2};
      if (mark.kind == 2) cv->ellipse(r); else cv->rectangle(r);
      break;
    }
    default:
      break;
  }
}

void t_s_cell::draw_text() {
  if (!visible || !cv) return;
  // A clear brush lets the mark drawn just before show behind the text.
  cv->set_brush_style(brush_style::clear);
  cv->set_font_color(font.colour);
  cv->set_font_size(font.size);
  cv->set_font_name(font.name);
  cv->text_out(cx() - cv->text_width(text) / 2, cy() - cv->text_height(text) / 2, text);
}

// --- t_s_grid -----------------------------------------------------------------

t_s_grid::t_s_grid(std::int32_t columns, std::int32_t rows, const ball_pictures* pictures)
    : columns_allocated(std::clamp(columns, 0, grid_max_columns)),
      rows_allocated(std::clamp(rows, 0, grid_max_rows)),
      group_colours{rgb(255, 228, 225), rgb(255, 202, 202), rgb(209, 221, 233), rgb(240, 254, 239),
                    rgb(216, 156, 248), rgb(255, 228, 225), rgb(252, 235, 154)},
      cells_(static_cast<std::size_t>(columns_allocated) * static_cast<std::size_t>(rows_allocated)),
      spare_row_(static_cast<std::size_t>(columns_allocated)),
      pictures_(pictures) {
  reset();
}

// Restores the default state of the grid and of every allocated cell, the spare row included. The
// used counts and the target rectangle stay as they are.
void t_s_grid::reset() {
  fixed_rows = 1;
  fixed_columns = 1;
  scroll_offset = 0;
  first_record = 0;
  selected_record = 0;
  group_count = 0;
  for (auto& c : cells_) c.reset();
  for (auto& c : spare_row_) c.reset();
}

void t_s_grid::clear_cells() {
  for (auto& c : cells_) c.clear();
}

t_s_cell& t_s_grid::cell(std::int32_t column, std::int32_t row) {
  if (t_s_cell* c = cell_ptr(column, row)) return *c;
  // An index outside the table gets a fresh scratch cell, so writes to it never reach the grid.
  // The next such call overwrites it, so the reference should not be kept.
  scratch_ = t_s_cell();
  return scratch_;
}

std::string t_s_grid::get_text(std::int32_t column, std::int32_t row) const {
  const t_s_cell* c = cell_ptr(column, row);
  return c ? c->text : std::string();
}

void t_s_grid::set_text(std::int32_t column, std::int32_t row, const std::string& text) {
  if (t_s_cell* c = cell_ptr(column, row)) c->text = text;
}

std::int32_t t_s_grid::col_width(std::int32_t column) const {
  // Row 0 speaks for the whole column here, as column 0 does for row heights. A width set on a
  // single cell elsewhere in the column does not move the layout.
  const t_s_cell* c = cell_ptr(column, 0);
  return c ? c->width : 0;
}

std::int32_t t_s_grid::row_height(std::int32_t row) const {
  const t_s_cell* c = cell_ptr(0, row);
  return c ? c->height : 0;
}

void t_s_grid::set_col_width(std::int32_t column, std::int32_t width) {
  if (!has_cell(column, 0)) return;
  // Covers all allocated rows, not just the used ones, so rows that come into view after a resize
  // already have the width.
  for (std::int32_t r = 0; r < rows_allocated; ++r) cell_ptr(column, r)->width = width;
}

void t_s_grid::set_col_color(std::int32_t column, color colour) {
  if (!has_cell(column, 0)) return;
  for (std::int32_t r = 0; r < rows_allocated; ++r) cell_ptr(column, r)->background = colour;
}

void t_s_grid::set_col_borders(std::int32_t column, const t_s_border& border) {
  if (!has_cell(column, 0)) return;
  for (std::int32_t r = 0; r < rows_allocated; ++r) {
    t_s_cell* c = cell_ptr(column, r);
    c->left_border = c->right_border = c->top_border = c->bottom_border = border;
  }
}

void t_s_grid::set_col_visible(std::int32_t column, bool visible) {
  if (!has_cell(column, 0)) return;
  for (std::int32_t r = 0; r < rows_allocated; ++r) cell_ptr(column, r)->visible = visible ? 1 : 0;
}

void t_s_grid::set_col_borders_visible(std::int32_t column, bool visible) {
  if (!has_cell(column, 0)) return;
  for (std::int32_t r = 0; r < rows_allocated; ++r) cell_ptr(column, r)->borders_shown = visible ? 1 : 0;
}

void t_s_grid::merge_cells(std::int32_t row, std::int32_t first_column, std::int32_t last_column,
                           t_s_cell* end_cell) {
  t_s_cell* first = cell_ptr(first_column, row);
  if (!first) return;
  // The covered cells are hidden so that they do not paint over the merged one. They stay hidden
  // until reset or a visibility setter shows them.
  for (std::int32_t c = first_column + 1; c <= last_column; ++c)
    if (t_s_cell* cell = cell_ptr(c, row)) cell->visible = 0;
  first->spans = 1;
  // end_cell is kept as a pointer and not compared with last_column, so the caller must make the
  // two agree.
  first->span_end = end_cell;
}

// The used counts may exceed the allocation; layout, paint and hit_test take them through this
// clamp before touching cells.
std::int32_t t_s_grid::used_columns() const { return std::clamp(columns_used, 0, columns_allocated); }
std::int32_t t_s_grid::used_rows() const { return std::clamp(rows_used, 0, rows_allocated); }

std::int32_t t_s_grid::fixed_width() const {
  std::int32_t f = 0;
  const std::int32_t n = std::clamp(fixed_columns, 0, columns_allocated);
  for (std::int32_t c = 0; c < n; ++c) f += col_width(c);
  return f;
}

void t_s_grid::set_rect(const rect& r) {
  target = r;
  const std::int32_t fixed = std::clamp(fixed_rows, 0, rows_allocated);
  std::int32_t fixed_height = 0;
  for (std::int32_t i = 0; i < fixed; ++i) fixed_height += row_height(i);
  // The first data row's height stands for all of them. A rectangle 210 high with one fixed row of
  // 20 and data rows of 20 leaves 190, so 9 rows are visible and rows_used becomes 10.
  const std::int32_t data_height = row_height(fixed);
  // No data row when the fixed rows fill the grid, the rows have no height or
  // the rectangle is smaller than the header.
  visible_rows = data_height > 0 ? (r.bottom - r.top - fixed_height) / data_height : 0;
  visible_rows = std::clamp(visible_rows, 0, rows_allocated - fixed);
  // rows_used is derived here, so fixed_rows and the row heights must be set before this call.
  rows_used = visible_rows + fixed;
}

// Positions are running sums from the surface's origin and take no account of scrolling: widths
// 40, 30 and 30 give x 0, 40 and 70 and a total of 100.
void t_s_grid::layout() {
  const std::int32_t cols = used_columns();
  const std::int32_t rows = used_rows();
  std::int32_t x = 0;
  for (std::int32_t c = 0; c < cols; ++c) {
    for (std::int32_t r = 0; r < rows; ++r) cell_ptr(c, r)->x = x;
    x += col_width(c);
  }
  total_width = x;
  std::int32_t y = 0;
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < cols; ++c) cell_ptr(c, r)->y = y;
    y += row_height(r);
  }
  // Record 0 means no selection. With first_record 101, selected_record 105 and one fixed row, the
  // highlight falls on row 5. It replaces the cells' stored background, which stays until
  // something sets it again.
  if (selected_record != 0) {
    const std::int32_t i = selected_record - first_record;
    const std::int32_t row = i + fixed_rows;
    if (i >= 0 && i < visible_rows && row < rows)
      for (std::int32_t c = 0; c < cols; ++c) cell_ptr(c, row)->background = grid_highlight_colour;
  }
}

void t_s_grid::paint(canvas& cv) {
  // One surface for the life of the grid: timers repaint several times a
  // second and a 3000 x 1000 bitmap per paint is a needless cost.
  if (!offscreen_ || offscreen_->backend() != cv.backend())
    offscreen_ = cv.create_surface(grid_bitmap_width, grid_bitmap_height);
  else
    offscreen_->clear_white();
  canvas& off = offscreen_->get_canvas();
  // The cells' draw methods return at once without a canvas, so this must come before the passes.
  for (auto& c : cells_) c.cv = &off;

  layout();
  const std::int32_t cols = used_columns();
  const std::int32_t rows = used_rows();
  // Backgrounds are finished first, since a link crosses other cells and would be painted over by
  // theirs. Marks and texts come last, so they lie on top of the links.
  for (std::int32_t c = 0; c < cols; ++c)
    for (std::int32_t r = 0; r < rows; ++r) cell_ptr(c, r)->draw_background();
  for (std::int32_t c = 0; c < cols; ++c)
    for (std::int32_t r = 0; r < rows; ++r)
      if (cell_ptr(c, r)->linked) cell_ptr(c, r)->draw_link();
  for (std::int32_t c = 0; c < cols; ++c)
    for (std::int32_t r = 0; r < rows; ++r) {
      t_s_cell* cell = cell_ptr(c, r);
      cell->draw_shape(pictures_);
      cell->draw_text();
    }

  cv.set_copy_mode(copy_mode::copy);
  const std::int32_t f = fixed_width();
  const std::int32_t s = scroll_offset;
  const std::int32_t w = target.right - target.left;
  const std::int32_t h = target.bottom - target.top;
  // The fixed columns are copied from the surface's left edge whatever the scroll offset, so they
  // stay in place.
  if (f > 0 && h > 0)
    cv.copy_surface({target.left, target.top, target.left + f, target.bottom}, *offscreen_, {0, 0, f, h});
  // An offset of 1 is the unshifted position. With f 40, s 31 and w 200, source pixels 70 to 230
  // fill the 160 pixels right of the fixed columns, so nothing is stretched.
  if (w - f > 0 && h > 0)
    cv.copy_surface({target.left + f, target.top, target.right, target.bottom}, *offscreen_,
                    {f + s - 1, 0, w + s - 1, h});
}

grid_hit t_s_grid::hit_test(point p) const {
  grid_hit hit;
  const std::int32_t f = fixed_width();
  const std::int32_t dx = p.x - target.left;
  // Undoes the shift of the copy in paint: with f 40 and offset 31, a press 50 pixels into the
  // target means surface x 80. Presses on the fixed columns are not shifted.
  const std::int32_t bx = dx < f ? dx : dx + scroll_offset - 1;
  const std::int32_t by = p.y - target.top;
  const std::int32_t cols = used_columns();
  const std::int32_t rows = used_rows();
  for (std::int32_t c = 0; c < cols; ++c) {
    const t_s_cell* cell = cell_ptr(c, 0);
    // The right edge is excluded, so a shared boundary belongs to the next column and a column of
    // zero width is never hit.
    if (cell->x <= bx && bx < cell->x + cell->width) {
      hit.column = c;
      break;
    }
  }
  for (std::int32_t r = 0; r < rows; ++r) {
    const t_s_cell* cell = cell_ptr(0, r);
    if (cell->y <= by && by < cell->y + cell->height) {
      hit.row = r;
      break;
    }
  }
  return hit;
}

// There is one spare row, so a second save replaces the first. Only text, pick and mark are kept;
// colours, borders and links are not.
void t_s_grid::save_row(std::int32_t row) {
  if (row < 0 || row >= rows_allocated) return;
  for (std::int32_t c = 0; c < columns_allocated; ++c) {
    const t_s_cell* from = cell_ptr(c, row);
    t_s_cell& to = spare_row_[static_cast<std::size_t>(c)];
    to.text = from->text;
    to.picked = from->picked;
    to.mark = from->mark;
  }
}

// The row may differ from the saved one, and the spare copy remains for further restores. Before
// any save the spare cells are in their reset state, so this empties the row's texts, picks and
// marks.
void t_s_grid::restore_row(std::int32_t row) {
  if (row < 0 || row >= rows_allocated) return;
  for (std::int32_t c = 0; c < columns_allocated; ++c) {
    t_s_cell* to = cell_ptr(c, row);
    const t_s_cell& from = spare_row_[static_cast<std::size_t>(c)];
    to->text = from.text;
    to->picked = from.picked;
    to->mark = from.mark;
  }
}

}  // namespace tesmira

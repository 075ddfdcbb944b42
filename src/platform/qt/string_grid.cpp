/*
 * Draws and runs a scrolling grid of cells whose only stored layout is two vectors of sizes, the
 * fixed counts and the first scrolled row and column; positions are summed from these on demand.
 * Every change of a count or size ends in changed_layout(), which brings the scroll position and
 * the current cell back into range before it sets the scroll bars and asks for a repaint. Keys and
 * mouse presses go through select_cell(), which may be refused by a callback and otherwise scrolls
 * the cell into view. Painting walks the shown spans and calls the owner's callbacks for each cell
 * that needs it.
 */
#include "platform/qt/string_grid.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/qt/guarded.h"
#include "platform/qt/qt_canvas.h"

namespace tesmira {
namespace {

// cell() returns a reference, so a missing text needs an object that outlives the call.
const std::string empty_text;

mouse_button to_button(Qt::MouseButton b) {
  if (b == Qt::RightButton) return mouse_button::right;
  if (b == Qt::MiddleButton) return mouse_button::middle;
  return mouse_button::left;
}

}  // namespace

string_grid::string_grid(QWidget* parent) : QAbstractScrollArea(parent) {
  col_widths_.assign(5, default_col_width_);
  row_heights_.assign(5, default_row_height_);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Qt does not clear the viewport before a paint with this set, so paintEvent has to fill the
  // whole area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  cell_font.size = 9;
  update_scroll_bars();
}

// ---- sizes ------------------------------------------------------------------

void string_grid::set_col_count(int n) {
  // One column always remains, which keeps col_count() - 1 a usable index.
  n = std::max(n, 1);
  col_widths_.resize(static_cast<std::size_t>(n), default_col_width_);
  // Only rows longer than n are cut, and their texts are gone even if the grid grows again.
  // Shorter rows stay short, since cell() reads what they lack as empty.
  for (auto& row : cells_) {
    if (static_cast<int>(row.size()) > n) row.resize(static_cast<std::size_t>(n));
  }
  // Worked out from the count asked for, not the one in force: with 2 asked, a grid cut to 1
  // column has 1 fixed, and back at 5 columns it has 2 again.
  fixed_cols_ = std::min(asked_fixed_cols_, n);
  changed_layout();
}

void string_grid::set_row_count(int n) {
  n = std::max(n, 1);
  row_heights_.resize(static_cast<std::size_t>(n), default_row_height_);
  if (static_cast<int>(cells_.size()) > n) cells_.resize(static_cast<std::size_t>(n));
  fixed_rows_ = std::min(asked_fixed_rows_, n);
  changed_layout();
}

// The count asked for is kept: a grid refilled with fewer lines (a list of
// no results: the heading alone) had its heading unfixed for good, and once
// it grew again the heading scrolled away and took the current cell.
void string_grid::set_fixed_cols(int n) {
  asked_fixed_cols_ = std::max(n, 0);
  fixed_cols_ = std::min(asked_fixed_cols_, col_count());
  changed_layout();
}

void string_grid::set_fixed_rows(int n) {
  asked_fixed_rows_ = std::max(n, 0);
  fixed_rows_ = std::min(asked_fixed_rows_, row_count());
  changed_layout();
}

// Widths set for single columns are overwritten too, so those have to be set after this call.
void string_grid::set_default_col_width(int w) {
  default_col_width_ = std::max(w, 0);
  std::fill(col_widths_.begin(), col_widths_.end(), default_col_width_);
  changed_layout();
}

void string_grid::set_default_row_height(int h) {
  default_row_height_ = std::max(h, 0);
  std::fill(row_heights_.begin(), row_heights_.end(), default_row_height_);
  changed_layout();
}

int string_grid::col_width(int c) const {
  return c >= 0 && c < col_count() ? col_widths_[static_cast<std::size_t>(c)] : default_col_width_;
}

int string_grid::row_height(int r) const {
  return r >= 0 && r < row_count() ? row_heights_[static_cast<std::size_t>(r)] : default_row_height_;
}

void string_grid::set_col_width(int c, int w) {
  if (c < 0 || c >= col_count()) return;
  // A column of width 0 still takes up its grid line.
  col_widths_[static_cast<std::size_t>(c)] = std::max(w, 0);
  changed_layout();
}

void string_grid::set_row_height(int r, int h) {
  if (r < 0 || r >= row_count()) return;
  row_heights_[static_cast<std::size_t>(r)] = std::max(h, 0);
  changed_layout();
}

void string_grid::set_grid_line_width(int w) {
  line_ = std::max(w, 0);
  changed_layout();
}

// ---- texts ------------------------------------------------------------------

const std::string& string_grid::cell(int c, int r) const {
  if (r < 0 || r >= static_cast<int>(cells_.size())) return empty_text;
  const auto& row = cells_[static_cast<std::size_t>(r)];
  if (c < 0 || c >= static_cast<int>(row.size())) return empty_text;
  return row[static_cast<std::size_t>(c)];
}

void string_grid::set_cell(int c, int r, std::string text) {
  if (c < 0 || c >= col_count() || r < 0 || r >= row_count()) return;
  if (static_cast<int>(cells_.size()) <= r) cells_.resize(static_cast<std::size_t>(r) + 1);
  auto& row = cells_[static_cast<std::size_t>(r)];
  // The row gets its full width at the first write, so filling it cell by cell allocates once.
  if (static_cast<int>(row.size()) <= c) row.resize(static_cast<std::size_t>(col_count()));
  row[static_cast<std::size_t>(c)] = std::move(text);
  const tesmira::rect cr = cell_rect(c, r);
  // A cell out of view has an empty rectangle, so writing it costs no repaint.
  if (cr.width() > 0) viewport()->update(cr.left, cr.top, cr.width(), cr.height());
}

std::string string_grid::text(int c, int r) const {
  if (text_source) {
    // The bounds are checked here so that text_source is asked only for cells that exist.
    if (c < 0 || c >= col_count() || r < 0 || r >= row_count()) return {};
    return text_source(c, r);
  }
  return cell(c, r);
}

void string_grid::clear_cells() {
  // The counts, sizes and current cell stay; set_cell() builds the rows again as they are written.
  cells_.clear();
  viewport()->update();
}

// ---- layout -----------------------------------------------------------------

int string_grid::fixed_width() const {
  int w = 0;
  for (int c = 0; c < fixed_cols_; ++c) w += col_width(c) + line_;
  return w;
}

int string_grid::fixed_height() const {
  int h = 0;
  for (int r = 0; r < fixed_rows_; ++r) h += row_height(r) + line_;
  return h;
}

// The fixed columns come first, then those from left_col_ on, until the next would start outside
// the viewport; the last one may be cut off. With widths of 64, a line of 1, one fixed column,
// left_col_ 3 and a viewport of 200, columns 0, 3, 4 and 5 start at 0, 65, 130 and 195.
std::vector<string_grid::span> string_grid::shown_cols() const {
  std::vector<span> out;
  const int room = viewport()->width();
  int x = 0;
  for (int c = 0; c < fixed_cols_ && x < room; ++c) {
    out.push_back({c, x, col_width(c)});
    x += col_width(c) + line_;
  }
  for (int c = left_col_; c < col_count() && x < room; ++c) {
    out.push_back({c, x, col_width(c)});
    x += col_width(c) + line_;
  }
  return out;
}

std::vector<string_grid::span> string_grid::shown_rows() const {
  std::vector<span> out;
  const int room = viewport()->height();
  int y = 0;
  for (int r = 0; r < fixed_rows_ && y < room; ++r) {
    out.push_back({r, y, row_height(r)});
    y += row_height(r) + line_;
  }
  for (int r = top_row_; r < row_count() && y < room; ++r) {
    out.push_back({r, y, row_height(r)});
    y += row_height(r) + line_;
  }
  return out;
}

int string_grid::visible_row_count() const {
  const int room = viewport()->height() - fixed_height();
  int n = 0, y = 0;
  for (int r = top_row_; r < row_count(); ++r) {
    y += row_height(r) + line_;
    // The line under the last row need not fit. With 75 pixels of room and rows of 24 plus a line
    // of 1, the ends are 24, 49 and 74, so three rows count, and the fourth at 99 does not.
    if (y - line_ > room) break;
    ++n;
  }
  return n;
}

int string_grid::visible_col_count() const {
  const int room = viewport()->width() - fixed_width();
  int n = 0, x = 0;
  for (int c = left_col_; c < col_count(); ++c) {
    x += col_width(c) + line_;
    if (x - line_ > room) break;
    ++n;
  }
  return n;
}

// The first index from which the sizes up to the end fit into room (walked
// from the end, so the cost is that of one screen, not of the whole grid).
int string_grid::fit_from_end(const std::vector<int>& sizes, int fixed, int room) const {
  int first = static_cast<int>(sizes.size());
  int used = 0;
  while (first > fixed) {
    const int s = sizes[static_cast<std::size_t>(first - 1)] + line_;
    // The same measure as in visible_row_count(), taken backwards: ten rows of 24, one of them
    // fixed, a line of 1 and 75 pixels of room stop at first = 7, so rows 7, 8 and 9 fill the last
    // screen.
    if (used + s - line_ > room) break;
    used += s;
    --first;
  }
  // At least one scrolled line stays reachable even when it is larger than the room.
  return std::clamp(first, fixed, std::max(fixed, static_cast<int>(sizes.size()) - 1));
}

int string_grid::max_top_row() const {
  return fit_from_end(row_heights_, fixed_rows_, viewport()->height() - fixed_height());
}

int string_grid::max_left_col() const {
  return fit_from_end(col_widths_, fixed_cols_, viewport()->width() - fixed_width());
}

void string_grid::clamp_top_left() {
  // The lower bound is the first row that is not fixed, so a fixed row is never shown a second
  // time among the scrolled ones. When all rows are fixed, both bounds meet at fixed_rows_.
  top_row_ = std::clamp(top_row_, fixed_rows_, std::max(fixed_rows_, max_top_row()));
  left_col_ = std::clamp(left_col_, fixed_cols_, std::max(fixed_cols_, max_left_col()));
}

void string_grid::update_scroll_bars() {
  // Changing a bar's range or value calls scrollContentsBy() at once. The flag makes it ignore
  // these calls, which would otherwise take a half-updated bar for a move by the user.
  syncing_bars_ = true;
  QScrollBar* v = verticalScrollBar();
  // The range starts at the fixed count, so a bar's value is the row or column index itself, with
  // no offset to add.
  v->setRange(fixed_rows_, std::max(fixed_rows_, max_top_row()));
  v->setPageStep(std::max(1, visible_row_count()));
  v->setSingleStep(1);
  v->setValue(top_row_);
  QScrollBar* h = horizontalScrollBar();
  h->setRange(fixed_cols_, std::max(fixed_cols_, max_left_col()));
  h->setPageStep(std::max(1, visible_col_count()));
  h->setSingleStep(1);
  h->setValue(left_col_);
  syncing_bars_ = false;
}

void string_grid::changed_layout() {
  // Remembered so that the callback at the end runs only when the scroll position really moved.
  const int top = top_row_, left = left_col_;
  clamp_top_left();
  // With every line fixed there is no current cell: it stands past the end.
  col_ = std::clamp(col_, fixed_cols_, std::max(fixed_cols_, col_count() - 1));
  // The current cell is pulled into range without asking on_select_cell, since the old one may no
  // longer exist.
  row_ = std::clamp(row_, fixed_rows_, std::max(fixed_rows_, row_count() - 1));
  update_scroll_bars();
  viewport()->update();
  if ((top != top_row_ || left != left_col_) && on_top_left_changed) on_top_left_changed();
}

void string_grid::set_top_row(int r) {
  const int before = top_row_;
  top_row_ = r;
  // Callers may pass any index; it is brought into range first, and the comparison after that
  // keeps a request that moves nothing from repainting or calling back.
  clamp_top_left();
  if (top_row_ == before) return;
  update_scroll_bars();
  viewport()->update();
  if (on_top_left_changed) on_top_left_changed();
}

void string_grid::set_left_col(int c) {
  const int before = left_col_;
  left_col_ = c;
  clamp_top_left();
  if (left_col_ == before) return;
  update_scroll_bars();
  viewport()->update();
  if (on_top_left_changed) on_top_left_changed();
}

void string_grid::scrollContentsBy(int, int) {
  if (syncing_bars_) return;
  // The user moved a scroll bar.
  const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
  // Both values were read before either is applied: set_top_row() sets both bars from the grid's
  // own fields, which would put the horizontal one back to the old left_col_.
  run_guarded(this, [&] {
    set_top_row(top);
    set_left_col(left);
  });
}

bool string_grid::row_shown_whole(int r, int height) const {
  // A fixed row answers false here as well, since scrolling cannot bring it into view.
  if (r < fixed_rows_ || r < top_row_ || r >= row_count()) return false;
  int y = fixed_height();
  // With a fixed height of 25, rows of 24, a line of 1 and top_row_ 3, row 5 ends at 25 + 75 - 1 =
  // 99, so it needs a height of at least 99.
  for (int i = top_row_; i <= r; ++i) y += row_height(i) + line_;
  return y - line_ <= height;
}

void string_grid::resizeEvent(QResizeEvent* e) {
  // The client area's own resize (a scroll bar came or went, the window was
  // resized) arrives here too. A current row that was shown whole stays
  // shown whole when the area shrinks: a table's last row (a summary such as
  // a hit rate) must not slip half under a scroll bar that came with a
  // narrower window or wider columns.
  const bool client_area = e->size() == viewport()->size();
  // Has to be asked before changed_layout(), which may move top_row_, and against the old height.
  const bool was_shown = client_area && e->oldSize().isValid() && row_shown_whole(row_, e->oldSize().height());
  QAbstractScrollArea::resizeEvent(e);
  changed_layout();
  if (!was_shown) return;
  // Scrolling goes row by row and stops as soon as the current row fits, so the view moves no
  // further than needed. The limit at max_top_row() ends the loop for a row taller than the room.
  const int top = top_row_;
  while (!row_shown_whole(row_, viewport()->height()) && top_row_ < max_top_row()) set_top_row(top_row_ + 1);
  if (top_row_ != top) viewport()->update();
}

// Where a line (column or row) starts and how large it is, when it is shown:
// without building the shown spans, since set_cell asks for every cell it
// writes and a fill writes hundreds of thousands.
bool string_grid::place(const std::vector<int>& sizes, int fixed, int first, int index, int room, int& start,
                        int& size) const {
  if (index < 0 || index >= static_cast<int>(sizes.size())) return false;
  int pos = 0;
  // A fixed index sums only the lines before it; a scrolled one sums all the fixed lines and then
  // those from first on. With sizes of 64, a line of 1, one fixed line and first 3, index 4 starts
  // at 65 + 65 = 130.
  const int last_fixed = std::min(index, fixed);
  for (int i = 0; i < last_fixed; ++i) pos += sizes[static_cast<std::size_t>(i)] + line_;
  if (index >= fixed) {
    // Scrolled out of view behind the fixed lines.
    if (index < first) return false;
    // Stopping at the edge keeps the cost to one screen however far away the index is.
    for (int i = first; i < index && pos < room; ++i) pos += sizes[static_cast<std::size_t>(i)] + line_;
  }
  if (pos >= room) return false;
  // The two results are written only on success.
  start = pos;
  size = sizes[static_cast<std::size_t>(index)];
  return true;
}

tesmira::rect string_grid::cell_rect(int c, int r) const {
  int x = 0, w = 0, y = 0, h = 0;
  if (!place(col_widths_, fixed_cols_, left_col_, c, viewport()->width(), x, w) ||
      !place(row_heights_, fixed_rows_, top_row_, r, viewport()->height(), y, h))
    return tesmira::rect{};
  // A cell cut off by the edge of the viewport keeps its full size here, so the rectangle may
  // reach outside.
  return tesmira::rect{x, y, x + w, y + h};
}

bool string_grid::mouse_to_cell(int x, int y, int& c, int& r) const {
  c = -1;
  r = -1;
  for (const span& s : shown_cols()) {
    // The line after a cell counts as part of it, so there are no dead pixels between cells: a
    // column that starts at 65 with width 64 and a line of 1 takes x from 65 to 129.
    if (x >= s.start && x < s.start + s.size + line_) c = s.index;
  }
  for (const span& s : shown_rows()) {
    if (y >= s.start && y < s.start + s.size + line_) r = s.index;
  }
  if (c < 0 || r < 0) {
    c = -1;
    r = -1;
    return false;
  }
  return true;
}

// ---- selection --------------------------------------------------------------

void string_grid::set_row_select(bool on) {
  row_select_ = on;
  viewport()->update();
}

void string_grid::make_visible(int c, int r) {
  // A fixed row is in place already and needs no scrolling; the same goes for columns below.
  if (r >= fixed_rows_) {
    if (r < top_row_) {
      // A row above the view becomes the top row in one jump. One below is approached in single
      // steps, because the number of rows that fit depends on the heights of the rows then shown.
      set_top_row(r);
    } else {
      // Scroll down until r is shown whole.
      while (r >= top_row_ + visible_row_count() && top_row_ < max_top_row()) set_top_row(top_row_ + 1);
    }
  }
  if (c >= fixed_cols_) {
    if (c < left_col_) {
      set_left_col(c);
    } else {
      while (c >= left_col_ + visible_col_count() && left_col_ < max_left_col()) set_left_col(left_col_ + 1);
    }
  }
}

bool string_grid::select_cell(int c, int r) {
  // Without a scrolled cell there is nothing to select, and the clamps below would get an upper
  // bound under their lower one.
  if (col_count() <= fixed_cols_ || row_count() <= fixed_rows_) return false;
  c = std::clamp(c, fixed_cols_, col_count() - 1);
  r = std::clamp(r, fixed_rows_, row_count() - 1);
  bool can = true;
  // The handler gets the cell after clamping, while col() and row() still give the old one; a
  // refusal leaves everything as it was.
  if (on_select_cell) on_select_cell(c, r, can);
  if (!can) return false;
  col_ = c;
  row_ = r;
  make_visible(c, r);
  viewport()->update();
  // Also true when the cell was already the current one.
  return true;
}

// ---- painting ---------------------------------------------------------------

void string_grid::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  p.setClipRegion(e->region());
  const QRect all = viewport()->rect();
  p.fillRect(all, to_qcolor(cell_color));
  const std::vector<span> cols = shown_cols();
  const std::vector<span> rows = shown_rows();
  if (cols.empty() || rows.empty()) {
    cells_painted_ = 0;
    return;
  }
  // One past the last line shown, which may lie beyond the viewport; hence the std::min where it
  // is used.
  const int right = cols.back().start + cols.back().size + line_;
  const int bottom = rows.back().start + rows.back().size + line_;
  // The grid lines are what the cells leave uncovered.
  p.fillRect(QRect(0, 0, std::min(right, all.width()), std::min(bottom, all.height())), to_qcolor(line_color));

  qt_canvas cv(&p);
  const bool focused = hasFocus();
  int painted = 0;
  for (const span& rs : rows) {
    for (const span& cs : cols) {
      const QRect qr(cs.start, rs.start, cs.size, rs.size);
      // A partial repaint skips the cells it does not touch, so their texts and callbacks are not
      // asked for.
      if (!e->region().intersects(qr)) continue;
      const int c = cs.index, r = rs.index;
      grid_draw_state st;
      st.fixed = c < fixed_cols_ || r < fixed_rows_;
      st.selected = !st.fixed && r == row_ && (row_select_ || c == col_);
      st.focused = !st.fixed && focused && r == row_ && c == col_;
      // With single-cell selection the cell is highlighted only while the grid lacks the focus;
      // with the focus it keeps its plain colours and gets the dotted frame below. With row
      // selection the whole row is highlighted either way.
      const bool highlight = st.selected && (row_select_ || !st.focused);
      const tesmira::rect cr{cs.start, rs.start, cs.start + cs.size, rs.start + rs.size};
      QRect clip = qr;
      // Only the clip grows, not the rectangle passed on, so on_draw_cell has to paint over the
      // line itself. The last column has no neighbour to join.
      if (joins_right && c + 1 < col_count() && joins_right(c, r)) clip.setWidth(clip.width() + line_);
      p.save();
      p.setClipRect(clip.intersected(e->region().boundingRect()));
      // Set anew for each cell, so that what on_draw_cell chose for one cell does not carry over
      // to the next.
      cv.set_pen(pen{});
      cv.set_font(cell_font);
      cv.set_copy_mode(copy_mode::copy);
      cv.set_brush(brush{st.fixed ? fixed_color : highlight ? highlight_color : cell_color, brush_style::solid});
      if (highlight) cv.set_font_color(highlight_text_color);
      if (default_drawing) {
        cv.fill_rect(cr);
        const std::string t = text(c, r);
        if (!t.empty()) cv.text_out(cr.left + 2, cr.top + 2, t);
      }
      if (on_draw_cell) {
        try {
          on_draw_cell(c, r, cr, st, cv);
        } catch (const std::exception& ex) {
          // Paint events cannot carry an exception to a handler: the box is
          // shown after the paint, and one failing cell ends this paint.
          p.restore();
          cells_painted_ = painted;
          report_paint_error(error_box_text(ex));
          return;
        }
      }
      // Drawn after on_draw_cell so that the owner's painting cannot cover the frame.
      if (st.focused && !row_select_) {
        QPen dots(Qt::black);
        dots.setStyle(Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        // The callback may have left another copy mode on the painter.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // An outline one pixel wide covers one pixel more than the rectangle's size, so it is
        // shrunk by 1 to stay off the grid line.
        p.drawRect(qr.adjusted(0, 0, -1, -1));
      }
      p.restore();
      ++painted;
    }
  }
  cells_painted_ = painted;
  if (on_after_paint) {
    p.setClipRegion(e->region());
    cv.set_pen(pen{});
    cv.set_brush(brush{cell_color, brush_style::solid});
    cv.set_copy_mode(copy_mode::copy);
    try {
      on_after_paint(tesmira::rect{0, 0, std::min(right, all.width()), std::min(bottom, all.height())}, cv);
    } catch (const std::exception& ex) {
      report_paint_error(error_box_text(ex));
      return;
    }
  }
  // Reached only when no callback threw, so the next failure after a good paint is reported again.
  paint_failing_ = false;
}

void string_grid::report_paint_error(const std::string& text) {
  // One box for a run of failing paints: the box itself makes the grid
  // repaint, which would fail and show the box again without end.
  if (paint_failing_) return;
  paint_failing_ = true;
  // The text is captured by copy because the call runs later from the event loop. With the grid as
  // its context, Qt drops the call if the grid is destroyed first.
  QMetaObject::invokeMethod(this, [this, text] { dialogs_of(this).error(text); }, Qt::QueuedConnection);
}

// ---- mouse and keys ---------------------------------------------------------

void string_grid::mousePressEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  pressed_ = e->button() == Qt::LeftButton;
  run_guarded(this, [&] {
    if (e->button() == Qt::LeftButton) {
      int c, r;
      // A press on a fixed cell or beyond the last one selects nothing, but on_mouse_down still
      // hears of it. As the selection comes first, that handler sees the new current cell.
      if (mouse_to_cell(pt.x(), pt.y(), c, r) && c >= fixed_cols_ && r >= fixed_rows_) select_cell(c, r);
    }
    if (on_mouse_down) on_mouse_down(to_button(e->button()), pt.x(), pt.y());
  });
}

void string_grid::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // A click needs the left button pressed and released within the viewport; dragging out before
  // the release cancels it. It need not end on the cell where it began.
  const bool click = pressed_ && e->button() == Qt::LeftButton && viewport()->rect().contains(pt);
  // Cleared before the handlers run, so a release that arrives while one of them is busy is not
  // taken for a click.
  pressed_ = false;
  run_guarded(this, [&] {
    if (click && on_click) on_click();
    if (on_mouse_up) on_mouse_up(to_button(e->button()), pt.x(), pt.y());
  });
}

void string_grid::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt sends the second press of a double click here instead of to mousePressEvent, so pressed_
  // stays false and the release that follows gives no second on_click.
  if (e->button() != Qt::LeftButton) return;
  run_guarded(this, on_dbl_click);
}

void string_grid::keyPressEvent(QKeyEvent* e) {
  int c = col_, r = row_;
  // At least 1, so that the page keys still move when not even one row fits whole.
  const int page = std::max(1, visible_row_count());
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  // The target may lie outside the grid, since select_cell() brings it back: in ten rows, Page
  // Down from row 8 with a page of 5 asks for 13 and lands on 9.
  switch (e->key()) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home: if (ctrl) r = fixed_rows_; else c = fixed_cols_; break;
    case Qt::Key_End: if (ctrl) r = row_count() - 1; else c = col_count() - 1; break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  run_guarded(this, [&] {
    // An accepted key move counts as a click, so owners can follow the current cell through
    // on_click alone. This holds at the edge too, where the cell stays the same.
    if (select_cell(c, r) && on_click) on_click();
  });
}

}  // namespace tesmira

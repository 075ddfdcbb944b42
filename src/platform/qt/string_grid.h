#pragma once
// A string grid with owner-drawn cells: fixed rows and columns that stay in
// place while the others scroll (by whole rows and columns), per-column
// widths and per-row heights, cell texts, a draw-cell callback with a canvas,
// and a current cell chosen by the user or by code. Only the cells on screen
// are painted, so a grid of tens of thousands of rows paints as fast as a
// small one; there is no widget per cell.
//
// Coordinates are those of the grid's client area (the viewport). A cell's
// rectangle excludes the one-pixel grid line to its right and below it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractScrollArea>

#include "platform/canvas.h"
#include "platform/qt/image_control.h"

namespace tesmira {

struct grid_draw_state {
  bool selected = false;  // in the selection (the current cell; its row with row selection)
  bool focused = false;   // the current cell of the focused grid
  bool fixed = false;     // a fixed row or column
};

class string_grid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit string_grid(QWidget* parent = nullptr);

  int col_count() const { return static_cast<int>(col_widths_.size()); }
  int row_count() const { return static_cast<int>(row_heights_.size()); }
  void set_col_count(int n);
  void set_row_count(int n);
  // The fixed lines asked for stay fixed whatever the counts do later: a
  // grid with no more lines than that has them all fixed (and no current
  // cell: col() and row() stand past the end), and one that grows again
  // has its fixed lines as asked. No key, click, wheel or scroll bar puts
  // the current cell on a fixed line or scrolls one out of view.
  int fixed_cols() const { return fixed_cols_; }
  int fixed_rows() const { return fixed_rows_; }
  void set_fixed_cols(int n);
  void set_fixed_rows(int n);

  // Setting a default size gives every column (row) that size.
  int default_col_width() const { return default_col_width_; }
  int default_row_height() const { return default_row_height_; }
  void set_default_col_width(int w);
  void set_default_row_height(int h);
  int col_width(int c) const;
  int row_height(int r) const;
  void set_col_width(int c, int w);
  void set_row_height(int r, int h);
  int grid_line_width() const { return line_; }
  void set_grid_line_width(int w);

  // Texts (UTF-8). Reading outside the grid gives ""; writing there is ignored.
  const std::string& cell(int c, int r) const;
  void set_cell(int c, int r, std::string text);
  void clear_cells();
  // A grid whose texts live in a model elsewhere: while text_source is set the
  // grid asks it for the cells it shows (text() reads it), so filling a large
  // grid costs nothing and a paint costs one call per visible cell.
  std::function<std::string(int c, int r)> text_source;
  std::string text(int c, int r) const;

  // The current cell. Setting it (in code or by the user) asks on_select_cell
  // first, then scrolls it into view.
  int col() const { return col_; }
  int row() const { return row_; }
  bool select_cell(int c, int r);
  void set_col(int c) { select_cell(c, row_); }
  void set_row(int r) { select_cell(col_, r); }
  bool row_select() const { return row_select_; }
  void set_row_select(bool on);

  // First scrolled row and column shown below and right of the fixed ones.
  int top_row() const { return top_row_; }
  int left_col() const { return left_col_; }
  void set_top_row(int r);
  void set_left_col(int c);
  // Scrolled rows (columns) shown whole in the client area.
  int visible_row_count() const;
  int visible_col_count() const;
  // Largest top row / left column that still fills the client area.
  int max_top_row() const;
  int max_left_col() const;

  // The cell under a client point; false (and -1, -1) when none is.
  bool mouse_to_cell(int x, int y, int& c, int& r) const;
  // A cell's rectangle in client coordinates; empty when it is not shown.
  tesmira::rect cell_rect(int c, int r) const;

  // With default drawing the grid fills each cell (fixed colour, highlight
  // for a selected row, white) and writes its text 2 px in, before
  // on_draw_cell; the canvas comes with the brush and font colour of the
  // cell's state.
  bool default_drawing = true;
  color fixed_color = rgb(240, 240, 240);
  color cell_color = colors::white;
  color line_color = rgb(192, 192, 192);
  color highlight_color = rgb(0, 120, 215);
  color highlight_text_color = colors::white;
  tesmira::font cell_font;

  std::function<void(int c, int r, const tesmira::rect& r_cell, const grid_draw_state& state, canvas& cv)> on_draw_cell;
  // Asked before the current cell moves; setting can_select false keeps it.
  // Called once per paint after every cell, with the client area the cells
  // cover (fixed and scrolled, up to the last grid line shown), for drawing
  // across cells, such as lines joining the hits of successive rows. The
  // canvas is not clipped to any one cell.
  std::function<void(const tesmira::rect& shown, canvas& cv)> on_after_paint;
  std::function<void(int c, int r, bool& can_select)> on_select_cell;
  // Cells that form one heading across columns: where it answers true for
  // (c, r), the grid line between that cell and the one to its right belongs
  // to the cell, which paints over it (a name over the columns it heads
  // reads as one, uncrossed).
  std::function<bool(int c, int r)> joins_right;
  std::function<void(mouse_button, int x, int y)> on_mouse_down;
  std::function<void(mouse_button, int x, int y)> on_mouse_up;
  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  std::function<void()> on_top_left_changed;

  // Cells painted by the last paint (for tests of the paint cost).
  int cells_painted() const { return cells_painted_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct span {
    int index;
    int start;  // client coordinate of the cell's first pixel
    int size;
  };
  std::vector<span> shown_cols() const;
  std::vector<span> shown_rows() const;
  int fixed_width() const;
  int fixed_height() const;
  int fit_from_end(const std::vector<int>& sizes, int fixed, int room) const;
  bool place(const std::vector<int>& sizes, int fixed, int first, int index, int room, int& start, int& size) const;
  void update_scroll_bars();
  void clamp_top_left();
  void changed_layout();
  void make_visible(int c, int r);
  // Whether scrolled row r is shown whole in a client area `height` high.
  bool row_shown_whole(int r, int height) const;
  void report_paint_error(const std::string& text);

  std::vector<int> col_widths_;
  std::vector<int> row_heights_;
  std::vector<std::vector<std::string>> cells_;  // by row; a row is sized when first written
  int fixed_cols_ = 1;  // as asked, within the count
  int fixed_rows_ = 1;
  int asked_fixed_cols_ = 1;
  int asked_fixed_rows_ = 1;
  int default_col_width_ = 64;
  int default_row_height_ = 24;
  int line_ = 1;
  int col_ = 1;
  int row_ = 1;
  int top_row_ = 1;
  int left_col_ = 1;
  bool row_select_ = false;
  bool syncing_bars_ = false;
  bool pressed_ = false;
  bool paint_failing_ = false;
  int cells_painted_ = 0;
};

}  // namespace tesmira

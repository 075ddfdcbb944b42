#pragma once
// The owner-drawn trend grid of the analysis pages: cells with backgrounds,
// borders, text, a mark and a line to another cell, merged header cells, a
// highlighted draw, horizontal pixel scrolling and a pick row that survives a
// refill. Everything is drawn into one off-screen surface, then the fixed
// columns are copied unscrolled and the rest shifted by the scroll offset.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/balls.h"
#include "platform/canvas.h"

namespace tesmira {

inline constexpr std::int32_t grid_max_columns = 100;
inline constexpr std::int32_t grid_max_rows = 150;
inline constexpr std::int32_t grid_bitmap_width = 3000;
inline constexpr std::int32_t grid_bitmap_height = 1000;
inline constexpr color grid_highlight_colour = rgb(0, 255, 128);

struct t_s_font {
  std::string name = default_font_name;
  std::int32_t size = 8;
  color colour = colors::window_text;
};

struct t_s_border {
  color colour = colors::black;
  std::int32_t width = 1;
  std::uint8_t pen_style = 0;  // a pen_style value
};

struct t_s_mark {
  color fill_colour = colors::white;
  std::int32_t width = 0, height = 0;
  color pen_colour = colors::black;
  std::int32_t pen_width = 1;
  std::uint8_t pen_style = 0;
  std::uint8_t kind = 0;  // 0 none, 1 sprite, 2 circle, 3 square
  std::uint8_t sprite_variant = 0;  // set: style 4, else style 1
  std::uint8_t sprite_index = 0;
};

class t_s_cell {
 public:
  t_s_cell() { reset(); }
  void reset();
  void clear();

  std::int32_t span_width() const { return spans && span_end ? span_end->x + span_end->width - x : width; }
  std::int32_t span_height() const { return spans && span_end ? span_end->y + span_end->height - y : height; }
  std::int32_t cx() const { return x + span_width() / 2; }
  std::int32_t cy() const { return y + span_height() / 2; }

  void draw_background();
  void draw_link();
  void draw_shape(const ball_pictures* pictures);
  void draw_text();

  std::uint8_t picked = 0;
  std::string text;
  t_s_font font;
  t_s_border left_border, right_border, top_border, bottom_border;
  color link_colour = colors::black;
  std::int32_t link_width = 1;
  canvas* cv = nullptr;
  color background = colors::white;
  std::int32_t x = 0, y = 0, width = 0, height = 20;
  std::uint8_t linked = 0;
  t_s_cell* link_target = nullptr;
  t_s_mark mark;
  std::uint8_t visible = 1;
  std::uint8_t borders_shown = 1;
  std::uint8_t spans = 0;
  t_s_cell* span_end = nullptr;
};

struct grid_hit {
  std::int32_t column = -1;
  std::int32_t row = -1;
};

class t_s_grid {
 public:
  // At most 100 columns and 150 rows exist; larger requests are cut to that.
  t_s_grid(std::int32_t columns, std::int32_t rows, const ball_pictures* pictures = nullptr);
  t_s_grid(const t_s_grid&) = delete;
  t_s_grid& operator=(const t_s_grid&) = delete;

  void reset();
  void clear_cells();
  void set_rect(const rect& r);
  void layout();
  void paint(canvas& cv);

  // Cell (column, row). Outside the allocated cells the request is refused: a
  // scratch cell is handed out whose changes go nowhere.
  t_s_cell& cell(std::int32_t column, std::int32_t row);
  bool has_cell(std::int32_t column, std::int32_t row) const {
    return column >= 0 && column < columns_allocated && row >= 0 && row < rows_allocated;
  }
  std::string get_text(std::int32_t column, std::int32_t row) const;
  void set_text(std::int32_t column, std::int32_t row, const std::string& text);
  std::int32_t col_width(std::int32_t column) const;
  std::int32_t row_height(std::int32_t row) const;
  void set_col_width(std::int32_t column, std::int32_t width);
  void set_col_color(std::int32_t column, color colour);
  void set_col_borders(std::int32_t column, const t_s_border& border);
  void set_col_visible(std::int32_t column, bool visible);
  void set_col_borders_visible(std::int32_t column, bool visible);
  void merge_cells(std::int32_t row, std::int32_t first_column, std::int32_t last_column, t_s_cell* end_cell);
  grid_hit hit_test(point p) const;
  void save_row(std::int32_t row);
  void restore_row(std::int32_t row);

  void set_pictures(const ball_pictures* pictures) { pictures_ = pictures; }
  // The kept off-screen surface (null before the first paint).
  surface* offscreen() const { return offscreen_.get(); }

  std::int32_t columns_allocated = 0;
  std::int32_t rows_allocated = 0;
  std::int32_t group_colour_count = 7;
  std::array<color, 7> group_colours{};
  std::int32_t group_count = 0;
  struct column_group {
    std::int32_t first_column = 0, last_column = 0;
  };
  std::array<column_group, 40> column_groups{};
  std::int32_t total_width = 0;
  std::int32_t visible_rows = 0;
  rect target;
  std::int32_t scroll_offset = 0;
  std::int32_t first_record = 0;
  std::int32_t selected_record = 0;
  std::int32_t record_count = 0;
  std::int32_t columns_used = 0, rows_used = 0;
  std::int32_t fixed_rows = 1, fixed_columns = 1;

 private:
  const t_s_cell* cell_ptr(std::int32_t column, std::int32_t row) const {
    return has_cell(column, row) ? &cells_[static_cast<std::size_t>(column * rows_allocated + row)] : nullptr;
  }
  t_s_cell* cell_ptr(std::int32_t column, std::int32_t row) {
    return has_cell(column, row) ? &cells_[static_cast<std::size_t>(column * rows_allocated + row)] : nullptr;
  }
  // Used columns and rows, never beyond the allocated cells.
  std::int32_t used_columns() const;
  std::int32_t used_rows() const;
  // Width of the fixed columns: where the scrolled part starts.
  std::int32_t fixed_width() const;

  std::vector<t_s_cell> cells_;  // column-major, rows_allocated per column
  std::vector<t_s_cell> spare_row_;
  t_s_cell scratch_;
  const ball_pictures* pictures_ = nullptr;
  std::unique_ptr<surface> offscreen_;
};

}  // namespace tesmira

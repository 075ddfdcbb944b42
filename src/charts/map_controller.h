#pragma once
// The state of a scrolling number map (the distribution map of the
// comprehensive page, the trend maps of the more-charts page): which draw is
// shown first, which draw is highlighted, the horizontal pixel offset, the
// picks of the pick row 选号区 after the last draw, and what the two scroll
// bars and the mouse wheel do to them. The map's page draws its grid from
// this state; nothing here knows the history or the grid's cells.

#include <cstdint>
#include <utility>
#include <vector>

namespace tesmira {

class t_s_grid;

struct map_bar {
  std::int32_t min = 1, max = 1, position = 1, small_step = 1, large_step = 1;
  friend bool operator==(const map_bar&, const map_bar&) = default;
};

// How clicks behave on one map.
struct map_click_rules {
  enum class pick_mode {
    // One pick per column group: a click on another cell of the group moves
    // the pick, a click on the pick removes it (the more-charts maps).
    one_per_group,
    // Any column of a group flips on its own, up to pick_limit picks in all;
    // a click beyond the limit changes nothing (the distribution map).
    limited,
  };
  pick_mode picks = pick_mode::one_per_group;
  std::int32_t pick_limit = 0;  // limited mode: most picks at once
  // The more-charts maps highlight a draw for any button (the right one
  // also opens the menu); the distribution map for the left one only.
  bool any_button_highlights = true;
  // The distribution map picks with any button but the right one; the
  // more-charts maps with the left one only.
  bool middle_picks = false;
};

class map_controller {
 public:
  enum class button { left, right, middle };
  enum class menu { none, draw_row, pick_row };
  struct click_result {
    bool redraw = false;
    menu open = menu::none;
    friend bool operator==(const click_result&, const click_result&) = default;
  };

  map_controller() = default;
  explicit map_controller(map_click_rules rules) : rules_(rules) {}
  // The rules may follow the current kind (a pick limit of its main count).
  void set_rules(map_click_rules rules) { rules_ = rules; }

  // ---- layout, set by the page before each drawing ----
  // fixed_rows: header rows above the draws; visible_rows: data rows that fit
  // (the draws and the pick row).
  void set_layout(std::int32_t record_count, std::int32_t fixed_rows, std::int32_t visible_rows);
  // Column groups (first, last grid column) that take picks.
  void set_groups(std::vector<std::pair<std::int32_t, std::int32_t>> groups);
  // Total width of the grid and width of the image it is shown in.
  void set_widths(std::int32_t total_width, std::int32_t image_width);

  std::int32_t record_count() const { return record_count_; }
  std::int32_t fixed_rows() const { return fixed_rows_; }
  std::int32_t visible_rows() const { return visible_rows_; }

  // ---- the draws shown ----
  // The first record shown (1-based); chosen on the first drawing so that the
  // last draws and the pick row fill the map, kept afterwards.
  std::int32_t first_record();
  std::int32_t stored_first_record() const { return first_record_; }
  // The record of a grid row, 0 for the header rows and the rows after the last draw.
  std::int32_t record_of_row(std::int32_t grid_row) const;
  // The grid row of the pick row (the row after the last draw), whether shown or not.
  std::int32_t pick_grid_row() const { return fixed_rows_ + record_count_ - first_record_ + 1; }
  bool pick_row_shown() const;
  std::int32_t selected_record() const { return selected_record_; }
  bool highlighted(std::int32_t grid_row) const {
    return selected_record_ != 0 && record_of_row(grid_row) == selected_record_;
  }
  std::int32_t scroll_x() const { return scroll_x_; }

  // ---- scroll bars and the wheel ----
  // Vertical: records 1 .. count at the first record shown, large step 10.
  map_bar vertical_bar() const;
  // Horizontal: 1 .. (total width − image width + 30) when the grid is wider
  // than that, else 1 .. 1; small step 10, large step 50.
  map_bar horizontal_bar() const;
  // A bar moved by the user or by code.
  void vertical_moved(std::int32_t position);
  void horizontal_moved(std::int32_t position);
  // One draw later (+1) or earlier (−1), held at the ends; false when the
  // first record did not move (nothing to redraw). Used by the wheel and by
  // automatic scrolling.
  bool step(int direction);
  // A wheel turn towards the user (negative delta) shows later draws.
  bool wheel(int delta) { return delta == 0 ? false : step(delta < 0 ? 1 : -1); }

  // ---- picks ----
  bool picked(std::int32_t grid_col) const;
  const std::vector<std::int32_t>& picks() const { return picks_; }  // in picking order
  // The group (index) that holds a grid column, -1 for none.
  int group_of(std::int32_t grid_col) const;
  void clear_picks() { picks_.clear(); }
  void set_picks(std::vector<std::int32_t> columns) { picks_ = std::move(columns); }

  // A press on grid cell (col, row) from the grid's hit test; -1 for none.
  click_result click(button b, std::int32_t grid_col, std::int32_t grid_row);

  // Back to a fresh map: the last page, nothing highlighted, no offset, no picks.
  void reset();

 private:
  std::int32_t clamp_record(std::int32_t r) const;

  map_click_rules rules_;
  std::int32_t record_count_ = 0;
  std::int32_t fixed_rows_ = 1;
  std::int32_t visible_rows_ = 1;
  std::int32_t total_width_ = 0;
  std::int32_t image_width_ = 0;
  std::int32_t first_record_ = 0;  // 0 until the first drawing chooses it
  std::int32_t selected_record_ = 0;
  std::int32_t scroll_x_ = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> groups_;
  std::vector<std::int32_t> picks_;
};

// A map drawn on a trend grid. Before the rows are filled (after the grid's
// set_rect, which decides how many rows fit): the controller takes the
// grid's rows and the history's size, and the grid the first record, the
// highlighted draw and the offset its painter reads. After layout (which sets
// the grid's total width) the bars can be synchronised.
void map_take_layout(map_controller& m, const t_s_grid& g, std::int32_t records);
void map_show_on(map_controller& m, t_s_grid& g);
void map_take_widths(map_controller& m, const t_s_grid& g, std::int32_t image_width);

}  // namespace tesmira

#pragma once
// The omission table of the analysis pages: one row per draw of a stretch,
// one column per value (a number, a tail digit or a series value) in a chosen
// column order; a cell holds the value where the draw hits it and otherwise
// how many draws it has been missing. Six footer rows close it: the pick row
// 选号区 and five per-column statistics. The table is data; its grid asks it
// for the texts of the cells it shows and paints them with
// paint_omission_cell, so a table of thousands of rows costs one build and a
// screenful of painting.
//
// Grid layout: row 0 the header; rows 1 .. R the draws; R + 1 the pick row;
// R + 2 .. R + 6 出现次数, 最大遗漏, 平均遗漏, 上次遗漏, 本次遗漏. Columns: the
// page's leading text columns (issue, draw numbers, series value), the n value
// columns, then the page's trailing text columns.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/balls.h"
#include "platform/canvas.h"

namespace tesmira {

struct number_group_table;

// Largest, average and last omission of a column that no hit after the first
// row ended.
inline constexpr std::int32_t omission_never = 9999;

inline constexpr int omission_footer_rows = 6;
inline const std::array<const char*, omission_footer_rows> omission_footer_labels = {
    "选号区", "出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};

// The type filter of the 按类型显示 lists, by item index: 显示全部, 奇数, 偶数,
// 质数 (1 counts as prime), 合数, 0路, 1路, 2路. Any other index shows all.
bool passes_type_filter(int item, std::int32_t value);

// The band (1-based) of each of n column positions: with 常规顺序 the
// positions are cut into k equal zones (n div k wide, the last n mod k zones
// one wider); with any other order the bands are the number groups, a
// position taking the first group whose running end is not below it.
std::vector<std::int32_t> zone_bands(int n, int k);
std::vector<std::int32_t> group_bands(const number_group_table& groups, int n);

struct omission_table_input {
  // The value of each column, in column order.
  std::vector<std::int32_t> values;
  // Band of each column (zone_bands / group_bands); missing entries are band 1.
  std::vector<std::int32_t> bands;
  std::vector<std::string> lead_headers;   // header texts of the leading columns
  std::vector<std::string> trail_headers;  // and of the trailing ones
  struct row {
    std::vector<std::string> lead;   // texts of the leading columns (lead[0] the issue or 预测区)
    std::vector<std::string> trail;  // texts of the trailing columns
  };
  std::vector<row> rows;
  // The picture slice of a hit of value v in draw row `row` (0-based), or -1
  // when the draw does not hit v.
  std::function<int(int row, std::int32_t v)> hit_slice;
};

struct omission_table {
  enum footer : int { pick = 0, hit_count, largest, average, last, current };

  int lead_cols = 0;
  int trail_cols = 0;
  std::vector<std::int32_t> values;
  std::vector<std::int32_t> bands;
  std::vector<std::string> lead_headers, trail_headers;
  std::vector<omission_table_input::row> row_texts;
  // Draw row r, value column k at r * n + k: the omission count, or the hit
  // picture slice (>= 0) in slices.
  std::vector<std::int32_t> counts;
  std::vector<std::int8_t> slices;
  // Per draw row: the first value column with a hit, -1 when none.
  std::vector<std::int32_t> first_hit;
  // Per value column: the five statistics rows (hit_count .. current).
  std::array<std::vector<std::int32_t>, omission_footer_rows> stats;

  int value_count() const { return static_cast<int>(values.size()); }
  int draw_rows() const { return static_cast<int>(first_hit.size()); }
  int grid_cols() const { return lead_cols + value_count() + trail_cols; }
  int grid_rows() const { return 1 + draw_rows() + omission_footer_rows; }
  int pick_row() const { return draw_rows() + 1; }
  int first_value_col() const { return lead_cols; }
  // The value column (0-based) of a grid column, -1 outside them.
  int value_col(int grid_col) const {
    const int k = grid_col - lead_cols;
    return k >= 0 && k < value_count() ? k : -1;
  }
  bool is_hit(int row, int k) const { return slices[static_cast<std::size_t>(row * value_count() + k)] >= 0; }
  int hit_slice(int row, int k) const { return slices[static_cast<std::size_t>(row * value_count() + k)]; }
  std::int32_t count(int row, int k) const { return counts[static_cast<std::size_t>(row * value_count() + k)]; }
  std::int32_t band(int k) const {
    return k >= 0 && k < static_cast<int>(bands.size()) ? bands[static_cast<std::size_t>(k)] : 1;
  }

  // The text of any grid cell ("" outside the table).
  std::string text(int grid_col, int grid_row) const;
};

// Builds the table. A draw row's cell is the value on a hit; otherwise "1" in
// the first row or after a hit of the value in the row above, else the
// count above plus one, so counts start at the stretch, not at the start of
// the history. Statistics: a hit after the first row ends an omission (0 when
// the row above hit too); the average is the sum of omissions over the hit
// count, halves to even; a column with no ended omission shows omission_never
// as largest, average and last. 本次遗漏 is 0 on a hit in the last row, else
// the last row's count.
omission_table build_omission_table(omission_table_input in);

// The pick row's state, in one of the three ways the tables mark it.
class omission_picks {
 public:
  enum class kind {
    single,  // one value at most; a second value is refused until the first is unmarked
    toggle,  // any values, each flips on a left click
    cycle,   // each value steps 0 -> 1 -> 2 -> 3 -> 0; state s paints slice s - 1
  };
  enum class button { left, right, middle };
  enum class action { none, repaint_cell, repaint_row, open_menu };

  explicit omission_picks(kind k) : kind_(k) {}
  kind mode() const { return kind_; }
  // The state of a value: 0 not marked; 1 marked (1 .. 3 in cycle mode).
  int state(std::int32_t v) const;
  bool marked(std::int32_t v) const { return state(v) != 0; }
  // The picture slice of a marked value (given slice for single and toggle), -1 when unmarked.
  int slice(std::int32_t v, int marked_slice = 0) const;
  // The single mode's marked value, -1 for none.
  std::int32_t single_value() const;
  std::vector<std::int32_t> marked_values() const;
  void clear() { marks_.clear(); }
  // A click on the pick cell of value v. Single: left unmarks v or marks it
  // when nothing is marked; right clears every mark. Toggle: left flips v,
  // right asks for the pick menu. Cycle: left steps v, right clears.
  action click(button b, std::int32_t v);

 private:
  kind kind_;
  std::vector<std::pair<std::int32_t, int>> marks_;  // value, state (> 0), in marking order
};

// Colours and pictures of the tables' painter.
struct omission_paint_style {
  const ball_pictures* pictures = nullptr;
  // 0 球+数字, 1 球, 2 方块+数字, 3 方块: balls in 0 and 1, squares in 2 and 3,
  // the number over the picture in 0 and 2.
  int display_mode = 0;
  int type_filter = 0;  // item of 按类型显示
  // Text colours of the leading and trailing columns in the draw and pick rows.
  std::vector<color> lead_colours;
  std::vector<color> trail_colours;
  // The statistics rows' text colour (-1 leaves the canvas's).
  std::int64_t stats_text_colour = colors::black;
  // The slice that marks a pick in single and toggle mode.
  int pick_slice = 0;
  bool show_hit_lines = false;
};

inline constexpr color omission_header_colour = rgb(255, 203, 179);
inline constexpr color omission_stats_odd_colour = rgb(176, 240, 182);
inline constexpr color omission_stats_even_colour = rgb(236, 176, 240);
inline constexpr color omission_band_odd_colour = rgb(255, 219, 247);
inline constexpr color omission_band_even_colour = rgb(231, 239, 255);
inline constexpr color omission_hit_text_colour = rgb(252, 254, 216);
inline constexpr color omission_count_text_colour = rgb(53, 96, 142);

// Paints grid cell (grid_col, grid_row) of the table into cell: backgrounds,
// bands, pictures and the centred text.
void paint_omission_cell(canvas& cv, const omission_table& t, const omission_paint_style& style,
                         const omission_picks& picks, int grid_col, int grid_row, const rect& cell);

// Where the cells of a grid lie, taken from one cell seen on screen: every
// value column one column pitch (width + grid line) from the next, every row
// one row pitch, so cells scrolled out of view are placed as well.
struct uniform_cell_geometry {
  int anchor_col = 0, anchor_row = 0;
  rect anchor;
  int col_pitch = 0, row_pitch = 0;
  rect cell(int grid_col, int grid_row) const;
  point centre(int grid_col, int grid_row) const;
};

// The lines joining the hit of each draw row with the hit of the next one
// that touch the grid rows first_row .. last_row (those shown): from the row
// above the first to the row below the last, in grid (column, row) pairs.
struct hit_line {
  int from_col, from_row, to_col, to_row;
  friend bool operator==(const hit_line&, const hit_line&) = default;
};
std::vector<hit_line> hit_lines(const omission_table& t, int first_row, int last_row);
// Draws them in black, 1 pixel wide, centre to centre, cut to clip (the
// scrolled part of the grid, so no line crosses the fixed cells).
void draw_hit_lines(canvas& cv, const omission_table& t, const uniform_cell_geometry& g, int first_row, int last_row,
                    const rect& clip);

}  // namespace tesmira

#pragma once
// The red distribution map 红号分布图 without its widgets: one row per draw,
// one column per main number, a picture where the draw holds the number.
// 关联分布 grades each drawn cell by the runs and patterns it forms with its
// neighbours (the same draw, the next draw, the two diagonals), looking two
// draws back over 44 draws; 冷温热分布 colours every number by its class
// before the draw. The map is filled into a trend grid of 52 columns and 40
// rows from the draw store and the map's controller (first draw shown,
// highlighted draw, offset, the picks of the pick row 选号区); the page only
// paints the grid.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace tesmira {

struct app_context;
class map_controller;
class t_s_grid;

inline constexpr std::int32_t map_grid_columns = 52;
inline constexpr std::int32_t map_grid_rows = 40;
inline constexpr std::int32_t map_fixed_rows = 2;
// Number columns 2 .. 51: a kind with more numbers shows its first 50.
inline constexpr std::int32_t map_most_numbers = map_grid_columns - 2;
// Rows 1 .. 44 of the analysed stretch are graded (row 0 stays empty).
inline constexpr std::int32_t map_graded_rows = 44;
inline constexpr std::int32_t map_hit_rows = map_graded_rows + 1;

inline constexpr color map_row0_colour = rgb(29, 108, 103);
inline constexpr color map_row1_colour = rgb(2, 122, 185);
inline constexpr color map_border_colour = rgb(163, 204, 207);
inline constexpr color map_coldhot_draw_colour = rgb(65, 65, 65);
inline constexpr color map_hot_colour = rgb(255, 0, 0);
inline constexpr color map_warm_colour = rgb(0, 0, 255);
inline constexpr color map_cold_colour = rgb(0, 128, 0);

// The items of cb_fbd in their order: the two run gradings, the ten
// patterns (pattern p is item p + 1), and no grading.
enum map_item : int {
  map_item_pairs_and_runs = 0,  // 标识二个以上连号,重号,斜连号
  map_item_runs_only = 1,       // 标识三个以上连号,重号,斜连号
  map_item_first_pattern = 2,   // 连号
  map_item_last_pattern = 11,   // 三角
  map_item_none = 12,           // 取消标识
  map_item_count = 13
};
const std::array<const char*, map_item_count>& map_item_texts();
inline constexpr int map_pattern_of(int item) { return item - 1; }

// A grid of flags or marks over the analysed stretch: rows 0 .. 44, numbers
// 1 .. n (the k-th number of the kind, whatever its lowest number is).
// Anything outside reads 0, so the pattern rules need no bounds checks.
class map_cells {
 public:
  explicit map_cells(int numbers);
  int numbers() const { return numbers_; }
  std::uint8_t at(int row, int k) const {
    return row >= 0 && row < map_hit_rows && k >= 1 && k <= numbers_ ? cells_[index(row, k)] : 0;
  }
  void set(int row, int k, std::uint8_t v) {
    if (row >= 0 && row < map_hit_rows && k >= 1 && k <= numbers_) cells_[index(row, k)] = v;
  }
  friend bool operator==(const map_cells&, const map_cells&) = default;

 private:
  std::size_t index(int row, int k) const { return static_cast<std::size_t>(row * (numbers_ + 1) + k); }
  int numbers_;
  std::vector<std::uint8_t> cells_;
};

// Run marks of rows 1 .. 44 of a hit map: 2 (strong) for a drawn cell in a
// run of three or more along a row, a column or either diagonal; 1 (weak)
// for one that only forms pairs; 0 for any other.
enum run_mark : std::uint8_t { run_plain = 0, run_weak = 1, run_strong = 2 };
map_cells mark_runs(const map_cells& hits);
// Marks (1) of the drawn cells that belong to at least one occurrence of
// pattern 1 .. 10; any other pattern marks nothing.
map_cells mark_pattern(const map_cells& hits, int pattern);
// The picture slice of a drawn cell in 关联分布 for a cb_fbd item, from the
// cell's run mark and pattern mark.
std::uint8_t map_slice(int item, std::uint8_t run, std::uint8_t pattern);

// The draw column's text: the main numbers as entered, two digits and a
// blank each, then "- " and the special numbers the same way when the kind
// has them.
std::string map_draw_text(const std::vector<std::int32_t>& mains, const std::vector<std::int32_t>& specials);
// The text column 1 is sized for, in the image's font.
inline constexpr const char* map_draw_width_text = "    01 02 03 04 05 06 | 07    ";

struct map_look {
  bool coldhot = false;          // 冷温热分布 (else 关联分布)
  int item = map_item_pairs_and_runs;
  std::uint8_t display_mode = 0;  // 0 球+数字, 1 球, 2 方块+数字, 3 方块
  std::int32_t draw_column_width = 150;
};

// Fills the grid for the image's size: the columns and headers, the draws
// from the controller's first record on, the pick row when it fits; the
// controller takes the layout, and the grid the first record, highlight and
// offset. Leaves the store's cursor on the first record shown (the chart
// tabs draw from there); on an empty history, where it was.
void fill_distribution_map(app_context& ctx, t_s_grid& g, map_controller& m, const map_look& look,
                           std::int32_t image_width, std::int32_t image_height);

// The numbers picked in the pick row, in column order.
std::vector<std::int32_t> map_picked_numbers(const app_context& ctx, const map_controller& m);

}  // namespace tesmira

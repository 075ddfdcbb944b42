#pragma once
// The three chart tabs of the more-charts page without their widgets: the
// code colours its shape grid shares, the style list of the field chart and
// its matrix files, and the charts 特性分布, 扩展图表 and 田野走势图 filled into
// a trend grid of 92 columns and 40 rows from the draw store and the chart's
// map controller (first draw shown, highlighted draw, offset, the picks of
// the pick row 选号区). The page only paints the grid.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace tesmira {

struct app_context;
class map_controller;
class t_s_grid;

inline constexpr std::int32_t moredb_grid_columns = 92;
inline constexpr std::int32_t moredb_grid_rows = 40;

inline constexpr color moredb_row0_colour = rgb(29, 108, 103);
inline constexpr color moredb_header_colour = rgb(2, 122, 185);
inline constexpr color moredb_border_colour = rgb(163, 204, 207);

// Background of a code cell of 综合形态, by the code 0 .. 9.
const std::array<color, 10>& moredb_code_colors();

// --- the field chart's styles and matrices --------------------------------------------

// app_dir + "save/tyzsdstyle.txt".
std::string field_style_file(const std::string& app_dir);
// "田野走势图1" .. "田野走势图10".
std::vector<std::string> default_field_styles();
// The style names, one a line; the file is written with the default lines
// first when it is missing (its folder made when needed). When it cannot be
// made the default lines are the list all the same (the start has told the
// user that the folder cannot be written); io_error when the file is there
// but cannot be read.
std::vector<std::string> load_field_styles(const std::string& app_dir);

// app_dir + "save/mb_tyd" + n + ".jz" (n = -1 for a typed style name).
std::string field_matrix_file(const std::string& app_dir, int n);

// Matrix column c, row r at c * 10 + r; 99 an empty cell.
struct field_matrix {
  std::array<std::uint8_t, 100> cells{};
  std::int32_t columns = 6;
  std::int32_t rows = 6;
  std::string name;

  std::uint8_t at(int column, int row) const { return cells[static_cast<std::size_t>(column * 10 + row)]; }
  // The first matrix column holding x, the last column when none does.
  int column_of(std::int32_t x) const;
};

// The lines of a new matrix file: the style's name, 6, 6, then 01 .. 36 six to a line.
std::vector<std::string> default_field_matrix_lines(const std::string& name);

struct field_matrix_result {
  bool ok = false;
  field_matrix matrix;
  std::string message;
};
// Reads the style's matrix file, creating it with the default lines first
// when it is missing (used from memory when it cannot be made, as above). A
// file that cannot be a matrix is refused with a message; io_error when it is
// there but cannot be read.
field_matrix_result load_field_matrix(const std::string& app_dir, int n, const std::string& style_name);

// --- the charts ----------------------------------------------------------------------

enum class feature_view { tail, odd_even, prime_composite };
enum class extend_view { counts, zones, sums };

// The most count values a group of 扩展图表 has columns for (0 .. 6); a
// larger value is shown in the last column with its own number as text.
inline constexpr std::int32_t extend_top_value = 6;
// The bin of a main-number sum in 和值分布: 0 up to 40, 7 above 160.
int sum_bin(std::int32_t sum);
// The numbers text of a draw in 扩展图表 and the text its column is sized for.
std::string extend_draw_text(const std::vector<std::int32_t>& mains, const std::vector<std::int32_t>& specials);
inline constexpr const char* extend_draw_width_text = "   01 02 03 04 05 06 | 07   ";

// What a chart needs besides the history.
struct chart_request {
  std::int32_t image_width = 0;
  std::int32_t image_height = 0;
  std::int32_t draw_column_width = 150;  // 扩展图表's 开奖号 column
};

// Empty when the chart was filled; else why the kind or the matrix does not
// fit the grid (the grid is left empty).
std::string fill_feature_chart(app_context& ctx, t_s_grid& g, map_controller& m, feature_view view,
                               const chart_request& r);
std::string fill_extend_chart(app_context& ctx, t_s_grid& g, map_controller& m, extend_view view, int zones,
                              const chart_request& r);
std::string fill_field_chart(app_context& ctx, t_s_grid& g, map_controller& m, const field_matrix& matrix, bool tail,
                             const chart_request& r);

// Whether the field chart of this matrix fits the grid for the current kind
// (empty), else the message that refuses it.
std::string field_chart_fits(const app_context& ctx, const field_matrix& matrix);

}  // namespace tesmira

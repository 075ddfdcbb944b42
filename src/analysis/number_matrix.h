#pragma once
// The number matrix 行列式 without its widgets: the layout in force (which
// number each of the 100 cells shows), the natural and the random layouts,
// the layout files *.jz and their names, and the editor's cell texts.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmira {

inline constexpr int matrix_cell_count = 100;
// A cell that shows no number.
inline constexpr std::uint8_t matrix_empty_cell = 99;
// The most values a cell may hold, in the files as on screen.
inline constexpr int matrix_value_max = 99;
// The built-in layouts k = 1 .. 10 of cb_sort (item 0 is the natural one).
inline constexpr int builtin_layout_count = 10;

inline constexpr std::string_view natural_layout_name = "常规行列式";
inline constexpr std::string_view custom_layout_name = "自定义行列式";
inline constexpr std::string_view random_layout_name = "随机行列式";

// matrix_layout with matrix_geometry's columns and rows: the first
// columns x rows cells, row-major, are shown.
struct number_matrix {
  std::array<std::uint8_t, matrix_cell_count> cells{};
  std::int32_t columns = 6;
  std::int32_t rows = 6;
  std::string name;

  std::uint8_t cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
  int shown_cells() const { return columns * rows; }
};

// Cell k holds k + 1 for all 100 cells.
number_matrix natural_matrix(int columns, int rows);

// 产生随机顺序: every cell back to k + 1, then each of the first n =
// columns x rows positions in turn swapped with a position drawn from
// 0 .. n - 1 by `below(n)`; the first n cells hold a permutation of 1 .. n
// and the others keep their natural numbers.
void shuffle_matrix(number_matrix& m, const std::function<int(int n)>& below);

// --- *.jz files -------------------------------------------------------------------

// The lines of a layout file: name, columns, rows, then one line per row of
// two-digit cells each followed by a blank.
std::vector<std::string> jz_lines(const number_matrix& m);

// A layout file's lines read back. A file whose size or cells cannot be a
// matrix (no whole number of columns or rows, more than 100 cells, a cell
// that is no number of 0 .. 99, fewer cells than the size needs) is refused
// with a message naming the file.
struct jz_read_result {
  bool ok = false;
  number_matrix matrix;
  std::string message;
};
jz_read_result parse_jz(const std::vector<std::string>& lines, const std::string& path);

// Reads the file (io_error when it cannot be read) and checks it as above.
jz_read_result read_jz_file(const std::string& path);
// Writes it atomically (io_error on failure).
void write_jz_file(const std::string& path, const std::vector<std::string>& lines);

// app_dir + "save/inthns<k>.jz".
std::string builtin_layout_path(const std::string& app_dir, int k);
// app_dir + "save/hnssort.txt".
std::string layout_name_file_path(const std::string& app_dir);


// --- the matrix editor -------------------------------------------------------------

// The text of an editor box as a file cell: "空" is 99, a one-character text
// gets a leading "0", a longer one keeps its last two characters.
std::string editor_cell_text(std::string_view text);

// The editor's design: name, size and the texts of its boxes row by row
// (texts[r][c]); what the file holds and the matrix the page shows are both
// made from it.
struct matrix_design {
  std::string name;
  std::int32_t columns = 6;
  std::int32_t rows = 6;
  std::vector<std::vector<std::string>> texts;
};
std::vector<std::string> design_lines(const matrix_design& d);
// The design as the layout in force: cells inside the size from the boxes
// (every other cell keeps what `base` holds there).
number_matrix design_matrix(const matrix_design& d, const number_matrix& base);

}  // namespace tesmira

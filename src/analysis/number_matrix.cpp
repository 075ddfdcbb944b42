/*
 * Makes number layouts in natural or shuffled order, converts them to and from the lines of layout
 * files, and turns the editor's box texts into both a file and a layout. Cells are stored row by
 * row in one array of 100, and columns and rows decide how many leading cells are shown. parse_jz
 * starts from the natural layout and overwrites it with the file's values, while design_matrix
 * starts from a given layout. Both editor paths use editor_cell_text, so the saved file and the
 * shown matrix read a box alike.
 */
#include "analysis/number_matrix.h"

#include <algorithm>
#include <cctype>

#include "platform/conversion.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

std::string two_digits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Whitespace-separated tokens of the cell lines.
std::vector<std::string_view> tokens_of(const std::vector<std::string>& lines, std::size_t from) {
  // The views point into the strings of `lines`, which must stay alive and unchanged while the
  // tokens are used.
  std::vector<std::string_view> out;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    std::size_t p = 0;
    // isspace is undefined for negative values, so the bytes of non-ASCII text are cast to
    // unsigned char first.
    while (p < line.size()) {
      while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
      const std::size_t start = p;
      while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p]))) ++p;
      if (p > start) out.push_back(line.substr(start, p - start));
    }
  }
  return out;
}

// Builds a fresh result with ok false, so values already read from a bad file do not reach the
// caller.
jz_read_result refused(const std::string& path, const std::string& why) {
  jz_read_result r;
  r.message = "行列式文件" + path + "不能载入：" + why;
  return r;
}

}  // namespace

number_matrix natural_matrix(int columns, int rows) {
  number_matrix m;
  // All 100 cells are filled whatever the size, so a later, larger size finds numbers there as
  // well.
  for (int k = 0; k < matrix_cell_count; ++k) m.cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
  m.columns = columns;
  m.rows = rows;
  m.name = std::string(natural_layout_name);
  return m;
}

// Resetting first makes the result independent of the earlier order, and swaps alone can neither
// lose nor repeat a number. The name is left as it was.
void shuffle_matrix(number_matrix& m, const std::function<int(int n)>& below) {
  for (int k = 0; k < matrix_cell_count; ++k) m.cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
  const int n = std::clamp(m.columns * m.rows, 0, matrix_cell_count);
  for (int p = 0; p < n; ++p) {
    // An out-of-range answer from `below` is pulled into 0 .. n - 1, which keeps the swap among
    // the shown cells. With n = 0 the loop does not run, so the clamp has no inverted range.
    const int q = std::clamp(below(n), 0, n - 1);
    std::swap(m.cells[static_cast<std::size_t>(p)], m.cells[static_cast<std::size_t>(q)]);
  }
}

// A 2 x 2 natural matrix gives its name, "2", "2", "01 02 " and "03 04 ".
std::vector<std::string> jz_lines(const number_matrix& m) {
  std::vector<std::string> lines = {m.name, std::to_string(m.columns), std::to_string(m.rows)};
  for (int r = 0; r < m.rows; ++r) {
    std::string line;
    for (int c = 0; c < m.columns; ++c) line += two_digits(m.cell(r, c)) + " ";
    lines.push_back(line);
  }
  return lines;
}

// The checks build on each other: three lines, whole-number sizes, a size within 100 cells, enough
// tokens, then each value. A refusal is returned, not thrown.
jz_read_result parse_jz(const std::vector<std::string>& lines, const std::string& path) {
  if (lines.size() < 3) return refused(path, "文件不完整，缺少列数或行数。");
  const auto columns = try_to_int(trimmed_view(lines[1]));
  const auto rows = try_to_int(trimmed_view(lines[2]));
  if (!columns || !rows) return refused(path, "列数或行数不是整数。");
  // The product is widened first: 50000 x 50000 does not fit in 32 bits and could wrap to a value
  // that passes. After this test the plain product below is at most 100.
  if (*columns < 1 || *rows < 1 || *columns * static_cast<std::int64_t>(*rows) > matrix_cell_count)
    return refused(path, "列数×行数须在1到100个格子之内。");
  const int needed = *columns * *rows;
  // Line breaks count as any other whitespace, so the cells need not be arranged one matrix row to
  // a line.
  const std::vector<std::string_view> cells = tokens_of(lines, 3);
  if (static_cast<int>(cells.size()) < needed) return refused(path, "号码个数少于列数×行数。");
  jz_read_result r;
  // Cells past the size keep their natural numbers, as after the natural layout.
  r.matrix = natural_matrix(*columns, *rows);
  r.matrix.name = lines[0];
  // At most 100 values are read; anything after them is no part of the matrix.
  const int take = std::min<int>(static_cast<int>(cells.size()), matrix_cell_count);
  for (int k = 0; k < take; ++k) {
    const auto v = try_to_int(cells[static_cast<std::size_t>(k)]);
    if (!v || *v < 0 || *v > matrix_value_max) return refused(path, "号码须是0到99的整数。");
    r.matrix.cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(*v);
  }
  r.ok = true;
  return r;
}

jz_read_result read_jz_file(const std::string& path) { return parse_jz(read_gbk_lines(path), path); }

void write_jz_file(const std::string& path, const std::vector<std::string>& lines) { write_gbk_lines(path, lines); }

std::string builtin_layout_path(const std::string& app_dir, int k) {
  return app_dir + "save/inthns" + std::to_string(k) + ".jz";
}

std::string layout_name_file_path(const std::string& app_dir) { return app_dir + "save/hnssort.txt"; }

// The test for "空" comes before the length rules, which would otherwise treat its bytes as
// ordinary characters. Length is counted in bytes: "7" gives "07", "123" gives "23", and an empty
// text stays empty.
std::string editor_cell_text(std::string_view text) {
  if (text == "空") return "99";
  if (text.size() == 1) return "0" + std::string(text);
  if (text.size() > 2) return std::string(text.substr(text.size() - 2));
  return std::string(text);
}

// The texts must cover rows x columns boxes, since they are indexed without a check.
std::vector<std::string> design_lines(const matrix_design& d) {
  std::vector<std::string> lines = {d.name, std::to_string(d.columns), std::to_string(d.rows)};
  for (int r = 0; r < d.rows; ++r) {
    std::string line;
    for (int c = 0; c < d.columns; ++c) {
      const std::string& t = d.texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      line += editor_cell_text(t) + " ";
    }
    lines.push_back(line);
  }
  return lines;
}

// Columns x rows may not exceed 100 and the texts must cover that size, as neither is checked
// before indexing.
number_matrix design_matrix(const matrix_design& d, const number_matrix& base) {
  number_matrix m = base;
  m.name = d.name;
  m.columns = d.columns;
  m.rows = d.rows;
  for (int r = 0; r < d.rows; ++r) {
    for (int c = 0; c < d.columns; ++c) {
      const std::string cell = editor_cell_text(d.texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      const auto v = try_to_int(cell);
      // A text that is no number of 0 .. 99, such as "ab" or "-5", becomes the empty cell instead
      // of refusing the whole design as parse_jz would.
      m.cells[static_cast<std::size_t>(r * d.columns + c)] =
          static_cast<std::uint8_t>(v && *v >= 0 && *v <= matrix_value_max ? *v : matrix_empty_cell);
    }
  }
  return m;
}

}  // namespace tesmira

#pragma once
// The three data tables of 常规数据表 without their widgets: every draw of
// draw_store, the forecast row included (as 预测区), one row each, with
// standard indicators of the draw as text.
//   数据表1: the numbers and 22 structural indicators;
//   数据表2: the numbers and seven zone and remainder ratios;
//   数据表3: the cold/warm/hot classes of each draw's numbers.
// A table is data: its grid asks it for the texts of the cells it shows.

#include <cstdint>
#include <string>
#include <vector>

namespace tesmira {

struct app_context;

struct data_table {
  // How a column's cells other than the header are written.
  enum class column_kind : std::uint8_t { issue, main_number, special_number, other };

  int cols = 0;
  int fixed_cols = 1;
  // Row 0 the header, then one row per record; row-major, cols per row.
  std::vector<std::string> cells;
  std::vector<column_kind> kinds;
  // The text whose width a column takes ("" keeps the grid's default).
  std::vector<std::string> width_texts;
  // Whether the number columns are coloured (tables 1 and 2; table 3 is all black).
  bool coloured = true;

  int rows() const { return cols == 0 ? 0 : static_cast<int>(cells.size()) / cols; }
  const std::string& cell(int c, int r) const;
};

// The headers of the issue and number columns: "期数", the main group name
// followed by 1 .. main_count, then the special group name alone (one special
// number), followed by 1 .. special_count (more), or nothing (none).
std::vector<std::string> number_headers(const app_context& ctx);

// The tables over every record of ctx.draw_store, first to last. The cursor
// is where it was afterwards.
data_table build_data_table1(app_context& ctx);
data_table build_data_table2(app_context& ctx);
data_table build_data_table3(app_context& ctx);

}  // namespace tesmira

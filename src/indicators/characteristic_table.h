#pragma once
// The table of the tab 特性图表: every draw of a stretch with its series value
// sorted into the classes of a row of components (尾号, 奇偶, 质合, 小大, k区,
// 除k余数), one grid column per class, the value's class marked by its label.
// The component list is the shared component table the dialog 组件 builds.
//
// Grid layout: row 0 "期号", "指标值" and each component's name over its
// class columns; row 1 the class labels; rows 2 .. R + 1 the draws; row R + 2
// the pick row 选号区. A component's classes take the grid columns
// first_column + 1 .. first_column + classes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charts/omission_table.h"
#include "core/balls.h"
#include "core/shell_state.h"
#include "platform/canvas.h"

namespace tesmira {

struct app_context;

using component_entry = shell_state::component_entry;

// The class count of a component name the dialog knows (30 of them), 0 for
// any other name.
int component_class_count(std::string_view name);
// Its class labels in column order (empty for an unknown name).
std::vector<std::string> component_class_labels(std::string_view name);

// The dialog's two lists as they start: in use, and usable.
std::vector<std::string> default_components_in_use();
std::vector<std::string> default_components_usable();

// The table in list order: first column 1, each next one after the classes
// of the one before. Unknown names are left out.
std::vector<component_entry> component_table_of(const std::vector<std::string>& names);

// The class (0-based, in column order) that value a falls into under a
// component over the analysed range low .. high, or -1 when it names none: a
// value above the range has no zone, and a negative value's tail or remainder
// names no column.
int component_class_of(const component_entry& e, std::int32_t low, std::int32_t high, std::int32_t a);

// One flag per class column (index = grid column - 2).
inline constexpr int characteristic_pick_capacity = 500;
using characteristic_picks = std::array<std::uint8_t, characteristic_pick_capacity>;

struct characteristic_table {
  std::vector<component_entry> components;
  struct row {
    std::int32_t issue = 0;
    std::int32_t value = 0;
    std::vector<std::int16_t> classes;  // per component, -1 for none
  };
  std::vector<row> rows;
  // Per grid column: its component (index into components), -1 for columns 0, 1.
  std::vector<std::int32_t> column_component;
  // Per grid column: its class label ("" for columns 0, 1).
  std::vector<std::string> column_label;
  // Values that fell into no class of a tail or remainder component (negative
  // values): left unmarked there.
  int unmarked_values = 0;
  // The stretch's start lay after its end: no draw rows.
  bool reversed = false;

  int col_count() const { return static_cast<int>(column_component.size()); }
  int row_count() const { return static_cast<int>(rows.size()) + 3; }
  int pick_row() const { return static_cast<int>(rows.size()) + 2; }
  // Component of a grid column and the column's class within it (-1 when none).
  int component_at(int grid_col) const;
  int class_at(int grid_col) const;
  std::string text(int grid_col, int grid_row) const;
};

// The header, label and pick rows of the components without any draw (an
// empty history).
characteristic_table characteristic_columns(const std::vector<component_entry>& components);

// The table over the draws of from_issue .. to_issue (the window's issue
// lists; an issue that no draw has stands for the cursor's draw), the values
// read from the analysed series through series_of. The cursor stays.
characteristic_table build_characteristic_table(app_context& ctx, const std::vector<component_entry>& components,
                                                std::int32_t low, std::int32_t high, std::int32_t from_issue,
                                                std::int32_t to_issue);

// What the status text adds for the table ("" when nothing is to be said).
std::string characteristic_note(const characteristic_table& t);

// Colours of the table's painter.
inline constexpr color characteristic_name_colour = rgb(255, 169, 128);
inline constexpr color characteristic_label_colour = rgb(255, 203, 179);
inline constexpr color characteristic_issue_colour = rgb(0, 0, 255);
inline constexpr color characteristic_value_colour = rgb(223, 95, 245);
// The bands and the hit text are those of the omission tables.
inline constexpr color characteristic_odd_band = omission_band_odd_colour;
inline constexpr color characteristic_even_band = omission_band_even_colour;
inline constexpr color characteristic_mark_text = omission_hit_text_colour;

struct characteristic_paint_style {
  const ball_pictures* pictures = nullptr;
  int display_mode = 0;  // 0 球+数字, 1 球, 2 方块+数字, 3 方块
  int col_pitch = 21;    // one class column's width plus the grid line
};

// Whether header cell (grid_col, grid_row) and the one to its right are one
// heading: row 0, both columns of one component. The grid draws no line
// between them, so a name reads whole over the columns it heads.
bool characteristic_heading_joins(const characteristic_table& t, int grid_col, int grid_row);

// Paints grid cell (grid_col, grid_row) into cell. A component's name in row
// 0 is centred over all of its class columns.
void paint_characteristic_cell(canvas& cv, const characteristic_table& t, const characteristic_paint_style& style,
                               const characteristic_picks& picks, int grid_col, int grid_row, const rect& cell);

}  // namespace tesmira

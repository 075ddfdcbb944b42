/*
 * Sorts each value of an indicator series into classes such as tail, parity or zone, and lays them
 * out as a grid with one column per class. A component's name is its only key: shape_of turns it
 * into a kind and a class count, from which the labels, columns and classes follow. Columns are
 * laid out first, then a row per issue stores one class for each component, and the text and paint
 * functions read the finished table. A class of -1 means that the component marks no column on
 * that row.
 */
#include "indicators/characteristic_table.h"

#include <algorithm>

#include "charts/series_window.h"
#include "core/app_context.h"
#include "core/indicators.h"
#include "core/series.h"
#include "core/zones.h"
#include "platform/grid_cell_text.h"

namespace tesmira {

namespace {

enum class component_kind { none, tail, parity, prime, size, zone, remainder };

// k is the number of classes, and for tail and remainder also the divisor.
struct component_shape {
  component_kind kind = component_kind::none;
  int k = 0;
};

std::string chinese(int n) {
  std::string s;
  num_chinese(n, s);
  return s;
}

component_shape shape_of(std::string_view name) {
  // Built once: every draw row asks for the shape of every component.
  static const std::vector<std::pair<std::string, component_shape>> known = [] {
    std::vector<std::pair<std::string, component_shape>> out = {{"尾号", {component_kind::tail, 10}},
                                                                {"奇偶", {component_kind::parity, 2}},
                                                                {"质合", {component_kind::prime, 2}},
                                                                {"小大", {component_kind::size, 2}}};
    // The upper limit of 15 matches the bounds array of 16 in zone_of, whose places 1 .. k are
    // used.
    for (int k = 3; k <= 15; ++k) {
      out.push_back({chinese(k) + "区", {component_kind::zone, k}});
      out.push_back({"除" + chinese(k) + "余数", {component_kind::remainder, k}});
    }
    return out;
  }();
  // The match is exact; an unknown name yields kind none, which gives no classes and no labels.
  for (const auto& [n, shape] : known)
    if (n == name) return shape;
  return {};
}

// The zone (1-based) of a among k zones of low .. high; 0 above the last.
int zone_of(int k, std::int32_t low, std::int32_t high, std::int32_t a) {
  std::array<std::int32_t, 16> b{};
  zone_split(k, low, high, b);
  // The first upper bound that reaches a decides, so a value below low counts in zone 1.
  for (int j = 1; j <= k; ++j)
    if (b[static_cast<std::size_t>(j)] >= a) return j;
  return 0;
}

}  // namespace

int component_class_count(std::string_view name) {
  const component_shape s = shape_of(name);
  return s.kind == component_kind::none ? 0 : s.k;
}

std::vector<std::string> component_class_labels(std::string_view name) {
  const component_shape s = shape_of(name);
  switch (s.kind) {
    case component_kind::parity: return {"奇", "偶"};
    case component_kind::prime: return {"质", "合"};
    case component_kind::size: return {"小", "大"};
    case component_kind::zone: {
      std::vector<std::string> out;
      for (int j = 1; j <= s.k; ++j) out.push_back(chinese(j));
      return out;
    }
    case component_kind::tail:
    case component_kind::remainder: {
      std::vector<std::string> out;
      for (int d = 0; d < s.k; ++d) out.push_back(std::to_string(d));
      return out;
    }
    case component_kind::none: break;
  }
  return {};
}

std::vector<std::string> default_components_in_use() {
  return {"尾号", "奇偶", "质合", "小大", "三区", "四区", "除三余数", "除四余数"};
}

std::vector<std::string> default_components_usable() {
  std::vector<std::string> out;
  for (int k = 5; k <= 15; ++k) out.push_back(chinese(k) + "区");
  for (int k = 5; k <= 15; ++k) out.push_back("除" + chinese(k) + "余数");
  return out;
}

// first_column counts from the indicator value's column: 尾号 gets 1 with 10 classes, 奇偶 then gets
// 11, and its two classes stand in grid columns 12 and 13.
std::vector<component_entry> component_table_of(const std::vector<std::string>& names) {
  std::vector<component_entry> out;
  std::int32_t next = 1;
  for (const std::string& n : names) {
    const int classes = component_class_count(n);
    // An unknown name is left out and uses up no columns.
    if (classes == 0) continue;
    out.push_back({n, classes, next});
    next += classes;
  }
  return out;
}

int component_class_of(const component_entry& e, std::int32_t low, std::int32_t high, std::int32_t a) {
  const component_shape s = shape_of(e.name);
  switch (s.kind) {
    case component_kind::tail:
    case component_kind::remainder: {
      // A negative value's remainder carries its sign and names no column.
      const std::int32_t d = a % s.k;
      return d >= 0 ? d : -1;
    }
    // Testing against 0 rather than 1 keeps negative odd values odd, since -3 % 2 is -1.
    case component_kind::parity: return a % 2 != 0 ? 0 : 1;
    case component_kind::prime: return zb_is_prime(a) == 1 ? 0 : 1;
    case component_kind::size: {
      std::array<std::int32_t, 3> b{};
      zone_split(2, low, high, b);
      // b[1] is the upper end of the lower half; a value equal to it is still 小.
      return a > b[1] ? 1 : 0;
    }
    // zone_of gives 0 above the last zone, which becomes -1 here.
    case component_kind::zone: return zone_of(s.k, low, high, a) - 1;
    case component_kind::none: break;
  }
  return -1;
}

int characteristic_table::component_at(int grid_col) const {
  return grid_col >= 0 && grid_col < col_count() ? column_component[static_cast<std::size_t>(grid_col)] : -1;
}

int characteristic_table::class_at(int grid_col) const {
  const int c = component_at(grid_col);
  // The inverse of the layout in characteristic_columns: column 12 of a component with
  // first_column 11 is class 0.
  return c < 0 ? -1 : grid_col - components[static_cast<std::size_t>(c)].first_column - 1;
}

std::string characteristic_table::text(int grid_col, int grid_row) const {
  if (grid_col < 0 || grid_col >= col_count() || grid_row < 0 || grid_row >= row_count()) return {};
  const int comp = component_at(grid_col);
  const int cls = class_at(grid_col);
  auto label = [&] { return column_label[static_cast<std::size_t>(grid_col)]; };
  if (grid_row == 0) {
    if (grid_col == 0) return "期号";
    if (grid_col == 1) return "指标值";
    return components[static_cast<std::size_t>(comp)].name;
  }
  if (grid_row == 1) return comp < 0 ? std::string() : label();
  if (grid_row == pick_row()) {
    if (grid_col == 0) return "选号区";
    return comp < 0 ? std::string() : label();
  }
  // Rows 0 and 1 are headings, so issue rows start at grid row 2.
  const row& r = rows[static_cast<std::size_t>(grid_row - 2)];
  if (grid_col == 0) return r.issue == 9999999 ? "预测区" : std::to_string(r.issue);
  if (grid_col == 1) return std::to_string(r.value);
  // At most one column of each component shows its label on a row; a stored -1 equals no column's
  // class and leaves them all empty.
  return r.classes[static_cast<std::size_t>(comp)] == cls ? label() : std::string();
}

characteristic_table characteristic_columns(const std::vector<component_entry>& components) {
  characteristic_table t;
  t.components = components;
  // Columns from the entries as they stand; an entry whose columns would
  // overlap the ones before is placed after them, so that no column belongs
  // to two components and every column has a pick flag.
  t.column_component = {-1, -1};
  t.column_label = {"", ""};
  for (std::size_t i = 0; i < t.components.size(); ++i) {
    component_entry& e = t.components[i];
    // 15 is the most classes any known component has.
    e.classes = std::clamp<std::int32_t>(e.classes, 0, 15);
    // After 尾号 the grid has 12 columns, so an entry claiming first_column 5 is moved to 11 and its
    // classes begin at column 12.
    e.first_column = std::max<std::int32_t>(e.first_column, t.col_count() - 1);
    // Pick flags are indexed by grid column - 2, so the last column may be at most
    // characteristic_pick_capacity + 1. The first entry that does not fit is dropped with all
    // entries after it.
    if (e.first_column + 1 + e.classes > characteristic_pick_capacity + 2) {
      t.components.resize(i);
      break;
    }
    t.column_component.resize(static_cast<std::size_t>(e.first_column + 1), -1);
    t.column_label.resize(static_cast<std::size_t>(e.first_column + 1));
    // Classes beyond the labels known for the name get an empty label.
    const std::vector<std::string> labels = component_class_labels(e.name);
    for (int c = 0; c < e.classes; ++c) {
      t.column_component.push_back(static_cast<std::int32_t>(i));
      t.column_label.push_back(c < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(c)] : "");
    }
  }
  return t;
}

characteristic_table build_characteristic_table(app_context& ctx, const std::vector<component_entry>& components,
                                                std::int32_t low, std::int32_t high, std::int32_t from_issue,
                                                std::int32_t to_issue) {
  characteristic_table t = characteristic_columns(components);
  t_s_dm& ds = ctx.draw_store;
  const std::int32_t f = std::max<std::int32_t>(record_of_issue(ds, from_issue), 1);
  const std::int32_t l = record_of_issue(ds, to_issue);
  // The table goes back with its headings but no rows, and reversed lets characteristic_note tell
  // why.
  if (l < f) {
    t.reversed = true;
    return t;
  }
  const std::vector<std::int32_t> values = series_of(ctx, "test", f, l);
  t.rows.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    characteristic_table::row r;
    // values[i] belongs to record f + i, as the series was taken from f to l.
    r.issue = ds.record(f + static_cast<int>(i))[0];
    r.value = values[i];
    bool unmarked = false;
    for (const component_entry& e : t.components) {
      const int cls = component_class_of(e, low, high, r.value);
      const component_shape s = shape_of(e.name);
      // Only tail and remainder components count here, and a value counts once however many of
      // them miss: -7 under both 尾号 and 除三余数 adds 1.
      if (cls < 0 && (s.kind == component_kind::tail || s.kind == component_kind::remainder)) unmarked = true;
      r.classes.push_back(static_cast<std::int16_t>(cls));
    }
    if (unmarked) ++t.unmarked_values;
    t.rows.push_back(std::move(r));
  }
  return t;
}

std::string characteristic_note(const characteristic_table& t) {
  // A reversed table has no rows, so this case is settled before the count of unmarked values.
  if (t.reversed) return "起始期号在结束期号之后，没有可列出的期";
  if (t.unmarked_values > 0)
    return std::to_string(t.unmarked_values) + " 个负值没有尾号和余数的列，未标出";
  return {};
}

bool characteristic_heading_joins(const characteristic_table& t, int grid_col, int grid_row) {
  const int comp = t.component_at(grid_col);
  // component_at gives -1 past the last column, so the final heading cell never joins onwards.
  return grid_row == 0 && comp >= 0 && t.component_at(grid_col + 1) == comp;
}

void paint_characteristic_cell(canvas& cv, const characteristic_table& t, const characteristic_paint_style& style,
                               const characteristic_picks& picks, int grid_col, int grid_row, const rect& cell) {
  const auto fill = [&](const rect& r, color c) {
    cv.set_brush(brush{c, brush_style::solid});
    cv.fill_rect(r);
  };
  const auto write = [&](const rect& r, const std::string& text, color c) {
    cv.set_font_color(c);
    cv.set_brush_style(brush_style::clear);
    draw_cell_text(cv, r, text);
  };
  const int comp = t.component_at(grid_col);
  const std::string text = t.text(grid_col, grid_row);
  if (grid_row == 0) {
    rect r = cell;
    if (comp >= 0) {
      // The name heads every column of its component: each cell paints its
      // share of the one widened rectangle.
      const component_entry& e = t.components[static_cast<std::size_t>(comp)];
      // With a pitch of 30 and cells 29 wide, the third cell of three classes, at 120 .. 149,
      // computes 60 .. 149. The other two cells get the same rectangle, so the centred name lines
      // up across them.
      r.left = cell.left - t.class_at(grid_col) * style.col_pitch;
      r.right = r.left + e.classes * style.col_pitch - (style.col_pitch - cell.width());
    }
    fill(r, characteristic_name_colour);
    write(r, text, colors::black);
    return;
  }
  if (grid_row == 1) {
    fill(cell, characteristic_label_colour);
    write(cell, text, colors::black);
    return;
  }
  fill(cell, colors::white);
  if (grid_col == 0) {
    write(cell, text, characteristic_issue_colour);
    return;
  }
  if (grid_col == 1) {
    write(cell, text, characteristic_value_colour);
    return;
  }
  // Columns without a component keep the white ground.
  if (comp < 0) return;
  // comp counts from 0, so the first, third and fifth components take the odd band.
  fill(cell, comp % 2 == 0 ? characteristic_odd_band : characteristic_even_band);
  if (text.empty()) return;
  if (grid_row == t.pick_row()) {
    const int k = grid_col - 2;
    // A class that is not picked shows only its band in the pick row.
    if (k < 0 || k >= characteristic_pick_capacity || !picks[static_cast<std::size_t>(k)]) return;
  }
  // Neighbouring components get balls of different colours.
  if (style.pictures)
    draw_sprite(cv, *style.pictures, cell, style.display_mode >= 2 ? 1 : 2, static_cast<std::uint8_t>((comp + 1) % 9));
  cv.set_copy_mode(copy_mode::copy);
  // Modes 0 and 2 write the label, after the picture so that it lies on top; in the other modes
  // the picture stands alone.
  if (style.display_mode == 0 || style.display_mode == 2) write(cell, text, characteristic_mark_text);
}

}  // namespace tesmira

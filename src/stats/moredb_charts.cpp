/*
 * Builds trend charts in which each ball or statistic owns a group of columns, a draw puts a mark
 * in each group, and links join a group's marks from row to row. The fill functions describe their
 * chart in a chart_plan of columns, header texts and callbacks; fill_chart turns the plan into
 * cells, moves the store's cursor through the visible records and adds the pick row. A layout that
 * does not fit goes to refuse, and an empty returned string means the chart was filled. The field
 * chart places numbers through a matrix loaded from a file that is made on first use.
 */
#include "stats/moredb_charts.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "analysis/number_matrix.h"
#include "charts/map_controller.h"
#include "core/app_context.h"
#include "core/cursor_moves.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "core/kinds.h"
#include "charts/trend_grid.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

const std::array<color, 10>& moredb_code_colors() {
  static const std::array<color, 10> colours = {rgb(166, 202, 240), rgb(255, 255, 0), rgb(255, 0, 0),
                                                rgb(0, 128, 0),     rgb(255, 255, 255), rgb(0, 255, 0),
                                                rgb(125, 3, 171),   rgb(255, 142, 98), rgb(173, 122, 201),
                                                rgb(0, 151, 151)};
  return colours;
}

// --- styles and matrices ---------------------------------------------------------------

std::string field_style_file(const std::string& app_dir) { return app_dir + "save/tyzsdstyle.txt"; }

std::vector<std::string> default_field_styles() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back("田野走势图" + std::to_string(i));
  return lines;
}

namespace {

// Writes a missing file with its first lines, its folder made when needed.
// False when it cannot be made: the start has told the user once that the
// folder cannot be written, so the caller goes on with the lines in memory.
bool made_with(const std::string& path, const std::vector<std::string>& lines) {
  make_folders(std::filesystem::path(path).parent_path().string());
  try {
    write_gbk_lines(path, lines);
  } catch (const io_error&) {
    return false;
  }
  return true;
}

}  // namespace

// An existing file is read as it stands and is not rewritten. A missing one is first made and then
// read back, so the defaults are returned directly only when the file cannot be made.
std::vector<std::string> load_field_styles(const std::string& app_dir) {
  const std::string path = field_style_file(app_dir);
  if (nothing_at(path) && !made_with(path, default_field_styles())) return default_field_styles();
  return read_gbk_lines(path);
}

std::string field_matrix_file(const std::string& app_dir, int n) {
  return app_dir + "save/mb_tyd" + std::to_string(n) + ".jz";
}

// Searches column by column and returns the first column holding x. A number the matrix lacks
// falls to the last column, so with 6 columns the answer is 5, and a mark has a column of its
// group to stand in. The clamps keep the scan inside the 10 by 10 storage even for a matrix whose
// sizes were not checked.
int field_matrix::column_of(std::int32_t x) const {
  const int cols = std::clamp(columns, 1, 10);
  const int rws = std::clamp(rows, 0, 10);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rws; ++r)
      if (at(c, r) != matrix_empty_cell && at(c, r) == x) return c;
  return cols - 1;
}

// Six by six stays inside the limit of ten that load_field_matrix puts on both sizes, so a newly
// made file loads.
std::vector<std::string> default_field_matrix_lines(const std::string& name) {
  number_matrix m = natural_matrix(6, 6);
  m.name = name;
  return jz_lines(m);
}

// style_name matters only while the file is missing; an existing file brings its own name. ok is
// set as the last step, so a caller must test it before using the matrix and show message
// otherwise.
field_matrix_result load_field_matrix(const std::string& app_dir, int n, const std::string& style_name) {
  const std::string path = field_matrix_file(app_dir, n);
  field_matrix_result r;
  // A new matrix file begins with the style's name: one GBK cannot hold is
  // refused rather than saved as "?".
  const bool missing = nothing_at(path);
  if (missing) {
    r.message = outside_gbk_message("样式名称", style_name);
    if (!r.message.empty()) return r;
  }
  const std::vector<std::string> first_lines = default_field_matrix_lines(style_name);
  // The order of the test matters: made_with runs only for a missing file, so an existing one is
  // not overwritten. When writing fails, the same first lines are parsed from memory and the chart
  // still gets its matrix.
  const bool in_memory = missing && !made_with(path, first_lines);
  const jz_read_result read = in_memory ? parse_jz(first_lines, path) : read_jz_file(path);
  if (!read.ok) {
    r.message = read.message;
    return r;
  }
  // Must come before the copy below: a column has ten slots in cells, so an eleventh row would
  // land in the next column and an eleventh column beyond the storage.
  if (read.matrix.columns > 10 || read.matrix.rows > 10) {
    r.message = "矩阵文件" + path + "的列数和行数都不能超过10。";
    return r;
  }
  // The slots outside the loaded size stay empty. Storage runs down the columns, c * 10 + row, so
  // column 2, row 3 is slot 23, while the loaded matrix is asked by row first.
  r.matrix.cells.fill(matrix_empty_cell);
  r.matrix.columns = read.matrix.columns;
  r.matrix.rows = read.matrix.rows;
  r.matrix.name = read.matrix.name;
  for (int row = 0; row < r.matrix.rows; ++row)
    for (int c = 0; c < r.matrix.columns; ++c)
      r.matrix.cells[static_cast<std::size_t>(c * 10 + row)] = read.matrix.cell(row, c);
  r.ok = true;
  return r;
}

// --- the charts ------------------------------------------------------------------------

int sum_bin(std::int32_t sum) {
  // Bins 1 to 6 are twenty wide: 41 to 60 give 1, 61 gives 20 / 20 + 1 = 2 and 160 gives 119 / 20
  // + 1 = 6. The eight results 0 to 7 follow the order of the labels in the sums chart, so the two
  // must change together.
  if (sum <= 40) return 0;
  if (sum > 160) return 7;
  return (sum - 41) / 20 + 1;
}

// Each number is followed by a blank, the last one too, and the dash appears only when there are
// special numbers.
std::string extend_draw_text(const std::vector<std::int32_t>& mains, const std::vector<std::int32_t>& specials) {
  std::string t;
  for (std::int32_t v : mains) t += num_two_digits(v) + " ";
  if (!specials.empty()) {
    t += "- ";
    for (std::int32_t v : specials) t += num_two_digits(v) + " ";
  }
  return t;
}

namespace {

// column is a column of the whole grid, not an offset in a group; fill_chart skips a mark whose
// column lies in no group.
struct chart_mark {
  std::int32_t column = 0;
  std::string text;
  std::uint8_t sprite = 0;
};

// first and last are both inclusive. The labels are one flat list, filled row by row across the
// group's width.
struct chart_group_plan {
  std::int32_t first = 0, last = 0;
  std::string header;
  std::vector<std::string> labels;  // rows 1 .. of the header, per column: labels[row - 1][column - first]
  bool group_colour = true;
};

// Everything a chart tab decides; the filler below does the building steps
// every tab shares.
struct chart_plan {
  std::int32_t fixed_rows = 2;
  std::int32_t fixed_cols = 1;
  std::int32_t cols_used = 0;
  std::int32_t border_width = 1;
  std::vector<std::int32_t> widths;  // per used column
  std::vector<std::int32_t> hidden;  // separator columns
  std::vector<chart_group_plan> groups;
  // Header rows 1 .. fixed_rows - 1 of a group: the texts of its columns.
  std::vector<std::vector<std::string>> group_rows;  // [group][(row - 1) * width + k]
  // Columns besides the issue that show text and no marks (开奖号, 和值).
  std::function<void(t_s_grid&, int row, int record)> text_columns;
  // Runs once after the headers are in place and before any draw is written, so it can override
  // them. It and text_columns may be left empty; marks and pick_mark are called without a test and
  // must be set.
  std::function<void(t_s_grid&)> frame_extra;
  // The marks of the draw under the cursor, one per group at most.
  std::function<std::vector<chart_mark>(int record)> marks;
  // The mark a pick in a column shows.
  std::function<chart_mark(std::int32_t column, int group)> pick_mark;
};

// The modulo brings an index past the end back into the table, which must therefore not be empty.
std::string main_group_name(const app_context& ctx) {
  return ctx.kind_table[ctx.kind.index % ctx.kind_table.size()].main_group_name;
}
std::string special_group_name(const app_context& ctx) {
  return ctx.kind_table[ctx.kind.index % ctx.kind_table.size()].special_group_name;
}

int main_count(const app_context& ctx) { return std::clamp(ctx.kind.main_count, 0, 7); }
// Special balls count only when the kind says it has them, whatever special_count holds. With both
// clamps a chart has at most 14 ball groups.
int special_count(const app_context& ctx) {
  return ctx.kind.has_special ? std::clamp(ctx.kind.special_count, 0, 7) : 0;
}
int ball_count(const app_context& ctx) { return main_count(ctx) + special_count(ctx); }

// The header over ball i: 红号1 .. for the main balls; 蓝号 alone for a
// single special ball, 蓝号1 .. for several.
std::string ball_header(const app_context& ctx, int i) {
  const int m = main_count(ctx);
  if (i < m) return main_group_name(ctx) + std::to_string(i + 1);
  if (special_count(ctx) == 1) return special_group_name(ctx);
  return special_group_name(ctx) + std::to_string(i - m + 1);
}

// The steps depend on their order: cells and columns are reset, headers written, the rectangle and
// groups handed over, and only after map_take_layout has the grid and the record count are the
// first record, the visible rows and the pick row asked for.
void fill_chart(app_context& ctx, t_s_grid& g, map_controller& m, const chart_plan& p, const chart_request& r) {
  t_s_dm& store = ctx.draw_store;
  const int count = store.count();
  g.clear_cells();
  g.fixed_rows = p.fixed_rows;
  g.fixed_columns = p.fixed_cols;
  g.columns_used = p.cols_used;
  // The grid takes no more groups than its column_groups array holds, while the controller below
  // is given all of them.
  g.group_count = static_cast<std::int32_t>(std::min<std::size_t>(p.groups.size(), g.column_groups.size()));
  for (int i = 0; i < g.group_count; ++i)
    g.column_groups[static_cast<std::size_t>(i)] = {p.groups[static_cast<std::size_t>(i)].first,
                                                    p.groups[static_cast<std::size_t>(i)].last};

  const t_s_border border{moredb_border_colour, p.border_width, 0};
  // Goes over all allocated columns, not just the used ones, so that a column hidden, widened or
  // coloured by an earlier, different layout starts from the same defaults again.
  for (int c = 0; c < g.columns_allocated; ++c) {
    const bool used = c < p.cols_used;
    g.set_col_width(c, used && c < static_cast<int>(p.widths.size()) ? p.widths[static_cast<std::size_t>(c)] : 20);
    g.set_col_color(c, colors::white);
    g.set_col_borders(c, border);
    g.set_col_borders_visible(c, c != 0);
    g.set_col_visible(c, true);
    for (int row = 0; row < g.rows_allocated; ++row) {
      t_s_cell& cell = g.cell(c, row);
      cell.spans = 0;
      cell.span_end = nullptr;
      cell.font = t_s_font{};
      cell.font.colour = c == 0 ? colors::black : colors::white;
      if (c != 0) cell.font.size = 10;
    }
  }
  // Hiding has to follow the loop above, which makes every column visible.
  for (std::int32_t c : p.hidden) g.set_col_visible(c, false);
  for (std::size_t i = 0; i < p.groups.size(); ++i) {
    const chart_group_plan& gp = p.groups[i];
    // The colours repeat after seven groups: the eighth looks like the first.
    for (int c = gp.first; c <= gp.last; ++c)
      if (gp.group_colour) g.set_col_color(c, g.group_colours[i % 7]);
  }
  for (int c = 1; c < p.cols_used; ++c)
    for (int row = 0; row < p.fixed_rows; ++row) g.cell(c, row).background = row == 0 ? moredb_row0_colour : moredb_header_colour;
  for (std::size_t i = 0; i < p.groups.size(); ++i) {
    const chart_group_plan& gp = p.groups[i];
    g.set_text(gp.first, 0, gp.header);
    // The title stands in the group's first cell, which then spans to the last; a group of one
    // column needs no merge.
    if (gp.last > gp.first) g.merge_cells(0, gp.first, gp.last, &g.cell(gp.last, 0));
    for (std::size_t k = 0; k < gp.labels.size(); ++k) {
      // In a group six columns wide, label 8 goes to row 1 + 8 / 6 = 2 and to the third column, 8
      // % 6 = 2 past the first. Labels that fit the width all stay in row 1.
      const int row = 1 + static_cast<int>(k) / (gp.last - gp.first + 1);
      const int col = gp.first + static_cast<int>(k) % (gp.last - gp.first + 1);
      g.set_text(col, row, gp.labels[k]);
    }
  }
  if (p.frame_extra) p.frame_extra(g);

  g.set_rect({10, 10, r.image_width - 10, r.image_height - 10});
  std::vector<std::pair<std::int32_t, std::int32_t>> groups;
  for (const chart_group_plan& gp : p.groups) groups.emplace_back(gp.first, gp.last);
  m.set_groups(groups);
  // Picks of another layout (a kind switch, another matrix) would stand outside the row.
  std::vector<std::int32_t> kept;
  for (std::int32_t c : m.picks())
    if (m.group_of(c) >= 0) kept.push_back(c);
  if (kept.size() != m.picks().size()) m.set_picks(kept);
  map_take_layout(m, g, count);

  const int first = m.first_record();
  const std::size_t group_total = p.groups.size();
  // The first marked column of each group in the previous row, for the links.
  std::vector<std::int32_t> above(group_total, -1);
  // Writes the marks of one row and links them to the row before. All of a group's marks are
  // shown, but only its leftmost one takes part in the links, which matters in the pick row, where
  // a group may hold several.
  auto link_row = [&](int row, const std::vector<chart_mark>& marks) {
    std::vector<std::int32_t> here(group_total, -1);
    for (const chart_mark& mk : marks) {
      const int gi = m.group_of(mk.column);
      if (gi < 0) continue;
      t_s_cell& cell = g.cell(mk.column, row);
      cell.mark.kind = 1;
      cell.mark.sprite_variant = 1;
      cell.mark.sprite_index = mk.sprite;
      cell.picked = 1;
      cell.text = mk.text;
      auto& slot = here[static_cast<std::size_t>(gi)];
      if (slot < 0 || mk.column < slot) slot = mk.column;
    }
    if (row > p.fixed_rows)
      for (std::size_t gi = 0; gi < group_total; ++gi)
        if (above[gi] >= 0 && here[gi] >= 0) {
          // The upper cell owns the link: a mark in column 3 of row 4 followed by one in column 7
          // of row 5 makes cell (3, 4) point at cell (7, 5). These are pointers into the grid's
          // own cells, so they hold only while those cells stay where they are.
          t_s_cell& from = g.cell(above[gi], row - 1);
          from.linked = 1;
          from.link_target = &g.cell(here[gi], row);
        }
    // A group without a mark in this row passes on -1, so the next row is not linked across the
    // gap.
    above = std::move(here);
  };

  // Without a first record neither draws nor picks are written, but the grid is still handed to
  // map_show_on below.
  if (first >= 1) {
    {
      // The marks read "the current draw": each row with the cursor on its record.
      cursor_guard keep(store);
      for (int i = 0; i < g.visible_rows && first + i <= count; ++i) {
        const int row = p.fixed_rows + i;
        const int rec = first + i;
        // The sum and count functions take no record number, so this move must precede
        // text_columns and marks, which would otherwise describe another draw than the row's
        // issue.
        move_cursor_to(store, rec);
        const std::int32_t issue = store.record(rec)[0];
        g.set_text(0, row, issue == forecast_issue ? "预测区" : std::to_string(issue));
        if (p.text_columns) p.text_columns(g, row, rec);
        link_row(row, p.marks(rec));
      }
    }
    // The picks are linked like one more draw. The link starts in the row directly above, so the
    // pick row has to follow the last draw shown without a gap.
    if (m.pick_row_shown()) {
      const int row = m.pick_grid_row();
      g.set_text(0, row, "选号区");
      std::vector<chart_mark> picks;
      for (std::int32_t c : m.picks()) picks.push_back(p.pick_mark(c, m.group_of(c)));
      link_row(row, picks);
    }
  }
  map_show_on(m, g);
}

// A chart that does not fit: an empty grid and the controller without groups.
std::string refuse(t_s_grid& g, map_controller& m, const chart_request& r, std::string why) {
  // The reason is handed back unchanged, so a caller can refuse and return in one statement.
  g.clear_cells();
  g.columns_used = 0;
  g.group_count = 0;
  g.set_rect({10, 10, r.image_width - 10, r.image_height - 10});
  m.set_groups({});
  return why;
}

// i counts balls from 0, main balls first and then the special ones. Field 0 of a record is its
// issue, hence the + 1.
std::int32_t field_of(app_context& ctx, int rec, int i) { return ctx.draw_store.record(rec)[i + 1]; }

}  // namespace

std::string fill_feature_chart(app_context& ctx, t_s_grid& g, map_controller& m, feature_view view,
                               const chart_request& r) {
  const int balls = ball_count(ctx);
  const bool tail = view == feature_view::tail;
  const int span = tail ? 11 : 3;  // columns of a group and its separator
  if (balls * span > moredb_grid_columns)
    return refuse(g, m, r,
                  "尾号图最多容纳8个号码位置，当前彩种有" + std::to_string(balls) + "个，请改用奇偶或质合。");
  chart_plan p;
  p.fixed_rows = 2;
  p.fixed_cols = 1;
  // Column 0 is the issue and takes the place a separator after the last group would have, so no
  // extra column is added. Seven balls by tail need 77 columns: the first group is 1 to 10, the
  // last 67 to 76.
  p.cols_used = span * balls;
  p.border_width = tail ? 1 : 2;
  p.widths.assign(static_cast<std::size_t>(p.cols_used), tail ? 20 : 40);
  // A kind without balls leaves no widths to set.
  if (!p.widths.empty()) p.widths[0] = 60;
  const bool parity = view == feature_view::odd_even;
  const std::string first_label = parity ? "奇" : "质";
  const std::string second_label = parity ? "偶" : "合";
  for (int i = 0; i < balls; ++i) {
    chart_group_plan gp;
    gp.first = span * i + 1;
    gp.last = span * i + span - 1;
    gp.header = ball_header(ctx, i);
    if (tail)
      for (int d = 0; d <= 9; ++d) gp.labels.push_back(std::to_string(d));
    else
      gp.labels = {first_label, second_label};
    p.groups.push_back(std::move(gp));
    if (i + 1 < balls) {
      // In the tail view the first separator is column 11, between the groups 1 to 10 and 12 to
      // 21. It is hidden but keeps its number, so the column arithmetic of marks and picks counts
      // it.
      const int sep = span * i + span;
      p.hidden.push_back(sep);
      p.widths[static_cast<std::size_t>(sep)] = 20;
    }
  }
  // 1 is put with the primes here, whatever zb_is_prime says of it, so both views split all
  // numbers into exactly two columns.
  auto first_kind = [parity](std::int32_t v) { return parity ? v % 2 != 0 : (v == 1 || zb_is_prime(v) != 0); };
  p.marks = [&ctx, balls, tail, span, first_kind, first_label, second_label](int rec) {
    std::vector<chart_mark> marks;
    for (int i = 0; i < balls; ++i) {
      const std::int32_t v = field_of(ctx, rec, i);
      const auto sprite = static_cast<std::uint8_t>(i % 9);
      if (tail) {
        // The second modulo keeps the digit in 0 to 9 for a negative number as well: -3 gives 7.
        // For the first ball 27 also gives 7 and is marked in column 8.
        const int t = ((v % 10) + 10) % 10;
        marks.push_back({span * i + 1 + t, std::to_string(t), sprite});
      } else if (first_kind(v)) {
        marks.push_back({span * i + 1, first_label, sprite});
      } else {
        marks.push_back({span * i + 2, second_label, sprite});
      }
    }
    return marks;
  };
  p.pick_mark = [tail, span, first_label, second_label](std::int32_t column, int group) {
    // Reverses the placing done in marks: in the tail view, column 19 in group 1 is 19 - 12 = 7,
    // so a pick shows the same text and sprite as a draw would there.
    const int k = column - (span * group + 1);
    const auto sprite = static_cast<std::uint8_t>(group % 9);
    if (tail) return chart_mark{column, std::to_string(k), sprite};
    return chart_mark{column, k == 0 ? first_label : second_label, sprite};
  };
  fill_chart(ctx, g, m, p, r);
  return {};
}

// The sums view has one group of eight bins after a column with the sum itself; the other two
// views share a layout of groups seven columns wide. zones is read only when the view is neither
// sums nor counts.
std::string fill_extend_chart(app_context& ctx, t_s_grid& g, map_controller& m, extend_view view, int zones,
                              const chart_request& r) {
  chart_plan p;
  p.fixed_rows = 2;
  p.fixed_cols = 2;
  p.border_width = 2;
  const int mains = main_count(ctx);
  const int specials = special_count(ctx);
  p.text_columns = [&ctx, mains, specials, view](t_s_grid& g2, int row, int rec) {
    std::vector<std::int32_t> a, b;
    for (int i = 0; i < mains; ++i) a.push_back(field_of(ctx, rec, i));
    for (int i = 0; i < specials; ++i) b.push_back(field_of(ctx, rec, mains + i));
    t_s_cell& draw = g2.cell(1, row);
    draw.text = extend_draw_text(a, b);
    draw.font.colour = colors::red;
    if (view == extend_view::sums) g2.set_text(2, row, std::to_string(zb_main_sum(ctx)));
  };

  if (view == extend_view::sums) {
    p.cols_used = 11;
    p.widths = {60, r.draw_column_width, 40};
    p.widths.resize(11, 60);
    chart_group_plan gp;
    gp.first = 3;
    gp.last = 10;
    gp.header = "红球和值分布";
    gp.labels = {"40以下", "41-60", "61-80", "81-100", "101-120", "121-140", "141-160", "161以上"};
    gp.group_colour = false;
    p.groups.push_back(std::move(gp));
    p.frame_extra = [](t_s_grid& g2) {
      g2.set_text(1, 0, "开奖号");
      // Colours the sum column all the way down, past the header, so it does not look like a
      // column for marks; row 0 keeps its title colour.
      for (int row = 1; row < g2.rows_allocated; ++row) g2.cell(2, row).background = moredb_header_colour;
    };
    p.marks = [&ctx](int) {
      const int bin = sum_bin(zb_main_sum(ctx));
      // The mark has no text because the sum already stands in column 2. A sum of 95 falls in bin
      // 3 and is marked in column 6, under 81-100.
      return std::vector<chart_mark>{{3 + bin, {}, static_cast<std::uint8_t>(bin)}};
    };
    p.pick_mark = [](std::int32_t column, int) {
      return chart_mark{column, {}, static_cast<std::uint8_t>(column - 3)};
    };
    fill_chart(ctx, g, m, p, r);
    return {};
  }

  const int n = view == extend_view::counts ? 7 : std::clamp(zones, 2, 11);
  // Two text columns come first and the groups follow without separators, group z on columns 7z +
  // 2 to 7z + 8; eleven zones need 79 columns. The labels fill exactly one header row only while
  // extend_top_value is 6, so that constant and the width of seven belong together.
  p.cols_used = 7 * n + 2;
  p.widths.assign(static_cast<std::size_t>(p.cols_used), 20);
  p.widths[0] = 60;
  p.widths[1] = r.draw_column_width;
  // The order is tied to the switch in marks below: the title at index z must name the value that
  // case z computes.
  static const char* const count_headers[7] = {"大数个数", "奇数个数", "质数个数", "重号个数",
                                               "连码组数", "尾组个数", "高尾个数"};
  for (int z = 0; z < n; ++z) {
    chart_group_plan gp;
    gp.first = 7 * z + 2;
    gp.last = 7 * z + 8;
    gp.header = view == extend_view::counts
                    ? std::string(count_headers[z])
                    : std::to_string(n) + "-" + std::to_string(z + 1) + "分区个数";
    for (int v = 0; v <= extend_top_value; ++v) gp.labels.push_back(std::to_string(v));
    p.groups.push_back(std::move(gp));
  }
  p.frame_extra = [](t_s_grid& g2) { g2.set_text(1, 0, "开奖号"); };
  // Built once here and copied into the callback, so the rows need not assemble them again. Zone 2
  // of 3 has the key c_fq_0_3_2.
  std::vector<std::string> zone_keys;
  for (int z = 1; z <= n; ++z)
    zone_keys.push_back("c_fq_0_" + std::to_string(n) + "_" + std::to_string(z));
  p.marks = [&ctx, n, view, zone_keys](int) {
    std::vector<chart_mark> marks;
    for (int z = 0; z < n; ++z) {
      std::int32_t v = 0;
      if (view == extend_view::counts) {
        switch (z) {
          case 0: v = zb_big_count(ctx); break;
          case 1: v = zb_odd_count(ctx); break;
          case 2: v = zb_prime_count(ctx); break;
          case 3: v = zb_repeat_count(ctx); break;
          case 4: v = zb_consecutive_pair_count(ctx); break;
          case 5: v = zb_tail_group_count(ctx); break;
          default: v = zb_high_tail_count(ctx); break;
        }
      } else {
        v = zb_value_by_key(ctx, zone_keys[static_cast<std::size_t>(z)]);
      }
      // A value past the group's columns (seven main numbers) stays in its
      // last column and says what it is.
      const int k = std::clamp(v, 0, extend_top_value);
      marks.push_back({7 * z + 2 + k, std::to_string(v), static_cast<std::uint8_t>(z % 9)});
    }
    return marks;
  };
  p.pick_mark = [](std::int32_t column, int group) {
    return chart_mark{column, std::to_string(column - (7 * group + 2)), static_cast<std::uint8_t>(group % 9)};
  };
  fill_chart(ctx, g, m, p, r);
  return {};
}

// Changes nothing, so it can be asked before a chart is filled; an empty string means the matrix
// fits. Seven balls with six columns need 7 * (6 + 1) = 49 grid columns, the issue and the
// separators included.
std::string field_chart_fits(const app_context& ctx, const field_matrix& matrix) {
  const int balls = ball_count(ctx);
  if (matrix.columns < 1 || matrix.columns > 10 || matrix.rows < 1 || matrix.rows > 10)
    return "矩阵的列数和行数须在1到10之间。";
  if (balls * (matrix.columns + 1) > moredb_grid_columns)
    return "当前彩种有" + std::to_string(balls) + "个号码位置，" + std::to_string(matrix.columns) +
           "列的矩阵需要" + std::to_string(balls * (matrix.columns + 1)) + "列，超过走势图的" +
           std::to_string(moredb_grid_columns) + "列，请减少矩阵的列数。";
  return {};
}

std::string fill_field_chart(app_context& ctx, t_s_grid& g, map_controller& m, const field_matrix& matrix, bool tail,
                             const chart_request& r) {
  if (std::string why = field_chart_fits(ctx, matrix); !why.empty()) return refuse(g, m, r, std::move(why));
  const int balls = ball_count(ctx);
  const int cols = matrix.columns;
  const int span = cols + 1;
  chart_plan p;
  // One title row plus one row per matrix row, so the draws begin lower under a taller matrix.
  p.fixed_rows = matrix.rows + 1;
  p.fixed_cols = 1;
  p.cols_used = balls * span;
  p.border_width = 2;
  p.widths.assign(static_cast<std::size_t>(p.cols_used), 20);
  if (!p.widths.empty()) p.widths[0] = 60;
  for (int i = 0; i < balls; ++i) {
    chart_group_plan gp;
    gp.first = span * i + 1;
    gp.last = span * i + cols;
    gp.header = ball_header(ctx, i) + (tail ? "尾" : "");
    // Row by row, as fill_chart lays labels out. An empty matrix cell still adds an empty label;
    // leaving it out would shift the ones after it.
    for (int row = 0; row < matrix.rows; ++row)
      for (int c = 0; c < cols; ++c) {
        const std::uint8_t v = matrix.at(c, row);
        gp.labels.push_back(v == matrix_empty_cell ? std::string() : num_two_digits(v));
      }
    p.groups.push_back(std::move(gp));
    if (i + 1 < balls) p.hidden.push_back(span * i + span);
  }
  // matrix is held by reference, which is enough because fill_chart uses the callback before this
  // function returns.
  p.marks = [&ctx, &matrix, balls, span, tail](int rec) {
    std::vector<chart_mark> marks;
    for (int i = 0; i < balls; ++i) {
      std::int32_t x = field_of(ctx, rec, i);
      // The last digit itself is looked up in the matrix, so 27 is placed where 7 stands. A digit
      // the matrix lacks, such as 0, goes to the last column.
      if (tail) x = ((x % 10) + 10) % 10;
      marks.push_back({span * i + 1 + matrix.column_of(x), std::to_string(x), static_cast<std::uint8_t>(i % 9)});
    }
    return marks;
  };
  // A matrix column can stand for several numbers, so a pick here shows its sprite without a text.
  p.pick_mark = [](std::int32_t column, int group) {
    return chart_mark{column, {}, static_cast<std::uint8_t>(group % 9)};
  };
  fill_chart(ctx, g, m, p, r);
  return {};
}

}  // namespace tesmira

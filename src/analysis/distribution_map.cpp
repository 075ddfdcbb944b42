/*
 * Fills a grid with one row per draw and one column per main number, and puts a picture on each
 * drawn number. The picture shows either how the number connects with its neighbours in the grid
 * (runs and small shapes) or its hot, warm or cold class before the draw. fill_distribution_map
 * clamps the kind's sizes, resets the grid, lets the controller take its layout and then fills the
 * rows from the controller's first record. Hits, marks and classes are worked out afresh on each
 * fill; the picks live in the controller and get a row below the last draw.
 */
#include "analysis/distribution_map.h"

#include <algorithm>

#include "charts/map_controller.h"
#include "core/app_context.h"
#include "core/cursor_moves.h"
#include "charts/trend_grid.h"
#include "core/zones.h"

namespace tesmira {

const std::array<const char*, map_item_count>& map_item_texts() {
  // The ten texts from 连号 to 三角 stand in the order of the cases 1 .. 10 of mark_pattern.
  static const std::array<const char*, map_item_count> items = {
      "标识二个以上连号,重号,斜连号", "标识三个以上连号,重号,斜连号", "连号", "重号", "左斜连号", "右斜连号",
      "斜连号", "左上三角", "右上三角", "左下三角", "右下三角", "三角", "取消标识"};
  return items;
}

// cells_ is sized from the clamped numbers_, not from the argument, with one column more than
// there are numbers because numbers count from 1.
map_cells::map_cells(int numbers)
    : numbers_(std::clamp(numbers, 0, map_most_numbers)),
      cells_(static_cast<std::size_t>(map_hit_rows * (numbers_ + 1)), 0) {}

// Grades each drawn cell by the longest straight run through it in any of the four directions.
// Cells not drawn keep 0.
map_cells mark_runs(const map_cells& hits) {
  map_cells marks(hits.numbers());
  const int n = hits.numbers();
  // Along a row, down a column, and the two diagonals to the next draw.
  constexpr int directions[4][2] = {{0, 1}, {1, 0}, {1, -1}, {1, 1}};
  // The row is checked here but the column is not: a walk may ask for column 0 or n + 1 and counts
  // on hits.at() reading 0 there.
  auto drawn = [&hits](int h, int k) { return h >= 1 && h <= map_graded_rows && hits.at(h, k) != 0; };
  for (int h = 1; h <= map_graded_rows; ++h)
    for (int k = 1; k <= n; ++k) {
      if (!drawn(h, k)) continue;
      std::uint8_t mark = run_plain;
      for (const auto& d : directions) {
        // Counts the cell itself and then walks both ways, so each member of a run finds the same
        // length: for 05 06 07 in one row, 06 gets 1 + 1 + 1 = 3, and so do 05 and 07.
        int length = 1;
        for (int s = 1; drawn(h + s * d[0], k + s * d[1]); ++s) ++length;
        for (int s = 1; drawn(h - s * d[0], k - s * d[1]); ++s) ++length;
        // A strong mark is never taken back: a pair in a later direction replaces a plain mark
        // only.
        if (length >= 3) mark = run_strong;
        else if (length == 2 && mark == run_plain) mark = run_weak;
      }
      marks.set(h, k, mark);
    }
  return marks;
}

// Marks the drawn cells that take part in the given shape. Shapes are looked up in hits and
// written to marks, so overlapping ones do not disturb each other.
map_cells mark_pattern(const map_cells& hits, int pattern) {
  map_cells marks(hits.numbers());
  const int n = hits.numbers();
  auto on = [&hits](int h, int k) { return hits.at(h, k) != 0; };
  // Marks the cells when every one of them is drawn.
  auto all = [&](std::initializer_list<std::pair<int, int>> cells) {
    for (const auto& [h, k] : cells)
      if (!on(h, k)) return;
    for (const auto& [h, k] : cells) marks.set(h, k, 1);
  };
  // Pattern 1 lies within one row; the others reach into row h + 1 and have to stop one row
  // earlier.
  const int last_row = pattern == 1 ? map_graded_rows : map_graded_rows - 1;
  for (int h = 1; h <= last_row; ++h)
    for (int k = 1; k <= n; ++k) switch (pattern) {
        case 1: all({{h, k}, {h, k + 1}}); break;
        case 2: all({{h, k}, {h + 1, k}}); break;
        case 3: all({{h, k}, {h + 1, k - 1}}); break;
        case 4: all({{h, k}, {h + 1, k + 1}}); break;
        // Two separate tests, since either diagonal is enough; a single test would ask for both.
        case 5:
          all({{h, k}, {h + 1, k - 1}});
          all({{h, k}, {h + 1, k + 1}});
          break;
        // Cases 6 .. 9 are the three-cell corners of a two by two square, named by where the right
        // angle lies. In case 9 it is the cell (h + 1, k), so the square reaches left to k - 1.
        case 6: all({{h, k}, {h + 1, k}, {h, k + 1}}); break;
        case 7: all({{h, k}, {h, k + 1}, {h + 1, k + 1}}); break;
        case 8: all({{h, k}, {h + 1, k}, {h + 1, k + 1}}); break;
        case 9: all({{h, k}, {h + 1, k - 1}, {h + 1, k}}); break;
        // Any three of the square make a triangle. With all four drawn, all four are marked; with
        // three, the empty cell stays unmarked.
        case 10: {
          const std::pair<int, int> square[4] = {{h, k}, {h + 1, k}, {h, k + 1}, {h + 1, k + 1}};
          int count = 0;
          for (const auto& [r, c] : square) count += on(r, c) ? 1 : 0;
          if (count >= 3)
            for (const auto& [r, c] : square)
              if (on(r, c)) marks.set(r, c, 1);
          break;
        }
        // An unknown pattern leaves on the first cell, with nothing marked.
        default: return marks;
      }
  return marks;
}

// Picks the picture for a drawn cell: 0 for a full match, 1 for a mere pair, 2 for no mark. A weak
// run gives 1 under map_item_pairs_and_runs but 2 under map_item_runs_only, and items outside the
// tested ones give 2.
std::uint8_t map_slice(int item, std::uint8_t run, std::uint8_t pattern) {
  if (item == map_item_pairs_and_runs) return run == run_strong ? 0 : run == run_weak ? 1 : 2;
  if (item == map_item_runs_only) return run == run_strong ? 0 : 2;
  if (item >= map_item_first_pattern && item <= map_item_last_pattern) return pattern ? 0 : 2;
  return 2;
}

namespace {

std::string two_digits(std::int32_t v) {
  std::string t = std::to_string(v);
  return t.size() == 1 ? "0" + t : t;
}

}  // namespace

std::string map_draw_text(const std::vector<std::int32_t>& mains, const std::vector<std::int32_t>& specials) {
  // Mains 1, 5, 12 with special 7 give "01 05 12 - 07 ", the trailing blank included; without
  // specials the dash is left out.
  std::string t;
  for (std::int32_t v : mains) t += two_digits(v) + " ";
  if (!specials.empty()) {
    t += "- ";
    for (std::int32_t v : specials) t += two_digits(v) + " ";
  }
  return t;
}

namespace {

// The values double as sprite indexes in picture() and class_row(), so they cannot be renumbered
// freely.
constexpr std::uint8_t class_hot = 0, class_warm = 1, class_cold = 2;

// Works on one fill through references. The counts start at 0 and have to be set before frame(),
// as the column arithmetic and the record readers use them.
struct map_filler {
  app_context& ctx;
  t_s_grid& g;
  map_controller& m;
  const map_look& look;
  int numbers = 0;  // number columns
  int main_count = 0;
  int special_count = 0;
  int count = 0;  // records

  // Grid column of a number, or -1 when the kind has no column for it. Columns 0 and 1 hold the
  // issue and the draw, so with main_min 1 the number 5 stands in column 6. The hit maps count
  // without those two and use column - 1.
  int column_of(std::int32_t v) const {
    const int k = v - ctx.kind.main_min + 1;
    return k >= 1 && k <= numbers ? k + 1 : -1;
  }
  // The inverse of column_of: with main_min 1, column 6 gives 1 + 6 - 2 = 5.
  std::int32_t number_of(int column) const { return ctx.kind.main_min + column - 2; }
  bool with_numbers() const { return look.display_mode == 0 || look.display_mode == 2; }

  void picture(t_s_cell& c, std::uint8_t slice) const {
    c.mark.kind = 1;
    // 方块 modes take the square cells of the first strip, 球 modes the balls of the fourth.
    c.mark.sprite_variant = look.display_mode >= 2 ? 0 : 1;
    c.mark.sprite_index = slice;
  }

  std::vector<std::int32_t> mains(int r) const {
    const draw_record& rec = ctx.draw_store.record(r);
    std::vector<std::int32_t> v;
    for (int f = 1; f <= main_count; ++f) v.push_back(rec[f]);
    return v;
  }
  std::vector<std::int32_t> specials(int r) const {
    const draw_record& rec = ctx.draw_store.record(r);
    std::vector<std::int32_t> v;
    // The special numbers follow the mains in the record, so main_count has to be the one the
    // records were stored with.
    for (int f = main_count + 1; f <= main_count + special_count; ++f) v.push_back(rec[f]);
    return v;
  }

  void frame() {
    g.clear_cells();
    g.fixed_rows = map_fixed_rows;
    g.fixed_columns = 1;
    g.columns_used = numbers + 2;
    g.set_col_width(0, 60);
    g.set_col_width(1, look.draw_column_width);
    for (int c = 2; c < numbers + 2; ++c) g.set_col_width(c, 20);
    const t_s_border border{map_border_colour, 2, 0};
    // Runs over the allocated columns and rows, not just the used ones, so that spans, fonts and
    // borders of an earlier fill with other sizes do not remain.
    for (int c = 0; c < g.columns_allocated; ++c) {
      g.set_col_color(c, colors::white);
      g.set_col_borders(c, border);
      g.set_col_borders_visible(c, c != 0);
      g.set_col_visible(c, true);
      for (int r = 0; r < g.rows_allocated; ++r) {
        t_s_cell& cell = g.cell(c, r);
        cell.spans = 0;
        cell.span_end = nullptr;
        cell.font = t_s_font{};
        if (c >= 2) {
          cell.font.colour = colors::white;
          cell.font.size = 10;
        } else if (c == 1) {
          cell.font.colour = look.coldhot ? map_coldhot_draw_colour : colors::red;
        } else {
          cell.font.colour = colors::black;
        }
      }
    }
    // Comes after the column loop, which has just reset these cells' fonts. The corner cells of
    // column 0 keep the plain look.
    for (int r = 0; r < map_fixed_rows; ++r)
      for (int c = 1; c < numbers + 2; ++c) {
        t_s_cell& cell = g.cell(c, r);
        cell.background = r == 0 ? map_row0_colour : map_row1_colour;
        cell.font.colour = colors::white;
        cell.font.size = 10;
      }
    g.set_text(1, 0, "开奖号");
    // Without number columns there is nothing to merge, and column 2 would lie outside the used
    // ones.
    if (numbers > 0) {
      const std::string& group = ctx.kind_table[ctx.kind.index % ctx.kind_table.size()].main_group_name;
      g.set_text(2, 0, "开奖" + group);
      g.merge_cells(0, 2, numbers + 1, &g.cell(numbers + 1, 0));
    }
    for (int c = 2; c < numbers + 2; ++c) g.set_text(c, 1, std::to_string(number_of(c)));
  }

  void draw_columns(int row, int r) {
    const std::int32_t issue = ctx.draw_store.record(r)[0];
    g.set_text(0, row, issue == forecast_issue ? "预测区" : std::to_string(issue));
    g.set_text(1, row, map_draw_text(mains(r), specials(r)));
  }

  // Fills the map with run and pattern pictures.
  void association(int first) {
    // Up to two draws above the first shown one are graded along, so that a run entering from
    // above the view still counts. With first = 10 the grading starts at record 8, with first = 1
    // at record 1.
    const int back = std::min(2, first - 1);
    const int start = first - back;
    map_cells hits(numbers);
    for (int h = 1; h <= map_graded_rows; ++h) {
      const int r = start + h - 1;
      if (r <= count) {
        for (std::int32_t v : mains(r))
          if (const int c = column_of(v); c >= 0) hits.set(h, c - 1, 1);
      } else {
        // Picks off the map would grade the cells above them by numbers the
        // user cannot see (after 将选号导入到预测区 the row is pushed out).
        if (m.pick_row_shown())
          for (std::int32_t c : m.picks()) hits.set(h, c - 1, 1);
        break;
      }
    }
    const map_cells runs = mark_runs(hits);
    // Pattern marks are computed for pattern items; for other items an empty map will do, as
    // map_slice then ignores it.
    const bool pattern_item = look.item >= map_item_first_pattern && look.item <= map_item_last_pattern;
    const map_cells pattern = pattern_item ? mark_pattern(hits, map_pattern_of(look.item)) : map_cells(numbers);
    auto slice = [&](int h, int c) { return map_slice(look.item, runs.at(h, c - 1), pattern.at(h, c - 1)); };

    for (int i = 0; i < g.visible_rows && first + i <= count; ++i) {
      const int row = map_fixed_rows + i;
      const int r = first + i;
      draw_columns(row, r);
      for (std::int32_t v : mains(r)) {
        const int c = column_of(v);
        if (c < 0) continue;
        t_s_cell& cell = g.cell(c, row);
        // Grid row i corresponds to graded row 1 + back + i: with back = 2 the first shown draw is
        // row 3 of the hit map.
        picture(cell, slice(1 + back + i, c));
        cell.text = with_numbers() ? two_digits(v) : std::string();
      }
    }
    if (!m.pick_row_shown()) return;
    const int row = m.pick_grid_row();
    g.set_text(0, row, "选号区");
    // The graded row right after the last record, where the loop above put the picks: with 12
    // records and start 8, record 12 is row 5 and the picks are row 6.
    const int h = count - start + 2;
    for (std::int32_t c : m.picks()) {
      t_s_cell& cell = g.cell(c, row);
      cell.picked = 1;
      picture(cell, slice(h, c));
      // A pick shows its number in every display mode, unlike the drawn cells above.
      cell.text = two_digits(number_of(c));
    }
  }

  // The class of every number column (index = column) after the draw of record r.
  std::vector<std::uint8_t> classes_after(int r) {
    // Begins with cold for every column, so a number in none of the lists counts as cold. A number
    // in more than one list takes the class put last, which makes hot win over warm.
    std::vector<std::uint8_t> cls(static_cast<std::size_t>(numbers + 2), class_cold);
    zb_fill_coldhot_lists(ctx, ctx.draw_store.record(r)[0]);
    auto put = [&](const tseqlist& list, std::uint8_t k) {
      for (std::int32_t v : list)
        if (const int c = column_of(v); c >= 0) cls[static_cast<std::size_t>(c)] = k;
    };
    put(ctx.coldhot.cold_numbers, class_cold);
    put(ctx.coldhot.warm_numbers, class_warm);
    put(ctx.coldhot.hot_numbers, class_hot);
    return cls;
  }

  // Writes every number of the row in its class colour. It has to run before class_picture, which
  // overwrites text and colour of the drawn or picked cells.
  void class_row(int row, const std::vector<std::uint8_t>& cls) {
    for (int c = 2; c < numbers + 2; ++c) {
      t_s_cell& cell = g.cell(c, row);
      const std::uint8_t k = cls[static_cast<std::size_t>(c)];
      cell.text = two_digits(number_of(c));
      cell.font.colour = k == class_hot ? map_hot_colour : k == class_warm ? map_warm_colour : map_cold_colour;
      cell.mark.sprite_index = k;
    }
  }
  void class_picture(int row, int c, const std::vector<std::uint8_t>& cls) {
    t_s_cell& cell = g.cell(c, row);
    picture(cell, cls[static_cast<std::size_t>(c)]);
    cell.font.colour = colors::white;
    cell.text = with_numbers() ? two_digits(number_of(c)) : std::string();
  }

  // Fills the map with class pictures. A draw is coloured by the lists of the record before it, so
  // its pictures tell what the numbers were when they came out; record 1 has to use its own.
  void coldhot(int first) {
    for (int i = 0; i < g.visible_rows && first + i <= count; ++i) {
      const int row = map_fixed_rows + i;
      const int r = first + i;
      draw_columns(row, r);
      // The classes before the draw: those after the previous one.
      const std::vector<std::uint8_t> cls = classes_after(r > 1 ? r - 1 : r);
      class_row(row, cls);
      for (std::int32_t v : mains(r))
        if (const int c = column_of(v); c >= 0) class_picture(row, c, cls);
    }
    if (!m.pick_row_shown()) return;
    const int row = m.pick_grid_row();
    g.set_text(0, row, "选号区");
    // The picks stand for the draw to come, so they are classed by the lists after the last
    // record.
    const std::vector<std::uint8_t> cls = classes_after(count);
    class_row(row, cls);
    for (std::int32_t c : m.picks()) {
      class_picture(row, c, cls);
      g.cell(c, row).picked = 1;
    }
  }
};

}  // namespace

void fill_distribution_map(app_context& ctx, t_s_grid& g, map_controller& m, const map_look& look,
                           std::int32_t image_width, std::int32_t image_height) {
  t_s_dm& store = ctx.draw_store;
  map_filler f{ctx, g, m, look};
  // With numbers 1 .. 33 this gives 33 columns, up to the map's limit; a reversed range gives
  // none.
  f.numbers = std::clamp(ctx.kind.main_max - ctx.kind.main_min + 1, 0, map_most_numbers);
  f.main_count = std::clamp(ctx.kind.main_count, 0, 14);
  // Mains and specials share 14 fields: with 6 mains at most 8 specials remain.
  f.special_count = ctx.kind.has_special ? std::clamp(ctx.kind.special_count, 0, 14 - f.main_count) : 0;
  f.count = store.count();

  f.frame();
  g.set_rect({10, 10, image_width - 10, image_height - 10});
  // The number columns form group 0, the only one. It is set before the picks are tested with
  // group_of below.
  m.set_groups({{2, f.numbers + 1}});
  // Picks of another kind's columns (a kind switch) would stand outside the row.
  std::vector<std::int32_t> kept;
  for (std::int32_t c : m.picks())
    if (m.group_of(c) == 0) kept.push_back(c);
  if (kept.size() != m.picks().size()) m.set_picks(kept);
  // Taken once frame, rectangle, groups and picks are settled; the first record is asked for after
  // it.
  map_take_layout(m, g, f.count);
  const int first = m.first_record();
  // A first record below 1 means there is no draw to show, and the headers are left alone.
  if (first >= 1) {
    {
      // The inner block ends the guard before move_cursor_to, so that the cursor is left on the
      // first shown record.
      cursor_guard keep(store);
      if (look.coldhot) f.coldhot(first);
      else f.association(first);
    }
    move_cursor_to(store, first);
  }
  map_show_on(m, g);
}

std::vector<std::int32_t> map_picked_numbers(const app_context& ctx, const map_controller& m) {
  // Sorts a copy, so the controller's own pick order is untouched and the numbers come out
  // ascending.
  std::vector<std::int32_t> columns = m.picks();
  std::sort(columns.begin(), columns.end());
  std::vector<std::int32_t> numbers;
  // The same conversion as number_of: column 2 is main_min.
  for (std::int32_t c : columns) numbers.push_back(ctx.kind.main_min + c - 2);
  return numbers;
}

}  // namespace tesmira

#include "charts/omission_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/draw_texts.h"
#include "core/zones.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

// A series table as the analysis window builds it: the values low .. high in
// natural order, one draw row per series value, a hit where they are equal.
omission_table series_table(std::vector<std::int32_t> series, std::int32_t low, std::int32_t high) {
  omission_table_input in;
  for (std::int32_t v = low; v <= high; ++v) in.values.push_back(v);
  in.bands = zone_bands(high - low + 1, 2);
  in.lead_headers = {"期号", "开奖号", "指标值"};
  for (std::size_t r = 0; r < series.size(); ++r)
    in.rows.push_back({{std::to_string(2024001 + r), "01 02", std::to_string(series[r])}, {}});
  in.hit_slice = [series](int row, std::int32_t v) { return series[static_cast<std::size_t>(row)] == v ? 0 : -1; };
  return build_omission_table(std::move(in));
}

// The value column texts of one draw row.
std::vector<std::string> row_texts(const omission_table& t, int draw_row) {
  std::vector<std::string> out;
  for (int k = 0; k < t.value_count(); ++k) out.push_back(t.text(t.first_value_col() + k, draw_row + 1));
  return out;
}

TEST(omission_table, cells_count_from_the_stretch_and_restart_after_a_hit) {
  const omission_table t = series_table({3, 3, 1, 5, 2}, 1, 5);
  using v = std::vector<std::string>;
  EXPECT_EQ(row_texts(t, 0), (v{"1", "1", "3", "1", "1"}));  // the first row knows nothing before it
  EXPECT_EQ(row_texts(t, 1), (v{"2", "2", "3", "2", "2"}));  // a hit twice in a row shows the value twice
  EXPECT_EQ(row_texts(t, 2), (v{"1", "3", "1", "3", "3"}));  // and the row after it "1"
  EXPECT_EQ(row_texts(t, 3), (v{"1", "4", "2", "4", "5"}));
  EXPECT_EQ(row_texts(t, 4), (v{"2", "2", "3", "5", "1"}));
  EXPECT_EQ(t.first_hit, (std::vector<std::int32_t>{2, 2, 0, 4, 1}));
  EXPECT_EQ(t.grid_cols(), 3 + 5);
  EXPECT_EQ(t.grid_rows(), 1 + 5 + 6);
}

TEST(omission_table, statistics_rows_follow_the_hits_of_each_column) {
  const omission_table t = series_table({3, 3, 1, 5, 2}, 1, 5);
  struct expected {
    int k;
    std::int32_t hits, largest, average, last, current;
  };
  for (const expected& e : {
           expected{0, 1, 2, 2, 2, 2},  // one hit after two misses
           expected{1, 1, 4, 4, 4, 0},  // hit in the last row: 本次遗漏 0
           expected{2, 2, 0, 0, 0, 3},  // first row (no omission) and the row after (omission 0)
           expected{3, 0, omission_never, omission_never, omission_never, 5},  // never hit: 本次遗漏 is the row count
           expected{4, 1, 3, 3, 3, 1},
       }) {
    SCOPED_TRACE(e.k);
    EXPECT_EQ(t.stats[omission_table::hit_count][e.k], e.hits);
    EXPECT_EQ(t.stats[omission_table::largest][e.k], e.largest);
    EXPECT_EQ(t.stats[omission_table::average][e.k], e.average);
    EXPECT_EQ(t.stats[omission_table::last][e.k], e.last);
    EXPECT_EQ(t.stats[omission_table::current][e.k], e.current);
  }
}

TEST(omission_table, a_hit_in_the_first_row_only_leaves_the_omissions_never) {
  const omission_table t = series_table({1, 2, 2, 2}, 1, 2);
  EXPECT_EQ(t.stats[omission_table::hit_count][0], 1);
  EXPECT_EQ(t.stats[omission_table::largest][0], omission_never);
  EXPECT_EQ(t.stats[omission_table::average][0], omission_never);
  EXPECT_EQ(t.stats[omission_table::last][0], omission_never);
  EXPECT_EQ(t.stats[omission_table::current][0], 3);
}

TEST(omission_table, average_is_rounded_half_to_even_over_every_hit) {
  // Value 1: hits in rows 1 and 3 (omission 1): 1 / 2 = 0.5 -> 0.
  // Value 2: hits in rows 1 and 5 (omission 3): 3 / 2 = 1.5 -> 2.
  const omission_table t = build_omission_table([] {
    omission_table_input in;
    in.values = {1, 2, 3};
    in.lead_headers = {"期号"};
    const std::vector<std::vector<std::int32_t>> draws = {{1, 2}, {}, {1, 3}, {}, {2}, {}, {}, {}, {3}};
    for (std::size_t r = 0; r < draws.size(); ++r) in.rows.push_back({{std::to_string(r)}, {}});
    in.hit_slice = [draws](int row, std::int32_t v) {
      for (std::int32_t d : draws[static_cast<std::size_t>(row)])
        if (d == v) return 0;
      return -1;
    };
    return in;
  }());
  EXPECT_EQ(t.stats[omission_table::average][0], 0);
  EXPECT_EQ(t.stats[omission_table::average][1], 2);
  // Value 3: hits in rows 3 and 9, omissions 2 and 5: 7 / 2 = 3.5 -> 4.
  EXPECT_EQ(t.stats[omission_table::largest][2], 5);
  EXPECT_EQ(t.stats[omission_table::average][2], 4);
  EXPECT_EQ(t.stats[omission_table::last][2], 5);
}

TEST(omission_table, header_pick_and_footer_texts) {
  const omission_table t = series_table({3, 3, 1, 5, 2}, 1, 5);
  EXPECT_EQ(t.text(0, 0), "期号");
  EXPECT_EQ(t.text(2, 0), "指标值");
  EXPECT_EQ(t.text(3, 0), "1");
  EXPECT_EQ(t.text(7, 0), "5");
  EXPECT_EQ(t.text(0, 1), "2024001");
  EXPECT_EQ(t.text(2, 5), "2");
  const int pick = t.pick_row();
  EXPECT_EQ(pick, 6);
  const std::vector<std::string> labels = {"选号区", "出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};
  for (int f = 0; f < 6; ++f) EXPECT_EQ(t.text(0, pick + f), labels[static_cast<std::size_t>(f)]);
  EXPECT_EQ(t.text(2, pick), "");   // the series column of the pick row is empty
  EXPECT_EQ(t.text(5, pick), "3");  // the pick row repeats the values
  EXPECT_EQ(t.text(6, pick + 2), "9999");
  EXPECT_EQ(t.text(3, pick + 5), "2");
  EXPECT_EQ(t.text(8, 1), "");  // outside the table
  EXPECT_EQ(t.text(0, t.grid_rows()), "");
}

TEST(omission_table, no_draw_rows_gives_only_the_header_and_the_footers) {
  const omission_table t = series_table({}, 1, 3);
  EXPECT_EQ(t.grid_rows(), 7);
  EXPECT_EQ(t.text(3, t.pick_row()), "1");
  EXPECT_EQ(t.text(3, t.pick_row() + 1), "0");
  EXPECT_EQ(t.text(3, t.pick_row() + 2), "9999");
  EXPECT_EQ(t.text(3, t.pick_row() + 5), "0");
  EXPECT_TRUE(hit_lines(t, 1, 10).empty());
}

TEST(omission_table_bands, zones_and_groups) {
  // 常规顺序: 10 values in 3 zones of 3, 3 and 4.
  EXPECT_EQ(zone_bands(10, 3), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
  EXPECT_EQ(zone_bands(33, 2)[15], 1);
  EXPECT_EQ(zone_bands(33, 2)[16], 2);
  EXPECT_EQ(zone_bands(2, 15), (std::vector<std::int32_t>{14, 15}));  // more zones than values
  // 按除3余数 over 1..10: 3 6 9 | 1 4 7 10 | 2 5 8.
  number_group_table groups;
  groups.transform_group(3, 1, 10);
  std::vector<std::int32_t> order;
  for (int p = 1; p <= 10; ++p) order.push_back(groups.transform_value(p));
  EXPECT_EQ(order, (std::vector<std::int32_t>{3, 6, 9, 1, 4, 7, 10, 2, 5, 8}));
  EXPECT_EQ(group_bands(groups, 10), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3}));
}

TEST(omission_table_filter, type_items) {
  struct c {
    int item;
    std::vector<std::int32_t> shown;
  };
  for (const c& e : {c{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, c{1, {1, 3, 5, 7, 9}}, c{2, {2, 4, 6, 8}},
                     c{3, {1, 2, 3, 5, 7}}, c{4, {4, 6, 8, 9}}, c{5, {3, 6, 9}}, c{6, {1, 4, 7}}, c{7, {2, 5, 8}}}) {
    std::vector<std::int32_t> shown;
    for (std::int32_t v = 1; v <= 9; ++v)
      if (passes_type_filter(e.item, v)) shown.push_back(v);
    EXPECT_EQ(shown, e.shown) << e.item;
  }
}

TEST(omission_picks, single_mark_refuses_a_second_value_and_right_clears) {
  omission_picks p(omission_picks::kind::single);
  using b = omission_picks::button;
  using a = omission_picks::action;
  EXPECT_EQ(p.click(b::left, 4), a::repaint_cell);
  EXPECT_EQ(p.single_value(), 4);
  EXPECT_EQ(p.click(b::left, 7), a::repaint_cell);  // another value is marked: nothing changes
  EXPECT_EQ(p.single_value(), 4);
  EXPECT_FALSE(p.marked(7));
  EXPECT_EQ(p.click(b::middle, 4), a::repaint_cell);  // only the left button marks
  EXPECT_EQ(p.single_value(), 4);
  EXPECT_EQ(p.click(b::left, 4), a::repaint_cell);
  EXPECT_EQ(p.single_value(), -1);
  p.click(b::left, 7);
  EXPECT_EQ(p.click(b::right, 2), a::repaint_row);
  EXPECT_EQ(p.single_value(), -1);
}

TEST(omission_picks, toggle_flips_and_right_asks_for_the_menu) {
  omission_picks p(omission_picks::kind::toggle);
  using b = omission_picks::button;
  p.click(b::left, 5);
  p.click(b::left, 1);
  p.click(b::left, 9);
  p.click(b::left, 1);
  EXPECT_EQ(p.marked_values(), (std::vector<std::int32_t>{5, 9}));
  EXPECT_EQ(p.click(b::right, 5), omission_picks::action::open_menu);
  EXPECT_EQ(p.marked_values(), (std::vector<std::int32_t>{5, 9}));
  EXPECT_EQ(p.slice(5, 1), 1);  // the page's slice (蓝号: 1)
  EXPECT_EQ(p.slice(6, 1), -1);
}

TEST(omission_picks, cycle_steps_through_three_slices_and_right_clears_all) {
  omission_picks p(omission_picks::kind::cycle);
  using b = omission_picks::button;
  std::vector<int> slices;
  for (int i = 0; i < 4; ++i) {
    p.click(b::left, 0);
    slices.push_back(p.slice(0));
  }
  EXPECT_EQ(slices, (std::vector<int>{0, 1, 2, -1}));
  p.click(b::left, 3);
  p.click(b::left, 8);
  EXPECT_EQ(p.click(b::right, 3), omission_picks::action::repaint_row);
  EXPECT_TRUE(p.marked_values().empty());
}

// ---- painting -------------------------------------------------------------------

struct painted {
  recording_canvas cv;
  std::vector<canvas_call> fills() const { return cv.of(canvas_op::fill_rect); }
  std::vector<canvas_call> texts() const { return cv.of(canvas_op::text_out); }
};

painted paint(const omission_table& t, const omission_paint_style& style, const omission_picks& picks, int c, int r) {
  painted p;
  paint_omission_cell(p.cv, t, style, picks, c, r, rect{100, 40, 120, 60});
  return p;
}

TEST(omission_table_paint, hits_counts_bands_and_hidden_types) {
  const omission_table t = series_table({3, 3, 1, 5, 2}, 1, 5);  // bands 1 1 2 2 2
  const omission_picks none(omission_picks::kind::single);
  omission_paint_style style;
  // A hit in mode 0: the band, then the value in the hit colour over a clear brush.
  {
    const painted p = paint(t, style, none, 5, 1);
    ASSERT_EQ(p.fills().size(), 2u);
    EXPECT_EQ(p.fills()[1].brush_state.colour, omission_band_even_colour);
    ASSERT_EQ(p.texts().size(), 1u);
    EXPECT_EQ(p.texts()[0].text, "3");
    EXPECT_EQ(p.texts()[0].font_state.colour, omission_hit_text_colour);
    EXPECT_EQ(p.texts()[0].brush_state.style, brush_style::clear);
    // centred, 4 pixels below the top
    const int w = recording_canvas::narrow_width(p.texts()[0].font_state.size);
    EXPECT_EQ(p.texts()[0].from, (point{100 + (20 - w) / 2, 44}));
  }
  // Mode 1 (球) writes no number over a hit.
  style.display_mode = 1;
  EXPECT_TRUE(paint(t, style, none, 5, 1).texts().empty());
  // A miss: the count in its own colour, on the first band.
  {
    const painted p = paint(t, style, none, 3, 2);
    EXPECT_EQ(p.fills().back().brush_state.colour, omission_band_odd_colour);
    ASSERT_EQ(p.texts().size(), 1u);
    EXPECT_EQ(p.texts()[0].text, "2");
    EXPECT_EQ(p.texts()[0].font_state.colour, omission_count_text_colour);
  }
  // 显示奇数号: an even column shows only its band.
  style.type_filter = 1;
  {
    const painted p = paint(t, style, none, 4, 2);
    EXPECT_EQ(p.fills().back().brush_state.colour, omission_band_odd_colour);
    EXPECT_TRUE(p.texts().empty());
  }
}

TEST(omission_table_paint, header_statistics_rows_and_text_columns) {
  const omission_table t = series_table({3, 3, 1, 5, 2}, 1, 5);
  const omission_picks none(omission_picks::kind::single);
  omission_paint_style style;
  style.lead_colours = {rgb(0, 0, 255), rgb(255, 0, 0), rgb(223, 95, 245)};
  EXPECT_EQ(paint(t, style, none, 4, 0).fills()[0].brush_state.colour, omission_header_colour);
  const int pick = t.pick_row();
  // Statistics rows alternate by the grid row's parity.
  EXPECT_EQ(paint(t, style, none, 0, pick + 1).fills()[0].brush_state.colour,
            (pick + 1) % 2 ? omission_stats_odd_colour : omission_stats_even_colour);
  EXPECT_EQ(paint(t, style, none, 0, pick + 2).fills()[0].brush_state.colour,
            (pick + 2) % 2 ? omission_stats_odd_colour : omission_stats_even_colour);
  const painted stat = paint(t, style, none, 6, pick + 2);
  EXPECT_EQ(stat.texts()[0].text, "9999");
  EXPECT_EQ(stat.texts()[0].font_state.colour, colors::black);
  const painted value = paint(t, style, none, 2, 3);
  EXPECT_EQ(value.fills()[0].brush_state.colour, colors::white);
  EXPECT_EQ(value.texts()[0].text, "1");
  EXPECT_EQ(value.texts()[0].font_state.colour, rgb(223, 95, 245));
}

TEST(omission_table_paint, pick_row_paints_only_the_marked_value) {
  const omission_table t = series_table({3, 3, 1, 5, 2}, 1, 5);
  omission_picks picks(omission_picks::kind::single);
  picks.click(omission_picks::button::left, 4);
  ball_pictures pics;
  for (int i = 0; i < 4; ++i)
    pics.strips[static_cast<std::size_t>(i)] = bitmap(ball_cell_sizes[static_cast<std::size_t>(i)] * 10,
                                                      ball_cell_sizes[static_cast<std::size_t>(i)]);
  omission_paint_style style;
  style.pictures = &pics;
  const int pick = t.pick_row();
  const painted marked = paint(t, style, picks, 6, pick);
  EXPECT_EQ(marked.cv.of(canvas_op::draw_bitmap).size(), 2u);  // the ball: mask, then figure
  ASSERT_EQ(marked.texts().size(), 1u);
  EXPECT_EQ(marked.texts()[0].text, "4");
  EXPECT_EQ(marked.texts()[0].font_state.colour, colors::white);
  const painted plain = paint(t, style, picks, 5, pick);
  EXPECT_TRUE(plain.cv.of(canvas_op::draw_bitmap).empty());
  EXPECT_TRUE(plain.texts().empty());
  // 方块 modes take the square strip.
  style.display_mode = 3;
  const auto squares = paint(t, style, picks, 6, pick).cv.of(canvas_op::draw_bitmap);
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_EQ(squares[0].source, &pics.strips[0]);
}

// ---- lines across the rows --------------------------------------------------------------

TEST(omission_hit_lines, join_hits_of_successive_rows_around_the_shown_rows) {
  // Hits: row 1 value 2, row 2 none, rows 3..5 values 1, 3, 3.
  const omission_table t = series_table({2, 9, 1, 3, 3}, 1, 3);
  const std::vector<hit_line> all = hit_lines(t, 1, 5);
  EXPECT_EQ(all, (std::vector<hit_line>{{3, 3, 5, 4}, {5, 4, 5, 5}}));
  // Rows 4 .. 4 shown: the lines from the row above and to the row below.
  EXPECT_EQ(hit_lines(t, 4, 4), all);
  EXPECT_EQ(hit_lines(t, 5, 9), (std::vector<hit_line>{{5, 4, 5, 5}}));
  EXPECT_TRUE(hit_lines(t, 1, 1).empty());
}

TEST(omission_hit_lines, are_drawn_centre_to_centre_and_cut_at_the_fixed_cells) {
  const omission_table t = series_table({2, 9, 1, 3, 3}, 1, 3);
  // Grid row 4 (value column 5) seen at (200, 100); columns 21 px apart, rows 25.
  uniform_cell_geometry g{5, 4, rect{200, 100, 220, 124}, 21, 25};
  EXPECT_EQ(g.cell(3, 3), (rect{158, 75, 178, 99}));
  EXPECT_EQ(g.centre(5, 5), (point{210, 137}));
  recording_canvas cv;
  // The scrolled area starts at y = 90: the line from row 3 enters from above.
  draw_hit_lines(cv, t, g, 4, 5, rect{0, 90, 400, 300});
  const auto lines = cv.of(canvas_op::line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from.y, 90);
  EXPECT_EQ(lines[0].to, (point{210, 112}));
  EXPECT_EQ(lines[1].from, (point{210, 112}));
  EXPECT_EQ(lines[1].to, (point{210, 137}));
  EXPECT_EQ(lines[0].pen_state, (pen{colors::black, 1, pen_style::solid}));
  // Entirely under the fixed cells: nothing.
  recording_canvas none;
  draw_hit_lines(none, t, g, 4, 5, rect{0, 140, 400, 300});
  EXPECT_TRUE(none.of(canvas_op::line).empty());
}

// The comprehensive page's tail table: digits 0 .. 9, a hit where the digit
// ends a drawn number, the picture by how often it does in the draw.
TEST(omission_table_paint, each_hit_carries_its_own_picture_slice) {
  const std::vector<std::string> tails = {"1 5 2 0 8 3 | 9 ", "1 1 1 4 6 7 | 2 ", "5 5 0 0 3 9 | 0 "};
  omission_table_input in;
  for (std::int32_t d = 0; d <= 9; ++d) in.values.push_back(d);
  in.bands = zone_bands(10, 2);
  in.lead_headers = {"期号"};
  in.trail_headers = {""};
  for (const std::string& t : tails) in.rows.push_back({{"issue"}, {t}});
  in.hit_slice = [&tails](int row, std::int32_t d) {
    const int n = text_occurrence_count(std::to_string(d), tails[static_cast<std::size_t>(row)]);
    return n == 0 ? -1 : std::min(n, 3) - 1;
  };
  const omission_table t = build_omission_table(std::move(in));
  EXPECT_EQ(t.hit_slice(1, 1), 2);  // three numbers ending in 1
  EXPECT_EQ(t.hit_slice(2, 0), 2);  // 0 twice among the main numbers and once as the special one
  EXPECT_EQ(t.hit_slice(2, 5), 1);
  EXPECT_EQ(t.hit_slice(0, 9), 0);
  EXPECT_FALSE(t.is_hit(1, 3));
  EXPECT_EQ(t.text(11, 2), "1 1 1 4 6 7 | 2 ");  // the trailing numbers text
  ball_pictures pics;
  for (int i = 0; i < 4; ++i)
    pics.strips[static_cast<std::size_t>(i)] = bitmap(ball_cell_sizes[static_cast<std::size_t>(i)] * 10,
                                                      ball_cell_sizes[static_cast<std::size_t>(i)]);
  omission_paint_style style;
  style.pictures = &pics;
  const omission_picks none(omission_picks::kind::cycle);
  recording_canvas cv;
  paint_omission_cell(cv, t, style, none, 1 + 1, 2, rect{0, 0, 60, 24});
  const auto copies = cv.of(canvas_op::draw_bitmap);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1].src.left, 46 * 2);  // the ball of slice 2
  EXPECT_EQ(cv.get_copy_mode(), copy_mode::copy);  // the text after it is not ANDed in
}

}  // namespace
}  // namespace tesmira

/*
 * Checks the statistics over a history of draws, from choosing a window to the texts and bars
 * shown for it. Most tests fill a small history, resolve a near or custom window on the draw
 * store, pass it to count_numbers or count_items, and compare the result with values worked out by
 * hand from the rows. Those counts then feed number_chart_scene or item_labels, while the sorting,
 * rounding and some chart tests start from hand-made tables. The kind is set before the history is
 * filled, and the rows have to be as wide as that kind: main numbers first, then the special one
 * if there is one.
 */
#include "stats/number_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "charts/bar_chart.h"
#include "charts/chart_render.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "core/zones.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using test::fill_history;
using test::use_kind;

// GoogleTest builds a new fixture for each test, so ctx starts over every time and a test may
// switch its kind or append draws without affecting the next.
struct number_stats_test : ::testing::Test {
  app_context ctx;
  void SetUp() override { use_kind(ctx, 6, 1, 33, 1, 1, 16); }

  // The request holds a custom flag, N, and the two issues. A near window leaves the issues at 0,
  // and a custom one leaves N at 0.
  stats_window near(std::int32_t n) { return resolve_stats_window(ctx.draw_store, {false, n, 0, 0}); }
  stats_window custom(std::int32_t from, std::int32_t to) {
    return resolve_stats_window(ctx.draw_store, {true, 0, from, to});
  }
  // Turns a number into its index, which works because the main range starts at 1 here. The table
  // must still be in number order and not empty, as it is for a refused window.
  const number_stat& main_of(const number_stats& s, int v) { return s.main[static_cast<std::size_t>(v - 1)]; }
};

// Issues 2020001 .. : four draws.
const test::history_rows four = {{1, 2, 3, 4, 5, 6, 1},
                                 {7, 8, 9, 10, 11, 12, 2},
                                 {1, 13, 14, 15, 16, 17, 3},
                                 {2, 7, 18, 19, 20, 21, 1}};

TEST_F(number_stats_test, near_windows_end_at_the_last_draw_and_stop_at_the_first) {
  fill_history(ctx, four);
  struct row {
    std::int32_t n;
    std::int32_t first, last;
  };
  // The first record is the last minus N plus 1, held at 1: N = 2 over four draws gives 4 - 2 + 1
  // = 3, while N = 100 would fall below 1 and starts at 1.
  for (const row& r : {row{2, 3, 4}, row{4, 1, 4}, row{100, 1, 4}}) {
    const stats_window w = near(r.n);
    EXPECT_EQ(w.first, r.first) << r.n;
    EXPECT_EQ(w.last, r.last) << r.n;
    EXPECT_EQ(w.end, 4) << r.n;
    EXPECT_FALSE(w.refused()) << r.n;
  }
  // Any N past the history counts exactly what 所有 (the record count) counts.
  const number_stats all = count_numbers(ctx, near(ctx.draw_store.count()));
  const number_stats more = count_numbers(ctx, near(5000));
  EXPECT_EQ(all.draws, 4);
  for (int v = 1; v <= 33; ++v) EXPECT_EQ(main_of(all, v).count, main_of(more, v).count) << v;
}

TEST_F(number_stats_test, custom_windows_run_between_the_two_issues) {
  fill_history(ctx, four);
  // Both ends are inclusive, so equal issues make a window of one draw. Its end is that draw's
  // record, 2, and not the last record of the history.
  const stats_window one = custom(2020002, 2020002);
  EXPECT_EQ(one.draws(), 1);
  EXPECT_EQ(window_size_text(one), "共1期");
  EXPECT_EQ(one.end, 2);
  EXPECT_EQ(window_fault_text(one), "");
  const stats_window all = custom(2020001, 2020004);
  EXPECT_EQ(all.draws(), 4);
  EXPECT_EQ(all.end, 4);
}

// A window that holds no draw is refused by its cause: it has no draw and no
// end, so neither counts nor omissions nor cold/warm/hot lists come from it.
TEST_F(number_stats_test, a_window_without_draws_is_refused_by_its_cause) {
  fill_history(ctx, four);
  // The reversed cases name issues that exist, and the unknown ones are in ascending order, so
  // each row can fail for a single cause. The history is filled, so a refused near window is due
  // to N alone.
  const struct {
    const char* what;
    stats_window w;
    window_fault fault;
    const char* text;
  } cases[] = {
      {"reversed", custom(2020004, 2020002), window_fault::reversed, "起始期号在结束期号之后，未统计"},
      {"reversed by one", custom(2020002, 2020001), window_fault::reversed, "起始期号在结束期号之后，未统计"},
      {"end no draw", custom(2020001, 2029999), window_fault::unknown_issue, "无此期号"},
      {"start no draw", custom(2020, 2020004), window_fault::unknown_issue, "无此期号"},
      {"near 0", near(0), window_fault::no_draws, "统计期数应大于0，未统计"},
      {"near below 0", near(-3), window_fault::no_draws, "统计期数应大于0，未统计"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.w.fault, c.fault) << c.what;
    EXPECT_EQ(window_fault_text(c.w), c.text) << c.what;
    EXPECT_EQ(c.w.draws(), 0) << c.what;
    EXPECT_EQ(c.w.end, 0) << c.what;
    const number_stats s = count_numbers(ctx, c.w);
    EXPECT_EQ(s.draws, 0) << c.what;
    EXPECT_TRUE(s.main.empty()) << c.what;
    EXPECT_TRUE(s.special.empty()) << c.what;
    EXPECT_EQ(count_items(ctx, c.w).draws, 0) << c.what;
    // Nothing to draw: no bar at all.
    const chart_scene scene = number_chart_scene(s, {}, 800, 400);
    for (const chart_panel& p : scene.panels) EXPECT_TRUE(p.bars.empty()) << c.what;
  }
  // An empty history is no fault: there is nothing to count at all.
  app_context empty;
  use_kind(empty, 6, 1, 33, 1, 1, 16);
  // The empty history has to be recognised before N is looked at: even N = 0, refused above when
  // there are draws, is accepted here.
  EXPECT_FALSE(resolve_stats_window(empty.draw_store, {false, 100, 0, 0}).refused());
  EXPECT_FALSE(resolve_stats_window(empty.draw_store, {false, 0, 0, 0}).refused());
}

TEST_F(number_stats_test, counts_and_omissions_at_the_windows_end) {
  fill_history(ctx, four);
  // Records 3 and 4 are counted. Number 7 was also drawn in record 2 and number 1 in record 1, but
  // those lie outside the window, so both counts are 1.
  const number_stats s = count_numbers(ctx, near(2));
  EXPECT_EQ(s.draws, 2);
  EXPECT_EQ(main_of(s, 1).count, 1);
  EXPECT_EQ(main_of(s, 7).count, 1);
  EXPECT_EQ(main_of(s, 8).count, 0);
  // Drawn in the last draw: 0. Not in the window: still counted back beyond it.
  EXPECT_EQ(main_of(s, 2).omission, 0);
  // An omission is the number of draws between the window's end and the latest draw holding the
  // number: 13 was last in record 3, so 4 - 3 = 1, and 3 was last in record 1, so 4 - 1 = 3.
  EXPECT_EQ(main_of(s, 13).omission, 1);
  EXPECT_EQ(main_of(s, 8).omission, 2);
  EXPECT_EQ(main_of(s, 3).omission, 3);
  // Never drawn up to the window's end: the program's 9999, not 0.
  EXPECT_EQ(main_of(s, 33).omission, never_drawn);
  // Index 0 is special number 1, drawn in records 1 and 4. Its omission is 0 because of record 4,
  // and its count stays 1 because record 1 is before the window.
  EXPECT_EQ(s.special[0].omission, 0);
  EXPECT_EQ(s.special[2].omission, 1);
  EXPECT_EQ(s.special[15].omission, never_drawn);
  EXPECT_EQ(s.special[0].count, 1);

  // A custom window ends at its own last issue: later draws play no part.
  const number_stats early = count_numbers(ctx, custom(2020001, 2020002));
  // The window ends at record 2. Number 1 was last drawn in record 1, one draw back, and 13 first
  // appears in record 3, which is past the end, so it counts as never drawn.
  EXPECT_EQ(main_of(early, 1).omission, 1);
  EXPECT_EQ(main_of(early, 13).omission, never_drawn);
}

TEST_F(number_stats_test, a_forecast_row_is_the_last_draw_of_a_near_window) {
  fill_history(ctx, four);
  test::append_draw(ctx, forecast_issue, {30, 31, 32, 33, 29, 28, 16});
  // The two draws are now record 4 and the forecast row, so number 2, an omission of 0 before the
  // row was added, is one draw back. The row's main numbers are out of order, which must not
  // matter to counting.
  const number_stats s = count_numbers(ctx, near(2));
  EXPECT_EQ(main_of(s, 33).count, 1);
  EXPECT_EQ(main_of(s, 33).omission, 0);
  EXPECT_EQ(main_of(s, 2).omission, 1);
  EXPECT_EQ(s.special[15].count, 1);
  // Its issue is found like any other by a custom window.
  EXPECT_EQ(custom(2020004, forecast_issue).draws(), 2);
}

TEST_F(number_stats_test, omissions_longer_than_a_byte_are_counted_whole) {
  // Only the first of 301 rows holds 33 and special 16, so their omission is 301 - 1 = 300. Kept
  // in one byte it would wrap to 44. The window of 10 also shows that the search goes back far
  // beyond it.
  test::history_rows rows(301, {1, 2, 3, 4, 5, 6, 1});
  rows.front() = {33, 2, 3, 4, 5, 6, 16};
  fill_history(ctx, rows);
  const number_stats s = count_numbers(ctx, near(10));
  EXPECT_EQ(main_of(s, 33).omission, 300);
  EXPECT_EQ(s.special[15].omission, 300);
}

TEST_F(number_stats_test, orders_are_ascending_with_ties_in_number_order) {
  // Each entry is number, count, omission. Numbers 2 and 4 tie on both keys and 1 and 3 tie on
  // count, so an unstable sort without a tie-break on the number could swap them.
  std::vector<number_stat> t = {{1, 3, 0}, {2, 1, 5}, {3, 3, 2}, {4, 1, 5}, {5, 0, 9999}};
  auto numbers = [](const std::vector<number_stat>& v) {
    std::vector<std::int32_t> n;
    for (const number_stat& e : v) n.push_back(e.number);
    return n;
  };
  EXPECT_EQ(numbers(ordered(t, stats_order::count)), (std::vector<std::int32_t>{5, 2, 4, 1, 3}));
  EXPECT_EQ(numbers(ordered(t, stats_order::omission)), (std::vector<std::int32_t>{1, 3, 2, 4, 5}));
  EXPECT_EQ(numbers(ordered(t, stats_order::number)), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

// --- the chart --------------------------------------------------------------------------

number_stats table_of(const std::vector<std::pair<std::int32_t, std::int32_t>>& count_omission) {
  // Numbers the pairs from 1 in the order given and fills only the main table, so chart tests can
  // pick counts and omissions that no short history would produce.
  number_stats s;
  std::int32_t n = 1;
  for (const auto& [c, o] : count_omission) s.main.push_back({n++, c, o});
  return s;
}

TEST_F(number_stats_test, chart_puts_count_left_and_omission_right_of_each_label) {
  const number_stats s = table_of({{3, 0}, {1, 4}, {0, 2}});
  const chart_scene scene = number_chart_scene(s, {}, 600, 400);
  ASSERT_EQ(scene.panels.size(), 1u);
  const chart_panel& p = scene.panels[0];
  EXPECT_EQ(p.x.labels, (std::vector<std::string>{"1", "2", "3"}));
  ASSERT_EQ(p.bars.size(), 6u);
  for (int k = 1; k <= 3; ++k) {
    // Bars are stored in pairs, count then omission, so column k has indexes 2k - 2 and 2k - 1.
    // Column 2 therefore owns bars 2 and 3, which the text checks below rely on.
    const chart_bar& count = p.bars[static_cast<std::size_t>(2 * (k - 1))];
    const chart_bar& omission = p.bars[static_cast<std::size_t>(2 * k - 1)];
    const double label_x = bar_column_x(k);
    // The two bars meet exactly at the label's position. The count bar's left edge comes from
    // subtracting a third of a column, hence the tolerance there.
    EXPECT_DOUBLE_EQ(count.x_to, label_x);
    EXPECT_NEAR(count.x_from, label_x - 1.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(omission.x_from, label_x);
    EXPECT_TRUE(omission.text_at_left);
    EXPECT_EQ(count.parts[0].fill, colors::red);
    EXPECT_EQ(omission.parts[0].fill, colors::blue);
  }
  EXPECT_EQ(p.bars[2].text, "1");
  EXPECT_EQ(p.bars[3].text, "4");
  // The legend's keys.
  ASSERT_EQ(p.rects.size(), 2u);
  EXPECT_EQ(p.rects[0].fill, colors::red);
  EXPECT_EQ(p.rects[1].fill, colors::blue);
}

TEST_F(number_stats_test, the_last_columns_bars_stand_inside_the_plot_whatever_the_count_of_numbers) {
  for (int numbers : {12, 16, 33}) {
    std::vector<std::pair<std::int32_t, std::int32_t>> rows(static_cast<std::size_t>(numbers), {5, 5});
    const chart_scene scene = number_chart_scene(table_of(rows), {}, 1600, 800);
    const chart_panel& p = scene.panels[0];
    // Checked first in chart units and then in drawn pixels, since rounding during rendering could
    // still push an edge past the plot.
    for (const chart_bar& b : p.bars) EXPECT_LE(b.x_to, p.x.max) << numbers;
    recording_canvas cv;
    render(cv, scene);
    const std::int32_t plot_end = p.layout.x0 + static_cast<std::int32_t>(p.layout.width);
    for (const canvas_call& r : cv.of(canvas_op::rectangle)) {
      // Omission bars are the right-hand ones of their pairs, so in the last column the blue bar
      // is the one that reaches furthest right.
      if (r.brush_state.colour != colors::blue) continue;
      EXPECT_LE(r.r.right, plot_end) << numbers;
    }
  }
}

TEST_F(number_stats_test, chart_y_scale_follows_the_largest_count_or_omission) {
  struct row {
    std::int32_t count, omission;
    std::int32_t step;
  };
  // The expected step is the largest value divided by 10, rounded down, plus 1. So 9 gives 1, 10
  // gives 2 and 95 gives 10, and the axis top of ten steps stays above the tallest ordinary bar.
  for (const row& r : {row{0, 0, 1}, row{9, 3, 1}, row{2, 10, 2}, row{19, 0, 2}, row{95, 1, 10}}) {
    const chart_panel p = number_chart_scene(table_of({{r.count, r.omission}, {0, 0}}), {}, 600, 400).panels[0];
    EXPECT_EQ(p.y.label_step, r.step) << r.count << " " << r.omission;
    EXPECT_EQ(p.y.ymax, 10 * r.step);
    ASSERT_EQ(p.y.labels.size(), 10u);
    EXPECT_EQ(p.y.labels.front(), std::to_string(r.step));
    EXPECT_EQ(p.y.labels.back(), std::to_string(10 * r.step));
  }
}

TEST_F(number_stats_test, a_never_drawn_number_stands_to_the_top_without_rescaling) {
  const chart_panel p = number_chart_scene(table_of({{5, 0}, {0, never_drawn}}), {}, 600, 400).panels[0];
  // The step comes from the count 5. If never_drawn took part in the scale, the other bars would
  // shrink to almost nothing, so its bar is cut to the axis top while its text keeps the full
  // 9999.
  EXPECT_EQ(p.y.label_step, 1);
  const chart_bar& never = p.bars[3];
  EXPECT_EQ(never.text, "9999");
  EXPECT_EQ(never.parts[0].value, p.y.ymax);
}

TEST_F(number_stats_test, chart_orders_and_bar_kinds) {
  // Numbers 2 and 3 share a count of 1 but differ in omission, so the two orders give different
  // columns and a bar that failed to move with its number would show.
  const number_stats s = table_of({{3, 0}, {1, 4}, {1, 2}, {0, 1}});
  number_chart_choice c;
  c.order = stats_order::count;
  chart_panel p = number_chart_scene(s, c, 600, 400).panels[0];
  // The leftmost bar is the least drawn number; ties keep number order.
  EXPECT_EQ(p.x.labels, (std::vector<std::string>{"4", "2", "3", "1"}));
  EXPECT_EQ(p.bars[1].text, "1");  // number 4's omission stays its own
  c.order = stats_order::omission;
  p = number_chart_scene(s, c, 600, 400).panels[0];
  EXPECT_EQ(p.x.labels, (std::vector<std::string>{"1", "4", "3", "2"}));
  EXPECT_EQ(p.bars[6].text, "1");  // number 2's count next to its omission 4
  EXPECT_EQ(p.bars[7].text, "4");

  c.counts = false;
  p = number_chart_scene(s, c, 600, 400).panels[0];
  // With counts off there is one bar per column, so the pair indexing used above no longer
  // applies.
  ASSERT_EQ(p.bars.size(), 4u);
  for (const chart_bar& b : p.bars) EXPECT_EQ(b.parts[0].fill, colors::blue);
  c.omissions = false;
  p = number_chart_scene(s, c, 600, 400).panels[0];
  // With both kinds off the bars vanish, but the labels of both axes are still produced.
  EXPECT_TRUE(p.bars.empty());
  EXPECT_EQ(p.x.labels.size(), 4u);
  EXPECT_EQ(p.y.labels.size(), 10u);
}

TEST_F(number_stats_test, blue_chart_of_a_kind_without_special_numbers_is_empty) {
  use_kind(ctx, 5, 1, 35, 0, 0, 0);
  fill_history(ctx, {{1, 2, 3, 4, 5}});
  const number_stats s = count_numbers(ctx, near(10));
  EXPECT_TRUE(s.special.empty());
  number_chart_choice c;
  // Selects the special table, which is empty for this kind. The chart has to yield a panel
  // without bars rather than fall back to the main numbers.
  c.special = true;
  const chart_panel p = number_chart_scene(s, c, 600, 400).panels[0];
  EXPECT_TRUE(p.bars.empty());
}

// --- cold, warm and hot -----------------------------------------------------------------

TEST_F(number_stats_test, coldhot_texts_list_every_class) {
  ctx.coldhot.cold_numbers.add(3);
  ctx.coldhot.cold_numbers.add(12);
  ctx.coldhot.hot_numbers.add(7);
  ctx.coldhot.special_warm_numbers.add(16);
  // The texts come from the sets in ctx and need no draws. Each number is followed by two spaces,
  // and a class without numbers still keeps its heading and separator.
  EXPECT_EQ(main_coldhot_text(ctx), "红码冷号:3  12  ;  红码温号:;  红码热号:7  ");
  EXPECT_EQ(special_coldhot_text(ctx), "蓝码冷号:;  蓝码温号:16  ;  蓝码热号:");
}

// --- per-item statistics ----------------------------------------------------------------

TEST(item_texts, percentages_round_ties_to_even) {
  struct row {
    std::int64_t x, d;
    const char* text;
  };
  // The sixteenths are exact ties at one decimal: 6.25 goes down to 6.2 and 18.75 up to 18.8, each
  // to the even digit. A trailing .0 is dropped, and a divisor of 0 gives 0%.
  for (const row& r : {row{1, 16, "6.2%"}, row{3, 16, "18.8%"}, row{5, 16, "31.2%"}, row{1, 3, "33.3%"},
                       row{2, 3, "66.7%"}, row{1, 2, "50%"}, row{6, 6, "100%"}, row{0, 6, "0%"}, row{1, 0, "0%"},
                       row{203, 400, "50.8%"}, row{1, 6, "16.7%"}, row{5, 6, "83.3%"}})
    EXPECT_EQ(percent_text(r.x, r.d), r.text) << r.x << "/" << r.d;
}

TEST(item_texts, bars_and_averages_round_ties_to_even) {
  // A full bar is 70 wide, so the width is 70 * x / d: 70 / 28 = 2.5 goes to 2 and 210 / 28 = 7.5
  // goes to 8. A divisor of 0 gives no bar.
  EXPECT_EQ(bar_width(1, 28), 2);   // 2.5
  EXPECT_EQ(bar_width(3, 28), 8);   // 7.5
  EXPECT_EQ(bar_width(1, 4), 18);   // 17.5
  EXPECT_EQ(bar_width(3, 6), 35);
  EXPECT_EQ(bar_width(1, 0), 0);
  // The third argument is the most decimals shown, with trailing zeros dropped, so 12 / 4 is 3.
  // The tie -0.25 goes to the even digit, -0.2.
  EXPECT_EQ(ratio_text(5, 2, 1), "2.5");
  EXPECT_EQ(ratio_text(1, 16, 2), "0.06");   // 0.0625
  EXPECT_EQ(ratio_text(3, 16, 2), "0.19");   // 0.1875
  EXPECT_EQ(ratio_text(12, 4, 2), "3");
  EXPECT_EQ(ratio_text(11, 10, 2), "1.1");
  EXPECT_EQ(ratio_text(-1, 4, 1), "-0.2");
  EXPECT_EQ(ratio_text(7, 0, 2), "0");
}

std::map<std::string, item_label> by_name(const std::vector<item_label>& labels) {
  std::map<std::string, item_label> m;
  // A repeated name keeps its last label. Looking up a name that is not there adds a default label
  // to the map instead of failing.
  for (const item_label& l : labels) m[l.name] = l;
  return m;
}

TEST_F(number_stats_test, one_draw_of_one_to_six) {
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 16}});
  const item_counts c = count_items(ctx, near(100));
  auto l = by_name(item_labels(c, 3, 3));
  EXPECT_EQ(l["l_jsgs"].text, "奇数个数:3");
  EXPECT_EQ(l["l_osgs"].text, "偶数个数:3");
  // Three odd numbers of six give 70 * 3 / 6 = 35, half of a full bar.
  EXPECT_EQ(l["l_jsgspic"].width, 35);
  EXPECT_EQ(l["l_osgspic"].width, 35);
  EXPECT_EQ(l["l_jsgsper"].text, "50%");
  EXPECT_EQ(l["l_jogsc"].text, "个数差:0");
  EXPECT_EQ(l["l_dsgs"].text, "大数个数:0");
  EXPECT_EQ(l["l_xsgspic"].width, 70);
  EXPECT_EQ(l["l_xsqgs"].text, "一区球数:6");
  EXPECT_EQ(l["l_zsqgs"].text, "二区球数:0");
  EXPECT_EQ(l["l_xsqgspic"].width, 70);
  EXPECT_EQ(l["l_6wsqs"].text, "6个尾数:1期");
  EXPECT_EQ(l["l_6wsqsper"].text, "100%");
  EXPECT_EQ(l["l_2wsqsper"].text, "0%");
  EXPECT_EQ(l["l_averwsgs"].text, "平均每期尾数个数:6个");
  EXPECT_EQ(l["l_4zsqs"].text, "4个质数:1期");  // 1, 2, 3 and 5
  EXPECT_EQ(l["l_5lhqs"].text, "5组连号:1期");
  EXPECT_EQ(l["l_averlhgs"].text, "平均每期连号组数:5组");
  EXPECT_EQ(l["l_0chqs"].text, "0个重号:1期");  // the first draw of the history
  EXPECT_EQ(l["l_jjaver"].text, "间距平均值:1");
  EXPECT_EQ(l["l_maxjj"].text, "最大间距:1");
  EXPECT_EQ(l["l_minjj"].text, "最小间距:1");
  EXPECT_EQ(l["l_hzaver"].text, "和值平均值:21");
  EXPECT_EQ(l["l_maxhz"].text, "最大和值:21");
  EXPECT_EQ(l["l_bluedsgs"].text, "大数个数:1");
  EXPECT_EQ(l["l_bluedsgsper"].text, "100%");
  EXPECT_EQ(l["l_bluejsgs"].text, "奇数个数:0");
  EXPECT_EQ(l["l_bluejsgspic"].width, 0);
  // Seven zones of 1 .. 33 are 4, 4, 5, 5, 5, 5, 5 wide.
  EXPECT_EQ(l["e_1to5"].text, "4");
  EXPECT_EQ(l["e_6to10"].text, "2");
  EXPECT_EQ(l["e_31to35"].text, "0");
  // Remainders by 3 of 1 .. 6: two of each.
  EXPECT_EQ(l["l_y0"].text, "除三余零数:2");
  EXPECT_EQ(l["l_y0per"].text, "33.3%");
  // Dividing by 3 leaves remainders 0 to 2, so the rows for 3 and 4 are hidden.
  EXPECT_FALSE(l["l_y3"].visible);
  EXPECT_FALSE(l["l_y4pic"].visible);
  // 16 mod 3 = 1; the blue bar is half as long and the share over the draws.
  EXPECT_EQ(l["l_bluey1"].text, "除三余一数:1");
  EXPECT_EQ(l["l_bluey1pic"].width, 35);
  EXPECT_EQ(l["l_bluey1per"].text, "100%");

  // Every red share of one 6 + 1 draw over T is a sixth.
  for (const auto& [name, label] : l) {
    // The length test comes first because size() - 3 is unsigned and would wrap for a shorter
    // name. Blue shares pass too, as one special number gives 0% or 100%.
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "per") != 0) continue;
    static const std::vector<std::string> sixths = {"0%", "16.7%", "33.3%", "50%", "66.7%", "83.3%", "100%"};
    EXPECT_NE(std::find(sixths.begin(), sixths.end(), label.text), sixths.end()) << name << " " << label.text;
  }

  // The same counts are labelled again with divisors 5 for red and 4 for blue, so no recount is
  // needed. Of 1 to 6 only 4 leaves 4, and 16 leaves 0.
  l = by_name(item_labels(c, 5, 4));
  EXPECT_TRUE(l["l_y4"].visible);
  EXPECT_EQ(l["l_y4"].text, "除五余四数:1");
  EXPECT_EQ(l["l_bluey0"].text, "除四余零数:1");
  EXPECT_TRUE(l["l_bluey3"].visible);
  EXPECT_FALSE(l["l_bluey4"].visible);
}

TEST_F(number_stats_test, values_outside_the_rows_count_in_no_row_nor_average) {
  // A 7 + 0 kind drawing 1 .. 7 twice: seven tails, seven repeats, six runs.
  use_kind(ctx, 7, 1, 35, 0, 0, 0);
  fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}});
  // The window holds the second draw alone, yet its repeats are taken against the first, which
  // lies before the window. All seven repeat, one more than the last row, 6, can show.
  const item_counts c = count_items(ctx, near(1));
  auto l = by_name(item_labels(c, 3, 3));
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(l["l_" + std::to_string(k) + "wsqs"].text, std::to_string(k) + "个尾数:0期");
  EXPECT_EQ(l["l_averwsgs"].text, "平均每期尾数个数:0个");
  EXPECT_EQ(l["l_averlhgs"].text, "平均每期连号组数:0组");
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(l["l_" + std::to_string(k) + "chqs"].text, std::to_string(k) + "个重号:0期");
  EXPECT_EQ(l["l_averchgs"].text, "平均每期重号个数:0个");
  EXPECT_EQ(l["l_5zsqs"].text, "5个质数:1期");  // 1, 2, 3, 5 and 7
  // No special numbers: the blue shares have nothing to divide.
  EXPECT_EQ(l["l_bluejsgsper"].text, "0%");
  EXPECT_EQ(l["l_bluejsgspic"].width, 0);
}

TEST_F(number_stats_test, an_empty_window_shows_zeros) {
  fill_history(ctx, four);
  // N = 0 is refused, and counting a refused window gives zero draws, which the labels must still
  // be able to show.
  const item_counts c = count_items(ctx, near(0));
  EXPECT_EQ(c.draws, 0);
  auto l = by_name(item_labels(c, 3, 3));
  EXPECT_EQ(l["l_jsgsper"].text, "0%");
  // Each pair of rows shares nothing: no bar stands beside a "0%".
  for (const char* stem : {"l_jsgs", "l_osgs", "l_dsgs", "l_xsgs", "l_bluejsgs", "l_blueosgs", "l_bluedsgs",
                           "l_bluexsgs", "l_bluezsgs", "l_bluehsgs"}) {
    EXPECT_EQ(l[std::string(stem) + "per"].text, "0%") << stem;
    EXPECT_EQ(l[std::string(stem) + "pic"].width, 0) << stem;
  }
  // With no draw there is no smallest value, so the minimum has to read 0 and not a starting value
  // used for the search.
  EXPECT_EQ(l["l_minhz"].text, "最小和值:0");
  EXPECT_EQ(l["l_pdaver"].text, "平均偏度值:0");
  EXPECT_EQ(l["l_minjj"].text, "最小间距:0");
}

TEST_F(number_stats_test, items_over_a_window_average_per_draw) {
  fill_history(ctx, four);
  const item_counts c = count_items(ctx, near(2));
  auto l = by_name(item_labels(c, 3, 3));
  // Draws 3 and 4: odd 1 13 15 17 + 7 19 21 = 7 of 12; sums 76 and 87.
  EXPECT_EQ(l["l_jsgs"].text, "奇数个数:7");
  EXPECT_EQ(l["l_jsgsper"].text, "58.3%");
  // The even bar is 70 * 5 / 12 = 29.17, shown as 29, so the two bars still add up to 70.
  EXPECT_EQ(l["l_jsgspic"].width, 41);  // 40.83
  EXPECT_EQ(l["l_osgspic"].width, 29);
  EXPECT_EQ(l["l_hzaver"].text, "和值平均值:81.5");
  EXPECT_EQ(l["l_maxhz"].text, "最大和值:87");
  EXPECT_EQ(l["l_minhz"].text, "最小和值:76");
  // Record 3 is compared with record 2, outside the window, and shares nothing with it. Number 7
  // is in records 2 and 4, but these are not neighbours, so it is no repeat.
  EXPECT_EQ(l["l_0chqs"].text, "0个重号:2期");
  // Gaps in stored order: 12 1 1 1 1 and 5 11 1 1 1.
  EXPECT_EQ(l["l_maxjj"].text, "最大间距:12");
  // The ten gaps add up to 16 + 19 = 35, and the average is taken per gap, 35 / 10 = 3.5, while
  // the sums above are averaged per draw: 163 / 2 = 81.5.
  EXPECT_EQ(l["l_jjaver"].text, "间距平均值:3.5");
}

}  // namespace
}  // namespace tesmira

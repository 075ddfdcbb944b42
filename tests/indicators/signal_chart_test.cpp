/*
 * Checks the path from a draw series to a signal chart: a transformation turns raw values into
 * plotted ones, a frame gives them a range and a title, and the scene shows them from the cursor's
 * draw on. A series can also become a grid of O and X marks, where consecutive equal marks share a
 * column. The filter tests cover the step to number selection: a formula text, the values of a
 * range that pass the chosen rules, the check of the typed range and the success message. The
 * transformation kind steers transformations, frames, thresholds and formulas alike.
 */
#include "indicators/signal_chart.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using values = std::vector<std::int32_t>;

using test::fill;

// The marks of the grid as one text per column: "O O X" etc.; column 0 is
// the fixed one and shows as "|".
std::vector<std::string> marks(const signal_grid& g) {
  std::vector<std::string> out;
  for (const signal_column& c : g.columns) {
    std::string t;
    // Empty cells are skipped, so a column without marks comes out as an empty string.
    for (const std::string& m : c.rows)
      if (!m.empty()) t += (t.empty() ? "" : " ") + m;
    out.push_back(t);
  }
  return out;
}

// Amplitude is the absolute step from the previous value, with 0 before the first: 5, then |3 - 5|
// = 2. Omission counts the draws since the value last appeared, or all earlier draws if it never
// did: the second 5 has one draw in between, -7 has 4 before it. Omission change is the amplitude
// of the omission series, so 0, 1, 1, 0, 4, 5 becomes 0, 1, 0, 1, 4, 1.
TEST(SignalChart, TheSixTransformations) {
  // Repeats (omission 0 and 1), a negative value (truncating remainders)
  // and a first draw with nothing before it.
  const values v = {5, 3, 5, 5, -7, 12};
  struct row {
    kline_kind kind;
    std::int32_t divisor;
    values want;
  };
  const row rows[] = {
      {kline_kind::regular, 2, {5, 3, 5, 5, -7, 12}},
      {kline_kind::amplitude, 2, {5, 2, 2, 0, 12, 19}},
      {kline_kind::omission, 2, {0, 1, 1, 0, 4, 5}},
      {kline_kind::omission_change, 2, {0, 1, 0, 1, 4, 1}},
      {kline_kind::tail, 2, {5, 3, 5, 5, -7, 2}},
      {kline_kind::remainder, 4, {1, 3, 1, 1, -3, 0}},
      {kline_kind::remainder, 0, {1, 1, 1, 1, -1, 0}},  // no divisor: 2
  };
  for (const row& r : rows) EXPECT_EQ(kline_values(v, r.kind, r.divisor), r.want) << static_cast<int>(r.kind);
}

// Regular charts keep the caller's bounds 1 and 33, tail charts run from 0 to 9 and remainder
// charts from 0 to divisor - 1. The other kinds take the lowest and highest transformed value,
// here 2 and 9.
TEST(SignalChart, FrameByKind) {
  const values t = {4, 9, 2};
  struct row {
    kline_kind kind;
    std::int32_t divisor;
    std::int32_t lo, hi;
    const char* title;
  };
  const row rows[] = {
      {kline_kind::regular, 2, 1, 33, "红一常规图"},
      {kline_kind::amplitude, 2, 2, 9, "红一振幅图"},
      {kline_kind::omission, 2, 2, 9, "红一遗漏图"},
      {kline_kind::omission_change, 2, 2, 9, "红一遗漏振幅图"},
      {kline_kind::tail, 2, 0, 9, "红一尾数图"},
      {kline_kind::remainder, 7, 0, 6, "红一除7余数图"},
  };
  for (const row& r : rows) {
    const kline_frame f = kline_frame_of(t, r.kind, r.divisor, 1, 33, 6, "红一");
    EXPECT_EQ(f.y_min, r.lo) << r.title;
    EXPECT_EQ(f.y_max, r.hi) << r.title;
    EXPECT_EQ(f.title, r.title);
  }
  // A constant transformed series is widened to main_count values.
  const kline_frame c = kline_frame_of({3, 3, 3}, kline_kind::omission, 2, 0, 0, 6, "");
  // Equal bounds would leave no height to scale by, so the top becomes 3 + 6 - 1 = 8.
  EXPECT_EQ(c.y_min, 3);
  EXPECT_EQ(c.y_max, 8);
  // No draw at all: a range from 0, never 99999 .. -99999.
  const kline_frame none = kline_frame_of({}, kline_kind::amplitude, 2, 0, 0, 6, "");
  EXPECT_EQ(none.y_min, 0);
  EXPECT_EQ(none.y_max, 5);
}

// Regular halves the sum of the bounds, amplitude their difference and remainder the divisor less
// 1: (33 - 1) / 2 = 16, while 9 / 2 goes up to 5. Both omission kinds propose 20 here, whatever
// the bounds.
TEST(SignalChart, ProposedThresholdsRoundHalvesUp) {
  EXPECT_EQ(default_big_threshold(kline_kind::regular, 1, 33, 2), 17);  // 34 / 2
  EXPECT_EQ(default_big_threshold(kline_kind::regular, 0, 7, 2), 4);    // 7 odd: 3 + 1
  EXPECT_EQ(default_big_threshold(kline_kind::amplitude, 1, 33, 2), 16);
  EXPECT_EQ(default_big_threshold(kline_kind::amplitude, 0, 9, 2), 5);
  EXPECT_EQ(default_big_threshold(kline_kind::omission, 0, 9, 2), 20);
  EXPECT_EQ(default_big_threshold(kline_kind::omission_change, 0, 9, 2), 20);
  EXPECT_EQ(default_big_threshold(kline_kind::tail, 0, 9, 2), 5);
  EXPECT_EQ(default_big_threshold(kline_kind::remainder, 0, 0, 7), 3);  // 6 / 2
  EXPECT_EQ(default_big_threshold(kline_kind::remainder, 0, 0, 4), 2);  // 3: 1 + 1
}

TEST(SignalChart, SeriesRangeWidensEqualBoundsAndStartsAtItsSentinels) {
  EXPECT_EQ(series_range({4, -3, 20}, 6).low, -3);
  EXPECT_EQ(series_range({4, -3, 20}, 6).high, 20);
  // 7 + 6 - 1 = 12, the same widening as in the frame.
  EXPECT_EQ(series_range({7, 7}, 6).high, 12);
  // Every value below -999: the high bound stays at its start, -999.
  EXPECT_EQ(series_range({-2000, -1500}, 6).high, -999);
}

// The first draw has nothing to rise from and counts as O. A new column begins when the mark
// changes or when the current one holds five, so the 11 rises split into 5, 5 and 1.
TEST(SignalGrid, ARiseEveryDrawIsOFirstThenFiveXAColumn) {
  values t;
  std::vector<std::int32_t> issues;
  for (int i = 0; i < 12; ++i) {
    t.push_back(i);
    issues.push_back(2020001 + i);
  }
  const signal_grid g = build_signal_grid(t, issues, signal_kind::rise_fall, 1, false);
  EXPECT_EQ(marks(g), (std::vector<std::string>{"", "O", "X X X X X", "X X X X X", "X"}));
  // A column carries the issue of its first mark: five marks from 2020002 on put the next column
  // at 2020007.
  EXPECT_EQ(g.columns[1].issue, 2020001);
  EXPECT_EQ(g.columns[2].issue, 2020002);
  EXPECT_EQ(g.columns[3].issue, 2020007);
  EXPECT_EQ(g.columns[4].issue, 2020012);
  EXPECT_FALSE(g.columns[0].has_issue);
}

// O stands for fall, odd, prime and big, X for the opposite side. The word style swaps only the
// texts and must give the same columns.
TEST(SignalGrid, TheFourSignalTypesInBothStyles) {
  const values t = {1, 4, 9, 2, 7, 7};
  const std::vector<std::int32_t> issues = {1, 2, 3, 4, 5, 6};
  struct row {
    signal_kind kind;
    bool words;
    std::vector<std::string> want;
  };
  const row rows[] = {
      // 7 after 7 is no rise.
      {signal_kind::rise_fall, false, {"", "O", "X X", "O", "X", "O"}},
      {signal_kind::rise_fall, true, {"", "降", "升 升", "降", "升", "降"}},
      {signal_kind::odd_even, false, {"", "O", "X", "O", "X", "O O"}},
      {signal_kind::odd_even, true, {"", "奇", "偶", "奇", "偶", "奇 奇"}},
      // 1 counts as prime.
      {signal_kind::prime, false, {"", "O", "X X", "O O O"}},
      {signal_kind::prime, true, {"", "质", "合 合", "质 质 质"}},
      // Threshold 5: 5 and above is big; a first mark X leaves column 1 empty.
      {signal_kind::big_small, false, {"", "", "X X", "O", "X", "O O"}},
      {signal_kind::big_small, true, {"", "", "小 小", "大", "小", "大 大"}},
  };
  for (const row& r : rows)
    EXPECT_EQ(marks(build_signal_grid(t, issues, r.kind, 5, r.words)), r.want)
        << static_cast<int>(r.kind) << " " << r.words;
}

TEST(SignalGrid, NegativeOddValuesAreEvenSideAndOSideTextsAreKnown) {
  // -3 % 2 is -1, not 1: the X side.
  EXPECT_EQ(marks(build_signal_grid({-3}, {1}, signal_kind::odd_even, 1, false)),
            (std::vector<std::string>{"", "", "X"}));
  // The side is read from the mark's text alone, so it works for both styles without knowing the
  // signal type. An empty cell is not on the O side.
  for (const char* t : {"O", "降", "奇", "质", "大"}) EXPECT_TRUE(signal_o_side(t)) << t;
  for (const char* t : {"X", "升", "偶", "合", "小", ""}) EXPECT_FALSE(signal_o_side(t)) << t;
  // No draw: only the two first columns, empty.
  EXPECT_EQ(build_signal_grid({}, {}, signal_kind::rise_fall, 1, false).columns.size(), 2u);
}

TEST(SignalChart, TheChartWritesTheChartColumnAndDrawsFromTheCursor) {
  app_context ctx;
  values series;
  for (int i = 0; i < 80; ++i) series.push_back((i * 7) % 13);
  fill(ctx, series);
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(30);
  signal_chart_options o;
  o.kind = kline_kind::tail;
  o.range_low = 0;
  o.range_high = 12;
  o.caption = "和值";
  const signal_chart c = signal_chart_at_cursor(ctx, o, 1000, 500);
  EXPECT_EQ(ds.recno(), 30);
  const values t = kline_values(series, kline_kind::tail, 2);
  // The chart column receives the transformed values of all 80 draws, not just of those shown.
  EXPECT_EQ(chart_column_values(ctx), t);
  EXPECT_EQ(c.frame.title, "和值尾数图");
  ASSERT_EQ(c.scene.panels.size(), 1u);
  const chart_panel& p = c.scene.panels[0];
  EXPECT_EQ(p.title, "和值尾数图");
  EXPECT_EQ(p.x.min, 30);
  // 30 to 75 is a window of 46 draws that starts at the cursor.
  EXPECT_EQ(p.x.max, 75);
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_EQ(p.lines[0].points.size(), 46u);
  EXPECT_EQ(p.lines[0].radius, 5);
  // Plot heights are ten times the value. Point 1 is draw 31, which is index 30 in the zero-based
  // series. The tail axis ends at 9, so ymax is 90.
  EXPECT_EQ(p.lines[0].points[1].y, 10 * t[30]);
  EXPECT_EQ(p.y.ymax, 90);
  // It draws on the canvas, its title among the texts.
  recording_canvas cv;
  render(cv, c.scene);
  EXPECT_NE(cv.find_text("和值尾数图"), nullptr);
}

// A value outside the range is moved to the edge for its position only: 250 stands at 100 x 10 =
// 1000 and -5 at 0, while the label keeps the real number.
TEST(SignalChart, ValuesBeyondALimitedRangeStandOnItsEdgeWithTheirOwnLabel) {
  app_context ctx;
  fill(ctx, {10, 250, 40, -5, 60});
  ctx.draw_store.go_to(1);
  signal_chart_options o;
  o.range_low = 0;
  o.range_high = 100;  // 限制y轴最大值 100
  const signal_chart c = signal_chart_at_cursor(ctx, o, 800, 400);
  const std::vector<chart_point>& pts = c.scene.panels[0].lines[0].points;
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts[1].y, 1000);
  EXPECT_EQ(pts[1].text, "250");
  EXPECT_EQ(pts[2].y, 400);
  EXPECT_EQ(pts[3].y, 0);
  EXPECT_EQ(pts[3].text, "-5");
  // No line or point lies above the image or below it.
  recording_canvas cv;
  render(cv, c.scene);
  // The image is 400 high. Ellipses are checked by their rectangle, so the whole disc has to fit
  // and not just its centre.
  for (const canvas_call& k : cv.calls) {
    if (k.op == canvas_op::line) {
      for (std::int32_t y : {k.from.y, k.to.y}) {
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 400);
      }
    } else if (k.op == canvas_op::ellipse) {
      EXPECT_GE(k.r.top, 0);
      EXPECT_LE(k.r.bottom, 400);
    }
  }
}

// Amplitude and the omission kinds wrap the base in a function call, tail and remainder append a %
// operation, and regular leaves the base as it is. The divisor arrives as text and loses its
// surrounding blanks.
TEST(SignalFilter, FormulasByKind) {
  struct row {
    std::string base;
    kline_kind kind;
    const char* divisor;
    const char* want;
  };
  const row rows[] = {
      {"z_hz", kline_kind::regular, "2", "z_hz"},
      {"z_hz", kline_kind::amplitude, "2", "getzf(z_hz)"},
      {"z_hz", kline_kind::omission, "2", "getylz(z_hz)"},
      {"z_hz", kline_kind::omission_change, "2", "getylzzf(z_hz)"},
      {"z_hz", kline_kind::tail, "2", "z_hz%10"},
      {"z_num1+z_num2", kline_kind::remainder, " 7 ", "z_num1+z_num2%7"},
  };
  for (const row& r : rows) EXPECT_EQ(signal_filter_formula(r.base, r.kind, r.divisor), r.want);
}

// The third argument is the last value. One flag switches a rule on and another picks its side,
// which starts on rise, odd and prime. A value must pass all rules switched on: from 0 to 20
// against 6 that leaves 7, 11, 13, 17 and 19.
TEST(SignalFilter, RulesThinTheRangeAgainstTheLastValue) {
  signal_filter_rules up;
  up.rise_fall = true;
  // 升: exactly the values above e.
  EXPECT_EQ(signal_filter_values(0, 9, 6, up), (values{7, 8, 9}));
  signal_filter_rules down = up;
  down.rise = false;
  // 6 equals the last value and counts as a fall, just as a repeat does in the grid.
  EXPECT_EQ(signal_filter_values(0, 9, 6, down), (values{0, 1, 2, 3, 4, 5, 6}));
  signal_filter_rules even;
  even.odd_even = true;
  even.odd = false;
  EXPECT_EQ(signal_filter_values(0, 9, 6, even), (values{0, 2, 4, 6, 8}));
  signal_filter_rules composite;
  composite.prime = true;
  composite.is_prime = false;
  // 1 is missing because it counts as prime; 0 falls on the composite side.
  EXPECT_EQ(signal_filter_values(0, 9, 6, composite), (values{0, 4, 6, 8, 9}));
  signal_filter_rules all = up;
  all.odd_even = true;
  all.prime = true;
  EXPECT_EQ(signal_filter_values(0, 20, 6, all), (values{7, 11, 13, 17, 19}));
  // Nothing ticked keeps the whole range; every value filtered out keeps none.
  EXPECT_EQ(signal_filter_values(3, 5, 0, {}), (values{3, 4, 5}));
  EXPECT_TRUE(signal_filter_values(0, 6, 6, up).empty());
}

// The fields may be padded, and blanks alone count as empty. The bounds are compared as numbers:
// as text, 12 would sort before 3 and the reversed range would pass.
TEST(SignalFilter, RangeChecks) {
  struct row {
    const char* from;
    const char* to;
    const char* message;
  };
  const row rows[] = {
      {"    ", "9   ", "取值范围不能为空"},
      {"3", "", "取值范围不能为空"},
      {"12  ", "3   ", "取值最小值不能大于最大值"},
      {"0   ", "9   ", ""},
      {"5", "5", ""},
  };
  for (const row& r : rows) {
    const filter_range_check c = check_filter_range(r.from, r.to);
    EXPECT_EQ(c.message, r.message) << r.from << ".." << r.to;
    // The low bound is set only when there is no message, so a caller has to check before reading
    // it.
    EXPECT_EQ(c.low.has_value(), *r.message == 0);
  }
  EXPECT_EQ(*check_filter_range("0   ", "9   ").high, 9);
}

// Zone 0 names 红号, zone 1 蓝号 and zone 2 副区, although the same name is passed each time.
TEST(SignalFilter, SuccessMessagesNameTheZone) {
  EXPECT_EQ(signal_export_success(0, "红号"),
            "过滤设置成功。该项过滤设置是在超强组号的红号过滤自定义指标中实现的，可在超强组号的红号过滤自定义指标的列表框中查看。");
  EXPECT_NE(signal_export_success(1, "红号").find("蓝号过滤自定义指标"), std::string::npos);
  EXPECT_NE(signal_export_success(2, "红号").find("副区过滤自定义指标"), std::string::npos);
}

}  // namespace
}  // namespace tesmira

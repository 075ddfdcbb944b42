/*
 * Checks how a series with one value per draw reaches an analysis window. hand_over computes the
 * series, writes it into the test column of the draw store, places the cursor and calls an
 * analysis_window_port, behind which these tests put a recorder. Scratch mode and scratch_history
 * swap the store's contents for a small history of their own and must bring the old one back, even
 * after an exception. The last tests call evaluate_series directly. Store, cursor and transform
 * mode all live in app_context, so each test builds its own and compares what is left in it.
 */
#include "core/hand_over.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/app_context.h"
#include "core/formula.h"
#include "core/test_history.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

// Field 1 of draw i is 1 + (i - 1) % 5, so it runs 1, 2, 3, 4, 5, 1 and on, while fields 2 to 6
// stay at 7, 12, 20, 25, 33. Tests rely on both: z_num1 spans 1 to 5 once there are five draws,
// and z_num2 is constant.
void ssq(app_context& ctx, int draws) {
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::history_rows rows;
  for (int i = 0; i < draws; ++i) rows.push_back({1 + i % 5, 7, 12, 20, 25, 33, 1 + i % 16});
  test::fill_history(ctx, rows);
}

// A window that notes what it was handed and how, and where the cursor and
// the store stood while it showed.
struct recording_window {
  std::vector<std::string> shows;
  analysis_handover handed;
  int recno_while_shown = -1;
  int count_while_shown = -1;
  // The start value tells a name_series call with empty strings, which clears the names, from no
  // call at all.
  std::string code = "untouched", formula = "untouched";
  bool throw_on_show = false;
  // The callbacks keep pointers to this object and to ctx, so both must outlive the returned port.
  analysis_window_port port(app_context& ctx) {
    analysis_window_port p;
    auto note = [this, &ctx](const char* how, const analysis_handover& h) {
      shows.push_back(how);
      handed = h;
      // Cursor and count are read before first() below moves the cursor; later they would no
      // longer show what hand_over had set up.
      recno_while_shown = ctx.draw_store.recno();
      count_while_shown = ctx.draw_store.count();
      // The window walks the history as its tabs do.
      ctx.draw_store.first();
      // Thrown only after the cursor has moved to draw 1, so a test that finds the entry draw
      // again knows that it was restored, not just left alone.
      if (throw_on_show) throw std::runtime_error("window failed");
    };
    p.show_embedded = [note](const analysis_handover& h) { note("embedded", h); };
    p.show_modal = [note](const analysis_handover& h) { note("modal", h); };
    p.name_series = [this](const std::string& c, const std::string& f) {
      code = c;
      formula = f;
    };
    return p;
  }
};

// by_code decides where the text turns up later: true passes it on as the indicator code, false as
// the formula, and the other name is then empty.
handover_request formula_request(const std::string& text, bool by_code, const std::string& caption) {
  handover_request r;
  r.caption = caption;
  r.series = formula_series{text, by_code};
  return r;
}

TEST(HandOver, FormulaSeriesGoesIntoTheTestColumnWithItsRangeCursorAndNames) {
  app_context ctx;
  ssq(ctx, 60);
  recording_window w;
  const handover_result out = hand_over(ctx, formula_request("z_num1", true, "红号一"), w.port(ctx));
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(w.shows, std::vector<std::string>{"embedded"});
  EXPECT_EQ(w.handed.range_low, 1);
  EXPECT_EQ(w.handed.range_high, 5);
  EXPECT_EQ(w.handed.caption, "红号一");
  EXPECT_EQ(w.code, "z_num1");
  EXPECT_EQ(w.formula, "");
  // With 60 draws the cursor stands on 24, which leaves draws 24 to 60, 37 in all, from the cursor
  // to the end.
  EXPECT_EQ(w.recno_while_shown, 60 - 36);
  t_s_dm& ds = ctx.draw_store;
  // Field 0 is the issue, so record(i)[1] is the first main number, the value z_num1 must have
  // given for that draw.
  for (int i = 1; i <= ds.count(); ++i) EXPECT_EQ(ds.work_at(i, test_column), ds.record(i)[1]);

  recording_window custom;
  ASSERT_TRUE(hand_over(ctx, formula_request("z_num1+1", false, "自定义指标"), custom.port(ctx)).ok);
  EXPECT_EQ(custom.code, "");
  EXPECT_EQ(custom.formula, "z_num1+1");
}

TEST(HandOver, EachSourceAndShowModeNamesAndShowsAsItsOpenerNeeds) {
  struct mode_case {
    const char* what;
    analysis_show show;
    bool keep_analysed;
    bool back;
    const char* shown_as;
    const char* code_after;
    int recno_after;  // 0: where the window left it (the first draw)
  };
  const mode_case cases[] = {
      {"embedded, named", analysis_show::embedded, false, false, "embedded", "", 0},
      {"modal, names kept", analysis_show::modal, true, false, "modal", "untouched", 0},
      {"modal, back to the entry draw", analysis_show::modal, false, true, "modal", "", 17},
  };
  for (const mode_case& c : cases) {
    SCOPED_TRACE(c.what);
    app_context ctx;
    ssq(ctx, 50);
    // An entry draw that is neither 1 nor 14, the two other places the cursor takes in this test,
    // so each check can tell them apart.
    ctx.draw_store.go_to(17);
    recording_window w;
    handover_request r;
    r.caption = "号码组";
    r.show = c.show;
    r.keep_analysed = c.keep_analysed;
    r.back_to_entry_draw = c.back;
    // The values are 0 to 2 only, so a high end of 6 can come from nothing but this override.
    r.range = range_override{0, 6};
    // A per-draw count that walks the store on its own.
    r.series = per_draw_series([](app_context& x) {
      const std::int32_t v = x.draw_store.field(1) % 3;
      // Leaves the cursor on the last draw after each call. The evaluation has to set the cursor
      // anew for every draw, or the column check at the end of the loop fails.
      x.draw_store.last();
      return v;
    });
    ASSERT_TRUE(hand_over(ctx, r, w.port(ctx)).ok);
    EXPECT_EQ(w.shows, std::vector<std::string>{c.shown_as});
    EXPECT_EQ(w.code, c.code_after);
    EXPECT_EQ(w.handed.range_high, 6);
    // The cursor for the window depends on the count, 50 - 36 = 14, and not on the entry draw 17.
    EXPECT_EQ(w.recno_while_shown, 50 - 36);
    // The recorder leaves the cursor on draw 1, and only the case with back_to_entry_draw set
    // returns it to 17.
    EXPECT_EQ(ctx.draw_store.recno(), c.recno_after ? c.recno_after : 1);
    for (int i = 1; i <= 50; ++i) ASSERT_EQ(ctx.draw_store.work_at(i, test_column), ctx.draw_store.record(i)[1] % 3);
  }
}

// z_num2 is 7 in every draw, so lowest and highest value coincide. The range then spans as many
// values as there are main numbers: 7 to 7 + 6 - 1 = 12.
TEST(HandOver, ConstantSeriesIsWidenedByTheMainCount) {
  app_context ctx;
  ssq(ctx, 10);
  recording_window w;
  ASSERT_TRUE(hand_over(ctx, formula_request("z_num2", true, "红号二"), w.port(ctx)).ok);
  EXPECT_EQ(w.handed.range_low, 7);
  EXPECT_EQ(w.handed.range_high, 12);
  // Fewer than 37 draws: the cursor goes to the first.
  EXPECT_EQ(w.recno_while_shown, 1);
  std::int32_t lo = 0, hi = 0;
  // Bounds that never received a value must still give a range of the same width; only the width
  // is checked, not where it starts.
  default_range(series_bounds{}, 6, lo, hi);  // no value at all
  EXPECT_EQ(hi - lo, 5);
}

TEST(HandOver, TypedRangeIsTakenAsItIs) {
  app_context ctx;
  ssq(ctx, 10);
  // Blanks around a number are ignored, and a low end above the high end is kept, neither swapped
  // nor refused.
  const auto range = range_from_edits(" 9 ", "3");
  ASSERT_TRUE(range);
  handover_request r = formula_request("z_num1", true, "x");
  r.range = range;
  // The port has no callbacks set here; the test reads the range from the result alone.
  const handover_result out = hand_over(ctx, r, {});
  EXPECT_EQ(out.handover.range_low, 9);
  EXPECT_EQ(out.handover.range_high, 3);
  // One blank edit is enough to give no range at all, whereas text that is not a number throws.
  EXPECT_FALSE(range_from_edits("1", "  "));
  EXPECT_FALSE(range_from_edits("", "5"));
  EXPECT_THROW(range_from_edits("1a", "5"), conversion_error);
}

TEST(HandOver, AFailingFormulaShowsNothingAndChangesNothing) {
  app_context ctx;
  ssq(ctx, 10);
  ctx.draw_store.go_to(4);
  // Draw 3 is not the cursor's draw, so a value written there before the failure was noticed would
  // show up too.
  const std::int32_t kept = ctx.draw_store.record(3)[test_column];
  recording_window w;
  // The divisor is 0 at every draw, so the series fails as a whole and hand_over must stop before
  // it touches column, names, cursor or window.
  const handover_result out = hand_over(ctx, formula_request("z_num1/(z_num1-z_num1)", false, "x"), w.port(ctx));
  EXPECT_FALSE(out.ok);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(out.message.rfind("公式有误:", 0), 0u) << out.message;
  EXPECT_TRUE(w.shows.empty());
  EXPECT_EQ(w.code, "untouched");
  EXPECT_EQ(ctx.draw_store.record(3)[test_column], kept);
  EXPECT_EQ(ctx.draw_store.recno(), 4);
}

TEST(HandOver, AWindowThatThrowsLeavesTheCursorOnTheEntryDraw) {
  app_context ctx;
  ssq(ctx, 50);
  ctx.draw_store.go_to(23);
  recording_window w;
  w.throw_on_show = true;
  handover_request r = formula_request("z_num1", true, "x");
  // back_to_entry_draw is not set here, yet the cursor must return to 23: an exception restores it
  // without being asked to.
  r.show = analysis_show::modal;
  EXPECT_THROW(hand_over(ctx, r, w.port(ctx)), std::runtime_error);
  EXPECT_EQ(ctx.draw_store.recno(), 23);
}

TEST(HandOver, WideKindsKeepTheirNumbers) {
  app_context ctx;
  test::use_kind(ctx, 8, 1, 40, 3, 1, 12);  // 11 number fields: 10 .. 13 hold numbers
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
  handover_request r;
  // One value per draw in draw order: 500 for the first, 600 for the second. They also supply the
  // range, whose low end is 500.
  r.series = values_series{500, 600};
  const handover_result out = hand_over(ctx, r, {});
  EXPECT_EQ(out.handover.range_low, 500);
  // Numbers fill fields 1 to 11, so row 1 has 10 in field 10 and row 2 has 12 in field 11. Writing
  // the test column must not overwrite them, which is why it is read through work_at.
  EXPECT_EQ(ctx.draw_store.record(1)[10], 10);
  EXPECT_EQ(ctx.draw_store.record(2)[11], 12);
  EXPECT_EQ(ctx.draw_store.work_at(2, test_column), 600);
}

// The history as the pages leave it: a transform's relabelling, a forecast
// row and a work column written in memory, the cursor on draw 20.
struct scratch_fixture {
  app_context ctx;
  int count = 0;
  scratch_fixture() {
    ssq(ctx, 40);
    t_s_dm& ds = ctx.draw_store;
    ds.set_file_name("/nowhere/basedata0.rec");
    // ssq puts 5 in this field, so 31 comes back only if the rows in memory were kept; building
    // the history again would give 5.
    ds.record(5)[1] = 31;
    ctx.transform_mode = 3;
    test::append_draw(ctx, forecast_issue, {3, 6, 9, 12, 15, 18, 4});
    ds.record(7)[chart_column] = 77;
    ds.record(9)[test_column] = 5;
    ds.go_to(20);
    // Taken after the forecast row was added, so it is 41 and record(count) is that row.
    count = ds.count();
  }
  // Each check matches one change made in the constructor; a new kind of state added there needs
  // its check here.
  void expect_history_back() {
    t_s_dm& ds = ctx.draw_store;
    EXPECT_EQ(ds.count(), count);
    EXPECT_EQ(ds.file_name(), "/nowhere/basedata0.rec");
    EXPECT_EQ(ds.record(5)[1], 31);
    EXPECT_EQ(ds.record(count)[0], forecast_issue);
    EXPECT_EQ(ds.record(7)[chart_column], 77);
    EXPECT_EQ(ds.record(9)[test_column], 5);
    EXPECT_EQ(ds.recno(), 20);
    EXPECT_EQ(ctx.transform_mode, 3);
  }
};

TEST(HandOver, TheScratchModeShowsTheRowsModallyAndPutsTheHistoryBack) {
  scratch_fixture f;
  recording_window w;
  std::vector<std::int32_t> seen;
  analysis_window_port port = w.port(f.ctx);
  // Copied out before show_modal is replaced. The new lambda captures port by reference and would
  // otherwise end up calling itself.
  auto inner = port.show_modal;
  port.show_modal = [&](const analysis_handover& h) {
    // The rows have to be read while the window shows, because the old history is back in the
    // store once hand_over returns.
    for (int i = 1; i <= f.ctx.draw_store.count(); ++i) seen.push_back(f.ctx.draw_store.work_at(i, test_column));
    EXPECT_EQ(f.ctx.draw_store.file_name(), scratch_draw_file_path(f.ctx.app_dir));
    inner(h);
  };
  handover_request r;
  r.caption = "主区号码5的遗漏";
  r.show = analysis_show::scratch;
  // A row is kept only if its issue comes after the one before. The second 2021002 is a repeat, so
  // its value 1 is dropped and 4 and 9 remain.
  r.series = scratch_rows{{2021001, 4, {}}, {2021002, 9, {}}, {2021002, 1, {}}};
  r.range = range_override{0, 9};
  const handover_result out = hand_over(f.ctx, r, port);
  EXPECT_EQ(out.dropped, 1);
  EXPECT_EQ(w.shows, std::vector<std::string>{"modal"});
  EXPECT_EQ(w.count_while_shown, 2);
  EXPECT_EQ(w.recno_while_shown, 1);
  EXPECT_EQ(w.handed.range_high, 9);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 9}));
  // Empty rather than "untouched": scratch mode does call name_series, to clear both names.
  EXPECT_EQ(w.code, "");
  EXPECT_EQ(w.formula, "");
  f.expect_history_back();

  // A window that ends by an exception gets the history back all the same.
  scratch_fixture g;
  recording_window failing;
  failing.throw_on_show = true;
  r.series = scratch_rows{{1, 1, {}}};
  EXPECT_THROW(hand_over(g.ctx, r, failing.port(g.ctx)), std::runtime_error);
  g.expect_history_back();
}

TEST(ScratchHistory, RestoresTheHistoryExactlyWithTransformAndForecastRow) {
  app_context ctx;
  ssq(ctx, 40);
  t_s_dm& ds = ctx.draw_store;
  ds.set_file_name("/nowhere/basedata0.rec");
  // A data transform relabels numbers in memory; a forecast row and a work
  // column were written by pages.
  ds.record(5)[1] = 31;
  ctx.transform_mode = 3;
  test::append_draw(ctx, forecast_issue, {3, 6, 9, 12, 15, 18, 4});
  ds.record(7)[chart_column] = 77;
  ds.go_to(20);
  const int count = ds.count();
  {
    // Construction empties the store and switches its file name. Nothing in this block calls
    // restore, so it is the end of the block that brings the history back for the checks after it.
    scratch_history scratch(ctx);
    EXPECT_EQ(ds.count(), 0);
    EXPECT_EQ(ds.file_name(), scratch_draw_file_path(ctx.app_dir));
    scratch.add_row({2021001, 4, {}});
    scratch.add_row({2021002, 9, {}});
    scratch.add_row({2021002, 1, {}});  // out of order: dropped
    const analysis_handover h = scratch.finish("主区号码5的遗漏", range_override{0, 9});
    EXPECT_EQ(scratch.dropped(), 1);
    EXPECT_EQ(ds.count(), 2);
    EXPECT_EQ(ds.recno(), 1);
    EXPECT_EQ(h.range_high, 9);
    EXPECT_EQ(ds.work_at(2, test_column), 9);
    EXPECT_TRUE(h.formula.empty() && h.indicator_code.empty());
  }
  EXPECT_EQ(ds.count(), count);
  EXPECT_EQ(ds.file_name(), "/nowhere/basedata0.rec");
  EXPECT_EQ(ds.record(5)[1], 31);
  EXPECT_EQ(ds.record(count)[0], forecast_issue);
  EXPECT_EQ(ds.record(7)[chart_column], 77);
  EXPECT_EQ(ds.recno(), 20);
  EXPECT_EQ(ctx.transform_mode, 3);
}

TEST(ScratchHistory, NoRowsGivesAnEmptyStoreAndDefaultRange) {
  app_context ctx;
  ssq(ctx, 5);
  scratch_history scratch(ctx);
  const analysis_handover h = scratch.finish("x");
  EXPECT_EQ(ctx.draw_store.count(), 0);
  // With no values the range still spans the six main numbers, so high minus low is 5.
  EXPECT_EQ(h.range_high - h.range_low, 5);
  // Restores while the object is still alive; its destructor runs afterwards as well.
  scratch.restore();
  EXPECT_EQ(ctx.draw_store.count(), 5);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// The notice belongs to the series, not to the draw: 300 draws give one call.
TEST(HandOver, SlowSeriesCallsForTheWaitBannerOnce) {
  app_context ctx;
  ssq(ctx, 300);
  int calls = 0;
  slow_work notice;
  notice.slow = [&] { ++calls; };
  notice.slow_after_ms = 0;  // every series counts as slow
  ASSERT_TRUE(evaluate_series(ctx, "z_hz", notice).ok);
  EXPECT_EQ(calls, 1);
  // A minute is far more than this series takes, so the callback must stay silent.
  notice.slow_after_ms = 60000;
  calls = 0;
  ASSERT_TRUE(evaluate_series(ctx, "z_hz", notice).ok);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// evaluate_series fills in all draws in one call; its values must match the evaluator run
// separately with the cursor on each sampled draw.
TEST(HandOver, OmissionSeriesEqualsTheDrawByDrawEvaluation) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::random_rows(ctx, 400));
  for (const char* f : {"getylz(z_hz%10)", "z_num1yl", "getzf(getylz(f_num1)%10)"}) {
    const series_result r = evaluate_series(ctx, f);
    ASSERT_TRUE(r.ok) << f << r.message;
    t_s_dm& ds = ctx.draw_store;
    // Steps of 7 from 1 reach 400 exactly (1 + 57 * 7), so both the first and the last draw are
    // among the samples.
    for (int i = 1; i <= ds.count(); i += 7) {
      ds.go_to(i);
      bool ok = true;
      // Draws count from 1 and the values vector from 0, hence i - 1.
      EXPECT_EQ(ctx.formula_evaluator->evaluate(f, ok), r.values[static_cast<std::size_t>(i - 1)]) << f << " at " << i;
    }
  }
  const series_result empty = evaluate_series(ctx, "");
  EXPECT_FALSE(empty.ok);
  EXPECT_EQ(empty.message, "公式有误:你还未输入公式");
}

}  // namespace
}  // namespace tesmira

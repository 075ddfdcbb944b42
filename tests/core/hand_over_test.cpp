#include "indicators/hand_over.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/formula.h"
#include "core/test_history.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

void ssq(app_context& ctx, int draws) {
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::history_rows rows;
  for (int i = 0; i < draws; ++i) rows.push_back({1 + i % 5, 7, 12, 20, 25, 33, 1 + i % 16});
  test::fill_history(ctx, rows);
}

TEST(HandOver, FormulaSeriesGoesIntoTheTestColumnWithItsRangeAndCursor) {
  app_context ctx;
  ssq(ctx, 60);
  const handover_outcome out = hand_over_formula(ctx, "z_num1", true, "红号一");
  ASSERT_TRUE(out.ok) << out.message;
  EXPECT_EQ(out.handover.range_low, 1);
  EXPECT_EQ(out.handover.range_high, 5);
  EXPECT_EQ(out.handover.caption, "红号一");
  EXPECT_EQ(out.handover.indicator_code, "z_num1");
  EXPECT_EQ(out.handover.formula, "");
  t_s_dm& ds = ctx.draw_store;
  EXPECT_EQ(ds.recno(), 60 - 36);
  for (int i = 1; i <= ds.count(); ++i) EXPECT_EQ(ds.work_at(i, test_column), ds.record(i)[1]);

  const handover_outcome custom = hand_over_formula(ctx, "z_num1+1", false, "自定义指标");
  ASSERT_TRUE(custom.ok);
  EXPECT_EQ(custom.handover.indicator_code, "");
  EXPECT_EQ(custom.handover.formula, "z_num1+1");
}

TEST(HandOver, ConstantSeriesIsWidenedByTheMainCount) {
  app_context ctx;
  ssq(ctx, 10);
  const handover_outcome out = hand_over_formula(ctx, "z_num2", true, "红号二");
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.handover.range_low, 7);
  EXPECT_EQ(out.handover.range_high, 12);
  // Fewer than 37 draws: the cursor goes to the first.
  EXPECT_EQ(ctx.draw_store.recno(), 1);
  std::int32_t lo = 0, hi = 0;
  default_range(series_bounds{}, 6, lo, hi);  // no value at all
  EXPECT_EQ(hi - lo, 5);
}

TEST(HandOver, TypedRangeIsTakenAsItIs) {
  app_context ctx;
  ssq(ctx, 10);
  const auto range = range_from_edits(" 9 ", "3");
  ASSERT_TRUE(range);
  const handover_outcome out = hand_over_formula(ctx, "z_num1", true, "x", range);
  EXPECT_EQ(out.handover.range_low, 9);
  EXPECT_EQ(out.handover.range_high, 3);
  EXPECT_FALSE(range_from_edits("1", "  "));
  EXPECT_FALSE(range_from_edits("", "5"));
  EXPECT_THROW(range_from_edits("1a", "5"), conversion_error);
}

TEST(HandOver, AFailingFormulaChangesNothing) {
  app_context ctx;
  ssq(ctx, 10);
  const std::int32_t kept = ctx.draw_store.record(3)[test_column];
  const handover_outcome out = hand_over_formula(ctx, "z_num1/(z_num1-z_num1)", false, "x");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.message.rfind("公式有误:", 0), 0u) << out.message;
  EXPECT_EQ(ctx.draw_store.record(3)[test_column], kept);
}

TEST(HandOver, WideKindsKeepTheirNumbers) {
  app_context ctx;
  test::use_kind(ctx, 8, 1, 40, 3, 1, 12);  // 11 number fields: 10 .. 13 hold numbers
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
  const analysis_handover h = hand_over_values(ctx, {500, 600}, "x");
  EXPECT_EQ(h.range_low, 500);
  EXPECT_EQ(ctx.draw_store.record(1)[10], 10);
  EXPECT_EQ(ctx.draw_store.record(2)[11], 12);
  EXPECT_EQ(ctx.draw_store.work_at(2, test_column), 600);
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
  EXPECT_EQ(h.range_high - h.range_low, 5);
  scratch.restore();
  EXPECT_EQ(ctx.draw_store.count(), 5);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

TEST(HandOver, SlowSeriesCallsForTheWaitBannerOnce) {
  app_context ctx;
  ssq(ctx, 300);
  int calls = 0;
  slow_work notice;
  notice.slow = [&] { ++calls; };
  notice.slow_after_ms = 0;  // every series counts as slow
  ASSERT_TRUE(evaluate_series(ctx, "z_hz", notice).ok);
  EXPECT_EQ(calls, 1);
  notice.slow_after_ms = 60000;
  calls = 0;
  ASSERT_TRUE(evaluate_series(ctx, "z_hz", notice).ok);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

TEST(HandOver, OmissionSeriesEqualsTheDrawByDrawEvaluation) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::random_rows(ctx, 400));
  for (const char* f : {"getylz(z_hz%10)", "z_num1yl", "getzf(getylz(f_num1)%10)"}) {
    const series_result r = evaluate_series(ctx, f);
    ASSERT_TRUE(r.ok) << f << r.message;
    t_s_dm& ds = ctx.draw_store;
    for (int i = 1; i <= ds.count(); i += 7) {
      ds.go_to(i);
      bool ok = true;
      EXPECT_EQ(ctx.formula_evaluator->evaluate(f, ok), r.values[static_cast<std::size_t>(i - 1)]) << f << " at " << i;
    }
  }
  const series_result empty = evaluate_series(ctx, "");
  EXPECT_FALSE(empty.ok);
  EXPECT_EQ(empty.message, "公式有误:你还未输入公式");
}

}  // namespace
}  // namespace tesmira

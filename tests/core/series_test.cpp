// series_of against the record-by-record evaluation it stands for, over the
// real 双色球 history: keys plain, walked and compound, formulas with offsets
// and nested walks.

#include "core/series.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "platform/conversion.h"
#include "test_history.h"

namespace tesmira {
namespace {

struct real_history : ::testing::Test {
  static app_context& ctx() {
    static app_context* c = [] {
      auto* x = new app_context;
      test::use_kind(*x, 6, 1, 33, 1, 1, 16);
      test::fill_history_file(*x, test::read_history_file(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt"));
      return x;
    }();
    return *c;
  }
};

// The step-by-step walk: the cursor on each record, the key's value or the
// formula scanned from its text (the path with no memo of any kind).
std::vector<std::int32_t> step_by_step(app_context& ctx, std::string_view key_or_formula, bool formula, int first,
                                       int last) {
  std::vector<std::int32_t> out;
  t_s_dm& ds = ctx.draw_store;
  for (int r = first; r <= last; ++r) {
    ds.go_to(r);
    bool ok = false;
    out.push_back(formula ? ctx.formula_evaluator->evaluate(key_or_formula, ok) : zb_value_by_key(ctx, key_or_formula));
  }
  return out;
}

struct series_case {
  const char* text;
  bool formula;
  int first, last;  // 0: the whole history
};

TEST_F(real_history, series_of_gives_the_step_by_step_values) {
  app_context& c = ctx();
  t_s_dm& ds = c.draw_store;
  ASSERT_EQ(ds.count(), 2054);
  const series_case cases[] = {
      // plain keys
      {"z_hz", false, 0, 0},
      {"z_ac", false, 0, 0},
      {"xh61", false, 0, 0},
      {"f_num1", false, 0, 0},
      {"z_cmgs", false, 0, 0},
      // omission, amplitude and omission amplitude keys
      {"z_hzyl", false, 0, 0},
      {"z_num3yl", false, 0, 0},
      {"f_num1yl", false, 0, 0},
      {"z_hzzf", false, 0, 0},
      {"xc61zf", false, 0, 0},
      {"z_hzylzf", false, 0, 0},
      {"z_averylzf", false, 0, 0},
      // compound keys
      {"c_cz_1", false, 0, 0},
      {"c_ylz_0_0_5", false, 0, 0},
      {"getzb(c_2zbzh:z_num1_w|z_num2_w:7)", true, 0, 0},
      // compound keys that read their formulas or numbers at earlier draws,
      // filled through the memo (the first draws walk by hand)
      {"c_ylz_1_0_5", false, 0, 0},
      {"c_ylz_0_3_12", false, 1, 40},
      {"c_3zbzh:z_num1|z_num2|z_num3:10", false, 0, 0},
      {"c_2zbzh:z_hz%7|getylz(z_ac):12", false, 0, 0},
      {"c_3zbzh:z_hz|z_num1+z_num2|z_ac:17", false, 0, 0},
      {"c_zhfx:z_num1|z_num2|z_num3|z_num4|z_num5|z_num6:5", false, 0, 0},
      {"c_zhfx:z_hz%9|getylz(z_num1)|z_ac:6", false, 0, 0},
      {"getzb(c_3zbzh:z_num4|getylz(z_num5)|z_num6:11)+getzb(c_zhfx:z_num1|z_num2:5)", true, 0, 0},
      // formulas with offsets and walks
      {"z_hz+[-1]z_hz*2-getylz(z_num1)+z_jsgs%3", true, 0, 0},
      {"[1]z_hz-[-3]z_ac", true, 0, 0},
      {"getylz([-1]z_hz%7)", true, 0, 0},
      {"getzf(z_hz)+[-2]getylz(z_ac)", true, 0, 0},
      {"getylzzf(z_hw)", true, 0, 0},
      {"getzfylz(z_dsgs)", true, 0, 0},
      {"getzfylz(z_hz%5)", true, 0, 0},
      {"getylz(z_hzyl)", true, 0, 0},
      {"getylz(getzf(z_hz%9))", true, 0, 0},
      {"getylz(getylz(z_hz%10))", true, 0, 0},
      {"max(getylz(z_num1),[-1]getzf(z_num2),getzb(z_hzyl))", true, 0, 0},
      // deeper nesting, over the first and the last stretch of the history
      {"getylz(getylz(getylz(z_hz)))", true, 1, 200},
      {"getylz(getylz(getylz(z_hz)))", true, 2050, 2054},
      {"getylz(getylz(getylz(getylz(z_hz%10))))", true, 1, 80},
      // a formula that fails gives the value reached
      {"z_hz/0", true, 0, 0},
      {"getylz(z_hz/0+1)", true, 0, 0},
      // a part of the history, and a range cut to the records there are
      {"z_hzyl", false, 1500, 1600},
      {"getylz(z_hw)", true, -5, 10},
  };
  for (const series_case& sc : cases) {
    const int first = sc.first == 0 && sc.last == 0 ? 1 : sc.first;
    const int last = sc.first == 0 && sc.last == 0 ? ds.count() : sc.last;
    ds.go_to(777);
    std::vector<std::int32_t> got;
    if (sc.formula) {
      const tgs_program program = c.formula_evaluator->parse(sc.text);
      got = series_of(c, program, first, last);
    } else {
      got = series_of(c, sc.text, first, last);
    }
    EXPECT_EQ(ds.recno(), 777) << sc.text;
    const std::vector<std::int32_t> expected = step_by_step(c, sc.text, sc.formula, std::max(first, 1), last);
    EXPECT_EQ(got, expected) << sc.text;
  }
}

TEST_F(real_history, a_shared_memo_serves_several_fills) {
  app_context& c = ctx();
  series_memo memo(c);
  const tgs_program a = c.formula_evaluator->parse("getylz(z_hz)+getzf(z_ac)");
  const tgs_program b = c.formula_evaluator->parse("getylz(z_hz)*2");
  const auto sa = series_of(c, a, 1, 2054, &memo);
  const auto sb = series_of(c, b, 1, 2054, &memo);
  EXPECT_EQ(sa, step_by_step(c, "getylz(z_hz)+getzf(z_ac)", true, 1, 2054));
  EXPECT_EQ(sb, step_by_step(c, "getylz(z_hz)*2", true, 1, 2054));
}

TEST_F(real_history, a_throwing_formula_leaves_the_cursor_where_it_was) {
  app_context& c = ctx();
  t_s_dm& ds = c.draw_store;
  for (const char* text : {"[1-]z_hz", "getylz(z_hz+99999999999)", "z_hz+getylz([1-]z_hz)"}) {
    ds.first();
    ds.next();
    ds.next();  // record 3, both flags false
    ds.edit();
    const tgs_program program = c.formula_evaluator->parse(text);
    EXPECT_THROW((void)series_of(c, program, 1, 2054), conversion_error) << text;
    EXPECT_EQ(ds.recno(), 3) << text;
    EXPECT_FALSE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.state(), state_edit) << text;
  }
  // The flags after a walk from the first record stay as first() set them.
  ds.first();
  (void)series_of(c, "z_hzyl", 1, 50);
  EXPECT_EQ(ds.recno(), 1);
  EXPECT_TRUE(ds.bof());
}

TEST(series_of, an_empty_store_or_range_gives_no_values) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  EXPECT_TRUE(series_of(ctx, "z_hzyl", 1, 10).empty());
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1}, {1, 2, 3, 4, 5, 7, 1}});
  EXPECT_TRUE(series_of(ctx, "z_hz", 2, 1).empty());
  EXPECT_EQ(series_of(ctx, "z_hzyl", 1, 99), (std::vector<std::int32_t>{0, 1}));
}

}  // namespace
}  // namespace tesmira

#include "formulas/formula_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/test_history.h"

namespace tesmira {
namespace {

struct search_fixture : ::testing::Test {
  app_context ctx;
  search_settings s;
  search_fixture() { test::use_kind(ctx, 6, 1, 33, 1, 1, 16); }
  // n draws, those listed in `with_one` (from 0) holding the number 1.
  void history(int n, const std::vector<int>& with_one) {
    test::history_rows rows;
    for (int i = 0; i < n; ++i) {
      const bool one = std::find(with_one.begin(), with_one.end(), i) != with_one.end();
      rows.push_back({one ? 1 : 2, 3, 4, 5, 6, 7, 8});
    }
    test::fill_history(ctx, rows);
    s.start_issue = test::default_first_issue;
    s.end_issue = test::default_first_issue + n - 1;
  }
  // A banker that always says 1: right exactly where the draw holds 1.
  void always_one() {
    s.target_kind = "hmtd";
    s.from = 1;
    s.to = 1;
    s.terms = 1;
    s.accuracy_from = 0;
  }
  static std::vector<int> first(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
  }
};

TEST_F(search_fixture, the_formula_text_has_the_fixed_shape) {
  history(5, {});
  s.terms = 2;
  s.indicator = "z_hw";
  formula_search f(ctx, s, 1);
  EXPECT_EQ(f.formula_text({37, 85, 12}), "((37*[-1]z_hw)+(85*[-2]z_hw)+12)%10+1");
}

TEST_F(search_fixture, the_quick_value_is_the_formula_s_value) {
  test::fill_history(ctx, test::random_rows(ctx, 60, 7));
  s.start_issue = test::default_first_issue + 10;
  s.end_issue = test::default_first_issue + 59;
  s.terms = 4;
  s.indicator = "z_hz";
  s.from = 3;
  s.to = 17;
  formula_search f(ctx, s, 1);
  const std::vector<int> k = {37, 85, 0, 99, 12};
  tgs e(ctx);
  for (int i = 0; i < f.issues(); ++i) {
    ctx.draw_store.go_to(11 + i);
    bool ok = false;
    EXPECT_EQ(f.value_at(k, i), e.evaluate(f.formula_text(k), ok)) << i;
  }
}

TEST_F(search_fixture, the_target_accuracy_bounds_are_inclusive) {
  history(50, first(40));
  always_one();
  s.accuracy_from = 80;
  EXPECT_TRUE(formula_search(ctx, s, 1).test({0, 0}));
  history(50, first(39));
  EXPECT_FALSE(formula_search(ctx, s, 1).test({0, 0}));
}

TEST_F(search_fixture, a_run_longer_than_allowed_is_rejected) {
  s.a = {true, 3, 0};
  always_one();
  history(10, {0, 1, 2, 3, 7, 8, 9});  // wrong on 4, 5, 6
  EXPECT_TRUE(formula_search(ctx, s, 1).test({0, 0}));
  history(10, {0, 1, 2, 7, 8, 9});  // wrong on 3 .. 6
  EXPECT_FALSE(formula_search(ctx, s, 1).test({0, 0}));
}

TEST_F(search_fixture, a_rejected_candidate_leaves_the_marks_as_they_were) {
  // Constraint B 1: no two neighbouring issues on which a formula is wrong.
  s.scheme_mode = true;
  s.wanted = 3;
  s.b = {true, 1, 5};
  always_one();
  s.to = 2;  // r0 = 0 bankers 1, r0 = 1 bankers 2
  history(6, {0, 2, 3, 4, 5});  // the others hold 2 in place of 1
  formula_search f(ctx, s, 1);
  EXPECT_TRUE(f.test({0, 0}));   // wrong on issue 1 only
  EXPECT_FALSE(f.test({0, 1}));  // wrong on issue 0 beside it
  // Had the rejected candidate left its mark on issue 0, this would fail B.
  EXPECT_TRUE(f.test({0, 0}));
  EXPECT_EQ(f.accepted(), 2);
}

TEST_F(search_fixture, the_last_run_constraint_keeps_formulas_wrong_at_the_end) {
  s.c = {true, 2, 5};
  always_one();
  history(8, {0, 1, 2, 3, 4, 5});  // wrong on the last two
  EXPECT_TRUE(formula_search(ctx, s, 1).test({0, 0}));
  history(8, {0, 1, 2, 3, 4, 5, 6});  // wrong on the last one only
  EXPECT_FALSE(formula_search(ctx, s, 1).test({0, 0}));
}

TEST_F(search_fixture, same_seed_same_formulas_and_random_only_takes_the_wanted_count) {
  test::fill_history(ctx, test::random_rows(ctx, 100, 3));
  s.start_issue = test::default_first_issue + 50;
  s.end_issue = test::default_first_issue + 99;
  s.accuracy_from = 60;
  s.scheme_mode = true;
  s.wanted = 5;
  formula_search a(ctx, s, 42);
  formula_search b(ctx, s, 42);
  a.run(100000);
  b.run(100000);
  EXPECT_EQ(a.found(), b.found());
  EXPECT_TRUE(a.finished());
  s.random_only = true;
  s.wanted = 10;
  formula_search r(ctx, s, 1);
  EXPECT_EQ(r.run(1000), 10);
  EXPECT_EQ(r.accepted(), 10);
  EXPECT_TRUE(r.finished());
}

TEST_F(search_fixture, a_range_it_cannot_search_is_refused_by_its_cause) {
  history(10, {});
  // A forecast row after the draws is no draw to test on.
  test::append_draw(ctx, test_issue + 1, {1, 2, 3, 4, 5, 6, 1});
  const std::int32_t first = test::default_first_issue, last = first + 9;
  const struct {
    std::int32_t start, end;
    const char* message;  // empty: the search runs
  } cases[] = {
      {100, last, "搜索范围的起始期100不在开奖数据中"},
      {first + 3, last + 1, "搜索范围的结束期2020011不在开奖数据中"},
      {first, test_issue + 1, "搜索范围的结束期9999999不在开奖数据中"},
      {100, 5, "搜索范围的起始期100和结束期5都不在开奖数据中"},
      {first + 5, first + 2, "搜索范围有误：起始期2020006在结束期2020003之后"},
      {last, last, ""},
      {first, last, ""},
  };
  for (const auto& c : cases) {
    s.start_issue = c.start;
    s.end_issue = c.end;
    try {
      const formula_search f(ctx, s, 1);
      EXPECT_STREQ(c.message, "") << c.start << ".." << c.end << ": accepted";
      EXPECT_EQ(f.issues(), c.end - c.start + 1) << c.start << ".." << c.end;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.start << ".." << c.end;
    }
  }
  s.start_issue = first;
  s.end_issue = last;
  s.to = 0;
  EXPECT_THROW(formula_search(ctx, s, 1), std::invalid_argument);
}

TEST_F(search_fixture, refuses_settings_no_formula_can_hold) {
  const struct {
    const char* what;
    std::function<void(search_settings&)> set;
    const char* message;
  } cases[] = {
      {"terms past the draws", [](search_settings& x) { x.terms = 11; }, "回溯期数应在1到10之间（开奖数据共10期）"},
      {"int max terms", [](search_settings& x) { x.terms = 2147483647; }, "回溯期数应在1到10之间（开奖数据共10期）"},
      {"random, huge terms",
       [](search_settings& x) {
         x.random_only = true;
         x.terms = 100000000;
       },
       "回溯期数应在1到10之间（开奖数据共10期）"},
      {"negative terms", [](search_settings& x) { x.terms = -1; }, "回溯期数应在1到10之间（开奖数据共10期）"},
      {"span past 32 bits",
       [](search_settings& x) {
         x.from = std::numeric_limits<std::int32_t>::min();
         x.to = std::numeric_limits<std::int32_t>::max();
       },
       "取值范围过大：公式的值会超出整数范围"},
      {"values below 32 bits",
       [](search_settings& x) {
         x.from = std::numeric_limits<std::int32_t>::min() + 5;
         x.to = x.from + 9;
       },
       "取值范围过大：公式的值会超出整数范围"},
      {"accuracy above 100", [](search_settings& x) { x.accuracy_to = 101; }, "目标准确率应在0到100之间，且下限不大于上限"},
      {"accuracy reversed",
       [](search_settings& x) {
         x.accuracy_from = 90;
         x.accuracy_to = 80;
       },
       "目标准确率应在0到100之间，且下限不大于上限"},
      {"a ticked run of 0", [](search_settings& x) { x.a = {true, 0, 0}; }, "允许最大连错应为正整数"},
      {"a count of 101", [](search_settings& x) { x.d = {true, 1, 101}; }, "同时发生错误的公式数的适用公式个数应在1到100之间"},
  };
  history(10, {});
  for (const auto& c : cases) {
    search_settings x = s;
    c.set(x);
    try {
      formula_search f(ctx, x, 1);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
  }
  // The edges themselves are fine: ten terms over ten draws, a range up to
  // the largest integer, an unticked constraint whatever it holds.
  s.terms = 10;
  s.from = std::numeric_limits<std::int32_t>::max() - 9;
  s.to = std::numeric_limits<std::int32_t>::max();
  s.a = {false, 0, 0};
  EXPECT_NO_THROW(formula_search(ctx, s, 1));
}

TEST_F(search_fixture, a_failing_target_formula_stops_the_search) {
  history(10, {});
  s.target_kind = "1+";
  formula_search f(ctx, s, 1);
  EXPECT_TRUE(f.finished());
  EXPECT_EQ(f.error().rfind("公式有误:", 0), 0u);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

TEST_F(search_fixture, no_more_formulas_wrong_on_one_issue_than_allowed) {
  // Constraint D 1: at most one formula of the scheme wrong on any issue.
  s.scheme_mode = true;
  s.wanted = 3;
  s.d = {true, 1, 5};
  always_one();
  s.to = 2;
  history(6, {0, 2, 3, 4, 5});  // issue 1 holds 2
  formula_search f(ctx, s, 1);
  EXPECT_TRUE(f.test({0, 0}));   // wrong on issue 1
  EXPECT_FALSE(f.test({0, 0}));  // a second one wrong there too
  // The rejected one's count went: a formula wrong elsewhere is still free.
  EXPECT_TRUE(f.test({0, 1}));
}

}  // namespace
}  // namespace tesmira

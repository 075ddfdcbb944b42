/*
 * Checks the filter that picks special-number pairs, on a three-draw history built in the code and
 * on a draw file from the data folder. The fixture fills the draw store, list() switches
 * conditions on in the model, and run() calls the filter and returns its pairs, checking on the
 * way that the store's row count and current record are unchanged. Expected pairs are compared in
 * order, because the order is part of the result. Later tests take pairs through result lines, the
 * forecast row, the pairing with main-zone tickets and the prize check.
 */
#include "combine/secondary_filter.h"

#include <gtest/gtest.h>

#include "combine/filter_run.h"
#include "combine/pairing.h"
#include "combine/result_list.h"
#include "filter_fixture.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

using pairs = std::vector<special_pair>;

// The kind is 5 of 1 to 35 plus 2 of 1 to 12, so each history row holds five main numbers and then
// two special ones. The last row ends in 1 and 2, and the omission test below depends on that. A
// new fixture is built for each test, so changes to the model or the kind do not carry over.
struct secondary_run : ::testing::Test, test::filter_fixture {
  secondary_run() : filter_fixture(5, 1, 35, 2, 1, 12) {
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 3, 9}, {6, 7, 8, 9, 10, 4, 11}, {1, 3, 5, 7, 9, 1, 2}});
  }
  // Adds to the values the slot already holds, which is why tests call reset_secondary_conditions
  // before they list another condition. The tolerance flag is written on each call, so leaving it
  // out turns it off.
  void list(int slot, std::initializer_list<int> values, bool tolerance = false) {
    model.set_secondary_condition(slot, true);
    model.secondary.conditions[static_cast<std::size_t>(slot)].tolerance = tolerance;
    for (int v : values) model.secondary_values(slot)->add(v);
  }
  // Only for runs that should complete; tests of refusals and errors call run_secondary_filter
  // themselves. The filter measures each pair on a test row in the draw store, so the count and
  // the current record are compared before and after.
  pairs run() {
    const int count = ctx.draw_store.count();
    const int recno = ctx.draw_store.recno();
    const secondary_filter_outcome o = run_secondary_filter(ctx, model);
    EXPECT_EQ(o.outcome, secondary_filter_outcome::result::completed) << o.message;
    EXPECT_EQ(ctx.draw_store.count(), count) << "the test row stays behind";
    EXPECT_EQ(ctx.draw_store.recno(), recno);
    return o.pairs;
  }
};

// 12 * 11 / 2 = 66. The larger number falls first and then the smaller one, so indexes 0 to 10
// hold the eleven pairs with 12, and index 11 starts the pairs with 11.
TEST_F(secondary_run, twelve_selectable_give_66_pairs_largest_first) {
  const pairs p = run();
  ASSERT_EQ(p.size(), 66u);
  EXPECT_EQ(p.front(), (special_pair{11, 12}));
  EXPECT_EQ(p[1], (special_pair{10, 12}));
  EXPECT_EQ(p[11], (special_pair{10, 11}));
  EXPECT_EQ(p.back(), (special_pair{1, 2}));
  EXPECT_EQ(zone_total_text(p.size()), "投注结果：共66注");
  EXPECT_EQ(secondary_caption_text(p.size()), "超强组号  已得到符合条件的副号组有66个");
}

// 15 * 14 / 2 = 105. The upper limit is raised in the kind and in the model, so that both cover 13
// to 15.
TEST_F(secondary_run, fifteen_numbers_give_all_105_pairs) {
  ctx.kind.special_max = 15;
  model.reset_secondary_conditions(15);
  const pairs p = run();
  ASSERT_EQ(p.size(), 105u);
  EXPECT_EQ(p.front(), (special_pair{14, 15}));
  EXPECT_EQ(p.back(), (special_pair{1, 2}));
}

// The partner runs from 12 down to 1 and skips 5. Each pair is stored smaller number first, so {5,
// 6} is followed by {4, 5}.
TEST_F(secondary_run, one_banker_pairs_with_every_other_number_descending) {
  model.secondary.banker[5] = -1;
  const pairs want = {{5, 12}, {5, 11}, {5, 10}, {5, 9}, {5, 8}, {5, 7}, {5, 6},
                      {4, 5},  {3, 5},  {2, 5},  {1, 5}};
  EXPECT_EQ(run(), want);
}

TEST_F(secondary_run, two_bankers_test_exactly_their_pair_and_three_give_nothing) {
  model.secondary.banker[3] = -1;
  model.secondary.banker[9] = -1;
  EXPECT_EQ(run(), (pairs{{3, 9}}));
  list(5, {13});  // 副区和值: 12 fails without 容错
  EXPECT_TRUE(run().empty());
  model.secondary.banker[10] = -1;
  // The reset takes the sum condition away, so the empty result below comes from the three bankers
  // alone: a pair has room for two. The bankers are set again after it.
  model.reset_secondary_conditions(12);
  model.secondary.banker[3] = model.secondary.banker[9] = model.secondary.banker[10] = -1;
  EXPECT_TRUE(run().empty());
}

TEST_F(secondary_run, conditions_measured_on_the_test_row) {
  list(5, {13});  // slot 5: 副区和值
  EXPECT_EQ(run(), (pairs{{1, 12}, {2, 11}, {3, 10}, {4, 9}, {5, 8}, {6, 7}}));
  model.reset_secondary_conditions(12);
  // The average of 1 and 2 is 1.5 and counts as 2, and 1 and 3 give exactly 2. The average of 2
  // and 3 is 2.5 and counts as 3, so that pair fails.
  list(3, {2});  // 副区平均值: halves round up
  const pairs p = run();
  EXPECT_NE(std::find(p.begin(), p.end(), special_pair{1, 2}), p.end());
  EXPECT_NE(std::find(p.begin(), p.end(), special_pair{1, 3}), p.end());
  EXPECT_EQ(std::find(p.begin(), p.end(), special_pair{2, 3}), p.end());
  model.reset_secondary_conditions(12);
  list(7, {0});  // 副号一遗漏: the last draw's first special number was 1
  for (const special_pair& q : run()) EXPECT_EQ(q.first, 1);
}

// With 1 and 2 alone selectable there is one candidate pair. Both listed conditions fail on it,
// yet it stays because both are tolerated.
TEST_F(secondary_run, tolerated_failures_and_the_band) {
  model.secondary.selectable.fill(0);
  model.secondary.selectable[1] = model.secondary.selectable[2] = -1;
  list(1, {5}, true);
  list(2, {5}, true);
  EXPECT_EQ(run(), (pairs{{1, 2}}));
  // The band limits how many tolerated failures a pair may have. Two failures lie outside 0 to 1,
  // so the pair goes.
  model.secondary.rcnum_limit = true;
  model.secondary.rcnum_from = "0";
  model.secondary.rcnum_to = "1";
  EXPECT_TRUE(run().empty());
  model.secondary.rcnum_to = "x";
  EXPECT_THROW(run_secondary_filter(ctx, model), conversion_error);
  EXPECT_EQ(ctx.draw_store.count(), 3) << "the test row is dropped on the error too";
}

TEST_F(secondary_run, refusals) {
  // A forecast row at the end makes the run refuse. The count is back at 3 afterwards, so the
  // refusing run also drops that row, and the second refusal below is about the kind only.
  ctx.draw_store.append();
  ctx.draw_store.set_field(0, forecast_issue);
  secondary_filter_outcome o = run_secondary_filter(ctx, model);
  EXPECT_EQ(o.outcome, secondary_filter_outcome::result::forecast_refused);
  EXPECT_EQ(o.message, forecast_refusal_message);
  EXPECT_EQ(ctx.draw_store.count(), 3);
  ctx.kind.special_count = 3;
  o = run_secondary_filter(ctx, model);
  EXPECT_EQ(o.outcome, secondary_filter_outcome::result::kind_refused);
  EXPECT_EQ(o.message, secondary_kind_refusal_message(3));
  EXPECT_TRUE(o.pairs.empty());
  EXPECT_EQ(ctx.draw_store.count(), 3);
}

TEST_F(secondary_run, result_lines_round_trip_and_a_bad_line_is_left_out_and_named) {
  const pairs p = {{3, 9}, {1, 12}};
  const auto lines = special_result_lines(p, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"03 09 ", "01 12 "}));
  EXPECT_EQ(parse_special_result_lines(lines, 1, 12), p);
  // The first two numbers of a line are read and the text after them is ignored. An empty line or
  // a line with one number is skipped without an error, while a number above the upper limit, such
  // as 13, raises one.
  EXPECT_EQ(parse_special_result_lines({"03 09 rest of the line", "", "4 5"}, 1, 12), (pairs{{3, 9}, {4, 5}}));
  EXPECT_EQ(parse_special_result_lines({"03 09", "03"}, 1, 12), (pairs{{3, 9}}));
  EXPECT_THROW(parse_special_result_lines({"03 13"}, 1, 12), result_file_error);
  // A pair the editors refuse: an earlier build saved such pairs, so the
  // sound pairs load and the line is named, the number with it.
  result_load_report report;
  EXPECT_EQ(parse_special_result_lines({"03 09", "05 05", "04 05"}, 1, 12, &report), (pairs{{3, 9}, {4, 5}}));
  EXPECT_EQ(report.loaded, 2);
  EXPECT_EQ(report.refused, 1);
  EXPECT_EQ(result_load_message(report, ticket_rule(2, 1, 12)),
            "组号结果文件第2行有误：号码05重复，应为2个1到12之间互不相同的号码。该行没有载入，其余2个组号已载入。");
  try {
    parse_special_result_lines({"05 05"}, 1, 12);
    ADD_FAILURE() << "a file of no sound pair was taken";
  } catch (const result_file_error& e) {
    EXPECT_EQ(e.line(), 1);
    EXPECT_NE(std::string(e.what()).find("第1行有误：号码05重复，应为2个1到12之间互不相同的号码。没有载入任何组号。"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(secondary_run, forecast_row_keeps_its_main_numbers) {
  // The new row gets main numbers 1 to 5, not the 1 3 5 7 9 of the last draw.
  put_pair_forecast_row(ctx, {4, 7});
  ASSERT_EQ(ctx.draw_store.count(), 4);
  draw_record& r = ctx.draw_store.record(4);
  EXPECT_EQ((std::vector<int>{r[1], r[2], r[3], r[4], r[5], r[6], r[7]}), (std::vector<int>{1, 2, 3, 4, 5, 4, 7}));
  // The changed main number shows what the second call writes: it finds the forecast row, replaces
  // the two special numbers and leaves the 20 alone. It adds no row, so r still refers to the same
  // record.
  r[1] = 20;
  put_pair_forecast_row(ctx, {2, 3});
  EXPECT_EQ(ctx.draw_store.count(), 4);
  EXPECT_EQ((std::vector<int>{r[1], r[6], r[7]}), (std::vector<int>{20, 2, 3}));
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// The 5 of 35 + 2 of 12 history: the secondary filter, then the pairing of
// its pairs with a main-zone run, end to end.
TEST(secondary_real_history, filter_and_pairing_run_end_to_end) {
  test::filter_fixture f(5, 1, 35, 2, 1, 12);
  const test::history_file h = test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/dlt-5of35-2of12.txt");
  ASSERT_GT(h.rows.size(), 200u);
  test::fill_history_file(f.ctx, h);
  const int draws = f.ctx.draw_store.count();

  f.model.reset_secondary_conditions(12);
  f.model.set_secondary_condition(5, true);  // 副区和值 11 .. 15
  for (int v = 11; v <= 15; ++v) f.model.secondary_values(5)->add(v);
  f.model.set_secondary_condition(6, true);  // 副区差值 1 .. 6
  for (int v = 1; v <= 6; ++v) f.model.secondary_values(6)->add(v);
  f.model.secondary.banker.fill(0);
  const secondary_filter_outcome o = run_secondary_filter(f.ctx, f.model);
  ASSERT_EQ(o.outcome, secondary_filter_outcome::result::completed);
  EXPECT_EQ(f.ctx.draw_store.count(), draws);

  std::vector<special_pair> want;
  // Built in the filter's own order, larger number falling and then the smaller. With 12 or 11 no
  // partner meets both limits, so the list starts with {5, 10}: sum 15, difference 5. It holds 15
  // pairs.
  for (int b = 12; b >= 2; --b)
    for (int a = b - 1; a >= 1; --a)
      if (a + b >= 11 && a + b <= 15 && b - a <= 6) want.push_back({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
  EXPECT_EQ(o.pairs, want);

  // The main zone: every combination of 1 .. 10 (252), paired every with every.
  f.select_only({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const filter_run_result r = f.run();
  ASSERT_EQ(r.result, filter_run_result::outcome::completed);
  ASSERT_EQ(f.engine.main_result_count(), 252);
  std::mt19937 rng(1);
  std::vector<two_zone_row> rows;
  ASSERT_EQ(pair_zones(f.engine.main_results, o.pairs, 2, pairing_style::full, "副号", rng, rows), "");
  ASSERT_EQ(rows.size(), 252u * want.size());
  // The second row already carries the second pair, so the pairs change fastest while the main
  // ticket stays. With 15 pairs the list has 252 * 15 = 3780 rows.
  EXPECT_EQ(rows[1].numbers[5], want[1].first);
  EXPECT_EQ(rows[1].numbers[6], want[1].second);
  // The last draw as the prize check's draw: its own numbers only where a ticket equals it.
  const draw_record& last = f.ctx.draw_store.record(draws);
  const auto counts = check_prizes(rows, 5, 2, {last[1], last[2], last[3], last[4], last[5]}, {last[6], last[7]});
  // Every row is counted in exactly one class, so the counts add up to the number of rows.
  std::int32_t total = 0;
  for (std::int32_t c : counts) total += c;
  EXPECT_EQ(total, static_cast<std::int32_t>(rows.size()));
  // A 5 + 2 kind ranks its tickets by hits, main first.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Special hits are at most 2, so the factor of ten keeps main hits ahead: one main hit gives
    // 10, two special hits alone give 2.
    const int a = rows[i - 1].main_hits * 10 + rows[i - 1].special_hits;
    const int b = rows[i].main_hits * 10 + rows[i].special_hits;
    EXPECT_GE(a, b);
  }
  EXPECT_EQ(f.ctx.draw_store.count(), draws);
}

}  // namespace
}  // namespace tesmira

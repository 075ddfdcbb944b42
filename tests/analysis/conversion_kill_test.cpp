/*
 * Checks the conversion chains, the table and export made from them, the reverse calculation and
 * the kill back-test. The literal_ helpers work out the same rules by plain scans and act as the
 * reference for random histories, while the other tests compare with values worked out by hand.
 * Every level builds on the one below: conversion 1 is taken from the indicator values, conversion
 * 2 from conversion 1, and so on. The back-test then looks at runs of equal conversions to decide
 * which next value to kill.
 */
#include "analysis/conversion_kill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "charts/chart_fixture.h"
#include "core/series.h"
#include "platform/conversion.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

using test::fill;

// --- the rule written out as it reads: a scan back per cell, a set of any value ---

using literal_columns = std::vector<std::vector<std::int32_t>>;

// Counts the different values met on the way back from `row` to the last earlier v. If v never
// came before, all different values before the row count; a direct repeat gives 0. v is passed
// apart from the column, so `row` may be one past its end, which literal_next uses for a draw
// still to come.
std::int32_t literal_conversion(const std::vector<std::int32_t>& column, int row, std::int32_t v) {
  std::set<std::int32_t> seen;
  for (int r = row - 1; r >= 0; --r) {
    if (column[static_cast<std::size_t>(r)] == v) break;
    seen.insert(column[static_cast<std::size_t>(r)]);
  }
  return static_cast<std::int32_t>(seen.size());
}

// Column 0 holds the values themselves and column s the conversion of column s - 1. The outer
// vector has its full size from the start, so the reference to the previous column stays valid
// while the next one grows.
literal_columns literal_table(const std::vector<std::int32_t>& values, int levels) {
  literal_columns cols(static_cast<std::size_t>(levels) + 1);
  cols[0] = values;
  for (int s = 1; s <= levels; ++s) {
    auto& prev = cols[static_cast<std::size_t>(s) - 1];
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
      cols[static_cast<std::size_t>(s)].push_back(literal_conversion(prev, i, prev[static_cast<std::size_t>(i)]));
  }
  return cols;
}

// The conversions 1 .. c of a row after `row` with indicator value k, each
// scanning rows row .. 0 of the level below.
std::int32_t literal_next(const literal_columns& cols, int row, std::int32_t k, int c) {
  std::int32_t x = k;
  for (int s = 0; s < c; ++s) {
    // The copy ends at `row`, so draws after it cannot influence the result.
    std::vector<std::int32_t> upto(cols[static_cast<std::size_t>(s)].begin(),
                                   cols[static_cast<std::size_t>(s)].begin() + row + 1);
    // The conversion found at one level is the value looked for at the next. After 3, 5, 3 a next
    // 5 has conversion 1 of 1; conversion 1 already ends in 1, so conversion 2 is 0.
    x = literal_conversion(upto, row + 1, x);
  }
  return x;
}

std::int32_t literal_largest(const std::vector<std::int32_t>& values) {
  // Candidates reach at least 40, and further only when the history holds a larger value.
  std::int32_t largest = 40;
  for (std::int32_t v : values) largest = std::max(largest, v);
  return largest;
}

// Tries the candidates upwards from 0, so the smallest one wins when several lead to w. Nothing is
// returned when no candidate does.
std::optional<std::int32_t> literal_first_value(const literal_columns& cols, int c, int row, std::int32_t w) {
  const std::int32_t last = literal_largest(cols[0]);
  for (std::int32_t k = 0; k <= last; ++k)
    if (literal_next(cols, row, k, c) == w) return k;
  return std::nullopt;
}

// Columns 4 .. 6 of the result grid and the accuracy, by the rule.
struct literal_kill {
  // Entry r - 1 belongs to result row r, and its three strings are the grid columns 4, 5 and 6.
  std::vector<std::array<std::string, 3>> rows;  // result rows 1 .. n + 1
  std::string rate;
};

// Works out the kill after each row i from rows 0 .. i alone and writes it one row further down,
// beside the draw it is judged against. The first result row therefore stays empty, and the last
// one holds the kill for the draw to come.
literal_kill literal_back_test(const std::vector<std::int32_t>& values, int p1, int p2) {
  const int n = static_cast<int>(values.size());
  const literal_columns cols = literal_table(values, std::max(p2, 1));
  const std::int32_t last = literal_largest(values);
  literal_kill out;
  out.rows.resize(static_cast<std::size_t>(n) + 1);
  int correct = 0;
  for (int i = 0; i < n; ++i) {
    // Votes are counted per candidate value, so the index is the value itself, 0 .. last.
    std::vector<int> absolute(static_cast<std::size_t>(last) + 1), ordinary(absolute.size());
    std::vector<int> absolute_at, ordinary_at;
    for (int c = p1; c <= p2; ++c) {
      const auto& col = cols[static_cast<std::size_t>(c)];
      const std::int32_t v = col[static_cast<std::size_t>(i)];
      int run = 0;
      // Counts how many rows in a row, ending with row i, show the same conversion.
      for (int r = i; r >= 0 && col[static_cast<std::size_t>(r)] == v; --r) ++run;
      // Only runs of exactly two or three vote; from the fourth equal conversion on the run is
      // ignored.
      if (run != 2 && run != 3) continue;
      const auto k = literal_first_value(cols, c, i, v);
      (run == 3 ? absolute_at : ordinary_at).push_back(c);
      // Looks for the next value that would lengthen the run. If there is none the conversion
      // casts no vote, but it is still listed among the positions.
      if (k) ++(run == 3 ? absolute : ordinary)[static_cast<std::size_t>(*k)];
    }
    auto& row = out.rows[static_cast<std::size_t>(i) + 1];
    row[0] = kill_text(absolute, ordinary);
    // The last draw has no successor, so its kill gets no verdict.
    if (i + 1 < n) {
      const std::int32_t x = values[static_cast<std::size_t>(i) + 1];
      // A negative value is no candidate and has no counter, so it must be kept from the index;
      // such a draw counts as not killed.
      const bool killed = x >= 0 && (absolute[static_cast<std::size_t>(x)] || ordinary[static_cast<std::size_t>(x)]);
      if (!killed) {
        row[1] = "正确";
        ++correct;
      }
    }
    row[2] = position_text(absolute_at, ordinary_at);
  }
  // n draws give n - 1 verdicts, and a single draw would divide by zero. The division cuts off: 5
  // right of 6 is 500 / 6, shown as 83%.
  if (n > 1) out.rate = std::to_string(correct * 100 / (n - 1)) + "%";
  return out;
}

std::vector<std::int32_t> random_values(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(0, 30), wide(0, 9);
  // Length 0 is drawn too, so the random tests also meet an empty history.
  const int n = length(rng);
  // Mostly a few small values (long runs, repeated conversions), now and then
  // values past 40 or below 0.
  const int spread = wide(rng) < 6 ? 1 + wide(rng) % 5 : 70;
  const int low = wide(rng) == 0 ? -3 : 0;
  std::uniform_int_distribution<int> value(low, spread);
  std::vector<std::int32_t> v;
  for (int i = 0; i < n; ++i) v.push_back(value(rng));
  return v;
}

// Makes back-test input straight from indicator values, with no draw store behind it. Each text
// column gets one entry per value, so that all columns have the same length.
kill_work_table work_of(const std::vector<std::int32_t>& values) {
  kill_work_table w;
  w.name = "test";
  for (std::size_t i = 0; i < values.size(); ++i) {
    w.issues.push_back(std::to_string(2020001 + i));
    w.mains.push_back("01 ");
    w.specials.push_back("");
  }
  w.chains = conversion_chains(values);
  return w;
}

// Reads a column of the result back as numbers, both end rows included.
std::vector<std::int32_t> kill_column(const kill_result& r, int c, int row_from, int row_to) {
  std::vector<std::int32_t> out;
  for (int row = row_from; row <= row_to; ++row) out.push_back(to_int(r.text(c, row)));
  return out;
}

// --- the chains ---------------------------------------------------------------------

TEST(conversion_chains, three_five_three_gives_zero_one_one) {
  const conversion_chains ch({3, 5, 3});
  EXPECT_EQ(ch.at(0, 1), 0);  // nothing before the first draw
  EXPECT_EQ(ch.at(1, 1), 1);  // sees 3
  EXPECT_EQ(ch.at(2, 1), 1);  // sees 5, stops at the earlier 3
  // Conversion 2 of 0, 1, 1.
  EXPECT_EQ(ch.at(0, 2), 0);
  // Row 1 holds 1 and sees the 0 before it; row 2 repeats that 1 at once and gets 0.
  EXPECT_EQ(ch.at(1, 2), 1);
  EXPECT_EQ(ch.at(2, 2), 0);
}

// The seed is fixed, so a failure comes back with the same history number. Level 0 is compared as
// well, which checks that the chains keep the values unchanged.
TEST(conversion_chains, equal_the_scan_back_on_a_thousand_random_histories) {
  std::mt19937 rng(20261215);
  for (int t = 0; t < 1000; ++t) {
    const std::vector<std::int32_t> values = random_values(rng);
    const conversion_chains fast(values);
    const literal_columns cols = literal_table(values, conversion_levels);
    // Checked before the cells, because the reference columns are indexed by the row count of the
    // chains.
    ASSERT_EQ(fast.rows(), static_cast<int>(values.size()));
    for (int s = 0; s <= conversion_levels; ++s)
      for (int r = 0; r < fast.rows(); ++r)
        ASSERT_EQ(fast.at(r, s), cols[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)])
            << "history " << t << " level " << s << " row " << r;
  }
}

TEST(conversion_chains, any_value_has_its_own_place_and_raises_the_candidates) {
  // 65 (a 极和) and -999 (an unresolved key) count as values of their own.
  const conversion_chains ch({65, -999, 7, 65, 41, -999});
  EXPECT_EQ(ch.at(3, 1), 2);  // sees -999 and 7 back to 65
  EXPECT_EQ(ch.at(5, 1), 3);  // sees 41, 65, 7 back to -999
  EXPECT_EQ(ch.largest_value(), 65);
  EXPECT_EQ(ch.last_candidate(), 65);
  // Small values do not lower the bound: the candidates still run to 40.
  EXPECT_EQ(conversion_chains({1, 2}).last_candidate(), 40);
}

// --- the indicator lists ---------------------------------------------------------------

TEST(conversion_indicators, items_pad_the_key_and_read_back_key_and_name) {
  // The count is pinned, so adding or removing an indicator means changing this line as well.
  ASSERT_EQ(conversion_indicators().size(), 42u);
  EXPECT_EQ(conversion_indicator_item(conversion_indicators()[0]), "z_num1              红号一");
  const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
      {"z_num1              红号一", {"z_num1", "红号一"}},
      {"  xc61                跨度(极差) ", {"xc61", "跨度(极差)"}},
      {"z_hw", {"z_hw", ""}},
      {"", {"", ""}},
  };
  for (const auto& [item, kn] : cases) {
    EXPECT_EQ(item_key(item), kn.first) << item;
    EXPECT_EQ(item_name(item), kn.second) << item;
  }
  EXPECT_EQ(find_conversion_indicator("z_lwr_rmgs")->name, "热码个数");
  // A key outside the list gives a null pointer, which callers must check before they use it.
  EXPECT_EQ(find_conversion_indicator("z_hz"), nullptr);
}

// Evaluates each listed indicator over the first 200 draws of the data file; a last value of -999
// would mean that the key was not resolved.
TEST(conversion_indicators, every_key_has_a_value_on_the_real_history) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  const auto h = test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt");
  ASSERT_FALSE(h.rows.empty());
  test::fill_history(ctx, test::history_rows(h.rows.begin(), h.rows.begin() + 200));
  for (const conversion_indicator& i : conversion_indicators()) {
    const auto values = series_of(ctx, i.key, 1, 200);
    ASSERT_EQ(values.size(), 200u);
    EXPECT_NE(values.back(), -999) << i.key;
  }
}

// --- the conversion table ---------------------------------------------------------------

TEST(conversion_table, holds_headers_issues_numbers_values_and_conversions) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {3, 9, 12, 20, 28, 33, 16}, {1, 2, 3, 4, 5, 6, 7}});
  // Field 0 is the issue number. The current record is the third draw here, and its issue must
  // come out as 预测区 instead of a number.
  ctx.draw_store.set_field(0, forecast_issue);
  // The cursor is put on another draw so that the check after the build shows that it was left
  // alone or put back.
  ctx.draw_store.go_to(2);
  const conversion_table t = build_conversion_table(ctx, "z_num1", "红号一");
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  ASSERT_EQ(t.row_count(), 4);
  // Issue, numbers and value take 3 columns, the conversions 200, and 6 empty ones follow: 209.
  EXPECT_EQ(t.col_count(), 209);
  EXPECT_EQ(t.text(0, 0), "期数");
  EXPECT_EQ(t.text(1, 0), "开奖号");
  EXPECT_EQ(t.text(2, 0), "红号一");
  EXPECT_EQ(t.text(3, 0), "转换1");
  EXPECT_EQ(t.text(202, 0), "转换200");
  EXPECT_EQ(t.text(203, 0), "");
  EXPECT_EQ(t.text(208, 0), "");
  EXPECT_EQ(t.text(0, 1), "2020001");
  EXPECT_EQ(t.text(1, 2), "03 09 12 20 28 33 -16 ");
  EXPECT_EQ(t.text(0, 3), "预测区");
  EXPECT_EQ(t.text(2, 2), "3");
  EXPECT_EQ(t.text(3, 3), "1");  // 1 sees 3, stops at the earlier 1
  EXPECT_EQ(t.text(205, 3), "");
  // Column 209 lies just past the last one; such a cell reads as empty text.
  EXPECT_EQ(t.text(209, 1), "");
}

TEST(conversion_table, a_kind_without_special_numbers_shows_no_dash) {
  app_context ctx;
  test::use_kind(ctx, 5, 1, 35, 0, 0, 0);
  test::fill_history(ctx, {{1, 2, 3, 4, 5}});
  EXPECT_EQ(build_conversion_table(ctx, "z_num1", "红号一").text(1, 1), "01 02 03 04 05 ");
}

TEST(conversion_table, an_empty_history_has_the_header_row_only) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  const conversion_table t = build_conversion_table(ctx, "z_num1", "红号一");
  EXPECT_EQ(t.row_count(), 1);
  // With no draws every next value has conversion 1 of 0, so the smallest candidate, 0, is the
  // answer.
  EXPECT_EQ(reverse_values_text(t.chains, 1, {0}), "0 ");
}

// --- the reverse calculation ---------------------------------------------------------------

TEST(reverse_calculation, reads_blank_separated_integers_and_refuses_the_rest) {
  EXPECT_EQ(parse_wanted_values("  0 1   2 "), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(parse_wanted_values(""), std::vector<std::int32_t>{});
  EXPECT_EQ(parse_wanted_values("-1"), std::vector<std::int32_t>{-1});
  // One bad item refuses the whole input, even after a good one as in "1 2a".
  for (const char* bad : {"1 x", "1,2", "0.5", "1 2a"}) EXPECT_THROW(parse_wanted_values(bad), conversion_error) << bad;
}

TEST(reverse_calculation, gives_the_first_value_whose_conversion_is_wanted_in_typed_order) {
  // Rows 3, 5, 3. A next row with value k: conversion 1 is 0 for 3, 1 for 5
  // and 2 for any value not seen.
  const conversion_chains ch({3, 5, 3});
  // Wanted 2 is met by any value not seen, and 0 is the smallest of them. Wanted 0 needs a repeat
  // of the last 3, and wanted 1 needs 5, which has only the last 3 after it.
  EXPECT_EQ(reverse_values_text(ch, 1, {2, 0, 1, 3}), "0 3 5 ");  // 3 gives nothing
  // Column item 0 is the value itself, within 0 .. 40.
  EXPECT_EQ(reverse_values_text(ch, 0, {7, 41, -1, 40}), "7 40 ");
  // Every item agrees with the rule written out.
  const literal_columns cols = literal_table({3, 5, 3}, 10);
  // Row 2 is the last of the three draws, so both sides calculate for the draw after the history.
  for (int c = 1; c <= 10; ++c)
    for (std::int32_t w = 0; w <= 3; ++w) {
      const auto k = literal_first_value(cols, c, 2, w);
      EXPECT_EQ(reverse_values_text(ch, c, {w}), k ? std::to_string(*k) + " " : "") << c << " " << w;
    }
}

TEST(reverse_calculation, candidates_reach_the_largest_value_of_the_table) {
  // Values past 40 are seen: a next 60 repeats conversion 1 of 0.
  const conversion_chains ch({50, 60, 60});
  EXPECT_EQ(reverse_values_text(ch, 1, {0}), "60 ");
  // The largest value itself is still a candidate; 61 is one past it and gives nothing.
  EXPECT_EQ(reverse_values_text(ch, 0, {60, 61}), "60 ");
}

// A value no kind has (numbers outside every range) would ask for chains of
// two billion candidates: the look-ups stop at the limit and the pages and
// runs are told why.
TEST(reverse_calculation, values_past_every_kind_bound_the_candidates_and_are_named) {
  const conversion_chains huge({5, 2000000000, 5, 7});
  EXPECT_EQ(huge.last_candidate(), conversion_candidate_limit);
  EXPECT_NE(conversion_value_fault(huge).find("指标值2000000000超出了转换法杀号能计算的范围"), std::string::npos)
      << conversion_value_fault(huge);
  // Values within the limit are still found although the history holds a far larger one.
  EXPECT_EQ(reverse_values_text(huge, 0, {5, 7}), "5 7 ");
  kill_work_table work;
  work.chains = huge;
  work.issues = work.mains = work.specials = {"1", "2", "3", "4"};
  // The extra three rows are the header, the row of the coming draw and the accuracy. The run has
  // to finish in spite of the huge value.
  EXPECT_EQ(run_conversion_kill(work, 1, 200).row_count(), 4 + 3);

  // A value equal to the limit is still accepted, and neither a negative value nor an empty table
  // is a fault.
  EXPECT_EQ(conversion_value_fault(conversion_chains({conversion_candidate_limit, -999, 3})), "");
  EXPECT_EQ(conversion_value_fault(conversion_chains()), "");
}

// --- the export ------------------------------------------------------------------------------

TEST(conversion_export, writes_issue_four_blanks_and_the_column_in_gbk_lines) {
  app_context ctx;
  fill(ctx, {3, 5, 3});
  const conversion_table t = build_conversion_table(ctx, "test", "测试值");
  // Item 0 exports the indicator values and item n conversion n, each under its own heading.
  const auto values = export_lines(t, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"期数    测试值", "2020001    3", "2020002    5", "2020003    3"}));
  const auto first = export_lines(t, 1);
  EXPECT_EQ(first.front(), "期数    转换1");
  EXPECT_EQ(first.back(), "2020003    1");

  testing::temp_folder dir;
  const std::string path = dir.path() + "/out.txt";
  write_export(path, values);
  // Only the heading needs converting, since digits and blanks are the same bytes in GBK. The last
  // line ends with CR LF too.
  EXPECT_EQ(read_whole_file(path), utf8_to_gbk("期数    测试值") + "\r\n2020001    3\r\n2020002    5\r\n2020003    3\r\n");
}

// --- the kill back-test ------------------------------------------------------------------------

TEST(kill_table, counts_within_the_range_only_and_names_the_special_group) {
  app_context ctx;
  fill(ctx, {3, 5, 3, 5, 9});
  ctx.kind_table[0].special_group_name = "蓝号";
  // The range counts draws from 1 and includes both ends, so 2 .. 4 gives three rows.
  const kill_work_table w = build_kill_table(ctx, "test", "测试值", 2, 4);
  ASSERT_EQ(w.rows(), 3);
  EXPECT_EQ(w.issues.front(), "2020002");
  EXPECT_EQ(w.mains.front(), "01 02 03 04 05 06 ");
  EXPECT_EQ(w.specials.front(), "07 ");
  EXPECT_EQ(w.special_name, "蓝号");
  // 5, 3, 5 counted from the range's start: 0, 1, 1 (the whole history gives 1, 1, 1).
  EXPECT_EQ(w.chains.at(0, 1), 0);
  EXPECT_EQ(w.chains.at(1, 1), 1);
  EXPECT_EQ(w.chains.at(2, 1), 1);
}

TEST(kill_back_test, a_run_of_three_kills_absolutely_and_a_run_of_two_ordinarily) {
  // Conversion 1 of 1, 2, 3, 3, 3, 3, 4: 0, 1, 2, 0, 0, 0, 3. After row 5 it
  // has run 0, 0 (two): a next 3 would repeat it, a 普杀 of 3. After row 6 the
  // run is three: a 绝杀 of 3. After row 7 (3 after 0) the run is one.
  const kill_work_table w = work_of({1, 2, 3, 3, 3, 3, 4});
  const kill_result r = run_conversion_kill(w, 1, 1);
  // Seven draws, plus the header, the row of the coming draw and the accuracy row. Result row r
  // shows the kill worked out from draws 1 .. r - 1 and judges it against draw r.
  ASSERT_EQ(r.row_count(), 10);
  EXPECT_EQ(r.text(4, 0), "杀号");
  EXPECT_EQ(r.text(4, 1), "");                            // the first draw has no kill
  EXPECT_EQ(r.text(4, 5), "绝杀：普杀：");                // from row 4: run of one
  EXPECT_EQ(r.text(5, 5), "正确");
  EXPECT_EQ(r.text(4, 6), "绝杀：普杀：3(1),");           // from row 5
  EXPECT_EQ(r.text(6, 6), "绝杀位置：普杀位置：1,");
  EXPECT_EQ(r.text(5, 6), "");                            // 3 came: killed
  EXPECT_EQ(r.text(4, 7), "绝杀：3(1),普杀：");           // from row 6
  EXPECT_EQ(r.text(6, 7), "绝杀位置：1,普杀位置：");
  EXPECT_EQ(r.text(5, 7), "正确");                        // 4 came
  EXPECT_EQ(r.text(4, 8), "绝杀：普杀：");                // from row 7
  EXPECT_EQ(r.text(0, 8), "预测期");
  EXPECT_EQ(r.text(5, 8), "");                            // no verdict for the next draw
  EXPECT_EQ(r.text(0, 9), "正确率");
  EXPECT_EQ(r.text(5, 9), "83%");                         // 5 of the 6 judged
}

TEST(kill_back_test, runs_of_one_or_of_four_and_more_vote_for_nothing) {
  const kill_result r = run_conversion_kill(work_of({2, 2, 2, 2, 2, 2}), 1, 1);
  // Conversion 1 is 0 throughout: runs 1, 2, 3, 4, 5, 6.
  EXPECT_EQ(r.text(4, 3), "绝杀：普杀：2(1),");  // after row 2
  EXPECT_EQ(r.text(4, 4), "绝杀：2(1),普杀：");  // after row 3
  // Row 2 follows a run of one; rows 5, 6 and 7 follow runs of four, five and six.
  for (int row : {2, 5, 6, 7}) EXPECT_EQ(r.text(4, row), "绝杀：普杀：") << row;
}

TEST(kill_back_test, votes_of_several_conversions_for_one_value_show_their_count) {
  // A constant 7: every conversion is 0, so after the third row each of
  // conversions 1 .. 3 has a run of three and votes for 7.
  const kill_result r = run_conversion_kill(work_of({7, 7, 7, 7}), 1, 3);
  // The number in brackets is the count of conversions that voted for the value.
  EXPECT_EQ(r.text(4, 4), "绝杀：7(3),普杀：");
  EXPECT_EQ(r.text(6, 4), "绝杀位置：1,2,3,普杀位置：");
  EXPECT_EQ(r.text(5, 4), "");  // the 7 came
}

TEST(kill_back_test, accuracy_divides_by_the_draws_judged) {
  struct rate_case {
    std::vector<std::int32_t> values;
    int p1, p2;
    const char* rate;
  };
  const rate_case cases[] = {
      {{1, 2, 3, 4, 5}, 1, 30, "100%"},   // no run of two anywhere: a perfect run is 100%
      {{2, 2, 2, 2, 2, 2}, 1, 1, "60%"},  // rows 3 and 4 killed: 3 of 5
      {{2, 2, 2, 2, 2, 2}, 5, 3, "100%"}, // p1 > p2 votes for nothing
      {{4}, 1, 30, ""},                   // no draw judged
      {{}, 1, 30, ""},
  };
  for (const rate_case& c : cases) {
    const kill_result r = run_conversion_kill(work_of(c.values), c.p1, c.p2);
    ASSERT_EQ(r.row_count(), static_cast<int>(c.values.size()) + 3);
    EXPECT_EQ(r.text(5, r.row_count() - 1), c.rate) << c.values.size();
    // The first draw is not judged, and an empty history must give 0 and not -1.
    EXPECT_EQ(r.judged, std::max(static_cast<int>(c.values.size()) - 1, 0));
  }
}

TEST(kill_back_test, copies_the_draw_columns_and_the_headers) {
  app_context ctx;
  fill(ctx, {3, 5, 3});
  ctx.kind_table[0].special_group_name = "蓝号";
  const kill_result r = run_conversion_kill(build_kill_table(ctx, "test", "测试值", 1, 3), 1, 30);
  // The array has an entry for every result column; those after the seventh stay empty and are
  // compared too.
  const std::array<std::string, kill_result_cols> head{"期数", "开奖号", "蓝号", "测试值", "杀号", "是否正确", "杀号位置"};
  EXPECT_EQ(r.cells[0], head);
  EXPECT_EQ(r.text(0, 3), "2020003");
  EXPECT_EQ(r.text(1, 3), "01 02 03 04 05 06 ");
  EXPECT_EQ(r.text(2, 3), "07 ");
  EXPECT_EQ(kill_column(r, 3, 1, 3), (std::vector<std::int32_t>{3, 5, 3}));
  for (int c = 7; c < kill_result_cols; ++c) EXPECT_EQ(r.text(c, 2), "");

  app_context plain;
  test::use_kind(plain, 5, 1, 35, 0, 0, 0);
  test::fill_history(plain, {{1, 2, 3, 4, 5}});
  const kill_result p = run_conversion_kill(build_kill_table(plain, "z_num1", "红号一", 1, 1), 1, 30);
  // Without special numbers column 2 keeps its place, but its heading and cells are empty, so
  // later columns do not move.
  EXPECT_EQ(p.text(2, 0), "");
  EXPECT_EQ(p.text(2, 1), "");
  EXPECT_EQ(p.text(1, 1), "01 02 03 04 05 ");
}

TEST(kill_back_test, equals_the_rule_written_out_on_random_histories) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> param(1, 8);
  for (int t = 0; t < 300; ++t) {
    std::vector<std::int32_t> values = random_values(rng);
    // The reference tries each candidate with a full scan at each level, so its cost grows quickly
    // with the length of the history.
    if (values.size() > 18) values.resize(18);
    // The two are drawn independently, so p1 > p2 also occurs and must vote for nothing on both
    // sides.
    int p1 = param(rng), p2 = param(rng);
    if (t % 50 == 0) {  // the whole range of conversions on a short history
      values.resize(std::min<std::size_t>(values.size(), 6));
      p1 = 1;
      p2 = 200;
    }
    const kill_result fast = run_conversion_kill(work_of(values), p1, p2);
    const literal_kill lit = literal_back_test(values, p1, p2);
    const int n = static_cast<int>(values.size());
    // Runs to n + 1 to take in the row of the coming draw; the accuracy stands in row n + 2 and is
    // compared after the loop.
    for (int row = 1; row <= n + 1; ++row)
      for (int c = 4; c <= 6; ++c)
        ASSERT_EQ(fast.text(c, row), lit.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 4)])
            << "history " << t << " row " << row << " column " << c << " p " << p1 << ".." << p2;
    ASSERT_EQ(fast.text(5, n + 2), lit.rate) << t;
  }
}

TEST(kill_back_test, steps_once_per_draw_of_the_range) {
  std::vector<int> steps;
  run_conversion_kill(work_of({1, 2, 3, 4}), 1, 30, [&](int done) { steps.push_back(done); });
  // The callback gets the number of draws done, starting at 1, and is also called for the last
  // draw.
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST(kill_range, takes_issues_of_the_store_in_order_and_names_what_is_wrong) {
  app_context ctx;
  fill(ctx, {1, 2, 3, 4});
  // Stands on a draw that resolving must not leave: the cursor is checked after each case, the
  // refused ones too.
  ctx.draw_store.go_to(3);
  struct range_case {
    const char* from;
    const char* to;
    int first, last;
    bool fault;
  };
  const range_case cases[] = {
      {"2020001", "2020004", 1, 4, false}, {" 2020002 ", "2020002", 2, 2, false},
      {"2020003", "2020002", 3, 2, true},  {"2019001", "2020004", 0, 0, true},
      {"2020001", "2020009", 1, 0, true},  {"abc", "2020004", 0, 0, true},
      {"", "", 0, 0, true},
  };
  for (const range_case& c : cases) {
    const kill_range r = resolve_kill_range(ctx, c.from, c.to);
    EXPECT_EQ(r.fault.empty(), !c.fault) << c.from << " " << c.to;
    // The bounds listed for refused ranges are not compared; a caller should look at the fault
    // text before using first and last.
    if (!c.fault) {
      EXPECT_EQ(r.first, c.first);
      EXPECT_EQ(r.last, c.last);
    }
    EXPECT_EQ(ctx.draw_store.recno(), 3);
  }
  EXPECT_EQ(resolve_kill_range(ctx, "2020003", "2020002").fault, "分析期数的结束期号不能早于起始期号");
}

TEST(kill_range, conversions_used_lie_within_one_to_two_hundred) {
  EXPECT_EQ(kill_parameter_fault(1, 200), "");
  // Each bound is checked against 1 .. 200 by itself, and their order does not matter.
  EXPECT_EQ(kill_parameter_fault(30, 1), "");  // votes for nothing, but allowed
  for (auto [p1, p2] : {std::pair{0, 30}, {1, 201}, {-5, 3}, {201, 201}})
    EXPECT_EQ(kill_parameter_fault(p1, p2), "转换表使用范围应在1到200之间") << p1 << " " << p2;
}

}  // namespace
}  // namespace tesmira

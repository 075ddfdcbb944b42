/*
 * Exercises the path of a two-zone ticket: pair_zones joins main rows with special pairs,
 * check_prizes marks and sorts the tickets against a draw, and the text functions turn them into
 * table, print and file lines and back. In a two_zone_row the main numbers come first and the
 * special numbers follow at once, so the calls are given the zone sizes to know where one ends.
 * Levels and hits are fields that check_prizes fills in the rows, so it has to run before they are
 * read.
 */
#include "combine/pairing.h"

#include <gtest/gtest.h>

#include <tuple>

#include <set>

#include "combine/blue_filter.h"
#include "combine/result_list.h"
#include "filter_fixture.h"
#include "platform/conversion.h"
#include "platform/gbk.h"

namespace tesmira {
namespace {

// Row i holds i+1 .. i+k, so its first number less one gives i back, which shape() uses to name
// the row. Past 255 the cast wraps and rows repeat; the tests with 25,000 rows and more look only
// at how many tickets come out.
result_store mains(int count, int k = 6) {
  result_store r;
  r.clear(k);
  for (int i = 1; i <= count; ++i) {
    std::vector<std::uint8_t> row;
    for (int p = 1; p <= k; ++p) row.push_back(static_cast<std::uint8_t>(i + p));
    r.append(row.data());
  }
  return r;
}

// (main result's first number − 1, special) of every row.
std::vector<std::pair<int, int>> shape(const std::vector<two_zone_row>& rows, int m = 6) {
  std::vector<std::pair<int, int>> out;
  for (const auto& r : rows) out.emplace_back(r.numbers[0] - 1, r.numbers[static_cast<std::size_t>(m)]);
  return out;
}

TEST(pairing, ordered_random_and_full) {
  std::mt19937 rng(7);
  std::vector<two_zone_row> rows;
  const std::vector<special_pair> two = {{1, 0}, {2, 0}};
  // Ordered pairing deals the specials out in turn and starts again at the first: five rows over
  // two specials get 1 2 1 2 1. Full pairing below gives each row both specials, 3 * 2 = 6
  // tickets. Each call replaces what rows held.
  EXPECT_EQ(pair_zones(mains(5), two, 1, pairing_style::ordered, "蓝号", rng, rows), "");
  EXPECT_EQ(shape(rows), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}}));
  EXPECT_EQ(ticket_main_text(rows[0], 6), "02-03-04-05-06-07");
  EXPECT_EQ(pair_zones(mains(3), two, 1, pairing_style::full, "蓝号", rng, rows), "");
  EXPECT_EQ(shape(rows), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
  EXPECT_EQ(pair_zones(mains(40), two, 1, pairing_style::random, "蓝号", rng, rows), "");
  ASSERT_EQ(rows.size(), 40u);
  std::set<int> seen;
  for (const auto& [i, s] : shape(rows)) seen.insert(s);
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
  // The style none is no refusal: the message is empty and the earlier rows are dropped.
  EXPECT_EQ(pair_zones(mains(3), two, 1, pairing_style::none, "蓝号", rng, rows), "");
  EXPECT_TRUE(rows.empty());
  // Two special numbers travel as a pair.
  EXPECT_EQ(pair_zones(mains(1, 5), {{3, 11}}, 2, pairing_style::ordered, "副号", rng, rows), "");
  EXPECT_EQ(ticket_special_text(rows[0], 5, 2), "03-11");
}

TEST(pairing, refusals_leave_the_rows) {
  std::mt19937 rng(7);
  // Two default rows stand for an earlier result; their number, checked after the four refusals,
  // shows that the list was left alone.
  std::vector<two_zone_row> rows(2);
  const std::string too_many = "双区组合后得到的注数不能超过50000条，请缩小过滤范围";
  std::vector<special_pair> two(2, special_pair{1, 0});
  // The limit is on the tickets that would come out: 25,001 * 2 = 50,002 is refused, while 25,000
  // * 2 = 50,000 further down is taken. The two equal specials both count; they are not merged.
  EXPECT_EQ(pair_zones(mains(25'001), two, 1, pairing_style::full, "蓝号", rng, rows), too_many);
  EXPECT_EQ(pair_zones(mains(50'001), {{1, 0}}, 1, pairing_style::ordered, "蓝号", rng, rows), too_many);
  EXPECT_EQ(pair_zones(mains(0), two, 1, pairing_style::ordered, "蓝号", rng, rows),
            "主区没有过滤结果，请先在主区号码中得出过滤结果");
  EXPECT_EQ(pair_zones(mains(3), {}, 1, pairing_style::ordered, "蓝号", rng, rows),
            "蓝号没有过滤结果，请先得出蓝号过滤结果");
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(pair_zones(mains(25'000), two, 1, pairing_style::full, "蓝号", rng, rows), "");
  EXPECT_EQ(rows.size(), 50'000u);
}

TEST(prize, the_level_table) {
  struct row {
    int h, t, level;
  };
  // A special match alone is enough for level 6, while three main hits without one give 0, no
  // prize.
  const row table[] = {{6, 1, 1}, {6, 0, 2}, {5, 1, 3}, {5, 0, 4}, {4, 1, 4}, {4, 0, 5}, {3, 1, 5}, {2, 1, 6},
                       {1, 1, 6}, {0, 1, 6}, {3, 0, 0}, {2, 0, 0}, {0, 0, 0},
                       // Both specials of a two-special kind are a special match, never less than one.
                       {6, 2, 1}, {5, 2, 3}, {4, 2, 4}, {3, 2, 5}, {0, 2, 6}};
  for (const row& r : table) EXPECT_EQ(prize_level(r.h, r.t), r.level) << r.h << "+" << r.t;
  EXPECT_EQ(prize_level_name(0), "未中奖");
  EXPECT_EQ(prize_level_name(4), "四等奖");
}

TEST(prize, check_sorts_by_level_keeping_equal_levels_in_order) {
  // Drawn 1 .. 6 + 7. Rows: no prize, level 6, level 1, level 6.
  auto ticket = [](std::vector<int> n) {
    two_zone_row r;
    for (std::size_t i = 0; i < n.size(); ++i) r.numbers[i] = static_cast<std::uint8_t>(n[i]);
    return r;
  };
  std::vector<two_zone_row> rows = {ticket({10, 11, 12, 13, 14, 15, 1}), ticket({1, 11, 12, 13, 14, 15, 7}),
                                    ticket({1, 2, 3, 4, 5, 6, 7}), ticket({20, 21, 22, 23, 24, 25, 7})};
  // check_prizes reorders rows in place, so levels and firsts are read after it. Level 0 goes last
  // although it is the smallest number; the tickets starting with 1 and 20 both reach level 6,
  // with 1+1 and 0+1, and keep the order they had.
  const auto counts = check_prizes(rows, 6, 1, {1, 2, 3, 4, 5, 6}, {7});
  std::vector<int> levels, firsts;
  for (const auto& r : rows) {
    levels.push_back(r.level);
    firsts.push_back(r.numbers[0]);
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 6, 6, 0}));
  EXPECT_EQ(firsts, (std::vector<int>{1, 1, 20, 10}));
  EXPECT_EQ(prize_summary(counts), "一等奖:1个;二等奖:0个;三等奖:0个;四等奖:0个;五等奖:0个;六等奖:2个;未中奖:1个");
  std::vector<two_zone_row> none;
  EXPECT_EQ(prize_summary(check_prizes(none, 6, 1, {1, 2, 3, 4, 5, 6}, {7})),
            "一等奖:0个;二等奖:0个;三等奖:0个;四等奖:0个;五等奖:0个;六等奖:0个;未中奖:0个");
}

// The 6 + 1 table names prizes a 5 + 2 kind does not have (its full match
// would be 三等奖): such kinds get their hits, sorted most first.
TEST(prize, other_shapes_rank_and_sum_up_their_hits) {
  auto ticket = [](std::vector<int> n) {
    two_zone_row r;
    for (std::size_t i = 0; i < n.size(); ++i) r.numbers[i] = static_cast<std::uint8_t>(n[i]);
    return r;
  };
  EXPECT_TRUE(prize_table_fits(6, 1));
  EXPECT_FALSE(prize_table_fits(5, 2));
  EXPECT_FALSE(prize_table_fits(7, 1));
  EXPECT_FALSE(prize_table_fits(6, 2));
  // Drawn 1 .. 5 + 6 9.
  std::vector<two_zone_row> rows = {ticket({1, 2, 3, 4, 20, 6, 10}), ticket({1, 2, 3, 4, 5, 6, 10}),
                                    ticket({20, 21, 22, 23, 24, 1, 2}), ticket({1, 2, 3, 4, 5, 6, 9}),
                                    ticket({1, 2, 3, 4, 5, 7, 10}), ticket({1, 2, 3, 4, 5, 10, 6})};
  // In the order given the hits are 4+1, 5+1, 0+0, 5+2, 5+0 and 5+1. The third ticket has the
  // drawn main numbers 1 and 2 in its special zone, where they do not count. Main hits rank before
  // special hits, which puts 5+0 ahead of 4+1.
  const auto counts = check_prizes(rows, 5, 2, {1, 2, 3, 4, 5}, {6, 9});
  std::vector<std::string> hits;
  for (const auto& r : rows) {
    hits.push_back(hits_text(r));
    EXPECT_EQ(r.level, 0);
  }
  EXPECT_EQ(hits, (std::vector<std::string>{"5+2", "5+1", "5+1", "5+0", "4+1", "0+0"}));
  EXPECT_EQ(rows[1].numbers[5], 6) << "equal hits keep their order";
  EXPECT_EQ(rows[2].numbers[5], 10);
  // This shape gets no levels, so all six tickets are counted under 0.
  EXPECT_EQ(counts[0], 6);
  EXPECT_EQ(hits_summary(rows), "5+2:1个;5+1:2个;5+0:1个;4+1:1个;0+0:1个");
  const auto texts = two_zone_texts(rows, 5, 2, "主号", "副号", true);
  EXPECT_EQ(texts[0].back(), "中奖情况");
  EXPECT_EQ(texts[1].back(), "5+2");
  EXPECT_EQ(hits_summary({}), "");
  // A 6 + 1 kind keeps its names.
  std::vector<two_zone_row> ssq = {ticket({1, 2, 3, 4, 5, 6, 7})};
  check_prizes(ssq, 6, 1, {1, 2, 3, 4, 5, 6}, {7});
  EXPECT_EQ(two_zone_texts(ssq, 6, 1, "红号", "蓝号", true)[1].back(), "一等奖");
}

// A ticket an earlier build let in as 02-02-02-02-02-07 + 05 matches 02 and
// 07 of 02 03 04 05 06 07 + 05 once each: 六等奖, not 一等奖.
TEST(prize, a_repeated_number_of_a_ticket_matches_once) {
  auto ticket = [](std::vector<int> n) {
    two_zone_row r;
    for (std::size_t i = 0; i < n.size(); ++i) r.numbers[i] = static_cast<std::uint8_t>(n[i]);
    return r;
  };
  std::vector<two_zone_row> rows = {ticket({2, 2, 2, 2, 2, 7, 5})};
  const auto counts = check_prizes(rows, 6, 1, {2, 3, 4, 5, 6, 7}, {5});
  EXPECT_EQ(rows[0].main_hits, 2);
  EXPECT_EQ(rows[0].special_hits, 1);
  // 2+1 is level 6 in the table; counted by position, the ticket would have had 6+1.
  EXPECT_EQ(rows[0].level, 6);
  EXPECT_EQ(counts[1], 0);
  // Two special numbers alike match one drawn special number once.
  std::vector<two_zone_row> dlt = {ticket({1, 2, 3, 4, 5, 6, 6})};
  check_prizes(dlt, 5, 2, {1, 2, 3, 4, 5}, {6, 9});
  EXPECT_EQ(hits_text(dlt[0]), "5+1");
  // The editors' check names the repeated numbers of each zone.
  EXPECT_EQ(ticket_zones_message(ticket({2, 2, 2, 2, 2, 7, 5}), 6, 1, 33, 1, 1, 16, "红号", "蓝号"),
            "红号02重复，应为6个1到33之间互不相同的号码和1个1到16之间的号码");
  EXPECT_EQ(ticket_zones_message(ticket({1, 2, 3, 4, 5, 6, 6}), 5, 1, 35, 2, 1, 12, "主号", "副号"),
            "副号06重复，应为5个1到35之间互不相同的号码和2个1到12之间互不相同的号码");
  EXPECT_EQ(ticket_zones_message(ticket({1, 2, 3, 4, 5, 6, 7}), 5, 1, 35, 2, 1, 12, "主号", "副号"), "");
}

TEST(tickets, random_tickets_are_sound) {
  std::mt19937 rng(99);
  EXPECT_EQ(random_ticket_count("    "), 10);
  EXPECT_EQ(random_ticket_count("  25"), 25);
  EXPECT_THROW(random_ticket_count("1x"), conversion_error);
  for (auto [m, n, s, smax] : {std::tuple{6, 33, 1, 16}, std::tuple{5, 35, 2, 12}}) {
    const auto rows = random_tickets(200, m, n, s, smax, rng);
    ASSERT_EQ(rows.size(), 200u);
    for (const auto& r : rows) {
      for (int k = 0; k < m; ++k) {
        EXPECT_GE(r.numbers[static_cast<std::size_t>(k)], 1);
        EXPECT_LE(r.numbers[static_cast<std::size_t>(k)], n);
        if (k > 0) {
          EXPECT_LT(r.numbers[static_cast<std::size_t>(k - 1)], r.numbers[static_cast<std::size_t>(k)]);
        }
      }
      for (int k = m; k < m + s; ++k) {
        EXPECT_GE(r.numbers[static_cast<std::size_t>(k)], 1);
        EXPECT_LE(r.numbers[static_cast<std::size_t>(k)], smax);
        // The comparison starts at the second special: the first may be lower than the last main
        // number, as each zone rises by itself.
        if (k > m) {
          EXPECT_LT(r.numbers[static_cast<std::size_t>(k - 1)], r.numbers[static_cast<std::size_t>(k)]);
        }
      }
    }
  }
}

TEST(tickets, texts_files_and_edits) {
  two_zone_row r;
  const int n[] = {3, 7, 12, 20, 28, 33, 9};
  for (int k = 0; k < 7; ++k) r.numbers[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(n[k]);
  const auto texts = two_zone_texts({r}, 6, 1, "红号", "蓝号", false);
  EXPECT_EQ(texts[0], (std::vector<std::string>{"序号", "红号1", "红号2", "红号3", "红号4", "红号5", "红号6", "蓝号"}));
  EXPECT_EQ(texts[1][0], "第1条");
  EXPECT_EQ(texts[1][7], "09");
  // The same seven numbers read as 5+2. With two specials the headings carry the position in the
  // whole row, 6 and 7, where a lone special has no number. r has not been through check_prizes,
  // so its hits are 0+0.
  const auto dlt = two_zone_texts({r}, 5, 2, "主号", "副号", true);
  EXPECT_EQ(dlt[0][6], "副号6");
  EXPECT_EQ(dlt[0][7], "副号7");
  EXPECT_EQ(dlt[0][8], "中奖情况");
  EXPECT_EQ(dlt[1][8], "0+0");

  const auto print = two_zone_print_lines({r}, 6, 1, "红号", "蓝号");
  ASSERT_EQ(print.size(), 2u);
  EXPECT_EQ(print[0], "记录号          红号一  红号二  红号三  红号四  红号五  红号六  蓝号");
  // Widths are counted in GBK bytes, two for a Chinese character: 第1条 takes 5, and 7 blanks fill
  // up to 12. In UTF-8 the same text takes 7 bytes, so padding by those would shift the columns.
  EXPECT_EQ(utf8_to_gbk(print[1]).substr(0, 12), utf8_to_gbk("第1条") + std::string(7, ' '));
  EXPECT_EQ(print[1].substr(print[1].size() - 8), "      09");
  EXPECT_EQ(two_zone_print_lines({}, 5, 2, "主号", "副号")[0],
            "记录号          主号一  主号二  主号三  主号四  主号五  副号六  副号七");

  const auto lines = two_zone_result_lines({r}, 7);
  EXPECT_EQ(lines[0], "03 07 12 20 28 33 09 ");
  EXPECT_EQ(parse_two_zone_lines(lines, 6, 1, 33, 1, 1, 16), std::vector<two_zone_row>{r});
  // Without a report these bad lines throw: 17 is above the special maximum of 16, and the next
  // line is one number short.
  EXPECT_THROW(parse_two_zone_lines({"03 07 12 20 28 33 17"}, 6, 1, 33, 1, 1, 16), result_file_error);
  EXPECT_THROW(parse_two_zone_lines({"03 07 12 20 28 33"}, 6, 1, 33, 1, 1, 16), result_file_error);
  // A ticket saved before with a number twice is left out and named; the others load.
  result_load_report report;
  // With a report the bad line is skipped and the lines around it load; the message gives its
  // place, counted from 1.
  EXPECT_EQ(parse_two_zone_lines({lines[0], "02 02 02 02 02 07 05 ", lines[0]}, 6, 1, 33, 1, 1, 16, &report),
            (std::vector<two_zone_row>{r, r}));
  EXPECT_EQ(report.refused, 1);
  EXPECT_EQ(result_load_message(report, two_zone_rule(6, 1, 33, 1, 1, 16)),
            "组号结果文件第2行有误：号码02重复，应为6个1到33之间互不相同的号码和1个1到16之间的号码。"
            "该行没有载入，其余2个组号已载入。");
  EXPECT_THROW(parse_two_zone_lines({"01 02 03 04 05 07 07 "}, 5, 1, 35, 2, 1, 12), result_file_error);

  // Blanks around the special number are dropped, but a special text or a main group of nothing
  // but blanks throws.
  EXPECT_EQ(parse_ticket("03-07-12-20-28-33", " 9 ", 6, 1), r);
  EXPECT_EQ(parse_dashed_numbers("03-11", 2), (std::vector<std::int32_t>{3, 11}));
  EXPECT_THROW(parse_ticket("03-07-12-20-28-33", "  ", 6, 1), conversion_error);
  EXPECT_THROW(parse_ticket("03-07-  -20-28-33", "9", 6, 1), conversion_error);
  // The box names the group whose text is wrong.
  for (const auto& [main, special, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"03-07-  -20-28-33", "9", "红号不能为空"},
           {"03-07-12-20-28-33", "x", "蓝号：'x' 不是有效的整数值"}}) {
    try {
      parse_ticket(main, special, 6, 1, "红号", "蓝号");
      // Without this a call that does not throw would pass unnoticed.
      ADD_FAILURE() << main << " / " << special;
    } catch (const conversion_error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(tickets, forecast_row_of_a_ticket) {
  test::filter_fixture f(5, 1, 35, 2, 1, 12);
  test::fill_history(f.ctx, {{1, 2, 3, 4, 5, 6, 7}});
  two_zone_row r;
  for (int k = 0; k < 7; ++k) r.numbers[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(10 + k);
  // The ticket becomes a record behind the one stored draw. Field 0 holds forecast_issue and the
  // numbers follow from field 1, so field 7 is r.numbers[6] = 10 + 6 = 16.
  put_ticket_forecast_row(f.ctx, r, 7);
  ASSERT_EQ(f.ctx.draw_store.count(), 2);
  EXPECT_EQ(f.ctx.draw_store.record(2)[0], forecast_issue);
  EXPECT_EQ(f.ctx.draw_store.record(2)[7], 16);
}

}  // namespace
}  // namespace tesmira

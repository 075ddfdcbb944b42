#include "shell/notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "shell/draw_maintenance.h"
#include "platform/gbk.h"
#include "platform/temp_folder.h"
#include "shell/shell_fixtures.h"

namespace tesmira {
namespace {

using testing::ssq_draws;
using testing::test_draw;
using testing::entries_text;

std::string page_of(const std::string& sections, const std::vector<test_draw>& draws = {}) {
  return testing::notice_page(sections, draws);
}

TEST(notice_sections, version_notice_and_common_notice_are_concatenated) {
  const auto s = parse_notice_sections(page_of("21提示:A:21提示 公共提示:B:公共提示"));
  EXPECT_EQ(s.values.notice, "AB");
  EXPECT_TRUE(s.has_sections);
  // Sections for another version are not ours: only the common notice stays.
  EXPECT_EQ(parse_notice_sections(page_of("22提示:A:22提示 公共提示:B:公共提示")).values.notice, "B");
}

TEST(notice_sections, every_section_and_the_version_number) {
  const auto s = parse_notice_sections(
      page_of("打开网页:是:打开网页 启动时更新:每周二:启动时更新 21下载地址:http://a.test/x$:21下载地址 新版本号:0023"));
  EXPECT_EQ(s.values.open_page, "是");
  EXPECT_EQ(s.values.update_at_start, "每周二");
  EXPECT_EQ(s.values.download_links, "http://a.test/x$");
  EXPECT_EQ(s.newest_version, 23);
  EXPECT_EQ(parse_notice_sections(page_of("新版本号:0021")).newest_version, 21);
  // Not a number: no version announced.
  EXPECT_EQ(parse_notice_sections(page_of("新版本号:00x1")).newest_version, 0);
  EXPECT_EQ(parse_notice_sections(page_of("新版本号:12")).newest_version, 0);
}

TEST(notice_sections, a_closing_tag_before_the_opening_one_gives_an_empty_section) {
  const std::string page = utf8_to_gbk(":公共提示 公共提示:B");
  EXPECT_EQ(page_section(page, utf8_to_gbk("公共提示:"), utf8_to_gbk(":公共提示")), "");
  EXPECT_EQ(page_section("xx<a>yy", "<a>", "</a>"), "");
}

TEST(notice_sections, a_page_without_any_tag_is_not_a_notice_page) {
  EXPECT_FALSE(parse_notice_sections("<html><form>请登录 Wi-Fi</form></html>").has_sections);
  EXPECT_TRUE(parse_notice_sections(page_of("")).has_sections);  // it has 中奖数据
}

TEST(notice_entries, entries_are_read_up_to_the_first_missing_key) {
  const auto draws = ssq_draws(5);
  const auto parsed = parse_draw_entries(page_of("", draws), entry_limits{});
  ASSERT_EQ(parsed.entries.size(), 5u);
  EXPECT_EQ(parsed.entries[0].issue, draws[0].issue);
  EXPECT_EQ(parsed.entries[4].numbers, draws[4].numbers);
  EXPECT_EQ(parsed.rejected, 0);
}

// Whether an entry's values make a draw is the merge's check, the one every
// door makes (below); the reader refuses only what are no numbers.
TEST(notice_entries, entries_whose_issue_or_numbers_are_no_numbers_are_rejected) {
  // "20x3001" is no issue, "0 " and "+1" no two-digit numbers.
  const std::string page = utf8_to_gbk("中奖数据") +
                           "0000001:20030010102030405063400000002:20x300101020304050601"
                           "0000003:20030030102030405060 0000004:2003004+10203040506010000005:2003005010203040506"
                           "16";
  const auto parsed = parse_draw_entries(page, entry_limits{});
  ASSERT_EQ(parsed.entries.size(), 2u);
  EXPECT_EQ(parsed.entries[0].issue, 2003001);
  EXPECT_EQ(parsed.entries[0].numbers.back(), 34);  // out of range: refused by the merge
  EXPECT_EQ(parsed.entries[1].issue, 2003005);
  EXPECT_EQ(parsed.entries[1].numbers.back(), 16);
  EXPECT_EQ(parsed.rejected, 3);
}

TEST(notice_entries, without_the_marker_the_page_is_read_from_its_eighth_byte) {
  const std::string page = "0000001:200300101020304050601";  // the key lies in the first 7 bytes
  EXPECT_TRUE(parse_draw_entries(page, entry_limits{}).entries.empty());
  EXPECT_EQ(parse_draw_entries("1234567" + page, entry_limits{}).entries.size(), 1u);
}

// The reader as the page first defines it: each key looked for behind the
// last one found, else from the text's start. What it takes from a page (the
// entries, their order, duplicates, where it stops, what it rejects) is what
// the one-pass reader must take from every page.
parsed_entries entries_by_search(std::string_view page, const entry_limits& limits) {
  parsed_entries out;
  const std::string marker = utf8_to_gbk("中奖数据");
  std::string_view text;
  if (const std::size_t at = page.find(marker); at != std::string_view::npos)
    text = page.substr(at + marker.size());
  else if (page.size() > 7)
    text = page.substr(7);
  const auto digits = [](std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const int numbers = limits.main_count + limits.special_count;
  std::size_t from = 0;
  for (std::int32_t k = 1; k < 9999999; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "%07d:", k);
    std::size_t at = text.find(key, from);
    if (at == std::string_view::npos) at = text.find(key);
    if (at == std::string_view::npos) break;
    const std::size_t body = at + 8;
    from = body;
    const std::string_view issue = text.substr(body, 7);
    bool ok = issue.size() == 7 && digits(issue);
    notice_entry e;
    e.key = k;
    if (ok) e.issue = std::stoi(std::string(issue));
    for (int n = 0; ok && n < numbers; ++n) {
      const std::string_view t = text.substr(body + 7 + 2 * static_cast<std::size_t>(n), 2);
      ok = t.size() == 2 && digits(t);
      if (ok) e.numbers.push_back(std::stoi(std::string(t)));
    }
    if (ok)
      out.entries.push_back(std::move(e));
    else
      ++out.rejected;
  }
  return out;
}

void expect_same_entries(const parsed_entries& got, const parsed_entries& want, const std::string& page) {
  ASSERT_EQ(got.entries.size(), want.entries.size()) << page;
  for (std::size_t i = 0; i < want.entries.size(); ++i) {
    EXPECT_EQ(got.entries[i].key, want.entries[i].key) << page;
    EXPECT_EQ(got.entries[i].issue, want.entries[i].issue) << page;
    EXPECT_EQ(got.entries[i].numbers, want.entries[i].numbers) << page;
  }
  EXPECT_EQ(got.rejected, want.rejected) << page;
}

// Pages as servers and their faults give them: entries oldest first, newest
// first, shuffled; keys twice with other draws, gaps, keys inside longer runs
// of digits, bodies cut short or holding no numbers, keys before the marker,
// a second marker, no marker at all.
std::string varied_page(std::mt19937& rng, int numbers) {
  std::uniform_int_distribution<int> pick(0, 99);
  const int n = std::uniform_int_distribution<int>(0, 40)(rng);
  std::vector<int> keys(static_cast<std::size_t>(n));
  std::iota(keys.begin(), keys.end(), 1);
  switch (pick(rng) % 3) {
    case 0: break;
    case 1: std::reverse(keys.begin(), keys.end()); break;
    default: std::shuffle(keys.begin(), keys.end(), rng);
  }
  const auto key_text = [](int k) {
    char key[16];
    std::snprintf(key, sizeof key, "%07d:", k);
    return std::string(key);
  };
  const auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + pick(rng) % 10);
    return s;
  };
  std::string text;
  for (const int k : keys) {
    const int roll = pick(rng);
    if (roll < 4) continue;                                    // a gap
    if (roll < 8) text += key_text(k) + digits(7 + 2 * numbers);  // and the same key again below
    if (roll < 11) text += digits(pick(rng) % 4 + 1);          // the key inside a longer run of digits
    text += key_text(k);
    if (roll >= 11 && roll < 15)
      text += digits(pick(rng) % (7 + 2 * numbers));           // a body cut short
    else if (roll >= 15 && roll < 19)
      text += digits(7) + "x" + digits(2 * numbers);           // a letter among the numbers
    else if (roll >= 19 && roll < 22)
      text += "20x3001" + digits(2 * numbers);                 // no issue
    else
      text += digits(7 + 2 * numbers);
    const int between = pick(rng);
    if (between < 50) text += ' ';
    else if (between < 60) text += "<br>";
    else if (between < 63) text += ":";
  }
  const std::string marker = utf8_to_gbk("中奖数据");
  const int frame = pick(rng);
  if (frame < 70) return "<html>" + (frame < 10 ? key_text(1) + digits(7 + 2 * numbers) : "") + marker + text;
  if (frame < 80) return "<html>" + marker + text + marker + key_text(1) + digits(7 + 2 * numbers);
  if (frame < 95) return digits(pick(rng) % 10) + text;  // no marker: read from the 8th byte
  return text.substr(0, std::min<std::size_t>(text.size(), 8));
}

TEST(notice_entries, a_page_in_any_order_gives_what_the_search_for_each_key_gives) {
  std::mt19937 rng(20261217);
  std::size_t taken = 0;
  int rejected = 0;
  for (int round = 0; round < 3000; ++round) {
    entry_limits limits;
    limits.main_count = std::uniform_int_distribution<int>(1, 7)(rng);
    limits.special_count = std::uniform_int_distribution<int>(0, 7)(rng);
    const std::string page = varied_page(rng, limits.main_count + limits.special_count);
    const parsed_entries want = entries_by_search(page, limits);
    expect_same_entries(parse_draw_entries(page, limits), want, page);
    if (::testing::Test::HasFailure()) return;
    taken += want.entries.size();
    rejected += want.rejected;
  }
  // The pages reach past their first entries and into their faults.
  EXPECT_GT(taken, 10'000u);
  EXPECT_GT(rejected, 1'000);
}

TEST(notice_entries, the_same_draws_newest_first_or_shuffled_read_as_oldest_first) {
  const auto draws = ssq_draws(300);
  std::vector<std::string> pieces;
  for (std::size_t k = 0; k < draws.size(); ++k) pieces.push_back(entries_text({draws[k]}).replace(0, 7, [&] {
    char key[32];
    std::snprintf(key, sizeof key, "%07zu", k + 1);
    return std::string(key);
  }()));
  const auto page_in = [&](std::vector<std::string> p) {
    std::string s = utf8_to_gbk("中奖数据");
    for (const auto& e : p) s += e;
    return s;
  };
  const parsed_entries oldest = parse_draw_entries(page_in(pieces), entry_limits{});
  ASSERT_EQ(oldest.entries.size(), draws.size());
  std::vector<std::string> newest(pieces.rbegin(), pieces.rend());
  expect_same_entries(parse_draw_entries(page_in(newest), entry_limits{}), oldest, "newest first");
  std::vector<std::string> shuffled = pieces;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  expect_same_entries(parse_draw_entries(page_in(shuffled), entry_limits{}), oldest, "shuffled");
}

// The largest page the fetch takes (4 MB) listing its 130,000 draws newest
// first: each is read, in key order.
TEST(notice_entries, a_page_of_the_largest_size_newest_first_is_read_whole) {
  constexpr int count = 130'000;
  std::string page = utf8_to_gbk("中奖数据");
  for (int k = count; k >= 1; --k) {
    char entry[40];
    std::snprintf(entry, sizeof entry, "%07d:%07d01020304050607 ", k, 1000000 + k);
    page += entry;
  }
  ASSERT_LE(page.size(), std::size_t{4} << 20);
  const parsed_entries parsed = parse_draw_entries(page, entry_limits{});
  ASSERT_EQ(parsed.entries.size(), static_cast<std::size_t>(count));
  for (int k = 1; k <= count; k += 997) {
    EXPECT_EQ(parsed.entries[static_cast<std::size_t>(k - 1)].key, k);
    EXPECT_EQ(parsed.entries[static_cast<std::size_t>(k - 1)].issue, 1000000 + k);
  }
  EXPECT_EQ(parsed.entries.back().numbers, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(parsed.rejected, 0);
}

struct store_fixture : ::testing::Test {
  testing::temp_folder dir;
  app_context ctx;
  t_s_dm& store = ctx.draw_store;
  std::string path() const { return dir.file("basedata0.rec"); }
  void fill(const std::vector<test_draw>& draws) {
    for (const auto& d : draws) {
      store.append();
      store.set_field(0, d.issue);
      for (std::size_t i = 0; i < d.numbers.size(); ++i) store.set_field(static_cast<int>(i) + 1, d.numbers[i]);
    }
    store.save();
  }
  void SetUp() override {
    store.set_file_name(path());
    ASSERT_TRUE(store.open());
    store.clear(true);
  }
  std::vector<std::int32_t> issues_on_disk() const {
    t_s_dm again;
    again.set_file_name(path());
    again.open();
    std::vector<std::int32_t> out;
    for (int n = 1; n <= again.count(); ++n) out.push_back(again.record(n)[0]);
    return out;
  }
  static std::vector<std::int32_t> issues(const std::vector<test_draw>& d) {
    std::vector<std::int32_t> out;
    for (const auto& x : d) out.push_back(x.issue);
    return out;
  }
};

using notice_merge = store_fixture;

TEST_F(notice_merge, fifty_of_sixty_stored_appends_the_ten_newest_and_saves) {
  const auto draws = ssq_draws(60);
  fill({draws.begin(), draws.begin() + 50});
  const auto parsed = parse_draw_entries(page_of("", draws), entry_limits{});
  EXPECT_EQ(merge_draw_entries(ctx, parsed.entries).appended, 10);
  EXPECT_EQ(issues_on_disk(), issues(draws));
  t_s_dm again;
  again.set_file_name(path());
  again.open();
  again.last();
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(again.field(i), draws[59].numbers[static_cast<std::size_t>(i - 1)]);
  // A second update finds nothing to add.
  EXPECT_EQ(merge_draw_entries(ctx, parsed.entries).appended, 0);
}

TEST_F(notice_merge, entry_one_missing_appends_every_missing_draw) {
  const auto draws = ssq_draws(60);
  std::vector<test_draw> held(draws.begin() + 1, draws.begin() + 30);
  held.insert(held.end(), draws.begin() + 40, draws.end());
  fill(held);
  const auto parsed = parse_draw_entries(page_of("", draws), entry_limits{});
  EXPECT_EQ(merge_draw_entries(ctx, parsed.entries).appended, 11);
  EXPECT_EQ(issues_on_disk(), issues(draws));
}

TEST_F(notice_merge, a_gap_after_entry_one_is_filled_too) {
  // Skipping from entry 1 by the record count would take the gap's draws as
  // present and miss the newest ones.
  const auto draws = ssq_draws(60);
  std::vector<test_draw> held(draws.begin(), draws.begin() + 19);
  held.insert(held.end(), draws.begin() + 25, draws.begin() + 50);
  fill(held);
  const auto parsed = parse_draw_entries(page_of("", draws), entry_limits{});
  EXPECT_EQ(merge_draw_entries(ctx, parsed.entries).appended, 16);
  EXPECT_EQ(issues_on_disk(), issues(draws));
}

TEST_F(notice_merge, the_default_record_of_a_new_file_is_replaced) {
  store.set_file_name(dir.file("fresh.rec"));
  ASSERT_TRUE(store.open());
  ASSERT_TRUE(holds_only_default_record(store));
  const auto draws = ssq_draws(5);
  EXPECT_EQ(merge_draw_entries(ctx, parse_draw_entries(page_of("", draws), entry_limits{}).entries).appended, 5);
  EXPECT_EQ(store.count(), 5);
  for (int n = 1; n <= store.count(); ++n) EXPECT_NE(store.record(n)[0], 2008001);
  // A real history that happens to hold 2008001 among other draws keeps it.
  EXPECT_FALSE(holds_only_default_record(store));
}

// A page's draw passes the check a typed or imported one passes: a main
// number twice, a number out of range and an issue no draw has were taken,
// and a stored issue given other numbers was passed over without a word.
TEST_F(notice_merge, a_page_draw_passes_the_checks_every_door_makes_and_what_was_refused_is_counted) {
  ctx.kind_table[0].name = "双色球";
  kind_set_group_names(ctx);
  const auto draws = ssq_draws(3);
  fill(draws);
  std::vector<notice_entry> page = {
      {1, draws[0].issue, draws[0].numbers},          // stored, alike: nothing to say
      {2, draws[1].issue, {1, 2, 3, 4, 5, 6, 7}},     // stored with other numbers
      {3, 2026101, {1, 1, 1, 1, 1, 1, 1}},            // 添加 refuses "…在一期中重复出现"
      {4, 2026102, {1, 2, 3, 4, 5, 34, 7}},           // 34 is no 1 .. 33
      {5, 2026103, {1, 2, 3, 4, 5, 6, 17}},           // 17 is no 1 .. 16
      {6, forecast_issue, {1, 2, 3, 4, 5, 6, 7}},     // the forecast row's issue
      {7, 999999, {1, 2, 3, 4, 5, 6, 7}},             // no seven-digit issue
      {8, 2026104, {3, 9, 12, 20, 27, 33, 5}},        // a draw
      {9, 2026104, {3, 9, 12, 20, 27, 32, 5}},        // the same issue again, other numbers
  };
  const draw_merge m = merge_draw_entries(ctx, page);
  EXPECT_EQ(m.appended, 1);
  EXPECT_EQ(m.refused, 5);
  EXPECT_EQ(m.conflicting, 2);
  EXPECT_EQ(m.cut, 0);
  EXPECT_EQ(issues_on_disk(), (std::vector<std::int32_t>{draws[0].issue, draws[1].issue, draws[2].issue, 2026104}));
  EXPECT_EQ(store.record(2)[1], draws[1].numbers[0]);  // the stored numbers stay
  EXPECT_EQ(draw_merge_note(m),
            "在线更新取得的开奖数据中，5期不是本彩种的开奖数据，没有加入（第一期是期号2026101：红号01在一期中重复出现）；"
            "2期的号码与已有的不同，保留了先有的号码（第一期是期号" +
                std::to_string(draws[1].issue) + "，数据库中为" +
                draw_numbers_text(ctx, draws[1].numbers.data(), 7) + "，网页上为红号01-02-03-04-05-06 蓝号07）。");
  // The same check as 添加's, message for message.
  const entry_outcome typed = add_draw(ctx, {"2026101", "01-01-01-01-01-01", "01"});
  EXPECT_EQ(typed.message, "红号01在一期中重复出现");
  // Nothing new and nothing wrong: nothing to say.
  EXPECT_EQ(draw_merge_note(merge_draw_entries(ctx, {{1, draws[0].issue, draws[0].numbers}})), "");
}

// The history stops at the most draws its file may hold: the oldest new
// draws are taken up to it, the rest told, and the file opens again.
TEST_F(notice_merge, the_merge_stops_at_the_largest_history_the_reader_takes_and_says_so) {
  const auto draws = ssq_draws(60);
  fill({draws.begin(), draws.begin() + 50});
  store.set_draw_limit(55);
  const draw_merge m = merge_draw_entries(ctx, parse_draw_entries(page_of("", draws), entry_limits{}).entries);
  EXPECT_EQ(m.appended, 5);
  EXPECT_EQ(m.cut, 5);
  EXPECT_EQ(draw_merge_note(m), "在线更新取得的开奖数据中，开奖数据文件最多只能保存55期开奖数据，较新的5期开奖数据没有加入。");
  EXPECT_EQ(issues_on_disk(), issues({draws.begin(), draws.begin() + 55}));
  t_s_dm again;
  again.set_draw_limit(55);
  again.set_file_name(path());
  ASSERT_TRUE(again.open());
  EXPECT_EQ(again.count(), 55);
  // Full: a second update adds nothing and says so again.
  const draw_merge full = merge_draw_entries(ctx, parse_draw_entries(page_of("", draws), entry_limits{}).entries);
  EXPECT_EQ(full.appended, 0);
  EXPECT_EQ(full.cut, 5);
}

TEST(download_links, only_pieces_before_a_dollar_are_links) {
  EXPECT_EQ(openable_download_links("http://a.test/1$http://b.test/2$"),
            (std::vector<std::string>{"http://a.test/1", "http://b.test/2"}));
  EXPECT_EQ(openable_download_links("http://a.test/1$http://b.test/2"), (std::vector<std::string>{"http://a.test/1"}));
  EXPECT_EQ(openable_download_links("http://a.test/1$$https://c.test/3$http://d.test/4"),
            (std::vector<std::string>{"http://a.test/1", "https://c.test/3"}));
  EXPECT_TRUE(openable_download_links("").empty());
}

TEST(download_links, anything_but_a_web_address_is_dropped) {
  for (const char* bad : {"file:///etc/passwd", "cmd.exe /c del", "; rm -rf ~", "javascript:alert(1)",
                          "http://a.test/x y", "http:///etc", "ftp://a.test/f", "\\\\server\\share", "http://"})
    EXPECT_TRUE(openable_download_links(std::string(bad) + "$").empty()) << bad;
  EXPECT_EQ(openable_download_links("HTTPS://A.test/Setup.exe$").size(), 1u);
}

// A page listing hundreds of links opens a few browser windows, not
// hundreds: the first few distinct web addresses, in the page's order.
TEST(download_links, a_long_list_opens_only_the_first_few_each_once) {
  std::string links = "ftp://skip.test/0$http://a.test/1$http://a.test/1$";
  for (int i = 2; i <= 300; ++i) links += "http://a.test/" + std::to_string(i) + "$";
  const std::vector<std::string> opened = openable_download_links(links);
  ASSERT_EQ(opened.size(), most_links_opened);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://a.test/1", "http://a.test/2", "http://a.test/3"}));
}

}  // namespace
}  // namespace tesmira

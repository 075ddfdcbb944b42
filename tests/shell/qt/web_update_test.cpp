#include "shell/web_update.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "core/app_context.h"
#include "core/kinds.h"
#include "core/test_history.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "shell/draw_maintenance.h"
#include "shell/qt/http_get.h"
#include "shell/qt/http_fixture.h"

namespace tesmira {
namespace {

using testing::ssq_draws;

struct web_update_fixture : ::testing::Test {
  QTemporaryDir dir;
  app_context ctx;
  recording_message_sink sink;
  settings_store settings{dir.path().toStdString() + "/config"};
  online_state online;
  int popups = 0;
  int fetches = 0;

  void SetUp() override {
    testing::qt_app();
    ctx.messages = &sink;
    ctx.app_dir = dir.path().toStdString() + "/";
    ctx.draw_store.set_file_name(ctx.app_dir + "basedata0.rec");
    ASSERT_TRUE(ctx.draw_store.open());
  }
  void set_address(const std::string& url) {
    settings.open_key(settings_key, true);
    settings.write_string(notice_address_value, url);
    settings.close_key();
  }
  web_update_result update(const http_limits& limits = {}) {
    web_update_hooks hooks;
    hooks.fetch = [&](const std::string& url) {
      ++fetches;
      return http_get(url, limits);
    };
    hooks.show_popup = [&] { ++popups; };
    return web_update(ctx, settings, online, hooks);
  }
  std::optional<std::string> stored_string(const char* name) {
    settings.open_key(settings_key, true);
    auto v = settings.read_string(name);
    settings.close_key();
    return v;
  }
};

TEST_F(web_update_fixture, a_page_over_http_stores_the_notice_and_appends_the_draws) {
  testing::http_fixture server(testing::notice_page(
      "21提示:A:21提示 公共提示:B:公共提示 21下载地址:http://a.test/1$:21下载地址 新版本号:0023", ssq_draws(60)));
  set_address(server.url());
  const auto r = update();
  EXPECT_TRUE(r.fetched);
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(r.appended, 60);  // the default record of the new file is gone
  EXPECT_EQ(ctx.draw_store.count(), 60);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(online.notice, "AB");
  EXPECT_EQ(stored_string("inform"), "AB");
  EXPECT_EQ(stored_string("downloadie"), "http://a.test/1$");
  settings.open_key(settings_key, true);
  EXPECT_EQ(settings.read_integer("newbbh"), 23);
  settings.close_key();
}

// A settings file that cannot be read may hold the address: the user is told
// so, not asked to add a line to it.
TEST_F(web_update_fixture, an_unreadable_settings_file_is_named_as_why_nothing_is_fetched) {
  std::filesystem::create_directories(settings.file_path() + "/mine");
  const auto none = update();
  EXPECT_FALSE(none.fetched);
  EXPECT_EQ(fetches, 0);
  EXPECT_EQ(none.unavailable, "设置文件 " + settings.file_path() +
                                  " 不能读取（读取文件失败：这是一个文件夹），无法取得公告网页的地址，不能在线更新。");
  EXPECT_TRUE(std::filesystem::is_directory(settings.file_path() + "/mine"));
}

TEST_F(web_update_fixture, no_address_makes_no_request_and_another_kind_fetches_nothing) {
  const auto none = update();
  EXPECT_FALSE(none.fetched);
  EXPECT_EQ(fetches, 0);
  // Said, with where the address is set.
  EXPECT_NE(none.unavailable.find("没有设置公告网页的地址"), std::string::npos);
  EXPECT_NE(none.unavailable.find(settings.file_path()), std::string::npos) << none.unavailable;
  EXPECT_NE(none.unavailable.find("noticeurl=str:"), std::string::npos);
  testing::http_fixture server(testing::notice_page("21提示:A:21提示", ssq_draws(3)));
  set_address(server.url());
  make_kind_current(ctx, 3);
  const auto r = update();
  EXPECT_FALSE(r.fetched);
  EXPECT_EQ(fetches, 0);
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(server.requests(), 0);
  EXPECT_EQ(ctx.draw_store.count(), 1);
}

TEST_F(web_update_fixture, a_failed_save_puts_the_history_back_and_says_why) {
  testing::http_fixture server(testing::notice_page("21提示:A:21提示", ssq_draws(5)));
  set_address(server.url());
  test::append_draw(ctx, 2008002, {1, 2, 3, 4, 5, 6, 7});
  ctx.draw_store.save();
  // The file's folder is now a plain file: the save cannot replace it.
  std::ofstream(ctx.app_dir + "blocked") << "x";
  ctx.draw_store.set_file_name(ctx.app_dir + "blocked/basedata0.rec");
  const int before = ctx.draw_store.count();
  const auto r = update();
  EXPECT_TRUE(r.fetched);
  EXPECT_EQ(r.appended, 0);
  EXPECT_EQ(ctx.draw_store.count(), before);
  EXPECT_EQ(ctx.draw_store.record(before)[0], 2008002);
  // Kept for the caller, who tells it once its wait banner is gone.
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_NE(r.save_error.find("blocked"), std::string::npos) << r.save_error;
  EXPECT_EQ(web_update_report(ctx, r), r.save_error);
}

// Bounds of every request below: one request each, a few seconds at most.
http_limits quick() {
  http_limits l;
  l.stall_timeout_ms = 2000;
  l.total_timeout_ms = 5000;
  return l;
}

// A page's draws pass the check a typed draw passes: "01 01 01 01 01 01 +
// 01" was added, and a stored issue given other numbers passed over without
// a word. What was refused is counted and told.
TEST_F(web_update_fixture, a_page_draw_passes_the_checks_every_door_makes) {
  ctx.kind_table[0].name = "双色球";
  kind_set_group_names(ctx);
  auto draws = ssq_draws(5);
  {
    testing::http_fixture first(testing::notice_page("", draws));
    set_address(first.url());
    ASSERT_EQ(update(quick()).appended, 5);
    EXPECT_EQ(first.requests(), 1);
  }
  EXPECT_TRUE(sink.messages.empty());
  const std::vector<std::int32_t> stored = draws[2].numbers;
  draws[2].numbers = {1, 2, 3, 4, 5, 6, 7};
  draws.push_back({2026101, {1, 1, 1, 1, 1, 1, 1}});
  draws.push_back({2026102, {3, 9, 12, 20, 27, 33, 5}});
  testing::http_fixture server(testing::notice_page("", draws));
  set_address(server.url());
  const auto r = update(quick());
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(r.appended, 1);
  EXPECT_EQ(r.refused, 1);
  EXPECT_EQ(r.conflicting, 1);
  EXPECT_EQ(r.cut, 0);
  EXPECT_EQ(ctx.draw_store.count(), 6);
  EXPECT_EQ(ctx.draw_store.record(3)[1], stored[0]);
  EXPECT_EQ(r.draws_note,
            "在线更新取得的开奖数据中，1期不是本彩种的开奖数据，没有加入（第一期是期号2026101：红号01在一期中重复出现）；"
            "1期的号码与已有的不同，保留了先有的号码（第一期是期号" +
                std::to_string(draws[2].issue) + "，数据库中为" + draw_numbers_text(ctx, stored.data(), 7) +
                "，网页上为红号01-02-03-04-05-06 蓝号07）。");
  // The caller tells it, once its wait banner is down.
  EXPECT_TRUE(sink.messages.empty());
}

// 在线更新 grew the history past what the next start reads. A limit of 40
// stands in for the million: the oldest new draws are taken up to it, the
// rest told, and the file opens again.
TEST_F(web_update_fixture, the_update_stops_at_the_largest_history_the_reader_takes) {
  ctx.draw_store.set_draw_limit(40);
  testing::http_fixture server(testing::notice_page("", ssq_draws(60)));
  set_address(server.url());
  const auto r = update(quick());
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(r.appended, 40);
  EXPECT_EQ(r.cut, 20);
  EXPECT_EQ(r.draws_note, "在线更新取得的开奖数据中，开奖数据文件最多只能保存40期开奖数据，较新的20期开奖数据没有加入。");
  t_s_dm again;
  again.set_draw_limit(40);
  again.set_file_name(ctx.draw_store.file_name());
  ASSERT_TRUE(again.open());
  EXPECT_EQ(again.count(), 40);
  EXPECT_EQ(again.record(40)[0], ssq_draws(40).back().issue);
}

// A history too large to read was met at 在线更新 by the advice to restore
// its read permission: it says now what is wrong.
TEST_F(web_update_fixture, a_history_refused_for_its_size_is_named_so_by_the_update) {
  const std::string path = ctx.draw_store.file_name();
  for (const auto& d : ssq_draws(50)) test::append_draw(ctx, d.issue, d.numbers);
  ctx.draw_store.save();
  ctx.draw_store.set_draw_limit(40);
  EXPECT_THROW(ctx.draw_store.open(), file_too_large);
  testing::http_fixture server(testing::notice_page("", ssq_draws(60)));
  set_address(server.url());
  const auto r = update(quick());
  EXPECT_EQ(r.appended, 0);
  // Held for the caller to tell once its wait banner is gone.
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(r.save_error, oversized_draw_file_save_refusal(path, 51 * sizeof(draw_record), 40));
  EXPECT_EQ(r.save_error.find("读取权限"), std::string::npos) << r.save_error;
  EXPECT_EQ(read_records<draw_record>(path).size(), 51u);
}

TEST_F(web_update_fixture, a_page_without_our_sections_keeps_the_stored_notice) {
  settings.open_key(settings_key, true);
  settings.write_string("inform", "旧提示");
  settings.write_integer("newbbh", 23);
  settings.close_key();
  testing::http_fixture server("<html><body>请先登录本网络</body></html>");
  set_address(server.url());
  const auto r = update();
  EXPECT_TRUE(r.fetched);
  EXPECT_FALSE(r.stored);
  EXPECT_EQ(stored_string("inform"), "旧提示");
  EXPECT_EQ(notice_popup_text(settings, online), "旧提示");
  EXPECT_EQ(ctx.draw_store.count(), 1);
}

TEST_F(web_update_fixture, a_page_that_never_answers_times_out_quickly) {
  testing::http_fixture server("", false);
  set_address(server.url());
  QElapsedTimer t;
  t.start();
  http_limits limits;
  limits.stall_timeout_ms = 300;
  limits.total_timeout_ms = 1000;
  const auto r = update(limits);
  EXPECT_FALSE(r.fetched);
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(ctx.draw_store.count(), 1);
}

TEST_F(web_update_fixture, a_page_above_the_size_cap_is_refused) {
  testing::http_fixture server(std::string(200000, 'x'));
  http_limits limits;
  limits.max_bytes = 100000;
  EXPECT_EQ(http_get(server.url(), limits).failure, fetch_failure::too_large);
  limits.max_bytes = 300000;
  EXPECT_EQ(http_get(server.url(), limits).page.value_or("").size(), 200000u);
  EXPECT_EQ(http_get("file:///etc/passwd").failure, fetch_failure::bad_address);
  EXPECT_EQ(http_get("not a url").failure, fetch_failure::bad_address);
}

// What a user who pressed 在线更新 is told: each way the fetch can fail has
// its own reason, a page that is not ours is called so, and a sound page
// says how many draws came in and how many it held that were refused.
TEST_F(web_update_fixture, the_report_tells_why_nothing_came_or_what_was_added) {
  const std::string notice = testing::notice_page("21提示:A:21提示", ssq_draws(4));
  // Entry 5 has a number 34, out of 1 .. 33; entry 6 is sound again but
  // follows a refused one.
  const std::string with_refused =
      testing::notice_page("21提示:A:21提示", ssq_draws(4)) + "0000005:2099005" + "34020304050601";
  struct server_case {
    const char* name;
    std::string body;
    bool answer;
    int status;
    fetch_failure failure;
    const char* said;
  } cases[] = {
      {"never answers", "", false, 200, fetch_failure::timed_out, "没有应答（等待超时）"},
      {"not found", "<html>404</html>", true, 404, fetch_failure::error_status, "返回错误（HTTP 404）"},
      {"server error", "", true, 503, fetch_failure::error_status, "返回错误（HTTP 503）"},
      {"too large", std::string(300000, 'x'), true, 200, fetch_failure::too_large, "网页过大"},
      {"garbage", "\x01\x02<html>请先登录</html>", true, 200, fetch_failure::none, "不是公告网页"},
      {"sound", notice, true, 200, fetch_failure::none, "在线更新完成，新增 4 期开奖数据。"},
      {"sound again", notice, true, 200, fetch_failure::none, "在线更新完成，没有新的开奖数据。"},
      {"refused draw", with_refused, true, 200, fetch_failure::none, "1期不是本彩种的开奖数据，没有加入"},
  };
  http_limits limits;
  limits.stall_timeout_ms = 400;
  limits.total_timeout_ms = 1500;
  limits.max_bytes = 100000;
  for (const server_case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::http_fixture server(c.body, c.answer, c.status, 1);
    set_address(server.url());
    QElapsedTimer t;
    t.start();
    const auto r = update(limits);
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(r.failure, c.failure);
    const std::string said = web_update_report(ctx, r);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    if (c.failure != fetch_failure::none) EXPECT_NE(said.find(server.url()), std::string::npos) << said;
  }
  // Nobody listens there.
  set_address(testing::refusing_url());
  const auto refused = update(limits);
  EXPECT_EQ(refused.failure, fetch_failure::no_connection);
  EXPECT_NE(web_update_report(ctx, refused).find("无法连接公告网页"), std::string::npos);
  // Another kind has no online update, and says so by its name.
  ctx.kind_table[0].name = "双色球";
  ctx.kind_table[3].name = "七乐彩";
  make_kind_current(ctx, 3);
  EXPECT_EQ(web_update_report(ctx, update(limits)),
            "在线更新只更新彩票种类“双色球”的开奖数据，当前的彩票种类“七乐彩”没有在线更新。");
}

TEST_F(web_update_fixture, the_popup_shows_a_stored_notice_only_for_a_newer_version) {
  struct {
    std::int32_t newbbh;
    const char* expected;
  } cases[] = {{23, "新版本已发布"}, {21, "欢迎使用。"}, {22, "新版本已发布"}};
  for (const auto& c : cases) {
    settings.open_key(settings_key, true);
    settings.write_string("inform", "新版本已发布");
    settings.write_integer("newbbh", c.newbbh);
    settings.close_key();
    online_state fresh;
    EXPECT_EQ(notice_popup_text(settings, fresh), c.expected) << c.newbbh;
  }
}

TEST_F(web_update_fixture, the_notice_server_script_publishes_a_page_the_update_reads) {
  QProcess server;
  server.setProgram("python3");
  server.setArguments({QString(TESMIRA_SOURCE_DIR) + "/scripts/serve-notice", "--draws",
                       QString(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt", "--count", "40", "--notice", "本周提示",
                       "--common", "欢迎", "--version", "0022", "--max-requests", "1", "--idle-timeout", "10"});
  server.start();
  // Bounds that hold on a busy machine, where python's start alone can take
  // seconds; a sound run ends each wait as soon as its event comes.
  constexpr int busy_machine_ms = 60'000;
  ASSERT_TRUE(server.waitForStarted(busy_machine_ms));
  ASSERT_TRUE(server.waitForReadyRead(busy_machine_ms));
  const std::string line = server.readLine().trimmed().toStdString();
  ASSERT_EQ(line.rfind("serving http://127.0.0.1:", 0), 0u) << line;
  set_address(line.substr(std::string("serving ").size()));
  http_limits patient;
  patient.stall_timeout_ms = patient.total_timeout_ms = busy_machine_ms;
  const auto r = update(patient);
  EXPECT_TRUE(r.fetched);
  EXPECT_EQ(r.appended, 40);
  EXPECT_EQ(online.notice, "本周提示欢迎");
  EXPECT_TRUE(server.waitForFinished(busy_machine_ms));
}

}  // namespace
}  // namespace tesmira

// Keys and clicks a user gives while the result list's banner stands on a
// real X server, over lists long enough for the banner to stand a while:
// none of them is carried out once the banner is gone. The banner stands
// for the user as long as the screen shows it, which is longer than the
// window is mapped: the server leaves its picture where it was until the
// windows beneath draw themselves again, and they draw only once the work
// behind the banner is over and the page is refilled.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>


#include "combine/combination_engine.h"
#include "combine/result_list.h"
#include "conditions/qt/result_list_view.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/late_input.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/banner_windows.h"
#include "window_ready.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::run_events_until;
using testing::session;

constexpr std::uint32_t key_up = 0xff52, key_return = 0xff0d, key_space = 0x20;

// `n` tickets of 6 of 1..33 in order, from the first again after the last.
void fill_tickets(result_store& results, std::int64_t n) {
  results.clear(6);
  results.reserve_for(n);
  std::vector<std::int32_t> t{1, 2, 3, 4, 5, 6};
  for (std::int64_t i = 0; i < n; ++i) {
    add_result_row(results, t);
    int p = 5;
    while (p >= 0 && t[static_cast<std::size_t>(p)] == 33 - (5 - p)) --p;
    if (p < 0) {
      t = {1, 2, 3, 4, 5, 6};
      continue;
    }
    ++t[static_cast<std::size_t>(p)];
    for (int q = p + 1; q < 6; ++q) t[static_cast<std::size_t>(q)] = t[static_cast<std::size_t>(q - 1)] + 1;
  }
}

// The result list of the combination page in a window of its own over the
// ssq history, its banner the program's, its picker answering 2026077 at
// once when the test asks for the prize check and counting every other time
// it is asked. Below the list a line of the test's own takes the key typed
// last, once all else was given.
struct list_page {
  app_context ctx;
  combination_engine engine{7u};
  scripted_dialogs script;
  Tf_showpic banner{script};
  QWidget window;
  result_list_view* view;
  QLineEdit* last = new QLineEdit(&window);
  bool answering = false;
  int asked_after = 0;
  // Run once the banner stands drawn, before the work behind it.
  std::function<void()> banner_shown;
  bool stands = false;
  explicit list_page(testing::screen_reader& screen) {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
    engine.main_results.clear(6);
    view = new result_list_view(ctx, engine, script, &window);
    view->show_wait_banner = [this](const std::string& text) {
      banner.show_text(text);
      if (!text.empty() && banner_shown) banner_shown();
    };
    view->pick_issue = [this]() -> std::optional<std::string> {
      if (answering) return std::string("2026077");
      ++asked_after;
      return std::nullopt;
    };
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(last);
    window.resize(700, 540);
    window.move(50, 50);
    window.show();
    window.activateWindow();
    view->b_result->setFocus();
    stands = testing::stands_ready(window, screen) &&
             run_events_until([&] { return view->b_result->hasFocus(); }, testing::hang_bound_ms);
  }
  // Where 下页 stands once the page is filled (the total before it grows
  // with the list), read before the wait: the user's thread must not touch
  // the widgets while the program's thread works.
  QPoint next_page;
  QPoint last_line;
  bool on_screen() const { return stands; }
  void run_item(const char* name) {
    QAction* a = view->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_TRUE(a) << name;
    a->trigger();
  }
};

// The user's hand: once the banner stands drawn, reads the screen's
// picture of it and gives its input while the banner stands, at the moment
// `late` says: in the middle of the wait, or at once after the banner's
// window is taken off (the screen still shows it until the page is drawn
// again). The work behind the banner waits for the hand: in the middle of
// the wait until the input is at the server, otherwise until the picture
// is read. Whether the screen still showed the banner once all was given is
// kept.
struct hand_during_banner {
  std::uint32_t banner_window;
  bool late;
  std::function<void(testing::screen_reader&)> give;
  std::atomic<bool> banner_up{false}, work_may_go{false}, saw_banner{false}, gave_while_shown{false};
  std::thread thread;
  void start() {
    thread = std::thread([this] {
      testing::screen_reader hand(session->display());
      const bool up = testing::waited_for(banner_up);
      const testing::box where = hand.frame_of(banner_window);
      const testing::screen_pixels shown = hand.read_screen(where);
      saw_banner = up && !shown.rgb.empty() && hand.viewable(banner_window);
      // Input given before a person can have seen the banner is carried
      // out after it: the hand gives it once the banner has stood long
      // enough, by the server's clock.
      if (saw_banner) saw_banner = hand.wait_until_server_time_past(hand.server_time(), late_input_gate::seen_after_ms);
      if (!late) give(hand);
      work_may_go = true;
      if (!saw_banner) return;
      if (late) {
        QElapsedTimer looked;
        looked.start();
        while (hand.viewable(banner_window) && looked.elapsed() < testing::hang_bound_ms)
          std::this_thread::sleep_for(std::chrono::microseconds(100));
        give(hand);
      }
      gave_while_shown = (!late && hand.viewable(banner_window)) || testing::same_picture(hand.read_screen(where), shown);
    });
  }
  // On the program's thread, at the banner's showing.
  void banner_shown() {
    banner_up = true;
    testing::waited_for(work_may_go);
  }
  void join() {
    if (thread.joinable()) thread.join();
  }
};

// A list file of `rows` tickets in a folder of the test's own, gone with it.
struct list_file {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bannerinput" + std::to_string(::getpid()));
  std::string path = (dir / "load.txt").string();
  explicit list_file(std::int64_t rows) {
    std::filesystem::create_directories(dir);
    result_store rows_store;
    fill_tickets(rows_store, rows);
    save_results(path, rows_store);
  }
  ~list_file() { std::filesystem::remove_all(dir); }
  list_file(const list_file&) = delete;
  list_file& operator=(const list_file&) = delete;
};

// One wait of the list with the user's input given while its banner stands:
// `prepare` fills the page, `item` is the menu's item that waits, `give`
// the user's input, `check` what must hold after the banner. Input given
// as the banner's window is taken off counts only when the screen still
// showed the banner once it was all given; the moment is a matter of
// milliseconds, so three rounds that count are run, of at most eight.
struct banner_case {
  const char* what;
  std::function<void(list_page&)> prepare;
  const char* item;
  std::function<void(list_page&, testing::screen_reader&)> give;
  std::function<void(list_page&)> check;
};

void run_case(const banner_case& c) {
  testing::screen_reader user(session->display());
  ASSERT_TRUE(user.ok());
  for (const bool late : {false, true}) {
    SCOPED_TRACE(std::string(c.what) + (late ? ", given as the banner's window was taken off" : ", given in the middle of the wait"));
    int conclusive = 0;
    for (int round = 1; round <= 8 && conclusive < 3; ++round) {
      list_page page(user);
      ASSERT_TRUE(page.on_screen());
      c.prepare(page);
      testing::process_events();
      page.next_page = page.view->b_zh_nextpage->mapToGlobal(page.view->b_zh_nextpage->rect().center());
      page.last_line = page.last->mapToGlobal(page.last->rect().center());
      hand_during_banner hand{static_cast<std::uint32_t>(page.banner.winId()), late,
                              [&](testing::screen_reader& r) { c.give(page, r); }};
      page.banner_shown = [&] { hand.banner_shown(); };
      hand.start();
      page.run_item(c.item);
      hand.join();
      ASSERT_TRUE(hand.saw_banner);
      // What the user gives next comes in behind all that was given while
      // the banner stood: once the line below has its key, all of that has
      // been judged. The key goes once the click has given the line the
      // focus, as a user types into the line seen taking it: the window
      // manager holds a click until it has passed it on, and a key given
      // at once went to the control that had the focus before.
      testing::program_requests_carried_out();
      user.click(page.last_line.x(), page.last_line.y());
      ASSERT_TRUE(run_events_until([&] { return page.last->hasFocus(); }, testing::hang_bound_ms));
      user.key('z');
      ASSERT_TRUE(run_events_until([&] { return page.last->text() == "z"; }, testing::hang_bound_ms))
          << "input given after the banner did not reach the line below the list (it holds \""
          << page.last->text().toStdString() << "\")";
      if (!hand.gave_while_shown) continue;
      ++conclusive;
      c.check(page);
      page.view->pm_result->hide();
    }
    if (conclusive == 0) std::cout << c.what << ": the banner was gone from the screen before the input was all given\n";
  }
}

// 载入组号 of 3,000,000 rows, and while its banner stands the keys that open
// the menu, choose 对奖 and answer its picker: the check is not asked for
// after the banner, the menu does not open. 对奖 over 1,200,000 rows, and
// 下页 clicked three times while its banner stands: the page stays the first.
TEST(real_x_banner_input, keys_and_clicks_given_while_a_banner_of_the_list_stands_are_not_carried_out_after_it) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  const list_file big(3000000);
  const std::string& path = big.path;
  const banner_case cases[] = {
      {"载入组号, space Up Return 2026077 Return",
       [&](list_page& page) { page.script.expect_open_file(path); }, "N2",
       [](list_page&, testing::screen_reader& r) {
         for (std::uint32_t k : {key_space, key_up, key_return}) r.key(k);
         for (char ch : std::string("2026077")) r.key(static_cast<std::uint32_t>(ch));
         r.key(key_return);
       },
       [](list_page& page) {
         EXPECT_EQ(page.engine.main_results.count(), 3000000);
         EXPECT_EQ(page.asked_after, 0) << "对奖 was chosen after the banner by keys typed while it stood";
         EXPECT_FALSE(page.view->pm_result->isVisible()) << "the menu opened after the banner by a key typed while it stood";
       }},
      {"对奖, 下页 clicked 3 times",
       [](list_page& page) {
         fill_tickets(page.engine.main_results, 1200000);
         page.view->show_result_page();
         page.answering = true;
       },
       "n_zqreward",
       [](list_page& page, testing::screen_reader& r) {
         for (int i = 0; i < 3; ++i) r.click(page.next_page.x(), page.next_page.y());
       },
       [](list_page& page) {
         EXPECT_TRUE(page.engine.hits_valid) << "the prize check did not run";
         EXPECT_EQ(page.engine.page_number, 1) << "a click given while the banner stood turned the page after it";
       }},
  };
  for (const banner_case& c : cases) run_case(c);
}

}  // namespace
}  // namespace tesmira

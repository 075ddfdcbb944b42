// Clicks a user gives on a real X server while the program waits behind its
// banner for a server that does not answer. Offscreen a click is handed to
// the window at once; on X it comes through the window system's queue, and
// a wait that leaves user input for later has it carried out once the wait
// is over, long after the user gave up on it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/late_input.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/http_get.h"
#include "window_ready.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::hang_bound_ms;
using testing::run_events_until;
using testing::session;
using testing::waited_for;

TEST(real_x_wait, a_click_during_the_fetch_s_wait_is_not_carried_out_after_it) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader user(session->display());
  ASSERT_TRUE(user.ok());
  QWidget window;
  window.setWindowTitle("在线更新");
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton("在线更新", &window);
  button->setMinimumSize(200, 80);
  layout->addWidget(button);
  // Clicked once the wait is over: by then every click given before has
  // come in and been judged.
  auto* after = new QPushButton("关闭", &window);
  after->setMinimumSize(200, 80);
  layout->addWidget(after);
  int clicks = 0, clicks_after = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  QObject::connect(after, &QPushButton::clicked, [&] { ++clicks_after; });
  window.move(100, 100);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(testing::stands_ready(window, user));
  const QPoint centre = button->mapToGlobal(button->rect().center());
  const QPoint after_centre = after->mapToGlobal(after->rect().center());
  // The button takes a click as it stands.
  user.click(centre.x(), centre.y());
  ASSERT_TRUE(run_events_until([&] { return clicks == 1; }, hang_bound_ms));

  // A server of our own that answers a byte now and then until the user's
  // clicks are given, and then nothing more: the fetch times out that long
  // after them. The clicks go once the wait stands, and the server hears
  // they are given once the X server has them.
  QTcpServer slow;
  ASSERT_TRUE(slow.listen(QHostAddress::LocalHost, 0));
  const std::string url = "http://127.0.0.1:" + std::to_string(slow.serverPort()) + "/notice.htm";
  std::atomic<bool> waiting{false}, given{false};
  QTcpSocket* peer = nullptr;
  QTimer trickle;
  trickle.setInterval(100);
  QObject::connect(&slow, &QTcpServer::newConnection, [&] {
    peer = slow.nextPendingConnection();
    peer->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    trickle.start();
  });
  QObject::connect(&trickle, &QTimer::timeout, [&] {
    if (given)
      trickle.stop();
    else if (peer)
      peer->write("x");
  });
  scripted_dialogs boxes;
  Tf_showpic banner(boxes);
  http_limits limits;
  limits.stall_timeout_ms = 3000;
  limits.total_timeout_ms = hang_bound_ms;
  bool clicked = false;
  QElapsedTimer waited;
  qint64 clicked_at = 0;
  std::thread user_hand([&] {
    testing::screen_reader hand(session->display());
    if (!waited_for(waiting)) return;
    // Once the banner has stood long enough for a person to see it.
    if (!hand.wait_until_server_time_past(hand.server_time(), late_input_gate::seen_after_ms)) return;
    // Each returns once the server has carried it out.
    hand.click(centre.x(), centre.y());
    hand.click(centre.x(), centre.y());
    clicked = true;
    clicked_at = waited.elapsed();
    given = true;
  });
  banner.show_text("在线更新中，请稍候.");
  waited.start();
  waiting = true;
  const fetch_result r = http_get(url, limits);
  const auto wait_ms = waited.elapsed();
  banner.show_text({});
  testing::program_requests_carried_out();
  user_hand.join();
  EXPECT_TRUE(clicked);
  ASSERT_LT(clicked_at, wait_ms) << "the clicks came after the wait";
  EXPECT_EQ(r.failure, fetch_failure::timed_out);
  EXPECT_GT(wait_ms, 1000);
  user.click(after_centre.x(), after_centre.y());
  ASSERT_TRUE(run_events_until([&] { return clicks_after == 1; }, hang_bound_ms));
  EXPECT_EQ(clicks, 1) << "a click given during the wait ran after it";
  // Once the wait is over, a click runs again.
  user.click(centre.x(), centre.y());
  EXPECT_TRUE(run_events_until([&] { return clicks == 2; }, hang_bound_ms));
}

// A window of a button and a line, on screen and drawn, the line with the
// focus.
struct page_window {
  QWidget window;
  QPushButton* button = new QPushButton("常规过滤", &window);
  QLineEdit* edit = new QLineEdit(&window);
  int clicks = 0;
  bool stands = false;
  explicit page_window(testing::screen_reader& screen) {
    auto* layout = new QVBoxLayout(&window);
    button->setMinimumSize(200, 80);
    layout->addWidget(button);
    layout->addWidget(edit);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    window.move(100, 100);
    window.show();
    window.activateWindow();
    edit->setFocus();
    stands = testing::stands_ready(window, screen) && run_events_until([&] { return edit->hasFocus(); }, hang_bound_ms);
  }
  QPoint centre() const { return button->mapToGlobal(button->rect().center()); }
  bool ready() const { return stands; }
};

// The work behind the banner holds the thread (no event loop), and so does
// the page's drawing after it: what the user gave meanwhile is read from the
// server only then. A click and a key given while the banner stood are
// dropped however late they are read; given a moment after the banner went
// (a user who saw it go), they run. The banner goes only once the key and
// the click given while it stands are at the server.
TEST(real_x_wait, input_given_as_the_banner_goes_runs_and_input_given_while_it_stood_does_not) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader user(session->display());
  ASSERT_TRUE(user.ok());
  page_window page(user);
  ASSERT_TRUE(page.ready());
  const QPoint centre = page.centre();
  // The page takes a click and a key as it stands.
  user.key('x');
  user.click(centre.x(), centre.y());
  ASSERT_TRUE(run_events_until([&] { return page.clicks == 1 && page.edit->text() == "x"; }, hang_bound_ms));
  page.edit->clear();
  page.edit->setFocus();
  ASSERT_TRUE(run_events_until([&] { return page.edit->hasFocus(); }, hang_bound_ms));
  page.clicks = 0;

  scripted_dialogs boxes;
  Tf_showpic banner(boxes);
  banner.show_text("正在过滤中，请稍候...");
  const auto banner_window = static_cast<std::uint32_t>(banner.winId());
  std::atomic<bool> given_while_it_stood{false}, saw_it_go{false};
  std::thread given([&] {
    testing::screen_reader hand(session->display());
    // The banner's picture stands on the screen until the window manager
    // takes its frame off, after the banner itself is unmapped,
    // and what it covered is drawn again.
    const std::uint32_t banner_frame = hand.frame_window(banner_window);
    const testing::box where = hand.frame_of(banner_window);
    const testing::screen_pixels shown = hand.read_screen(where);
    // Once the banner has stood long enough for a person to see it.
    if (!hand.wait_until_server_time_past(hand.server_time(), late_input_gate::seen_after_ms)) return;
    // The key first: the click takes the focus to the button. Each returns
    // once the server has carried it out.
    hand.key('a');
    hand.click(centre.x(), centre.y());
    given_while_it_stood = true;
    QElapsedTimer looked;
    looked.start();
    while ((hand.viewable(banner_frame) || testing::same_picture(hand.read_screen(where), shown)) &&
           looked.elapsed() < hang_bound_ms)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    saw_it_go = !hand.viewable(banner_frame) && !testing::same_picture(hand.read_screen(where), shown);
    // As soon as a user could see it: a couple of milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    hand.key('b');
    hand.click(centre.x(), centre.y());
  });
  // The work: it holds the thread until the input is given.
  const bool gave = waited_for(given_while_it_stood);
  banner.show_text({});
  given.join();
  ASSERT_TRUE(gave);
  ASSERT_TRUE(saw_it_go);
  // The click after the banner is the last input given: once the page has
  // a click and a key, all has come in. A click given while the banner
  // stood that ran takes the focus from the line, and the key after it
  // never reaches it.
  EXPECT_TRUE(run_events_until([&] { return page.clicks > 0 && !page.edit->text().isEmpty(); }, hang_bound_ms));
  EXPECT_EQ(page.clicks, 1) << "1 is the click after the banner went; 0: it was dropped, 2: the one during it ran";
  EXPECT_EQ(page.edit->text(), "b");
}

// Keys and a click given right behind what began a wait, before a person
// can have seen its banner, were meant for the program: they are carried
// out once the wait is over, in the order given. (A key typed 30 ms after
// the Return that loads a list fell inside its banner and was dropped.)
// Whether the input was given that soon is told by the server's clock read
// before the banner was shown and after the input was at the server; a
// round on a machine too busy for that counts for nothing.
TEST(real_x_wait, input_given_before_the_banner_can_have_been_seen_is_carried_out_after_the_wait) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader user(session->display());
  ASSERT_TRUE(user.ok());
  page_window page(user);
  ASSERT_TRUE(page.ready());
  const QPoint centre = page.centre();
  scripted_dialogs boxes;
  int conclusive = 0;
  for (int round = 1; round <= 6 && conclusive < 2; ++round) {
    SCOPED_TRACE(round);
    page.edit->clear();
    page.edit->setFocus();
    ASSERT_TRUE(run_events_until([&] { return page.edit->hasFocus(); }, hang_bound_ms));
    page.clicks = 0;
    const std::uint32_t before = user.server_time();
    std::uint32_t after = 0;
    {
      Tf_showpic banner(boxes);
      banner.show_text("正在载入组号，请稍候...");
      // The work: the thread is held while the user types.
      user.key('4');
      user.key('2');
      user.click(centre.x(), centre.y());
      after = user.server_time();
      banner.show_text({});
    }
    if (after - before >= late_input_gate::seen_after_ms) continue;
    ++conclusive;
    EXPECT_TRUE(run_events_until([&] { return page.clicks == 1; }, hang_bound_ms)) << "the click was dropped";
    EXPECT_EQ(page.edit->text(), "42") << "the keys were dropped, or the click ran before them";
  }
  if (conclusive == 0) GTEST_SKIP() << "the machine was too busy to give the input within a banner's first moment";
}

// The window manager hands on a click of the close box as a message to the
// window, stamped with the click's time; a slow one (a loaded machine) sends
// it after the wait that was standing at the click has ended. That close is
// not carried out; one clicked after the wait is.
TEST(real_x_wait, a_close_box_clicked_during_the_wait_does_not_close_the_window_after_it) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader manager(session->display());
  ASSERT_TRUE(manager.ok());
  page_window page(manager);
  ASSERT_TRUE(page.ready());
  const auto window = static_cast<std::uint32_t>(page.window.winId());
  scripted_dialogs boxes;
  Tf_showpic banner(boxes);
  banner.show_text("正在对奖中，请稍候...");
  // Clicked once the banner had stood long enough for a person to see it.
  ASSERT_TRUE(manager.wait_until_server_time_past(manager.server_time(), late_input_gate::seen_after_ms));
  const std::uint32_t clicked_during = manager.server_time();
  // The wait ends once the server's clock has gone on past the click.
  QElapsedTimer clock;
  clock.start();
  while (manager.server_time() == clicked_during && clock.elapsed() < hang_bound_ms)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  banner.show_text({});
  testing::program_requests_carried_out();
  manager.ask_to_close(window, clicked_during);
  // A key typed after the wait comes in behind the close: once the line
  // has it, the close has been judged.
  manager.key('q');
  ASSERT_TRUE(run_events_until([&] { return page.edit->text() == "q"; }, hang_bound_ms))
      << "the line holds \"" << page.edit->text().toStdString() << "\"";
  EXPECT_TRUE(page.window.isVisible()) << "the close box clicked during the wait closed the window after it";
  manager.ask_to_close(window, manager.server_time());
  EXPECT_TRUE(run_events_until([&] { return !page.window.isVisible(); }, hang_bound_ms))
      << "a close box clicked after the wait did not close the window";
}

// Typing tools and on-screen keyboards send their keys to a window stamped
// with no time (0): after a wait they are keys of now, not of the wait,
// whether or not a click came since. xdotool's type --window sends so to a
// window without the focus; to the focused one it gives them as typed.
TEST(real_x_wait, keys_sent_with_no_time_stamp_after_a_wait_are_taken) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader tool(session->display());
  ASSERT_TRUE(tool.ok());
  page_window page(tool);
  ASSERT_TRUE(page.ready());
  scripted_dialogs boxes;
  Tf_showpic banner(boxes);
  banner.show_text("正在载入组号，请稍候...");
  banner.show_text({});
  testing::program_requests_carried_out();
  const auto window = static_cast<std::uint32_t>(page.window.winId());
  for (char c : std::string("2026092")) tool.send_key(window, static_cast<std::uint32_t>(c));
  EXPECT_TRUE(run_events_until([&] { return page.edit->text() == "2026092"; }, hang_bound_ms))
      << "the line holds \"" << page.edit->text().toStdString() << "\"";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return;
  page.edit->clear();
  const std::string command = "DISPLAY=" + session->display() + " xdotool type --window " + std::to_string(window) + " 77";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(run_events_until([&] { return page.edit->text() == "77"; }, hang_bound_ms))
      << "the line holds \"" << page.edit->text().toStdString() << "\"";
}

}  // namespace
}  // namespace tesmira

// Clicks a user gives on a real X server while the program waits behind its
// banner for a server that does not answer. Offscreen a click is handed to
// the window at once; on X it comes through the window system's queue, and
// a wait that leaves user input for later has it carried out once the wait
// is over, long after the user gave up on it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPushButton>
#include <QTcpServer>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/qt/scripted_dialogs.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/http_get.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::session;

void run_events_for(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A click of the pointer at a point of the screen, as xdotool gives it.
bool click_at(QPoint p) {
  // Without --sync: it waits for a move, and none comes when the pointer
  // stands there already.
  const std::string command = "DISPLAY=" + session->display() + " xdotool mousemove " + std::to_string(p.x()) + " " +
                              std::to_string(p.y()) + " click 1";
  return std::system(command.c_str()) == 0;
}

TEST(real_x_wait, a_click_during_the_fetch_s_wait_is_not_carried_out_after_it) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  QWidget window;
  window.setWindowTitle("在线更新");
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton("在线更新", &window);
  button->setMinimumSize(200, 80);
  layout->addWidget(button);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  window.move(100, 100);
  window.show();
  QElapsedTimer mapped;
  mapped.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed()) && mapped.elapsed() < 10000)
    run_events_for(20);
  ASSERT_TRUE(window.windowHandle()->isExposed());
  run_events_for(300);
  const QPoint centre = button->mapToGlobal(button->rect().center());
  // The button takes a click as it stands.
  ASSERT_TRUE(click_at(centre));
  run_events_for(300);
  ASSERT_EQ(clicks, 1);

  // A server of our own that takes the connection and never answers.
  QTcpServer dead;
  ASSERT_TRUE(dead.listen(QHostAddress::LocalHost, 0));
  const std::string url = "http://127.0.0.1:" + std::to_string(dead.serverPort()) + "/notice.htm";
  scripted_dialogs boxes;
  Tf_showpic banner(boxes);
  http_limits limits;
  limits.stall_timeout_ms = 1500;
  limits.total_timeout_ms = 2500;
  bool clicked = false;
  QElapsedTimer waited;
  qint64 clicked_at = 0;
  waited.start();
  std::thread user([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    clicked = click_at(centre);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    clicked = clicked && click_at(centre);
    clicked_at = waited.elapsed();
  });
  banner.show_text("在线更新中，请稍候.");
  const fetch_result r = http_get(url, limits);
  const auto wait_ms = waited.elapsed();
  banner.show_text({});
  user.join();
  run_events_for(500);
  EXPECT_TRUE(clicked);
  ASSERT_LT(clicked_at, wait_ms) << "the clicks came after the wait";
  EXPECT_EQ(r.failure, fetch_failure::timed_out);
  EXPECT_GT(wait_ms, 1000);
  EXPECT_EQ(clicks, 1) << "a click given during the wait ran after it";
  // Once the wait is over, a click runs again.
  ASSERT_TRUE(click_at(centre));
  run_events_for(300);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace tesmira

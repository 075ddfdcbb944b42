// The input queue stands on the toolkit's private window-system interface:
// where another handler of it stands, the program leaves the toolkit's own
// delivery in place and says so once on its standard error.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <qpa/qwindowsysteminterface_p.h>

#include "platform/qt/wait_gate.h"
#include "window_ready.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::run_events_until;
using testing::session;

// Another program's part that hands the toolkit its window system's events.
struct other_handler : QWindowSystemEventHandler {
  bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* e) override {
    if (e->type == QWindowSystemInterfacePrivate::Key) ++keys;
    return QWindowSystemEventHandler::sendEvent(e);
  }
  int keys = 0;
};

// What the calls write on the standard error meanwhile.
template <class F>
std::string standard_error_of(F calls) {
  std::fflush(stderr);
  FILE* kept = std::tmpfile();
  const int saved = ::dup(2);
  ::dup2(::fileno(kept), 2);
  calls();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string text;
  std::rewind(kept);
  for (int c; (c = std::fgetc(kept)) != EOF;) text += static_cast<char>(c);
  std::fclose(kept);
  return text;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(real_x_input_guard, another_handler_of_the_window_system_leaves_the_toolkit_s_own_delivery_said_once) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  // The program's queue is put in place once per process.
  if (QWindowSystemInterfacePrivate::eventHandler)
    GTEST_SKIP() << "a handler stands already: this test needs a process of its own";
  other_handler other;
  QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&other);
  const std::string said = standard_error_of([] {
    watch_user_input();
    watch_user_input();
  });
  EXPECT_EQ(count_of(said, "输入按工具包自己的方式送达"), 1u) << said;
  EXPECT_EQ(QWindowSystemInterfacePrivate::eventHandler, &other);

  // Keys typed reach the box the toolkit's own way.
  QLineEdit box;
  box.move(120, 120);
  box.show();
  box.activateWindow();
  box.setFocus();
  testing::screen_reader user(session->display());
  ASSERT_TRUE(testing::stands_ready(box, user));
  user.key('1');
  user.key('2');
  EXPECT_TRUE(run_events_until([&] { return box.text() == "12"; }, testing::hang_bound_ms)) << box.text().toStdString();
  EXPECT_GT(other.keys, 0);
  QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(&other);
}

}  // namespace
}  // namespace tesmira

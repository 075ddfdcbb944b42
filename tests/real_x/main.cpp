// One X server with its window manager for every real-window test of the
// program, started before the first test and ended after the last.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include <QApplication>

#include "platform/qt/desktop.h"
#include "platform/qt/wait_gate.h"
#include "x_session.h"

namespace tesmira::testing {
x_session* session = nullptr;
input_method_session* input_method = nullptr;
}  // namespace tesmira::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no X server.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // Neither the window manager nor the program's windows register with the
  // desktop's session manager: both wait for its answer at their start.
  unsetenv("SESSION_MANAGER");
  tesmira::testing::x_session x;
  tesmira::testing::session = &x;
  // For the check that the session ends with this program however it ends:
  // it names the session's processes and waits to be killed.
  if (argc > 1 && std::string(argv[1]) == "--stand") {
    std::printf("%d %d\n", static_cast<int>(x.server_pid()), static_cast<int>(x.manager_pid()));
    std::fflush(stdout);
    for (;;) ::pause();
  }
  if (!x.ok()) return RUN_ALL_TESTS();  // every test skips, naming why
  // Whatever the caller's environment says (CTest runs the others offscreen).
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  std::unique_ptr<tesmira::testing::input_method_session> method;
  if (const char* asked = std::getenv("TESMIRA_TEST_INPUT_METHOD"); asked && *asked) {
    method = std::make_unique<tesmira::testing::input_method_session>(x.display());
    tesmira::testing::input_method = method.get();
  }
  tesmira::input_method_in_order();
  QApplication app(argc, argv);
  tesmira::apply_default_font(app);
  return RUN_ALL_TESTS();
}

// One X server with its window manager for every real-window test of the
// program, started before the first test and ended after the last.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>

#include "platform/qt/desktop.h"
#include "x_session.h"

namespace tesmira::testing {
x_session* session = nullptr;
}  // namespace tesmira::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no X server.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  tesmira::testing::x_session x;
  tesmira::testing::session = &x;
  if (!x.ok()) return RUN_ALL_TESTS();  // every test skips, naming why
  // Whatever the caller's environment says (CTest runs the others offscreen).
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  tesmira::apply_default_font(app);
  return RUN_ALL_TESTS();
}

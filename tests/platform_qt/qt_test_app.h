#pragma once
// The one QApplication of the Qt test program, made on first use (the tests
// run with QT_QPA_PLATFORM=offscreen), with the program's default font.

#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/qt/desktop.h"

namespace tesmira::testing {

inline QApplication& qt_app() {
  if (!QCoreApplication::instance()) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "platform_qt_tests";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    apply_default_font(*app);
  }
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

// A base for fixtures whose members are widgets: the application exists
// before the first member is made.
struct with_qt_app {
  with_qt_app() { qt_app(); }
};

// Runs the events queued so far (deferred modal ends, repaints).
inline void process_events() {
  qt_app();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Runs the event loop for `ms` milliseconds: real timers tick meanwhile.
inline void run_events_for(int ms) {
  qt_app();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until `done` holds or `ms` milliseconds have passed,
// for what real timers bring about in their own time (a slow or loaded
// machine ticks later, never otherwise); returns whether it held.
template <class F>
bool run_events_until(F done, int ms) {
  qt_app();
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() >= ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace tesmira::testing

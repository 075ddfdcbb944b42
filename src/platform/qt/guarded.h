#pragma once
// Every event handler runs through one wrapper: an exception that escapes a
// handler (a conversion_error of typed text above all) ends that operation,
// is shown in the error box, and the program goes on with its next event.
// Letting it reach Qt's event loop would end the program instead.
//
// Handlers that code calls directly (setting a check box in code runs its
// click handler) are not guarded: their exception travels to the code that
// triggered them, so it ends the whole operation that code was running.

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "platform/qt/dialogs.h"

class QObject;

namespace tesmira {

// The text of the box for an error that ended an operation. The program's
// own errors speak Chinese and are shown as they are; anything else (an
// error of the C++ library, a fault of the program) gets a Chinese lead line
// with its own text after it, so no bare English reaches the user.
std::string error_box_text(const std::exception& e);

void run_guarded(dialogs& d, const std::function<void()>& fn);

// The dialogs of the nearest form among origin and its parents (the real
// boxes when origin lives on no form).
dialogs& dialogs_of(const QObject* origin);
void run_guarded(const QObject* origin, const std::function<void()>& fn);

// One tick of a timer. An error stops the timer (`stop` runs) before its box
// is shown: a tick that failed would fail again on every later tick, each
// with its own box, and the boxes would stand between the user and the
// control that stops it.
void run_guarded_tick(const QObject* origin, const std::function<void()>& stop, const std::function<void()>& fn);

template <class F>
auto guarded(dialogs& d, F fn) {
  return [&d, fn = std::move(fn)](auto&&... args) { run_guarded(d, [&] { fn(args...); }); };
}

template <class F>
auto guarded(const QObject* origin, F fn) {
  return [origin, fn = std::move(fn)](auto&&... args) { run_guarded(origin, [&] { fn(args...); }); };
}

}  // namespace tesmira

#include "platform/qt/guarded.h"

#include <exception>

#include <QObject>

#include "platform/qt/form.h"

namespace tesmira {

void run_guarded(dialogs& d, const std::function<void()>& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    d.error(e.what());
  } catch (...) {
    d.error("发生未知错误");
  }
}

dialogs& dialogs_of(const QObject* origin) {
  for (const QObject* o = origin; o; o = o->parent()) {
    if (auto* f = qobject_cast<const form*>(o)) return f->get_dialogs();
  }
  static qt_dialogs fallback;
  return fallback;
}

void run_guarded(const QObject* origin, const std::function<void()>& fn) { run_guarded(dialogs_of(origin), fn); }

}  // namespace tesmira

/*
 * Runs handlers inside a try block and turns whatever escapes into the text of one error box. The
 * entry points differ in how they find the dialogs and in what runs before the box, and all meet
 * in run_and_report.
 */
#include "platform/qt/guarded.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <system_error>

#include <QObject>

#include "platform/qt/form.h"

namespace tesmira {

namespace {

constexpr const char* unexpected_lead = "程序发生意外错误，本次操作没有完成。";

// Errors that only the C++ library raises: their texts are its own English
// whatever the program was doing.
bool library_error(const std::exception& e) {
  // Tested by type, so such an error gets the Chinese lead even if its own text holds bytes above
  // 0x7F.
  return dynamic_cast<const std::length_error*>(&e) || dynamic_cast<const std::out_of_range*>(&e) ||
         dynamic_cast<const std::system_error*>(&e) || dynamic_cast<const std::bad_cast*>(&e);
}

bool has_non_ascii(const char* text) {
  const std::string_view s(text ? text : "");
  // Where char is signed, a byte such as 0xE7 is negative and would fail the comparison without
  // the cast.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string with_lead(const std::string& lead, const char* detail) {
  const std::string d = detail ? detail : "";
  return d.empty() ? lead : lead + "\n详细信息：" + d;
}

std::function<void(const std::string&)> box_of(dialogs& d) {
  return [&d](const std::string& text) { d.error(text); };
}

void run_and_report(const std::function<void()>& fn, const std::function<void()>& before_box,
                    const std::function<void(const std::string&)>& box) {
  std::string text;
  try {
    fn();
    return;
  } catch (const std::exception& e) {
    text = error_box_text(e);
  } catch (...) {
    text = "发生未知错误";
  }
  // Runs after the catch block, outside the try: the text is already copied, and an exception from
  // before_box or box goes on to the caller.
  if (before_box) before_box();
  box(text);
}

}  // namespace

std::string error_box_text(const std::exception& e) {
  // Comes first because an ASCII what() would otherwise get the general lead.
  if (dynamic_cast<const std::bad_alloc*>(&e)) return with_lead("内存不足，本次操作没有完成。", e.what());
  if (library_error(e) || !has_non_ascii(e.what())) return with_lead(unexpected_lead, e.what());
  return e.what();
}

void run_guarded(dialogs& d, const std::function<void()>& fn) {
  if (!fn) return;
  run_and_report(fn, {}, box_of(d));
}

dialogs& dialogs_of(const QObject* origin) {
  for (const QObject* o = origin; o; o = o->parent()) {
    if (auto* f = qobject_cast<const form*>(o)) return f->get_dialogs();
  }
  static qt_dialogs fallback;
  return fallback;
}

void run_guarded(const QObject* origin, const std::function<void()>& fn) { run_guarded(dialogs_of(origin), fn); }

void run_guarded_tick(const QObject* origin, const std::function<void()>& stop, const std::function<void()>& fn) {
  if (!fn) return;
  run_and_report(fn, stop, box_of(dialogs_of(origin)));
}

}  // namespace tesmira

/*
 * Plays the user's part from a queue of expected boxes. The expect_ calls append entries and
 * return the object, so they can be chained; each box the window opens then goes through take(),
 * which records it and compares it with the front entry. A match removes the entry and supplies
 * the answer, while a mismatch goes to fail() and the caller falls back to a refusal.
 */
#include "platform/qt/scripted_dialogs.h"

namespace tesmira {
namespace {

const char* kind_name(dialog_kind k) {
  switch (k) {
    case dialog_kind::message: return "message";
    case dialog_kind::question: return "question";
    case dialog_kind::error: return "error";
    case dialog_kind::open_file: return "open dialog";
    case dialog_kind::save_file: return "save dialog";
  }
  return "?";
}

std::string describe(const dialog_event& ev) {
  std::string s = kind_name(ev.kind);
  if (!ev.title.empty()) s += " [" + ev.title + "]";
  if (!ev.text.empty()) s += " \"" + ev.text + "\"";
  return s;
}

}  // namespace

scripted_dialogs& scripted_dialogs::expect_message(std::string text) {
  // The ok only fills the field: box_message drops what take() returns.
  script_.push_back({{dialog_kind::message, std::move(text), {}, {}}, modal_result::ok, {}});
  return *this;
}

scripted_dialogs& scripted_dialogs::expect_error(std::string text) {
  script_.push_back({{dialog_kind::error, std::move(text), {}, {}}, modal_result::ok, {}});
  return *this;
}

scripted_dialogs& scripted_dialogs::expect_question(modal_result answer, std::string text, std::string title) {
  script_.push_back({{dialog_kind::question, std::move(text), std::move(title), {}}, answer, {}});
  return *this;
}

scripted_dialogs& scripted_dialogs::expect_open_file(std::optional<std::string> answer, std::string title) {
  // The answer of a file dialog lies in the path, so the modal result stays none.
  script_.push_back({{dialog_kind::open_file, {}, std::move(title), {}}, modal_result::none, std::move(answer)});
  return *this;
}

scripted_dialogs& scripted_dialogs::expect_save_file(std::optional<std::string> answer, std::string title) {
  script_.push_back({{dialog_kind::save_file, {}, std::move(title), {}}, modal_result::none, std::move(answer)});
  return *this;
}

void scripted_dialogs::fail(const std::string& why) {
  // Recorded before the callback runs, so the failure is kept even if on_failure throws.
  failures_.push_back(why);
  if (on_failure) on_failure(why);
}

std::optional<scripted_dialogs::entry> scripted_dialogs::take(const dialog_event& ev) {
  // Recorded before any check, so boxes that fail are in shown() too.
  shown_.push_back(ev);
  if (script_.empty()) {
    fail("unexpected " + describe(ev));
    return std::nullopt;
  }
  const entry& next = script_.front();
  const dialog_event& want = next.expected;
  // For file dialogs the text is the filter, which is not compared; their title still is. The
  // initial directory is recorded but never checked.
  const bool text_ok = want.text.empty() || want.kind == dialog_kind::open_file ||
                       want.kind == dialog_kind::save_file || want.text == ev.text;
  // If a message is expected and a stray error comes first, the error fails, and the message still
  // matches when it appears.
  if (want.kind != ev.kind || !text_ok || (!want.title.empty() && want.title != ev.title)) {
    // The script is out of step: leave it as it is, so the remaining entries
    // show in the report what was expected instead.
    fail("expected " + describe(want) + ", got " + describe(ev));
    return std::nullopt;
  }
  // Copied before the pop, which destroys the element that `next` and `want` refer to.
  entry e = next;
  script_.pop_front();
  return e;
}

void scripted_dialogs::box_message(const std::string& text) { take({dialog_kind::message, text, {}, {}}); }

void scripted_dialogs::box_error(const std::string& text) { take({dialog_kind::error, text, {}, {}}); }

modal_result scripted_dialogs::box_question(const std::string& text, const std::string& title, question_buttons buttons) {
  auto e = take({dialog_kind::question, text, title, {}});
  // The refusal is cancel where the box has that button, otherwise no.
  const modal_result refuse = buttons == question_buttons::ok_cancel ? modal_result::cancel
                              : buttons == question_buttons::yes_no_cancel ? modal_result::cancel
                                                                            : modal_result::no;
  if (!e) return refuse;
  const modal_result a = e->answer;
  const bool offered = buttons == question_buttons::yes_no          ? (a == modal_result::yes || a == modal_result::no)
                       : buttons == question_buttons::ok_cancel     ? (a == modal_result::ok || a == modal_result::cancel)
                                                                    : (a == modal_result::yes || a == modal_result::no ||
                                                                       a == modal_result::cancel);
  // A scripted yes for an ok/cancel box ends here: it counts as a failure and cancel is returned.
  // take() has already removed the entry, so the script moves on.
  if (!offered) {
    fail("scripted answer is not a button of " + describe(shown_.back()));
    return refuse;
  }
  return a;
}

std::optional<std::string> scripted_dialogs::choose_open_file(const file_dialog_options& options) {
  auto e = take({dialog_kind::open_file, options.filter, options.title, options.initial_dir});
  // A failed match and a scripted cancel both give nullopt; only failures() tells them apart.
  return e ? e->path : std::nullopt;
}

std::optional<std::string> scripted_dialogs::choose_save_file(const file_dialog_options& options) {
  auto e = take({dialog_kind::save_file, options.filter, options.title, options.initial_dir});
  return e ? e->path : std::nullopt;
}

}  // namespace tesmira

#pragma once
// Dialogs answered from a script, for tests of windows. Each box the window
// shows must match the next expected entry (its kind and, when given, its
// text and title); the entry's answer is returned. A box that was not
// expected, or that does not match, is a failure: it is recorded, reported
// through on_failure (tests route it to their framework) and answered the
// harmless way (no, cancel), so the window under test goes on.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/dialogs.h"

namespace tesmira {

enum class dialog_kind { message, question, error, open_file, save_file };

struct dialog_event {
  dialog_kind kind = dialog_kind::message;
  std::string text;   // message, question and error text; file dialogs: the filter
  std::string title;  // question title; file dialogs: their title
  std::string initial_dir;
};

class scripted_dialogs : public dialogs {
 public:
  // What is expected next; an empty text or title matches any.
  scripted_dialogs& expect_message(std::string text = {});
  scripted_dialogs& expect_error(std::string text = {});
  scripted_dialogs& expect_question(modal_result answer, std::string text = {}, std::string title = {});
  scripted_dialogs& expect_yes_no(bool yes, std::string text = {}, std::string title = {}) {
    return expect_question(yes ? modal_result::yes : modal_result::no, std::move(text), std::move(title));
  }
  // answer nullopt = the user cancels the dialog.
  scripted_dialogs& expect_open_file(std::optional<std::string> answer, std::string title = {});
  scripted_dialogs& expect_save_file(std::optional<std::string> answer, std::string title = {});
  // The question of a save whose name is an existing file (dialogs::save_file):
  // yes replaces it, no shows the save dialog again (expect it once more).
  scripted_dialogs& expect_replace(bool yes, const std::string& path = {}) {
    return expect_yes_no(yes, path.empty() ? std::string() : replace_file_question(path), replace_file_title);
  }

  // Every box shown, in order.
  const std::vector<dialog_event>& shown() const { return shown_; }
  // Boxes that came unexpected or did not match.
  const std::vector<std::string>& failures() const { return failures_; }
  // Expected boxes that were never shown.
  std::size_t pending() const { return script_.size(); }
  // No failure and nothing left unanswered.
  bool all_answered() const { return failures_.empty() && script_.empty(); }

  std::function<void(const std::string&)> on_failure;

 protected:
  void box_message(const std::string& text) override;
  modal_result box_question(const std::string& text, const std::string& title, question_buttons buttons) override;
  void box_error(const std::string& text) override;
  std::optional<std::string> choose_open_file(const file_dialog_options& options) override;
  std::optional<std::string> choose_save_file(const file_dialog_options& options) override;

 private:
  struct entry {
    dialog_event expected;
    modal_result answer = modal_result::none;
    std::optional<std::string> path;
  };
  // The entry answering `ev`, or nothing after recording the failure.
  std::optional<entry> take(const dialog_event& ev);
  void fail(const std::string& why);

  std::deque<entry> script_;
  std::vector<dialog_event> shown_;
  std::vector<std::string> failures_;
};

}  // namespace tesmira

#pragma once
// Every question and notice the windows put to the user goes through one
// interface, so that the program shows real boxes while tests answer from a
// script (scripted_dialogs.h). Texts are UTF-8.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/message_sink.h"
#include "platform/record_file.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace tesmira {

// Dialog results with fixed numbers: a few windows store a result and
// compare it with these numbers (OK is 1, cancel 2).
enum class modal_result : int { none = 0, ok = 1, cancel = 2, abort = 3, retry = 4, ignore = 5, yes = 6, no = 7 };

enum class question_buttons { yes_no, ok_cancel, yes_no_cancel };

// An open or save dialog. The filter is pairs of description and patterns
// separated by '|', as the windows give them: "文本文件(*.txt)|*.txt".
struct file_dialog_options {
  std::string filter;
  std::string title;
  std::string initial_dir;
  // The extension a save adds to the name chosen (name_with_extension);
  // empty, the name as chosen.
  std::string extension;
};

// The question a save dialog asks before its name replaces an existing file.
std::string replace_file_question(const std::string& path);
inline constexpr const char* replace_file_title = "确认另存为";

class dialogs {
 public:
  virtual ~dialogs() = default;
  // Each box shows its text as the user reads it (as_user_reads): a path
  // the user chose carries no mark of how the program goes by it.
  // A plain notice with an OK button (the program's caption as caption).
  void message(const std::string& text) { box_message(as_user_reads(text)); }
  // A modal question; the answer is one of the buttons offered.
  modal_result ask(const std::string& text, const std::string& title, question_buttons buttons) {
    return box_question(as_user_reads(text), as_user_reads(title), buttons);
  }
  // The box that shows an error which ended an operation.
  void error(const std::string& text) { box_error(as_user_reads(text)); }
  // The chosen path, or nothing when the user cancelled. A path the user
  // chose goes by its own name, never into the program's kept folder
  // (by_own_name): so do the save's below.
  std::optional<std::string> open_file(const file_dialog_options& options);
  // The name the save writes (options.extension added). One of an existing
  // file comes only after 是 to replacing it; 否 shows the dialog again, as
  // a desktop's save dialog does. A folder's name (ending in '/') is refused
  // in a box that names it as chosen.
  std::optional<std::string> save_file(const file_dialog_options& options);

  // The questions the windows ask are Yes/No with a short title.
  bool ask_yes_no(const std::string& text, const std::string& title) {
    return ask(text, title, question_buttons::yes_no) == modal_result::yes;
  }

 protected:
  // The boxes themselves, given the text as the user reads it.
  virtual void box_message(const std::string& text) = 0;
  virtual modal_result box_question(const std::string& text, const std::string& title, question_buttons buttons) = 0;
  virtual void box_error(const std::string& text) = 0;
  // The dialogs themselves: the name chosen, or nothing when cancelled.
  virtual std::optional<std::string> choose_open_file(const file_dialog_options& options) = 0;
  virtual std::optional<std::string> choose_save_file(const file_dialog_options& options) = 0;
};

// The real boxes: QMessageBox and QFileDialog, owned by the window that
// opened them (the active modal window, else the active one); the given
// owner only when no window of the program is active.
class qt_dialogs : public dialogs {
 public:
  explicit qt_dialogs(QWidget* owner = nullptr) : owner_(owner) {}
  void set_owner(QWidget* owner) { owner_ = owner; }
  // The window a box opened now belongs to.
  QWidget* opener() const;

  // The caption of notices and error boxes: the owner's (the main window's)
  // caption, "提示" before there is one.
  QString caption() const;

 protected:
  void box_message(const std::string& text) override;
  modal_result box_question(const std::string& text, const std::string& title, question_buttons buttons) override;
  void box_error(const std::string& text) override;
  std::optional<std::string> choose_open_file(const file_dialog_options& options) override;
  std::optional<std::string> choose_save_file(const file_dialog_options& options) override;

 private:
  QWidget* owner_;
};

// The notices of the logic (app_context.messages) shown as message boxes.
class dialogs_message_sink : public message_sink {
 public:
  explicit dialogs_message_sink(dialogs& d) : dialogs_(d) {}
  void show_message(const std::string& text_utf8) override { dialogs_.message(text_utf8); }

 private:
  dialogs& dialogs_;
};

// A failure found off the window thread (a background flush of the files a
// start made) shown in an error box of `d`, as a failed save's is: the
// returned function may be called on any thread; the box comes in the
// window thread's event loop.
std::function<void(const std::string&)> error_box_from_any_thread(dialogs& d);

inline constexpr const char* untitled_caption = "提示";

// The open or save dialog as the program shows it: Qt's own dialog (it
// follows the program's translation and its owner on every desktop), whose
// size and type columns read in Chinese whatever the desktop's language:
// "4.77 MB", "500 字节", "文件夹", "过滤条件文件", "ZH 文件".
enum class file_dialog_purpose { open, save };
std::unique_ptr<QFileDialog> make_file_dialog(QWidget* owner, const file_dialog_options& options,
                                              file_dialog_purpose purpose);
// The texts of those two columns.
std::string file_size_text(std::int64_t bytes);
// `suffix` without its dot ("" for none).
std::string file_type_text(const std::string& suffix, bool folder);

// "文本文件(*.txt)|*.txt|所有文件|*.*" -> "文本文件(*.txt);;所有文件 (*.*)": the
// patterns are added where the description does not end in them already.
std::string qt_file_filter(const std::string& old_filter);

}  // namespace tesmira

#pragma once
// The shell's small windows: the splash shown while the windows are created,
// the wait banner long operations show, and the notice popup.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "platform/qt/desktop.h"
#include "platform/qt/form.h"
#include "platform/qt/wait_gate.h"
#include "shell/qt/desktop_tools.h"
#include "shell/notice.h"

namespace tesmira {

class settings_store;

// The splash: borderless, 400 x 295, centred, filled by our own picture; it
// takes no input and lives only while the windows are created.
class Tf_runpic : public QWidget {
  Q_OBJECT
 public:
  // `picture_path` is a JPEG; a missing one leaves a plain panel with the title.
  explicit Tf_runpic(const std::string& picture_path);
  // Shown and painted at once, before the event loop runs.
  void show_now();
  bool has_picture() const { return has_picture_; }
  // How often the splash has been painted.
  int paints() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool has_picture_ = false;
  int paints_ = 0;
};

// The wait banner f_showpic: borderless, aqua, one line l_showpic. While it
// stands, what the user clicks or types in the program's windows is dropped:
// the work behind it would otherwise carry it out once it ends.
class Tf_showpic : public form {
  Q_OBJECT
 public:
  explicit Tf_showpic(dialogs& d);
  QLabel* l_showpic;
  // Sets the text, sizes the banner to it, centres it, shows it and has it
  // painted at once (the work that follows holds the event loop). An empty
  // text hides it.
  void show_text(const std::string& text);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  std::optional<input_block> input_block_;
};

// The notice popup f_informdownload: stay-on-top, bottom right, shows the
// notice for 8 seconds; a click closes it and opens the download links. A
// notice too long for the screen's free area scrolls inside the popup, its
// start in view.
class Tf_informdownload : public form {
  Q_OBJECT
 public:
  Tf_informdownload(dialogs& d, settings_store& settings, online_state& online, std::int32_t& screen_w,
                    std::int32_t& screen_h);
  QPushButton* Button1;
  QScrollArea* notice_scroll;  // inside the button; the wheel scrolls it
  QLabel* notice_label;        // the caption, plain text, wrapped
  timer* Timer1;
  // Opens one download link; the desktop's URL handler unless a test replaces it.
  url_opener open_link;
  // Milliseconds of a monotonic clock; tests wind it on.
  std::function<std::uint64_t()> clock;

  std::uint64_t shown_at() const { return shown_at_; }
  void Timer1Timer();
  void Button1Click();

 private:
  void show_step();
  settings_store& settings_;
  online_state& online_;
  std::int32_t& screen_w_;
  std::int32_t& screen_h_;
  std::uint64_t shown_at_ = 0;
};

}  // namespace tesmira

#pragma once
// The desktop services the windows use: timers, a popup menu at the mouse,
// the screen size and cursor position, opening a file or folder with the
// desktop's default program, and the program's default font.

#include <functional>
#include <string>

#include <QObject>
#include <QTimer>

#include "platform/canvas.h"

class QApplication;
class QMenu;

namespace tesmira {

// A timer as the windows use it: an interval, enabled or not, and a handler
// that runs (guarded) on every tick while enabled. A tick that fails turns
// the timer off before its error box: the handler decides again whether it
// should run on.
class timer : public QObject {
  Q_OBJECT
 public:
  explicit timer(QObject* parent = nullptr, int interval_ms = 1000);
  std::function<void()> on_timer;
  int interval() const { return interval_; }
  void set_interval(int ms);
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);

 private:
  QTimer qt_;
  int interval_;
  bool enabled_ = false;
};

// Pops the menu up at the mouse cursor, offset by (dx, dy) pixels.
void popup_at_cursor(QMenu* menu, int dx = 0, int dy = 0);
point cursor_position();
// The size of the primary screen in pixels.
int screen_width();
int screen_height();
// Opens a file, folder or web address with the desktop's default program;
// false when nothing could be opened (callers report nothing).
bool open_with_default_program(const std::string& path_or_url);
// The CJK-capable default font for every control of the program.
void apply_default_font(QApplication& app, int point_size = 9);
// Installs Qt's own Chinese translation (file dialogs, standard buttons) from
// Qt's translations folder; false when it is not installed (Qt's texts stay
// English, nothing else changes).
bool load_chinese_translation(QApplication& app);
// Before the application object exists: dates in Qt's own windows (the file
// dialog's 修改日期) in the Chinese form, whatever the desktop's language;
// an explicit LC_ALL of the user is left alone.
void prefer_chinese_dates();

}  // namespace tesmira
